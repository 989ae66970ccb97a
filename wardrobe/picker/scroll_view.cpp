/*
 * Builds a row, column or grid of cells over several frames, sizes the content to fit them, and
 * sorts each touch into a tap, a scroll or a cell drag. ManualInit starts a routine that waits for
 * SetUp to find the rectangles, creates the cells in BuildCells and repeats BuildStep until all
 * are measured and SizeContent can run. OnPointerDown picks the first touch state, OnDrag may
 * change it, and pointer-up or drag-end reports a tap. For looping, WrapLoopItem moves one end of
 * loopItems to the other, called from OnDrag under a finger and from LoopViewHelper otherwise.
 */
#include "wardrobe/picker/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace bs {

namespace {
constexpr float kRadToDeg = 180.f / 3.14159265358979323846f;

float Along(Vec2 v, bool horizontal) { return horizontal ? v.x : v.y; }

// Sprite name of cell sprite number k: "%" stands for the number, else it is appended.
std::string SpriteNameFor(const std::string& pattern, int k) {
  // With k = 3, "top_" gives "top_3" and "a%_b%" gives "a3_b3".
  const std::string num = std::to_string(k);
  if (pattern.find('%') == std::string::npos) return pattern + num;
  std::string out;
  for (char ch : pattern) {
    if (ch == '%') out += num;
    else out += ch;
  }
  return out;
}
}  // namespace

// n is the cell number counted from 1. With lockIndex 6, AfterNumber leaves cell 6 open and locks
// 7 and up.
bool LockBean::Matches(int n) const {
  switch (lockType) {
    case LockType::OddNumber: return n % 2 == 1;
    case LockType::EvenNumber: return n % 2 == 0;
    case LockType::AfterNumber: return n > lockIndex;
    case LockType::CustomerNumber:
      return std::find(lockNumbers.begin(), lockNumbers.end(), n) != lockNumbers.end();
    case LockType::None: break;
  }
  return false;
}

// ---- set-up ----

void ScrollView::OnCreate() {
  // Templates have every property by now; pickers made in code set up again in ManualInit.
  if (horizontal != vertical) SetUp();
}

// Returns false while there is no content rectangle, which makes BuildRoutine try again on the
// next frame. It can run repeatedly, because it reuses layouts already on the content and adds one
// only if missing.
bool ScrollView::SetUp() {
  // References that are already set win; the child names are only a fallback.
  if (!viewport)
    if (Transform* t = transform().Find("Viewport")) viewport = t->gameObject()->GetComponent<RectTransform>();
  if (!content && viewport)
    if (Transform* t = viewport->transform().Find("Content"))
      content = t->gameObject()->GetComponent<RectTransform>();
  if (!content) return false;
  if (horizontal == vertical) return true;  // not a picker direction: leave the rectangles alone

  if (RectTransform* v = viewport.get()) v->pivot = {0.5f, 0.5f};
  RectTransform& c = *content;
  // These anchors and pivots fix the meaning of anchoredPosition for the rest of the code: 0 shows
  // the start of the list, and scrolling towards the end makes x negative or y positive. The
  // wrapping and ScrollFromEnd rely on these signs.
  if (horizontal) {
    c.anchorMin = {0, 0};
    c.anchorMax = {0, 1};
    c.pivot = {0, 0.5f};
  } else {
    c.anchorMin = {0, 1};
    c.anchorMax = {1, 1};
    c.pivot = {0.5f, 1};
  }
  GameObject& cg = c.gameObject();
  if (rankCount == 1) {
    LinearLayout* row = nullptr;
    if (horizontal) {
      auto* l = cg.GetComponent<HorizontalLayout>();
      // Only a layout added here has its force-expand flags switched off. One that came with the
      // content keeps its own flags, but its alignment is still overwritten.
      if (!l) {
        l = cg.AddComponent<HorizontalLayout>();
        l->childForceExpandWidth = l->childForceExpandHeight = false;
      }
      l->childAlignment = ChildAlignment::MiddleLeft;
      hlg = l;
      row = l;
    } else {
      auto* l = cg.GetComponent<VerticalLayout>();
      if (!l) {
        l = cg.AddComponent<VerticalLayout>();
        l->childForceExpandWidth = l->childForceExpandHeight = false;
      }
      l->childAlignment = ChildAlignment::UpperCenter;
      vlg = l;
      row = l;
    }
    // A looping list has no padding, because a wrap shifts the content by exactly one cell and one
    // gap.
    if (Loop) row->padding = {};
  } else if (rankCount >= 2) {
    auto* g = cg.GetComponent<GridLayout>();
    if (!g) g = cg.AddComponent<GridLayout>();
    if (Loop) g->padding = {};
    g->childAlignment = horizontal ? ChildAlignment::MiddleLeft : ChildAlignment::UpperCenter;
    // rankCount counts lines across the scroll direction: 2 means two rows in a horizontal picker
    // and two columns in a vertical one.
    g->constraint = horizontal ? GridConstraint::FixedRowCount : GridConstraint::FixedColumnCount;
    g->constraintCount = rankCount;
    glp = g;
  } else {
    // No layout of ours: remember whatever the content brings, for its spacing.
    hlg = cg.GetComponent<HorizontalLayout>();
    vlg = cg.GetComponent<VerticalLayout>();
    glp = cg.GetComponent<GridLayout>();
  }
  return true;
}

