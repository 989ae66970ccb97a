/*
 * Plays one looping music channel and short one-shot sounds, each sound on a child object named
 * after its resource path. Both kinds go through Load, which turns a path into a file and caches
 * the clip. Later calls go by the child's name: PlayClip looks for it to refuse a duplicate,
 * StopSoundEffect to find what to stop. The manager's object is kept across scenes.
 */
#include "core/audio_manager.h"

#include <filesystem>

#include "core/game_world.h"
#include "core/res_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/paths.h"

namespace bs {
namespace {
Ref<AudioManager> g_instance;
constexpr float kSilent = 0.01f;

std::string FindClipFile(const std::string& base) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A .wav wins over an .ogg of the same name; the empty suffix accepts a path that already has
  // its extension.
  for (const char* ext : {".wav", ".ogg", ""})
    if (fs::is_regular_file(base + ext, ec)) return base + ext;
  return {};
}
}  // namespace

AudioManager* AudioManager::Instance() {
  if (!g_instance) {
    World* w = GameWorld();
    if (!w) return nullptr;
    // The new component's OnCreate fills g_instance, so the result of AddComponent is not needed
    // here.
    w->CreateObject("[AudioManager]")->AddComponent<AudioManager>();
  }
  return g_instance.get();
}

void AudioManager::OnCreate() {
  gameObject().setName("[AudioManager]");
  // A second manager destroys its own object and returns before touching g_instance, so the first
  // stays in charge.
  if (g_instance && g_instance.get() != this) {
    world().Destroy(&gameObject());
    return;
  }
  g_instance = Ref<AudioManager>(this);
  m_musicAS = GetComponent<AudioSource>();
  if (!m_musicAS) {
    m_musicAS = gameObject().AddComponent<AudioSource>();
    m_musicAS->setLoop(true);
    m_musicAS->setPlayOnCreate(false);
  }
  world().KeepAcrossScenes(&gameObject());
}

void AudioManager::OnDestroy() {
  if (g_instance.get() == this) g_instance = Ref<AudioManager>();
}

float AudioManager::ListenerVolume() const {
  auto* dev = world().FindService<AudioDevice>();
  return dev ? dev->listenerVolume() : 1.f;
}

ClipRef AudioManager::Load(const std::string& resourcePath, bool streamed) {
  const std::string key = searchPath + resourcePath;
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  const std::string root = loadPath == LoadPath::Resources ? Paths::Resources() : ResManager::streamingAssetPath();
  const std::string file = FindClipFile(root + "/" + key);
  if (file.empty()) return nullptr;
  AudioDevice& dev = world().Service<AudioDevice>();
  ClipRef clip = streamed ? dev.LoadMusic(file) : dev.LoadClip(file);
  // Failures are not cached, so a missing file is looked for again on the next call.
  if (clip) cache_[key] = clip;
  return clip;
}

void AudioManager::PlayBgMusic(const std::string& resourcePath, bool isContinue) {
  ClipRef clip = Load(resourcePath, true);
  if (!clip || !m_musicAS) return;
  // The cache returns the same clip for the same path, so a repeated request compares equal and
  // the music runs on.
  if (isContinue && m_musicAS->isPlaying() && m_musicAS->clip() == clip) return;
  m_musicAS->Stop();
  m_musicAS->setClip(clip);
  m_musicAS->setLoop(true);
  m_musicAS->Play();
}

void AudioManager::StopBgMusic() {
  if (m_musicAS) m_musicAS->Stop();
}

std::string AudioManager::CurrentMusic() const {
  if (!m_musicAS || !m_musicAS->isPlaying() || !m_musicAS->clip()) return {};
  return m_musicAS->clip()->name();
}

void AudioManager::PlaySoundEffect(const std::string& resourcePath, float volume, float delay, bool addition) {
  if (ListenerVolume() < kSilent) return;
  ClipRef clip = Load(resourcePath);
  if (!clip) {
    LogWarning("Sound not found: " + resourcePath);
    return;
  }
  PlayClip(clip, resourcePath, volume, delay, addition);
}

void AudioManager::PlayClip(const ClipRef& clip, const std::string& name, float volume, float delay,
                            bool addition) {
  if (!clip || ListenerVolume() < kSilent) return;
  // A child still waiting out its delay blocks a repeat too.
  if (!addition) {
    // Names hold slashes, so compare them whole rather than as a path.
    for (Transform* ch : transform().children())
      if (ch->gameObject()->IsAlive() && ch->gameObject()->name() == name) return;
  }
  GameObject* go = world().CreateObject(name, &transform());
  AudioSource* src = go->AddComponent<AudioSource>();
  src->setClip(clip);
  src->setVolume(volume);
  src->setLoop(false);
  const double length = clip->duration();
  Ref<GameObject> ref(go);
  if (delay <= 0) {
    src->Play();
    world().Delay(length, [this, ref] {
      if (ref) world().Destroy(ref.get());
    }, go);
    return;
  }
  // The values are parameters because a coroutine keeps those in its frame, while captures would
  // die with the temporary lambda. With delay 0.5 and a 2 second clip the object lives about 2.5
  // seconds; obj is checked after each wait because StopSoundEffect may have destroyed it
  // meanwhile.
  StartRoutine([](AudioManager* self, Ref<GameObject> obj, float wait, double len) -> Routine {
    co_await Wait(wait);
    if (!obj) co_return;
    if (auto* s = obj->GetComponent<AudioSource>()) s->Play();
    co_await Wait(len);
    if (obj) self->world().Destroy(obj.get());
  }(this, ref, delay, length));
}

void AudioManager::StopSoundEffect(const std::string& resourcePath) {
  for (AudioSource* s : gameObject().GetComponentsInChildren<AudioSource>(true)) {
    if (s == m_musicAS || s->loop()) continue;
    // A substring match, and the first fitting source ends the search, so other copies play on.
    if (s->gameObject().name().find(resourcePath) == std::string::npos) continue;
    world().Destroy(&s->gameObject());
    return;
  }
}

}  // namespace bs
