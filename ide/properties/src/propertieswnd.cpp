#include "properties/propertieswnd.h"

#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/propgrid/manager.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

#include "base/globals.h"
#include "designer/canvas.h"
#include "designer/designdoc.h"
#include "designer/event_handler.h"
#include "frame/docregistry.h"
#include "frame/frame_ids.h"
#include "frame/mainframe.h"
#include "platform/choosers.h"
#include "platform/msgbox.h"
#include "projectfile/project_file.h"
#include "platform/wxtext.h"
#include "properties/grid_adapter.h"
#include "properties/item_dialogs.h"
#include "propcore/kind_tables.h"
#include "propcore/project_pages.h"
#include "propcore/rows.h"
#include "propcore/value_parse.h"

namespace {

CPropertiesWnd* g_pane = nullptr;

wxString W(const std::u16string& s) { return qk::FromU16(s); }
std::u16string U(const wxString& s) { return qk::ToU16(s); }

// The toolbar's pictures, 16 x 15, drawn here: expand all (a tree with
// plus boxes), sort (A over Z with an arrow), and two plain pages.
wxBitmap ToolPicture(int which) {
  wxBitmap bmp(16, 15, 24);
  wxMemoryDC dc(bmp);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  switch (which) {
    case 0:
      dc.SetPen(wxPen(wxColour(40, 40, 40)));
      dc.SetBrush(*wxWHITE_BRUSH);
      for (int y : {1, 8}) {
        dc.DrawRectangle(1, y, 7, 7);
        dc.DrawLine(2, y + 3, 7, y + 3);
        dc.DrawLine(4, y + 1, 4, y + 6);
        dc.SetPen(wxPen(wxColour(0, 90, 200)));
        dc.DrawLine(9, y + 3, 15, y + 3);
        dc.SetPen(wxPen(wxColour(40, 40, 40)));
      }
      break;
    case 1:
      dc.SetTextForeground(wxColour(0, 0, 160));
      dc.SetFont(wxFontInfo(6).Family(wxFONTFAMILY_SWISS));
      dc.DrawText("A", 1, -1);
      dc.SetTextForeground(wxColour(160, 0, 0));
      dc.DrawText("Z", 1, 6);
      dc.SetPen(wxPen(wxColour(0, 120, 0), 2));
      dc.DrawLine(12, 1, 12, 13);
      dc.DrawLine(9, 10, 12, 13);
      dc.DrawLine(15, 10, 12, 13);
      break;
    default: {
      const wxColour ink = which == 2 ? wxColour(200, 120, 0) : wxColour(110, 0, 150);
      dc.SetPen(wxPen(ink));
      dc.SetBrush(wxBrush(which == 2 ? wxColour(255, 240, 200) : wxColour(235, 220, 255)));
      dc.DrawRectangle(3, 1, 10, 13);
      for (int y = 4; y < 13; y += which == 2 ? 3 : 2) dc.DrawLine(5, y, 11, y);
      break;
    }
  }
  dc.SelectObject(wxNullBitmap);
  return bmp;
}

// The frame's undo (Ctrl+Z, Alt+Backspace) and redo (Ctrl+R) keys; 0 for any other.
int DesignHistoryCommand(const wxKeyEvent& e) {
  const int key = e.GetKeyCode(), mods = e.GetModifiers();
  if (mods == wxMOD_CONTROL && (key == 'Z' || key == 'z')) return ID_EDIT_UNDO;
  if (mods == wxMOD_ALT && key == WXK_BACK) return ID_EDIT_UNDO;
  if (mods == wxMOD_CONTROL && (key == 'R' || key == 'r')) return ID_EDIT_REDO;
  return 0;
}

}  // namespace

int PropertiesToolWindowId(int command) { return command - 0x8000 + 0x4000; }

CPropertiesWnd* CPropertiesWnd::Instance() {
  // The pane is made when first shown; what it is told before then makes it,
  // so that it shows what it was told once its tab is clicked.
  if (!g_pane && g_mainFrame && !g_mainFrame->IsBeingDeleted()) g_mainFrame->GetPaneWindow(kPaneProperties);
  return g_pane;
}

CQKDesignView* CPropertiesWnd::ActiveDesignView() {
  CDocRegistry* registry = DocRegistry();
  if (!registry || !g_mainFrame || g_mainFrame->m_strCurDesign.empty()) return nullptr;
  return dynamic_cast<CQKDesignView*>(registry->FindDesignDocByPath(g_mainFrame->m_strCurDesign));
}