float ScrollView::LayoutSpacing() const {
  // With rankCount 0 or less, a grid brought by the content is asked first, then its row or column
  // layout. With rankCount 1 a grid is ignored.
  if (rankCount >= 2 || rankCount <= 0) {
    if (GridLayout* g = glp.get()) return horizontal ? g->spacing.x : g->spacing.y;
  }
  if (horizontal)
    if (HorizontalLayout* l = hlg.get()) return l->spacing;
  if (vertical)
    if (VerticalLayout* l = vlg.get()) return l->spacing;
  return 0;
}

Padding ScrollView::LayoutPadding() const {
  // The grid counts only from rankCount 2 up. For 0 or less SizeContent does not use the padding,
  // since it leaves the content size alone.
  if (rankCount >= 2)
    if (GridLayout* g = glp.get()) return g->padding;
  if (horizontal)
    if (HorizontalLayout* l = hlg.get()) return l->padding;
  if (vertical)
    if (VerticalLayout* l = vlg.get()) return l->padding;
  return {};
}

// ---- building ----

void ScrollView::ManualInit() {
  // A new generation number makes a build routine still running from an earlier call stop at its
  // next check, so two builds never fill the same list.
  ++generation_;
  building_ = true;
  sized_ = false;
  // While this is false, UnLock takes its early path and LoopViewHelper does not hook itself up.
  isInitDone = false;
  if (Loop) {
    auto* helper = GetComponent<LoopViewHelper>();
    if (!helper) helper = gameObject().AddComponent<LoopViewHelper>();
    helper->view = this;
  }
  // Owned by nobody so that a picker hidden right after creation still gets
  // built; the routine ends by itself once the picker is gone or rebuilt.
  world().StartRoutine(BuildRoutine(Ref<ScrollView>(this), generation_));
}

// The picker can be destroyed during any co_await. Everything here goes through self, which is
// tested again after each wait, and code added here must do the same instead of using this.
Routine ScrollView::BuildRoutine(Ref<ScrollView> self, unsigned generation) {
  while (self && self->generation_ == generation && !self->SetUp()) co_await NextFrame();
  // The loop above ends when the picker is gone, when a newer build has started or when SetUp
  // succeeded. Only the last case may go on.
  if (!self || self->generation_ != generation) co_return;
  // This is only logged. The cells are still built, but SizeContent will not resize the content.
  if (self->horizontal == self->vertical)
    LogError("picker " + self->transform().Path() + ": exactly one of horizontal and vertical must be on");
  if (!self->BuildCells()) co_return;
  while (self && self->generation_ == generation) {
    if (self->BuildStep()) co_return;
    co_await NextFrame();
  }
}

