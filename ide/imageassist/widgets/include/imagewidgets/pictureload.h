// Pictures read by content: BMP by our own reader, PNG, JPEG and GIF through
// the toolkit, each capped at 64 megapixels and refused when cut short.
#pragma once

#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/image.h>

#include <optional>
#include <string>
#include <string_view>

#include "imagecore/picture.h"

namespace qk::image {

std::optional<RgbPicture> LoadPictureBytes(std::string_view bytes);
// The file at `path` (UTF-8); nothing when it cannot be read or is no picture.
std::optional<RgbPicture> LoadPictureFile(const std::string& path);

// Writes the picture in the format its path's extension names: BMP (or no
// extension) by our own 24-bit writer, any other through the toolkit's
// encoders; false when nothing could be written.
bool SavePictureFile(const RgbPicture& picture, const std::string& path);

wxImage ToImage(const RgbPicture& picture);
// The picture as a bitmap of the screen's kind, written pixel by pixel in one
// pass (no image in between).
wxBitmap ToBitmap(const RgbPicture& picture);
RgbPicture FromImage(const wxImage& image);

// A picture compiled into the program ("PNG" resources), as a toolkit image.
wxImage PngResourceImage(int id);
// A cursor of the picture with its hot spot (wxDefaultPosition: the middle);
// the stock cursor when the picture is missing.
wxCursor CursorFromImage(wxImage image, wxPoint hot, wxStockCursor fallback);

}  // namespace qk::image
