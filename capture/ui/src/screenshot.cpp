#include <gdk/gdkx.h>
#include <cairo.h>
#include <gtk/gtk.h>
#include <wx/clipbrd.h>
#include <wx/dcclient.h>
#include <wx/graphics.h>

#include <ctime>

#include "capture/folders.h"
#include "capture/resources.h"
#include "capture/windows.h"
#include "imagewidgets/pictureload.h"
#include "platform/choosers.h"
#include "platform/screen.h"

// Last: Xlib's macros (None, Bool) would break the headers above.
#include <X11/Xlib.h>

namespace lx {
namespace {

using qk::image::CMyTracker;
using qk::image::RgbPicture;
using qk::image::TrackRect;

const wxString U(const char* s) { return wxString::FromUTF8(s); }

constexpr uint32_t kTrackerColour = 0x82640A;  // RGB(10,100,130) as COLORREF
const wxColour kTrackerWx(10, 100, 130);
constexpr int kHelpLeft = 10, kHelpTop = 10, kHelpFromRight = 180;
const wxSize kHelpSize(175, 146);
const TrackRect kNoRect{-1, -1, -1, -1};

// The cursor of a handle (after inversion), as an index into 151..156.
int CursorOfHandle(int handle) {
  switch (handle) {
    case 0: case 2: return 1;  // 152
    case 1: case 3: return 2;  // 153
    case 4: case 6: return 5;  // 156
    case 5: case 7: return 4;  // 155
    case CMyTracker::kMove: return 3;  // 154
    default: return 0;  // 151
  }
}

wxCursor CursorOf(int id) {
  wxImage image = LxImage(id);
  if (!image.IsOk()) return *wxCROSS_CURSOR;
  image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, image.GetWidth() / 2);
  image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, image.GetHeight() / 2);
  return wxCursor(image);
}

wxRect ToWx(const TrackRect& r) { return wxRect(r.left, r.top, r.Width(), r.Height()); }

// The pixel as the screen shows it; black off the screen.
uint32_t ShownPixel(const wxPoint& at) {
  std::optional<RgbPicture> p = qk::image::CaptureScreenRect(at.x, at.y, at.x + 1, at.y + 1);
  return p && !p->empty() ? p->Pixel(0, 0) : 0;
}

void ToClipboard(const RgbPicture& picture) {
  if (!wxTheClipboard->Open()) return;
  wxTheClipboard->Clear();
  wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(qk::image::ToImage(picture))));
  wxTheClipboard->Close();
}

// Takes the window out of the window manager's hands before it maps: it
// stands above every managed window and takes no frame.
void MakeOverrideRedirect(wxWindow* window) {
  GtkWidget* widget = window->GetHandle();
  gtk_widget_realize(widget);
  if (GdkWindow* gdk = gtk_widget_get_window(widget)) gdk_window_set_override_redirect(gdk, TRUE);
}

// Gives the window the keyboard once the server mapped it: no window manager
// hands the focus to a window that is none of its own. A refusal (the window
// went away meanwhile) is trapped, never an X error.
gboolean TakeFocusOnMap(GtkWidget* widget, GdkEvent*, gpointer) {
  GdkWindow* gdk = gtk_widget_get_window(widget);
  if (!gdk || !GDK_IS_X11_WINDOW(gdk)) return FALSE;
  GdkDisplay* display = gdk_window_get_display(gdk);
  Display* d = GDK_WINDOW_XDISPLAY(gdk);
  gdk_x11_display_error_trap_push(display);
  XRaiseWindow(d, GDK_WINDOW_XID(gdk));
  XSetInputFocus(d, GDK_WINDOW_XID(gdk), RevertToParent, CurrentTime);
  gdk_x11_display_error_trap_pop_ignored(display);
  return FALSE;
}

}  // namespace