bool ScrollView::BuildCells() {
  // With no cells wanted, the present children and itemList stay as they are, and isInitDone stays
  // false.
  if (itemCount <= 0) {
    building_ = false;
    return false;
  }
  // Old cells leave the content at once; their objects go at the end of the frame.
  std::vector<Transform*> old = content->transform().children();
  // The loop runs over a copy of the child list, because detaching a child changes the list it
  // came from.
  for (Transform* t : old) {
    GameObject* go = t->gameObject();
    t->SetParent(nullptr, false);
    go->SetActive(false);
    world().Destroy(go);
  }
  itemList.clear();
  loopItems.clear();
  // One flag per cell, at the same position as in itemList.
  measured_.assign(static_cast<std::size_t>(itemCount), false);
  Length = 0;
  loadCount = 0;

  ItemFactory factory(world());
  for (int i = 0; i < itemCount; ++i) {
    const int n = i + 1;
    ScrollItem* cell = factory.Create(&content->transform(), "Item_" + std::to_string(n));
    cell->itemName = "Item_" + std::to_string(n);
    // startIndex shifts the sprite number but not the cell number: with "top_" and startIndex 0,
    // Item_1 shows "top_0".
    cell->spritePath = SpriteNameFor(texturesName, i + startIndex);
    cell->content = content.get();
    if (hasBackground) {
      cell->defaultBackground = defaultCellBackground;
      cell->ItemOffset = offset;
    }
    itemList.emplace_back(cell);
    // The kind stored in the cell is the position of its group counted from 1, not the LockType
    // value, and it is what OnTriggerLock reports. With groups AfterNumber 6 and CustomerNumber
    // {2, 5}, cell 7 gets kind 1 and cell 5 gets kind 2.
    for (std::size_t j = 0; j < lockBeans.size(); ++j) {
      const LockBean& g = lockBeans[j];
      if (!g.Matches(n)) continue;  // a later matching group overrides an earlier one
      cell->isLocked = true;
      cell->lockType = static_cast<int>(j) + 1;
      cell->lockSprite = g.lockSprite;
      cell->lockOffset = lockOffset;
    }
    // Runs after the groups, so that an unlock requested before the cells existed beats every
    // group.
    if (std::find(pendingUnlocks_.begin(), pendingUnlocks_.end(), n) != pendingUnlocks_.end())
      cell->isLocked = false;
    cell->Build();
  }
  // The requests serve one build only; a later ManualInit applies the lock groups without them.
  pendingUnlocks_.clear();
  return true;
}

// One pass over the cells not measured yet. Cells may become ready in any order and on different
// frames; the result is true once all are counted and the content is sized.
bool ScrollView::BuildStep() {
  for (std::size_t i = 0; i < itemList.size(); ++i) {
    if (measured_[i]) continue;
    ScrollItem* cell = itemList[i].get();
    if (!cell) {  // a cell destroyed from outside counts as measured, with no size
      measured_[i] = true;
      ++loadCount;
      continue;
    }
    if (!cell->RefreshInitDone()) continue;
    measured_[i] = true;
    Measure(*cell);
  }
  if (loadCount < itemCount) return false;
  SizeContent();
  return true;
}

void ScrollView::Measure(ScrollItem& cell) {
  RectTransform* rt = cell.gameObject().GetComponent<RectTransform>();
  Vec2 size = rt ? rt->size() : Vec2{};
  if (hasBackground) {
    // With a background, the larger of cell and background along the scroll direction decides, and
    // its whole size is taken. If the layout object is the cell itself, there is nothing to
    // compare.
    GameObject* bg = cell.LayoutObject();
    if (bg != &cell.gameObject())
      if (auto* bgRt = bg->GetComponent<RectTransform>())
        if (Along(bgRt->size(), horizontal) > Along(size, horizontal)) size = bgRt->size();
  }
  // Counted before the branches, so loadCount == 1 below means the first cell to become ready,
  // which need not be cell 1.
  ++loadCount;
  if (rankCount == 1) {
    // Each cell adds a gap as well, one too many in total; SizeContent takes it off again.
    Length += LayoutSpacing() + Along(size, horizontal);
  } else if (rankCount >= 2 && loadCount == 1) {
    // A grid has one cell size for all, so the first measured cell sets it and Length holds a
    // single line until SizeContent multiplies it.
    Length = Along(size, horizontal);
    if (GridLayout* g = glp.get()) g->cellSize = size;
  }
  // Set at the first measured cell, not the last. All cell objects exist by then, so UnLock can go
  // through GetItem; contentSized tells when the whole list is done.
  isInitDone = true;
}

