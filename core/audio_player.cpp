/*
 * Turns short sound names into resource paths and passes them to AudioManager, doing nothing when
 * no manager can be had. Each play call first checks the switch for its kind of sound. Effects may
 * overlap themselves, while a voice line already under way is not started twice.
 */
#include "core/audio_player.h"

#include <memory>

#include "core/audio_manager.h"
#include "core/language_manager.h"
#include "engine/core/log.h"

namespace bs {
namespace {
// ResetForTests empties this slot, so the next Instance call builds a player with all switches on
// again; references taken earlier are then dangling.
std::unique_ptr<AudioPlayer>& Slot() {
  static std::unique_ptr<AudioPlayer> s;
  return s;
}
}  // namespace

AudioPlayer& AudioPlayer::Instance() {
  if (!Slot()) Slot() = std::make_unique<AudioPlayer>();
  return *Slot();
}

void AudioPlayer::ResetForTests() { Slot().reset(); }

void AudioPlayer::setOnBgMusic(bool on) {
  m_onBgMusic = on;
  if (on) {
    PlayBgMusic(bgMusicName);
  } else if (AudioManager* m = AudioManager::Instance()) {
    m->StopBgMusic();
  }
}

void AudioPlayer::PlayBgMusic(const std::string& fileName) {
  // Stored before the switch is checked, so music asked for while off starts once setOnBgMusic
  // turns it on.
  bgMusicName = fileName;
  if (!m_onBgMusic || fileName.empty()) return;
  if (AudioManager* m = AudioManager::Instance()) m->PlayBgMusic("Sound/BgMusic/" + fileName, true);
}

void AudioPlayer::PlaySound(const std::string& fileName, float volume, float delay) {
  if (!Instance().m_onSound) return;
  if (AudioManager* m = AudioManager::Instance())
    m->PlaySoundEffect("Sound/Effect/" + fileName, volume, delay, true);
}

void AudioPlayer::StopSound(const std::string& fileName) {
  if (AudioManager* m = AudioManager::Instance()) m->StopSoundEffect("Sound/Effect/" + fileName);
}

std::string AudioPlayer::VoicePath(const std::string& fileName, const std::string& lan) const {
  // The language folder must bring its own trailing slash; a lan of "en" gets one here, giving
  // "Sound/Voice/en/" plus the name.
  const std::string folder = lan.empty() ? LanguageManager::instance().GetVoiceFolder() : lan + "/";
  return "Sound/Voice/" + folder + fileName;
}

void AudioPlayer::PlayVoice(const std::string& fileName, const std::string& lan, float volume, float delay) {
  if (!m_onVoice) return;
  const std::string path = VoicePath(fileName, lan);
  Log("path: " + path);
  if (AudioManager* m = AudioManager::Instance()) m->PlaySoundEffect(path, volume, delay, false);
}

void AudioPlayer::StopVoice(const std::string& fileName, const std::string& lan) {
  if (!m_onVoice) return;
  if (AudioManager* m = AudioManager::Instance()) m->StopSoundEffect(VoicePath(fileName, lan));
}

}  // namespace bs
