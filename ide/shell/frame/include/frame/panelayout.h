// The docking panes of the main frame. Panes are grouped: each group is one
// docked window with a tab per pane (the output pane with the function
// description, the properties pane with the toolbox, the project tree with the
// library pane). A group docks on any side of the frame or floats, and a pane's
// tab can be dragged into another group. Hiding a pane takes its tab out; a
// group without tabs is hidden. The whole layout (the docking manager's
// perspective and which pane is in which group) is saved as two texts.
#pragma once

#include <wx/aui/auibook.h>
#include <wx/aui/framemanager.h>

#include <initializer_list>
#include <memory>
#include <vector>

class CPaneLayout {
 public:
  CPaneLayout(wxAuiManager& manager, wxWindow* frame);
  CPaneLayout(const CPaneLayout&) = delete;
  CPaneLayout& operator=(const CPaneLayout&) = delete;

  // Adds a group docked on `direction` (wxAUI_DOCK_*) with the size it asks
  // for first, never smaller than `minSize`; returns its index.
  int AddGroup(const wxString& name, int direction, const wxSize& bestSize, const wxSize& minSize);
  // Adds a pane as a tab of a group; `active` makes it the group's shown tab.
  void AddPane(int group, int id, const wxString& caption, wxWindow* window, bool active);
  // Adds a pane whose window its subsystem's factory (frame_services.h) makes
  // when the pane is first shown or asked for; until then its tab holds an
  // empty window with the pane's id. A pane without a factory stays empty.
  void AddPaneMadeLater(int group, int id, const wxString& caption, bool active);
  // From now on a pane made later is made as soon as its tab is the shown one
  // of its group (before, while the layout is being put together, only when
  // asked for). Makes the ones shown now.
  void MakeShownPanes();

  bool HasPane(int id) const;
  bool IsVisible(int id) const;
  // Shows or hides a pane; showing can bring its tab to the front and focus it.
  void Show(int id, bool show, bool activate);
  // Shows each of the panes, then brings `active`'s tab (when it is one of
  // them) to the front and focuses it: the frame is laid out once, not at
  // every pane.
  void ShowAll(std::initializer_list<int> ids, int active);
  void Toggle(int id);
  // Brings a shown pane's tab to the front of its group without focusing it.
  void SelectTab(int id);
  // The group the pane is in (or would return to), -1 for an unknown pane.
  int GroupOf(int id) const;
  // True when the pane's tab is the one shown in its group.
  bool IsActiveTab(int id) const;
  // The visible panes of a group in tab order.
  std::vector<int> PanesInGroup(int group) const;
  // The pane's window; a pane made later is made now.
  wxWindow* Window(int id);
  // The window in the pane's tab as it is: the empty stand-in of a pane not
  // made yet.
  wxWindow* PresentWindow(int id) const;
  wxString Caption(int id) const;
  wxAuiNotebook* GroupNotebook(int group) const;
  const wxString& GroupName(int group) const { return m_groups[group].name; }
  size_t GroupCount() const { return m_groups.size(); }
  // The pane whose window (or a window inside it) has the focus; -1 for none.
  int FocusedPane() const;

  // The layout as two texts; Load puts it back (unknown or broken parts are
  // ignored and the affected panes keep their places). Load returns false when
  // nothing could be used.
  wxString SavePerspective() const;
  wxString SavePanes() const;
  bool Load(const wxString& perspective, const wxString& panes);

  // The tab look of every group, and of the groups added later.
  void SetTabArt(wxAuiTabArt& art);

  // Re-reads the groups after tabs moved: hides empty groups, sets captions.
  void Sync();

  // The picture of a pane's tab, kept for whenever the tab is put back.
  void SetIcon(int id, const wxBitmap& icon);
  wxBitmap Icon(int id) const;

 private:
  struct Pane {
    int id;
    wxString caption;
    wxWindow* window;
    int group;       // the group it is in or returns to
    int lastIndex;   // its tab position when it was hidden
    wxBitmap icon = {};
    bool madeLater = false;  // `window` is the empty stand-in until it is made
    wxSize firstSize = {};   // the stand-in's size in its first tab
  };
  struct Group {
    wxString name;
    wxAuiNotebook* notebook;
  };
  Pane* FindPane(int id);
  const Pane* FindPane(int id) const;
  int GroupOfNotebook(const wxAuiNotebook* nb) const;
  int PageIndex(const Pane& pane) const;
  void Hide(Pane& pane);
  void Put(Pane& pane, int group, int index, bool activate);
  void Make(Pane& pane);
  void MakeShownTabs();
  void OnPageClose(wxAuiNotebookEvent& event);
  void OnPageChanged(wxAuiNotebookEvent& event);
  void OnAllowDrop(wxAuiNotebookEvent& event);
  void OnDragDone(wxAuiNotebookEvent& event);
  void OnPaneClose(wxAuiManagerEvent& event);

  wxAuiManager& m_manager;
  wxWindow* m_frame;
  std::vector<Group> m_groups;
  std::vector<Pane> m_panes;
  bool m_makeShown = false;
  // What SetTabArt gave: a group takes it before its first page, so the tab
  // row is measured in the art it keeps.
  std::unique_ptr<wxAuiTabArt> m_tabArt;
};