CMyEdit::CMyEdit(wxWindow* parent, int screenWidth)
    : wxWindow(parent, 1099, wxPoint(kHelpLeft, kHelpTop), kHelpSize, wxBORDER_NONE), m_screenWidth(screenWidth) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  const wxImage picture = LxImage(kIdHelpPicture);
  if (picture.IsOk()) m_background = wxBitmap(picture);
  SetFont(wxFont(wxFontInfo(9)));
  Bind(wxEVT_PAINT, &CMyEdit::OnPaint, this);
  // Out of the pointer's way, to the other top corner, as soon as the
  // pointer is over it (a late motion after the jump moves nothing).
  auto jump = [this](wxMouseEvent& event) {
    event.Skip();
    if (!GetScreenRect().Contains(wxGetMousePosition())) return;
    const int x = GetPosition().x == kHelpLeft ? m_screenWidth - kHelpFromRight : kHelpLeft;
    Move(x, kHelpTop);
  };
  Bind(wxEVT_ENTER_WINDOW, jump);
  Bind(wxEVT_MOTION, jump);
}

void CMyEdit::SetHelpText(const wxString& text) {
  if (text == m_text) return;
  m_text = text;
  Refresh();
}

void CMyEdit::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  if (m_background.IsOk()) dc.DrawBitmap(m_background, 0, 0, false);
  else dc.Clear();
  dc.SetFont(GetFont());
  dc.SetTextForeground(*wxWHITE);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  // Rows 13 pixels apart, empty ones half as tall, so that the longest
  // help fits the picture.
  const int line = 13;
  wxString rest = m_text;
  rest.Replace("\r\n", "\n");
  int y = 1;
  for (const wxString& row : wxSplit(rest, '\n', '\0')) {
    if (row.empty()) {
      y += line / 2;
      continue;
    }
    dc.DrawText(row, 1, y);
    y += line;
  }
}

CCatchScreenDlg::CCatchScreenDlg(wxWindow* owner, CMyInterfacePropSheet* sheet)
    : m_sheet(sheet), m_tracker(TrackRect{-1, -2, -3, -4}, CMyTracker::kSolidLine | CMyTracker::kHandlesOutside |
                                                              CMyTracker::kHandlesAstride) {
  m_tracker.colour = kTrackerColour;
  const qk::screen::ScreenSize screen = qk::screen::GetScreenSize();
  m_width = screen.width;
  m_height = screen.height;
  // The frozen picture: the screen before this window shows.
  MakeFrozenSurface();

  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(owner, 150, wxString(), wxPoint(0, 0), wxSize(m_width, m_height),
         wxBORDER_NONE | wxSTAY_ON_TOP | wxFRAME_NO_TASKBAR | wxWANTS_CHARS);
  MakeOverrideRedirect(this);
  g_signal_connect(GetHandle(), "map-event", G_CALLBACK(TakeFocusOnMap), nullptr);
  SetSize(0, 0, m_width, m_height);

  SetCursor(Cursor(0));
  m_cursorShown = 0;

  m_help = new CMyEdit(this, m_width);
  m_help->SetCursor(Cursor(0));

  m_menu.Append(LxMenuItemId(ID_SHOT_SAVE), U("保存位图"));
  auto* edit = new wxMenu;
  edit->Append(LxMenuItemId(ID_SHOT_TRANSPARENT), U("LX制透明图"));
  edit->Append(LxMenuItemId(ID_SHOT_PAINT), U("系统画板"));
  m_menu.AppendSubMenu(edit, U("编辑位图"));
  m_menu.AppendSeparator();
  m_menu.Append(LxMenuItemId(ID_SHOT_DROP), U("退出"));

  {
    wxClientDC dc(this);
    dc.SetFont(wxFont(wxFontInfo(9)));
    wxCoord w = 0, h = 0, descent = 0, leading = 0;
    dc.GetTextExtent(U("顶点位置  "), &w, &h, &descent, &leading);
    m_readoutCell = wxSize(w, h + leading);
  }

  Bind(wxEVT_PAINT, &CCatchScreenDlg::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CCatchScreenDlg::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &CCatchScreenDlg::OnLeftUp, this);
  Bind(wxEVT_LEFT_DCLICK, &CCatchScreenDlg::OnLeftDClick, this);
  Bind(wxEVT_MOTION, &CCatchScreenDlg::OnMotion, this);
  Bind(wxEVT_RIGHT_DOWN, &CCatchScreenDlg::OnRightDown, this);
  Bind(wxEVT_RIGHT_UP, &CCatchScreenDlg::OnRightUp, this);
  Bind(wxEVT_CHAR_HOOK, &CCatchScreenDlg::OnCharHook, this);
  Bind(wxEVT_MENU, &CCatchScreenDlg::OnMenu, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { CancelTracking(); });
  // The help box keeps its own size: a sole child is not stretched over
  // the window.
  Bind(wxEVT_SIZE, [](wxSizeEvent&) {});
  Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
    event.Skip();
    if (event.IsShown()) CallAfter([this] { OnShown(); });
  });
  // Nothing else closes it: no caption, no close box.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
    if (IsModal()) EndModal(wxID_CANCEL);
    else Hide();
  });
  UpdateHelp(wxGetMousePosition());
}

