// The rubber-band rectangle with eight resize handles and a move area, as
// geometry only: which squares the handles cover, what a point hits, and the
// tracking of a handle driven by the owner window's own mouse events (press,
// moves, release, Esc or right press). Drawing is the owner's business: it
// asks for the border and the handle squares. Toolkit-free.
#pragma once

#include <cstdint>

namespace qk::image {

struct TrackRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  // Left <= right and top <= bottom.
  TrackRect Normalized() const;
  TrackRect Inflated(int by) const { return {left - by, top - by, right + by, bottom + by}; }
  // Contains its left and top edges, not its right and bottom ones.
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  bool operator==(const TrackRect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
  bool operator!=(const TrackRect& o) const { return !(*this == o); }
};

class CMyTracker {
 public:
  // Style flags.
  enum : unsigned {
    kSolidLine = 1,       // a solid border line
    kDottedLine = 2,      // a dotted border line
    kHandlesOutside = 16,  // handles outside the rectangle
    kHandlesAstride = 64,  // handles astride the border
  };
  // Handle numbers: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left,
  // 4 top, 5 right, 6 bottom, 7 left, 8 inside (move), -1 nothing.
  enum : int { kNone = -1, kMove = 8 };
  static constexpr int kDefaultHandleSize = 4;

  CMyTracker() = default;
  CMyTracker(const TrackRect& rect, unsigned style, int handleSize = kDefaultHandleSize);
  virtual ~CMyTracker() = default;

  unsigned style = 0;
  TrackRect rect{};
  int minWidth = 2 * kDefaultHandleSize, minHeight = 2 * kDefaultHandleSize;
  int handleSize = kDefaultHandleSize;
  uint32_t colour = 0;  // COLORREF of the border line and the handles
  bool allowInvert = false;

  virtual int GetHandleSize() const;
  virtual int GetHandleMask() const;
  // Enforces the minimum size after handle `handle` moved.
  virtual void AdjustRect(int handle, TrackRect& r) const;
  virtual void OnChangedRect(const TrackRect&) {}

  // The outer rectangle: everything the tracker draws on.
  TrackRect GetTrueRect() const;
  // The square of handle `handle` (0..7) where it stands now.
  TrackRect GetHandleRect(int handle) const;
  // The border line's rectangle (the normalised one grown by 1).
  TrackRect BorderRect() const { return rect.Normalized().Inflated(1); }
  int HitTestHandles(int x, int y) const;
  int HitTest(int x, int y) const;
  // The handle whose place (and cursor) `hit` takes once the rectangle's
  // inversion is applied; 8 and -1 stay.
  int NormalizeHit(int hit) const;

  // Tracking `handle` from a press at (x, y): false (nothing begun) for -1
  // or while tracking already.
  bool BeginTrack(int handle, int x, int y);
  // A mouse move while tracking: true when the rectangle changed.
  bool TrackMove(int x, int y);
  // The left release: ends the tracking; true when the rectangle differs
  // from the one at the press.
  bool EndTrack(int x, int y);
  // Esc or a right press: the rectangle at the press comes back.
  void CancelTrack();
  bool tracking() const { return m_tracking >= 0; }
  int trackedHandle() const { return m_tracking; }

 private:
  void MoveEdges(int x, int y);

  int m_tracking = -1;
  bool m_moveX = false, m_moveY = false, m_moved = false;
  int m_offsetX = 0, m_offsetY = 0, m_width = 0, m_height = 0;
  TrackRect m_saved{};
};

}  // namespace qk::image
