// The BMP files the assistant and the capture tool hand pictures through: the
// 24-bit, bottom-up, uncompressed layout with its 54-byte header, written
// here, and a reader of uncompressed 24- and 32-bit files (bottom-up or
// top-down). Toolkit-free; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "imagecore/picture.h"

namespace qk::image {

// The 40-byte picture description of a BMP file.
struct BitmapInfoHeader {
  uint32_t size = 40;
  int32_t width = 0;
  int32_t height = 0;  // positive: rows stored bottom row first
  uint16_t planes = 1;
  uint16_t bitCount = 24;
  uint32_t compression = 0;
  uint32_t sizeImage = 0;
  int32_t xPelsPerMeter = 0;
  int32_t yPelsPerMeter = 0;
  uint32_t clrUsed = 0;
  uint32_t clrImportant = 0;
};

constexpr size_t kBitmapFileHeaderBytes = 14;

// Bytes per stored row of a 24-bit picture of `width` pixels: padded to 4.
inline int64_t BitmapStride24(int64_t width) { return (width * 24 + 31) / 32 * 4; }

// Describes the picture as a 24-bit bottom-up BMP; false for an empty one.
bool MakeBitmapInfo24(const RgbPicture& picture, BitmapInfoHeader& header);
// The whole file: file header, info header, rows bottom first (padding 0).
std::string EncodeBitmapFile(const BitmapInfoHeader& header, const RgbPicture& picture);

// Writes the file at `path` through a temporary file in the same folder that
// is renamed over it: true when the whole file is in place. On any failure
// the old file (if any) is untouched and no partial file is left.
bool WriteBitmapFile(const BitmapInfoHeader& header, const std::string& path, const RgbPicture& picture);
// The picture as a 24-bit BMP file at `path`, written as above; false for
// an empty path or picture.
bool WriteBitmapFile24(const std::string& path, const RgbPicture& picture);
// Tests: writes of more than `bytes` in total fail midway (SIZE_MAX: none).
void SetBitmapWriteLimitForTests(size_t bytes);

// Reads an uncompressed 24- or 32-bit BMP; nothing for any other kind, a
// header that does not fit, more than kMaxPicturePixels or truncated rows.
std::optional<RgbPicture> ReadBitmap(std::string_view bytes);

// What a picture file's first bytes say it is.
enum class PictureFormat { Unknown, Bmp, Png, Jpeg, Gif };
struct PictureSniff {
  PictureFormat format = PictureFormat::Unknown;
  int64_t width = 0, height = 0;
};
// The format by content, with the dimensions its header gives; Unknown when
// the signature is none of the four, the header is cut short, the data ends
// before the format's end mark, or the size is 0 or above kMaxPicturePixels.
PictureSniff SniffPicture(std::string_view bytes);

}  // namespace qk::image
