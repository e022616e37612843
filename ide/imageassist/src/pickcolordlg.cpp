#include "imageassist/pickcolordlg.h"

#include <gtk/gtk.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/rawbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "frame/desktop.h"
#include "imageassist/imageassistdlg.h"
#include "imageassist/snapshotview.h"
#include "imagecore/magnify.h"
#include "imagecore/pickertext.h"
#include "imagewidgets/pictureload.h"
#include "imagewidgets/widgets.h"
#include "platform/keystate.h"
#include "platform/msgbox.h"
#include "platform/screen.h"
#include "shellwidgets/colorstatic.h"
// After the toolkit: Xlib defines None and Status.
#include <gdk/gdkx.h>

namespace {

wxString U(const char* text) { return wxString::FromUTF8(text); }

// Check box, coordinates, swatch, colour, tolerance of rows 1 to 10.
constexpr int kRowIds[10][5] = {
    {1030, 1028, 1060, 1029, 1058}, {1033, 1031, 1061, 1032, 1059}, {1036, 1034, 1062, 1035, 1070},
    {1039, 1037, 1063, 1038, 1071}, {1042, 1040, 1064, 1041, 1072}, {1045, 1043, 1065, 1044, 1073},
    {1048, 1046, 1066, 1047, 1074}, {1051, 1049, 1067, 1050, 1075}, {1054, 1052, 1068, 1053, 1076},
    {1057, 1055, 1069, 1056, 1077},
};
constexpr uint32_t kNoteColour = 0x327906;  // RGB(6, 121, 50)

wxString ColourText(uint32_t colorref) { return wxString::FromUTF8(qk::image::ColourText(colorref)); }

// The text broken into lines no wider than `width` on the window's font,
// character by character (the texts are Chinese, without spaces).
wxString Wrapped(wxWindow* window, const wxString& text, int width) {
  wxClientDC dc(window);
  dc.SetFont(window->GetFont());
  wxString out, line;
  for (wxUniChar ch : text) {
    if (ch == '\n') {
      out += line + "\n";
      line.clear();
      continue;
    }
    if (!line.empty() && dc.GetTextExtent(line + ch).x > width) {
      out += line + "\n";
      line.clear();
    }
    line += ch;
  }
  return out + line;
}

// The view whose picture lies under the screen point: a snapshot view on a
// page of the snapshot tabs (not one of its scroll bars).
CMyShowImageDlg* ViewAt(const wxPoint& screen) {
  // Only the shown tab's view can be under the pointer; its picture area
  // leaves the scroll bars out.
  CMyShowImageDlg* view = g_imageAssistantDlg ? g_imageAssistantDlg->tabs()->ActiveView() : nullptr;
  if (!view || !view->IsShownOnScreen()) return nullptr;
  return view->GetScreenRect().Contains(screen) ? view : nullptr;
}

// The pointer on the screen (sx, sy) and in the view's client area: the
// pointer followed over the native window that holds the view's drawing
// window (told by its events, asked for in one request when they do not
// tell), whose offset in it the toolkit keeps without asking the server. A
// view drawn right to left, or without a drawing window of its own, asks the
// server for its place.
bool PointerOverView(wxWindow* view, int& sx, int& sy, wxPoint& client) {
  GdkWindow* w = view->GTKGetDrawingWindow();
  int ox = 0, oy = 0;
  while (w && !gdk_window_has_native(w)) {
    int px = 0, py = 0;
    gdk_window_get_position(w, &px, &py);
    ox += px;
    oy += py;
    w = gdk_window_get_parent(w);
  }
  if (w && GDK_IS_X11_WINDOW(w) && view->GetLayoutDirection() != wxLayout_RightToLeft) {
    int wx = 0, wy = 0;
    if (!qk::screen::FollowPointer(gdk_x11_window_get_xid(w), sx, sy, wx, wy)) return false;
    client = wxPoint(wx - ox, wy - oy);
    return true;
  }
  if (!qk::screen::GetPointerPosition(sx, sy)) return false;
  client = wxPoint(sx, sy) - view->GetScreenPosition();
  return true;
}

}  // namespace

const char* const CMyPickColorDlg::kHeader = "         坐标         显示   颜色值        色偏        热键        ";

