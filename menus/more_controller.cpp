/*
 * Fills the more-games panel and drives the button that opens it. Start chooses and parses a list
 * and passes it to InitializedItem, which builds a cell per game; isloaded, settled on the way,
 * decides where the pictures are read from. The icons collected there feed Update, which changes
 * the button's picture in turn. A press runs through MoreBtnClick to ShowPanel, directly or by way
 * of the gate's consent, and backMore closes the panel again.
 */
#include "menus/more_controller.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/audio_player.h"
#include "core/game_manager.h"
#include "core/language_manager.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/storage/paths.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui.h"
#include "menus/open_web_page.h"
#include "platform/more/more_info.h"
#include "platform/plugin_manager_ad.h"

namespace bs {
namespace {


// A file that cannot be opened gives nullopt, while an empty one gives an empty string, which
// still goes to the parser.
std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool ChildEdition() {
  GameManager* gm = GameManager::Instance();
  // Without a manager the edition is unknown and counts as the children's one, so the gate stays
  // in front.
  return !gm || gm->isChild;
}

// Logs only a missing object; one that exists without the component gives null silently, so
// callers test the result.
template <class T>
T* ComponentAt(GameObject& root, const char* path) {
  GameObject* go = root.Find(path);
  if (!go) LogWarning(std::string("more games: no ") + path);
  return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace

std::string moreController::GooglePlayURL() { return OpenWebPage::Settings().storeListing + "?id="; }

std::string moreController::ListingAddress(const std::string& downLoadPath) {
  // Encoding keeps the id a single query value: "a&b" joins as "a%26b" and cannot start a second
  // key.
  return GooglePlayURL() + UrlEncode(downLoadPath);
}

SpriteRef moreController::BuiltInSprite(const std::string& path) {
  const auto file = Paths::JoinSafe(Paths::Resources(), path + ".png");
  if (!file) return nullptr;
  TextureRef tex = Texture::FromPngFile(*file);
  return tex ? Sprite::Whole(tex, path) : nullptr;
}

SpriteRef moreController::LoadImageFromLocal(const std::string& texName, bool islogo) {
  // The id becomes part of a file name, so one that is not plain is turned away before any path is
  // built.
  if (!IsPlainMoreId(texName)) return nullptr;
  const std::string rel = (islogo ? logoPath : bgPath) + texName + ".png";
  const auto file = Paths::JoinSafe(Paths::PersistentData(), rel);
  if (!file || !std::filesystem::exists(*file)) return nullptr;
  TextureRef tex = Texture::FromPngFile(*file);
  return tex ? Sprite::Whole(tex, rel) : nullptr;
}

void moreController::OnCreate() {
  GameObject& go = gameObject();
  btnMore_ = ComponentAt<Button>(go, "btn_more");
  btnMoreImage_ = ComponentAt<UiImage>(go, "btn_more");
  btnQuit_ = go.Find("more/btn_quit");
  moreRect_ = ComponentAt<ScrollRect>(go, "more/Rect");
  moreTrans_ = go.Find("more");
  logobgTrans_ = go.Find("bg");
}

void moreController::Start() {
  // The leading slash is cut off again by substr(1) below, because JoinSafe is given the relative
  // name "more_googleplay.txt".
  moreInfo::localTxTpath = "/more_googleplay.txt";
  if (btnMoreImage_) {
    if (SpriteRef space = BuiltInSprite(logoPath + "space")) btnMoreImage_->sprite = space;
  }
  if (logobgTrans_) logobgTrans_->SetActive(true);

  // The local copy only counts once every picture of it arrived.
  const auto local = Paths::JoinSafe(Paths::PersistentData(), moreInfo::localTxTpath.substr(1));
  std::optional<std::string> text;
  const bool finished = moreInfo::instance && moreInfo::instance->isFinishUpdate;
  // Either the finished flag or the file's presence is enough to try the read; isloaded then tells
  // whether the read worked.
  if (local && (finished || std::filesystem::exists(*local))) {
    text = ReadFile(*local);
    isloaded = text.has_value();
  }
  std::optional<std::vector<MoreEntry>> list;
  std::string why;
  if (text) {
    list = ParseMoreList(*text, &why);
    if (!list) {
      LogWarning("more games: local list ignored: " + why);
      // The built-in list takes over from here, and its pictures must come from the built-in
      // resources as well, so the flag has to fall back with it.
      isloaded = false;
    }
  }
  if (!list) {
    const auto builtIn = Paths::JoinSafe(Paths::Resources(), std::string(kBuiltInList) + ".txt");
    text = builtIn ? ReadFile(*builtIn) : std::nullopt;
    if (text) list = ParseMoreList(*text, &why);
    if (!list) {
      LogError("more games: the built-in list is missing or broken: " + (text ? why : "not found"));
      // Leaving here keeps allSprite empty, so Update stays idle and the button keeps its picture.
      return;
    }
  }
  jsonStr = *text;
  Log("more games: " + std::to_string(list->size()) + " games from the " + (isloaded ? "saved" : "built-in") +
      " list");
  InitializedItem(*list);
}

void moreController::InitializedItem(const std::vector<MoreEntry>& list) {
  GameObject& go = gameObject();
  // Games stand in pairs and an odd last one gets a pair of its own: 5 games give (5 + 1) / 2 = 3.
  // In landscape these pairs are columns, since the width grows with them.
  const int rows = static_cast<int>((list.size() + 1) / 2);
  const Vec2 screen = world().screenSize();
  // A square screen counts as portrait.
  const bool landscape = screen.y < screen.x;
  GameObject* contentH = go.Find("more/Rect/Content_h");
  GameObject* contentV = go.Find("more/Rect/Content_v");
  GameObject* content = landscape ? contentH : contentV;
  if (!content || !moreRect_) {
    LogWarning("more games: the panel has no content area");
    return;
  }
  if (GameObject* other = landscape ? contentV : contentH) other->SetActive(false);
  content->SetActive(true);
  currentContent = content->GetComponent<RectTransform>();
  if (!currentContent) return;
  const float buttonScale = landscape ? 1.f : 1.4f;
  if (landscape) {
    // For 5 games, 3 * 480 + 200 = 1640 wide, placed at half of that, 820.
    const float w = static_cast<float>(rows * 480 + 200);
    currentContent->sizeDelta = {w, 819};
    currentContent->anchoredPosition = {w / 2, 0};
  } else {
    // For 5 games, 3 * 400 + 200 = 1400 high, placed at minus half of that, -(3 * 200 + 100) =
    // -700. Changing the step or the margin here means changing the halves in the position too.
    const float h = static_cast<float>(rows * 400 + 200);
    currentContent->sizeDelta = {984, h};
    currentContent->anchoredPosition = {25, -(static_cast<float>(rows) * 200 + 100)};
  }
  // Scrolling is allowed only along the axis in which the content grows.
  moreRect_->horizontal = landscape;
  moreRect_->vertical = !landscape;
  moreRect_->content = currentContent;
  for (GameObject* part : {btnMore_ ? &btnMore_->gameObject() : nullptr, btnQuit_, logobgTrans_})
    if (part) part->transform().setLocalScale({buttonScale, buttonScale, 1});

  const std::string language = LanguageManager::instance().GetLanguageName();
  const std::string font = MoreFontName(language);
  const auto cellFile = Paths::JoinSafe(Paths::Resources(), std::string(kCellTemplate) + ".json");
  const auto cell = cellFile ? Template::Load(*cellFile) : nullptr;
  if (!cell) {
    LogError(std::string("more games: no cell template ") + kCellTemplate);
    return;
  }
  for (const MoreEntry& e : list) {
    GameObject* item = Instantiate(world(), cell, &content->transform());
    if (!item) continue;
    item->transform().setLocalScale({1, 1, 1});
    item->setName(e.mainID);
    // Pictures are found by mainID, whereas the download button uses downLoadPath; the two need
    // not be equal.
    SpriteRef picture = isloaded ? LoadImageFromLocal(e.mainID, false) : BuiltInSprite(bgPath + e.mainID);
    SpriteRef icon = isloaded ? LoadImageFromLocal(e.mainID, true) : BuiltInSprite(logoPath + e.mainID);
    // Assigned even when null, so a picture that failed to load does not leave the template's own
    // one in the cell.
    if (auto* im = ComponentAt<UiImage>(*item, "bg_game")) im->sprite = picture;
    if (auto* im = ComponentAt<UiImage>(*item, "bg_icon")) im->sprite = icon;
    // Only icons that loaded are collected, so the button never flips to a missing one.
    if (icon) allSprite.push_back(icon);
    if (auto* t = ComponentAt<Text>(*item, "txt_info")) {
      t->text = MoreInfoText(e, language);
      t->font = font;
    }
    if (auto* t = ComponentAt<Text>(*item, "bg_download/txt_download")) {
      t->text = MoreDownloadLabel(language);
      t->font = font;
    }
    if (auto* b = ComponentAt<Button>(*item, "btn_more")) {
      // The handler keeps its own copy of the id, because the list belongs to the caller and is
      // gone after Start.
      const std::string id = e.downLoadPath;
      b->onClick.Add([this, id] { OpenListing(id); }, AliveToken());
    }
  }
}

void moreController::OpenListing(const std::string& downLoadPath) {
  AudioPlayer::PlayUIButtonSound();
  // Only reachable once the panel is open, which in the children's edition
  // is only after the gate.
  OpenWebPage::instance().OpenPage(ListingAddress(downLoadPath));
}

void moreController::Update() {
  // Besides sparing the work, this guards the remainder below against a division by zero.
  if (allSprite.empty() || !btnMoreImage_) return;
  timer += world().time().deltaTime;
  if (timer < kFlipSeconds) return;
  timer = 0;
  // The index moves before it is used, so with 5 icons the order is 1, 2, 3, 4, 0; a single icon
  // stays at 0.
  currentBgNum = (currentBgNum + 1) % static_cast<int>(allSprite.size());
  btnMoreImage_->sprite = allSprite[static_cast<std::size_t>(currentBgNum)];
  // A quarter turn about the vertical axis, seen from the front, is a width of
  // cos(angle): the 2D canvas draws it as a horizontal squeeze.
  Transform& t = btnMoreImage_->transform();
  // The full width is read back from the transform at each flip. That holds because a turn of 0.5
  // seconds is over before the next flip 3 seconds later; a flip begun in mid-turn would take the
  // squeezed width for the full one.
  const Vec3 s = t.localScale();
  const float sx = std::abs(s.x);
  // The angle runs from 90 to 0, so the new icon starts edge-on with no width, has half of it at
  // 60 degrees (cos = 0.5) and ends at full width.
  TweenValue<GameObject, float>(btnMoreImage_->gameObject(), 90.f, 0.f, kTurnSeconds, [&t, sx, s](float deg) {
    t.setLocalScale({sx * std::cos(deg * kDegToRad), s.y, s.z});
  });
}

void moreController::MoreBtnClick() {
  AudioPlayer::PlayUIButtonSound();
  if (!ChildEdition()) {
    ShowPanel();
    return;
  }
  Transform* canvas = nullptr;
  if (GameObject* c = world().FindByPath("Canvas")) canvas = &c->transform();
  // While a gate is up, Open refuses and the result is ignored, so further presses only make the
  // click sound.
  gate_.Open(canvas ? canvas : &transform(), *this, [this] { OnParentAgree(); }, [this] { OnParentNotAgree(); });
}

void moreController::ShowPanel() {
  // Pairs with ShowBanner in backMore; another way of closing the panel would have to bring the
  // banner back too.
  if (PluginManagerAD* ads = PluginManagerAD::Instance()) ads->HideBanner();
  if (moreTrans_) moreTrans_->SetActive(true);
}

void moreController::OnParentAgree() {
  ShowPanel();
  gate_.Release(true);
}

void moreController::OnParentNotAgree() { gate_.Release(true); }

void moreController::backMore() {
  AudioPlayer::PlayUIButtonSound();
  if (moreTrans_) moreTrans_->SetActive(false);
  if (PluginManagerAD* ads = PluginManagerAD::Instance()) ads->ShowBanner();
}

// Only the outcome handlers are taken off; the gate object itself is not destroyed here.
void moreController::OnDestroy() { gate_.Release(false); }

}  // namespace bs
