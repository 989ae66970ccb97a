#include "engine/audio/audio_source.h"

#include <nlohmann/json.hpp>

#include "engine/audio/audio_library.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace bs {

AudioSource::~AudioSource() { StopEverything(); }

AudioDevice* AudioSource::Device() const {
  if (auto d = device_.lock(); d && *d) return *d;
  return nullptr;
}

void AudioSource::setVolume(float v) {
  settings_.volume = Clamp01(v);
  if (AudioDevice* d = Device()) d->SetVolume(main_, settings_.volume);
}

void AudioSource::Play(double delaySeconds) {
  AudioDevice& d = world().Service<AudioDevice>();
  device_ = d.lifetime();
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
  std::erase_if(oneShots_, [&d](SoundId id) { return !d.IsPending(id); });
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
  ComponentRegistry::Get().Register<AudioSource>(
      [](Component& comp, const nlohmann::json& j, LoadContext& ctx) {
        auto& src = static_cast<AudioSource&>(comp);
        if (auto it = j.find("clip"); it != j.end() && it->is_string()) {
          const std::string name = it->get<std::string>();
          ClipRef clip = ctx.world().Service<AudioLibrary>().Get(name);
          if (!clip) ctx.Warn("AudioSource: clip \"" + name + "\" not found");
          src.setClip(std::move(clip));
        }
        float volume = src.volume();
        ReadIf(j, "volume", volume);
        src.setVolume(volume);
        bool loop = src.loop(), onCreate = src.playOnCreate();
        ReadIf(j, "loop", loop);
        ReadIf(j, "playOnCreate", onCreate);
        src.setLoop(loop);
        src.setPlayOnCreate(onCreate);
      });
}

}  // namespace bs
