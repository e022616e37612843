// Keys and clicks as a user's: XTEST events sent through the X server, so they
// reach the program the way a keyboard's and a mouse's do (focus, grabs, the
// toolkit's own key handling and menus included).
#pragma once

class wxRibbonBar;

#include <wx/defs.h>
#include <wx/gdicmn.h>

#include <wx/string.h>

#include <string>
#include <utility>
#include <vector>

class wxWindow;

typedef struct _GtkWidget GtkWidget;

namespace qk::test {

// Raises the window's top-level window and gives it the input focus.
void FocusTopLevel(wxWindow* window);
// Presses or releases one key by its X key name ("F5", "Shift_L", "Return",
// "a"), then pumps the events of the program for a moment.
void KeyDown(const std::string& key);
void KeyUp(const std::string& key);
// Presses the keys in order and releases them in reverse ("Shift_L", "F5").
void TapKeys(std::initializer_list<std::string> keys);
// Types text of ASCII letters, digits and punctuation.
void TypeText(const std::string& text);
// Moves the pointer to the point of the window (client coordinates) and
// clicks the button there (1 left, 3 right).
void ClickAt(wxWindow* window, const wxPoint& point, int button = 1);
// Moves the pointer over a point of the window's client area (no button).
void MovePointerTo(wxWindow* window, const wxPoint& point);
// The same at a point of the screen.
void ClickAtScreen(const wxPoint& screen, int button = 1);
// Moves the pointer to a point of the window (client coordinates) or of the
// screen, as a mouse does, then pumps the events for a moment.
void MovePointer(wxWindow* window, const wxPoint& point);
void MovePointerTo(const wxPoint& screen);
// Presses or releases a mouse button where the pointer is (1 left, 3 right,
// 4 and 5 one wheel step up and down).
void ButtonDown(int button);
void ButtonUp(int button);
// Presses the left button at `from`, moves in steps to `to` and releases it
// there (client coordinates of the window), as a hand drags.
void DragOnWindow(wxWindow* window, const wxPoint& from, const wxPoint& to, int steps = 5);
// Clicks the middle of a toolkit widget that is no wx window (a button of a
// native message box, an item of a popup menu).
void ClickWidget(WXWidget widget, int button = 1);
// Asks the window's top-level window to close as a window manager does when
// the user clicks its close button: a WM_DELETE_WINDOW message through the
// X server.
void CloseAsWindowManager(wxWindow* window);

// The popup menu of this program that is shown now (a GtkMenu), or null.
GtkWidget* ShownPopupMenu();
// The menu's items with their texts as shown (mnemonic marks removed).
std::vector<std::pair<wxString, GtkWidget*>> PopupMenuItems(GtkWidget* menu);

// Clicks the ribbon button of a command on the bar's shown page, as the user
// does: a collapsed panel holding it is opened by a click first. False when
// no panel of the page has the button.
bool ClickRibbonButton(wxRibbonBar* bar, int id);

// Right-clicks the window at `point` (client coordinates) through the server,
// waits for the popup menu, saves its screenshot as `shot` (unless empty) and
// clicks its entry `entry`; the entries shown come back, and `clicked` tells
// whether the entry was there.
std::vector<wxString> ChoosePopupEntry(wxWindow* window, const wxPoint& point, const wxString& entry,
                                       const std::string& shot, bool& clicked);
// Pointer moves, buttons and keys through the server on a connection of
// the test's own, without pumping the program's events: for steps that run
// inside a modal loop, which pumps them itself.
void SendMove(int x, int y);
void SendButton(int button, bool down);
void SendKey(const std::string& key, bool down);
void SendTap(const std::string& key);
}  // namespace qk::test
