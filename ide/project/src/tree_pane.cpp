#include "project/tree_pane.h"

#include <sys/stat.h>
#include <algorithm>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "base/paths.h"
#include "base/strutil.h"
#include "frame/desktop.h"
#include "frame/docregistry.h"
#include "frame/editorview.h"
#include "frame/frame_ids.h"
#include "frame/frame_services.h"
#include "frame/mainframe.h"
#include "frame/viewtree.h"
#include "imaging/pngdecoder.h"
#include "platform/choosers.h"
#include "platform/msgbox.h"
#include "platform/wxtext.h"
#include "project/newfile_dialog.h"
#include "project/project_load.h"
#include "project/tree_properties.h"

bool g_treeMenuEntryFile = false;
bool g_treeMenuLockedItem = false;
bool g_treeMenuNoProperties = false;

namespace {

wxString U(const char* utf8) { return qk::FromUtf8(utf8); }

constexpr int kTreeImagesResource = 333;

class NodeData : public wxTreeItemData {
 public:
  explicit NodeData(TreeNode* n) : node(n) {}
  TreeNode* node;
};

CMyProjectsManagerView* g_pane = nullptr;

bool IsSymbolGroup(const TreeNode* node) {
  return node && (node->kind == TK_GLOBALS_GROUP || node->kind == TK_FUNCTIONS_GROUP);
}

}  // namespace

bool TreeMenuItemEnabled(int id) {
  switch (id) {
    case ID_TREE_DELETE_ITEM:
    case ID_TREE_RENAME_ITEM:
      return !g_treeMenuLockedItem;
    case ID_TREE_WINDOW_PROPERTIES:
      return !g_treeMenuNoProperties;
    case ID_TREE_DELETE_SOURCE:
    case ID_TREE_RENAME_SOURCE:
      return !g_treeMenuEntryFile;
    case ID_QK_DEBUGRUN:
      return CurrentProject.open && !(g_mainFrame && g_mainFrame->m_bRunActive.load());
    default:
      return true;
  }
}

wxMenu* MakeTreeMenu(int menu, int popup) {
  auto* m = new wxMenu;
  auto add = [m](int id, const char* text) { m->Append(MenuItemId(id), U(text)); };
  switch (menu) {
    case 478:
      add(ID_FILE_NEW, "新建项目(&N)");
      add(ID_FILE_OPEN, "现有项目(&E)");
      break;
    case 474: {
      add(ID_QK_BUILD, "生成(&B)");
      add(ID_QK_COMPILE, "编译(&C)");
      add(ID_QK_CLEAR, "清理(&D)");
      m->AppendSeparator();
      add(ID_FILE_OPEN, "打开项目(&O)");
      auto* sub = new wxMenu;
      sub->Append(MenuItemId(ID_TREE_NEW_SOURCE), U("新建文件(&N)"));
      sub->Append(MenuItemId(ID_TREE_ADD_EXISTING), U("现有文件(&E)"));
      m->AppendSubMenu(sub, U("添加(&A)"));
      m->AppendSeparator();
      add(ID_QK_DEBUGRUN, "调试(&G)");
      m->AppendSeparator();
      add(ID_TREE_OPEN_SOURCE_FOLDER, "打开源文件目录(&S)");
      add(ID_TREE_REFRESH, "刷新(&R)");
      m->AppendSeparator();
      add(ID_TREE_PROJECT_PROPERTIES, "属性(&P)...");
      break;
    }
    case 327:
      add(ID_TREE_INSERT_RESOURCE, "插入资源(&I)");
      add(ID_TREE_OPEN_RESOURCE_FOLDER, "打开资源目录(&O)");
      m->AppendSeparator();
      add(ID_TREE_REFRESH, "刷新(&R)");
      break;
    case 328:
      if (popup == 0) {
        add(ID_TREE_OPEN_RESOURCE, "打开");
        add(ID_TREE_DELETE_ITEM, "删除");
        add(ID_TREE_RENAME_ITEM, "重命名");
      } else {
        add(ID_TREE_NEW_WINDOW, "新建窗口(&N)");
        m->AppendSeparator();
        add(ID_TREE_DELETE_ITEM, "删除(&D)");
        add(ID_TREE_RENAME_ITEM, "重命名(&R)");
        add(ID_TREE_WINDOW_PROPERTIES, "属性");
      }
      break;
    case 476:
      add(ID_TREE_OPEN_SOURCE, "打开(&O)");
      add(ID_TREE_DELETE_SOURCE, "删除(&D)");
      add(ID_TREE_RENAME_SOURCE, "重命名(&R)");
      add(ID_TREE_SOURCE_PROPERTIES, "属性");
      break;
    default:
      delete m;
      return nullptr;
  }
  return m;
}

