// The transparent-picture maker without a window: every pixel that is not
// within the per-channel offset of the base colour becomes the background
// colour. Colours are COLORREF values (red in the low byte).
#pragma once

#include <cstdint>
#include <string>

#include "imagecore/picture.h"

namespace lx {

// The top-left `width` x `height` part of `source` (cut to the source's
// size), made transparent. `offset` holds the red, green and blue offsets
// in its low, middle and high byte.
qk::image::RgbPicture MakeTransparentPicture(const qk::image::RgbPicture& source, int width, int height,
                                             uint32_t base, uint32_t offset, uint32_t background);

// A plain per-pixel copy of the same part (the benchmark's yardstick).
qk::image::RgbPicture CopyPicturePart(const qk::image::RgbPicture& source, int width, int height);

// "RRGGBB" (hexadecimal, as typed) as a COLORREF: red in the low byte. Text
// that is no hexadecimal number reads as far as it goes ("" is 0).
uint32_t ParseRrggbb(const std::string& text);
// A COLORREF as "RRGGBB", upper case.
std::string FormatRrggbb(uint32_t colour);

}  // namespace lx
