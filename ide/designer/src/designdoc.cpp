#include "designer/designdoc.h"

#include <wx/menu.h>

#include "base/events.h"
#include "base/properties_service.h"
#include "base/globals.h"
#include "base/notifier.h"
#include "designcore/commands.h"
#include "designcore/locked.h"
#include "designcore/names.h"
#include "designer/canvas.h"
#include "designer/tools.h"
#include "formfile/ui_file.h"
#include "formfile/window_write.h"
#include "formmodel/context.h"
#include "formpaint/image_probe.h"
#include "formtext/window_text.h"
#include "frame/childframe.h"
#include "frame/docregistry.h"
#include "frame/frame_ids.h"
#include "frame/frame_services.h"
#include "frame/mainframe.h"
#include "platform/msgbox.h"
#include "platform/wxtext.h"
#include "projectfile/project_file.h"
#include "propcore/rows.h"

namespace {

void SaySaveFailed() { QkMessageBox(wxString::FromUTF8("保存失败,请重试!"), wxOK | wxICON_WARNING); }

// The design views open in the program, in the order of their documents.
std::vector<CQKDesignView*> OpenDesignViews() {
  std::vector<CQKDesignView*> views;
  wxDocManager* manager = wxDocManager::GetDocumentManager();
  if (!manager) return views;
  for (wxDocument* doc : manager->GetDocumentsVector()) {
    if (!wxDynamicCast(doc, CQKDesignDoc)) continue;
    for (wxView* view : doc->GetViewsVector())
      if (auto* design = wxDynamicCast(view, CQKDesignView)) views.push_back(design);
  }
  return views;
}

// The names of controls are unique across the designs the registry holds.
class RegistryDesigns : public IOpenDesigns {
 public:
  std::vector<const DesignModel*> Designs() const override {
    std::vector<const DesignModel*> designs;
    for (CQKDesignView* view : OpenDesignViews()) designs.push_back(&view->model());
    return designs;
  }
};

// What the control model asks of the open project: its language, its
// source folder, pictures decoded by the toolkit.
class ProjectFormContext : public FormContext {
 public:
  int Language() const override { return CurrentProject.language; }
  std::u16string SourceFolder() const override { return qk::ToU16(CurrentProject.sourceFolder); }
  IImageProbe* ImageProbe() override { return &probe_; }

 private:
  WxImageProbe probe_;
};

void InstallDesignerServices() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  static RegistryDesigns designs;
  SetOpenDesigns(&designs);
  static ProjectFormContext context;
  SetFormContext(&context);
  // The properties pane's host is installed by the application's wiring.
}

// The format menu: each command's tracker operation and how many controls
// it needs selected.
struct FormatCommand {
  int id;
  bool (Tracker::*run)();
  size_t needed;
};
const FormatCommand kFormatCommands[] = {
    {ID_QK_ALIGNLEFT, &Tracker::AlignLeft, 2},          {ID_QK_CENTERALIGNH, &Tracker::AlignCenter, 2},
    {ID_QK_ALIGNRIGHT, &Tracker::AlignRight, 2},        {ID_QK_ALIGNTOP, &Tracker::AlignTop, 2},
    {ID_QK_CENTERALIGNV, &Tracker::AlignMiddle, 2},     {ID_QK_ALIGNBOTTOM, &Tracker::AlignBottom, 2},
    {ID_QK_SAMEHEIGHT, &Tracker::SameHeight, 2},        {ID_QK_SAMEWIDTH, &Tracker::SameWidth, 2},
    {ID_QK_SAMESIZE, &Tracker::SameSize, 2},            {ID_QK_UNIFORMSPACEH, &Tracker::SpaceAcross, 3},
    {ID_QK_UNIFORMSPACEV, &Tracker::SpaceDown, 3},      {ID_QK_CENTERWINV, &Tracker::CenterVertically, 1},
    {ID_QK_CENTERWINH, &Tracker::CenterHorizontally, 1},
};

const FormatCommand* FindFormatCommand(int id) {
  for (const FormatCommand& c : kFormatCommands)
    if (c.id == id) return &c;
  return nullptr;
}

