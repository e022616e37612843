// The magnifier's texts without a window: colour texts, point texts, the
// colour read back from a point or offset text, the offset difference and
// the multi-point colour string.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

namespace lx {

// RRGGBB (red in the high byte) from a COLORREF (red in the low byte) and back.
uint32_t RrggbbOf(uint32_t colorref);
uint32_t ColorrefOf(uint32_t rrggbb);
// "%06X" of the low 24 bits.
wxString ColourText(uint32_t rrggbb);
// "(%d,%d) RRGGBB".
wxString PointText(int x, int y, uint32_t rrggbb);
// "[%d,%d] RRGGBB": a point taken from a picture, in window coordinates.
wxString PicturePointText(int x, int y, uint32_t rrggbb);

// The colour of a point or offset text: what follows the first ")" (the
// whole text without one), trimmed, read as hexadecimal RRGGBB: its leading
// hexadecimal digits, the low 24 bits of them; 0 when it starts with none.
uint32_t ColourOfPointText(const wxString& text);

// The colour of a pixel against the offset colour: each channel's absolute
// difference, as the read-out shows it.
uint32_t OffsetColour(uint32_t pixel, uint32_t base);

// The multi-point capture: a first point and the later points' offsets from
// it, as the script's multi-point colour search takes them.
class MultiPointCapture {
 public:
  // Adds a point; returns the list row for it ("k: x,y RRGGBB").
  wxString Add(int x, int y, uint32_t rrggbb);
  // Drops the last point (nothing when there is none).
  void RemoveLast();
  void Clear();
  // FIRST or FIRST,"dx|dy|C,dx|dy|C"; empty without points.
  wxString Text() const;
  int count() const { return m_count; }
  bool hasFirst() const { return m_hasFirst; }

 private:
  int m_count = 0;
  bool m_hasFirst = false;
  int m_firstX = 0, m_firstY = 0;
  wxString m_first;
  std::vector<wxString> m_offsets;
};

}  // namespace lx
