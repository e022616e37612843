#include "frame/tiplayout.h"

#include <algorithm>
#include <cmath>

namespace {
// The text's margins inside the box, per side, and what the pointer part of
// the box adds below.
constexpr int kMarginX = 12;
constexpr int kMarginY = 10;
constexpr int kPointerHeight = 25;
// The tips appear this far below the point they were asked at.
constexpr int kDropY = 10;
}  // namespace

wxSize TipBoxSize(const wxSize& extent) {
  return wxSize(extent.x + 2 * kMarginX, extent.y + 2 * kMarginY + kPointerHeight);
}

wxRect TipRegionRect(const wxSize& box) { return wxRect(0, 0, std::max(box.x - 8, 0), std::max(box.y - 33, 0)); }

wxPoint InfoTipOrigin(const wxRect& listRect) { return wxPoint(listRect.GetRight() + 1, listRect.y - kDropY); }

wxSize FitTipToScreen(const wxSize& size, const wxSize& screen) {
  return wxSize(std::min(size.x, std::max(screen.x, 1)), std::min(size.y, std::max(screen.y, 1)));
}

wxRect InfoTipWindowRect(const wxPoint& origin, const wxSize& extent, const wxSize& screen) {
  const wxSize box = TipBoxSize(extent);
  return wxRect(wxPoint(origin.x, origin.y + kDropY), FitTipToScreen(wxSize(box.x - 12, box.y - 35), screen));
}

wxRect DebugTipWindowRect(const wxPoint& origin, const wxSize& extent, const wxSize& screen) {
  const wxSize box = FitTipToScreen(TipBoxSize(extent), screen);
  int x = origin.x, y = origin.y;
  if (x + box.x > screen.x) x = std::max(screen.x - box.x, 0);
  if (y + box.y > screen.y) y = std::max(screen.y - box.y, 0);
  return wxRect(x, y + kDropY, box.x, box.y);
}

std::vector<wxRect> RoundRectSpans(const wxSize& size, const wxSize& ellipse) {
  std::vector<wxRect> spans;
  if (size.x <= 0 || size.y <= 0) return spans;
  // Radii no larger than half the box, as a region's corners are.
  const double rx = std::min(ellipse.x, size.x) / 2.0;
  const double ry = std::min(ellipse.y, size.y) / 2.0;
  const int band = static_cast<int>(std::ceil(ry));
  auto inset = [&](int row) {
    // Distance of the row's middle from the corner ellipse's centre row.
    const double dy = ry - (row + 0.5);
    if (dy <= 0 || ry <= 0) return 0;
    const double dx = rx * std::sqrt(std::max(0.0, 1.0 - (dy * dy) / (ry * ry)));
    return static_cast<int>(std::lround(rx - dx));
  };
  for (int row = 0; row < std::min(band, size.y); ++row) {
    const int in = inset(row);
    spans.emplace_back(in, row, std::max(size.x - 2 * in, 0), 1);
  }
  const int middleTop = std::min(band, size.y);
  const int middleBottom = std::max(size.y - band, middleTop);
  if (middleBottom > middleTop) spans.emplace_back(0, middleTop, size.x, middleBottom - middleTop);
  for (int row = middleBottom; row < size.y; ++row) {
    const int in = inset(size.y - 1 - row);
    spans.emplace_back(in, row, std::max(size.x - 2 * in, 0), 1);
  }
  return spans;
}

std::vector<wxRect> SpanFrame(const std::vector<wxRect>& spans) {
  // One span per row first.
  std::vector<wxRect> rows;
  for (const wxRect& s : spans)
    for (int y = s.y; y < s.y + s.height; ++y) rows.emplace_back(s.x, y, s.width, 1);
  std::vector<wxRect> frame;
  for (size_t i = 0; i < rows.size(); ++i) {
    const int a = rows[i].x, b = rows[i].x + rows[i].width;
    if (b <= a) continue;
    const bool edgeRow = i == 0 || i + 1 == rows.size();
    int inA = a + 1, inB = b - 1;
    if (!edgeRow) {
      inA = std::max({inA, rows[i - 1].x, rows[i + 1].x});
      inB = std::min({inB, rows[i - 1].x + rows[i - 1].width, rows[i + 1].x + rows[i + 1].width});
    }
    if (edgeRow || inB <= inA) {
      frame.emplace_back(a, rows[i].y, b - a, 1);
      continue;
    }
    frame.emplace_back(a, rows[i].y, inA - a, 1);
    frame.emplace_back(inB, rows[i].y, b - inB, 1);
  }
  return frame;
}

int TipCharsPerLine(int extentWidth, int charCount, int screenWidth, int cursorX) {
  const int average = charCount > 0 ? extentWidth / charCount : 0;
  const int room = screenWidth - cursorX;
  if (room <= 0) return 1;
  // A zero average (an empty or weightless text) would divide by zero.
  if (average <= 0) return room;
  return std::max(room / average, 1);
}

wxString WrapTipText(const wxString& text, int charsPerLine) {
  charsPerLine = std::max(charsPerLine, 1);
  wxString out;
  out.reserve(text.length() + text.length() / charsPerLine * 2 + 2);
  int column = 0;
  for (wxUniChar c : text) {
    if (column >= charsPerLine) {
      out += "\r\n";
      column = 0;
    }
    out += c;
    const unsigned code = c.GetValue();
    if (code >= 160) column += 2;
    else if (code == '\r' || code == '\n') column = 0;
    else column += 1;
  }
  return out;
}

InfoTipAction DecideInfoTipRelay(TipEventKind kind, bool hasEntry, bool listOpen) {
  switch (kind) {
    case TipEventKind::KeyDown:
    case TipEventKind::KeyUp:
    case TipEventKind::MouseMove:
      if (!hasEntry) return InfoTipAction::Nothing;
      return listOpen ? InfoTipAction::Show : InfoTipAction::Remove;
    case TipEventKind::RightDown:
    case TipEventKind::MiddleDown:
      return InfoTipAction::Hide;
    default:
      return InfoTipAction::Nothing;
  }
}

DebugTipAction DecideDebugTipRelay(TipEventKind kind, const wxPoint& cursor, const wxPoint& origin,
                                   bool hasEntryUnderCursor) {
  switch (kind) {
    case TipEventKind::MouseMove:
      if (cursor == origin) return DebugTipAction::Nothing;
      return hasEntryUnderCursor ? DebugTipAction::HideAndShow : DebugTipAction::Hide;
    case TipEventKind::LeftDown:
    case TipEventKind::RightDown:
    case TipEventKind::MiddleDown:
      return DebugTipAction::Hide;
    default:
      return DebugTipAction::Nothing;
  }
}