bool IsRunnableFile(const wxString& path) {
  if (FileNameOf(path).Lower().EndsWith(".desktop")) return true;
  struct stat st {};
  if (stat(qk::ToUtf8(path).c_str(), &st) != 0) return false;
  return S_ISREG(st.st_mode) && (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
}

wxImageList* CMyProjectsManagerView::MakeTreeImages() {
  auto* list = new wxImageList(16, 16, true, kTreeImageCount);
  // The strip is decoded by our own decoder: no image handler is needed.
  std::vector<uint8_t> rgba;
  unsigned width = 0, height = 0;
  LoadPngResource(rgba, width, height, kTreeImagesResource);
  if (height < 16 || rgba.size() < static_cast<size_t>(width) * height * 4) return list;
  wxImage strip(static_cast<int>(width), static_cast<int>(height));
  strip.InitAlpha();
  unsigned char* rgb = strip.GetData();
  unsigned char* alpha = strip.GetAlpha();
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
    rgb[i * 3] = rgba[i * 4];
    rgb[i * 3 + 1] = rgba[i * 4 + 1];
    rgb[i * 3 + 2] = rgba[i * 4 + 2];
    alpha[i] = rgba[i * 4 + 3];
  }
  for (int i = 0; i < kTreeImageCount && (i + 1) * 16 <= strip.GetWidth(); ++i)
    list->Add(wxBitmap(strip.GetSubImage(wxRect(i * 16, 0, 16, 16))));
  return list;
}

CMyProjectsManagerView::CMyProjectsManagerView(wxWindow* parent, wxWindowID id, ProjectTree& model)
    : wxPanel(parent, id), m_model(model) {
  m_tree = new CViewTree(this, 2, wxDefaultPosition, wxDefaultSize,
                         wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_EDIT_LABELS | wxTR_DEFAULT_STYLE);
  m_images = MakeTreeImages();
  m_tree->SetImageList(m_images);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_tree, 1, wxEXPAND);
  SetSizer(sizer);
  ForwardMenuItems(this);

  m_tree->Bind(wxEVT_LEFT_DOWN, &CMyProjectsManagerView::OnLeftDown, this);
  m_tree->Bind(wxEVT_TREE_ITEM_ACTIVATED, &CMyProjectsManagerView::OnActivated, this);
  m_tree->Bind(wxEVT_TREE_ITEM_MENU, &CMyProjectsManagerView::OnItemMenu, this);
  m_tree->Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, &CMyProjectsManagerView::OnBeginLabelEdit, this);
  m_tree->Bind(wxEVT_TREE_END_LABEL_EDIT, &CMyProjectsManagerView::OnEndLabelEdit, this);
  m_tree->Bind(wxEVT_TREE_ITEM_EXPANDING, &CMyProjectsManagerView::OnExpanding, this);
  m_tree->Bind(wxEVT_TREE_ITEM_EXPANDED, [this](wxTreeEvent& e) { OnExpansion(e, true); });
  m_tree->Bind(wxEVT_TREE_ITEM_COLLAPSED, [this](wxTreeEvent& e) { OnExpansion(e, false); });
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) { m_tree->SetFocus(); });

  static const int ids[] = {ID_TREE_DELETE_ITEM,        ID_TREE_RENAME_ITEM,        ID_TREE_OPEN_RESOURCE,
                     ID_TREE_NEW_WINDOW,         ID_TREE_WINDOW_PROPERTIES,  ID_TREE_INSERT_RESOURCE,
                     ID_TREE_OPEN_RESOURCE_FOLDER, ID_TREE_REFRESH,          ID_TREE_NEW_SOURCE,
                     ID_TREE_ADD_EXISTING,       ID_TREE_OPEN_SOURCE_FOLDER, ID_TREE_PROJECT_PROPERTIES,
                     ID_TREE_OPEN_SOURCE,        ID_TREE_DELETE_SOURCE,      ID_TREE_RENAME_SOURCE,
                     ID_TREE_SOURCE_PROPERTIES,  ID_QK_BUILD,                ID_QK_COMPILE,
                     ID_QK_CLEAR,                ID_QK_DEBUGRUN};
  // One handler each for the commands and their enabling: the tree's own
  // notifications pass through the pane's handlers too, one per node when
  // the tree is emptied, so the pane keeps few of them.
  Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
    if (std::find(std::begin(ids), std::end(ids), e.GetId()) == std::end(ids)) return e.Skip();
    RunCommand(e.GetId());
  });
  Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) {
    if (std::find(std::begin(ids), std::end(ids), e.GetId()) == std::end(ids)) return e.Skip();
    e.Enable(TreeMenuItemEnabled(e.GetId()));
  });

  m_model.SetView(this);
  if (m_model.Root())
    Rebuilt(*m_model.Root());
  else
    m_model.ShowPlaceholder();
  // The first look: the placeholder in bold.
  if (!m_model.ProjectNode() && m_tree->GetRootItem().IsOk()) m_tree->SetItemBold(m_tree->GetRootItem(), true);
}

