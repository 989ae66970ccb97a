// ScrollView: the item picker. A scroll rectangle that builds its own cells
// from a count and a sprite-name pattern, locks them by lock groups, sizes its
// content to them, and tells a tap on a cell, a scroll of the list and a drag
// of a cell out of the list apart. Optional endless looping.
//
// Cells count from 1 in building order; every operation and event uses these
// numbers. Cell objects are "<picker>/Viewport/Content/Item_<n>" (or
// ".../Content/itembg_<n>/Item_<n>" with backgrounds).
//
// Needs: exactly one of horizontal / vertical on; a viewport and a content
// rectangle (default: children "Viewport" and "Viewport/Content"); a raycast
// target on the viewport so that touches between cells reach the picker.
// Limits: looping moves one object at a time, which suits single rows and
// columns; a looping grid reflows.
#pragma once
#include <string>
#include <vector>

#include "engine/core/events.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "wardrobe/picker/item_cell.h"

namespace bs {

/// How a lock group picks its cells.
enum class LockType { None = 0, OddNumber = 1, EvenNumber = 2, AfterNumber = 3, CustomerNumber = 4 };

/// State of the current touch.
enum class StateType { None = 0, Click = 1, Drag = 2, Scroll = 3 };

/// One lock group.
struct LockBean {
  LockType lockType = LockType::None;
  SpriteRef lockSprite;
  std::vector<int> lockNumbers;
  int lockIndex = 0;

  /// Whether this group locks cell n.
  bool Matches(int n) const;
};

class ScrollView : public ScrollRect, public PointerDownHandler, public PointerUpHandler {
  BS_COMPONENT(ScrollView)
 public:
  /// A picker is a horizontal strip unless it says otherwise.
  ScrollView() { vertical = false; }

  // ---- settings ----
  bool canDrag = false;
  bool canScroll = true;
  bool canClick = true;
  /// Sprite-name pattern: the number is appended, or replaces every "%".
  std::string texturesName;
  int startIndex = 0;
  int itemCount = 0;
  bool hasBackground = false;
  SpriteRef defaultCellBackground;  // template key "defaultBackgrdound", spelled so in stored templates
  Vec2 offset{};
  Vec2 lockOffset{};
  /// 1: one row or column; more: a grid with this many rows (horizontal) or columns (vertical).
  int rankCount = 1;
  bool Loop = false;
  std::vector<LockBean> lockBeans;

  // ---- runtime state ----
  /// The cells' layout objects in display order (shared with LoopViewHelper).
  std::vector<Ref<GameObject>> loopItems;
  /// The list is being scrolled by a finger.
  bool isDrag = false;
  /// Cell n at position n - 1.
  std::vector<Ref<ScrollItem>> itemList;
  Ref<HorizontalLayout> hlg;
  Ref<VerticalLayout> vlg;
  Ref<GridLayout> glp;
  float Length = 0;
  int loadCount = 0;
  bool isAutoScroll = false;
  float scrollSpeed = 0;
  /// True once the first cell was built, measured and shown.
  bool isInitDone = false;
  StateType currentState = StateType::None;
  /// Screen position where the touch went down.
  Vec3 oldTouchPosition{};
  int currentItem = -1;
  /// The cell chosen before, -1 = none.
  int lastItem = -1;
  int deltaPixel = 5;
  int dragAngle = 120;

  // ---- events ----
  /// An unlocked cell was tapped: (item, previous lastItem).
  Event<int, int> OnItemClicked;
  /// An unlocked cell was dragged out: (item, screen position, previous lastItem).
  Event<int, Vec3, int> OnItemBeginDrag;
  /// A locked cell was tapped or dragged: (picker, item, lock kind).
  Event<ScrollView*, int, int> OnTriggerLock;
  /// ResetView was called: (picker, last item).
  Event<ScrollView*, int> OnViewReset;

  // ---- operations ----
  /// Builds the cells (destroying whatever the content held); with Loop also
  /// adds a LoopViewHelper. Call once when the owning screen is created.
  void ManualInit();
  /// Cell `index` (from 1), or null (logged) for a number out of range.
  ScrollItem* GetItem(int index) const;
  void UnLock(int index);
  void UnlockAll();
  void SetAllItemsEnabled(bool isEnabled, bool withGrayChange);
  void SetItemEnabled(int index, bool isEnabled, bool withGrayChange);
  void SetScrollViewEnabled(bool isEnabled);
  /// Shows the end of the list, then glides back to the start in `time` seconds.
  void ScrollFromEnd(float time);
  /// Raises OnViewReset with lastItem, then forgets it.
  void ResetView();
  /// Number of the cell under a screen point, or -1.
  int InWhichItem(Vec2 screenPx) const;
  /// Spacing along the scroll direction of the content's layout.
  float LayoutSpacing() const;
  /// Padding of the content's layout (zero without one).
  Padding LayoutPadding() const;
  /// True once the content has its final size.
  bool contentSized() const { return sized_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

  /// Moves the last loop object to the front (toFront) or the first to the
  /// back, shifting the content so nothing moves on screen.
  void WrapLoopItem(bool toFront);

 protected:
  void OnCreate() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool SetUp();
  bool BuildCells();
  bool BuildStep();
  void SizeContent();
  void Tap();
  ScrollItem* CellAt(int n) const;
  void Measure(ScrollItem& cell);
  bool WrapWhileDragging();
  Routine BuildRoutine(Ref<ScrollView> self, unsigned generation);

  std::vector<bool> measured_;
  std::vector<int> pendingUnlocks_;  // unlocked before the cells existed
  bool building_ = false;
  bool sized_ = false;
  bool wrapped_ = false;
  unsigned generation_ = 0;
};

/// Keeps a looping picker endless while it glides on by itself.
class LoopViewHelper final : public Component {
  BS_COMPONENT(LoopViewHelper)
 public:
  Ref<ScrollView> view;
  /// The picker's list (shared, not copied).
  std::vector<Ref<GameObject>>* loopItems = nullptr;
  Ref<VerticalLayout> vlg;
  Ref<HorizontalLayout> hlg;
  Ref<GridLayout> glp;
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;

  /// Wraps when the normalised position reached an end (the value-changed listener).
  void ValueChanged(Vec2 normalized);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  bool hooked_ = false;
  Event<Vec2>::Id listener_ = 0;
};

/// Registers the picker's component types (ScrollView, ScrollItem,
/// ItemImage, LoopViewHelper) and their template readers. Safe to call again.
void RegisterWardrobePickerComponents();

}  // namespace bs
