/*
 * Fills the counter bar from GameData, flies icons onto it and pays out rewards. OnCreate looks up
 * the bar's parts once, and RefreshGold writes into whichever of them were found. A job's pay runs
 * from ShowJobReward through the reward page's callback to PayJob, which may open the level gift
 * page and end in PayLevelGift. In both payouts the counts change first and the icons follow as
 * decoration. Callbacks handed to pages hold a Ref to the screen and do nothing once it is gone.
 */
#include "wardrobe/common/common_ui.h"

#include "core/audio_player.h"
#include "core/game_data.h"
#include "core/resources_manager.h"
#include "engine/core/events.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_tweens.h"
#include "engine/storage/prefs.h"
#include "menus/pay_pages.h"
#include "menus/ui_manager.h"
#include "platform/picture_manager.h"

namespace bs {
namespace {

// Accepts a null root and gives null when the path or the component is missing, so OnCreate can
// chain lookups without testing each area.
template <class C>
C* ComponentAt(GameObject* root, const char* path) {
  GameObject* go = root ? root->Find(path) : nullptr;
  return go ? go->GetComponent<C>() : nullptr;
}

// How far from the screen's centre icons appear, in reference pixels per unit of spread.
constexpr float kSpawnSpread = 100;

}  // namespace

void CommonUI::OnCreate() {
  UIContainer::OnCreate();
  GameObject* bar = gameObject().Find(kCounterBar);
  if (!bar) {
    // A screen that declares it has no bar leaves quietly; the others log a warning. In both cases
    // the references stay empty and RefreshGold skips the texts and the fill.
    if (!ShowsCounterBar()) return;
    LogWarning(std::string(TypeName()) + ": no counter bar \"" + kCounterBar + "\"");
    return;
  }
  starTrans = bar->Find("star");
  goldTrans = bar->Find("gold");
  heartTrans = bar->Find("heart");
  totalstarTxt = ComponentAt<Text>(starTrans.get(), "progress/txt");
  totallevelTxt = ComponentAt<Text>(starTrans.get(), "star/txt");
  totalgoldTxt = ComponentAt<Text>(goldTrans.get(), "txt");
  totalheartTxt = ComponentAt<Text>(heartTrans.get(), "txt");
  levelfill = ComponentAt<UiImage>(starTrans.get(), "progress/fill");
  // Needs the references set above, so it comes last; the counters are then filled as soon as the
  // screen is created.
  RefreshGold();
}

// The first entry of a level's row in LevelData is the star total at which that level starts.
// Progress is counted from there: if the current level starts at 10 stars and the next at 25, a
// total of 16 shows "6/15" and a fill of 0.4.
void CommonUI::RefreshGold() {
  GameData& data = GameData::Instance();
  if (Text* t = totalgoldTxt.get()) t->text = std::to_string(data.GetGoldNum());
  if (Text* t = totalheartTxt.get()) t->text = std::to_string(data.GetHeartNum());
  const int level = data.GetLevelNum();
  if (Text* t = totallevelTxt.get()) t->text = std::to_string(level);
  // The last key is taken as the highest level, so LevelData must not be empty, and each level
  // below the top needs a row for the level after it.
  const int top = data.LevelData.rbegin()->first;
  const int next = level == top ? level : level + 1;
  const int from = data.LevelData[level][0];
  const int need = data.LevelData[next][0] - from;
  const int have = data.GetStarNum() - from;
  // At the top level next equals level and need is 0, so this branch has to return before the
  // division below.
  if (next == level) {
    if (Text* t = totalstarTxt.get()) t->text = "max";
    if (UiImage* f = levelfill.get()) f->SetFill(1);
    return;
  }
  if (Text* t = totalstarTxt.get()) t->text = std::to_string(have) + "/" + std::to_string(need);
  if (UiImage* f = levelfill.get()) f->SetFill(float(have) / float(need));
}

void CommonUI::GenerateGold() { Generate(goldTrans.get(), "gold", "coin"); }
void CommonUI::GenerateHeart() { Generate(heartTrans.get(), "heart", "heart"); }
void CommonUI::GenerateStar() { Generate(starTrans.get(), "star", "star"); }

// Copies the hidden icon under the area's "pos" and gives each copy its own random path. A copy
// grows for 0.5 to 1 s, then flies and shrinks for another 0.5 to 1 s, so it lands 1 to 2 s after
// the call.
void CommonUI::Generate(GameObject* area, const char* icon, const char* sound) {
  GameObject* pos = area ? area->Find("pos") : nullptr;
  GameObject* tmpl = pos ? pos->Find(icon) : nullptr;
  if (!tmpl) {
    LogWarning(std::string(TypeName()) + ": no flying icon pos/" + icon);
    return;
  }
  // The upper bound is exclusive for whole numbers: 6, 7 or 8 icons.
  const int n = Random::Range(6, 9);
  for (int i = 0; i < n; ++i) {
    GameObject* go = CloneObject(*tmpl, &pos->transform());
    if (!go) return;
    go->setName(std::string(icon) + "_fly");
    // The template is hidden and its copy starts out the same, so it has to be switched on.
    go->SetActive(true);
    auto* rect = go->GetComponent<RectTransform>();
    const float r = Random::Range(-1.f, 1.f);
    // Start near the middle of the screen, spread sideways.
    const Vec3 start = transform().TransformPoint({r * kSpawnSpread, 0, 0});
    // The start is worked out in the screen root's space but the copy is a child of "pos", so the
    // point goes through world space into that child space. With r at 0.5 the icon starts 50 units
    // to the right of the root's origin.
    const Vec3 local = pos->transform().InverseTransformPoint(start);
    if (rect) rect->anchoredPosition = {local.x, local.y};
    const float size = Random::Range(0.7f, 1.f);
    const float grow = Random::Range(0.5f, 1.f);
    Ref<GameObject> ref(go);
    Ref<GameObject> target(pos);
    // Held as a string so that the callbacks own their text and do not rely on the caller's
    // pointer.
    std::string clip = sound;
    TweenScale(go->transform(), {size, size, 1}, grow).OnComplete([ref, target, clip] {
      // The icon can be destroyed while a tween is running, so both callbacks look it up again.
      GameObject* g = ref.get();
      if (!g) return;
      // One duration serves the shrinking and the flight, so the icon is almost invisible just as
      // it arrives.
      const float d = Random::Range(0.5f, 1.f);
      TweenScale(g->transform(), {0.01f, 0.01f, 1}, d);
      auto* rt = g->GetComponent<RectTransform>();
      if (!rt) return;
      // The copy is a child of "pos", so an anchored position of zero is the landing point.
      TweenAnchoredPosition(*rt, {0, 0}, d).OnComplete([ref, target, clip] {
        GameObject* arrived = ref.get();
        if (!arrived) return;
        // The world is fetched before the icon is destroyed because the sparkle below still needs
        // it.
        World& w = arrived->world();
        w.Destroy(arrived);
        if (GameObject* p = target.get()) {
          // The sparkle lives in the scene, so the landing point goes through the main camera.
          auto* prt = p->GetComponent<RectTransform>();
          Camera* cam = Camera::Main(w);
          if (prt && cam) {
            const Rect sr = prt->ScreenRect();
            const Vec3 at = cam->ScreenToWorld({sr.x + sr.width / 2, sr.y + sr.height / 2});
            UIManager::Instance().ShowParticle3D(at.x, at.y, 0);
          }
        }
        AudioPlayer::PlaySound(clip);
      });
    });
  }
}

void CommonUI::QuitBtnClick() { AudioPlayer::PlayUIButtonSound(); }

void CommonUI::HomeBtnClick() {
  AudioPlayer::PlayUIButtonSound();
  GameData& data = GameData::Instance();
  // Set before the scene change: the hub reads this flag in its Start and then calls
  // ShowJobReward.
  data.gameFinish = true;
  if (ResourcesManager* rm = ResourcesManager::Instance()) rm->ChangeScene("choosemodel", true, data.isshowADs(true));
}

void CommonUI::DownloadBtnClick() {
  AudioPlayer::PlaySound("save");
  UIManager::Instance().ShowShotEffect(PageParent());
  PictureManager::Instance().Save(GameData::Instance().SaveTex, SaveType::SaveToAlbum);
}

void CommonUI::SaveBtnClick() {
  AudioPlayer::PlaySound("favorite");
  // The page reads the album, so it opens once the new photo is in it.
  Ref<CommonUI> self(this);
  const std::string path = PictureManager::Instance().Save(
      GameData::Instance().SaveTex, SaveType::SaveToManagePath, [self](const std::string&, bool) {
        if (CommonUI* ui = self.get()) UIManager::Instance().ShowPhotoPage(ui->PageParent());
      });
  // With an empty path the page is opened here directly instead of being left to the callback.
  if (path.empty()) UIManager::Instance().ShowPhotoPage(PageParent());
}

void CommonUI::ShowJobReward() {
  // Lowered before the page opens, so coming back to the hub does not offer the same job's reward
  // again.
  GameData::Instance().gameFinish = false;
  AudioPlayer::PlaySound("workend");
  RewardPageUI* page = UIManager::Instance().ShowGameRewadPage(PageParent());
  if (!page) return;
  Ref<CommonUI> self(this);
  page->onRewardPageClosed = [self](int stars, int gold) {
    if (CommonUI* ui = self.get()) ui->PayJob(stars, gold);
  };
}

// The counters jump to their new values at once, while the gold icons fly now and the star icons
// start kPayOutPause later.
void CommonUI::PayJob(int stars, int gold) {
  GameData& data = GameData::Instance();
  data.ChangeGoldNum(gold);
  data.ChangeStarNum(stars);
  GenerateGold();
  world().Delay(kPayOutPause, [this] { GenerateStar(); }, this);
  RefreshGold();
  // Read after the stars were added, so that a level gained by this very payout is noticed.
  const int level = data.GetLevelNum();
  const std::string key = "LevelReward" + std::to_string(level);
  // Prefs hold one mark per level, such as "LevelReward3" for level 3; a value other than 0 means
  // that the gift was already given out. Level 1 has no gift.
  Prefs& prefs = Prefs::Shared();
  // A jump over several levels pays only the gift of the level reached.
  if (level < 2 || prefs.GetInt(key) != 0) return;
  // Marked before the pause, so a second payout at the same level within that second does not open
  // another gift page.
  prefs.SetInt(key, 1);
  world().Delay(kPayOutPause, [this] {
    AudioPlayer::PlaySound("levelup");
    LevelupPageUI* page = UIManager::Instance().ShowLevelupPage(PageParent());
    if (!page) return;
    Ref<CommonUI> self(this);
    page->onLevelUP = [self](int giftHearts, int giftGold) {
      if (CommonUI* ui = self.get()) ui->PayLevelGift(giftHearts, giftGold);
    };
  }, this);
}

// Works like PayJob with hearts in place of stars. No stars are added here, so there is no level
// check and a gift cannot lead to a further gift.
void CommonUI::PayLevelGift(int hearts, int gold) {
  GameData& data = GameData::Instance();
  data.ChangeGoldNum(gold);
  data.ChangeHeartNum(hearts);
  GenerateGold();
  world().Delay(kPayOutPause, [this] { GenerateHeart(); }, this);
  RefreshGold();
}

void RegisterCommonUiComponents() {
  // Registration can be reached from several screens, RegisterWardrobeScreen among them; the flag
  // turns repeated calls into no-ops.
  static bool done = false;
  if (done) return;
  done = true;
  ComponentRegistry::Get().RegisterDerived<CommonUI, UIContainer>();
  BS_HANDLER(CommonUI, QuitBtnClick);
  BS_HANDLER(CommonUI, HomeBtnClick);
  BS_HANDLER(CommonUI, DownloadBtnClick);
  BS_HANDLER(CommonUI, SaveBtnClick);
}

}  // namespace bs
