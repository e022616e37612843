#include "frame/panelayout.h"

#include "frame/frame_services.h"
#include "frame/oncestyled.h"
#include "frame/panelayout_text.h"

#include <wx/app.h>
#include <wx/panel.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <set>

namespace {
const long kGroupStyle = wxAUI_NB_BOTTOM | wxAUI_NB_TAB_MOVE | wxAUI_NB_TAB_EXTERNAL_MOVE |
                         wxAUI_NB_CLOSE_ON_ACTIVE_TAB | wxAUI_NB_SCROLL_BUTTONS;
}

CPaneLayout::CPaneLayout(wxAuiManager& manager, wxWindow* frame) : m_manager(manager), m_frame(frame) {
  m_manager.Bind(wxEVT_AUI_PANE_CLOSE, &CPaneLayout::OnPaneClose, this);
}

int CPaneLayout::AddGroup(const wxString& name, int direction, const wxSize& bestSize, const wxSize& minSize) {
  auto* nb = new OnceStyledWindow<wxAuiNotebook>;
  nb->Create(m_frame, wxID_ANY, wxDefaultPosition, bestSize, kGroupStyle);
  if (m_tabArt) nb->SetArtProvider(m_tabArt->Clone());
  MakeStyledTabStrip(nb);
  nb->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &CPaneLayout::OnPageClose, this);
  nb->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &CPaneLayout::OnPageChanged, this);
  nb->Bind(wxEVT_AUINOTEBOOK_ALLOW_DND, &CPaneLayout::OnAllowDrop, this);
  nb->Bind(wxEVT_AUINOTEBOOK_DRAG_DONE, &CPaneLayout::OnDragDone, this);
  m_groups.push_back(Group{name, nb});
  m_manager.AddPane(nb, wxAuiPaneInfo()
                            .Name(name)
                            .Direction(direction)
                            .BestSize(bestSize)
                            .MinSize(minSize)
                            .CloseButton(true)
                            .MaximizeButton(false)
                            .Floatable(true)
                            .Dockable(true)
                            .Gripper(false)
                            .Hide());
  return static_cast<int>(m_groups.size()) - 1;
}

CPaneLayout::Pane* CPaneLayout::FindPane(int id) {
  for (Pane& p : m_panes)
    if (p.id == id) return &p;
  return nullptr;
}

const CPaneLayout::Pane* CPaneLayout::FindPane(int id) const {
  for (const Pane& p : m_panes)
    if (p.id == id) return &p;
  return nullptr;
}

int CPaneLayout::GroupOfNotebook(const wxAuiNotebook* nb) const {
  for (size_t i = 0; i < m_groups.size(); ++i)
    if (m_groups[i].notebook == nb) return static_cast<int>(i);
  return -1;
}

int CPaneLayout::PageIndex(const Pane& pane) const {
  for (size_t g = 0; g < m_groups.size(); ++g) {
    int index = m_groups[g].notebook->GetPageIndex(pane.window);
    if (index != wxNOT_FOUND) return index;
  }
  return wxNOT_FOUND;
}

void CPaneLayout::AddPane(int group, int id, const wxString& caption, wxWindow* window, bool active) {
  if (group < 0 || static_cast<size_t>(group) >= m_groups.size() || !window || FindPane(id)) return;
  window->Layout();
  m_panes.push_back(Pane{id, caption, window, group, 0});
  Put(m_panes.back(), group, -1, active);
}

void CPaneLayout::AddPaneMadeLater(int group, int id, const wxString& caption, bool active) {
  if (group < 0 || static_cast<size_t>(group) >= m_groups.size() || FindPane(id)) return;
  m_panes.push_back(Pane{id, caption, new wxPanel(m_groups[group].notebook, id), group, 0});
  m_panes.back().madeLater = true;
  Put(m_panes.back(), group, -1, active);
  m_panes.back().firstSize = m_panes.back().window->GetSize();
}