void ScrollView::SizeContent() {
  loadCount = 0;
  if (content && horizontal != vertical) {
    const Padding pad = LayoutPadding();
    const Axis axis = horizontal ? Axis::Horizontal : Axis::Vertical;
    const float ends = horizontal ? pad.left + pad.right : pad.bottom + pad.top;
    if (rankCount == 1) {
      // Three cells of 100 with spacing 10 arrive as 330. Without the last gap that is 320, and
      // padding of 5 at both ends makes 330.
      Length -= LayoutSpacing();
      Length += ends;
      content->SetSizeWithCurrentAnchors(axis, Length);
    } else if (rankCount >= 2) {
      // Rounds up, so a partly filled line counts: 7 cells with rankCount 3 give (7 + 2) / 3 = 3
      // lines.
      const int lines = (itemCount + rankCount - 1) / rankCount;
      Length *= static_cast<float>(lines);
      // With 3 lines of 100 and spacing 10, a horizontal grid comes to 320 and a vertical one to
      // 330, before padding.
      if (horizontal) Length += LayoutSpacing() * static_cast<float>(lines - 1);
      else Length += LayoutSpacing() * static_cast<float>(lines);  // one more than between the lines
      Length += ends;
      content->SetSizeWithCurrentAnchors(axis, Length);
    }
    // rankCount 0 or less: the content keeps the size its template gave it.
  }
  // Starts in cell order and leaves out destroyed cells. Wrapping reorders it later, so a cell
  // number must never be used as an index here; itemList is the list for that.
  loopItems.clear();
  for (auto& cell : itemList)
    if (ScrollItem* c = cell.get()) loopItems.emplace_back(c->LayoutObject());
  sized_ = true;
  building_ = false;
  if (content) LayoutSubtree(content->gameObject());
}

// ---- cells ----

ScrollItem* ScrollView::GetItem(int index) const {
  // Only a number out of range is logged. A cell destroyed from outside gives null without a
  // message.
  if (index < 1 || index > static_cast<int>(itemList.size())) {
    LogError("picker " + transform().Path() + ": no cell " + std::to_string(index) + " (cells 1.." +
             std::to_string(itemList.size()) + ")");
    return nullptr;
  }
  return itemList[static_cast<std::size_t>(index) - 1].get();
}

void ScrollView::UnLock(int index) {
  if (!isInitDone) {
    // Erasing the number keeps the cell open in later builds as far as this group goes. Only the
    // first group listing it is changed, and groups that lock by rule are not touched.
    for (LockBean& g : lockBeans) {
      auto it = std::find(g.lockNumbers.begin(), g.lockNumbers.end(), index);
      if (it != g.lockNumbers.end()) {
        g.lockNumbers.erase(it);
        break;
      }
    }
    // Cells may already be marked (or not made yet): the unlock must not get lost.
    if (index >= 1 && index <= static_cast<int>(itemList.size())) {
      if (ScrollItem* c = itemList[static_cast<std::size_t>(index) - 1].get()) c->Unlock();
    } else if (itemList.empty()) {
      // Kept for BuildCells, which applies it after the lock groups.
      pendingUnlocks_.push_back(index);
    }
    return;
  }
  if (ScrollItem* c = GetItem(index))
    if (c->isLocked) c->Unlock();
}

void ScrollView::UnlockAll() {
  // After the first cell is ready, only the cells are unlocked and the groups stay, so a rebuild
  // locks again. Before that, the groups themselves are set to None, which also covers cells not
  // made yet.
  if (isInitDone) {
    for (int i = 1; i <= static_cast<int>(itemList.size()); ++i) UnLock(i);
    return;
  }
  for (LockBean& g : lockBeans) g.lockType = LockType::None;
  for (auto& cell : itemList)
    if (ScrollItem* c = cell.get()) c->Unlock();
}

void ScrollView::SetAllItemsEnabled(bool isEnabled, bool withGrayChange) {
  for (auto& cell : itemList) {
    ScrollItem* c = cell.get();
    if (!c) continue;
    // A touch on a cell with this off is treated like one between cells: it can scroll the list
    // but never taps or drags the cell.
    c->controllEnabled = isEnabled;
    if (withGrayChange) isEnabled ? c->ToColor() : c->ToGray();
  }
}

void ScrollView::SetItemEnabled(int index, bool isEnabled, bool withGrayChange) {
  ScrollItem* c = GetItem(index);
  if (!c) return;
  c->controllEnabled = isEnabled;
  if (withGrayChange) isEnabled ? c->ToColor() : c->ToGray();
}

void ScrollView::SetScrollViewEnabled(bool isEnabled) { setEnabled(isEnabled); }

void ScrollView::ResetView() {
  OnViewReset(this, lastItem);
  lastItem = -1;
}

