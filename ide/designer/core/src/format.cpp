// The format commands of the tracker: alignment, same size, even spacing and
// centring of the selected controls, each one undo step.
#include <algorithm>
#include <cstdlib>

#include "designcore/commands.h"
#include "designcore/surface.h"
#include "designcore/tracker.h"

namespace {

int HalfWidth(const Rect& r) { return r.Width() / 2; }
int HalfHeight(const Rect& r) { return r.Height() / 2; }

}  // namespace

bool Tracker::AlignTo(FormatOp op) {
  if (selection_.size() < 2 || !HasPrimary()) return false;
  Rect p{};
  for (size_t i = 0; i < flags_.size(); ++i)
    if (flags_[i].selected && flags_[i].primary) p = List()[i].rect;
  return MoveSelection([&](const Rect& r) {
    Rect n = r;
    switch (op) {
      case FormatOp::Left: n = TrackerGeometry::Offset(r, p.left - r.left, 0); break;
      case FormatOp::Right: n = TrackerGeometry::Offset(r, p.right - r.right, 0); break;
      case FormatOp::Top: n = TrackerGeometry::Offset(r, 0, p.top - r.top); break;
      case FormatOp::Bottom: n = TrackerGeometry::Offset(r, 0, p.bottom - r.bottom); break;
      // The centre lines meet; the control keeps its width (height).
      case FormatOp::Center: n = TrackerGeometry::Offset(r, p.left + HalfWidth(p) - HalfWidth(r) - r.left, 0); break;
      case FormatOp::Middle: n = TrackerGeometry::Offset(r, 0, p.top + HalfHeight(p) - HalfHeight(r) - r.top); break;
      case FormatOp::Width: n.right = r.left + p.Width(); break;
      case FormatOp::Height: n.bottom = r.top + p.Height(); break;
      case FormatOp::Size:
        n.right = r.left + p.Width();
        n.bottom = r.top + p.Height();
        break;
    }
    return n;
  });
}

bool Tracker::Center(bool vertical) {
  if (selection_.empty()) return false;
  const Rect c = OwnerClient();
  const int mid = vertical ? c.Height() / 2 : c.Width() / 2;
  const Rect b = GetSelectionBounds();
  const int start = vertical ? b.top : b.left;
  const int extent = vertical ? b.Height() : b.Width();
  if (start + extent / 2 == mid) return false;
  // One control is placed by its own half size, a group by its bounds': the
  // same offset either way.
  const int offset = mid - extent / 2 - start;
  return MoveSelection(
      [&](const Rect& r) { return TrackerGeometry::Offset(r, vertical ? 0 : offset, vertical ? offset : 0); });
}

bool Tracker::Space(bool vertical) {
  const auto& list = List();
  struct Item {
    ControlId id;
    int index;
    Rect rect;
  };
  // Kept from call to call: a large selection is spaced without allocating.
  static std::vector<Item> items;
  items.clear();
  // A selection made by Ctrl+A or a band is in list order: each control is
  // looked for first right after the one before.
  int hint = -1;
  for (ControlId id : selection_) {
    const int i = IndexOfId(id, hint + 1);
    if (i >= 0) items.push_back({id, i, list[size_t(i)].rect});
    hint = i;
  }
  const size_t n = items.size();
  if (n < 3) return false;
  const auto lead = [vertical](const Rect& r) { return vertical ? r.top : r.left; };
  const auto trail = [vertical](const Rect& r) { return vertical ? r.bottom : r.right; };
  // The first of equal edges stays first.
  const auto before = [&](const Item& a, const Item& b) { return lead(a.rect) < lead(b.rect); };
  if (!std::is_sorted(items.begin(), items.end(), before)) std::stable_sort(items.begin(), items.end(), before);
  Touch();
  selection_.clear();
  for (const Item& item : items) selection_.push_back(item.id);

  long long total = 0;
  for (size_t k = 0; k + 1 < n; ++k) total += lead(items[k + 1].rect) - trail(items[k].rect);
  const long long gaps = (long long)(n - 1);
  const long long q = total < 0 ? -(-total / gaps) : total / gaps;
  const long long rem = std::llabs(total) % gaps;
  std::vector<UniformCtrlCommand::Move> moves;
  moves.reserve(n - 2);
  bool any = false;
  int previousTrail = trail(items[0].rect);  // the control before, where it now stands
  for (size_t i = 1; i + 1 < n; ++i) {
    const Rect& r = items[i].rect;
    long long at = previousTrail + q;
    if (rem >= (long long)i) at += total < 0 ? -1 : 1;
    const int from = lead(r), to = int(at);
    if (to != from) any = true;
    moves.push_back({items[i].id, items[i].index, from, to});
    previousTrail = to + (trail(r) - from);
  }
  if (!any) return false;
  return surface_->Stack().RecordCommand(
      std::make_unique<UniformCtrlCommand>(*surface_, owner_, vertical, std::move(moves)));
}