const int kViewCommands[] = {ID_EDIT_DELETE,          ID_DESIGN_LOCK,        ID_DESIGN_UNLOCK,
                             ID_DESIGN_BRING_TO_TOP,  ID_DESIGN_SEND_TO_BOTTOM, ID_DESIGN_VIEW_SOURCE,
                             ID_DESIGN_PROPERTIES,    ID_EDIT_UNDO,          ID_EDIT_REDO,
                             ID_EDIT_SELECT_ALL,      ID_EDIT_CUT,           ID_EDIT_COPY,
                             ID_EDIT_PASTE};

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CQKDesignDoc, wxDocument);
wxIMPLEMENT_DYNAMIC_CLASS(CQKDesignView, CDesignViewBase);

bool CQKDesignDoc::OnOpenDocument(const wxString& windowName) {
  SetFilename(windowName, false);
  SetTitle(windowName);
  Modify(false);
  UpdateAllViews();
  return true;
}

bool CQKDesignDoc::OnSaveDocument(const wxString&) {
  if (!IsModified()) return true;
  for (wxView* view : GetViewsVector())
    if (auto* design = wxDynamicCast(view, CQKDesignView)) design->SaveDesign();
  return true;
}

CQKDesignView::CQKDesignView() : m_design(std::make_unique<DesignSurface>()) {}
CQKDesignView::~CQKDesignView() = default;

bool CQKDesignView::OnCreate(wxDocument* doc, long flags) {
  if (!wxView::OnCreate(doc, flags)) return false;
  wxAuiMDIParentFrame* parent = GetDocParentFrame();
  if (!parent) return false;
  InstallDesignerServices();
  m_strWindowName = doc->GetFilename();
  m_strDesignName = m_strWindowName;
  auto* frame = new CChildFrame(doc, this, parent, m_strWindowName);
  DesignModel model;
  model.window.name = qk::ToU16(m_strWindowName);
  const WINDOW_TABLE& table = GetWindowTable();
  const int index = FindWindowEntry(table, model.window.name);
  std::u16string lockedList;
  if (index >= 0) {
    const WINDOW_ENTRY& entry = table.entries[static_cast<uint32_t>(index)];
    ReadWindowText(entry.formText, model);
    lockedList = entry.lockedList;
    m_read = true;
    if (g_mainFrame) g_mainFrame->m_strCurDesign = m_strWindowName;
  }
  m_design->Load(std::move(model));
  if (m_read) ApplyLockedList(m_design->Model(), lockedList);
  // The window's icon is the program's: the project file keeps it.
  if (!CurrentProject.projectFile.empty())
    m_design->SetWindowStringProp(qk::ToU16(ReadProjectValue("ProjInfo", "ExeIco")));
  m_canvas = new DesignCanvas(frame, *m_design);
  m_canvas->Bind(wxEVT_CHAR_HOOK, &CQKDesignView::OnKey, this);
  m_canvas->Bind(wxEVT_RIGHT_DOWN, [](wxMouseEvent& e) {
    SetCurrentTool(kNoTool);
    e.Skip();
  });
  // The toolkit turns the right click (and the menu key) into one
  // context-menu event.
  m_canvas->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& e) {
    const wxPoint at = e.GetPosition() == wxDefaultPosition ? wxPoint(0, 0) : m_canvas->ScreenToClient(e.GetPosition());
    ShowContextMenu(at);
  });
  ForwardMenuItems(m_canvas);
  BindCommands(frame);
  ShowViewFrame(this, frame, m_canvas);
  return true;
}