int ScrollView::InWhichItem(Vec2 screenPx) const {
  // Walks itemList, which wrapping does not reorder, so a cell keeps its number wherever it is
  // shown.
  for (std::size_t i = 0; i < itemList.size(); ++i) {
    ScrollItem* c = itemList[i].get();
    if (!c || !c->gameObject().activeInHierarchy()) continue;
    auto* rt = c->gameObject().GetComponent<RectTransform>();
    if (!rt) continue;
    Rect r = rt->ScreenRect();
    // The borders are excluded, so a point on the edge shared by two cells hits neither.
    if (screenPx.x > r.x && screenPx.x < r.x + r.width && screenPx.y > r.y && screenPx.y < r.y + r.height)
      return static_cast<int>(i) + 1;
  }
  return -1;
}

// ---- touches ----

ScrollItem* ScrollView::CellAt(int n) const {
  // The cells may have been rebuilt by a listener in the middle of a touch.
  if (n < 1 || n > static_cast<int>(itemList.size())) return nullptr;
  // Unlike GetItem this does not log a bad number, since currentItem is normally -1 for a touch
  // between cells.
  return itemList[static_cast<std::size_t>(n) - 1].get();
}

void ScrollView::OnPointerDown(PointerEventData& e) {
  oldTouchPosition = Vec3(e.position);
  currentItem = InWhichItem(e.position);
  ScrollItem* c = CellAt(currentItem);
  // Click means undecided: OnDrag may still turn it into a drag or a scroll. A locked cell starts
  // as Click too, which lets it raise OnTriggerLock.
  currentState = (!c || !c->controllEnabled) ? StateType::Scroll : StateType::Click;
}

// A touch that began on an enabled cell is not passed on here; OnDrag starts the base scroll later
// if the movement turns out to be one.
void ScrollView::OnBeginDrag(PointerEventData& e) {
  if (currentState == StateType::Scroll && canScroll) {
    isDrag = true;
    ScrollRect::OnBeginDrag(e);
  }
}

void ScrollView::OnDrag(PointerEventData& e) {
  if (currentState == StateType::Click) {
    Vec2 move = e.position - oldTouchPosition.xy();
    float dist = move.Length();
    // With deltaPixel 5, a move of (3, 4) has length 5 and is still a tap. The return also keeps a
    // zero distance out of the division below.
    if (dist <= static_cast<float>(deltaPixel)) return;
    // Angle to the axis across the list: up (screen y grows down) or right.
    Vec2 across = horizontal ? Vec2{0, -1} : Vec2{1, 0};
    // Rounding can push the quotient slightly past 1, where acos would return NaN.
    float cosA = std::clamp((move.x * across.x + move.y * across.y) / dist, -1.f, 1.f);
    float a = std::acos(cosA) * kRadToDeg;
    // With dragAngle 120 the band runs from 60 to 120 degrees. In a horizontal list a move to the
    // right gives 90 and scrolls, while straight up gives 0 and straight down 180, which pull the
    // cell out. Below 90 the band is empty, so no direction counts as scrolling.
    bool inBand = static_cast<float>(180 - dragAngle) <= a && a <= static_cast<float>(dragAngle);
    if (canDrag && (!canScroll || !inBand)) {
      // Set before any event is raised. Later OnDrag calls match neither branch, so a touch
      // reports its drag once and ends without a tap.
      currentState = StateType::Drag;
      ScrollItem* c = CellAt(currentItem);
      if (!c) return;
      if (c->isLocked) {
        OnTriggerLock(this, currentItem, c->lockType);
      } else {
        // Copied because a listener may change both fields. lastItem is written after the event,
        // so listeners still find the earlier choice in it.
        int previous = lastItem;
        int item = currentItem;
        OnItemBeginDrag(item, Vec3(e.position), previous);
        lastItem = item;
      }
    } else if (!canDrag && !canScroll) {
      // Neither action is allowed, so the touch is spent and will not count as a tap either.
      currentState = StateType::None;
    } else {
      // Reached only with canScroll on. The base scroll begins at the current position, because
      // OnBeginDrag did not pass this touch on.
      isDrag = true;
      currentState = StateType::Scroll;
      ScrollRect::OnBeginDrag(e);
    }
    return;
  }
  if (currentState == StateType::Scroll && canScroll) {
    ScrollRect::OnDrag(e);
    if (Loop && WrapWhileDragging()) ScrollRect::OnBeginDrag(e);  // go on from here: no jump
  }
}

