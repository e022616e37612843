#include "x_input.h"

#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>

// The test framework and the toolkit first: the X headers define macros
// (None, Bool, Status) that their names would collide with.
#include "gui_test.h"

#include <wx/toplevel.h>
#include <wx/window.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <vector>

namespace qk::test {
namespace {

Display* XDisplay() { return GDK_DISPLAY_XDISPLAY(gdk_display_get_default()); }

void Flush() {
  XSync(XDisplay(), False);
  PumpEvents(30);
}

KeyCode CodeOf(const std::string& key) {
  KeySym sym = XStringToKeysym(key.c_str());
  if (sym == NoSymbol && key.size() == 1) sym = static_cast<KeySym>(static_cast<unsigned char>(key[0]));
  return XKeysymToKeycode(XDisplay(), sym);
}

void Key(const std::string& key, bool down) {
  const KeyCode code = CodeOf(key);
  if (code == 0) {
    ADD_FAILURE() << "no key code for " << key;
    return;
  }
  XTestFakeKeyEvent(XDisplay(), code, down ? True : False, CurrentTime);
  Flush();
}

// True when the key that types `c` types it only with Shift held (the
// server's keymap decides: "<" has a key of its own on some keyboards).
bool NeedsShift(char c) {
  const KeySym sym = static_cast<KeySym>(static_cast<unsigned char>(c));
  const KeyCode code = XKeysymToKeycode(XDisplay(), sym);
  if (code == 0) return false;
  int perCode = 0;
  KeySym* syms = XGetKeyboardMapping(XDisplay(), code, 1, &perCode);
  const bool unshifted = syms && perCode > 0 && syms[0] == sym;
  if (syms) XFree(syms);
  return !unshifted;
}

}  // namespace

void FocusTopLevel(wxWindow* window) {
  wxWindow* top = wxGetTopLevelParent(window);
  if (!top) return;
  top->Raise();
  PumpEvents(30);
  GdkWindow* gdk = gtk_widget_get_window(top->GetHandle());
  if (!gdk) return;
  XSetInputFocus(XDisplay(), gdk_x11_window_get_xid(gdk), RevertToParent, CurrentTime);
  Flush();
  PumpUntil([top] { return wxWindow::FindFocus() && wxGetTopLevelParent(wxWindow::FindFocus()) == top; }, 1000);
}

void KeyDown(const std::string& key) { Key(key, true); }
void KeyUp(const std::string& key) { Key(key, false); }

void TapKeys(std::initializer_list<std::string> keys) {
  std::vector<std::string> order(keys);
  for (const std::string& k : order) KeyDown(k);
  for (auto it = order.rbegin(); it != order.rend(); ++it) KeyUp(*it);
}

void TypeText(const std::string& text) {
  // A printable ASCII character's key symbol is its own code (CodeOf), so
  // only the blank and the line end need names; the characters a US keyboard
  // types with Shift get it.
  static const std::string kShifted = "!\"#$%&()*+:<>?@^_{|}~";
  for (char c : text) {
    const std::string name = c == ' ' ? "space" : c == '\n' ? "Return" : std::string(1, c);
    if ((c >= 'A' && c <= 'Z') || (kShifted.find(c) != std::string::npos && NeedsShift(c)))
      TapKeys({"Shift_L", name});
    else
      TapKeys({name});
  }
}

void ClickAt(wxWindow* window, const wxPoint& point, int button) { ClickAtScreen(window->ClientToScreen(point), button); }

void MovePointerTo(wxWindow* window, const wxPoint& point) {
  const wxPoint screen = window->ClientToScreen(point);
  XTestFakeMotionEvent(XDisplay(), -1, screen.x, screen.y, CurrentTime);
  Flush();
}

void ClickAtScreen(const wxPoint& screen, int button) {
  XTestFakeMotionEvent(XDisplay(), -1, screen.x, screen.y, CurrentTime);
  Flush();
  XTestFakeButtonEvent(XDisplay(), static_cast<unsigned>(button), True, CurrentTime);
  Flush();
  XTestFakeButtonEvent(XDisplay(), static_cast<unsigned>(button), False, CurrentTime);
  Flush();
}

void ButtonDown(int button) {
  XTestFakeButtonEvent(XDisplay(), static_cast<unsigned>(button), True, CurrentTime);
  Flush();
}

void ButtonUp(int button) {
  XTestFakeButtonEvent(XDisplay(), static_cast<unsigned>(button), False, CurrentTime);
  Flush();
}

void DragOnWindow(wxWindow* window, const wxPoint& from, const wxPoint& to, int steps) {
  MovePointer(window, from);
  ButtonDown(1);
  for (int i = 1; i <= steps; ++i)
    MovePointer(window, from + wxPoint((to.x - from.x) * i / steps, (to.y - from.y) * i / steps));
  ButtonUp(1);
}

void MovePointer(wxWindow* window, const wxPoint& point) { MovePointerTo(window->ClientToScreen(point)); }

void MovePointerTo(const wxPoint& screen) {
  XTestFakeMotionEvent(XDisplay(), -1, screen.x, screen.y, CurrentTime);
  Flush();
}

void ClickWidget(WXWidget widget, int button) {
  GtkAllocation a;
  gtk_widget_get_allocation(widget, &a);
  int x = 0, y = 0;
  gdk_window_get_origin(gtk_widget_get_window(widget), &x, &y);
  ClickAtScreen(wxPoint(x + a.x + a.width / 2, y + a.y + a.height / 2), button);
}

void CloseAsWindowManager(wxWindow* window) {
  wxWindow* top = wxGetTopLevelParent(window);
  GdkWindow* gdk = top ? gtk_widget_get_window(top->GetHandle()) : nullptr;
  if (!gdk) {
    ADD_FAILURE() << "no window to close";
    return;
  }
  Display* display = XDisplay();
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = GDK_WINDOW_XID(gdk);
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
  Flush();
}

GtkWidget* ShownPopupMenu() {
  GtkWidget* menu = nullptr;
  GList* all = gtk_window_list_toplevels();
  for (GList* it = all; it; it = it->next) {
    GtkWidget* child = GTK_IS_BIN(it->data) ? gtk_bin_get_child(GTK_BIN(it->data)) : nullptr;
    if (child && GTK_IS_MENU(child) && gtk_widget_get_mapped(child)) menu = child;
  }
  g_list_free(all);
  return menu;
}

std::vector<std::pair<wxString, GtkWidget*>> PopupMenuItems(GtkWidget* menu) {
  std::vector<std::pair<wxString, GtkWidget*>> items;
  GList* children = gtk_container_get_children(GTK_CONTAINER(menu));
  for (GList* it = children; it; it = it->next) {
    GtkWidget* label = GTK_IS_BIN(it->data) ? gtk_bin_get_child(GTK_BIN(it->data)) : nullptr;
    if (label && GTK_IS_LABEL(label))
      items.emplace_back(wxString::FromUTF8(gtk_label_get_text(GTK_LABEL(label))), GTK_WIDGET(it->data));
  }
  g_list_free(children);
  return items;
}

bool ClickRibbonButton(wxRibbonBar* bar, int id) {
  wxRibbonPage* page = bar->GetPage(bar->GetActivePage());
  auto barWith = [id](wxWindow* panel) -> wxRibbonButtonBar* {
    for (wxWindow* c : panel->GetChildren())
      if (auto* buttons = dynamic_cast<wxRibbonButtonBar*>(c); buttons && !buttons->GetItemRect(id).IsEmpty())
        return buttons;
    return nullptr;
  };
  auto centre = [](const wxRect& r) { return wxPoint(r.x + r.width / 2, r.y + r.height / 2); };
  for (wxWindow* child : page->GetChildren()) {
    auto* panel = dynamic_cast<wxRibbonPanel*>(child);
    if (!panel || !barWith(panel)) continue;
    wxRibbonPanel* shown = panel;
    if (panel->IsMinimised()) {
      FocusTopLevel(bar);
      ClickAt(panel, centre(wxRect(panel->GetClientSize())));
      if (!PumpUntil([&] { return panel->GetExpandedPanel() != nullptr; }, 3000)) return false;
      shown = panel->GetExpandedPanel();
    }
    wxRibbonButtonBar* buttons = barWith(shown);
    if (!buttons) return false;
    FocusTopLevel(shown);
    ClickAt(buttons, centre(buttons->GetItemRect(id)));
    return true;
  }
  return false;
}


std::vector<wxString> ChoosePopupEntry(wxWindow* window, const wxPoint& point, const wxString& entry,
                                       const std::string& shot, bool& clicked) {
  std::vector<wxString> shown;
  clicked = false;
  int waited = 0;
  TimerSteps steps([&] {
    GtkWidget* menu = ShownPopupMenu();
    if (!menu) return ++waited > 100;
    if (!shot.empty()) SaveScreenshot(reinterpret_cast<WXWidget>(menu), shot);
    for (const auto& [text, item] : PopupMenuItems(menu)) shown.push_back(text);
    for (const auto& [text, item] : PopupMenuItems(menu))
      if (!clicked && text == entry) {
        ClickWidget(item);
        clicked = true;
      }
    return true;
  });
  FocusTopLevel(window);
  ClickAt(window, point, 3);
  PumpUntil([&] { return clicked || waited > 100; }, 6000);
  PumpEvents(150);
  return shown;
}

namespace {
Display* OwnDisplay() {
  static Display* d = XOpenDisplay(nullptr);
  return d;
}
}  // namespace

void SendMove(int x, int y) {
  XTestFakeMotionEvent(OwnDisplay(), -1, x, y, CurrentTime);
  XSync(OwnDisplay(), False);
}

void SendButton(int button, bool down) {
  XTestFakeButtonEvent(OwnDisplay(), static_cast<unsigned>(button), down ? True : False, CurrentTime);
  XSync(OwnDisplay(), False);
}

void SendKey(const std::string& key, bool down) {
  XTestFakeKeyEvent(OwnDisplay(), XKeysymToKeycode(OwnDisplay(), XStringToKeysym(key.c_str())), down ? True : False,
                    CurrentTime);
  XSync(OwnDisplay(), False);
}

void SendTap(const std::string& key) {
  SendKey(key, true);
  SendKey(key, false);
}

}  // namespace qk::test
