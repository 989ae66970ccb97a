/*
 * Plays sounds and music through SDL_mixer and keeps its own list of voices with start and end
 * times. Play, PlayOneShot and PlayMusic all go through Add, which starts a voice at once or
 * leaves it for Update, run each frame in the Animate phase, to start when its delay is over.
 * Whether a sound is playing is judged from the world's clock and the clip's length, not by asking
 * the mixer, so the answers hold with silent output too. Decoded clips use mixer channels,
 * streamed ones share the single music stream, and the voice list is the record of who holds
 * which.
 */
#include "engine/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>

#include "engine/core/log.h"

namespace bs {
namespace {

// Kept for decoded music; FreeChannel starts its search one above it.
constexpr int kMusicChannel = 0;
// Must differ from -1, which marks a voice that holds no channel.
constexpr int kStreamChannel = -2;  // stands for SDL_mixer's music stream
// As an end time it is never reached, so looping voices do not expire by themselves.
constexpr double kForever = std::numeric_limits<double>::infinity();
// Shared by all devices in the process, so the warning appears once however many are created.
std::atomic<bool> gReportedNoDevice{false};

bool TryOpen(const AudioDeviceSettings& s) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // No format changes allowed: SDL converts on output, and decoded clips stay
  // at their own rate instead of being resampled to the card's.
  if (Mix_OpenAudioDevice(s.frequency, MIX_DEFAULT_FORMAT, s.channels, s.bufferSamples, nullptr, 0) == 0)
    return true;
  // Undoes the init above, so that a second attempt initialises audio afresh and picks up a
  // changed driver hint. After success, the matching quit is left to the device's destructor.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

}  // namespace

// ---- AudioClip ----

AudioClip::AudioClip(std::string name, std::string path, Mix_Chunk* chunk, double seconds)
    : name_(std::move(name)), path_(std::move(path)), chunk_(chunk), seconds_(seconds) {}

AudioClip::AudioClip(std::string name, std::string path, Mix_Music* stream, double seconds)
    : name_(std::move(name)), path_(std::move(path)), stream_(stream), seconds_(seconds) {}

AudioClip::~AudioClip() {
  if (chunk_) Mix_FreeChunk(chunk_);  // also halts any channel still using it
  if (stream_) Mix_FreeMusic(stream_);  // also halts the stream when it plays this
}

// ---- AudioDevice ----

AudioDevice::AudioDevice(World& world)
    : world_(world), self_(std::make_shared<AudioDevice*>(this)) {
  open_ = TryOpen(settings_);
  if (!open_) {
    // Copied before the retry, which may replace SDL's error text.
    const std::string why = SDL_GetError();
    // Keep decoding and state reporting alive on machines without sound.
    // Override: a broken SDL_AUDIODRIVER setting would otherwise win again.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    open_ = TryOpen(settings_);
    if (!gReportedNoDevice.exchange(true))
      LogWarning(std::string("audio: no sound device (") + why + "), " +
                 (open_ ? "playing silently" : "and no silent output either; clips will not load"));
  }
  // Without output no update system is registered and the loaders return null.
  if (!open_) return;
  sdlInit_ = true;
  Mix_Init(MIX_INIT_OGG);  // OGG effects and music decode through the Vorbis codec
  if (const char* d = SDL_GetCurrentAudioDriver()) driver_ = d;
  Uint16 format = 0;
  // Reads back what was really opened; LoadClip needs these figures to turn bytes into seconds.
  Mix_QuerySpec(&frequency_, &format, &outChannels_);
  bytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
  mixChannels_ = Mix_AllocateChannels(settings_.mixChannels);
  Mix_ReserveChannels(1);  // channel 0 is the music's
  // The registered system can outlive the device, so it holds a weak pointer and checks that the
  // device is still there.
  std::weak_ptr<AudioDevice*> alive = self_;
  world_.AddSystem(Phase::Animate, SystemOrder::kAudio, [alive](World&) {
    if (auto d = alive.lock(); d && *d) (*d)->Update();
  });
}

AudioDevice::~AudioDevice() {
  *self_ = nullptr;
  self_.reset();
  // Voices are halted and their clip references released while the mixer is still open; closing
  // comes after.
  for (Voice& v : voices_) HaltVoice(v);
  voices_.clear();
  if (open_) Mix_CloseAudio();
  if (sdlInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The one clock for voice start and end times. Mixing in another would break the comparisons in
// Update and IsPlaying.
double AudioDevice::Now() const { return world_.time().realtimeSinceStart; }

ClipRef AudioDevice::LoadClip(const std::string& path) {
  if (!open_) {
    LogError("audio: cannot load " + path + ": no audio output");
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) {
    LogError("audio: cannot open " + path + ": " + SDL_GetError());
    return nullptr;
  }
  // The 1 hands rw over to the mixer, which closes it on failure as well.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
  if (!chunk) {
    LogError("audio: cannot decode " + path + ": " + Mix_GetError());
    return nullptr;
  }
  // The mixer has converted the chunk to the output format, so its size is measured by that. At
  // 44100 Hz, 2 channels and 2 bytes a sample, a second takes 176400 bytes, and 352800 bytes last
  // 2 s.
  const double frameBytes = double(frequency_) * outChannels_ * bytesPerSample_;
  const double seconds = frameBytes > 0 ? chunk->alen / frameBytes : 0;
  return std::make_shared<AudioClip>(std::filesystem::path(path).stem().string(), path, chunk, seconds);
}

ClipRef AudioDevice::LoadMusic(const std::string& path) {
  if (!open_) {
    LogError("audio: cannot load " + path + ": no audio output");
    return nullptr;
  }
  Mix_Music* m = Mix_LoadMUS(path.c_str());
  if (!m) {
    LogError("audio: cannot open music " + path + ": " + Mix_GetError());
    return nullptr;
  }
  const double seconds = Mix_MusicDuration(m);
  if (seconds <= 0) {
    // Without a length a single play could never be said to be over.
    LogError("audio: music " + path + " has no known length");
    Mix_FreeMusic(m);
    return nullptr;
  }
  return std::make_shared<AudioClip>(std::filesystem::path(path).stem().string(), path, m, seconds);
}

// The pointer is good until voices_ next gains or loses an entry.
AudioDevice::Voice* AudioDevice::Find(SoundId id) {
  for (Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

const AudioDevice::Voice* AudioDevice::Find(SoundId id) const {
  for (const Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

// Returns 0 for a null clip, otherwise the new voice's id. At time 10 with a delay of 0.5, a 2 s
// clip gets a span from 10.5 to 12.5; a loop gets no end.
SoundId AudioDevice::Add(const ClipRef& clip, const PlaySettings& s, bool music) {
  if (!clip) {
    LogWarning("audio: asked to play a missing clip; ignored");
    return 0;
  }
  Voice v;
  v.id = nextId_++;
  // The voice shares ownership, so a clip is not freed under the mixer while a voice still plays
  // it.
  v.clip = clip;
  v.startAt = Now() + std::max(0.0, s.delaySeconds);
  v.endAt = s.loop ? kForever : v.startAt + clip->duration();
  v.volume = Clamp01(s.volume);
  v.loop = s.loop;
  v.music = music;
  voices_.push_back(v);
  // Start the stored copy, not the local one: StartVoice records the channel in the voice, and
  // later calls look for it there.
  Voice& added = voices_.back();
  if (added.startAt <= Now()) StartVoice(added);
  return added.id;
}

SoundId AudioDevice::Play(const ClipRef& clip, const PlaySettings& s) { return Add(clip, s, false); }

SoundId AudioDevice::PlayOneShot(const ClipRef& clip, float volume, double delaySeconds) {
  PlaySettings s;
  s.volume = volume;
  s.delaySeconds = delaySeconds;
  return Add(clip, s, false);
}

// Goes by our own voices, so a channel stays taken until its voice is halted or removed, even if
// the mixer has finished with it. When all are busy the count doubles: with 8 channels, 1 to 7
// taken, it asks for 16 and returns 8. Gives -1 if the mixer grants no more.
int AudioDevice::FreeChannel() {
  for (int ch = kMusicChannel + 1; ch < mixChannels_; ++ch) {
    const bool taken = std::any_of(voices_.begin(), voices_.end(),
                                   [ch](const Voice& v) { return v.started && v.channel == ch; });
    if (!taken) return ch;
  }
  const int before = mixChannels_;
  mixChannels_ = Mix_AllocateChannels(std::max(2, mixChannels_ * 2));
  return mixChannels_ > before ? before : -1;
}

void AudioDevice::StartVoice(Voice& v) {
  // Set before anything can fail, so Update does not retry each frame. A voice that gets no
  // channel still runs silently to its end time.
  v.started = true;
  if (!open_) return;
  if (v.clip->streamed()) {
    // One stream: whatever played on it is over.
    const double now = Now();
    for (Voice& o : voices_)
      if (o.id != v.id && o.started && o.channel == kStreamChannel) {
        HaltVoice(o);
        // Ended by time instead of erased, because Update may be looping over voices_ right now;
        // its next run removes the entry.
        o.endAt = now;
      }
    v.channel = kStreamChannel;
    streamVoice_ = v.id;
    // Volume goes first, so the sound does not begin at the level left by the previous one.
    ApplyVolume(v);
    // The two play calls count differently: for the stream, 1 is a single play, while for a
    // channel below, 0 is a single play with no repeats. In both, -1 loops forever.
    if (Mix_PlayMusic(v.clip->stream(), v.loop ? -1 : 1) < 0) {
      LogWarning("audio: could not play " + v.clip->name() + ": " + Mix_GetError());
      v.channel = -1;
      streamVoice_ = 0;
    }
    return;
  }
  // We pick channels ourselves so that halting ours never cuts another sound
  // that the mixer moved onto a channel it thought was free.
  v.channel = v.music ? kMusicChannel : FreeChannel();
  if (v.channel < 0) return;
  ApplyVolume(v);
  if (Mix_PlayChannel(v.channel, v.clip->chunk(), v.loop ? -1 : 0) < 0) {
    LogWarning("audio: could not play " + v.clip->name() + ": " + Mix_GetError());
    v.channel = -1;
  }
}

// Silences the voice but leaves it in the list; callers erase it. The stream is halted only if
// this voice still owns it, and clearing the channel makes a second call harmless.
void AudioDevice::HaltVoice(Voice& v) {
  if (open_ && v.started && v.channel == kStreamChannel) {
    if (streamVoice_ == v.id) {
      Mix_HaltMusic();
      streamVoice_ = 0;
    }
  } else if (open_ && v.started && v.channel >= 0) {
    Mix_HaltChannel(v.channel);
  }
  v.channel = -1;
}

void AudioDevice::ApplyVolume(const Voice& v) {
  if (!open_ || v.channel == -1) return;
  // Voice and listener volume multiply: 0.5 and 0.5 on the mixer's scale of 128 give 32.
  const int vol = static_cast<int>(std::lround(v.volume * listenerVolume_ * MIX_MAX_VOLUME));
  if (v.channel == kStreamChannel)
    Mix_VolumeMusic(vol);
  else
    Mix_Volume(v.channel, vol);
}

// Finished voices go first, so their channels are free for those starting in the same frame.
// Halting must precede erasing, since the entry is what knows the channel.
void AudioDevice::Update() {
  const double now = Now();
  for (Voice& v : voices_)
    if (v.endAt <= now) HaltVoice(v);
  std::erase_if(voices_, [now](const Voice& v) { return v.endAt <= now; });
  for (Voice& v : voices_)
    if (!v.started && v.startAt <= now) StartVoice(v);
}

void AudioDevice::Stop(SoundId id) {
  if (Voice* v = Find(id)) {
    HaltVoice(*v);
    std::erase_if(voices_, [id](const Voice& x) { return x.id == id; });
  }
}

// The end is exclusive, matching Update, which removes a voice once its end time is reached.
bool AudioDevice::IsPlaying(SoundId id) const {
  const Voice* v = Find(id);
  const double now = Now();
  return v && v->startAt <= now && now < v->endAt;
}

// True during the delay and also while the sound plays, until its end.
bool AudioDevice::IsPending(SoundId id) const {
  const Voice* v = Find(id);
  return v && Now() < v->endAt;
}

// For a voice still waiting this just stores the value, and StartVoice applies it later.
void AudioDevice::SetVolume(SoundId id, float volume) {
  if (Voice* v = Find(id)) {
    v->volume = Clamp01(volume);
    ApplyVolume(*v);
  }
}

void AudioDevice::PlayMusic(const ClipRef& clip, bool loop) {
  if (!clip) {
    LogWarning("audio: asked to play missing music; ignored");
    return;
  }
  // Asking again for the music already running leaves it uninterrupted; a different loop setting
  // restarts it.
  for (const Voice& v : voices_)
    if (v.music && v.clip == clip && v.loop == loop && Now() < v.endAt) return;
  StopMusic();
  PlaySettings s;
  s.volume = musicVolume_;
  s.loop = loop;
  Add(clip, s, true);
}

// Also drops music that is still waiting to start.
void AudioDevice::StopMusic() {
  for (Voice& v : voices_)
    if (v.music) HaltVoice(v);
  std::erase_if(voices_, [](const Voice& v) { return v.music; });
}

std::string AudioDevice::currentMusic() const {
  const double now = Now();
  for (const Voice& v : voices_)
    if (v.music && v.startAt <= now && now < v.endAt) return v.clip->name();
  return {};
}

// Remembered for the next PlayMusic as well as applied to what plays now.
void AudioDevice::setMusicVolume(float vol) {
  musicVolume_ = Clamp01(vol);
  for (Voice& v : voices_)
    if (v.music) {
      v.volume = musicVolume_;
      ApplyVolume(v);
    }
}

// Each voice keeps its own volume, so raising the listener volume again restores the old balance.
void AudioDevice::setListenerVolume(float vol) {
  listenerVolume_ = Clamp01(vol);
  for (const Voice& v : voices_) ApplyVolume(v);
}

// Music comes first, then sounds in the order they were added; a clip played twice at once is
// listed twice.
std::vector<std::string> AudioDevice::Playing() const {
  std::vector<std::string> out;
  const std::string music = currentMusic();
  if (!music.empty()) out.push_back(music);
  const double now = Now();
  for (const Voice& v : voices_)
    if (!v.music && v.startAt <= now && now < v.endAt) out.push_back(v.clip->name());
  return out;
}

// Delayed voices go too. nextId_ is not reset, so ids handed out earlier do not match later
// sounds.
void AudioDevice::StopAll() {
  for (Voice& v : voices_) HaltVoice(v);
  voices_.clear();
}

}  // namespace bs