CMyProjectsManagerView::~CMyProjectsManagerView() {
  if (m_model.view() == this) m_model.SetView(nullptr);
  if (m_model.Root()) ForgetHandles(*m_model.Root());
  if (g_pane == this) g_pane = nullptr;
  delete m_images;
}

TreeNode* CMyProjectsManagerView::NodeOf(const wxTreeItemId& item) const {
  if (!item.IsOk()) return nullptr;
  auto* data = static_cast<NodeData*>(m_tree->GetItemData(item));
  return data ? data->node : nullptr;
}

wxTreeItemId CMyProjectsManagerView::ItemOf(const TreeNode* node) const {
  return node ? wxTreeItemId(node->handle) : wxTreeItemId();
}

void CMyProjectsManagerView::ForgetHandles(TreeNode& node) {
  node.handle = nullptr;
  for (auto& c : node.children) ForgetHandles(*c);
}

wxTreeItemId CMyProjectsManagerView::InsertNode(const wxTreeItemId& parent, size_t index, TreeNode& node) {
  const wxTreeItemId item = m_tree->InsertItem(parent, index, node.label, node.image, -1, new NodeData(&node));
  node.handle = item.GetID();
  InsertChildren(item, node);
  return item;
}

void CMyProjectsManagerView::InsertChildren(const wxTreeItemId& item, TreeNode& node) {
  for (auto& c : node.children) {
    const wxTreeItemId child = m_tree->AppendItem(item, c->label, c->image, -1, new NodeData(c.get()));
    c->handle = child.GetID();
    // What lies below a closed node is shown when it is first opened.
    if (c->expanded)
      InsertChildren(child, *c);
    else if (!c->children.empty())
      m_tree->SetItemHasChildren(child, true);
  }
  if (node.expanded && !node.children.empty()) m_tree->Expand(item);
}

void CMyProjectsManagerView::OnExpanding(wxTreeEvent& e) {
  const wxTreeItemId item = e.GetItem();
  TreeNode* node = NodeOf(item);
  if (node && !node->children.empty() && m_tree->GetChildrenCount(item, false) == 0) {
    node->expanded = false;  // its children come in closed; the tree opens it
    InsertChildren(item, *node);
  }
  e.Skip();
}