void ScrollView::OnPointerUp(PointerEventData&) {
  if (currentState == StateType::Click) Tap();
}

void ScrollView::OnEndDrag(PointerEventData& e) {
  if (currentState == StateType::Click) Tap();
  // End the base scroll whenever it runs, so it never stays held.
  if (isDrag || isDragging()) {
    isDrag = false;
    ScrollRect::OnEndDrag(e);
  }
}

void ScrollView::Tap() {
  // One report per touch: pointer-up and drag-end both come here.
  currentState = StateType::None;
  // With canClick off, a tap on a locked cell is silent as well.
  if (!canClick) return;
  ScrollItem* c = CellAt(currentItem);
  if (!c) return;
  // A locked cell reports its kind but does not become lastItem.
  if (c->isLocked) {
    OnTriggerLock(this, currentItem, c->lockType);
    return;
  }
  int previous = lastItem;
  int item = currentItem;
  OnItemClicked(item, previous);
  lastItem = item;
}

// ---- looping ----

void ScrollView::WrapLoopItem(bool toFront) {
  if (loopItems.size() < 2 || !content) return;
  // A copy of the handle, since the list entry is removed before the object is used again.
  Ref<GameObject> obj = toFront ? loopItems.back() : loopItems.front();
  if (!obj) return;
  if (toFront) {
    loopItems.pop_back();
    loopItems.insert(loopItems.begin(), obj);
    // The sibling order must change together with loopItems, because the layout places children by
    // sibling order.
    obj->transform().SetAsFirstSibling();
  } else {
    loopItems.erase(loopItems.begin());
    loopItems.push_back(obj);
    obj->transform().SetAsLastSibling();
  }
  auto* rt = obj->GetComponent<RectTransform>();
  // Every cell moves by one place; the content moves back by the same amount.
  float step = (rt ? Along(rt->size(), horizontal) : 0) + LayoutSpacing();
  // With a cell of 100 and spacing 10, bringing the last object to the front pushes the others 110
  // to the right, so x goes from 0 to -110 and the picture stands still. In a vertical list the
  // sign is reversed.
  if (horizontal) content->anchoredPosition.x += toFront ? -step : step;
  else content->anchoredPosition.y += toFront ? step : -step;
  // Laid out at once, so that the next wrap or frame does not work with old cell positions.
  LayoutSubtree(content->gameObject());
  wrapped_ = true;
}

// Returns whether something was wrapped, which tells OnDrag to restart the base scroll from the
// shifted content.
bool ScrollView::WrapWhileDragging() {
  RectTransform* view = viewRect();
  if (loopItems.size() < 2 || !content || !view) return false;
  const float visible = Along(view->size(), horizontal);
  const float full = Along(content->size(), horizontal);
  if (full <= visible) return false;  // nothing hidden: nothing to bring round
  auto atStart = [&] {
    return horizontal ? content->anchoredPosition.x >= 0 : content->anchoredPosition.y <= 0;
  };
  auto atEnd = [&] {
    // With 300 visible of 550, the end is reached at x = -250, or at y = 250 in a vertical list.
    return horizontal ? content->anchoredPosition.x <= visible - full
                      : content->anchoredPosition.y >= full - visible;
  };
  bool any = false;
  // A fast finger may pass more than one cell in a frame.
  for (std::size_t guard = 0; guard < loopItems.size() && atStart(); ++guard, any = true) WrapLoopItem(true);
  // The end is tested only if nothing was wrapped at the start, otherwise one call could move an
  // object round and back again. The guard limits each loop to one full round, even if
  // WrapLoopItem returns without moving anything.
  if (!any)
    for (std::size_t guard = 0; guard < loopItems.size() && atEnd(); ++guard, any = true) WrapLoopItem(false);
  return any;
}

// ---- frame ----

