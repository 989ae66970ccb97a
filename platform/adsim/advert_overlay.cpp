/*
 * Draws the simulated network's adverts and drives their clock. Build makes the widgets once and
 * leaves the strip, the page and the close-early question switched off. After that each Update
 * ticks the network, and Refresh copies its state onto the widgets. The overlay decides nothing
 * itself: button presses go to SimNetwork, which changes the page and calls Refresh again.
 */
#include "platform/adsim/advert_overlay.h"

#include <cmath>

#include "core/language_manager.h"
#include "engine/render/sprite_library.h"
#include "engine/ui/ui.h"
#include "platform/adsim/sim_network.h"

namespace bs::adsim {
namespace {

constexpr Color kPageColour = Color::Bytes(92, 56, 160);
constexpr Color kCardColour = Color::Bytes(255, 248, 236);
constexpr Color kStarColour = Color::Bytes(255, 211, 74);
constexpr Color kCloseColour = Color::Bytes(255, 90, 115);
constexpr Color kBannerColour = Color::Bytes(255, 127, 184);
constexpr Color kInk = Color::Bytes(74, 42, 110);
constexpr Color kButtonGreen = Color::Bytes(111, 211, 91);
// The banner's line in the player's language; this English one stands in
// where the text table has none.
constexpr const char* kBannerKey = "houseBanner";
constexpr const char* kBannerEnglish = "Band Stars - new outfits for your band every day!";

// Both anchors go to one point, so size is the widget's full size and pos its offset from that
// point of the parent.
RectTransform* Place(GameObject* go, Vec2 anchor, Vec2 pos, Vec2 size) {
  auto* rt = go->GetComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = anchor;
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return rt;
}

GameObject* Panel(World& w, const char* name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size, Color c) {
  GameObject* go = CreateUiObject(w, name, parent);
  Place(go, anchor, pos, size);
  go->AddComponent<UiImage>()->color = c;
  return go;
}

Text* Label(World& w, const char* name, Transform* parent, Vec2 pos, Vec2 size, const std::string& s, int fontSize,
            Color c, bool bold = false) {
  GameObject* go = CreateUiObject(w, name, parent);
  Place(go, {0.5f, 0.5f}, pos, size);
  auto* t = go->AddComponent<Text>();
  t->text = s;
  t->fontSize = fontSize;
  t->bold = bold;
  t->color = c;
  t->alignment = TextAnchor::MiddleCenter;
  return t;
}

// Refresh comes here every frame, so the text is written only when it differs; a null label is
// passed over.
void SetText(Text* t, const std::string& s) {
  if (t && t->text != s) t->text = s;
}

}  // namespace

// Looks for the object by name among the world's roots and accepts it only if it carries the
// component, so repeated calls give the same overlay. The object is kept across scenes, so a scene
// change does not take down an advert that is up.
AdvertOverlay* AdvertOverlay::Ensure(World& world) {
  for (GameObject* go : world.Roots())
    if (go->name() == kObjectName)
      if (auto* o = go->GetComponent<AdvertOverlay>()) return o;
  GameObject* go = world.CreateObject(kObjectName);
  world.KeepAcrossScenes(go);
  go->AddComponent<RectTransform>();
  go->AddComponent<Canvas>()->sortOrder = kSortOrder;
  auto* scaler = go->AddComponent<CanvasScaler>();
  scaler->scaleMode = ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1280, 720};
  scaler->matchWidthOrHeight = 0.5f;
  return go->AddComponent<AdvertOverlay>();
}

void AdvertOverlay::OnCreate() { Build(); }

