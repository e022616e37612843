#include "capture/viewcore.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "imagecore/bitmapfile.h"

namespace lx {
namespace {

uint32_t Get16(std::string_view b, size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8;
}
uint32_t Get32(std::string_view b, size_t at) { return Get16(b, at) | Get16(b, at + 2) << 16; }

constexpr size_t kHeaderBytes = 54;

// What the 54 header bytes allow: -1 not shown, 0 go on, 1 the bit count is
// to be reported (`bits`). `needed` receives the file size the rows need.
int CheckHeader(std::string_view header, uint64_t& needed, int& bits) {
  if (header.size() < kHeaderBytes || header[0] != 'B' || header[1] != 'M') return -1;
  bits = static_cast<int>(Get16(header, 28));
  if (bits != 24) return 1;
  const int64_t width = static_cast<int32_t>(Get32(header, 18));
  int64_t height = static_cast<int32_t>(Get32(header, 22));
  if (height < 0) height = -height;
  if (width <= 0 || height <= 0 || width * height > qk::image::kMaxPicturePixels) return -1;
  const uint64_t offset = Get32(header, 10);
  needed = offset + static_cast<uint64_t>(qk::image::BitmapStride24(width)) * static_cast<uint64_t>(height);
  return 0;
}

ViewLoad FromCheck(int check, int bits) {
  ViewLoad out;
  if (check == 1) {
    out.otherDepth = true;
    out.otherBitCount = bits;
  }
  return out;
}

}  // namespace

ViewLoad LoadViewBitmapBytes(std::string_view bytes) {
  uint64_t needed = 0;
  int bits = 0;
  const int check = CheckHeader(bytes.substr(0, std::min(bytes.size(), kHeaderBytes)), needed, bits);
  if (check != 0) return FromCheck(check, bits);
  if (needed > bytes.size()) return {};
  ViewLoad out;
  out.picture = qk::image::ReadBitmap(bytes);
  return out;
}

ViewLoad LoadViewBitmapFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  char header[kHeaderBytes];
  in.read(header, sizeof header);
  uint64_t needed = 0;
  int bits = 0;
  const int check = CheckHeader(std::string_view(header, static_cast<size_t>(in.gcount())), needed, bits);
  if (check != 0) return FromCheck(check, bits);
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0 || static_cast<uint64_t>(size) < needed) return {};
  in.seekg(0);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return LoadViewBitmapBytes(bytes);
}

bool WritePictureFile(const std::string& path, const qk::image::RgbPicture& picture) {
  return qk::image::WriteBitmapFile24(path, picture);
}

bool WriteBitmap24File(const qk::image::RgbPicture& picture, const std::string& path) {
  return WritePictureFile(path, picture);
}

bool WriteBitCountLog(const std::string& path, int bitCount) {
  const std::string digits = std::to_string(bitCount);
  std::string utf16;
  for (char c : digits) {
    utf16.push_back(c);
    utf16.push_back('\0');
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(utf16.data(), static_cast<std::streamsize>(utf16.size()));
  return static_cast<bool>(out);
}

int ViewScrollMax(int pictureSize, int viewSize) {
  if (pictureSize < viewSize) return 0;
  return (pictureSize - viewSize) / 2 + 5;
}

ViewRect NormalisedRect(int x0, int y0, int x1, int y1) {
  return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

std::optional<ViewRect> InnerSelection(const ViewRect& s) {
  ViewRect inner{s.left + 1, s.top + 1, s.right - 1, s.bottom - 1};
  if (inner.width() <= 0 || inner.height() <= 0) return std::nullopt;
  return inner;
}

qk::image::RgbPicture CropPicture(const qk::image::RgbPicture& p, const ViewRect& r) {
  return qk::image::CropPicture(p, r.left, r.top, r.right, r.bottom).value_or(qk::image::RgbPicture{});
}

std::string DefaultSaveName(const std::tm& t) {
  char text[64];
  std::snprintf(text, sizeof text, "%d%d%d%d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
                t.tm_sec);
  return std::string("QK截图") + text;
}

}  // namespace lx
