#include "imagecore/tracker.h"

#include <algorithm>
#include <cstdlib>

namespace qk::image {
namespace {

enum Shift { kZero, kMinusSize, kHalfFree };

// Per handle: which edge gives x (0 left, 1 right) and y (0 top, 1 bottom),
// the shifts, and what the handle becomes when the rectangle is inverted in
// x and in y.
struct HandleInfo {
  int xEdge, yEdge;
  Shift xShift, yShift;
  int invertX, invertY;
};

constexpr HandleInfo kHandles[8] = {
    {0, 0, kZero, kZero, 1, 3},          {1, 0, kMinusSize, kZero, 0, 2},
    {1, 1, kMinusSize, kMinusSize, 3, 1}, {0, 1, kZero, kMinusSize, 2, 0},
    {0, 0, kHalfFree, kZero, 4, 6},      {1, 0, kMinusSize, kHalfFree, 7, 5},
    {0, 1, kHalfFree, kMinusSize, 6, 4}, {0, 0, kZero, kHalfFree, 5, 7},
};

// The handle whose edges handle 8 moves.
int EdgesOf(int handle) { return handle == CMyTracker::kMove ? 0 : handle; }
bool MovesX(int handle) { return kHandles[EdgesOf(handle)].invertX != EdgesOf(handle); }
bool MovesY(int handle) { return kHandles[EdgesOf(handle)].invertY != EdgesOf(handle); }

int& XEdge(TrackRect& r, int handle) { return kHandles[EdgesOf(handle)].xEdge ? r.right : r.left; }
int& YEdge(TrackRect& r, int handle) { return kHandles[EdgesOf(handle)].yEdge ? r.bottom : r.top; }

int ShiftBy(Shift shift, int size, int extent) {
  switch (shift) {
    case kMinusSize:
      return -size;
    case kHalfFree:
      return (extent - size) / 2;
    default:
      return 0;
  }
}

}  // namespace

TrackRect TrackRect::Normalized() const {
  return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

CMyTracker::CMyTracker(const TrackRect& r, unsigned s, int size)
    : style(s), rect(r), minWidth(2 * size), minHeight(2 * size), handleSize(size) {}

int CMyTracker::GetHandleSize() const {
  if (style & kHandlesOutside) return handleSize;
  const int half = std::min(std::abs(rect.Width()), std::abs(rect.Height())) / 2;
  return std::min(handleSize, half);
}

int CMyTracker::GetHandleMask() const {
  int mask = 0x0F;
  const int three = 3 * GetHandleSize();
  if (std::abs(rect.Width()) - three > 4) mask |= 0x50;
  if (std::abs(rect.Height()) - three > 4) mask |= 0xA0;
  return mask;
}

TrackRect CMyTracker::GetTrueRect() const {
  int by = 0;
  if (style & kHandlesOutside) by += GetHandleSize() - 1;
  if (style & (kSolidLine | kDottedLine)) by += 1;
  return rect.Normalized().Inflated(by);
}

int CMyTracker::NormalizeHit(int hit) const {
  if (hit < 0 || hit > 7) return hit;
  if (rect.Width() < 0) hit = kHandles[hit].invertX;
  if (rect.Height() < 0) hit = kHandles[hit].invertY;
  return hit;
}

TrackRect CMyTracker::GetHandleRect(int handle) const {
  const int s = GetHandleSize();
  TrackRect r = rect.Normalized();
  if (style & (kSolidLine | kDottedLine)) r = r.Inflated(1);
  if (style & kHandlesAstride)
    r = r.Inflated(s - s / 2 - 1);
  else if (style & kHandlesOutside)
    r = r.Inflated(s - 1);
  const HandleInfo& info = kHandles[NormalizeHit(std::clamp(handle, 0, 7))];
  const int x = (info.xEdge ? r.right : r.left) + ShiftBy(info.xShift, s, r.Width());
  const int y = (info.yEdge ? r.bottom : r.top) + ShiftBy(info.yShift, s, r.Height());
  return {x, y, x + s, y + s};
}

int CMyTracker::HitTestHandles(int x, int y) const {
  if (!GetTrueRect().Contains(x, y)) return kNone;
  const int mask = GetHandleMask();
  for (int i = 0; i < 8; ++i)
    if ((mask & (1 << i)) && GetHandleRect(i).Contains(x, y)) return i;
  return rect.Normalized().Inflated(1).Contains(x, y) ? kMove : kNone;
}

int CMyTracker::HitTest(int x, int y) const {
  if (!GetTrueRect().Contains(x, y)) return kNone;
  return HitTestHandles(x, y);
}

void CMyTracker::AdjustRect(int handle, TrackRect& r) const {
  if (handle == kMove || handle < 0 || handle > 7) return;
  if (MovesX(handle)) {
    const int width = r.Width();
    const bool small = allowInvert ? std::abs(width) < minWidth : width < minWidth;
    if (small) {
      const int sign = allowInvert && width < 0 ? -1 : 1;
      if (kHandles[handle].xEdge)
        r.right = r.left + minWidth * sign;
      else
        r.left = r.right - minWidth * sign;
    }
  }
  if (MovesY(handle)) {
    const int height = r.Height();
    const bool small = allowInvert ? std::abs(height) < minHeight : height < minHeight;
    if (small) {
      const int sign = allowInvert && height < 0 ? -1 : 1;
      if (kHandles[handle].yEdge)
        r.bottom = r.top + minHeight * sign;
      else
        r.top = r.bottom - minHeight * sign;
    }
  }
}

bool CMyTracker::BeginTrack(int handle, int x, int y) {
  if (handle < 0 || handle > kMove || tracking()) return false;
  m_tracking = handle;
  m_width = rect.Width();
  m_height = rect.Height();
  m_saved = rect;
  m_moved = false;
  m_moveX = MovesX(handle);
  m_moveY = MovesY(handle);
  m_offsetX = m_moveX ? x - XEdge(rect, handle) : 0;
  m_offsetY = m_moveY ? y - YEdge(rect, handle) : 0;
  return true;
}

void CMyTracker::MoveEdges(int x, int y) {
  // Coordinates arrive as the window system's signed 16-bit values.
  x = static_cast<int16_t>(x);
  y = static_cast<int16_t>(y);
  if (m_moveX) XEdge(rect, m_tracking) = x - m_offsetX;
  if (m_moveY) YEdge(rect, m_tracking) = y - m_offsetY;
  if (m_tracking == kMove) {
    rect.right = rect.left + m_width;
    rect.bottom = rect.top + m_height;
  }
  AdjustRect(m_tracking, rect);
}

bool CMyTracker::TrackMove(int x, int y) {
  if (!tracking()) return false;
  const TrackRect old = rect;
  MoveEdges(x, y);
  if (rect == old) return false;
  OnChangedRect(rect);
  m_moved = true;
  return true;
}

bool CMyTracker::EndTrack(int x, int y) {
  if (!tracking()) return false;
  const TrackRect old = rect;
  MoveEdges(x, y);
  if (rect != old) OnChangedRect(rect);
  if (!m_moved) rect = m_saved;
  m_tracking = -1;
  return rect != m_saved;
}

void CMyTracker::CancelTrack() {
  if (!tracking()) return;
  rect = m_saved;
  m_tracking = -1;
}

}  // namespace qk::image