void CPaneLayout::Make(Pane& pane) {
  if (!pane.madeLater) return;
  pane.madeLater = false;
  const PaneFactory factory = GetPaneFactory(pane.id);
  const int group = GroupOf(pane.id);
  wxAuiNotebook* nb = m_groups[group].notebook;
  wxWindow* made = factory ? factory(nb) : nullptr;
  if (!made) return;  // the empty window stays
  made->SetId(pane.id);
  // Hidden until its tab is the shown one: a window that fills itself when
  // it is first on screen (the toolbox) must not do so behind another tab.
  made->Hide();
  // Laid out as it would have been made with the frame: at its own size,
  // then at the size its tab had then, then at the present one. A window
  // that keeps what one of its parts got at its first layouts (the
  // properties pane's description box) looks as it did made at start.
  made->Layout();
  if (pane.firstSize.x > 0 && pane.firstSize.y > 0) made->SetSize(pane.firstSize);
  wxWindow* standIn = pane.window;
  pane.window = made;
  const int index = nb->GetPageIndex(standIn);
  if (index != wxNOT_FOUND) {
    // The made window takes the stand-in's tab, its place and its selection.
    const bool selected = nb->GetSelection() == index;
    nb->InsertPage(index, made, pane.caption, false, pane.icon);
    StyleTabStripsOnce(nb);
    if (selected) nb->SetSelection(index);
    nb->RemovePage(index + 1);
  }
  // Not at once: the stand-in's tab may be in the middle of its click.
  standIn->Hide();
  wxTheApp->ScheduleForDestruction(standIn);
}

void CPaneLayout::MakeShownTabs() {
  if (!m_makeShown) return;
  for (const Group& g : m_groups) {
    const int sel = g.notebook->GetSelection();
    if (sel == wxNOT_FOUND) continue;
    for (Pane& p : m_panes)
      if (p.madeLater && p.window == g.notebook->GetPage(sel)) {
        Make(p);
        break;
      }
  }
}

void CPaneLayout::MakeShownPanes() {
  m_makeShown = true;
  MakeShownTabs();
}

bool CPaneLayout::HasPane(int id) const { return FindPane(id) != nullptr; }

bool CPaneLayout::IsVisible(int id) const {
  const Pane* pane = FindPane(id);
  if (!pane) return false;
  for (const Group& g : m_groups)
    if (g.notebook->GetPageIndex(pane->window) != wxNOT_FOUND) return m_manager.GetPane(g.notebook).IsShown();
  return false;
}

int CPaneLayout::GroupOf(int id) const {
  const Pane* pane = FindPane(id);
  if (!pane) return -1;
  for (size_t g = 0; g < m_groups.size(); ++g)
    if (m_groups[g].notebook->GetPageIndex(pane->window) != wxNOT_FOUND) return static_cast<int>(g);
  return pane->group;
}

bool CPaneLayout::IsActiveTab(int id) const {
  const Pane* pane = FindPane(id);
  int g = GroupOf(id);
  if (!pane || g < 0) return false;
  wxAuiNotebook* nb = m_groups[g].notebook;
  int sel = nb->GetSelection();
  return sel != wxNOT_FOUND && nb->GetPage(sel) == pane->window;
}

std::vector<int> CPaneLayout::PanesInGroup(int group) const {
  std::vector<int> ids;
  if (group < 0 || static_cast<size_t>(group) >= m_groups.size()) return ids;
  wxAuiNotebook* nb = m_groups[group].notebook;
  for (size_t i = 0; i < nb->GetPageCount(); ++i)
    for (const Pane& p : m_panes)
      if (p.window == nb->GetPage(i)) ids.push_back(p.id);
  return ids;
}

wxWindow* CPaneLayout::Window(int id) {
  Pane* p = FindPane(id);
  if (p) Make(*p);
  return p ? p->window : nullptr;
}

wxWindow* CPaneLayout::PresentWindow(int id) const {
  const Pane* p = FindPane(id);
  return p ? p->window : nullptr;
}

wxString CPaneLayout::Caption(int id) const {
  const Pane* p = FindPane(id);
  return p ? p->caption : wxString();
}

wxAuiNotebook* CPaneLayout::GroupNotebook(int group) const {
  return group >= 0 && static_cast<size_t>(group) < m_groups.size() ? m_groups[group].notebook : nullptr;
}

int CPaneLayout::FocusedPane() const {
  for (wxWindow* w = wxWindow::FindFocus(); w; w = w->GetParent())
    for (const Pane& p : m_panes)
      if (p.window == w) return p.id;
  return -1;
}

void CPaneLayout::Hide(Pane& pane) {
  for (size_t g = 0; g < m_groups.size(); ++g) {
    wxAuiNotebook* nb = m_groups[g].notebook;
    int index = nb->GetPageIndex(pane.window);
    if (index == wxNOT_FOUND) continue;
    pane.group = static_cast<int>(g);
    pane.lastIndex = index;
    nb->RemovePage(index);
    pane.window->Hide();
  }
}

void CPaneLayout::Put(Pane& pane, int group, int index, bool activate) {
  wxAuiNotebook* nb = m_groups[group].notebook;
  pane.group = group;
  if (nb->GetPageIndex(pane.window) == wxNOT_FOUND) {
    if (pane.window->GetParent() != nb) pane.window->Reparent(nb);
    size_t at = index < 0 || static_cast<size_t>(index) > nb->GetPageCount() ? nb->GetPageCount() : index;
    nb->InsertPage(at, pane.window, pane.caption, false, pane.icon);
    StyleTabStripsOnce(nb);
  }
  if (activate || nb->GetPageCount() == 1) nb->SetSelection(nb->GetPageIndex(pane.window));
}

