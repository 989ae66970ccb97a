// The low-level player: one looping music channel and short one-shot sound
// objects (children of "[AudioManager]") that remove themselves when done.
#pragma once
#include <map>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"

namespace bs {

enum class LoadPath { Resources = 0, StreamingAssets = 1 };

class AudioManager : public Component {
  BS_COMPONENT(AudioManager)
 public:
  /// The manager, creating "[AudioManager]" when there is none.
  static AudioManager* Instance();

  LoadPath loadPath = LoadPath::Resources;
  /// Prefix put before every resource path.
  std::string searchPath;

  /// Plays music from the start, unless isContinue and it is already playing.
  void PlayBgMusic(const std::string& resourcePath, bool isContinue);
  void StopBgMusic();
  /// Plays a one-shot; a non-additive sound never overlaps itself.
  void PlaySoundEffect(const std::string& resourcePath, float volume, float delay, bool addition);
  /// Stops one playing copy whose name contains resourcePath.
  void StopSoundEffect(const std::string& resourcePath);
  /// Name of the music clip on the channel, or empty.
  std::string CurrentMusic() const;
  AudioSource* musicSource() const { return m_musicAS; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  /// Effects are decoded once and kept; music is streamed from its file.
  ClipRef Load(const std::string& resourcePath, bool streamed = false);
  void PlayClip(const ClipRef& clip, const std::string& name, float volume, float delay, bool addition);
  float ListenerVolume() const;
  AudioSource* m_musicAS = nullptr;
  std::map<std::string, ClipRef> cache_;
};

}  // namespace bs
