#include "imagewidgets/frozenscreen.h"

#include <gdk/gdk.h>
#include <gtk/gtk.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/fontenum.h>
#include <wx/utils.h>

#include "imagewidgets/pictureload.h"
#include "platform/screen.h"
// Last: Xlib's macros (None, Status) would break the headers above.
#include <gdk/gdkx.h>

namespace {

gboolean Mapped(GtkWidget*, GdkEvent*, gpointer self) {
  static_cast<CFrozenScreenFrame*>(self)->OnMappedOnScreen();
  return FALSE;
}

}  // namespace

wxCursor CaptureCursor() {
  static wxCursor cursor;
  if (!cursor.IsOk()) cursor = qk::image::CursorFromImage(qk::image::PngResourceImage(360), wxDefaultPosition, wxCURSOR_CROSS);
  return cursor;
}

wxFont CaptureLabelFont() {
  wxFont font(wxFontInfo(wxSize(0, 12)).Family(wxFONTFAMILY_SWISS));
  for (const char* face : {"Noto Sans CJK SC", "Noto Sans Mono CJK SC", "Noto Serif CJK SC", "WenQuanYi Micro Hei",
                           "WenQuanYi Zen Hei", "AR PL UMing CN", "Droid Sans Fallback"}) {
    if (wxFontEnumerator::IsValidFacename(face)) {
      font.SetFaceName(face);
      break;
    }
  }
  font.SetPixelSize(wxSize(0, 12));
  return font;
}

bool ArrowKeyStep(int key, int& dx, int& dy) {
  dx = dy = 0;
  switch (key) {
    case WXK_LEFT: case WXK_NUMPAD_LEFT: dx = -1; return true;
    case WXK_RIGHT: case WXK_NUMPAD_RIGHT: dx = 1; return true;
    case WXK_UP: case WXK_NUMPAD_UP: dy = -1; return true;
    case WXK_DOWN: case WXK_NUMPAD_DOWN: dy = 1; return true;
    default: return false;
  }
}

void* ToolkitXDisplay() {
  GdkDisplay* display = gdk_display_get_default();
  return display && GDK_IS_X11_DISPLAY(display) ? gdk_x11_display_get_xdisplay(display) : nullptr;
}

unsigned long XWindowOf(wxWindow* window) {
  GdkWindow* gdk = window ? gtk_widget_get_window(window->GetHandle()) : nullptr;
  return gdk && GDK_IS_X11_WINDOW(gdk) ? GDK_WINDOW_XID(gdk) : 0;
}

CFrozenScreenFrame::CFrozenScreenFrame(wxWindow* parent, wxWindowID id)
    : wxFrame(parent, id, wxEmptyString, wxPoint(0, 0), wxSize(1, 1),
              wxBORDER_NONE | wxSTAY_ON_TOP | wxFRAME_NO_TASKBAR) {
  const qk::screen::ScreenSize size = qk::screen::GetScreenSize();
  m_screenWidth = size.width;
  m_screenHeight = size.height;
  if (m_screenWidth > 0 && m_screenHeight > 0) m_frozen = qk::image::CaptureScreenRect(0, 0, m_screenWidth, m_screenHeight);
  if (m_frozen && m_frozen->empty()) m_frozen.reset();
  if (m_frozen) m_bitmap = qk::image::ToBitmap(*m_frozen);
  // Not the window manager's: no frame, no focus rules, above every window.
  GtkWidget* widget = GetHandle();
  gtk_widget_realize(widget);
  if (GdkWindow* window = gtk_widget_get_window(widget)) gdk_window_set_override_redirect(window, TRUE);
  g_signal_connect(widget, "map-event", G_CALLBACK(Mapped), this);
  m_canvas = new wxWindow(this, wxID_ANY, wxPoint(0, 0), wxSize(1, 1), wxBORDER_NONE | wxWANTS_CHARS);
  m_canvas->SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_canvas->SetCursor(CaptureCursor());
  m_canvas->Bind(wxEVT_PAINT, &CFrozenScreenFrame::OnPaint, this);
  Bind(wxEVT_CHAR_HOOK, &CFrozenScreenFrame::OnCharHook, this);
}

CFrozenScreenFrame::~CFrozenScreenFrame() {
  g_signal_handlers_disconnect_by_data(GetHandle(), this);
  Release();
}

uint32_t CFrozenScreenFrame::FrozenPixel(int x, int y) const {
  if (!m_frozen || x < 0 || y < 0 || x >= m_frozen->width || y >= m_frozen->height) return 0;
  return m_frozen->Pixel(x, y);
}

int CFrozenScreenFrame::DoModal() {
  if (!m_frozen || m_loop) return kCancel;
  m_result = kCancel;
  SetSize(0, 0, m_screenWidth, m_screenHeight);
  m_canvas->SetSize(0, 0, m_screenWidth, m_screenHeight);
  wxGUIEventLoop loop;
  {
    wxWindowDisabler others(this);
    m_loop = &loop;
    Show();
    Raise();
    m_canvas->SetFocus();
    loop.Run();
    m_loop = nullptr;
  }
  Release();
  Hide();
  return m_result;
}

void CFrozenScreenFrame::EndModal(int result) {
  m_result = result;
  if (m_loop) m_loop->ScheduleExit();
}

void CFrozenScreenFrame::OnMappedOnScreen() {
  if (!m_loop || m_grabbed) return;
  if (!GrabKeyboard()) return;
  OnCovering();
}

bool CFrozenScreenFrame::GrabKeyboard() {
  GdkWindow* window = gtk_widget_get_window(GetHandle());
  if (!window) return false;
  gdk_window_raise(window);
  GdkSeat* seat = gdk_display_get_default_seat(gdk_window_get_display(window));
  m_grabbed = gdk_seat_grab(seat, window, GDK_SEAT_CAPABILITY_KEYBOARD, TRUE, nullptr, nullptr, nullptr,
                            nullptr) == GDK_GRAB_SUCCESS;
  m_canvas->SetFocus();
  return true;
}

void CFrozenScreenFrame::HoldKeyboardAgain() {
  if (!m_loop || !IsShown()) return;
  Release();
  GrabKeyboard();
}

void CFrozenScreenFrame::Uncover() {
  Release();
  Hide();
}

void CFrozenScreenFrame::Release() {
  if (!m_grabbed) return;
  m_grabbed = false;
  if (GdkWindow* window = gtk_widget_get_window(GetHandle()))
    gdk_seat_ungrab(gdk_display_get_default_seat(gdk_window_get_display(window)));
}

void CFrozenScreenFrame::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(m_canvas);
  const wxBitmap& shown = ShownScreen();
  if (shown.IsOk()) {
    wxMemoryDC source(const_cast<wxBitmap&>(shown));
    for (wxRegionIterator it(m_canvas->GetUpdateRegion()); it; ++it) {
      const wxRect r = it.GetRect();
      dc.Blit(r.x, r.y, r.width, r.height, &source, r.x, r.y);
    }
  }
  PaintOver(dc);
  ++m_paints;
}

void CFrozenScreenFrame::OnCharHook(wxKeyEvent& event) { OnKey(event); }