DesignSurface* CPropertiesWnd::ActiveDesign() {
  CQKDesignView* view = ActiveDesignView();
  return view ? &view->design() : nullptr;
}

CPropertiesWnd::CPropertiesWnd(wxWindow* parent, wxWindowID id) : wxPanel(parent, id) {
  g_pane = this;
  m_objects = new wxComboBox(this, 1, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                             wxCB_READONLY | wxCB_SORT);
  m_toolBar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT);
  m_toolBar->SetToolBitmapSize(wxSize(16, 15));
  m_toolBar->AddTool(PropertiesToolWindowId(ID_PROP_EXPAND_ALL), wxString::FromUTF8("展开所有"), ToolPicture(0));
  m_toolBar->AddCheckTool(PropertiesToolWindowId(ID_PROP_SORT), wxString::FromUTF8("按字母排序"), ToolPicture(1));
  m_toolBar->AddTool(PropertiesToolWindowId(ID_PROP_TOOL3), wxEmptyString, ToolPicture(2));
  m_toolBar->AddTool(PropertiesToolWindowId(ID_PROP_TOOL4), wxEmptyString, ToolPicture(3));
  m_toolBar->Realize();
  m_grid = new wxPropertyGridManager(this, 2, wxDefaultPosition, wxDefaultSize,
                                     wxPG_DESCRIPTION | wxPG_BOLD_MODIFIED | wxPG_SPLITTER_AUTO_CENTER);
  wxPropertyGrid::RegisterAdditionalEditors();
  m_grid->AddPage();
  m_adapter = std::make_unique<PropertyGridAdapter>(m_grid);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_objects, 0, wxEXPAND);
  sizer->Add(m_toolBar, 0, wxEXPAND);
  sizer->Add(m_grid, 1, wxEXPAND);
  SetSizer(sizer);

  m_toolBar->Bind(wxEVT_TOOL, [this](wxCommandEvent&) { m_grid->ExpandAll(true); },
                  PropertiesToolWindowId(ID_PROP_EXPAND_ALL));
  m_toolBar->Bind(wxEVT_TOOL, [this](wxCommandEvent& e) {
        // Alphabetic order without groups while checked, the groups again when not.
        wxPropertyGrid* g = m_grid->GetGrid();
        if (e.IsChecked()) {
          g->SetWindowStyleFlag(g->GetWindowStyleFlag() | wxPG_HIDE_CATEGORIES);
          g->Sort();
        } else {
          g->SetWindowStyleFlag(g->GetWindowStyleFlag() & ~long(wxPG_HIDE_CATEGORIES));
          m_adapter->Show(m_pane);
        }
      }, PropertiesToolWindowId(ID_PROP_SORT));
  m_objects->Bind(wxEVT_COMBOBOX_DROPDOWN, [this](wxCommandEvent&) { FillObjectList(); });
  m_objects->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnObjectChosen(m_objects->GetStringSelection()); });
  // The frame's undo and redo keys with the grid focused and no editor
  // taking them: the design's history, after the key's event (the rows are
  // rebuilt).
  m_grid->GetGrid()->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
    const int id = DesignHistoryCommand(e);
    if (id == 0 || m_grid->GetGrid()->IsEditorFocused()) return e.Skip();
    CallAfter([id] {
      if (!g_mainFrame) return;
      wxCommandEvent command(wxEVT_MENU, id);
      command.SetEventObject(g_mainFrame);
      g_mainFrame->ProcessWindowEvent(command);
    });
  });
  m_grid->Bind(wxEVT_PG_CHANGED, &CPropertiesWnd::OnGridChanged, this);
  m_grid->Bind(wxEVT_PG_SELECTED, &CPropertiesWnd::OnGridSelected, this);
}

CPropertiesWnd::~CPropertiesWnd() {
  if (g_pane == this) g_pane = nullptr;
}

void CPropertiesWnd::SyncGrid() {
  if (m_inGridEvent) {
    if (m_syncPending) return;
    m_syncPending = true;
    CallAfter([this] {
      m_syncPending = false;
      m_adapter->Sync(m_pane);
    });
    return;
  }
  m_adapter->Sync(m_pane);
}

