#include "imagecore/spygeometry.h"

#include <cstdio>
#include <cstdlib>

namespace qk::image {

TrackRect ClampSelection(TrackRect s, const TrackRect& clip) {
  const int w = s.right - s.left, h = s.bottom - s.top;
  if (s.left < clip.left) s.left = clip.left, s.right = clip.left + w;
  if (s.left > clip.right) s.left = clip.right, s.right = clip.right - w;
  if (s.top < clip.top) s.top = clip.top, s.bottom = clip.top + h;
  if (s.top > clip.bottom) s.top = clip.bottom, s.bottom = clip.bottom - h;
  if (s.right < clip.left) s.right = clip.left, s.left = clip.left + w;
  if (s.right > clip.right) s.right = clip.right, s.left = clip.right - w;
  if (s.bottom < clip.top) s.bottom = clip.top, s.top = clip.top + h;
  if (s.bottom > clip.bottom) s.bottom = clip.bottom, s.top = clip.bottom - h;
  return s;
}

namespace {

struct Placed {
  int x0, y0, cw, ch, px, py;
};

Placed Place(const TrackRect& s, const SpyView& v) {
  const TrackRect n = s.Normalized();
  return {n.left, n.top, n.Width(), n.Height(), n.left - v.originX + v.scrollX, n.top - v.originY + v.scrollY};
}

}  // namespace

std::string SpyRangeText(const TrackRect& selection, const SpyView& view) {
  const Placed p = Place(selection, view);
  char text[128];
  std::snprintf(text, sizeof text, "%d,%d,%d,%d 宽高[%d,%d]", p.px, p.py, p.px + p.cw, p.py + p.ch, p.cw, p.ch);
  return text;
}

std::string SpySizeLabel(const TrackRect& selection, const SpyView& view) {
  const Placed p = Place(selection, view);
  char text[128];
  std::snprintf(text, sizeof text, " 起始位置: %4d.%4d  区域大小: %4d * %4d", p.px, p.py, p.cw, p.ch);
  return text;
}

TrackRect SpyLabelRect(const TrackRect& selection) {
  const TrackRect n = selection.Normalized();
  if (n.top - 24 < 0) return {n.left + 2, n.top + 2, n.left + 268, n.top + 24};
  return {n.left + 2, n.top - 24, n.left + 268, n.top - 2};
}

TrackRect SpySaveButton(const TrackRect& selection) {
  const TrackRect n = selection.Normalized();
  return {n.right - 104, n.bottom + 2, n.right - 51, n.bottom + 28};
}

TrackRect SpyCancelButton(const TrackRect& selection) {
  const TrackRect n = selection.Normalized();
  return {n.right - 51, n.bottom + 2, n.right, n.bottom + 28};
}

TrackRect SpyHandle(const TrackRect& s, int handle) {
  const int w = s.right - s.left, h = s.bottom - s.top;
  // Columns: left, middle, right; rows: top, middle, bottom.
  const int xs[3] = {s.left - 2, s.left + w / 2 - 2, s.left + w - 3};
  const int ys[3] = {s.top - 2, s.top + h / 2 - 2, s.top + h - 3};
  static constexpr int kColumn[9] = {0, 0, 1, 2, 0, 2, 0, 1, 2};
  static constexpr int kRow[9] = {0, 0, 0, 0, 1, 1, 2, 2, 2};
  if (handle < 1 || handle > 8) return {};
  const int x = xs[kColumn[handle]], y = ys[kRow[handle]];
  return {x, y, x + 5, y + 5};
}

bool SpyShowsSelection(const TrackRect& selection) {
  return selection.right - selection.left > 0 && selection.bottom - selection.top > 0;
}

}  // namespace qk::image