CMyPickColorDlg::CMyPickColorDlg(wxWindow* parent, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, 319, pos, size, wxBORDER_NONE | wxTAB_TRAVERSAL) {
  BuildControls();
  m_valueLabels = {label(kRed), label(kGreen), label(kBlue), label(kRgb), label(kBgr)};
  m_typedX = edit(kTypedX);
  m_typedY = edit(kTypedY);
  m_readSwatch = swatch(kReadSwatch);
  m_readTimer = qk::MakeUiTimer(this, kReadTimer);
  m_readTimer->Start(100);
  m_readSwatch->SetColor(0);
  swatch(kTypedSwatch)->SetColor(0);
  ShowColorValues(0);
  colorStatic(kHint)->SetTextColor(kNoteColour);
  colorStatic(kNote)->SetTextColor(kNoteColour);
  m_keyTimer = qk::MakeUiTimer(this, kKeyTimer);
  m_keyTimer->Start(100);
  for (Row& r : m_rows) r.tolerance->ChangeValue("000000");
}

CMyPickColorDlg::~CMyPickColorDlg() { qk::screen::StopFollowingPointer(); }

void CMyPickColorDlg::BuildControls() {
  const auto dlu = [this](int x, int y) { return ConvertDialogToPixels(wxSize(x, y)); };
  const int W = GetClientSize().x;
  const int gap = dlu(3, 3).x, line = dlu(0, 10).y, editH = dlu(0, 13).y;

  m_frame = new wxWindow(this, kMagnifier, wxPoint(2, 2), wxSize(kMagnifierSize, kMagnifierSize), wxBORDER_NONE);
  m_frame->SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_frame->Bind(wxEVT_PAINT, &CMyPickColorDlg::OnPaintFrame, this);
  m_square = qk::image::RgbPicture::Filled(20, 20, 0);
  PaintMagnifierBitmap();

  // The read-out beside the magnifier.
  const int rx = 2 + kMagnifierSize + gap * 2;
  int y = 4;
  const struct {
    int id;
    const char* text;
  } readouts[] = {{kRed, "R: 255"}, {kGreen, "G: 255"}, {kBlue, "B: 255"}, {kRgb, "RGB: FFFFFF"},
                  {kBgr, "BGR: FFFFFF"}};
  for (const auto& r : readouts) {
    new wxStaticText(this, r.id, U(r.text), wxPoint(rx, y), wxSize(W - rx - 2, line), wxST_NO_AUTORESIZE);
    y += line + gap;
  }
  new CColorPictureCtrl(this, kReadSwatch, wxPoint(rx, y), wxSize(std::min(W - rx - 4, dlu(40, 0).x), dlu(0, 28).y));

  // Typed coordinates.
  y = 2 + kMagnifierSize + gap * 2;
  int x = 2;
  const auto place = [&](wxWindow* w, int width) {
    w->SetSize(x, y, width, editH);
    x += width + gap;
  };
  place(new wxStaticText(this, wxID_ANY, "X:", wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT), dlu(9, 0).x);
  place(new wxTextCtrl(this, kTypedX, wxEmptyString), dlu(26, 0).x);
  place(new wxStaticText(this, wxID_ANY, "Y:", wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT), dlu(9, 0).x);
  place(new wxTextCtrl(this, kTypedY, wxEmptyString), dlu(26, 0).x);
  place(new wxStaticText(this, kTypedText, U("RGB: FFFFFF"), wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE),
        dlu(56, 0).x);
  place(new CColorPictureCtrl(this, kTypedSwatch), std::max(8, W - x - 4));
  for (int id : {kTypedX, kTypedY}) {
    wxTextCtrl* e = edit(id);
    e->Bind(wxEVT_TEXT, &CMyPickColorDlg::OnTypedChange, this);
    e->Bind(wxEVT_SET_FOCUS, [e](wxFocusEvent& event) {
      e->CallAfter([e] { e->SelectAll(); });
      event.Skip();
    });
  }
  y += editH + gap;
  new CColorStatic(this, kHint, U("提示:输入坐标则获取指定坐标颜色信息!"), wxPoint(2, y), wxSize(W - 4, line));
  y += line + gap;

  // The ten colour points.
  const int rowH = dlu(0, 14).y;
  auto* box = new wxStaticBox(this, wxID_ANY, U(kHeader), wxPoint(1, y), wxSize(W - 2, rowH * 10 + line * 2));
  (void)box;
  y += line + gap;
  const int widths[6] = {dlu(10, 0).x, dlu(36, 0).x, dlu(8, 0).x, dlu(35, 0).x, dlu(35, 0).x, 0};
  for (int n = 0; n < 10; ++n) {
    Row& r = m_rows[n];
    x = 5;
    const int* ids = kRowIds[n];
    r.check = new wxCheckBox(this, ids[0], wxEmptyString, wxPoint(x, y), wxSize(widths[0], editH));
    x += widths[0] + gap;
    r.point = new wxTextCtrl(this, ids[1], wxEmptyString, wxPoint(x, y), wxSize(widths[1], editH), wxTE_READONLY);
    x += widths[1] + gap;
    r.swatch = new CColorPictureCtrl(this, ids[2], wxPoint(x, y + 2), wxSize(widths[2], editH - 4));
    x += widths[2] + gap;
    r.colour = new wxTextCtrl(this, ids[3], wxEmptyString, wxPoint(x, y), wxSize(widths[3], editH), wxTE_READONLY);
    x += widths[3] + gap;
    r.tolerance = new wxTextCtrl(this, ids[4], wxEmptyString, wxPoint(x, y), wxSize(widths[4], editH));
    x += widths[4] + gap;
    r.key = new wxStaticText(this, wxID_ANY, wxString::Format("Alt + %d", (n + 1) % 10), wxPoint(x, y + 2),
                             wxSize(std::max(10, W - x - 4), line));
    r.check->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { BuildMultiPointString(); });
    for (wxTextCtrl* e : {r.point, r.colour, r.tolerance})
      e->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
        BuildMultiPointString();
        event.Skip();
      });
    y += rowH;
  }
  y += line + gap;

  // The range and the multi-point texts, copied by a double-click on their labels.
  const int labelW = dlu(36, 0).x;
  const struct {
    int label, edit;
    const char* text;
  } texts[] = {{kRangeLabel, kRange, "选择范围:"}, {kMultiLabel, kMulti, "多点找色:"}};
  for (const auto& t : texts) {
    auto* l = new CColorStatic(this, t.label, U(t.text), wxPoint(2, y + 2), wxSize(labelW, line));
    l->SetTextColor(0);
    new wxTextCtrl(this, t.edit, wxEmptyString, wxPoint(4 + labelW, y), wxSize(W - labelW - 8, editH), wxTE_READONLY);
    l->Bind(wxEVT_LEFT_DCLICK, [this, id = t.label](wxMouseEvent&) {
      if (id == kRangeLabel) CopyRangeText();
      else CopyMultiPointText();
    });
    y += editH + gap;
  }
  auto* note = new CColorStatic(this, kNote, wxEmptyString, wxPoint(2, y), wxSize(W - 4, std::max(line, GetClientSize().y - y - 2)));
  note->SetLabel(Wrapped(note,
                         U("提示:多点找色是以第一点为比对点,所以必须先选择第一点,再选其他点!") +
                             U("\n\n双击上面【选择范围】、【多点找色】标签内容,可以复制相应内容到剪切板!"),
                         W - 8));
}