CCatchScreenDlg::~CCatchScreenDlg() {
  if (HasCapture()) ReleaseMouse();
  if (m_surface) cairo_surface_destroy(m_surface);
}

void CCatchScreenDlg::MakeFrozenSurface() {
  if (m_width <= 0 || m_height <= 0) return;
  // Read straight into an image surface in the paint's own format: a
  // repaint sends only the damaged rectangles' pixels, with no copy of the
  // whole picture between. The RGB copy is made when first asked for.
  m_surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, m_width, m_height);
  if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(m_surface);
    m_surface = nullptr;
    return;
  }
  cairo_surface_flush(m_surface);
  if (!qk::screen::CaptureScreenXrgb(m_width, m_height, cairo_image_surface_get_data(m_surface),
                                     static_cast<size_t>(cairo_image_surface_get_stride(m_surface)))) {
    cairo_surface_destroy(m_surface);
    m_surface = nullptr;
    return;
  }
  cairo_surface_mark_dirty(m_surface);
}

const RgbPicture& CCatchScreenDlg::frozen() const {
  if (m_surface && m_frozen.empty()) {
    m_frozen.width = m_width;
    m_frozen.height = m_height;
    m_frozen.rgb.resize(static_cast<size_t>(m_width) * m_height * 3);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    uint8_t* to = m_frozen.rgb.data();
    for (int y = 0; y < m_height; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
      for (int x = 0; x < m_width; ++x, to += 3) {
        to[0] = static_cast<uint8_t>(row[x] >> 16);
        to[1] = static_cast<uint8_t>(row[x] >> 8);
        to[2] = static_cast<uint8_t>(row[x]);
      }
    }
  }
  return m_frozen;
}

void CCatchScreenDlg::OnShown() {
  SetFocus();
  UpdateHelp(wxGetMousePosition());
}

void CCatchScreenDlg::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  // Only the damaged rectangles of the frozen picture are sent again.
  wxGraphicsContext* gc = dc.GetGraphicsContext();
  auto* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
  if (cr && m_surface) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, m_surface, 0, 0);
    for (wxRegionIterator it(GetUpdateRegion()); it; ++it) {
      const wxRect r = it.GetRect();
      cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    }
    cairo_fill(cr);
    cairo_restore(cr);
  }
  m_paintedReadout = wxRect();
  if (ReadoutShown()) {
    const wxRect box = ReadoutRect(m_cursor);
    m_paintedReadout = box;
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(box);
    dc.SetFont(wxFont(wxFontInfo(9)));
    dc.SetTextForeground(*wxBLACK);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const TrackRect outer = m_tracker.GetTrueRect();
    const wxPoint screen = m_cursor;  // the window stands at (0,0)
    const wxString lines[6] = {U("顶点位置"), wxString::Format("(%d,%d)", outer.left, outer.top), U("矩形大小"),
                               wxString::Format("(%d,%d)", outer.Width(), outer.Height()), U("光标坐标"),
                               wxString::Format("(%d,%d)", screen.x, screen.y)};
    for (int i = 0; i < 6; ++i) {
      const int w = dc.GetTextExtent(lines[i]).x;
      dc.DrawText(lines[i], box.x + (m_readoutCell.x - w) / 2, box.y + 2 + i * m_readoutCell.y);
    }
  }
  if (m_selecting) {
    const TrackRect border = m_tracker.BorderRect();
    dc.SetPen(wxPen(kTrackerWx, 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(ToWx(border));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(kTrackerWx));
    const int mask = m_tracker.GetHandleMask();
    for (int i = 0; i < 8; ++i)
      if (mask & (1 << i)) dc.DrawRectangle(ToWx(m_tracker.GetHandleRect(i)));
  }
}

