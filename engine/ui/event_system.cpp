/*
 * Turns the primary pointer's state into press, drag, click, hover and deselect calls on UI
 * components. Process chooses the steps of a frame: Press fills data_ and picks the press and drag
 * objects, Move starts and feeds a drag, and Release ends both and clears them. These steps find
 * the object under the pointer through TopObject, the front of the canvas raycasts. Handlers run
 * in the middle of the steps and can change the UI, so the order of state changes and calls
 * matters.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace bs {

namespace {
// The first live, enabled handler of type H on this very object.
template <class H>
H* HandlerOn(GameObject* go) {
  // A null object is accepted, so callers can pass an empty Ref's get() unchecked.
  if (!go || !go->IsAlive() || !go->activeInHierarchy()) return nullptr;
  for (auto& c : go->components())
    if (c->IsAlive() && c->isActiveAndEnabled())
      if (auto* h = dynamic_cast<H*>(c.get())) return h;
  return nullptr;
}

// Lists the object first and its root last; null gives an empty list.
std::vector<GameObject*> ChainOf(GameObject* go) {
  std::vector<GameObject*> out;
  for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) out.push_back(t->gameObject());
  return out;
}
}  // namespace

EventSystem::EventSystem(World& world) : world_(world) {}
EventSystem::~EventSystem() = default;

std::vector<UiHit> EventSystem::Raycast(Canvas& canvas, Vec2 screenPx) const {
  std::vector<UiHit> hits;
  auto* ui = world_.FindService<UiSystem>();
  if (!ui || !canvas.isActiveAndEnabled() || !canvas.isRootCanvas()) return hits;
  // Canvas points have y up, screen pixels y down: on a 1080 px high screen, y = 100 becomes 980.
  Vec2 canvasPt{screenPx.x, world_.screenSize().y - screenPx.y};
  auto items = ui->BuildDrawList(canvas);
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    Graphic* g = it->graphic;
    if (!g->raycastTarget || !it->group.blocksRaycasts) continue;
    // The clip is tested in screen pixels, the rect below in canvas coordinates; mixing the two
    // points would flip the test vertically.
    if (it->clipped && !it->clip.Contains(screenPx)) continue;
    auto* rt = g->rectTransform();
    if (!rt) continue;
    // The inverse transform takes the point into the graphic's own space, where a plain rectangle
    // test is enough.
    if (!rt->rect().Contains(it->toCanvas.Inverse().Apply(canvasPt))) continue;
    hits.push_back({g, &g->gameObject(), &canvas});
  }
  return hits;
}

std::vector<UiHit> EventSystem::RaycastAll(Vec2 screenPx) const {
  std::vector<UiHit> hits;
  auto* ui = world_.FindService<UiSystem>();
  if (!ui) return hits;
  auto canvases = ui->CanvasesInDrawOrder();
  // Going backwards here and within each canvas keeps the joined list top first, which TopObject
  // relies on.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    auto part = Raycast(**it, screenPx);
    hits.insert(hits.end(), part.begin(), part.end());
  }
  return hits;
}

bool EventSystem::IsPointerOverControl() const {
  return IsPointerOverControl(world_.input().PointerPosition());
}

bool EventSystem::IsPointerOverControl(Vec2 screenPx) const { return !RaycastAll(screenPx).empty(); }

bool EventSystem::IsPointerOverControl(Canvas& canvas, Vec2 screenPx) const {
  return !Raycast(canvas, screenPx).empty();
}

GameObject* EventSystem::TopObject(Vec2 pos) const {
  auto hits = RaycastAll(pos);
  return hits.empty() ? nullptr : hits.front().object;
}

void EventSystem::SetSelected(GameObject* go) {
  if (selected_.get() == go) return;
  // The new selection is stored before OnDeselect runs, so a handler that reads selected() sees
  // it, and one that selects something else is not overwritten.
  Ref<GameObject> old = selected_;
  selected_ = go;
  if (auto* h = HandlerOn<DeselectHandler>(old.get())) h->OnDeselect();
}

void EventSystem::Process() {
  Input& in = world_.input();
  Vec2 pos = in.PointerPosition();
  if (in.PointerDown() && !pressed_) Press(pos);
  else if (pressed_ && in.PointerHeld()) Move(pos);
  if (in.PointerUp() && pressed_) {
    // Movement in the release frame is handled first, so a quick flick can still begin its drag
    // before Release ends it.
    Move(pos);
    Release(pos);
  }
  if (!pressed_) UpdateHover(TopObject(pos));
}

void EventSystem::Press(Vec2 pos) {
  data_ = {};
  data_.position = data_.pressPosition = pos;
  GameObject* hit = TopObject(pos);
  UpdateHover(hit);
  data_.pressRaycastObject = data_.currentRaycastObject = hit;
  Ref<GameObject> hitRef = hit;

  GameObject* downOwner = nullptr;
  GameObject* clickOwner = nullptr;
  auto* down = FindHandler<PointerDownHandler>(hit, &downOwner);
  FindHandler<PointerClickHandler>(hit, &clickOwner);
  // The pointer-down owner wins over the click owner. If a child handles down and its parent
  // handles click, the child is the press object and Release sends no click.
  GameObject* press = downOwner ? downOwner : clickOwner;
  press_ = press;
  pressHit_ = hit;
  data_.pointerPress = press;
  data_.eligibleForClick = press != nullptr;
  pressed_ = true;
  lastPos_ = pos;

  // Pressing anything but the selected control takes the selection away.
  GameObject* selectable = nullptr;
  for (GameObject* g : ChainOf(hit))
    if (g->GetComponent<Selectable>()) { selectable = g; break; }
  SetSelected(selectable);

  if (down && press_) down->OnPointerDown(data_);

  // Looked up only after OnPointerDown, so the drag goes by the hierarchy that handler left
  // behind.
  GameObject* dragOwner = nullptr;
  FindHandler<DragHandler>(hitRef.get(), &dragOwner);
  drag_ = dragOwner;
  data_.pointerDrag = dragOwner;
  if (auto* init = HandlerOn<InitializeDragHandler>(drag_.get())) init->OnInitializeDrag(data_);
}

void EventSystem::Move(Vec2 pos) {
  data_.delta = pos - lastPos_;
  data_.position = pos;
  lastPos_ = pos;
  bool moved = data_.delta.x != 0 || data_.delta.y != 0;
  // With the default threshold of 10, a press at (100, 100) begins its drag at (106, 108), exactly
  // 10 pixels away.
  if (drag_ && !data_.dragging && (pos - data_.pressPosition).Length() >= settings.dragThresholdPx) {
    data_.dragging = true;
    data_.currentRaycastObject = TopObject(pos);
    // A drag taken by another object than the pressed one ends the press: no click.
    if (press_.get() != drag_.get()) {
      if (auto* up = HandlerOn<PointerUpHandler>(press_.get())) up->OnPointerUp(data_);
      data_.eligibleForClick = false;
      press_ = nullptr;
      data_.pointerPress = nullptr;
    }
    if (auto* b = HandlerOn<BeginDragHandler>(drag_.get())) b->OnBeginDrag(data_);
    // The whole distance since the press counts as the first drag step.
    data_.delta = pos - data_.pressPosition;
    moved = true;
  }
  if (data_.dragging && moved && drag_)
    if (auto* d = HandlerOn<DragHandler>(drag_.get())) d->OnDrag(data_);
}

void EventSystem::Release(Vec2 pos) {
  data_.position = pos;
  GameObject* hit = TopObject(pos);
  data_.currentRaycastObject = hit;
  Ref<GameObject> press = press_;
  if (auto* up = HandlerOn<PointerUpHandler>(press.get())) up->OnPointerUp(data_);
  GameObject* clickOwner = nullptr;
  FindHandler<PointerClickHandler>(hit, &clickOwner);
  // A drag taken by the pressed object itself leaves the click eligible, so a release over it
  // sends OnPointerClick and then OnEndDrag.
  if (press && data_.eligibleForClick && clickOwner == press.get())
    if (auto* c = HandlerOn<PointerClickHandler>(press.get())) c->OnPointerClick(data_);
  if (data_.dragging && drag_)
    if (auto* e = HandlerOn<EndDragHandler>(drag_.get())) e->OnEndDrag(data_);
  pressed_ = false;
  data_.dragging = false;
  press_ = nullptr;
  drag_ = nullptr;
  pressHit_ = nullptr;
  UpdateHover(hit);
}

// Compares the old and new parent chains. Going from one button to its sibling sends exit to the
// first and enter to the second, while their shared parent, in both chains, gets nothing.
void EventSystem::UpdateHover(GameObject* hit) {
  std::vector<GameObject*> now = ChainOf(hit);
  std::vector<GameObject*> before;
  for (auto& r : hoverChain_)
    if (r) before.push_back(r.get());
  auto has = [](const std::vector<GameObject*>& v, GameObject* g) {
    return std::find(v.begin(), v.end(), g) != v.end();
  };
  std::vector<Ref<GameObject>> next;
  for (GameObject* g : now) next.emplace_back(g);
  // Stored before any handler runs, so a nested call would compare against the new chain.
  hoverChain_ = next;
  hover_ = hit;
  for (GameObject* g : before)
    if (!has(now, g))
      if (auto* h = HandlerOn<PointerExitHandler>(g)) h->OnPointerExit(data_);
  for (auto& r : next)
    if (r && !has(before, r.get()))
      if (auto* h = HandlerOn<PointerEnterHandler>(r.get())) h->OnPointerEnter(data_);
}

}  // namespace bs
