// A sound emitter on an object: a clip with volume and loop flag, played on
// request or when created, plus one-shots that share its volume.
// Needs: the world's AudioDevice (and AudioLibrary for clips named in
// templates). Limits: no positional sound; disabling or destroying the source
// stops everything it started.
#pragma once
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/object.h"

namespace bs {

/// Settings of a source.
struct AudioSourceSettings {
  ClipRef clip;
  float volume = 1;
  bool loop = false;
  bool playOnCreate = false;
};

class AudioSource final : public Component {
  BS_COMPONENT(AudioSource)
 public:
  /// A silent source without a clip.
  AudioSource() = default;
  /// A source from settings.
  explicit AudioSource(AudioSourceSettings s) : settings_(std::move(s)) {}
  /// Stops what it started.
  ~AudioSource() override;

  /// The clip Play uses.
  const ClipRef& clip() const { return settings_.clip; }
  /// Replaces the clip (a playing sound goes on until stopped).
  void setClip(ClipRef c) { settings_.clip = std::move(c); }
  /// Volume 0..1 of everything this source plays.
  float volume() const { return settings_.volume; }
  /// Changes the volume, also of the sound playing now.
  void setVolume(float v);
  /// Whether Play loops the clip.
  bool loop() const { return settings_.loop; }
  /// Sets looping for the next Play.
  void setLoop(bool l) { settings_.loop = l; }
  /// Whether the clip plays when the source is created.
  bool playOnCreate() const { return settings_.playOnCreate; }
  /// Sets play-on-create (templates).
  void setPlayOnCreate(bool p) { settings_.playOnCreate = p; }

  /// Plays the clip from its start (restarting it if playing).
  void Play() { Play(0); }
  /// Plays the clip after `delaySeconds` of real time.
  void Play(double delaySeconds);
  /// Stops the clip (one-shots go on).
  void Stop();
  /// Whether the clip started by Play is audible now.
  bool isPlaying() const;
  /// The device's id of the sound Play started (0: none); every Play makes a new one.
  SoundId soundId() const { return main_; }
  /// Plays another clip once over whatever is playing, at volume × this volume.
  void PlayOneShot(const ClipRef& clip, float volume = 1);

  /// Adds clip, volume and playing state to the state dump.
  void DescribeState(nlohmann::json& out) const override;

 protected:
  void OnCreate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  AudioDevice* Device() const;
  void StopEverything();
  AudioSourceSettings settings_;
  SoundId main_ = 0;
  std::vector<SoundId> oneShots_;
  std::weak_ptr<AudioDevice*> device_;
};

/// Registers AudioSource with its template reader ("clip" is a library name).
void RegisterAudioComponents();

}  // namespace bs