wxTextCtrl* CMyPickColorDlg::edit(int id) const { return dynamic_cast<wxTextCtrl*>(FindWindow(id)); }
wxStaticText* CMyPickColorDlg::label(int id) const { return dynamic_cast<wxStaticText*>(FindWindow(id)); }
CColorPictureCtrl* CMyPickColorDlg::swatch(int id) const { return dynamic_cast<CColorPictureCtrl*>(FindWindow(id)); }
CColorStatic* CMyPickColorDlg::colorStatic(int id) const { return dynamic_cast<CColorStatic*>(FindWindow(id)); }

void CMyPickColorDlg::SetLabelIfNew(wxStaticText* l, const wxString& text) {
  if (l && l->GetLabel() != text) l->SetLabel(text);
}

void CMyPickColorDlg::SetLabelIfNew(int id, const wxString& text) { SetLabelIfNew(label(id), text); }

void CMyPickColorDlg::ShowColorValues(uint32_t c) {
  const unsigned r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
  SetLabelIfNew(m_valueLabels[0], wxString::Format("R: %02X", r));
  SetLabelIfNew(m_valueLabels[1], wxString::Format("G: %02X", g));
  SetLabelIfNew(m_valueLabels[2], wxString::Format("B: %02X", b));
  SetLabelIfNew(m_valueLabels[3], wxString::Format("RGB:%06X", r * 65536 + g * 256 + b));
  SetLabelIfNew(m_valueLabels[4], wxString::Format("BGR:%06X", c & 0xFFFFFF));
  if (m_readSwatch->GetColor() != c) m_readSwatch->SetColor(c);
}