wxRect CCatchScreenDlg::ReadoutRect(const wxPoint& at) const {
  const int w = m_readoutCell.x, h = m_readoutCell.y;
  const int left = at.x + w >= m_width ? at.x - w - 3 : at.x + 3;
  const int top = at.y - 6 * h <= 0 ? at.y + 3 : at.y - 6 * h - 3;
  return wxRect(left, top, w, 6 * h);
}

wxRect CCatchScreenDlg::CoveredRect(const TrackRect& r, bool readout, const wxPoint& cursor) const {
  wxRect covered;
  if (m_selecting) {
    qk::image::CMyTracker t = m_tracker;
    t.rect = r;
    covered = ToWx(t.GetTrueRect().Inflated(1));
  }
  if (readout) covered.Union(ReadoutRect(cursor).Inflate(1));
  return covered;
}

CCatchScreenDlg::Drawn CCatchScreenDlg::DrawnNow() const { return Drawn{m_tracker.rect, ReadoutShown(), m_cursor}; }

void CCatchScreenDlg::Damage(const Drawn& before) {
  const wxRect old = CoveredRect(before.rect, before.readout, before.cursor);
  const wxRect now = CoveredRect(m_tracker.rect, ReadoutShown(), m_cursor);
  // The old place and the new one; the box of both when they overlap.
  m_lastDamage = old;
  m_lastDamage.Union(now);
  Invalidate(old);
  Invalidate(now);
}

void CCatchScreenDlg::Invalidate(const wxRect& r) {
  if (r.IsEmpty()) return;
  // Straight on the drawing window: the toolkit's RefreshRect of a top-level
  // window repaints all of it.
  if (GdkWindow* window = GTKGetDrawingWindow()) {
    const GdkRectangle area{r.x, r.y, r.width, r.height};
    gdk_window_invalidate_rect(window, &area, TRUE);
  } else {
    RefreshRect(r, false);
  }
}

void CCatchScreenDlg::SetRect(const TrackRect& r) { m_tracker.rect = r; }