void CPaneLayout::Show(int id, bool show, bool activate) {
  Pane* pane = FindPane(id);
  if (!pane) return;
  if (show) return ShowAll({id}, activate ? id : -1);
  Hide(*pane);
  Sync();
}

void CPaneLayout::ShowAll(std::initializer_list<int> ids, int active) {
  for (int id : ids) {
    Pane* pane = FindPane(id);
    if (!pane) continue;
    const int g = GroupOf(id);
    wxAuiNotebook* nb = m_groups[g].notebook;
    if (nb->GetPageIndex(pane->window) == wxNOT_FOUND) Put(*pane, g, pane->lastIndex, id == active);
    else if (id == active) nb->SetSelection(nb->GetPageIndex(pane->window));
  }
  Sync();
  if (Pane* pane = active >= 0 ? FindPane(active) : nullptr) pane->window->SetFocus();
}

void CPaneLayout::SelectTab(int id) {
  const Pane* pane = FindPane(id);
  const int g = GroupOf(id);
  if (!pane || g < 0) return;
  const int index = m_groups[g].notebook->GetPageIndex(pane->window);
  if (index != wxNOT_FOUND) m_groups[g].notebook->SetSelection(index);
}

void CPaneLayout::Toggle(int id) { Show(id, !IsVisible(id), true); }

void CPaneLayout::Sync() {
  MakeShownTabs();
  for (const Group& g : m_groups) {
    wxAuiPaneInfo& info = m_manager.GetPane(g.notebook);
    if (!info.IsOk()) continue;
    // A group shows exactly when it holds a tab.
    info.Show(g.notebook->GetPageCount() > 0);
    if (g.notebook->GetPageCount() == 0) continue;
    int sel = g.notebook->GetSelection();
    info.Caption(sel != wxNOT_FOUND ? g.notebook->GetPageText(sel) : wxString());
  }
  m_manager.Update();
}

void CPaneLayout::OnPageClose(wxAuiNotebookEvent& event) {
  // The tab's close button hides the pane; the pane window lives on.
  event.Veto();
  auto* nb = dynamic_cast<wxAuiNotebook*>(event.GetEventObject());
  if (!nb || event.GetSelection() < 0) return;
  wxWindow* page = nb->GetPage(event.GetSelection());
  for (Pane& p : m_panes)
    if (p.window == page) {
      int id = p.id;
      m_frame->CallAfter([this, id] { Show(id, false, false); });
      return;
    }
}

void CPaneLayout::OnPageChanged(wxAuiNotebookEvent& event) {
  // Not passed on: the document area's tabs above would take the pane
  // group's page number for one of their own.
  auto* nb = dynamic_cast<wxAuiNotebook*>(event.GetEventObject());
  int g = GroupOfNotebook(nb);
  if (g < 0) return;
  MakeShownTabs();
  int sel = nb->GetSelection();
  wxAuiPaneInfo& info = m_manager.GetPane(nb);
  if (info.IsOk() && sel != wxNOT_FOUND) {
    info.Caption(nb->GetPageText(sel));
    // While the frame is being built (not shown yet) its one layout at the
    // end draws the captions; each page it gets would lay it all out again.
    if (m_frame->IsShown()) m_manager.Update();
  }
}

void CPaneLayout::OnAllowDrop(wxAuiNotebookEvent& event) {
  // Tabs move only between the pane groups, never into the document area.
  auto* target = dynamic_cast<wxAuiNotebook*>(event.GetEventObject());
  if (GroupOfNotebook(target) >= 0 && GroupOfNotebook(dynamic_cast<wxAuiNotebook*>(event.GetDragSource())) >= 0)
    event.Allow();
}

void CPaneLayout::OnDragDone(wxAuiNotebookEvent& event) {
  event.Skip();
  m_frame->CallAfter([this] {
    for (Pane& p : m_panes) p.group = GroupOf(p.id);
    Sync();
  });
}

void CPaneLayout::OnPaneClose(wxAuiManagerEvent& event) {
  auto* nb = event.GetPane() ? dynamic_cast<wxAuiNotebook*>(event.GetPane()->window) : nullptr;
  int g = GroupOfNotebook(nb);
  if (g < 0) return event.Skip();
  // The group's close button hides the pane whose tab is shown.
  event.Veto();
  int sel = nb->GetSelection();
  if (sel == wxNOT_FOUND) return;
  wxWindow* page = nb->GetPage(sel);
  for (Pane& p : m_panes)
    if (p.window == page) {
      int id = p.id;
      m_frame->CallAfter([this, id] { Show(id, false, false); });
      return;
    }
}