void CMyPickColorDlg::DrawMagnifier(int x, int y) {
  // The 20 x 20 square from (x - 10, y - 10); what lies off the screen is black.
  qk::image::RgbPicture square = qk::image::RgbPicture::Filled(20, 20, 0);
  if (std::optional<qk::image::RgbPicture> part = qk::image::CaptureScreenRect(x - 10, y - 10, x + 10, y + 10))
    qk::image::StretchInto(*part, 0, 0, part->width, part->height, square, std::max(0, 10 - x), std::max(0, 10 - y),
                           part->width, part->height);
  m_color = square.Pixel(10, 10);
  // The same square shows the same magnifier: nothing to draw again.
  if (square.rgb == m_square.rgb && m_magnifierBitmap.IsOk()) return;
  m_square = std::move(square);
  PaintMagnifierBitmap();
  m_frame->Refresh(false);
}

void CMyPickColorDlg::PaintMagnifierBitmap() {
  // Drawn straight into the kept bitmap's pixels; a new bitmap only when the
  // kept one is shared with a copy someone holds.
  using Format = wxNativePixelFormat;
  constexpr bool packedRgb = Format::BitsPerPixel == 24 && Format::RED == 0 && Format::GREEN == 1 && Format::BLUE == 2;
  if (packedRgb) {
    const wxObjectRefData* shared = m_magnifierBitmap.IsOk() ? m_magnifierBitmap.GetRefData() : nullptr;
    if (!shared || shared->GetRefCount() > 1 || m_magnifierBitmap.GetDepth() != 24)
      m_magnifierBitmap = wxBitmap(kMagnifierSize, kMagnifierSize, 24);
    wxNativePixelData data(m_magnifierBitmap);
    if (data && data.GetWidth() == kMagnifierSize && data.GetHeight() == kMagnifierSize) {
      wxNativePixelData::Iterator start(data);
      qk::image::DrawPickerMagnifier(m_square, reinterpret_cast<uint8_t*>(start.m_ptr),
                                     static_cast<size_t>(data.GetRowStride()), kMagnifierSize, kMagnifierSize);
      return;
    }
  }
  m_magnifierBitmap = qk::image::ToBitmap(qk::image::PickerMagnifier(m_square, kMagnifierSize, kMagnifierSize));
}

void CMyPickColorDlg::OnPaintFrame(wxPaintEvent&) {
  // The magnifier of the last read-out: a repaint reads nothing again, so the
  // current colour stays the one the current point was read with.
  wxPaintDC dc(m_frame);
  if (m_magnifierBitmap.IsOk()) dc.DrawBitmap(m_magnifierBitmap, 0, 0);
}

void CMyPickColorDlg::ReadOut() {
  CMyShowImageDlg* view = g_imageAssistantDlg ? g_imageAssistantDlg->tabs()->ActiveView() : nullptr;
  if (!IsShownOnScreen() || !view || !view->IsShownOnScreen()) {
    // Nothing to read: the pointer's events stop until the next read-out.
    qk::screen::StopFollowingPointer();
    return;
  }
  int sx = 0, sy = 0;
  wxPoint client;
  if (!PointerOverView(view, sx, sy, client)) return;
  if (!g_SnapshotViewRect.Contains(client)) return;
  m_point = wxPoint(client.x + g_SnapshotScrollPos.x, client.y + g_SnapshotScrollPos.y);
  DrawMagnifier(sx, sy);
  const wxString tx = wxString::Format("%d", m_point.x), ty = wxString::Format("%d", m_point.y);
  if (m_typedX->GetValue() != tx) m_typedX->SetValue(tx);
  if (m_typedY->GetValue() != ty) m_typedY->SetValue(ty);
  ShowColorValues(m_color);
}