void ScrollView::ScrollFromEnd(float time) {
  // canScroll is also off during a glide, so a second call does not restart it.
  if (!canScroll || !content) return;
  RectTransform* view = viewRect();
  if (!view) return;
  StopMovement();
  const float hidden = Along(content->size(), horizontal) - Along(view->size(), horizontal);
  if (hidden <= 0 || time <= 0) {
    // Nothing to glide over (or no time to do it): show the start and stay usable.
    if (horizontal) content->anchoredPosition.x = 0;
    else content->anchoredPosition.y = 0;
    return;
  }
  if (horizontal) content->anchoredPosition.x = -hidden;
  else content->anchoredPosition.y = hidden;
  // The speed is constant: 500 hidden units in 2 seconds give 250 per second.
  scrollSpeed = hidden / time;
  isAutoScroll = true;
  // Fingers must not work against the glide. Scrolling and cells are both switched off, without
  // greying the cells, until Update sees the start reached.
  canScroll = false;
  SetAllItemsEnabled(false, false);
}

void ScrollView::Update() {
  if (isAutoScroll && content) {
    const float dt = world().time().deltaTime;
    bool arrived = false;
    if (horizontal) {
      content->anchoredPosition.x += dt * scrollSpeed;
      // A frame step rarely ends exactly on 0, so an overshoot is set back to it and counts as
      // arrival.
      if (content->anchoredPosition.x >= 0) {
        content->anchoredPosition.x = 0;
        arrived = true;
      }
    } else {
      content->anchoredPosition.y -= dt * scrollSpeed;
      if (content->anchoredPosition.y <= 0) {
        content->anchoredPosition.y = 0;
        arrived = true;
      }
    }
    if (arrived) {
      SetAllItemsEnabled(true, false);
      isAutoScroll = false;
      canScroll = true;
    }
  }
  if (wrapped_) {
    // A wrap moved the content by a whole cell; that is no finger speed.
    Vec2 keep = velocity();
    // The base update still has to run, so the speed is saved before it and put back afterwards.
    ScrollRect::Update();
    setVelocity(keep);
    wrapped_ = false;
  } else {
    ScrollRect::Update();
  }
}

void ScrollView::OnDestroy() {
  // Content placed outside the picker's own tree does not go away with it, so the cells in it are
  // destroyed here. The copied child list keeps the loop independent of changes to the original.
  if (RectTransform* c = content.get())
    if (!c->transform().IsChildOf(&transform()))
      for (Transform* t : std::vector<Transform*>(c->transform().children())) world().Destroy(t->gameObject());
  OnItemBeginDrag.Clear();
  OnTriggerLock.Clear();
  OnItemClicked.Clear();
}

// ---- LoopViewHelper ----

void LoopViewHelper::Update() {
  // Hooks up once, on the first frame after the picker has a measured cell; until then each frame
  // just tries again.
  if (hooked_) return;
  ScrollView* v = view.get();
  if (!v) v = GetComponent<ScrollView>();
  if (!v || !v->isInitDone) return;
  view = v;
  // Points at the picker's own vector, which a rebuild refills in place, so the pointer stays
  // valid as long as the picker lives. ValueChanged tests view before using it.
  loopItems = &v->loopItems;
  hlg = v->hlg;
  vlg = v->vlg;
  glp = v->glp;
  content = v->content;
  viewport = v->viewRect();
  listener_ = v->onValueChanged.Add([this](Vec2 n) { ValueChanged(n); }, AliveToken());
  hooked_ = true;
}

void LoopViewHelper::ValueChanged(Vec2 normalized) {
  ScrollView* v = view.get();
  // Under a finger OnDrag does the wrapping itself, and a glide from the end needs the order to
  // stay fixed.
  if (!v || v->isDrag || v->isAutoScroll || !loopItems || loopItems->size() < 2 || !content || !viewport)
    return;
  const bool horizontal = v->horizontal;
  const float visible = horizontal ? viewport->size().x : viewport->size().y;
  const float full = horizontal ? content->size().x : content->size().y;
  if (full <= visible) return;
  // Position 0 is the start of a horizontal list but the end of a vertical one, so the same end of
  // the range brings the last object to the front in one and sends the first to the back in the
  // other. Each notification wraps one object at most.
  const float n = horizontal ? normalized.x : normalized.y;
  // Horizontal 0 is the start; vertical 0 is the bottom, the end of the list.
  if (n <= 0) v->WrapLoopItem(horizontal);
  else if (n >= 1) v->WrapLoopItem(!horizontal);
}

void LoopViewHelper::OnDestroy() {
  // If the picker is destroyed first there is nothing to remove from, and before hooking listener_
  // holds no real id.
  if (ScrollView* v = view.get(); v && hooked_) v->onValueChanged.Remove(listener_);
}

}  // namespace bs
