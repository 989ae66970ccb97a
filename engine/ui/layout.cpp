/*
 * Turns the sizes of children into anchors, positions and size deltas for rows, columns and grids,
 * and sizes rectangles to their contents. LayoutSubtree drives it in two walks over the object
 * tree: fitters from the leaves up, then groups from the root down. PreferredSizeOf and
 * LayoutGroup::Preferred can call each other down nested groups to work out a size. Groups write
 * their results through Place, and no size is cached here, so a later step reads what an earlier
 * one wrote to the RectTransform.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/graphic.h"

namespace bs {

namespace {
float AxisOf(Vec2 v, Axis a) { return a == Axis::Horizontal ? v.x : v.y; }

// Puts a child at `pos` from the parent's left (or top) edge along one axis,
// with point anchors on that edge; `size` replaces its size when given.
void Place(RectTransform& c, Axis axis, float pos, float size) {
  if (axis == Axis::Horizontal) {
    // With both anchors on one edge the parent adds nothing to the size, so sizeDelta is the size
    // itself. At pos 10, size 40 and pivot 0.5 the pivot lands at x = 30.
    c.anchorMin.x = c.anchorMax.x = 0;
    c.sizeDelta.x = size;
    c.anchoredPosition.x = pos + size * c.pivot.x;
  } else {
    c.anchorMin.y = c.anchorMax.y = 1;
    c.sizeDelta.y = size;
    // Local y runs up while `pos` runs down from the top, hence the minus signs and the pivot's
    // distance to the top edge: pos 10, size 40, pivot 0.25 give -10 - 30 = -40.
    c.anchoredPosition.y = -pos - size * (1 - c.pivot.y);
  }
}

float CurrentSize(const RectTransform& c, Axis axis) { return AxisOf(c.size(), axis); }

// A disabled element counts as absent, so its sizes and its ignoreLayout flag have no effect.
const LayoutElement* ElementOf(const GameObject& go) {
  auto* e = go.GetComponent<LayoutElement>();
  return (e && e->enabled()) ? e : nullptr;
}
}  // namespace

// Relies on the enumerators' order, three per row from the top: MiddleRight is 5, so 5 % 3 = 2
// gives x = 1 and 5 / 3 = 1 gives y = 0.5.
Vec2 AlignmentFraction(ChildAlignment a) {
  int i = static_cast<int>(a);
  return {(i % 3) * 0.5f, (i / 3) * 0.5f};
}

float MinSizeOf(const GameObject& go, Axis axis) {
  if (auto* e = ElementOf(go)) {
    float v = axis == Axis::Horizontal ? e->minWidth : e->minHeight;
    if (v >= 0) return v;
  }
  return 0;
}

// An explicit preferred size is returned as it is, even below the minimum, while the group and
// graphic fallbacks are raised to the minimum here. The first enabled group answers before any
// graphic is asked.
float PreferredSizeOf(const GameObject& go, Axis axis) {
  if (auto* e = ElementOf(go)) {
    float v = axis == Axis::Horizontal ? e->preferredWidth : e->preferredHeight;
    if (v >= 0) return v;
  }
  for (LayoutGroup* g : go.GetComponents<LayoutGroup>())
    if (g->enabled()) return std::max(MinSizeOf(go, axis), g->Preferred(axis));
  for (Graphic* g : go.GetComponents<Graphic>())
    if (g->enabled()) return std::max(MinSizeOf(go, axis), AxisOf(g->PreferredSize(), axis));
  return MinSizeOf(go, axis);
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* ch : transform().children()) {
    GameObject& go = *ch->gameObject();
    if (!go.activeSelf()) continue;
    auto* rt = go.GetComponent<RectTransform>();
    if (!rt) continue;
    if (auto* e = ElementOf(go); e && e->ignoreLayout) continue;
    out.push_back(rt);
  }
  return out;
}

// ---- LinearLayout ----

float LinearLayout::Preferred(Axis axis) const {
  bool along = (axis == Axis::Vertical) == vertical_;
  bool control = axis == Axis::Horizontal ? childControlWidth : childControlHeight;
  float pad = axis == Axis::Horizontal ? padding.left + padding.right : padding.top + padding.bottom;
  auto kids = LayoutChildren();
  float sum = 0, mx = 0;
  for (RectTransform* c : kids) {
    // Without control the group leaves the child's size alone, so the current size is what takes
    // up room.
    float p = control ? PreferredSizeOf(c->gameObject(), axis) : CurrentSize(*c, axis);
    sum += p;
    mx = std::max(mx, p);
  }
  // The empty test matters because size() - 1 is unsigned and would wrap. Three children of 50
  // with spacing 10 and padding 5 + 5 need 10 + 150 + 20 = 180 along the main axis, but 10 + 50 =
  // 60 across it.
  if (along) return pad + sum + (kids.empty() ? 0 : spacing * (kids.size() - 1));
  return pad + mx;
}

void LinearLayout::Arrange() {
  auto* self = GetComponent<RectTransform>();
  if (!self) return;
  auto kids = LayoutChildren();
  // Also keeps the unsigned size() - 1 and the division by the child count below from seeing zero.
  if (kids.empty()) return;
  if (reverseArrangement) std::reverse(kids.begin(), kids.end());
  Vec2 size = self->size();
  Vec2 align = AlignmentFraction(childAlignment);
  Axis main = vertical_ ? Axis::Vertical : Axis::Horizontal;
  Axis cross = vertical_ ? Axis::Horizontal : Axis::Vertical;

  // Loads one axis's inputs into variables that both passes share. The second call overwrites the
  // first one's values, so the main axis must be finished by then.
  auto axisInfo = [&](Axis a, float& start, float& inner, bool& control, bool& expand, float& al) {
    if (a == Axis::Horizontal) {
      start = padding.left;
      inner = size.x - padding.left - padding.right;
      control = childControlWidth;
      expand = childForceExpandWidth;
      al = align.x;
    } else {
      start = padding.top;
      inner = size.y - padding.top - padding.bottom;
      control = childControlHeight;
      expand = childForceExpandHeight;
      al = align.y;
    }
  };

  // Along the main axis: each child gets a slot of its preferred size plus a
  // share of spare room when force-expanding; uncontrolled children keep
  // their size and sit in their slot by the alignment.
  float start, inner, al;
  bool control, expand;
  axisInfo(main, start, inner, control, expand, al);
  std::vector<float> pref(kids.size()), cur(kids.size());
  float total = spacing * (kids.size() - 1);
  for (std::size_t i = 0; i < kids.size(); ++i) {
    cur[i] = CurrentSize(*kids[i], main);
    pref[i] = control ? std::max(MinSizeOf(kids[i]->gameObject(), main),
                                 PreferredSizeOf(kids[i]->gameObject(), main))
                      : cur[i];
    total += pref[i];
  }
  // With inner 320 and three children of 80 spaced by 10, total is 260 and spare 60: expanding
  // adds 20 to each slot, otherwise the whole row shifts by 60 * al. When spare is negative
  // neither applies, and the children run past the far edge.
  float spare = inner - total;
  float share = (expand && spare > 0) ? spare / kids.size() : 0;
  float pos = start + ((!expand && spare > 0) ? spare * al : 0);
  for (std::size_t i = 0; i < kids.size(); ++i) {
    float slot = pref[i] + share;
    float sz = control ? slot : cur[i];
    // A controlled child equals its slot, so the shift is zero; an uncontrolled child of 80 in a
    // slot of 100 moves by 20 * al.
    Place(*kids[i], main, pos + (slot - sz) * al, sz);
    pos += slot + spacing;
  }

  // Across: fill the inner size when controlled and expanding, else keep
  // (or cap at) the preferred size and align.
  axisInfo(cross, start, inner, control, expand, al);
  for (RectTransform* c : kids) {
    float sz = CurrentSize(*c, cross);
    if (control) {
      float p = std::max(MinSizeOf(c->gameObject(), cross), PreferredSizeOf(c->gameObject(), cross));
      // Expanding may exceed the inner size to honour the minimum. Otherwise a preferred 70 in an
      // inner 50 becomes 50, and the inner max keeps padding wider than the group from giving a
      // negative size.
      sz = expand ? std::max(inner, MinSizeOf(c->gameObject(), cross)) : std::min(p, std::max(inner, 0.f));
    }
    Place(*c, cross, start + (inner - sz) * al, sz);
  }
}

// ---- GridLayout ----

void GridLayout::CellCounts(int& columns, int& rows) const {
  int n = static_cast<int>(LayoutChildren().size());
  columns = rows = 0;
  if (n == 0) return;
  int cx = 1, cy = 1;
  int count = std::max(1, constraintCount);
  if (constraint == GridConstraint::FixedColumnCount) {
    cx = count;
    // Rounds up so that a partly filled row counts: 7 children in 3 columns take (7 + 2) / 3 = 3
    // rows.
    cy = (n + count - 1) / count;
  } else if (constraint == GridConstraint::FixedRowCount) {
    cy = count;
    cx = (n + count - 1) / count;
  } else {
    Vec2 size{};
    if (auto* self = GetComponent<RectTransform>()) size = self->size();
    float w = size.x - padding.left - padding.right, h = size.y - padding.top - padding.bottom;
    // k cells need only k - 1 gaps, so one gap is added before dividing: width 320 with cells of
    // 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps float error from losing a column on
    // an exact fit.
    cx = std::max(1, static_cast<int>(std::floor((w + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    cy = std::max(1, static_cast<int>(std::floor((h + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
  }
  // Caps the counts at what the children fill, so that alignment works on the used block: 2
  // children in 3 fixed columns use 2 columns and 1 row. A flexible grid takes as many lines as it
  // needs, even past its rectangle.
  if (startAxis == Axis::Horizontal) {
    columns = std::clamp(cx, 1, n);
    rows = std::clamp(cy, 1, (n + columns - 1) / columns);
    if (constraint == GridConstraint::Flexible) rows = (n + columns - 1) / columns;
  } else {
    rows = std::clamp(cy, 1, n);
    columns = std::clamp(cx, 1, (n + rows - 1) / rows);
    if (constraint == GridConstraint::Flexible) columns = (n + rows - 1) / rows;
  }
}

void GridLayout::Arrange() {
  auto* self = GetComponent<RectTransform>();
  if (!self) return;
  auto kids = LayoutChildren();
  if (kids.empty()) return;
  int cols, rows;
  CellCounts(cols, rows);
  Vec2 size = self->size();
  Vec2 align = AlignmentFraction(childAlignment);
  float reqW = cols * cellSize.x + (cols - 1) * spacing.x;
  float reqH = rows * cellSize.y + (rows - 1) * spacing.y;
  float x0 = padding.left + (size.x - padding.left - padding.right - reqW) * align.x;
  float y0 = padding.top + (size.y - padding.top - padding.bottom - reqH) * align.y;
  int corner = static_cast<int>(startCorner);
  // Depends on the order of GridCorner: odd values are right corners, and the upper two (2 and 3)
  // are bottom ones.
  bool fromRight = corner % 2 == 1, fromBottom = corner / 2 == 1;
  int perLine = startAxis == Axis::Horizontal ? cols : rows;
  for (std::size_t i = 0; i < kids.size(); ++i) {
    int idx = static_cast<int>(i);
    // With 3 columns filled by rows, child 4 gets px = 1, py = 1. Starting from a right or bottom
    // corner mirrors the index afterwards, so px 0 becomes 2.
    int px = startAxis == Axis::Horizontal ? idx % perLine : idx / perLine;
    int py = startAxis == Axis::Horizontal ? idx / perLine : idx % perLine;
    if (fromRight) px = cols - 1 - px;
    if (fromBottom) py = rows - 1 - py;
    Place(*kids[i], Axis::Horizontal, x0 + (cellSize.x + spacing.x) * px, cellSize.x);
    Place(*kids[i], Axis::Vertical, y0 + (cellSize.y + spacing.y) * py, cellSize.y);
  }
}

float GridLayout::Preferred(Axis axis) const {
  int n = static_cast<int>(LayoutChildren().size());
  int count = std::max(1, constraintCount);
  int lines = 0;
  if (axis == Axis::Horizontal) {
    if (constraint == GridConstraint::FixedColumnCount) lines = count;
    else if (constraint == GridConstraint::FixedRowCount) lines = (n + count - 1) / count;
    else lines = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    if (n == 0) lines = 0;
    return padding.left + padding.right + lines * cellSize.x + std::max(0, lines - 1) * spacing.x;
  }
  int cols, rows;
  // For a flexible grid the row count follows from the current width, so the width has to be
  // settled before the height is asked for.
  CellCounts(cols, rows);
  if (constraint == GridConstraint::FixedRowCount) rows = n ? count : 0;
  return padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
}

// ---- ContentSizeFitter ----

void ContentSizeFitter::Fit() {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  auto fit = [&](FitMode mode, Axis axis) {
    if (mode == FitMode::Unconstrained) return;
    float v = mode == FitMode::MinSize ? MinSizeOf(gameObject(), axis) : PreferredSizeOf(gameObject(), axis);
    rt->SetSizeWithCurrentAnchors(axis, v);
  };
  // Horizontal goes first because a flexible grid derives its preferred height from the width just
  // written.
  fit(horizontalFit, Axis::Horizontal);
  fit(verticalFit, Axis::Vertical);
}

namespace {
// Children come before their parent because a parent's preferred size may be built from their
// current sizes.
void FitPass(GameObject& go) {
  for (Transform* ch : go.transform().children())
    if (ch->gameObject()->activeSelf()) FitPass(*ch->gameObject());
  for (ContentSizeFitter* f : go.GetComponents<ContentSizeFitter>())
    if (f->enabled()) f->Fit();
}
// The parent arranges first because it may resize a child, whose own group then has to work with
// the new size.
void GroupPass(GameObject& go) {
  for (LayoutGroup* g : go.GetComponents<LayoutGroup>())
    if (g->enabled()) g->Arrange();
  for (Transform* ch : go.transform().children())
    if (ch->gameObject()->activeSelf()) GroupPass(*ch->gameObject());
}
}  // namespace

// Starts at this group's own object, so fitters and groups above it are not rerun here.
void LayoutGroup::OnEnable() { LayoutSubtree(gameObject()); }

void LayoutSubtree(GameObject& root) {
  if (!root.activeSelf()) return;
  // Fitters first, deepest first, so groups see their children's final sizes.
  FitPass(root);
  GroupPass(root);
}

}  // namespace bs