void CQKDesignView::BindCommands(wxWindow* frame) {
  frame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { SaveDesign(); }, ID_FILE_SAVE);
  frame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { DeleteSelection(); }, ID_EDIT_DELETE);
  frame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { SetLocked(true); }, ID_DESIGN_LOCK);
  frame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { SetLocked(false); }, ID_DESIGN_UNLOCK);
  frame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { Restack(true); }, ID_DESIGN_BRING_TO_TOP);
  frame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { Restack(false); }, ID_DESIGN_SEND_TO_BOTTOM);
  frame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { ViewSource(); }, ID_DESIGN_VIEW_SOURCE);
  frame->Bind(wxEVT_MENU, [](wxCommandEvent&) {
    if (g_mainFrame) g_mainFrame->ShowPane(kPaneProperties, true, true);
  }, ID_DESIGN_PROPERTIES);
  frame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { MenuStep(true); }, ID_EDIT_UNDO);
  frame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { MenuStep(false); }, ID_EDIT_REDO);
  frame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnEditCut(); }, ID_EDIT_CUT);
  frame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnEditCopy(); }, ID_EDIT_COPY);
  frame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnEditPaste(); }, ID_EDIT_PASTE);
  frame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { SelectAll(); }, ID_EDIT_SELECT_ALL);
  for (int id : kViewCommands) frame->Bind(wxEVT_UPDATE_UI, &CQKDesignView::OnUpdateCommand, this, id);
  for (const FormatCommand& c : kFormatCommands) {
    frame->Bind(wxEVT_MENU, [this](wxCommandEvent& e) { RunFormatCommand(e.GetId()); }, c.id);
    frame->Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(CanRunFormatCommand(e.GetId())); }, c.id);
  }
  frame->Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(true); }, ID_FILE_SAVE);
}

void CQKDesignView::OnUpdateCommand(wxUpdateUIEvent& event) {
  const Tracker& tracker = m_design->GetTracker();
  switch (event.GetId()) {
    case ID_EDIT_DELETE:
    case ID_DESIGN_LOCK:
    case ID_DESIGN_UNLOCK: event.Enable(HasSelection()); break;
    case ID_DESIGN_BRING_TO_TOP: event.Enable(CanRestack(true)); break;
    case ID_DESIGN_SEND_TO_BOTTOM: event.Enable(CanRestack(false)); break;
    case ID_EDIT_UNDO: event.Enable(m_design->Stack().UndoCount() > 0); break;
    case ID_EDIT_REDO: event.Enable(m_design->Stack().RedoCount() > 0); break;
    case ID_EDIT_SELECT_ALL: event.Enable(!tracker.List().empty()); break;
    case ID_EDIT_CUT:
    case ID_EDIT_COPY: event.Enable(DesignClipboard::CanCopy(*m_design)); break;
    case ID_EDIT_PASTE: event.Enable(DesignClipboard::CanPaste(*m_design)); break;
    default: event.Enable(true); break;
  }
}

void CQKDesignView::Repaint() {
  if (m_canvas) m_canvas->Refresh(false);
}

std::vector<Tracker*> CQKDesignView::FormatHolders(int id, bool enabling) const {
  const FormatCommand* command = FindFormatCommand(id);
  if (!command) return {};
  Tracker& surface = m_design->GetTracker();
  if (surface.Selection().size() >= command->needed) return {&surface};
  // The selection holders besides the surface: every page with a selection
  // of its own. Enabling asks for as many as the surface would need; running
  // takes every page with more than one (centring: with one), and the
  // operation itself refuses a page with too few.
  const size_t least = enabling ? command->needed : std::min<size_t>(command->needed, 2);
  std::vector<Tracker*> holders;
  for (Tracker* page : PageTrackers())
    if (page->Selection().size() >= least) holders.push_back(page);
  return holders;
}

bool CQKDesignView::CanRunFormatCommand(int id) const { return !FormatHolders(id, true).empty(); }

void CQKDesignView::RunFormatCommand(int id) {
  const FormatCommand* command = FindFormatCommand(id);
  if (!command) return;
  m_canvas->Controller().CancelDrag();
  for (Tracker* holder : FormatHolders(id, false)) (holder->*command->run)();
  Repaint();
}

bool CQKDesignView::PageHasSelection() const {
  for (Tracker* t : PageTrackers())
    if (!t->Selection().empty()) return true;
  return false;
}

bool CQKDesignView::HasSelection() const {
  return !m_design->GetTracker().Selection().empty() || PageHasSelection();
}

void CQKDesignView::DeleteSelection() {
  ::DeleteSelection(*m_design);
  Repaint();
}