void CPropertiesWnd::OnGridChanged(wxPropertyGridEvent& event) {
  wxPGProperty* property = event.GetProperty();
  PropertyRow* row = m_adapter->RowOf(m_pane, property);
  if (!row) return;
  PropertyRow changed = *row;
  const bool read = m_adapter->ReadValue(property, changed);
  const std::u16string name = row->name;
  const uint64_t generation = m_pane.generation;
  // The handler and the rebuild it brings run after the grid's event, never inside it.
  CallAfter([this, name, changed, read, generation] {
    if (m_pane.generation != generation) return;  // the rows were replaced meanwhile
    if (!read) {
      // Not a value of the row's kind: the row shows its value again, nothing is recorded.
      m_adapter->Sync(m_pane);
      return;
    }
    ApplyChange(name, changed);
  });
}

void CPropertiesWnd::ApplyChange(const std::u16string& rowName, PropertyRow changed) {
  PropertyRow* row = m_pane.Find(rowName);
  if (!row) return;
  row->value = changed.value;
  const ChangeOutcome out = OnPropertyChanged(m_pane, ActiveDesign(), *row);
  if (!out.message.empty()) QkMessageBox(W(out.message));
  m_adapter->Sync(m_pane);
}

void CPropertiesWnd::OnGridSelected(wxPropertyGridEvent& event) {
  wxPGProperty* property = event.GetProperty();
  PropertyRow* row = m_adapter->RowOf(m_pane, property);
  if (!row) return;
  if (row->type == RowType::Event) {
    std::vector<std::u16string> entries;
    const std::u16string entry = EventEntryText(m_pane.kind, row->name, m_pane.shownName);
    if (!entry.empty()) entries.push_back(entry);
    entries.push_back(u"");
    m_adapter->FillChoices(property, entries, *row);
  } else if (row->type == RowType::Picture) {
    m_adapter->FillChoices(property, ListProjectPictures(), *row);
  }
}

void CPropertiesWnd::ShowControlProperties(CTRL_KIND kind, const std::u16string& name, ControlId id, bool force) {
  if (!IsCtrlKind(kind)) return;
  DesignSurface* design = ActiveDesign();
  if (!design) return;
  ControlNode* node = id ? design->Model().Find(id) : design->GetTracker().FindControlByName(name);
  if (!node || node->Kind() != kind) return;
  // The button builds its click handler's name from its own copy of the name.
  if (CQKButton* button = node->As<CQKButton>()) button->name = name;
  if (!ShowControlRows(m_pane, design, *node, name, force)) return;
  SelectObjectComboEntry(W(name));
  SyncGrid();
}

void CPropertiesWnd::ShowWindowProperties(const std::u16string& windowName, bool force) {
  if (!ShowWindowRows(m_pane, ActiveDesign(), windowName, force)) return;
  SelectObjectComboEntry(W(kDesignWindowEntry));
  SyncGrid();
}

void CPropertiesWnd::SelectDesignControl(const std::u16string& name, ControlId id) {
  if (id == 0 && name.empty()) return;
  DesignSurface* design = ActiveDesign();
  if (!design) return;
  ::SelectDesignControl(*design, name, id);
}

void CPropertiesWnd::UpdateWindowSizeRow(const std::u16string& windowName, const std::u16string& key,
                                         const std::u16string& value) {
  if (m_pane.kind != PK_WINDOW || m_pane.shownName != windowName) return;
  PropertyRow* row = m_pane.FindByKey(key);
  if (!row) return;
  if (auto v = ParseRowInteger(value)) row->value.number = *v;
  row->value.text = value;
  row->Accept();
  SyncGrid();
}

void CPropertiesWnd::SetWindowRowText(const std::u16string& windowName, const std::u16string& key,
                                      const std::u16string& text) {
  if (m_pane.kind != PK_WINDOW || m_pane.shownName != windowName) return;
  PropertyRow* row = m_pane.FindByKey(key);
  if (!row) return;
  row->value.text = text;
  row->Accept();
  SyncGrid();
}

void CPropertiesWnd::OnDialogRowButton(const std::u16string& rowName) {
  if (m_pane.kind != PK_WINDOW || rowName != u"窗口图标") return;
  DesignSurface* design = ActiveDesign();
  if (!design) return;
  const wxString path = ChooseOpenFile(nullptr, wxString(), wxString(), "ICON Files (*.ico)|*.ico");
  if (path.empty()) return;
  design->SetWindowStringProp(U(path));
  // The program's icon is the main window's: the project file keeps it.
  if (design->Model().window.name == U(CurrentProject.name))
    SetProjectValue("ProjInfo", "ExeIco", W(design->Model().window.iconPath));
  SetWindowRowText(U(CurrentProject.name), u"窗口图标", design->Model().window.iconPath);
}

