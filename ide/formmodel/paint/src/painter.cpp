// The design-time look of every control kind.
#include "formpaint/painter.h"

#include <wx/datetime.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include "platform/text.h"

namespace {

wxString Wx(const std::u16string& text) {
  const std::string utf8 = WideToUtf8(text);
  return wxString::FromUTF8(utf8.data(), utf8.size());
}

wxRect WxRect(const Rect& r, const wxPoint& o) { return wxRect(r.left + o.x, r.top + o.y, r.Width(), r.Height()); }

wxRect Shrunk(const wxRect& r, int dx, int dy = -1) {
  if (dy < 0) dy = dx;
  return wxRect(r.x + dx, r.y + dy, std::max(0, r.width - 2 * dx), std::max(0, r.height - 2 * dy));
}

COLORREF Sys(SysColour c) { return GetSysColour(c); }

// Grey text of a disabled control.
constexpr COLORREF kDisabledText = 0x00A0A0A0;
// The table's grid lines.
constexpr COLORREF kGridLine = 0x00C0C0C0;

enum class NativeOp { PushButton, TextCtrl, Radio, Check, DropButton, Gauge };

void DrawNative(wxDC& dc, NativeOp op, const wxRect& r, int flags, wxWindow* window) {
  wxRendererNative& native = wxRendererNative::Get();
  switch (op) {
    case NativeOp::PushButton: native.DrawPushButton(window, dc, r, flags); break;
    case NativeOp::TextCtrl: native.DrawTextCtrl(window, dc, r, flags); break;
    case NativeOp::Radio: native.DrawRadioBitmap(window, dc, r, flags); break;
    case NativeOp::Check: native.DrawCheckBox(window, dc, r, flags); break;
    case NativeOp::DropButton: native.DrawComboBoxDropButton(window, dc, r, flags); break;
    case NativeOp::Gauge: native.DrawGauge(window, dc, r, CQKProgress::kDesignPosition, 100, flags); break;
  }
}

// What the theme may draw outside the rectangle it is given (a radio mark
// drawn larger than asked, a focus or shadow line).
constexpr int kNativeMargin = 4;

// The drawing with its own transparency: drawn once on black and once on
// white, a pixel's alpha is what the two backgrounds leave of it. The picture
// has the margin on every side.
const wxBitmap& NativeBitmap(NativeOp op, const wxSize& inner, int flags, wxWindow* window) {
  const wxSize size(inner.x + 2 * kNativeMargin, inner.y + 2 * kNativeMargin);
  static std::map<std::tuple<int, int, int, int>, wxBitmap> made;
  const auto key = std::make_tuple(int(op), inner.x, inner.y, flags);
  if (auto it = made.find(key); it != made.end()) return it->second;
  if (made.size() > 512) made.clear();
  wxImage drawn[2];
  for (int i = 0; i < 2; ++i) {
    wxBitmap bitmap(size, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(i == 0 ? *wxBLACK_BRUSH : *wxWHITE_BRUSH);
    dc.Clear();
    DrawNative(dc, op, wxRect(wxPoint(kNativeMargin, kNativeMargin), inner), flags, window);
    dc.SelectObject(wxNullBitmap);
    drawn[i] = bitmap.ConvertToImage();
  }
  wxImage out(size);
  out.InitAlpha();
  const unsigned char* black = drawn[0].GetData();
  const unsigned char* white = drawn[1].GetData();
  unsigned char* rgb = out.GetData();
  unsigned char* alpha = out.GetAlpha();
  for (int p = 0; p < size.x * size.y; ++p) {
    int a = 255;
    for (int c = 0; c < 3; ++c) a = std::min(a, 255 - (white[3 * p + c] - black[3 * p + c]));
    a = std::clamp(a, 0, 255);
    alpha[p] = (unsigned char)a;
    for (int c = 0; c < 3; ++c) rgb[3 * p + c] = a ? (unsigned char)std::min(255, black[3 * p + c] * 255 / a) : 0;
  }
  return made.emplace(key, wxBitmap(out)).first->second;
}

class Drawing {
 public:
  Drawing(wxDC& dc, wxWindow* window) : dc_(dc), window_(window) {}

  void Fill(const wxRect& r, COLORREF c) {
    if (c == kTransparentColour) return;
    dc_.SetPen(*wxTRANSPARENT_PEN);
    dc_.SetBrush(wxBrush(ControlPainter::Colour(c)));
    dc_.DrawRectangle(r);
  }
  void Frame(const wxRect& r, COLORREF c) {
    dc_.SetPen(wxPen(ControlPainter::Colour(c)));
    dc_.SetBrush(*wxTRANSPARENT_BRUSH);
    dc_.DrawRectangle(r);
  }
  // Text in the rectangle: horizontal 0 left, 1 centre, 2 right; vertically centred.
  void Text(const std::u16string& text, const wxRect& r, COLORREF colour, int align = 0, bool centreV = true) {
    if (text.empty()) return;
    dc_.SetTextForeground(ControlPainter::Colour(colour == kTransparentColour ? Sys(SysColour::WindowText) : colour));
    int flags = align == 1 ? int(wxALIGN_CENTER_HORIZONTAL) : align == 2 ? int(wxALIGN_RIGHT) : int(wxALIGN_LEFT);
    flags |= centreV ? int(wxALIGN_CENTER_VERTICAL) : int(wxALIGN_TOP);
    wxDCClipper clip(dc_, r);
    dc_.DrawLabel(Wx(text), r, flags);
  }
  int Flags(bool enabled, bool checked = false) const {
    return (enabled ? 0 : int(wxCONTROL_DISABLED)) | (checked ? int(wxCONTROL_CHECKED) : 0);
  }
  // A drawing of the native renderer, made once per size and state and then
  // copied: the renderer sets up the theme's style at every call, which costs
  // a hundred times a plain blit.
  void Native(NativeOp op, const wxRect& r, int flags) {
    if (r.width <= 0 || r.height <= 0) return;
    dc_.DrawBitmap(NativeBitmap(op, r.GetSize(), flags, window_), r.x - kNativeMargin, r.y - kNativeMargin, true);
  }

  wxDC& dc_;
  wxWindow* window_;
};

void PaintLabel(Drawing& d, const CQKStatic& r, const wxRect& box) {
  if (r.opaque)
    d.Fill(box, r.backColour);
  else if (!r.transparent)
    d.Fill(box, Sys(SysColour::ButtonFace));
  LOGFONTW painted = r.PaintFont();
  if (painted.lfHeight == 0) painted.lfHeight = 8;
  d.dc_.SetFont(ControlPainter::MakeFont(painted));
  // Word-wrapped lines from the top, as the label's DrawText does.
  d.dc_.SetTextForeground(ControlPainter::Colour(r.textColour));
  wxDCClipper clip(d.dc_, box);
  const wxString text = Wx(r.text);
  wxString line, word;
  int y = box.y;
  auto flush = [&](const wxString& l) {
    wxCoord w = 0, h = 0;
    d.dc_.GetTextExtent(l.empty() ? wxString("X") : l, &w, &h);
    int x = box.x;
    if (r.centred) x = box.x + (box.width - w) / 2;
    else if (r.right) x = box.GetRight() + 1 - w;
    if (!l.empty()) d.dc_.DrawText(l, x, y);
    y += h;
  };
  for (wxString::const_iterator it = text.begin();; ++it) {
    const bool end = it == text.end();
    const wxUniChar c = end ? wxUniChar(' ') : *it;
    if (end || c == ' ' || c == '\n') {
      const wxString candidate = line.empty() ? word : line + " " + word;
      wxCoord w = 0, h = 0;
      d.dc_.GetTextExtent(candidate, &w, &h);
      if (w > box.width && !line.empty()) {
        flush(line);
        line = word;
      } else {
        line = candidate;
      }
      word.clear();
      if (c == '\n' || end) {
        flush(line);
        line.clear();
      }
      if (end) break;
    } else {
      word += c;
    }
  }
}

void PaintGroupBox(Drawing& d, const CQKGroupBox& r, const wxRect& box) {
  d.dc_.SetFont(ControlPainter::MakeFont(r.font));
  wxCoord w = 0, h = 0;
  if (!r.title.empty()) d.dc_.GetTextExtent(Wx(r.title), &w, &h);
  const GroupBoxGeometry g = LayoutGroupBox(Rect{0, 0, box.width, box.height}, r.windowStyle, r.alignment, w, h);
  const wxPoint o = box.GetTopLeft();
  d.dc_.SetPen(wxPen(ControlPainter::Colour(r.borderColour)));
  if (r.windowStyle != 0) {
    d.dc_.SetBrush(wxBrush(ControlPainter::Colour(r.titleBackColour)));
    d.dc_.DrawRectangle(WxRect(g.frame, o));
    d.dc_.SetBrush(wxBrush(ControlPainter::Colour(r.backColour)));
    d.dc_.DrawRectangle(WxRect(g.body, o));
  } else {
    d.dc_.SetBrush(*wxTRANSPARENT_BRUSH);
    d.dc_.DrawRectangle(WxRect(g.frame, o));
    if (g.title.Width() > 0 && g.title.Height() > 0) d.Fill(WxRect(g.title, o), r.titleBackColour);
  }
  if (!r.title.empty()) {
    d.dc_.SetTextForeground(ControlPainter::Colour(r.textColour));
    d.dc_.DrawText(Wx(r.title), o.x + g.title.left, o.y + g.title.top);
  }
}

// Only the cells and lines that fall in the part to be painted (the DC's
// clipping box, the update region) are drawn, so a table of 9,999 rows costs
// what its visible rows cost.
void PaintTable(Drawing& d, const CGridCtrl& grid, const wxRect& box) {
  const TableModel& t = grid.table;
  wxRect visible = Shrunk(box, 1);
  wxRect clipBox;
  if (d.dc_.GetClippingBox(clipBox)) visible.Intersect(clipBox);
  d.Fill(box, Sys(SysColour::Window));
  d.Frame(box, Sys(SysColour::ButtonShadow));
  if (visible.IsEmpty()) return;
  d.dc_.SetFont(ControlPainter::MakeFont(grid.font));
  wxDCClipper clip(d.dc_, Shrunk(box, 1));
  const int firstX = box.x + 1, firstY = box.y + 1;
  // The columns and rows that begin inside the table, with their left
  // (top) edges; those lying wholly outside the visible part are left out.
  struct Span {
    int index, start, size;
  };
  const auto spans = [](int count, int first, int end, int from, int to, auto sizeOf) {
    std::vector<Span> out;
    for (int i = 0, at = first; i < count && at < end; ++i) {
      const int size = sizeOf(i);
      if (at + size > from && at <= to) out.push_back({i, at, size});
      at += size;
    }
    return out;
  };
  const std::vector<Span> cols = spans(t.Cols(), firstX, box.GetRight(), visible.x, visible.GetRight(),
                                       [&](int c) { return t.ColumnWidth(c); });
  const std::vector<Span> rows = spans(t.Rows(), firstY, box.GetBottom(), visible.y, visible.GetBottom(),
                                       [&](int r) { return t.RowHeight(r); });
  for (const Span& row : rows) {
    const int r = row.index, y = row.start, h = row.size;
    for (const Span& col : cols) {
      const int c = col.index, x = col.start, w = col.size;
      const wxRect cell(x, y, w, h);
      const bool fixed = r < t.FixedRows() || c < t.FixedCols();
      d.Fill(cell, fixed ? t.fixedBackColour : t.cellBackColour);
      const GridCell* gc = t.Cell(r, c);
      const COLORREF text = fixed ? t.fixedTextColour : t.cellTextColour;
      const int align = gc->format == kCellFormatCentre ? 1 : gc->format == kCellFormatRight ? 2 : 0;
      const wxRect inner = Shrunk(cell, 2, 0);
      switch (fixed ? GRIDCELL_TEXT : gc->type) {
        case GRIDCELL_CHECK:
          d.Native(NativeOp::Check, wxRect(cell.x + 3, cell.y + (h - 13) / 2, 13, 13), 0);
          d.Text(gc->text, wxRect(cell.x + 19, cell.y, std::max(0, w - 21), h), text);
          break;
        case GRIDCELL_COMBO:
          d.Text(gc->text, inner, text, align);
          d.Native(NativeOp::DropButton, wxRect(cell.GetRight() - 16, cell.y + 1, 16, h - 2), 0);
          break;
        case GRIDCELL_DATETIME:
          d.Text(gc->text.empty() ? u"2000/1/1" : gc->text, inner, text, align);
          break;
        default:
          d.Text(gc->text, inner, text, align);
      }
    }
  }
  // Grid lines after the cells, along the right and bottom edge of each,
  // as far as the cells reach; beyond the table's frame nothing shows.
  d.dc_.SetPen(wxPen(ControlPainter::Colour(kGridLine)));
  const auto reach = [](int count, int first, int end, auto sizeOf) {
    int at = first;
    for (int i = 0; i < count && at <= end; ++i) at += sizeOf(i);
    return std::min(at, end + 1);
  };
  const int right = reach(t.Cols(), firstX, box.GetRight(), [&](int c) { return t.ColumnWidth(c); });
  const int bottom = reach(t.Rows(), firstY, box.GetBottom(), [&](int r) { return t.RowHeight(r); });
  const auto lines = [](int count, int first, int end, int from, int to, auto sizeOf, auto draw) {
    for (int i = 0, at = first; i < count && at <= end; ++i) {
      at += sizeOf(i);
      if (at - 1 >= from && at - 1 <= to) draw(at - 1);
    }
  };
  if (t.gridLines & GVL_VERT)
    lines(t.Cols(), firstX, box.GetRight(), visible.x, visible.GetRight(), [&](int c) { return t.ColumnWidth(c); },
          [&](int x) { d.dc_.DrawLine(x, firstY, x, bottom); });
  if (t.gridLines & GVL_HORZ)
    lines(t.Rows(), firstY, box.GetBottom(), visible.y, visible.GetBottom(), [&](int r) { return t.RowHeight(r); },
          [&](int y) { d.dc_.DrawLine(firstX, y, right, y); });
}

}  // namespace

std::vector<wxRect> ControlPainter::TabHeaderRects(wxDC& dc, const CQKTab& tab, const wxRect& box) {
  dc.SetFont(MakeFont(DefaultControlFont()));
  std::vector<wxRect> items;
  for (const Rect& r : tab.HeaderItems(Rect{box.x, box.y, box.x + box.width, box.y + box.height}))
    items.push_back(WxRect(r, wxPoint(0, 0)));
  return items;
}

namespace {

void PaintTab(Drawing& d, ControlPainter& painter, const CQKTab& tab, const wxRect& box) {
  const Rect own{0, 0, box.width, box.height};
  const int header = CQKTab::DisplayRect(own, tab.HeaderRows(box.width)).top - GetSysMetric(SysMetric::TabInset);
  d.dc_.SetFont(ControlPainter::MakeFont(DefaultControlFont()));
  const wxRect area(box.x, box.y + header, box.width, std::max(0, box.height - header));
  d.Fill(area, Sys(SysColour::ButtonFace));
  d.Frame(area, Sys(SysColour::ButtonShadow));
  const std::vector<wxRect> items = ControlPainter::TabHeaderRects(d.dc_, tab, box);
  for (int i = 0; i < int(items.size()); ++i) {
    const wxRect& item = items[size_t(i)];
    d.Fill(item, i == tab.currentPage ? Sys(SysColour::Window) : Sys(SysColour::ButtonFace));
    d.Frame(item, Sys(SysColour::ButtonShadow));
    d.Text(tab.pages[i].title, item, tab.enabled ? Sys(SysColour::WindowText) : kDisabledText, 1);
  }
  if (tab.shownPage < 0 || tab.shownPage >= tab.GetPageCount()) return;
  const Page& page = tab.pages[tab.shownPage];
  const wxRect display = WxRect(tab.PageRect(own), box.GetTopLeft());
  d.Fill(display, page.backColour);
  wxDCClipper clip(d.dc_, display);
  if (std::optional<std::filesystem::path> file = FindResourceFile(page.backImage)) {
    wxLogNull quiet;
    const std::string p = file->u8string();
    wxImage image(wxString::FromUTF8(p.data(), p.size()));
    if (image.IsOk()) d.dc_.DrawBitmap(wxBitmap(image), display.GetTopLeft(), true);
  }
  // Only the page's controls that reach into the part to be painted (the
  // update region), with the margin the theme may draw beyond a control.
  wxRect clipBox;
  const bool clipped = d.dc_.GetClippingBox(clipBox);
  for (auto it = page.nodes.rbegin(); it != page.nodes.rend(); ++it) {
    if (clipped && !WxRect(it->rect, display.GetTopLeft()).Inflate(kNativeMargin).Intersects(clipBox)) continue;
    painter.Paint(d.dc_, *it, display.GetTopLeft());
  }
}

void PaintPicture(Drawing& d, const CQKPicture& r, const wxRect& box) {
  d.Frame(box, Sys(SysColour::ButtonShadow));
  std::optional<std::filesystem::path> file = FindResourceFile(r.imageName);
  if (!file) return;
  wxLogNull quiet;
  const std::string p = file->u8string();
  wxImage image(wxString::FromUTF8(p.data(), p.size()));
  if (!image.IsOk()) return;
  wxDCClipper clip(d.dc_, Shrunk(box, 1));
  d.dc_.DrawBitmap(wxBitmap(image), box.x + 1, box.y + 1, true);
}

// An edit-like frame: the native text frame, filled inside with the colour.
// A background of -1 keeps only the outline, so the surface shows through.
wxRect TextFrame(Drawing& d, const wxRect& box, COLORREF back, bool enabled) {
  if (back == kTransparentColour)
    d.Frame(box, Sys(SysColour::ButtonShadow));
  else
    d.Native(NativeOp::TextCtrl, box, enabled ? 0 : int(wxCONTROL_DISABLED));
  const wxRect inner = Shrunk(box, 2);
  d.Fill(inner, back);
  return inner;
}

// The date a date box shows, formatted once a day.
const std::u16string& TodayText() {
  static wxDateTime day;
  static std::u16string text;
  const wxDateTime today = wxDateTime::Today();
  if (!day.IsValid() || day != today) {
    day = today;
    text = Utf8ToWide(today.Format("%Y/%m/%d").utf8_string());
  }
  return text;
}

// A text frame with a drop button at its right: combo boxes and date boxes.
// Answers the text area left of the button.
wxRect DropBox(Drawing& d, const wxRect& box, bool enabled) {
  wxRect inner = TextFrame(d, box, Sys(SysColour::Window), enabled);
  d.Native(NativeOp::DropButton, wxRect(inner.GetRight() - 16, inner.y, 17, inner.height), d.Flags(enabled));
  inner.width = std::max(0, inner.width - 17);
  return inner;
}

}  // namespace

wxColour ControlPainter::Colour(COLORREF c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

wxFont ControlPainter::MakeFont(const LOGFONTW& f) {
  // Making a toolkit font asks the font configuration; a design holds few
  // distinct fonts, so each is made once.
  static std::map<std::string, wxFont> made;
  const std::string key(reinterpret_cast<const char*>(&f), sizeof f);
  if (auto it = made.find(key); it != made.end()) return it->second;
  if (made.size() > 256) made.clear();
  wxFont font;
  if (f.lfFaceName[0] != 0) {
    const int height = f.lfHeight == 0 ? 12 : std::abs(f.lfHeight);
    font = wxFont(wxFontInfo(wxSize(0, height))
                      .FaceName(Wx(f.FaceName()))
                      .Italic(f.lfItalic != 0)
                      .Underlined(f.lfUnderline != 0)
                      .Strikethrough(f.lfStrikeOut != 0));
    if (font.IsOk() && f.lfWeight > 0) font.SetNumericWeight(std::clamp(int(f.lfWeight), 1, 1000));
  }
  if (!font.IsOk()) {
    static bool logged = false;
    if (!logged && f.lfFaceName[0] != 0) {
      logged = true;
      wxLogDebug("a designed control's font could not be made; the GUI font stands in");
    }
    font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  }
  made.emplace(key, font);
  return font;
}

const wxBitmap& ControlPainter::TimerPicture() {
  static const wxBitmap picture = [] {
    wxBitmap bitmap(20, 20, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(Colour(0x00F0F0F0)));
    dc.Clear();
    // A clock: a dark rim, a white face, the twelve-o'clock tick and two hands.
    dc.SetPen(wxPen(Colour(0x00404040), 2));
    dc.SetBrush(wxBrush(Colour(0x00FFFFFF)));
    dc.DrawCircle(10, 10, 8);
    dc.SetPen(wxPen(Colour(0x00000000), 1));
    dc.DrawLine(10, 3, 10, 5);
    dc.DrawLine(10, 10, 10, 5);
    dc.SetPen(wxPen(Colour(0x000000C0), 2));
    dc.DrawLine(10, 10, 14, 12);
    dc.SelectObject(wxNullBitmap);
    return bitmap;
  }();
  return picture;
}

void ControlPainter::Paint(wxDC& dc, const ControlNode& node, const wxPoint& origin) {
  Drawing d(dc, window_);
  const wxRect box = WxRect(node.rect, origin);
  if (box.width <= 0 || box.height <= 0) return;
  const COLORREF face = Sys(SysColour::ButtonFace);
  const COLORREF window = Sys(SysColour::Window);
  const COLORREF text = Sys(SysColour::WindowText);
  auto textColour = [&](bool enabled, COLORREF c = 0) { return enabled ? c : kDisabledText; };
  dc.SetFont(MakeFont(DefaultControlFont()));
  std::visit(
      [&](const auto& r) {
        using R = std::decay_t<decltype(r)>;
        if constexpr (std::is_same_v<R, CQKStatic>) {
          PaintLabel(d, r, box);
        } else if constexpr (std::is_same_v<R, CQKButton>) {
          dc.SetFont(MakeFont(r.font));
          if (r.backColour == kTransparentColour)
            d.Frame(box, Sys(SysColour::ButtonShadow));
          else
            d.Native(NativeOp::PushButton, box, d.Flags(r.enabled));
          d.Text(r.text, Shrunk(box, 3), textColour(r.enabled, r.textColour), 1);
        } else if constexpr (std::is_same_v<R, CQKEdit>) {
          dc.SetFont(MakeFont(r.font));
          wxRect inner = TextFrame(d, box, r.backColour, r.enabled);
          const int bar = 16;
          if (r.ShowsVScroll()) {
            d.Fill(wxRect(inner.GetRight() - bar + 1, inner.y, bar, inner.height), face);
            inner.width -= bar;
          }
          if (r.ShowsHScroll()) {
            d.Fill(wxRect(inner.x, inner.GetBottom() - bar + 1, inner.width, bar), face);
            inner.height -= bar;
          }
          const std::u16string shown = r.password ? std::u16string(r.text.size(), u'*') : r.text;
          d.Text(shown, Shrunk(inner, 2, 1), textColour(r.enabled, r.textColour), r.alignment, !r.multiLine);
        } else if constexpr (std::is_same_v<R, CQKRadio> || std::is_same_v<R, CQKCheck>) {
          const wxRect mark(r.leftText ? box.GetRight() - 13 : box.x, box.y + (box.height - 13) / 2, 13, 13);
          if constexpr (std::is_same_v<R, CQKRadio>)
            d.Native(NativeOp::Radio, mark, d.Flags(r.enabled, r.checked));
          else
            d.Native(NativeOp::Check, mark, d.Flags(r.enabled, r.checked));
          const wxRect label(r.leftText ? box.x : box.x + 17, box.y, std::max(0, box.width - 17), box.height);
          d.Text(r.text, label, textColour(r.enabled, text), r.leftText ? 2 : 0);
        } else if constexpr (std::is_same_v<R, CQKComboBox>) {
          const wxRect combo(box.x, box.y, box.width, std::min(box.height, GetSysMetric(SysMetric::ComboHeight)));
          const wxRect inner = DropBox(d, combo, r.enabled);
          const int sel = r.NormalInitialSel();
          if (sel >= 0) d.Text(r.items[sel], Shrunk(inner, 2, 0), textColour(r.enabled, text));
        } else if constexpr (std::is_same_v<R, CQKGroupBox>) {
          PaintGroupBox(d, r, box);
        } else if constexpr (std::is_same_v<R, CQKListBox>) {
          d.Fill(box, window);
          d.Frame(box, Sys(SysColour::ButtonShadow));
          const int caption = 20;
          const wxRect band(box.x + 1, box.y + 1, box.width - 2, std::min(caption, box.height - 2));
          d.Fill(band, face);
          d.Text(r.text, Shrunk(band, 3, 0), textColour(r.enabled, text));
          int y = band.GetBottom() + 2;
          for (const auto& item : r.items) {
            if (y + 16 > box.GetBottom()) break;
            d.Text(item, wxRect(box.x + 4, y, box.width - 8, 16), textColour(r.enabled, text));
            y += 16;
          }
        } else if constexpr (std::is_same_v<R, CQKProgress>) {
          d.Native(NativeOp::Gauge, box,
                          (r.vertical ? int(wxCONTROL_SPECIAL) : 0) | d.Flags(r.enabled));
        } else if constexpr (std::is_same_v<R, CQKDate>) {
          const wxRect inner = DropBox(d, box, r.enabled);
          d.Text(TodayText(), Shrunk(inner, 2, 0),
                 textColour(r.enabled, text));
        } else if constexpr (std::is_same_v<R, CQKPicture>) {
          PaintPicture(d, r, box);
        } else if constexpr (std::is_same_v<R, CQKSlider>) {
          d.Fill(box, face);
          const wxColour thumb = Colour(r.enabled ? 0x00D77800 : kDisabledText);
          dc.SetPen(wxPen(Colour(Sys(SysColour::ButtonShadow))));
          dc.SetBrush(wxBrush(thumb));
          if (r.vertical) {
            dc.DrawRectangle(box.x + box.width / 2 - 2, box.y + 4, 4, std::max(0, box.height - 8));
            dc.DrawRectangle(box.x + box.width / 2 - 8, box.y + 4, 16, 8);
          } else {
            dc.DrawRectangle(box.x + 4, box.y + box.height / 2 - 2, std::max(0, box.width - 8), 4);
            dc.DrawRectangle(box.x + 4, box.y + box.height / 2 - 8, 8, 16);
          }
        } else if constexpr (std::is_same_v<R, CQKBrowse>) {
          const wxRect inner = TextFrame(d, box, window, r.enabled);
          const wxRect button(inner.GetRight() - 22, inner.y, 23, inner.height);
          d.Native(NativeOp::PushButton, button, d.Flags(r.enabled));
          d.Text(u"...", button, textColour(r.enabled, text), 1);
        } else if constexpr (std::is_same_v<R, CQKTab>) {
          PaintTab(d, *this, r, box);
        } else if constexpr (std::is_same_v<R, CQKTimer>) {
          dc.DrawBitmap(TimerPicture(), box.x, box.y);
        } else if constexpr (std::is_same_v<R, CQKHotKeyCtrl>) {
          const wxRect inner = TextFrame(d, box, window, r.enabled);
          d.Text(r.keyText.empty() ? std::u16string(u"无") : r.keyText, Shrunk(inner, 2, 0),
                 textColour(r.enabled, text));
        } else if constexpr (std::is_same_v<R, CQKExplorer>) {
          d.Fill(box, window);
          d.Frame(box, Sys(SysColour::ButtonShadow));
          d.Text(r.url, Shrunk(box, 4, 2), text, 0, false);
        } else if constexpr (std::is_same_v<R, CGridCtrl>) {
          PaintTable(d, r, box);
        }
      },
      node.record);
}
