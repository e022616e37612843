// The geometry of the PC screenshot dialog without a window: the selection
// kept inside the clip rectangle, its picture position and range text, the
// size label, the two buttons and the eight handles. Toolkit-free.
#pragma once

#include <string>

#include "imagecore/tracker.h"

namespace qk::image {

// Keeps the selection inside `clip` in the dialog's order of steps, each
// moving the edge that left the clip rectangle onto it and the other edge
// with it; width and height (signed) are kept.
TrackRect ClampSelection(TrackRect selection, const TrackRect& clip);

// The picture position of a screen point over the view whose top-left corner
// stands at (originX, originY), scrolled by (scrollX, scrollY).
struct SpyView {
  int originX = 0, originY = 0, scrollX = 0, scrollY = 0;
};
// "%d,%d,%d,%d 宽高[%d,%d]": the normalised selection's picture corners and size.
std::string SpyRangeText(const TrackRect& selection, const SpyView& view);
// " 起始位置: %4d.%4d  区域大小: %4d * %4d".
std::string SpySizeLabel(const TrackRect& selection, const SpyView& view);
// The label's rectangle: above the normalised selection, or inside it when
// that would leave the screen's top.
TrackRect SpyLabelRect(const TrackRect& selection);
// The hit areas of "保存" and "取消" below the selection's bottom right.
TrackRect SpySaveButton(const TrackRect& selection);
TrackRect SpyCancelButton(const TrackRect& selection);
// Handle 1 to 8 (top-left, top-middle, top-right, middle-left, middle-right,
// bottom-left, bottom-middle, bottom-right): the 5 x 5 square placed on the
// stored selection, halves rounded toward zero.
TrackRect SpyHandle(const TrackRect& selection, int handle);
// The frame, handles, label and buttons are shown only for a selection of
// positive width and height.
bool SpyShowsSelection(const TrackRect& selection);

}  // namespace qk::image
