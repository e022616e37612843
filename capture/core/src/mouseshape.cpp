#include "capture/mouseshape.h"

#include <algorithm>

namespace lx {

ShapeDrawing DrawCursorShape(const uint32_t* argb, int width, int height) {
  ShapeDrawing d{};
  if (!argb || width <= 0 || height <= 0) return d;
  const int w = std::min(width, kShapeSide), h = std::min(height, kShapeSide);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Premultiplied over black: the colour stands as it is.
      d[static_cast<size_t>(y * kShapeSide + x)] = argb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
  return d;
}

int MouseShapeCode(const ShapeDrawing& drawing) {
  const uint32_t background = drawing[static_cast<size_t>((kShapeSide - 1) * kShapeSide)] & 0xFFFFFFu;
  int count = 0;
  for (uint32_t p : drawing)
    if ((p & 0xFFFFFFu) != background) ++count;
  return count * 65535;
}

}  // namespace lx