void CMyPickColorDlg::PollHotKeys() {
  if (!IsShownOnScreen()) return;
  const std::optional<qk::screen::KeyboardState> keys = qk::screen::ReadKeyboardState();
  if (!keys || !keys->IsDown(qk::screen::kVirtualKeyAlt)) return;
  for (int digit = 0; digit <= 9; ++digit) {
    if (keys->IsDown('0' + digit)) {
      SetPointFromCursor(digit == 0 ? 10 : digit);
      return;
    }
  }
}

void CMyPickColorDlg::OnUiTimer(int id) {
  if (id == kReadTimer) ReadOut();
  else if (id == kKeyTimer) PollHotKeys();
}

void CMyPickColorDlg::SetPointFromCursor(int n) {
  if (n < 1 || n > 10) return;
  Row& r = m_rows[n - 1];
  r.point->ChangeValue(wxString::Format("%d,%d", m_point.x, m_point.y));
  r.colour->ChangeValue(ColourText(m_color));
  r.swatch->SetColor(m_color);
  BuildMultiPointString();
}

void CMyPickColorDlg::SetPointFromPicture(int n, const wxPoint& screen) {
  if (n < 1 || n > 10) return;
  CMyShowImageDlg* view = ViewAt(screen);
  if (!view) return;
  const wxPoint client = view->ScreenToClient(screen);
  const wxPoint p(client.x + g_SnapshotScrollPos.x, client.y + g_SnapshotScrollPos.y);
  const uint32_t colour = GetSnapshotPixel(p.x, p.y);
  Row& r = m_rows[n - 1];
  // The edits' change notices rebuild the multi-point string.
  r.point->SetValue(wxString::Format("%d,%d", p.x, p.y));
  r.colour->SetValue(ColourText(colour));
  r.swatch->SetColor(colour & 0xFFFFFF);
}

void CMyPickColorDlg::BuildMultiPointString() {
  std::array<qk::image::ColourPointRow, 10> rows;
  for (size_t i = 0; i < rows.size(); ++i)
    rows[i] = {m_rows[i].check->GetValue(), m_rows[i].point->GetValue().utf8_string(),
               m_rows[i].colour->GetValue().utf8_string(), m_rows[i].tolerance->GetValue().utf8_string()};
  if (const std::optional<std::string> text = qk::image::MultiPointString(rows))
    edit(kMulti)->ChangeValue(wxString::FromUTF8(*text));
}

void CMyPickColorDlg::OnTypedChange(wxCommandEvent& event) {
  auto* e = dynamic_cast<wxTextCtrl*>(event.GetEventObject());
  if (!e) return;
  const wxString text = e->GetValue();
  size_t cut = 0;
  while (cut < text.length() && text[cut] >= '0' && text[cut] <= '9') ++cut;
  if (cut < text.length()) {
    e->ChangeValue(text.Left(cut));
    e->SetInsertionPoint(static_cast<long>(cut));
  }
  if (cut > 0) ShowTypedPixel();
}

void CMyPickColorDlg::ShowTypedPixel() {
  const int x = qk::image::DigitsValue(m_typedX->GetValue().utf8_string());
  const int y = qk::image::DigitsValue(m_typedY->GetValue().utf8_string());
  CMyShowImageDlg* view = g_imageAssistantDlg ? g_imageAssistantDlg->tabs()->ActiveView() : nullptr;
  if (!view || !view->picture()) {
    SetLabelIfNew(kTypedText, wxString::Format("RGB: %06X", 0));
    swatch(kTypedSwatch)->SetColor(0);
    return;
  }
  const qk::image::RgbPicture& picture = *view->picture();
  if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) {
    SetLabelIfNew(kTypedText, U("坐标越界"));
    return;
  }
  const uint32_t c = picture.Pixel(x, y);
  SetLabelIfNew(kTypedText, "RGB: " + ColourText(c));
  swatch(kTypedSwatch)->SetColor(c);
}

void CMyPickColorDlg::SetRangeText(const wxString& text) { edit(kRange)->ChangeValue(text); }

void CMyPickColorDlg::CopyRangeText() {
  const wxString text = edit(kRange)->GetValue();
  if (text.empty() || !SetClipboardText(text)) return;
  QkMessageBox(U("选择范围内容已经复制到剪切板中!"));
}

void CMyPickColorDlg::CopyMultiPointText() {
  const wxString text = edit(kMulti)->GetValue();
  if (text.empty() || !SetClipboardText(text)) return;
  QkMessageBox(U("多点颜色内容已经复制到剪切板中!"));
}
