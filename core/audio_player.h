// The game's sound façade: the music, sound and voice switches of the
// settings page, names mapped to resource folders, forwarded to AudioManager.
#pragma once
#include <string>

namespace bs {

class AudioPlayer {
 public:
  static AudioPlayer& Instance();
  static void ResetForTests();

  bool OnBgMusic() const { return m_onBgMusic; }
  /// On restarts the remembered music; off stops the channel.
  void setOnBgMusic(bool on);
  bool OnSound() const { return m_onSound; }
  void setOnSound(bool on) { m_onSound = on; }
  bool OnVoice() const { return m_onVoice; }
  void setOnVoice(bool on) { m_onVoice = on; }

  /// Remembers the name; plays "Sound/BgMusic/" + name when music is on.
  void PlayBgMusic(const std::string& fileName);
  /// "Sound/Effect/" + name, when sound is on.
  static void PlaySound(const std::string& fileName, float volume = 1, float delay = 0);
  /// Stops one copy of an effect, whatever the switch.
  static void StopSound(const std::string& fileName);
  static void PlayUIButtonSound() { PlaySound("button", 1, 0); }
  static void PlayWrongButtonSound() { PlaySound("wrong", 1, 0); }
  /// "Sound/Voice/" + language folder + name; `lan` empty means the current language.
  void PlayVoice(const std::string& fileName, const std::string& lan = "", float volume = 1, float delay = 0);
  void StopVoice(const std::string& fileName, const std::string& lan = "");

  std::string bgMusicName;

 private:
  std::string VoicePath(const std::string& fileName, const std::string& lan) const;
  bool m_onBgMusic = true;
  bool m_onSound = true;
  bool m_onVoice = true;
};

}  // namespace bs
