/*
 * Plays one main sound and any number of one-shots through the world's AudioDevice, holding only
 * their ids. Play and PlayOneShot fetch the device and store its weak link; the other calls go
 * through that link and skip the device when it is gone. Disabling, destroying and destructing all
 * end in StopEverything, which is harmless to repeat.
 */
#include "engine/audio/audio_source.h"

#include <nlohmann/json.hpp>

#include "engine/audio/audio_library.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace bs {

AudioSource::~AudioSource() { StopEverything(); }

// Both an expired link and a null pointer behind a live one count as no device.
AudioDevice* AudioSource::Device() const {
  if (auto d = device_.lock(); d && *d) return *d;
  return nullptr;
}

void AudioSource::setVolume(float v) {
  settings_.volume = Clamp01(v);
  // One-shots already started keep the volume they were given.
  if (AudioDevice* d = Device()) d->SetVolume(main_, settings_.volume);
}

void AudioSource::Play(double delaySeconds) {
  AudioDevice& d = world().Service<AudioDevice>();
  device_ = d.lifetime();
  // Stopping the old sound first keeps main_ the only id to track; an id of 0 or of a finished
  // sound is ignored.
  d.Stop(main_);
  PlaySettings s;
  s.volume = settings_.volume;
  s.loop = settings_.loop;
  s.delaySeconds = delaySeconds;
  main_ = d.Play(settings_.clip, s);
}

void AudioSource::Stop() {
  if (AudioDevice* d = Device()) d->Stop(main_);
  main_ = 0;
}

bool AudioSource::isPlaying() const {
  AudioDevice* d = Device();
  return d && main_ != 0 && d->IsPlaying(main_);
}

void AudioSource::PlayOneShot(const ClipRef& clip, float volume) {
  AudioDevice& d = world().Service<AudioDevice>();
  device_ = d.lifetime();
  // Finished one-shots are dropped here, so the list does not grow with every call.
  std::erase_if(oneShots_, [&d](SoundId id) { return !d.IsPending(id); });
  // The volumes multiply: 0.5 on a source at 0.8 plays at 0.4. A refused clip gives id 0 and is
  // not stored.
  if (SoundId id = d.PlayOneShot(clip, Clamp01(volume) * settings_.volume)) oneShots_.push_back(id);
}

void AudioSource::StopEverything() {
  AudioDevice* d = Device();
  if (!d) return;
  d->Stop(main_);
  for (SoundId id : oneShots_) d->Stop(id);
  main_ = 0;
  oneShots_.clear();
}

void AudioSource::OnCreate() {
  if (settings_.playOnCreate && settings_.clip) Play();
}

void AudioSource::OnDisable() { StopEverything(); }
void AudioSource::OnDestroy() { StopEverything(); }

void AudioSource::DescribeState(nlohmann::json& out) const {
  out["clip"] = settings_.clip ? settings_.clip->name() : std::string();
  out["volume"] = settings_.volume;
  out["loop"] = settings_.loop;
  out["isPlaying"] = isPlaying();
}

void RegisterAudioComponents() {
  FieldSpec clip;
  clip.key = "clip";
  clip.kind = FieldKind::Name;
  clip.nameKind = NameKind::Sound;
  clip.read = [](Component& comp, const nlohmann::json& v, LoadContext& ctx) {
    const std::string name = v.get<std::string>();
    ClipRef c = ctx.world().Service<AudioLibrary>().Get(name);
    // The null clip is still set after the report, so OnCreate finds nothing to play.
    if (!c) ctx.Problem("", "no sound \"" + name + "\"");
    static_cast<AudioSource&>(comp).setClip(std::move(c));
  };
  clip.dump = [](const Component& comp) {
    const ClipRef& c = static_cast<const AudioSource&>(comp).clip();
    return nlohmann::json(c ? c->name() : std::string());
  };
  ComponentRegistry::Get().Register<AudioSource>(
      Fields<AudioSource>()
          .Add(std::move(clip))
          .Number("volume", Prop(&AudioSource::volume, &AudioSource::setVolume), NumberRange{0, 1})
          .Bool("loop", Prop(&AudioSource::loop, &AudioSource::setLoop))
          .Bool("playOnCreate", Prop(&AudioSource::playOnCreate, &AudioSource::setPlayOnCreate)));
}

}  // namespace bs
