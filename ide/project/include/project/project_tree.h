// The project tree's commands over its nodes (tree_model.h) and the disk:
// filling, renewing a saved source's symbols, renaming by label edit and from
// the properties pane, deleting, importing and adding sources, resources and
// windows. Questions and refusals go through the message-box seam; the open
// documents through the document registry. The shown tree follows every
// change through ITreeView. UI thread only.
#pragma once

#include <wx/string.h>

#include <memory>
#include <vector>

#include "project/tree_model.h"

// How the shown tree follows the nodes.
class ITreeView {
 public:
  virtual ~ITreeView() = default;
  // Every node is new (after a fill).
  virtual void Rebuilt(TreeNode& root) = 0;
  virtual void LabelChanged(TreeNode& node) = 0;
  // The node and what is below it are about to go.
  virtual void Removing(TreeNode& node) = 0;
  // The node (with what is below it) was added; its parent may have another order.
  virtual void Added(TreeNode& node) = 0;
  // The node's children were made anew; `expanded` marks what was open.
  virtual void ChildrenRenewed(TreeNode& node) = 0;
};

class ProjectTree {
 public:
  void SetView(ITreeView* view) { m_view = view; }
  ITreeView* view() const { return m_view; }

  // Builds every node anew from the current project.
  void Fill();
  // The placeholder without filling anything (the pane's first look).
  void ShowPlaceholder();
  TreeNode* Root() const { return m_root.get(); }
  // The project node; null while the placeholder shows.
  TreeNode* ProjectNode() const;
  wxString PathOf(const TreeNode& node) const;

  // Feeds a saved source and, when its bytes changed, renews the symbol
  // groups of its node (found by path), keeping what was expanded.
  void RefreshFileSymbols(const wxString& path);

  // The end of a label edit on `node` with the typed text.
  void EndLabelEdit(TreeNode* node, const wxString& typed);
  // Renames from the properties pane; true on success.
  bool RenameSourceFile(const wxString& oldPath, const wxString& newName);
  bool RenameWindowFile(const wxString& oldName, const wxString& newName);

  // Deletes a resource file or a window (after asking).
  void DeleteItem(TreeNode* node);
  // Deletes a source file (after asking).
  void DeleteSourceFile(TreeNode* node);
  // May the label of the node be edited from the menus (32820)? Tells why not.
  bool MayRenameItem(const TreeNode* node);

  // Copies the chosen files into the resource folder; new nodes go under `node`.
  void InsertResources(TreeNode* node, const std::vector<wxString>& files);
  // Imports a chosen source below `node` (after asking); true when imported.
  bool AddExistingSource(TreeNode* node, const wxString& chosen);
  // After the new-file dialog made <folder>/<name>.q: the tree anew.
  void NewSourceAdded(TreeNode* node, const wxString& name);
  // After the new-window dialog made the window `name` (and its source when
  // `withSource`): the nodes of both.
  void NewWindowAdded(TreeNode* node, const wxString& name, bool withSource);

 private:
  void Replace(std::unique_ptr<TreeNode> root);
  void Relabel(TreeNode& node, const wxString& label);
  void RemoveNode(TreeNode& node);
  TreeNode* AddNode(TreeNode& parent, TreeItemKind kind, const wxString& label, int image);
  bool RenameWindowOnLabelEdit(TreeNode& node, const wxString& oldLabel, const wxString& newLabel);
  bool RenameFileOnLabelEdit(TreeNode& node, const wxString& oldLabel, const wxString& typed,
                             const wxString& newLabel);

  std::unique_ptr<TreeNode> m_root;
  ITreeView* m_view = nullptr;
};

// The one project tree of the environment.
ProjectTree& GetProjectTree();

// The window text with the name on its window line replaced as a field:
// Renames a file or folder without replacing an existing target.
bool RenameEntry(const wxString& from, const wxString& to);