void CCatchScreenDlg::UpdateHelp(const wxPoint& at) {
  // The window stands at (0,0): its points are the screen's.
  const uint32_t c = ShownPixel(at);
  wxString text = wxString::Format(U("\r\n\r\n\r\n ·当前像素RGB (%d,%d,%d)\r\n"), c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  if (!m_selecting)
    text += U("\r\n ·按下鼠标左键不放选择截取\r\n 范围\r\n\r\n ·按ESC键或鼠标右键退出");
  else if (m_drawing)
    text += U("\r\n ·松开鼠标左键确定截取范围\r\n\r\n ·按ESC键退出");
  else
    text += U("\r\n ·用鼠标左键调整截取范围的\r\n 大小和位置\r\n\r\n ·截取范围内双击鼠标左键保\r\n 存图像，结束操作\r\n\r\n"
              " ·点击鼠标右键重新选择");
  m_help->SetHelpText(text);
}

const wxCursor& CCatchScreenDlg::Cursor(int which) {
  // Made when first shown: the window opens without waiting for them.
  static constexpr int kIds[6] = {kIdCaptureCursor, kIdCursorTopLeft, kIdCursorTopRight, kIdCursorMove,
                                  kIdCursorLeftRight, kIdCursorTopBottom};
  if (!m_cursors[which].IsOk()) m_cursors[which] = CursorOf(kIds[which]);
  return m_cursors[which];
}

void CCatchScreenDlg::UpdateCursor(const wxPoint& at) {
  int which = 0;
  if (!m_drawing && m_selecting) {
    const int hit = m_tracker.tracking() ? m_tracker.trackedHandle() : m_tracker.HitTest(at.x, at.y);
    which = CursorOfHandle(m_tracker.NormalizeHit(hit));
  }
  if (which == m_cursorShown) return;
  m_cursorShown = which;
  SetCursor(Cursor(which));
}

void CCatchScreenDlg::OnLeftDown(wxMouseEvent& event) {
  const wxPoint p = event.GetPosition();
  const Drawn before = DrawnNow();
  m_cursor = p;
  // Without a selection the tracker's leftover rectangle hits nothing.
  const int hit = m_selecting ? m_tracker.HitTest(p.x, p.y) : CMyTracker::kNone;
  if (hit == CMyTracker::kNone) {
    if (!m_selecting) {
      m_start = p;
      m_drawing = m_selecting = m_buttonDown = true;
      SetRect(TrackRect{p.x, p.y, p.x + 4, p.y + 4});
    }
  } else {
    m_buttonDown = true;
    const int handle = m_tracker.HitTestHandles(p.x, p.y);
    if (handle != CMyTracker::kNone) {
      m_tracker.allowInvert = true;
      if (m_tracker.BeginTrack(handle, p.x, p.y) && !HasCapture()) CaptureMouse();
    }
  }
  Damage(before);
  UpdateHelp(p);
  UpdateCursor(p);
}

void CCatchScreenDlg::OnMotion(wxMouseEvent& event) {
  const wxPoint p = event.GetPosition();
  const Drawn before = DrawnNow();
  m_cursor = p;
  if (m_tracker.tracking()) m_tracker.TrackMove(p.x, p.y);
  else if (m_drawing) SetRect(TrackRect{m_start.x + 4, m_start.y + 4, p.x, p.y});
  if (before.rect != m_tracker.rect || (before.readout && before.cursor != p)) Damage(before);
  UpdateHelp(p);
  UpdateCursor(p);
}

void CCatchScreenDlg::EndTracking() {
  if (HasCapture()) ReleaseMouse();
}

void CCatchScreenDlg::OnLeftUp(wxMouseEvent& event) {
  const wxPoint p = event.GetPosition();
  const Drawn before = DrawnNow();
  m_cursor = p;
  if (m_tracker.tracking()) m_tracker.EndTrack(p.x, p.y);
  EndTracking();
  m_buttonDown = m_drawing = false;
  Damage(before);
  UpdateHelp(p);
  UpdateCursor(p);
}

void CCatchScreenDlg::OnLeftDClick(wxMouseEvent& event) {
  const wxPoint p = event.GetPosition();
  if (m_tracker.tracking()) m_tracker.CancelTrack();
  EndTracking();
  if (m_selecting && m_tracker.HitTest(p.x, p.y) == CMyTracker::kMove) HandToImagePage();
}

void CCatchScreenDlg::CancelTracking() {
  if (!m_tracker.tracking()) return;
  const Drawn before = DrawnNow();
  m_tracker.CancelTrack();
  EndTracking();
  Damage(before);
}

// A right press while a handle is dragged puts the rectangle back.
void CCatchScreenDlg::OnRightDown(wxMouseEvent&) { CancelTracking(); }

void CCatchScreenDlg::DropSelection() {
  const Drawn before = DrawnNow();
  m_buttonDown = false;
  Damage(before);
  m_selecting = m_drawing = false;
  SetRect(kNoRect);
  UpdateHelp(m_cursor);
  UpdateCursor(m_cursor);
}

void CCatchScreenDlg::OnRightUp(wxMouseEvent& event) {
  const wxPoint p = event.GetPosition();
  m_cursor = p;
  const int hit = m_selecting ? m_tracker.HitTest(p.x, p.y) : CMyTracker::kNone;
  if (hit != CMyTracker::kMove) {
    if (m_selecting) DropSelection();
    else EndModal(wxID_CANCEL);
    return;
  }
  m_lastMenu = 158;
  PopupMenu(&m_menu, p);
}

void CCatchScreenDlg::OnCharHook(wxKeyEvent& event) {
  switch (event.GetKeyCode()) {
    case WXK_ESCAPE:
      if (m_tracker.tracking()) {
        CancelTracking();
      } else if (m_selecting) {
        DropSelection();
      } else {
        EndModal(wxID_CANCEL);
      }
      return;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      EndModal(wxID_OK);
      return;
    default:
      event.Skip();
  }
}

void CCatchScreenDlg::OnMenu(wxCommandEvent& event) { RunCommand(LxCommandOfMenuItem(event.GetId())); }

std::optional<RgbPicture> CCatchScreenDlg::CopyPicture(const TrackRect& r) {
  RgbPicture cut = CropPicture(frozen(), ViewRect{r.left, r.top, r.right, r.bottom});
  if (cut.empty()) return std::nullopt;
  ToClipboard(cut);
  return cut;
}

void CCatchScreenDlg::HandToImagePage() {
  std::optional<RgbPicture> cut = CopyPicture(Normalised());
  if (cut && m_sheet) {
    m_sheet->book()->SetSelection(1);
    const std::string path = HandOffFile("lxpic.bmp");
    if (WritePictureFile(path, *cut)) m_sheet->imagePage()->view()->LoadPicture(path);
  }
  EndModal(wxID_OK);
}

void CCatchScreenDlg::RunCommand(int id) {
  const TrackRect r = Normalised();
  switch (id) {
    case ID_SHOT_SAVE: {
      const std::time_t now = std::time(nullptr);
      std::tm local{};
      localtime_r(&now, &local);
      // The window closes first: the chooser is a managed window, which
      // this one would cover.
      EndModal(wxID_OK);
      const wxString chosen = QkSaveFileDialog(GetParent(), wxString::FromUTF8(DefaultSaveName(local)), "bmp",
                                               "Save File(*.bmp)|*.bmp||");
      if (!chosen.empty())
        if (std::optional<RgbPicture> cut = CopyPicture(r)) WritePictureFile(std::string(chosen.utf8_str()), *cut);
      return;
    }
    case ID_SHOT_TRANSPARENT: {
      std::optional<RgbPicture> cut = CopyPicture(TrackRect{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2});
      EndModal(wxID_OK);
      const std::string path = HandOffFile("qktemp.bmp");
      if (cut && WritePictureFile(path, *cut) && m_sheet) {
        m_sheet->ShowDrawPage();
        m_sheet->drawPage()->LoadPicture(path);
      }
      return;
    }
    case ID_SHOT_PAINT: {
      EndModal(wxID_OK);
      const std::string path = HandOffFile("qktemp.bmp");
      if (std::optional<RgbPicture> cut = CopyPicture(r))
        if (WritePictureFile(path, *cut)) StartImageEditor(path);
      return;
    }
    case ID_SHOT_DROP:
      if (m_selecting) DropSelection();
      return;
    default:
      return;
  }
}

void RunScreenshotWindow(wxWindow* owner) {
  CMyInterfacePropSheet* sheet = nullptr;
  for (wxWindow* w = owner; w && !sheet; w = w->GetParent()) sheet = dynamic_cast<CMyInterfacePropSheet*>(w);
  CCatchScreenDlg window(owner, sheet);
  window.ShowModal();
}

}  // namespace lx
