// Sound output of a World: decoded clips, one music channel, one-shot and
// source sounds, and a listener (master) volume.
//
// Whether a sound is playing is decided on the world's real (unscaled) time,
// never by the sound card thread: each sound knows when it starts and how long
// its clip is, so fake clocks in tests and play scripts see exact results. The
// mixer channel is started when the start time is reached and halted when the
// time is over; delays count in real time too.
//
// Without a usable audio device the output falls back to SDL's silent "dummy"
// driver (logged once), so clips still decode and every state still reports.
//
// Clips come two ways: decoded whole (effects: LoadClip) or streamed from
// their file while they play (music: LoadMusic). Streamed clips all share
// SDL_mixer's one music stream, so starting one stops another; decoded music
// shares the mixer's channel 0.
//
// Needs: SDL2 and SDL_mixer. Limits: one device per process at a time (worlds
// created one after another are fine).
#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace bs {

/// A sound, decoded or streamed, shared by everything that plays it.
class AudioClip {
 public:
  /// Takes ownership of a decoded chunk (AudioDevice::LoadClip builds clips).
  AudioClip(std::string name, std::string path, Mix_Chunk* chunk, double seconds);
  /// Takes ownership of an opened music stream (AudioDevice::LoadMusic).
  AudioClip(std::string name, std::string path, _Mix_Music* stream, double seconds);
  /// Frees the samples.
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  /// File name without folder and extension ("bgm_concert").
  const std::string& name() const { return name_; }
  /// The file it came from.
  const std::string& path() const { return path_; }
  /// Length in seconds at the device's format.
  double duration() const { return seconds_; }
  /// Decoded samples (owned by the clip); null for a streamed clip.
  Mix_Chunk* chunk() const { return chunk_; }
  /// The music stream (owned by the clip); null for a decoded clip.
  _Mix_Music* stream() const { return stream_; }
  bool streamed() const { return stream_ != nullptr; }

 private:
  std::string name_, path_;
  Mix_Chunk* chunk_ = nullptr;
  _Mix_Music* stream_ = nullptr;
  double seconds_;
};
using ClipRef = std::shared_ptr<AudioClip>;

/// Handle of one playing (or scheduled) sound; 0 is none.
using SoundId = std::uint64_t;

/// How one sound plays.
struct PlaySettings {
  float volume = 1;          ///< 0..1, before the listener volume
  bool loop = false;
  double delaySeconds = 0;   ///< real seconds before it starts
};

/// Output format asked of the device. Decoded clips are kept in this format,
/// so it is the format of the sounds themselves (22050 Hz mono); the output
/// converts to what the sound card wants as it plays.
struct AudioDeviceSettings {
  int frequency = 22050;
  int channels = 1;
  int bufferSamples = 1024;
  int mixChannels = 32;  ///< grows when more sounds play at once
};

class AudioDevice final : public Service {
 public:
  /// Opens the output with default settings.
  explicit AudioDevice(World& world);
  /// Stops every sound and closes the output.
  ~AudioDevice() override;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  /// Whether an output (real or the silent fallback) is open.
  bool hasOutput() const { return open_; }
  /// SDL's name of the driver in use ("" when none).
  const std::string& driverName() const { return driver_; }

  /// Decodes a WAV or OGG file; logs the path and returns null when missing or broken.
  ClipRef LoadClip(const std::string& path);
  /// Opens a WAV or OGG file to stream while it plays (music: only a small
  /// buffer is ever decoded); logs the path and returns null when missing or broken.
  ClipRef LoadMusic(const std::string& path);

  /// Starts a sound; null clips are logged and give 0.
  SoundId Play(const ClipRef& clip, const PlaySettings& s = {});
  /// Plays a clip once.
  SoundId PlayOneShot(const ClipRef& clip, float volume = 1, double delaySeconds = 0);
  /// Stops a sound (scheduled or playing); unknown ids are ignored.
  void Stop(SoundId id);
  /// Whether the sound is audible now (started and not over).
  bool IsPlaying(SoundId id) const;
  /// Whether the sound is playing or still waiting for its delay.
  bool IsPending(SoundId id) const;
  /// Changes the volume of a sound.
  void SetVolume(SoundId id, float volume);

  /// Plays `clip` on the music channel; the clip already playing there keeps
  /// playing undisturbed (screens that share a tune do not restart it).
  void PlayMusic(const ClipRef& clip, bool loop = true);
  /// Stops the music.
  void StopMusic();
  /// Name of the music playing now, "" when none.
  std::string currentMusic() const;
  /// Music volume 0..1 (before the listener volume).
  float musicVolume() const { return musicVolume_; }
  /// Changes the music volume.
  void setMusicVolume(float v);

  /// Master volume 0..1 applied to every sound.
  float listenerVolume() const { return listenerVolume_; }
  /// Changes the master volume.
  void setListenerVolume(float v);

  /// Names of the sounds audible now: the music first, then by start request.
  std::vector<std::string> Playing() const;
  /// Stops every sound, music included.
  void StopAll();

  /// Starts sounds whose delay is over and halts those whose time is over
  /// (runs every frame).
  void Update();

  /// Keeps a weak link to the device for components that may outlive it.
  std::weak_ptr<AudioDevice*> lifetime() const { return self_; }

 private:
  struct Voice {
    SoundId id;
    ClipRef clip;
    double startAt, endAt;
    float volume;
    bool loop;
    bool music;
    bool started = false;
    int channel = -1;
  };
  double Now() const;
  Voice* Find(SoundId id);
  const Voice* Find(SoundId id) const;
  SoundId Add(const ClipRef& clip, const PlaySettings& s, bool music);
  void StartVoice(Voice& v);
  void HaltVoice(Voice& v);
  void ApplyVolume(const Voice& v);
  int FreeChannel();

  World& world_;
  AudioDeviceSettings settings_;
  bool sdlInit_ = false;
  bool open_ = false;
  std::string driver_;
  int frequency_ = 0, outChannels_ = 0, bytesPerSample_ = 0, mixChannels_ = 0;
  SoundId streamVoice_ = 0;  // the voice on the music stream
  std::vector<Voice> voices_;
  SoundId nextId_ = 1;
  float musicVolume_ = 1, listenerVolume_ = 1;
  std::shared_ptr<AudioDevice*> self_;
};

}  // namespace bs
