/*
 * Fills the fixed tables, seeds the wardrobe when none is stored, and tracks which dress record is
 * current. The counters go straight to the preferences store, while the records live in
 * playerData. currentDress points either at the private spare record or into the person list, and
 * the selection methods move that pointer without copying a record, so changes made through it
 * reach the record it points at.
 */
#include "core/game_data.h"

#include "core/audio_player.h"
#include "core/game_manager.h"
#include "engine/core/random.h"
#include "engine/storage/prefs.h"

namespace bs {

GameData::GameData() {
  const int eye[23][3] = {{141, 104, 79}, {77, 53, 46},   {182, 47, 112}, {80, 170, 79},   {214, 153, 25},
                          {115, 124, 178}, {37, 181, 207}, {226, 86, 97},  {129, 85, 172},  {124, 129, 158},
                          {180, 52, 203}, {73, 179, 46},  {59, 168, 134}, {66, 131, 143},  {150, 63, 124},
                          {255, 112, 112}, {116, 206, 222}, {214, 197, 120}, {178, 87, 87}, {171, 159, 255},
                          {233, 201, 54}, {251, 163, 103}, {166, 247, 208}};
  for (int i = 0; i < 23; ++i) EyeColors[i] = Color::Bytes(eye[i][0], eye[i][1], eye[i][2]);
  const int hair[12][3] = {{255, 226, 84},  {252, 212, 144}, {245, 175, 210}, {145, 212, 150},
                           {187, 142, 208}, {223, 230, 242}, {124, 118, 154}, {113, 93, 80},
                           {212, 179, 156}, {239, 77, 67},   {101, 193, 223}, {245, 232, 166}};
  // Hair keys run from 1 to 12, while the eye keys above start at 0.
  for (int i = 0; i < 12; ++i) HairColors[i + 1] = Color::Bytes(hair[i][0], hair[i][1], hair[i][2]);
  RewardData = {{1, {200, 80, 30}},  {2, {220, 100, 35}}, {3, {260, 120, 40}}, {4, {280, 180, 35}},
                {5, {220, 120, 35}}, {6, {200, 160, 30}}, {7, {300, 180, 50}}};
  LevelData = {{1, {0, 80, 800}},        {2, {600, 80, 800}},     {3, {2000, 90, 900}},
               {4, {4000, 100, 1000}},   {5, {6000, 110, 1100}},  {6, {10000, 120, 1200}},
               {7, {14000, 130, 1300}},  {8, {18000, 140, 1500}}, {9, {24000, 150, 1800}},
               {10, {28000, 160, 2000}}};
  // Set before a screen picks a record, because GetFirstDress and GetNextDressData dereference the
  // pointer unchecked.
  currentDress = &freshCurrent_;
  if (!playerData.HaveDatas) {
    for (int i = 0; i < PlayersDataManager::kSlots; ++i)
      *playerData.data().add_person() = PlayersDataManager::FreshRecord(i);
    playerData.SaveData();
  }
}

int GameData::GetGoldNum() const { return Prefs::Shared().GetInt("GoldNum"); }
int GameData::GetHeartNum() const { return Prefs::Shared().GetInt("HeartNum"); }
int GameData::GetStarNum() const { return Prefs::Shared().GetInt("StarNum"); }

void GameData::ChangeGoldNum(int tempoffset) { Prefs::Shared().SetInt("GoldNum", GetGoldNum() + tempoffset); }
void GameData::ChangeHeartNum(int tempoffset) { Prefs::Shared().SetInt("HeartNum", GetHeartNum() + tempoffset); }
void GameData::ChangeStarNum(int tempoffset) { Prefs::Shared().SetInt("StarNum", GetStarNum() + tempoffset); }

int GameData::GetLevelNum() const {
  const int s = GetStarNum();
  int level = 1;
  // The map is walked in rising level order and the thresholds rise with it, so the last match
  // wins: 5000 stars pass 4000 but not 6000 and give level 4. A negative count matches no row and
  // stays at level 1.
  for (auto& [lv, row] : LevelData)
    if (s >= row[0]) level = lv;
  return level;
}

bool GameData::isshowADs(bool tempshowAD) const {
  if (!tempshowAD) return false;
  GameManager* gm = GameManager::Instance();
  // Without a manager the switch counts as on.
  return gm ? gm->isshowCSJ : true;
}

void GameData::GetCurrentDressNum(int personNum) {
  int i = personNum < 0 ? 0 : personNum;
  auto& list = *playerData.data().mutable_person();
  // A number past the end leaves the current record as it was.
  if (i < list.size()) currentDress = &list[i];
}

void GameData::UseFreshRecord() {
  freshCurrent_ = DressData();
  currentDress = &freshCurrent_;
}

bool GameData::GetFirstDress() {
  auto& list = *playerData.data().mutable_person();
  for (int i = 0; i < PlayersDataManager::kSlots && i < list.size(); ++i) {
    if (list[i].hasdressed()) {
      // A current record that has already dressed is kept, even if it is not the first such one.
      if (!currentDress->hasdressed()) currentDress = &list[i];
      return true;
    }
  }
  return false;
}

void GameData::GetNextDressData() {
  auto& list = *playerData.data().mutable_person();
  const int n = list.size();
  const int d = currentDress->dressnum();
  // Starts after the record's own dressnum, taken as its index in the list, and tries the others
  // once: with 7 records and dressnum 5 the order is 6, 0, 1, 2, 3, 4. If none of them has
  // dressed, or the list is empty, the current record stays.
  for (int k = 1; k < n; ++k) {
    int i = (d + k) % n;
    if (i < 0) i += n;
    if (i == d) break;
    if (list[i].hasdressed()) {
      currentDress = &list[i];
      return;
    }
  }
}

void GameData::PlayDressSound() {
  if (++dressNum >= 2) {
    AudioPlayer::PlaySound("dress" + std::to_string(Random::Range(1, 3)), 1.f, 0.f);
    dressNum = 0;
  }
}

}  // namespace bs