void AdvertOverlay::Build() {
  World& w = world();
  Transform* root = &transform();

  // Banner strip: stretched along one edge.
  GameObject* banner = Panel(w, "Banner", root, {0.5f, 0}, {}, {0, kBannerHeight}, kBannerColour);
  bannerStar_ = Panel(w, "Star", &banner->transform(), {0, 0.5f}, {40, 0}, {40, 40}, kStarColour)->GetComponent<UiImage>();
  auto* bannerText = Label(w, "Text", &banner->transform(), {}, {900, kBannerHeight}, kBannerEnglish, 24,
                           Color::White(), true);
  bannerText_ = bannerText;
  // Label gave a fixed box 900 wide at the centre; anchors on the parent's corners with no extra
  // size make the text follow the strip's width instead.
  bannerText->GetComponent<RectTransform>()->anchorMin = {0, 0};
  bannerText->GetComponent<RectTransform>()->anchorMax = {1, 1};
  bannerText->GetComponent<RectTransform>()->sizeDelta = {0, 0};
  banner->SetActive(false);
  banner_ = banner;

  // Full-screen page.
  GameObject* page = CreateUiObject(w, "Page", root);
  page->GetComponent<RectTransform>()->FillParent();
  page->AddComponent<UiImage>()->color = kPageColour;
  Label(w, "Badge", &page->transform(), {-560, 320}, {140, 40}, "Advert", 24, Color::White(), true);
  GameObject* card = Panel(w, "Card", &page->transform(), {0.5f, 0.5f}, {0, 20}, {760, 460}, kCardColour);
  card_ = card->GetComponent<UiImage>();
  star_ = Panel(w, "Star", &card->transform(), {0.5f, 0.5f}, {0, 100}, {180, 180}, kStarColour)->GetComponent<UiImage>();
  Label(w, "Title", &card->transform(), {0, -50}, {720, 90}, "Band Stars", 72, kInk, true);
  Label(w, "Tagline", &card->transform(), {0, -140}, {720, 60}, "Dress up your band and send them on tour!", 30, kInk);
  countdown_ = Label(w, "Countdown", &page->transform(), {0, -290}, {900, 60}, "", 34, Color::White(), true);

  GameObject* close = Panel(w, "Close", &page->transform(), {1, 1}, {-60, -60}, {80, 80}, kCloseColour);
  close_ = close->GetComponent<UiImage>();
  // The network is looked up at the click rather than stored, and a click without one does
  // nothing.
  close->AddComponent<Button>()->onClick.Add([this] {
    if (auto* n = world().FindService<SimNetwork>()) n->PressClose();
  }, AliveToken());
  closeMark_ = &Label(w, "X", &close->transform(), {}, {80, 80}, "X", 44, Color::White(), true)->gameObject();

  GameObject* confirm = Panel(w, "Confirm", &page->transform(), {0.5f, 0.5f}, {0, 0}, {680, 340}, kCardColour);
  confirmTitle_ = Label(w, "Title", &confirm->transform(), {0, 110}, {640, 60}, "", 40, kInk, true);
  confirmText_ = Label(w, "Text", &confirm->transform(), {0, 20}, {620, 120}, "", 26, kInk);
  confirmText_->wrap = true;
  GameObject* yes = Panel(w, "CloseBtn", &confirm->transform(), {0.5f, 0.5f}, {-150, -110}, {240, 70}, kCloseColour);
  yes->AddComponent<Button>()->onClick.Add([this] {
    if (auto* n = world().FindService<SimNetwork>()) n->AnswerCloseEarly(true);
  }, AliveToken());
  confirmClose_ = Label(w, "Text", &yes->transform(), {}, {240, 70}, "", 28, Color::White(), true);
  GameObject* no = Panel(w, "ContinueBtn", &confirm->transform(), {0.5f, 0.5f}, {150, -110}, {240, 70}, kButtonGreen);
  no->AddComponent<Button>()->onClick.Add([this] {
    if (auto* n = world().FindService<SimNetwork>()) n->AnswerCloseEarly(false);
  }, AliveToken());
  confirmContinue_ = Label(w, "Text", &no->transform(), {}, {240, 70}, "", 28, Color::White(), true);
  confirm->SetActive(false);
  confirm_ = confirm;
  page->SetActive(false);
  page_ = page;
}

// The "ui" atlas group may have been loaded since the last advert.
void AdvertOverlay::UseSprites() {
  auto* lib = world().FindService<SpriteLibrary>();
  if (!lib) return;
  // A sprite that is found also turns the tint white, so the panel's flat colour does not stain
  // it. A missing one leaves the coloured panel as it is, and the next time the strip or page
  // comes up the lookup is made again.
  auto use = [lib](UiImage* img, const char* name, Color tintWhenSprite) {
    if (!img) return;
    if (SpriteRef s = lib->Find(name)) {
      img->sprite = s;
      img->color = tintWhenSprite;
      // A sprite with a border is drawn sliced to fit the box; one without is drawn whole and
      // keeps its proportions.
      img->type = s->border.empty() ? ImageType::Simple : ImageType::Sliced;
      img->preserveAspect = s->border.empty();
    }
  };
  use(card_.get(), "panel", Color::White());
  use(star_.get(), "icon_star", Color::White());
  use(bannerStar_.get(), "icon_star", Color::White());
  use(close_.get(), "btn_close", Color::White());
  // The letter X is needed only while the button is a plain coloured square.
  if (close_ && close_->sprite && closeMark_) closeMark_->SetActive(false);
}

