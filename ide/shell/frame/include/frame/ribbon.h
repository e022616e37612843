// The main frame's ribbon: the two pages "WINDOWS" and "安卓" with their panels
// and buttons, the application menu and the pane drop-down of "更多". Every
// button sends the command of its id to the frame.
#pragma once

#include <wx/ribbon/bar.h>

class wxMenu;

// The page names, and the platform each serves (g_projectPlatform 0 and 1).
extern const char* const kRibbonPageWindows;
extern const char* const kRibbonPageAndroid;

wxRibbonBar* BuildMainRibbon(wxWindow* parent);
// The application menu (new, open, save, close, exit, looks, windows, help).
wxMenu* BuildApplicationMenu();
// The drop-down of "更多": the pane toggles and the status bar.
wxMenu* BuildViewMoreMenu();

// The ids of the buttons on a page, in order (for tests and update handling).
std::vector<int> RibbonButtonIds(wxRibbonBar* bar, size_t page);
// The label of a button on any page; empty when there is none.
wxString RibbonButtonLabel(int id);
// The index of the page of that name, -1 when none.
int FindRibbonPage(wxRibbonBar* bar, const wxString& name);
