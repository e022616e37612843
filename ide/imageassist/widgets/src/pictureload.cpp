#include "imagewidgets/pictureload.h"

#include <wx/rawbmp.h>

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "imagecore/bitmapfile.h"
#include "imaging/pngdecoder.h"
#include "platform/fileio.h"

namespace qk::image {
namespace {

void EnsureHandlers() {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG)) wxImage::AddHandler(new wxJPEGHandler);
  if (!wxImage::FindHandler(wxBITMAP_TYPE_GIF)) wxImage::AddHandler(new wxGIFHandler);
}

}  // namespace

std::optional<RgbPicture> LoadPictureBytes(std::string_view bytes) {
  const PictureSniff sniff = SniffPicture(bytes);
  wxBitmapType type;
  switch (sniff.format) {
    case PictureFormat::Unknown:
      return std::nullopt;
    case PictureFormat::Bmp:
      return ReadBitmap(bytes);
    case PictureFormat::Png:
      type = wxBITMAP_TYPE_PNG;
      break;
    case PictureFormat::Jpeg:
      type = wxBITMAP_TYPE_JPEG;
      break;
    case PictureFormat::Gif:
      type = wxBITMAP_TYPE_GIF;
      break;
  }
  EnsureHandlers();
  wxLogNull quiet;  // a broken file is told by the caller, not by a log window
  wxMemoryInputStream stream(bytes.data(), bytes.size());
  wxImage image;
  if (!image.LoadFile(stream, type) || !image.IsOk()) return std::nullopt;
  // Frames of a GIF may be larger than its header says.
  if (static_cast<int64_t>(image.GetWidth()) * image.GetHeight() > kMaxPicturePixels) return std::nullopt;
  return FromImage(image);
}

std::optional<RgbPicture> LoadPictureFile(const std::string& path) {
  std::string bytes;
  if (path.empty() || !qk::ReadWholeFile(path, bytes)) return std::nullopt;
  return LoadPictureBytes(bytes);
}

wxImage ToImage(const RgbPicture& picture) {
  if (picture.empty()) return wxImage();
  wxImage image(picture.width, picture.height, false);
  std::copy(picture.rgb.begin(), picture.rgb.end(), image.GetData());
  return image;
}

wxBitmap ToBitmap(const RgbPicture& picture) {
  if (picture.empty()) return wxBitmap();
  wxBitmap bitmap(picture.width, picture.height, 24);
  wxNativePixelData data(bitmap);
  if (!data) return wxBitmap(ToImage(picture));
  wxNativePixelData::Iterator row(data);
  const uint8_t* src = picture.rgb.data();
  for (int y = 0; y < picture.height; ++y) {
    wxNativePixelData::Iterator p = row;
    for (int x = 0; x < picture.width; ++x, ++p, src += 3) {
      p.Red() = src[0];
      p.Green() = src[1];
      p.Blue() = src[2];
    }
    row.OffsetY(data, 1);
  }
  return bitmap;
}

RgbPicture FromImage(const wxImage& image) {
  RgbPicture picture;
  if (!image.IsOk()) return picture;
  picture.width = image.GetWidth();
  picture.height = image.GetHeight();
  const unsigned char* data = image.GetData();
  picture.rgb.assign(data, data + static_cast<size_t>(picture.width) * picture.height * 3);
  // Transparent pixels of a picture with a mask or alpha show the white a
  // picture class paints them on.
  if (image.HasAlpha()) {
    const unsigned char* alpha = image.GetAlpha();
    for (size_t i = 0, n = static_cast<size_t>(picture.width) * picture.height; i < n; ++i) {
      const unsigned a = alpha[i];
      for (int c = 0; c < 3; ++c)
        picture.rgb[i * 3 + c] = static_cast<uint8_t>((picture.rgb[i * 3 + c] * a + 255 * (255 - a)) / 255);
    }
  }
  return picture;
}

bool SavePictureFile(const RgbPicture& picture, const std::string& path) {
  const wxString ext = wxFileName(wxString::FromUTF8(path)).GetExt().Lower();
  if (ext.empty() || ext == "bmp") {
    BitmapInfoHeader header;
    return MakeBitmapInfo24(picture, header) && WriteBitmapFile(header, path, picture);
  }
  EnsureHandlers();
  wxLogNull quiet;
  wxImage image = ToImage(picture);
  return image.IsOk() && image.SaveFile(wxString::FromUTF8(path));
}

wxImage PngResourceImage(int id) {
  const std::vector<uint8_t>* bytes = FindPngResource(id);
  if (!bytes) return wxImage();
  EnsureHandlers();
  wxLogNull quiet;
  wxMemoryInputStream stream(bytes->data(), bytes->size());
  wxImage image;
  if (!image.LoadFile(stream, wxBITMAP_TYPE_PNG)) return wxImage();
  return image;
}

wxCursor CursorFromImage(wxImage image, wxPoint hot, wxStockCursor fallback) {
  if (!image.IsOk()) return wxCursor(fallback);
  if (hot == wxDefaultPosition) hot = wxPoint(image.GetWidth() / 2, image.GetHeight() / 2);
  image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, hot.x);
  image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, hot.y);
  return wxCursor(image);
}

}  // namespace qk::image