void CPropertiesWnd::SetNameRowValue(const std::u16string& name) {
  if (PropertyRow* row = m_pane.Find(u"名称")) {
    row->value.text = name;
    row->Accept();
  }
  SyncGrid();
}

void CPropertiesWnd::ReloadSelection() {
  m_pane.selection.clear();
  if (DesignSurface* design = ActiveDesign()) m_pane.selection = CollectSelection(*design);
}

void CPropertiesWnd::ShowMultiSelection() {
  DesignSurface* design = ActiveDesign();
  if (!design || !ShowMultiSelectionRows(m_pane, *design)) return;
  m_objects->SetSelection(wxNOT_FOUND);
  SyncGrid();
}

void CPropertiesWnd::ResetObjectList() { m_objects->Clear(); }

void CPropertiesWnd::AddObjectComboEntry(const wxString& text) {
  if (m_objects->GetCount() > 0) m_objects->SetSelection(0);
  m_objects->Append(text);
}

void CPropertiesWnd::ShowProjectProperties(const wxString& projectName, const wxString& projectFile) {
  ShowProjectRows(m_pane, U(projectName), U(projectFile));
  SyncGrid();
}

void CPropertiesWnd::ShowFileProperties(const wxString& fileName, const wxString& path) {
  ShowFileRows(m_pane, U(fileName), U(path));
  SyncGrid();
}

void CPropertiesWnd::ShowWindowNodeProperties(const wxString& windowName) {
  ShowWindowNodeRows(m_pane, U(windowName));
  SyncGrid();
}

void CPropertiesWnd::SelectObjectComboEntry(const wxString& text) {
  for (unsigned i = 0; i < m_objects->GetCount(); ++i)
    if (m_objects->GetString(i) == text) return m_objects->SetSelection(int(i));
}

void CPropertiesWnd::FillObjectList() {
  DesignSurface* design = g_mainFrame && g_mainFrame->m_nActiveViewKind == 0 ? ActiveDesign() : nullptr;
  if (!design) {
    m_objects->Clear();
    return;
  }
  // The list is filled again only when the design's names changed: replacing
  // the entries while the drop-down opens would close it again.
  wxArrayString names;
  for (const std::u16string& n : ObjectListNames(*design)) names.Add(W(n));
  names.Sort();
  if (names != m_objects->GetStrings()) {
    m_objects->Clear();
    m_objects->Append(names);
  }
  SelectObjectComboEntry(m_pane.kind == PK_WINDOW ? W(kDesignWindowEntry) : W(m_pane.shownName));
}

void AppendObjectNames(wxComboBox* list, const DesignSurface& design) {
  wxArrayString names;
  for (const std::u16string& n : ObjectListNames(design)) names.Add(W(n));
  list->Append(names);
}

void CPropertiesWnd::OnObjectChosen(const wxString& text) {
  if (text.empty()) return;
  DesignSurface* design = ActiveDesign();
  if (!design) {
    m_grid->SetFocus();
    return;
  }
  SelectFromObjectList(*design, U(text));
  if (CQKDesignView* view = ActiveDesignView())
    if (view->canvas()) view->canvas()->Refresh();
}

void CPropertiesWnd::OnDialogRow(const std::u16string& rowName) {
  PropertyRow* row = m_pane.Find(rowName);
  if (!row || row->type != RowType::Dialog) return;
  if (m_pane.kind == PK_WINDOW) return OnDialogRowButton(rowName);
  const int kind = m_pane.kind;
  const std::u16string name = m_pane.shownName;
  const int code = OpenRowEditor(this, kind, name);
  if (kind == PK_COMBOBOX && code == kEndComboOk) {
    // The spin of 初始选项 follows the new options at once; its value and the
    // stored selection stay until the next change or the next show.
    DesignSurface* design = ActiveDesign();
    const ControlNode* node = design ? design->GetTracker().FindControlByName(name) : nullptr;
    PropertyRow* initial = m_pane.FindByKey(kInitialSelKey);
    if (node && initial)
      if (const CQKComboBox* combo = node->As<CQKComboBox>()) initial->spinMax = int32_t(combo->items.size()) - 1;
  }
  if (CQKDesignView* view = ActiveDesignView())
    if (view->canvas()) view->canvas()->Refresh();
  SyncGrid();
}

