// The player's progress and the hand-over between game scenes: gold, hearts
// and stars (in the preferences store), the level, the fixed tables, the
// wardrobe store and the record being worked on.
#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>

#include "core/players_data_manager.h"
#include "core/singleton.h"
#include "engine/core/math.h"

namespace bs {

class Texture;

class GameData {
 public:
  /// Builds the tables and loads (or seeds and saves) the wardrobe.
  GameData();
  static GameData& Instance() { return Singleton<GameData>::Instance(); }

  PlayersDataManager playerData;
  std::map<int, Color> EyeColors;
  std::map<int, Color> HairColors;
  /// Job number → {stars, gold, cool-down minutes}.
  std::map<int, std::array<int, 3>> RewardData;
  /// Level → {stars from, hearts, gold}.
  std::map<int, std::array<int, 3>> LevelData;

  /// The record being dressed or sent on a job; points into the list once a
  /// screen has chosen a boy.
  DressData* currentDress = nullptr;
  bool isAddPeople = false;
  std::string ADType;
  std::string MovieType;
  std::string TvType = "bg";
  std::shared_ptr<Texture> SaveTex;
  std::shared_ptr<Texture> fansTex;
  int gameLevel = 0;
  bool gameFinish = false;
  float designScale = 0;
  int dressNum = 0;
  std::string DressSceneName;

  int GetGoldNum() const;
  int GetHeartNum() const;
  int GetStarNum() const;
  /// Adds a signed offset (no bound: spenders check first).
  void ChangeGoldNum(int tempoffset);
  void ChangeHeartNum(int tempoffset);
  void ChangeStarNum(int tempoffset);
  /// Level 1..10 from the stars.
  int GetLevelNum() const;
  /// True only when asked for and the global interstitial switch is on.
  bool isshowADs(bool tempshowAD) const;
  /// Makes record personNum (-1: record 0) the current one.
  void GetCurrentDressNum(int personNum);
  /// Whether any of the seven records joined the band; moves the current
  /// record to the first one if the current one has not.
  bool GetFirstDress();
  /// Moves the current record to the next dressed one, wrapping.
  void GetNextDressData();
  /// Makes an empty record outside the list current: what is done to it
  /// changes no boy of the band.
  void UseFreshRecord();
  /// Every second call plays "dress1" or "dress2".
  void PlayDressSound();

 private:
  DressData freshCurrent_;
};

}  // namespace bs