void CMyProjectsManagerView::Rebuilt(TreeNode& root) {
  m_clicked = nullptr;
  m_tree->Freeze();
  m_tree->DeleteAllItems();
  const wxTreeItemId item = m_tree->AddRoot(root.label, root.image, -1, new NodeData(&root));
  root.handle = item.GetID();
  InsertChildren(item, root);
  m_tree->Thaw();
}

void CMyProjectsManagerView::LabelChanged(TreeNode& node) {
  if (node.handle) m_tree->SetItemText(ItemOf(&node), node.label);
}

void CMyProjectsManagerView::Removing(TreeNode& node) {
  if (m_clicked == &node) m_clicked = nullptr;
  const wxTreeItemId item = ItemOf(&node);
  ForgetHandles(node);
  if (item.IsOk()) m_tree->Delete(item);
}

void CMyProjectsManagerView::Added(TreeNode& node) {
  if (!node.parent || !node.parent->handle) return;
  // The parent's order may have moved other children: show them anew.
  TreeNode& parent = *node.parent;
  const wxTreeItemId item = ItemOf(&parent);
  m_tree->Freeze();
  m_tree->DeleteChildren(item);
  for (auto& c : parent.children) ForgetHandles(*c);
  parent.expanded = true;
  InsertChildren(item, parent);
  m_tree->Thaw();
}

void CMyProjectsManagerView::ChildrenRenewed(TreeNode& node) {
  const wxTreeItemId item = ItemOf(&node);
  if (!item.IsOk()) return;
  const bool open = m_tree->IsExpanded(item);
  m_tree->Freeze();
  m_tree->DeleteChildren(item);
  for (auto& c : node.children) ForgetHandles(*c);
  if (open) {
    node.expanded = true;
    InsertChildren(item, node);
  } else {
    m_tree->SetItemHasChildren(item, !node.children.empty());
  }
  m_tree->Thaw();
  node.expanded = open;
}

void CMyProjectsManagerView::OnExpansion(wxTreeEvent& e, bool expanded) {
  if (TreeNode* node = NodeOf(e.GetItem())) node->expanded = expanded;
  e.Skip();
}

void CMyProjectsManagerView::ClickNode(TreeNode* node) {
  m_clicked = node;
  if (node) {
    if (node->kind == TK_PROJECT && m_model.ProjectNode())
      TreeShowProjectProperties();
    else if (node->kind == TK_SOURCE)
      TreeShowFileProperties(node->label, m_model.PathOf(*node));
    else if (node->kind == TK_WINDOW)
      TreeShowWindowNodeProperties(node->label);
  }
  m_clicked = nullptr;
}

void CMyProjectsManagerView::OnLeftDown(wxMouseEvent& e) {
  int flags = 0;
  const wxTreeItemId item = m_tree->HitTest(e.GetPosition(), flags);
  if (item.IsOk() && (flags & wxTREE_HITTEST_ONITEM)) ClickNode(NodeOf(item));
  e.Skip();
}

void CMyProjectsManagerView::OpenNode(TreeNode* node) {
  if (!node) return;
  CDocRegistry* docs = DocRegistry();
  if (node->IsSymbol()) {
    // A symbol: its group's source node holds the file.
    const TreeNode* group = node->parent;
    if (!IsSymbolGroup(group) || !group->parent || group->parent->kind != TK_SOURCE) return;
    const wxString path = m_model.PathOf(*group->parent);
    if (node->line < 0 || !PathExists(path) || !docs) return;
    wxView* view = docs->GetCodeView(path);
    if (!view) return;
    ViewSelectFindResult(view, node->line, node->label.BeforeFirst('('));
    return;
  }
  switch (node->kind) {
    case TK_RESOURCE:
      OpenResource(node);
      break;
    case TK_WINDOW:
      if (docs) docs->OpenDesignView(node->label);
      break;
    case TK_SOURCE:
      if (docs) docs->OpenCodeFile(m_model.PathOf(*node));
      break;
    case TK_ANDROID_WINDOW_FILE:
      if (docs) docs->OpenXmlFile(JoinPath(CurrentProject.sourceFolder, node->label));
      break;
    default:
      break;
  }
  m_clicked = nullptr;
}