void CQKDesignView::MenuStep(bool undo) {
  m_canvas->Controller().CancelDrag();
  if (undo)
    m_design->OnUndo();
  else
    m_design->OnRedo();
  DesignClipboard::CleanCopyList(*m_design);
  Repaint();
}

void CQKDesignView::OnEditCut() {
  m_canvas->Controller().CancelDrag();
  m_clipboard.Cut(*m_design);
  Repaint();
}

void CQKDesignView::OnEditCopy() { m_clipboard.Copy(*m_design); }

void CQKDesignView::OnEditPaste() {
  m_canvas->Controller().CancelDrag();
  // A paste onto a page spreads by the view's window against the page's.
  const wxSize view = m_canvas->GetSize();
  m_clipboard.Paste(*m_design, view.x, view.y);
  Repaint();
}

void CQKDesignView::SetLocked(bool locked) {
  Tracker& tracker = m_design->GetTracker();
  const auto lockAll = [locked](Tracker& t) {
    for (ControlId id : t.Selection())
      if (ControlNode* node = t.FindRectOfControl(id)) node->locked = locked;
  };
  if (!tracker.Selection().empty())
    lockAll(tracker);
  else
    for (Tracker* page : PageTrackers()) lockAll(*page);
  Repaint();
}

void CQKDesignView::Restack(bool top) {
  Tracker& tracker = m_design->GetTracker();
  const std::vector<ControlId> selected = tracker.Selection();
  for (ControlId id : selected) tracker.MoveInOrder(top ? tracker.OwnerListCount(id) : 1, id);
  for (Tracker* page : PageTrackers()) {
    const std::vector<ControlId> onPage = page->Selection();
    for (ControlId id : onPage) tracker.MoveInOrder(top ? tracker.OwnerListCount(id) : 1, id);
  }
  Repaint();
}

bool CQKDesignView::CanRestack(bool top) const {
  const auto notInPlace = [top](const Tracker& t) {
    for (ControlId id : t.Selection()) {
      const int index = t.IndexOfId(id);
      if (index < 0) continue;
      if (top ? index != 0 : index + 1 != int(t.List().size())) return true;
    }
    return false;
  };
  if (notInPlace(m_design->GetTracker())) return true;
  for (Tracker* page : PageTrackers())
    if (notInPlace(*page)) return true;
  return false;
}

void CQKDesignView::SelectAll() {
  Tracker& tracker = m_design->GetTracker();
  for (const ControlNode& node : tracker.List()) tracker.Add(node.id);
  tracker.UpdatePrimary();
  Repaint();
}

void CQKDesignView::ViewSource() {
  if (m_strWindowName.empty() || !DocRegistry()) return;
  DocRegistry()->OpenCodeFile(JoinPath(CurrentProject.sourceFolder, m_strWindowName + ".q"));
}

void CQKDesignView::ShowContextMenu(const wxPoint& at) {
  wxMenu menu;
  menu.Append(MenuItemId(ID_EDIT_CUT), wxString::FromUTF8("剪切(&T)\tCtrl+X"));
  menu.Append(MenuItemId(ID_EDIT_COPY), wxString::FromUTF8("复制(&C)\tCtrl+C"));
  menu.Append(MenuItemId(ID_EDIT_PASTE), wxString::FromUTF8("粘贴(&P)\tCtrl+V"));
  menu.Append(MenuItemId(ID_EDIT_DELETE), wxString::FromUTF8("删除(D)\tCtrl+D"));
  menu.AppendSeparator();
  menu.Append(MenuItemId(ID_DESIGN_LOCK), wxString::FromUTF8("锁定(&L)"));
  menu.Append(MenuItemId(ID_DESIGN_UNLOCK), wxString::FromUTF8("解锁(&U)"));
  menu.AppendSeparator();
  menu.Append(MenuItemId(ID_DESIGN_BRING_TO_TOP), wxString::FromUTF8("移至顶层"));
  menu.Append(MenuItemId(ID_DESIGN_SEND_TO_BOTTOM), wxString::FromUTF8("移至底层"));
  menu.AppendSeparator();
  menu.Append(MenuItemId(ID_DESIGN_VIEW_SOURCE), wxString::FromUTF8("查看源文件(&F)"));
  menu.Append(MenuItemId(ID_DESIGN_PROPERTIES), wxString::FromUTF8("属性(&R)"));
  m_canvas->PopupMenu(&menu, at);
}

