/*
 * Starts the game and describes its state as JSON. BootGame sets the world, registers components,
 * settles the language, runs the steps collected by AddBootStep and loads the first scene last,
 * when all of that is in place. DescribeGameState reports game data and audio only where they
 * already exist.
 */
#include "core/boot.h"

#include <vector>

#include <google/protobuf/util/json_util.h>

#include "core/audio_manager.h"
#include "core/game_controller.h"
#include "core/game_data.h"
#include "core/game_world.h"
#include "core/host_scenes.h"
#include "core/language_manager.h"
#include "core/system_language.h"
#include "engine/shell/shell.h"
#include "engine/core/log.h"

namespace bs::game {
namespace {

// A function-local static is built on first use, so steps can be added even during static
// initialisation of other files.
std::vector<std::function<void(World&)>>& BootSteps() {
  static std::vector<std::function<void(World&)>> steps;
  return steps;
}

// Gives a JSON null when the conversion fails; the parse has exceptions turned off, so bad text
// yields a discarded value instead of a throw.
nlohmann::json RecordJson(const google::protobuf::Message& m) {
  google::protobuf::util::JsonPrintOptions opts;
  opts.preserve_proto_field_names = true;
  opts.always_print_primitive_fields = true;  // scripts see every field, zeros too
  std::string text;
  if (!google::protobuf::util::MessageToJsonString(m, &text, opts).ok()) return nullptr;
  return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace

void AddBootStep(std::function<void(World&)> step) { BootSteps().push_back(std::move(step)); }

void BootGame(World& world, const BootOptions& options) {
  // Comes first because AudioManager::Instance returns null while there is no game world.
  SetGameWorld(&world);
  RegisterCoreComponents();
  const std::string locale = SystemLocale();
  const std::string language = ChooseStartLanguage(options.language, locale);
  Log("language " + language + " (system locale '" + locale + "')");
  LanguageManager::SetSystemLanguageName(language);
  // Steps run in the order they were added. A step must not call AddBootStep itself, as growing
  // the vector can invalidate this loop.
  for (auto& step : BootSteps()) step(world);
  RegisterHostScenes(world);
  world.LoadScene(kLoadingScene);
}

void DescribeGameState(nlohmann::json& state) {
  state["scene"] = CurrentGameSceneName();
  if (World* w = GameWorld()) state["hostScene"] = w->activeScene();

  // Reading the state must not create the game data (that seeds the save file).
  if (Singleton<GameData>::Exists()) {
    GameData& gd = GameData::Instance();
    nlohmann::json list = nlohmann::json::array();
    for (const DressData& d : gd.playerData.data().person()) list.push_back(RecordJson(d));
    state["wardrobe"] = std::move(list);
    state["currentDress"] = gd.currentDress ? RecordJson(*gd.currentDress) : nlohmann::json(nullptr);
  } else {
    // Null means there is no game data yet, while an empty array means the data holds no person
    // records.
    state["wardrobe"] = nullptr;
    state["currentDress"] = nullptr;
  }

  nlohmann::json audio = {{"music", nullptr}, {"sounds", nlohmann::json::array()}};
  if (World* w = GameWorld()) {
    // Found, not made: a state dump must not create "[AudioManager]".
    if (auto* am = w->FindComponent<AudioManager>(true)) {
      const std::string music = am->CurrentMusic();
      if (!music.empty()) audio["music"] = music;
      // The music source is left out, and a sound still waiting for its delay is not playing yet,
      // so it is not listed.
      for (AudioSource* s : am->gameObject().GetComponentsInChildren<AudioSource>(true))
        if (s != am->musicSource() && s->isPlaying() && s->clip()) audio["sounds"].push_back(s->clip()->name());
    }
  }
  state["audio"] = std::move(audio);
}

std::string CurrentGameSceneName() { return GameController::CurrentSceneName(); }

}  // namespace bs::game