void CMyProjectsManagerView::OpenResource(TreeNode* node) {
  const wxString path = m_model.PathOf(*node);
  if (!PathExists(path)) return;
  // What came with a project is opened as a document, never run.
  if (IsRunnableFile(path)) {
    QkMessageBox(wxString::Format(U("%s 是可执行的程序或启动项,为了安全不会打开它。"), path));
    return;
  }
  LaunchFile(path);
}

void CMyProjectsManagerView::OnActivated(wxTreeEvent& e) {
  // A double click on the expander of a group opens the group as usual.
  OpenNode(NodeOf(e.GetItem()));
  e.Skip();
}

wxMenu* CMyProjectsManagerView::MenuFor(TreeNode* node) {
  if (!node) return nullptr;
  m_clicked = node;
  switch (node->kind) {
    case TK_PROJECT:
      return MakeTreeMenu(m_model.ProjectNode() ? 474 : 478);
    case TK_FOLDER:
      return MakeTreeMenu(327);
    case TK_RESOURCE:
      g_treeMenuLockedItem = false;
      g_treeMenuNoProperties = true;
      return MakeTreeMenu(328, 0);
    case TK_UI_NODE:
      g_treeMenuLockedItem = true;
      g_treeMenuNoProperties = true;
      return MakeTreeMenu(328, 1);
    case TK_WINDOW:
      g_treeMenuNoProperties = false;
      g_treeMenuLockedItem = node->label == CurrentProject.name;
      return MakeTreeMenu(328, 1);
    case TK_SOURCE:
      g_treeMenuEntryFile = SamePath(m_model.PathOf(*node), CurrentProject.entryFile);
      return MakeTreeMenu(476);
    default:
      return nullptr;
  }
}

void CMyProjectsManagerView::OnItemMenu(wxTreeEvent& e) {
  const wxPoint point = e.GetPoint();
  if (point == wxDefaultPosition) return;  // a menu asked for from the keyboard
  TreeNode* node = NodeOf(e.GetItem());
  std::unique_ptr<wxMenu> menu(MenuFor(node));
  if (!menu) return;
  m_tree->SelectItem(e.GetItem());
  m_tree->SetFocus();
  PopupMenu(menu.get(), ScreenToClient(m_tree->ClientToScreen(point)));
}

void CMyProjectsManagerView::OnBeginLabelEdit(wxTreeEvent& e) {
  m_clicked = NodeOf(e.GetItem());
  m_editing = true;
  m_editOldLabel = m_clicked ? m_clicked->label : wxString();
  CallAfter([this] {
    if (wxTextCtrl* edit = m_tree->GetEditControl()) {
      edit->SetMaxLength(260);
      edit->Bind(wxEVT_KEY_DOWN, &CMyProjectsManagerView::OnEditKey, this);
    }
  });
}

void CMyProjectsManagerView::OnEditKey(wxKeyEvent& e) {
  // Ctrl+C copies the label the node had before the edit.
  if (m_editing && m_clicked && e.GetKeyCode() == 'C' && e.GetModifiers() == wxMOD_CONTROL) {
    SetClipboardText(m_editOldLabel);
    return;
  }
  e.Skip();
}

void CMyProjectsManagerView::OnEndLabelEdit(wxTreeEvent& e) {
  // The tree never takes a label itself: the model decides and sets it.
  e.Veto();
  TreeNode* node = NodeOf(e.GetItem());
  m_editing = false;
  if (e.IsEditCancelled() || !node || node != m_clicked) {
    m_clicked = nullptr;
    return;
  }
  const wxString typed = e.GetLabel();
  // After the edit control is gone: the rename may ask and tell.
  CallAfter([this, node, typed] {
    if (m_clicked != node) return;
    m_clicked = nullptr;
    m_model.EndLabelEdit(node, typed);
  });
}

void CMyProjectsManagerView::NewSourceFile() {
  TreeNode* node = m_clicked;
  if (!node) return;
  CDiaNewFile dlg(this);
  dlg.folderPath = m_model.PathOf(*node);
  dlg.TransferDataToWindow();
  if (RunTreeDialog(dlg) == wxID_OK) m_model.NewSourceAdded(node, dlg.fileName);
  m_clicked = nullptr;
}

