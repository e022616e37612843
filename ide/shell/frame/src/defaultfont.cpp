#include "frame/defaultfont.h"

#include <wx/dcscreen.h>

#include <algorithm>

wxFont g_defaultFont;

wxFont PixelHeightFont(wxFont font, int height) {
  if (!font.IsOk() || height <= 0) return font;
  // Measured as wxFont::SetPixelSize measures: the screen's character height.
  wxScreenDC dc;
  auto charHeight = [&](int points) {
    font.SetPointSize(points);
    dc.SetFont(font);
    return dc.GetCharHeight();
  };
  const int start = std::max(1, font.GetPointSize());
  const int startHeight = charHeight(start);
  int size = std::max(1, startHeight > 0 ? start * height / startHeight : start);
  const bool fits = (size == start ? startHeight : charHeight(size)) <= height;
  if (fits) {
    while (size < 1000 && charHeight(size + 1) <= height) ++size;
  } else {
    while (size > 1 && charHeight(--size) > height) {
    }
  }
  font.SetPointSize(size);
  return font;
}
