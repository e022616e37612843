// The mouse-shape feature code: the cursor's image drawn on a black 32 x 32
// drawing at (0, 0), hot spot ignored, and the count of the drawing's pixels
// whose blue, green or red differs from its bottom-left pixel, times 65535.
// No window.
#pragma once

#include <array>
#include <cstdint>

namespace lx {

constexpr int kShapeSide = 32;

// Pixels 0xAARRGGBB, rows top to bottom; black (0) where nothing is drawn.
using ShapeDrawing = std::array<uint32_t, kShapeSide * kShapeSide>;

// The drawing of a cursor image of premultiplied 0xAARRGGBB pixels, rows
// top to bottom: its top-left 32 x 32 square composited over black (each
// pixel keeps the cursor's alpha). A null image gives the empty drawing.
ShapeDrawing DrawCursorShape(const uint32_t* argb, int width, int height);

// The code of a drawing; the fourth byte is not compared.
int MouseShapeCode(const ShapeDrawing& drawing);

}  // namespace lx