void CMyProjectsManagerView::AddExistingFile() {
  TreeNode* node = m_clicked;
  if (!node) return;
  const wxString chosen = ChooseOpenFile(this, U("导入源文件(.q)"), U("未命名.q"), "QK Files (*.q)|*.q");
  if (chosen.empty()) {
    m_clicked = nullptr;
    return;
  }
  m_model.AddExistingSource(node, chosen);
  m_clicked = nullptr;
}

void CMyProjectsManagerView::NewWindow() {
  TreeNode* node = m_clicked;
  CDiaNewQWin dlg(this);
  dlg.windowName = U("<输入名称>");
  dlg.createSourceFile = true;
  dlg.TransferDataToWindow();
  if (RunTreeDialog(dlg) != wxID_OK) return;
  m_model.NewWindowAdded(node, dlg.GetWindowName(), dlg.createSourceFile);
}

void CMyProjectsManagerView::RunCommand(int id) {
  if (!TreeMenuItemEnabled(id)) return;
  TreeNode* node = m_clicked;
  switch (id) {
    case ID_TREE_DELETE_ITEM:
      m_model.DeleteItem(node);
      break;
    case ID_TREE_RENAME_ITEM:
      if (m_model.MayRenameItem(node) && node->handle) m_tree->EditLabel(ItemOf(node));
      break;
    case ID_TREE_RENAME_SOURCE:
      if (node && node->handle) m_tree->EditLabel(ItemOf(node));
      break;
    case ID_TREE_OPEN_RESOURCE: {
      TreeNode* selected = NodeOf(m_tree->GetSelection());
      if (selected) OpenResource(selected);
      break;
    }
    case ID_TREE_NEW_WINDOW:
      NewWindow();
      break;
    case ID_TREE_WINDOW_PROPERTIES:
      if (TreeNode* selected = NodeOf(m_tree->GetSelection())) TreeShowWindowNodeProperties(selected->label);
      break;
    case ID_TREE_INSERT_RESOURCE:
      m_model.InsertResources(node, ChooseOpenFiles(this, wxString()));
      break;
    case ID_TREE_OPEN_RESOURCE_FOLDER:
      LaunchFile(JoinPath(CurrentProject.sourceFolder, U("资源")));
      break;
    case ID_TREE_OPEN_SOURCE_FOLDER:
      LaunchFile(CurrentProject.sourceFolder);
      break;
    case ID_TREE_REFRESH:
      m_model.Fill();
      break;
    case ID_TREE_NEW_SOURCE:
      NewSourceFile();
      break;
    case ID_TREE_ADD_EXISTING:
      AddExistingFile();
      break;
    case ID_TREE_PROJECT_PROPERTIES:
      TreeShowProjectProperties();
      break;
    case ID_TREE_OPEN_SOURCE:
      if (node && node->kind == TK_SOURCE)
        if (CDocRegistry* docs = DocRegistry()) docs->OpenCodeFile(m_model.PathOf(*node));
      m_clicked = nullptr;
      break;
    case ID_TREE_DELETE_SOURCE:
      m_model.DeleteSourceFile(node);
      break;
    case ID_TREE_SOURCE_PROPERTIES:
      if (TreeNode* selected = NodeOf(m_tree->GetSelection()))
        TreeShowFileProperties(selected->label, m_model.PathOf(*selected));
      break;
    case ID_QK_BUILD:
    case ID_QK_COMPILE:
    case ID_QK_CLEAR:
    case ID_QK_DEBUGRUN:
      if (g_mainFrame) RunFrameCommand(*g_mainFrame, id);
      break;
    default:
      break;
  }
}

CMyProjectsManagerView* ProjectTreePane() { return g_pane; }

void InstallProjectTreePane() {
  SetPaneFactory(kPaneFileView, [](wxWindow* parent) -> wxWindow* {
    g_pane = new CMyProjectsManagerView(parent, kPaneFileView, GetProjectTree());
    return g_pane;
  });
}
