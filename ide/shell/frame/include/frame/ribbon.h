// The main frame's ribbon: the two pages "WINDOWS" and "安卓" with their panels
// and buttons, the application menu and the pane drop-down of "更多". Every
// button sends the command of its id to the frame.
#pragma once

#include <wx/ribbon/bar.h>

#include <vector>

class wxMenu;
class wxColour;
class wxRibbonArtProvider;

// The page names, and the platform each serves (g_projectPlatform 0 and 1).
extern const char* const kRibbonPageWindows;
extern const char* const kRibbonPageAndroid;

// A new art of the MSW or the AUI kind for the main ribbon in the given colour
// scheme: it measures each label once.
wxRibbonArtProvider* NewRibbonArt(bool msw, const wxColour& primary, const wxColour& secondary,
                                  const wxColour& tertiary);
// `art` (taken over; null: the ribbon's default) draws the bar from the start.
wxRibbonBar* BuildMainRibbon(wxWindow* parent, wxRibbonArtProvider* art = nullptr);
// The application menu (new, open, save, the recent projects, close, exit,
// looks, windows, help). The recent projects come newest first.
// A page's panels are made when it is first activated: through a click on its
// tab, ActivateRibbonPage, or EnsureRibbonPage before its windows are read.
void EnsureRibbonPage(wxRibbonBar* bar, size_t page);
void ActivateRibbonPage(wxRibbonBar* bar, size_t page);
wxMenu* BuildApplicationMenu(const std::vector<wxString>& recentProjects);
// The drop-down of "更多": the pane toggles and the status bar.
wxMenu* BuildViewMoreMenu();

// The ids of the buttons on a page, in order (for tests and update handling).
std::vector<int> RibbonButtonIds(wxRibbonBar* bar, size_t page);
// The label of a button on any page; empty when there is none.
wxString RibbonButtonLabel(int id);
// The picture of a button on any page (also a collapsed panel's, its first
// button's); invalid when there is no such button.
wxBitmap RibbonButtonPicture(int id);
// The width a panel needs to show its name whole with that art.
int RibbonPanelLabelWidth(wxRibbonArtProvider* art, const wxString& label);
// The index of the page of that name, -1 when none.
int FindRibbonPage(wxRibbonBar* bar, const wxString& name);
