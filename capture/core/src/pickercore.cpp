#include "capture/pickercore.h"

#include <cstdlib>

namespace lx {

uint32_t RrggbbOf(uint32_t c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }
uint32_t ColorrefOf(uint32_t rgb) { return RrggbbOf(rgb); }

wxString ColourText(uint32_t rrggbb) { return wxString::Format("%06X", rrggbb & 0xFFFFFF); }

wxString PointText(int x, int y, uint32_t rrggbb) { return wxString::Format("(%d,%d) ", x, y) + ColourText(rrggbb); }

wxString PicturePointText(int x, int y, uint32_t rrggbb) {
  return wxString::Format("[%d,%d] ", x, y) + ColourText(rrggbb);
}

uint32_t ColourOfPointText(const wxString& text) {
  const int paren = text.Find(')');
  wxString rest = paren == wxNOT_FOUND ? text : text.Mid(static_cast<size_t>(paren) + 1);
  rest.Trim(true).Trim(false);
  // Digits beyond the sixth would only be shifted out again.
  uint32_t value = 0;
  for (wxUniChar ch : rest) {
    const wxChar c = ch;
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else break;
    value = ((value << 4) | static_cast<uint32_t>(digit)) & 0xFFFFFF;
  }
  return value;
}

uint32_t OffsetColour(uint32_t pixel, uint32_t base) {
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int a = static_cast<int>((pixel >> shift) & 0xFF), b = static_cast<int>((base >> shift) & 0xFF);
    out |= static_cast<uint32_t>(std::abs(a - b)) << shift;
  }
  return out;
}

wxString MultiPointCapture::Add(int x, int y, uint32_t rrggbb) {
  const wxString t = ColourText(rrggbb);
  const wxString row = wxString::Format("%d: %d,%d ", m_count, x, y) + t;
  ++m_count;
  if (!m_hasFirst) {
    m_hasFirst = true;
    m_firstX = x;
    m_firstY = y;
    m_first = t;
  } else {
    m_offsets.push_back(wxString::Format("%d|%d|", x - m_firstX, y - m_firstY) + t);
  }
  return row;
}

void MultiPointCapture::RemoveLast() {
  if (m_count > 0) --m_count;
  if (m_offsets.empty()) {
    Clear();
    return;
  }
  m_offsets.pop_back();
}

void MultiPointCapture::Clear() {
  m_count = 0;
  m_hasFirst = false;
  m_firstX = m_firstY = 0;
  m_first.clear();
  m_offsets.clear();
}

wxString MultiPointCapture::Text() const {
  if (m_offsets.empty()) return m_first;
  wxString joined;
  for (size_t i = 0; i < m_offsets.size(); ++i) {
    if (i) joined += ",";
    joined += m_offsets[i];
  }
  return m_first + ",\"" + joined + "\"";
}

}  // namespace lx