// Every frame the strip is up: the player may change the language under it.
void AdvertOverlay::ShowBannerText() {
  Text* t = bannerText_.get();
  if (!t) return;
  const LanguageManager& lm = LanguageManager::instance();
  const std::string line = lm.GetTargetStr(kBannerKey);
  SetText(t, line.empty() ? kBannerEnglish : line);
  if (t->font != lm.GetFont()) t->font = lm.GetFont();
}

void AdvertOverlay::Update() {
  // The tick comes first so that Refresh shows this frame's state. Unscaled time keeps the
  // advert's seconds real when the game's time scale changes.
  if (auto* n = world().FindService<SimNetwork>()) n->Tick(world().time().unscaledDeltaTime);
  Refresh();
}

void AdvertOverlay::Refresh() {
  auto* n = world().FindService<SimNetwork>();
  if (!n) return;

  auto b = n->VisibleBanner();
  if (GameObject* strip = banner_.get()) {
    if (b) {
      const int edge = b->edge() == BannerEdge::Top ? 1 : 0;
      // bannerEdge_ starts at -1, so the first banner always lays the strip out; after that only a
      // change of edge does. For the top, edge is 1: anchors and pivot sit at y = 1 and the strip
      // hangs down from the upper edge, full width and 50 high. For the bottom they sit at y = 0.
      if (edge != bannerEdge_) {
        auto* rt = strip->GetComponent<RectTransform>();
        rt->anchorMin = {0, float(edge)};
        rt->anchorMax = {1, float(edge)};
        rt->pivot = {0.5f, float(edge)};
        rt->anchoredPosition = {};
        rt->sizeDelta = {0, kBannerHeight};
        bannerEdge_ = edge;
      }
    }
    if (strip->activeSelf() != bool(b)) {
      if (b) UseSprites();
      strip->SetActive(bool(b));
    }
    if (b) ShowBannerText();
  }

  const AdvertPage* p = n->ShowingPage();
  GameObject* page = page_.get();
  if (!page) return;
  if (bool(p) != page->activeSelf()) {
    if (p) UseSprites();
    page->SetActive(bool(p));
    transform().SetAsLastSibling();
  }
  if (!p) return;
  // Rounds the seconds left upward, so a 5-second advert starts at 5 and reads 3 with 2.7 s left.
  // The 1e-6 absorbs rounding in the summed frame times: 1.0000001 s left reads 1, not 2. max
  // keeps an overrun from going below 0.
  const int left = std::max(0, int(std::ceil(p->seconds - p->elapsed - 1e-6)));
  std::string line;
  if (p->style == AdvertPage::Style::Rewarded)
    line = p->watched ? "Reward earned! Tap X to go back" : "Reward in " + std::to_string(left);
  else
    line = p->watched ? "Thanks for watching!" : "Advert ends in " + std::to_string(left);
  SetText(countdown_.get(), line);
  if (GameObject* c = confirm_.get()) {
    // The question follows the page's confirming flag in both directions, so a new page without
    // the flag also clears a question left open by the last one.
    if (c->activeSelf() != p->confirming) c->SetActive(p->confirming);
    if (p->confirming && p->closeEarlyAlert) {
      // The four strings keep the order in which SimPlacements::Play stores them: title, text,
      // close, continue.
      SetText(confirmTitle_.get(), (*p->closeEarlyAlert)[0]);
      SetText(confirmText_.get(), (*p->closeEarlyAlert)[1]);
      SetText(confirmClose_.get(), (*p->closeEarlyAlert)[2]);
      SetText(confirmContinue_.get(), (*p->closeEarlyAlert)[3]);
    }
  }
}

}  // namespace bs::adsim
