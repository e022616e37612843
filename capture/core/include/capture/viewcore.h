// The picture view's rules without a window: its BMP loader, scroll ranges,
// selections and the default name of a saved selection.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "imagecore/picture.h"

namespace lx {

struct ViewLoad {
  // The picture when it is shown; empty otherwise.
  std::optional<qk::image::RgbPicture> picture;
  // True with the header's bit count when the file is a BMP of another
  // depth than 24 (the view then writes it into "LxLog.txt").
  bool otherDepth = false;
  int otherBitCount = 0;
};

// The loader's rules on a file's bytes: a file that is not a "BM" file of
// at least the 54-byte header shows nothing; a bit count other than 24 is
// reported; a header claiming more than kMaxPicturePixels, or rows that the
// file does not hold, show nothing (refused before anything is allocated).
ViewLoad LoadViewBitmapBytes(std::string_view bytes);
// The same on a file: reads the header first, then the rest when it is a
// 24-bit picture whose size is acceptable.
ViewLoad LoadViewBitmapFile(const std::string& path);

// Writes the picture as a 24-bit BMP file at `path` (replaced); false when
// the path is empty, the picture cannot be described or the file cannot be
// written. Every picture LXPryx writes goes through it.
bool WritePictureFile(const std::string& path, const qk::image::RgbPicture& picture);

// The image page's writer of a window's picture: the same 24-bit file with
// its image size filled in, written through a temporary file so that a
// failed write leaves no partial file.
bool WriteBitmap24File(const qk::image::RgbPicture& picture, const std::string& path);

// Writes the bit count as decimal digits in UTF-16LE without a byte-order
// mark into the file (replaced); false when it cannot be written.
bool WriteBitCountLog(const std::string& path, int bitCount);

// The scroll range's top for a picture side against the view's: 0 when the
// picture is smaller, else (picture - view) / 2 + 5 (one position is 2 pixels).
int ViewScrollMax(int pictureSize, int viewSize);

struct ViewRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool operator==(const ViewRect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

// The rectangle spanned by two points, left <= right and top <= bottom.
ViewRect NormalisedRect(int x0, int y0, int x1, int y1);
// The selection shrunk by one pixel on each side (the band's outline is not
// part of the picture); nothing when that leaves it empty.
std::optional<ViewRect> InnerSelection(const ViewRect& selection);

// "QK截图" with year, month, day and hour in plain decimal, then minute and
// second of two digits each (2013-08-05 09:07:03: "QK截图20138590703").
std::string DefaultSaveName(const std::tm& when);

}  // namespace lx
