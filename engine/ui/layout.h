// Layout groups: place and size the children of a rectangle in a row, a
// column or a grid; ContentSizeFitter sizes a rectangle to its preferred
// size; LayoutElement overrides a child's sizes or takes it out of layout.
//
// The UI layout pass runs every frame, top-down: a fitter sizes its object
// first, then its layout group arranges the children, then the children lay
// out their own children. Arranged children get anchors and pivot-relative
// positions from the top-left corner of the group's rectangle.
// Preferred sizes: a group's is its padding + children + spacing; an
// object without a group takes its LayoutElement, else its Graphic's
// (sprite native size, text size), else 0.
// A group also lays out its subtree when it is enabled, so a page built in
// the middle of a frame (by a click) is in place before anything hit-tests
// or draws it.
// Limits: no min/flexible weights beyond force-expand (each child weighs 1).
#pragma once
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace bs {

class RectTransform;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

/// Where children sit when they do not fill the group.
enum class ChildAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
/// 0..1 from the left and from the top.
Vec2 AlignmentFraction(ChildAlignment a);

class LayoutElement final : public Component {
  BS_COMPONENT(LayoutElement)
 public:
  bool ignoreLayout = false;
  /// Negative: not set.
  float preferredWidth = -1;
  float preferredHeight = -1;
  float minWidth = -1;
  float minHeight = -1;
};

/// Base of the three groups.
class LayoutGroup : public Component {
 public:
  Padding padding;
  ChildAlignment childAlignment = ChildAlignment::UpperLeft;

  /// Arranges the children now (the layout pass calls it).
  virtual void Arrange() = 0;
  /// Preferred size of the group along an axis.
  virtual float Preferred(Axis axis) const = 0;
  /// Children that take part: active, with a RectTransform, not ignored.
  std::vector<RectTransform*> LayoutChildren() const;

 protected:
  void OnEnable() override;
};

/// Row (horizontal) or column (vertical).
class LinearLayout : public LayoutGroup {
 public:
  float spacing = 0;
  /// Children grow to share spare room (their slot grows when not controlled).
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  /// The group sets the children's sizes (else it only moves them).
  bool childControlWidth = false;
  bool childControlHeight = false;
  /// Lays children from the far end (right or bottom) instead.
  bool reverseArrangement = false;

  void Arrange() override;
  float Preferred(Axis axis) const override;

 protected:
  explicit LinearLayout(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
};

class HorizontalLayout final : public LinearLayout {
  BS_COMPONENT(HorizontalLayout)
 public:
  HorizontalLayout() : LinearLayout(false) {}
};

class VerticalLayout final : public LinearLayout {
  BS_COMPONENT(VerticalLayout)
 public:
  VerticalLayout() : LinearLayout(true) {}
};

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayout final : public LayoutGroup {
  BS_COMPONENT(GridLayout)
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{};
  GridCorner startCorner = GridCorner::UpperLeft;
  /// Fill rows first (Horizontal) or columns first (Vertical).
  Axis startAxis = Axis::Horizontal;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  /// Columns and rows the current children occupy.
  void CellCounts(int& columns, int& rows) const;
  void Arrange() override;
  float Preferred(Axis axis) const override;
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter final : public Component {
  BS_COMPONENT(ContentSizeFitter)
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  /// Sizes the rect now.
  void Fit();
};

/// Preferred size of an object along an axis (see the header).
float PreferredSizeOf(const GameObject& go, Axis axis);
/// Minimum size along an axis (LayoutElement, else 0).
float MinSizeOf(const GameObject& go, Axis axis);
/// Runs fitters and groups over a subtree, top-down.
void LayoutSubtree(GameObject& root);

}  // namespace bs
