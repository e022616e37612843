#include "formpaint/image_probe.h"

#include <wx/image.h>
#include <wx/log.h>

std::optional<ImageSize> WxImageProbe::Probe(const std::filesystem::path& file) {
  static const bool handlers = (wxInitAllImageHandlers(), true);
  (void)handlers;
  wxLogNull quiet;
  const std::string utf8 = file.u8string();
  wxImage image;
  if (!image.LoadFile(wxString::FromUTF8(utf8.data(), utf8.size())) || !image.IsOk())
    return std::nullopt;
  return ImageSize{image.GetWidth(), image.GetHeight()};
}