// --- the host and the service ---------------------------------------------------

void PaneDesignHost::ShowControlProperties(CTRL_KIND kind, const std::u16string& name, ControlId id, bool force) {
  if (CPropertiesWnd* p = CPropertiesWnd::Instance()) p->ShowControlProperties(kind, name, id, force);
}
void PaneDesignHost::ShowWindowProperties(const std::u16string& windowName, bool force) {
  if (CPropertiesWnd* p = CPropertiesWnd::Instance()) p->ShowWindowProperties(windowName, force);
}
void PaneDesignHost::SelectControl(const std::u16string& name, ControlId id) {
  if (CPropertiesWnd* p = CPropertiesWnd::Instance()) p->SelectDesignControl(name, id);
}
void PaneDesignHost::UpdateWindowSizeRow(const std::u16string& windowName, const std::u16string& row,
                                         const std::u16string& value) {
  if (CPropertiesWnd* p = CPropertiesWnd::Instance()) p->UpdateWindowSizeRow(windowName, row, value);
}
void PaneDesignHost::RepaintOwner(const OwnerRef&) {
  if (CQKDesignView* view = CPropertiesWnd::ActiveDesignView())
    if (view->canvas()) view->canvas()->Refresh();
}
void PaneDesignHost::RepaintControl(ControlId) { RepaintOwner(OwnerRef{}); }
void PaneDesignHost::SetNameRowValue(const std::u16string& name) {
  if (CPropertiesWnd* p = CPropertiesWnd::Instance()) p->SetNameRowValue(name);
}
void PaneDesignHost::SetShownObjectName(const std::u16string& name) {
  if (CPropertiesWnd* p = CPropertiesWnd::Instance()) p->SetShownObjectName(name);
}
void PaneDesignHost::ReloadSelection() {
  if (CPropertiesWnd* p = CPropertiesWnd::Instance()) {
    p->ReloadSelection();
    p->ShowMultiSelection();
  }
}
void PaneDesignHost::ShowMessage(const std::u16string& text) { QkMessageBox(W(text)); }
void PaneDesignHost::GoToEventHandler(const std::u16string& handler, int eventType) {
  ::GoToEventHandler(handler, eventType);
}
bool PaneDesignHost::RenameWindowNode(const std::u16string& oldName, const std::u16string& newName) {
  return g_mainFrame && g_mainFrame->RenameWindowNode(W(oldName), W(newName));
}
void PaneDesignHost::WindowRenamed(const std::u16string& oldName, const std::u16string& newName) {
  if (CDocRegistry* docs = DocRegistry()) {
    docs->RenameXmlFile(W(oldName), W(newName));
    docs->RenameCodeFile(JoinPath(CurrentProject.sourceFolder, W(oldName) + ".q"),
                         JoinPath(CurrentProject.sourceFolder, W(newName) + ".q"));
  }
  if (!g_mainFrame) return;
  g_mainFrame->m_strCurDesign = W(newName);
  g_mainFrame->SaveAll();
}
void PaneDesignHost::DesignWindowChanged() {
  if (CQKDesignView* view = CPropertiesWnd::ActiveDesignView())
    if (view->canvas()) {
      view->canvas()->FitContent();
      view->canvas()->Refresh();
    }
}

void PanePropertiesService::ResetObjectList() {
  if (CPropertiesWnd* p = CPropertiesWnd::Instance()) p->ResetObjectList();
}
void PanePropertiesService::AddObjectComboEntry(const wxString& text) {
  if (CPropertiesWnd* p = CPropertiesWnd::Instance()) p->AddObjectComboEntry(text);
}
void PanePropertiesService::ShowFileProperties(const wxString& fileName, const wxString& path) {
  if (CPropertiesWnd* p = CPropertiesWnd::Instance()) p->ShowFileProperties(fileName, path);
}
void PanePropertiesService::ShowProjectProperties(const wxString& projectName, const wxString& projectFile) {
  if (CPropertiesWnd* p = CPropertiesWnd::Instance()) p->ShowProjectProperties(projectName, projectFile);
}
void PanePropertiesService::ShowWindowNodeProperties(const wxString& windowName) {
  if (CPropertiesWnd* p = CPropertiesWnd::Instance()) p->ShowWindowNodeProperties(windowName);
}
