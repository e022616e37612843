// The project tree pane: the tree control that shows the project tree's
// nodes (project_tree.h), with its clicks, double clicks, context menus,
// label edits and the menu commands. The frame puts it into its pane
// "项目管理" (InstallProjectTreePane). UI thread only.
#pragma once

#include <wx/panel.h>

#include "project/project_tree.h"

class CViewTree;
class wxImageList;
class wxTreeEvent;
class wxTreeItemId;

// The tree's context-menu commands.
enum ProjectTreeCommandId {
  ID_TREE_DELETE_ITEM = 32819,
  ID_TREE_RENAME_ITEM = 32820,
  ID_TREE_OPEN_RESOURCE = 33023,
  ID_TREE_NEW_WINDOW = 33025,
  ID_TREE_WINDOW_PROPERTIES = 33026,
  ID_TREE_INSERT_RESOURCE = 33019,
  ID_TREE_OPEN_RESOURCE_FOLDER = 33020,
  ID_TREE_REFRESH = 32982,
  ID_TREE_NEW_SOURCE = 32978,
  ID_TREE_ADD_EXISTING = 32979,
  ID_TREE_OPEN_SOURCE_FOLDER = 32981,
  ID_TREE_PROJECT_PROPERTIES = 32983,
  ID_TREE_OPEN_SOURCE = 32989,
  ID_TREE_DELETE_SOURCE = 32990,
  ID_TREE_RENAME_SOURCE = 32991,
  ID_TREE_SOURCE_PROPERTIES = 33028,
};

// Set by the context menu before it opens; read by the entries' enabling.
extern bool g_treeMenuEntryFile;
extern bool g_treeMenuLockedItem;
extern bool g_treeMenuNoProperties;
// Whether a menu entry of the tree is enabled now (the flags above, the open
// project and the active run); true for entries without a rule.
bool TreeMenuItemEnabled(int id);

// The menus by their resource number (478, 474, 327, 328 with its popup 0 or
// 1, 476): the texts and the command ids as the menu carries them.
class wxMenu;
wxMenu* MakeTreeMenu(int menu, int popup = 0);

// A resource the tree opens with the desktop only when it is no program: a
// file with an execute bit, or a desktop entry, is refused.
bool IsRunnableFile(const wxString& path);

class CMyProjectsManagerView : public wxPanel, public ITreeView {
 public:
  CMyProjectsManagerView(wxWindow* parent, wxWindowID id, ProjectTree& model);
  ~CMyProjectsManagerView() override;

  CViewTree* tree() const { return m_tree; }
  ProjectTree& model() const { return m_model; }
  // The node of a shown item, and the shown item of a node.
  TreeNode* NodeOf(const wxTreeItemId& item) const;
  wxTreeItemId ItemOf(const TreeNode* node) const;
  TreeNode* clickedNode() const { return m_clicked; }
  void SetClickedNode(TreeNode* node) { m_clicked = node; }

  // ITreeView
  void Rebuilt(TreeNode& root) override;
  void LabelChanged(TreeNode& node) override;
  void Removing(TreeNode& node) override;
  void Added(TreeNode& node) override;
  void ChildrenRenewed(TreeNode& node) override;

  // What the click, the double click and the context menu do on a node (the
  // mouse handlers call these with the node under the pointer).
  void ClickNode(TreeNode* node);
  void OpenNode(TreeNode* node);
  // The menu of the node's kind (null for none), its flags set, the node clicked.
  wxMenu* MenuFor(TreeNode* node);
  // Runs one of the tree's menu commands on the clicked node.
  void RunCommand(int id);

  // The 19 pictures of the tree.
  static wxImageList* MakeTreeImages();

 private:
  void InsertChildren(const wxTreeItemId& item, TreeNode& node);
  wxTreeItemId InsertNode(const wxTreeItemId& parent, size_t index, TreeNode& node);
  void ForgetHandles(TreeNode& node);
  void OnLeftDown(wxMouseEvent& event);
  void OnActivated(wxTreeEvent& event);
  void OnItemMenu(wxTreeEvent& event);
  void OnBeginLabelEdit(wxTreeEvent& event);
  void OnEndLabelEdit(wxTreeEvent& event);
  void OnExpanding(wxTreeEvent& event);
  void OnExpansion(wxTreeEvent& event, bool expanded);
  void OnEditKey(wxKeyEvent& event);
  void NewSourceFile();
  void AddExistingFile();
  void NewWindow();
  void OpenResource(TreeNode* node);

  ProjectTree& m_model;
  CViewTree* m_tree = nullptr;
  wxImageList* m_images = nullptr;
  TreeNode* m_clicked = nullptr;
  bool m_editing = false;
  wxString m_editOldLabel;
};

// Puts the pane into the frame's pane 132 and makes the tree follow the
// project: filled after each load, emptied when a project closes.
void InstallProjectTreePane();
// The pane of the running frame; null when there is none.
CMyProjectsManagerView* ProjectTreePane();
