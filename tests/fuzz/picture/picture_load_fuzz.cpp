// The assistant's picture loading must survive any bytes (a phone's snapshot
// passes the same loader): the signature sniffing and header checks, our BMP
// reader and the toolkit's decoders behind them. Whatever they accept is a
// whole picture inside the pixel cap, and the sniffed size is the read size.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "imagecore/bitmapfile.h"
#include "imagewidgets/pictureload.h"

namespace {

using qk::image::RgbPicture;

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

bool Whole(const RgbPicture& p) {
  return !p.empty() && static_cast<int64_t>(p.width) * p.height <= qk::image::kMaxPicturePixels &&
         p.rgb.size() == static_cast<size_t>(p.width) * p.height * 3;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qk::image;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const PictureSniff sniff = SniffPicture(bytes);
  if (sniff.format != PictureFormat::Unknown)
    Check(sniff.width > 0 && sniff.height > 0 && sniff.width * sniff.height <= kMaxPicturePixels);

  const std::optional<RgbPicture> bmp = ReadBitmap(bytes);
  if (bmp) {
    Check(Whole(*bmp));
    Check(sniff.format == PictureFormat::Bmp && sniff.width == bmp->width && sniff.height == bmp->height);
    // Written back in our own layout it reads the same.
    BitmapInfoHeader header;
    Check(MakeBitmapInfo24(*bmp, header));
    const std::optional<RgbPicture> again = ReadBitmap(EncodeBitmapFile(header, *bmp));
    Check(again && again->width == bmp->width && again->height == bmp->height && again->rgb == bmp->rgb);
  }

  const std::optional<RgbPicture> loaded = LoadPictureBytes(bytes);
  if (loaded) {
    Check(Whole(*loaded));
    Check(sniff.format != PictureFormat::Unknown);
    if (sniff.format == PictureFormat::Bmp) Check(bmp && loaded->rgb == bmp->rgb);
  }
  return 0;
}