wxString CPaneLayout::SavePerspective() const { return m_manager.SavePerspective(); }

wxString CPaneLayout::SavePanes() const {
  // "<group>=<id>,<id>,...@<active id>" per group, then "hidden=<id>:<group>:<index>,...".
  wxString out;
  for (size_t g = 0; g < m_groups.size(); ++g) {
    wxAuiNotebook* nb = m_groups[g].notebook;
    out += m_groups[g].name + "=";
    std::vector<int> ids = PanesInGroup(static_cast<int>(g));
    for (size_t i = 0; i < ids.size(); ++i) out += (i ? "," : "") + wxString::Format("%d", ids[i]);
    int active = -1;
    for (int id : ids)
      if (IsActiveTab(id)) active = id;
    if (nb->GetPageCount() > 0) out += wxString::Format("@%d", active);
    out += ";";
  }
  out += "hidden=";
  bool first = true;
  for (const Pane& p : m_panes) {
    if (PageIndex(p) != wxNOT_FOUND) continue;
    out += wxString::Format("%s%d:%d:%d", first ? "" : ",", p.id, p.group, p.lastIndex);
    first = false;
  }
  return out;
}

bool CPaneLayout::Load(const wxString& perspective, const wxString& panes) {
  if (panes.empty()) return false;
  std::vector<wxString> names;
  for (const Group& g : m_groups) names.push_back(g.name);
  const PaneLayoutText layout = ParsePaneLayout(panes, names, [this](int id) { return FindPane(id) != nullptr; });
  const std::vector<PanePlace>& places = layout.places;
  const std::vector<std::pair<int, int>>& actives = layout.actives;
  if (places.empty()) return false;
  // Take every named pane out, then put the visible ones back in saved order;
  // unless every group already holds its tabs in that order (the first
  // layout mostly does): each tab taken out and put back lays its group out
  // again.
  auto named = [&places](int id) {
    return std::any_of(places.begin(), places.end(), [id](const PanePlace& place) { return place.id == id; });
  };
  bool inPlace = true;
  for (size_t g = 0; g < m_groups.size() && inPlace; ++g) {
    const std::vector<int> now = PanesInGroup(static_cast<int>(g));
    std::vector<int> saved;
    for (int id : now)
      if (!named(id)) saved.push_back(id);
    for (const PanePlace& place : places)
      if (place.visible && place.group == static_cast<int>(g)) saved.push_back(place.id);
    inPlace = saved == now;
  }
  if (!inPlace)
    for (const PanePlace& place : places) Hide(*FindPane(place.id));
  for (const PanePlace& place : places) {
    Pane& pane = *FindPane(place.id);
    pane.group = place.group;
    pane.lastIndex = place.index;
    if (place.visible && !inPlace) Put(pane, place.group, -1, false);
  }
  for (auto& [group, id] : actives)
    if (const Pane* p = FindPane(id); p && GroupOf(id) == group) {
      int index = m_groups[group].notebook->GetPageIndex(p->window);
      if (index != wxNOT_FOUND) m_groups[group].notebook->SetSelection(index);
    }
  if (!perspective.empty()) {
    // A damaged perspective must not stop the program with an assertion; it
    // is refused and the layout stays as it was.
    wxString before = m_manager.SavePerspective();
    wxAssertHandler_t handler = wxSetAssertHandler(nullptr);
    bool loaded = m_manager.LoadPerspective(perspective, false);
    if (!loaded) m_manager.LoadPerspective(before, false);
    wxSetAssertHandler(handler);
  }
  Sync();
  return true;
}

void CPaneLayout::SetTabArt(wxAuiTabArt& art) {
  m_tabArt.reset(art.Clone());
  for (const Group& g : m_groups) {
    g.notebook->SetArtProvider(art.Clone());
    g.notebook->Refresh();
  }
}

void CPaneLayout::SetIcon(int id, const wxBitmap& icon) {
  Pane* pane = FindPane(id);
  if (!pane) return;
  pane->icon = icon;
  for (const Group& g : m_groups) {
    int index = g.notebook->GetPageIndex(pane->window);
    if (index != wxNOT_FOUND) g.notebook->SetPageBitmap(index, icon);
  }
}

wxBitmap CPaneLayout::Icon(int id) const {
  const Pane* pane = FindPane(id);
  return pane ? pane->icon : wxBitmap();
}
