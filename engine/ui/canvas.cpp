/*
 * Turns root canvases into laid out, faded and clipped screen meshes. UiSystem lays everything out
 * twice a frame, in the Input phase just before pointer events are processed and again in the
 * Layout phase. A layout pass writes the canvas placement first, then lays out the subtree, then
 * copies the resulting rect positions into the Transforms. Draw visits the same canvases in the
 * same order, flattens each into a list of items, and turns each visible item into a mesh for the
 * batch. Group state is gathered downwards while that list is built, and upwards by GroupStateOf
 * when a single object asks for it.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace bs {

// ---- Canvas ----

float Canvas::scaleFactor() const {
  auto* scaler = GetComponent<CanvasScaler>();
  if (!scaler || !scaler->enabled()) return 1;
  return scaler->ScaleFor(screenSize());
}

Vec2 Canvas::screenSize() const { return world().screenSize(); }

Rect Canvas::rect() const {
  // ScaleFor returns a positive value on every path, so this cannot divide by zero. With the
  // default scaler a 1920x1080 screen has scale 1.5, which gives a 1280x720 rect starting at
  // (-640, -360).
  Vec2 s = screenSize() / scaleFactor();
  return {-s.x / 2, -s.y / 2, s.x, s.y};
}

Affine2D Canvas::Placement() const {
  float s = scaleFactor();
  Vec2 screen = screenSize();
  // The origin goes to the screen centre because rect() is centred on it. At scale 1.5 on
  // 1920x1080 the corner (-640, -360) lands on 960 - 960 = 0 and 540 - 540 = 0.
  return Affine2D::TRS(Vec3{screen.x / 2, screen.y / 2, 0}, 0, {s, s});
}

bool Canvas::isRootCanvas() const {
  for (Transform* p = transform().parent(); p; p = p->parent())
    if (p->gameObject()->GetComponent<Canvas>()) return false;
  return true;
}

// The result is dropped on purpose: asking for the service is enough, since its constructor
// registers the frame systems.
void Canvas::OnCreate() { world().Service<UiSystem>(); }

float CanvasScaler::ScaleFor(Vec2 screen) const {
  if (scaleMode == ScaleMode::ConstantPixelSize) return constantScale > 0 ? constantScale : 1;
  // The logarithms below need positive ratios, so an unset reference or an empty screen falls back
  // to 1.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
    return 1;
  // Blend in log space so that halving one axis and doubling the other cancels.
  float lw = std::log2(screen.x / referenceResolution.x);
  float lh = std::log2(screen.y / referenceResolution.y);
  // A 2560x720 screen against 1280x720 gives lw = 1 and lh = 0; a match of 0.5 blends them to 0.5,
  // so the scale is about 1.41.
  return std::exp2(Lerp(lw, lh, Clamp01(matchWidthOrHeight)));
}

GroupState GroupStateOf(const GameObject& go) {
  GroupState s;
  for (const Transform* t = &go.transform(); t; t = t->parent()) {
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      s.alpha *= g->alpha;
      s.interactable = s.interactable && g->interactable;
      s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
      // The group's own values are already multiplied in by now, so only what lies further up is
      // left out.
      if (g->ignoreParentGroups) return s;
    }
  }
  return s;
}

// ---- UiSystem ----

UiSystem::UiSystem(World& world) : world_(world) {
  world.Service<EventSystem>();
  world.AddSystem(Phase::Input, SystemOrder::kUiEvents, [](World& w) {
    if (auto* ui = w.FindService<UiSystem>()) ui->LayOutAndProcessEvents();
  });
  world.AddSystem(Phase::Layout, SystemOrder::kUiLayout, [](World& w) {
    if (auto* ui = w.FindService<UiSystem>()) {
      // Tried again each frame because the Renderer may appear after this service was built; once
      // a pass is registered the call returns at once.
      ui->TryRegisterOverlay();
      ui->UpdateLayout();  // tweens and late changes of this frame
    }
  });
  TryRegisterOverlay();
}

// The renderer may already be gone when the world shuts down, so the pass is
// not removed here; its callback looks the service up each time instead.
UiSystem::~UiSystem() = default;

void UiSystem::TryRegisterOverlay() {
  if (overlayId_) return;
  Renderer* r = world_.FindService<Renderer>();
  if (!r) return;
  World* w = &world_;
  overlayId_ = r->AddOverlayPass(kOverlayOrder, [w](DrawBatch& batch, Vec2 screen) {
    if (auto* ui = w->FindService<UiSystem>()) ui->Draw(batch, screen);
  });
}

void UiSystem::LayOutAndProcessEvents() {
  UpdateLayout();
  world_.Service<EventSystem>().Process();
}

namespace {
void SyncTransforms(GameObject& go) {
  if (auto* rt = go.GetComponent<RectTransform>()) {
    Transform& t = go.transform();
    Vec2 p = rt->LocalPositionInParent();
    Vec3 cur = t.localPosition();
    // Writes only on a real change and keeps z, which the rect layout does not control.
    if (cur.x != p.x || cur.y != p.y) t.setLocalPosition({p.x, p.y, cur.z});
  }
  for (Transform* ch : go.transform().children())
    if (ch->gameObject()->activeSelf()) SyncTransforms(*ch->gameObject());
}
}  // namespace

void UiSystem::UpdateLayout() {
  for (Canvas* c : CanvasesInDrawOrder()) {
    Transform& t = c->transform();
    // Only a canvas without a parent has its Transform driven from the screen; under a parent
    // object it keeps the position and scale it has.
    if (!t.parent()) {
      // Game code reads the canvas's local scale as the screen scale factor.
      Affine2D p = c->Placement();
      float s = c->scaleFactor();
      Vec3 pos{p.tx, p.ty, t.localPosition().z};
      if (t.localPosition() != pos) t.setLocalPosition(pos);
      if (t.localScale() != Vec3{s, s, 1}) t.setLocalScale({s, s, 1});
    }
    LayoutSubtree(c->gameObject());
    // Starts at the children because the canvas's own position comes from Placement and must not
    // be replaced by a rect position.
    for (Transform* ch : t.children())
      if (ch->gameObject()->activeSelf()) SyncTransforms(*ch->gameObject());
  }
}

std::vector<Canvas*> UiSystem::CanvasesInDrawOrder() const {
  std::vector<Canvas*> out;
  for (Canvas* c : world_.FindComponents<Canvas>())
    if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  // The sort has to be stable so that canvases with equal sortOrder keep the order in which the
  // world lists them.
  std::stable_sort(out.begin(), out.end(),
                   [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  return out;
}

namespace {
struct Walker {
  std::vector<UiDrawItem>& out;
  float screenH;

  static Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rects that do not overlap give size zero instead of a negative one: x ranges 0..100 and
    // 150..200 give x0 = 150, x1 = 100 and width 0. Draw skips such items.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  }

  // Emits an object's graphics before its children's, so children draw on top. Clip, group and
  // clippers are passed by value, so what one branch changes reaches its descendants but not its
  // siblings.
  void Visit(GameObject& go, const Affine2D& m, bool clipped, Rect clip, GroupState group,
             std::vector<const GameObject*> clippers) {
    for (CanvasGroup* g : go.GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (g->ignoreParentGroups) group = {};
      group.alpha *= g->alpha;
      group.interactable = group.interactable && g->interactable;
      group.blocksRaycasts = group.blocksRaycasts && g->blocksRaycasts;
    }
    // The viewport is usually another object further down, so it is remembered here and matched
    // when the walk reaches it.
    for (ScrollRect* s : go.GetComponents<ScrollRect>())
      if (s->enabled() && s->clipToViewport)
        if (RectTransform* v = s->viewRect()) clippers.push_back(&v->gameObject());
    auto* mask = go.GetComponent<RectMask>();
    bool clipsHere = (mask && mask->enabled()) ||
                     std::find(clippers.begin(), clippers.end(), &go) != clippers.end();
    if (clipsHere) {
      if (auto* rt = go.GetComponent<RectTransform>()) {
        Rect r = rt->rect();
        // All four corners are converted because rotation can make any of them the extreme one,
        // and the result is in top-left pixels.
        Rect box = BoundsOf({CanvasToScreen(m.Apply(Vec2{r.x, r.y}), screenH),
                             CanvasToScreen(m.Apply(Vec2{r.x, r.y + r.height}), screenH),
                             CanvasToScreen(m.Apply(Vec2{r.x + r.width, r.y + r.height}), screenH),
                             CanvasToScreen(m.Apply(Vec2{r.x + r.width, r.y}), screenH)});
        // The inherited clip means nothing until clipped is true, so the first clipping object
        // sets the box and deeper ones can only shrink it.
        clip = clipped ? Intersect(clip, box) : box;
        clipped = true;
      }
    }
    // Runs after the clip update, so a masking object's own graphics are clipped too.
    for (Graphic* g : go.GetComponents<Graphic>())
      if (g->enabled()) out.push_back({g, m, clipped, clip, group});
    for (Transform* ch : go.transform().children()) {
      GameObject& c = *ch->gameObject();
      if (!c.activeSelf()) continue;
      Visit(c, m * UiLocalMatrix(*ch), clipped, clip, group, clippers);
    }
  }
};
}  // namespace

std::vector<UiDrawItem> UiSystem::BuildDrawList(Canvas& canvas) const {
  std::vector<UiDrawItem> out;
  if (!canvas.isActiveAndEnabled()) return out;
  Walker w{out, world_.screenSize().y};
  w.Visit(canvas.gameObject(), canvas.Placement(), false, {}, {}, {});
  return out;
}

void UiSystem::ScreenMesh(const UiDrawItem& item, float screenHeight, UiMesh& out) {
  // Callers reuse one mesh for many items, so the previous item's geometry must go first.
  out.Clear();
  item.graphic->Populate(out);
  for (Vertex& v : out.vertices) {
    v.pos = CanvasToScreen(item.toCanvas.Apply(v.pos), screenHeight);
    v.color.a *= item.group.alpha;
  }
}

void UiSystem::Draw(DrawBatch& batch, Vec2 screenSize) {
  UiMesh mesh;
  bool clipOn = false;
  Rect activeClip{};
  for (Canvas* c : CanvasesInDrawOrder()) {
    for (const UiDrawItem& item : BuildDrawList(*c)) {
      if (item.group.alpha <= 0) continue;
      if (item.clipped && (item.clip.width <= 0 || item.clip.height <= 0)) continue;
      ScreenMesh(item, screenSize.y, mesh);
      // Tested before the clip is touched, so a graphic that draws nothing causes no clip change.
      if (mesh.indices.empty()) continue;
      // At most one clip is open at a time, and consecutive items with the same clip share it. Two
      // items under one mask followed by an unclipped one cost a single push and a single pop.
      if (item.clipped != clipOn || (clipOn && !(item.clip == activeClip))) {
        if (clipOn) batch.PopClip();
        if (item.clipped) batch.PushClip(item.clip);
        clipOn = item.clipped;
        activeClip = item.clip;
      }
      batch.Mesh(item.graphic->mainTexture(), mesh.vertices, mesh.indices, item.graphic->material);
    }
  }
  // Closes the clip left open by the last item, so pushes and pops balance when the batch is
  // handed back.
  if (clipOn) batch.PopClip();
}

}  // namespace bs