void CQKDesignView::OnKey(wxKeyEvent& event) {
  const int code = event.GetKeyCode();
  const bool ctrl = event.ControlDown();
  Tracker& tracker = m_design->GetTracker();
  switch (code) {
    case WXK_LEFT:
    case WXK_RIGHT:
    case WXK_UP:
    case WXK_DOWN: {
      const int key = code == WXK_LEFT ? kKeyLeft : code == WXK_RIGHT ? kKeyRight : code == WXK_UP ? kKeyUp : kKeyDown;
      if (!PageHasSelection()) {
        m_canvas->Controller().Key(key, {});
      } else {
        for (Tracker* page : PageTrackers()) {
          if (key == kKeyLeft) page->MoveLeft();
          else if (key == kKeyRight) page->MoveRight();
          else if (key == kKeyUp) page->MoveUp();
          else page->MoveDown();
        }
      }
      Repaint();
      return;
    }
    case WXK_DELETE:
      if (event.GetModifiers() != wxMOD_NONE) break;
      DeleteSelection();
      return;
    case 'Z':
    case 'Y':
      if (!ctrl) break;
      // Consumed also with nothing to step, so the frame's Ctrl+Y (find
      // references) never runs in a design.
      if (code == 'Z' ? m_design->Stack().UndoCount() > 0 : m_design->Stack().RedoCount() > 0) {
        m_canvas->Controller().Key(code == 'Z' ? kKeyZ : kKeyY, {true, false});
        Repaint();
      }
      return;
    case 'A':
      if (!ctrl) break;
      if (!tracker.List().empty()) {
        SelectAll();
        GetDesignHost().ReloadSelection();
      }
      return;
    default: break;
  }
  event.Skip();
}

wxString CQKDesignView::GetIconPath() const { return qk::FromU16(m_design->Model().window.iconPath); }

void CQKDesignView::OnWindowRenamed(const wxString& newName) {
  if (m_design) m_design->Model().window.name = qk::ToU16(newName);
}

bool CQKDesignView::StoreDesign(const IFunctionQuery& functions) const {
  return m_read && StoreWindowText(m_design->Model(), functions);
}

bool CQKDesignView::SaveDesign() {
  const ProjectFunctions functions;
  if (!StoreDesign(functions)) return true;
  if (SaveUiFile(GetWindowTable(), CurrentProject.uiFilePath)) return true;
  SaySaveFailed();
  return false;
}

bool WriteAllDesignWindowTexts() {
  const ProjectFunctions functions;
  bool stored = false;
  for (CQKDesignView* design : OpenDesignViews()) stored |= design->StoreDesign(functions);
  if (!stored || SaveUiFile(GetWindowTable(), CurrentProject.uiFilePath)) return true;
  SaySaveFailed();
  return false;
}

wxString CQKDesignView::shownText() const { return "窗口: " + m_strWindowName; }

void CQKDesignView::OnUpdate(wxView*, wxObject*) { Repaint(); }

bool CQKDesignView::OnClose(bool deleteWindow) {
  // Closing writes the design one last time while the frame and its table live.
  if (g_mainFrame) SaveDesign();
  return CloseViewAndFrame(this, deleteWindow);
}

void CQKDesignView::OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) {
  wxView::OnActivateView(activate, activeView, deactiveView);
  if (!activate || !g_mainFrame) return;
  g_mainFrame->m_strCurDesign = m_strWindowName;
  g_mainFrame->m_nActiveViewKind = 0;
  g_mainFrame->ClearStatusPanes();
  qk::Publish(qk::events::ActiveViewChanged{0, m_strWindowName});
  // The pane's object list: the window and every control, page controls too.
  IPropertiesService& properties = PropertiesService();
  properties.ResetObjectList();
  for (const std::u16string& name : ObjectListNames(*m_design)) properties.AddObjectComboEntry(qk::FromU16(name));
  m_design->ShowSelectionOnActivation();
}
