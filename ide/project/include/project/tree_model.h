// The project tree as data: the nodes the project tree pane shows for the open
// project (its sources with their globals and functions, the windows of the
// window table, the script libraries, folders and the resource folder), the
// order of their children, the paths they stand for and the look-ups by
// label. No window: the pane (tree_pane.h) mirrors these nodes into a tree
// control. UI thread only.
#pragma once

#include <wx/string.h>

#include <memory>
#include <vector>

#include "base/globals.h"

// What a structural node stands for. Symbol nodes are not structural: they
// carry TK_SYMBOL here and their definition line in a field of their own, so
// a line number never reads as a kind.
enum TreeItemKind : int {
  TK_SYMBOL = 0,
  TK_PROJECT = 1024,
  TK_FOLDER = 1026,
  TK_LIBRARY_NODE = 1027,
  TK_UI_NODE = 1028,
  TK_UI_NODE_ANDROID = 1029,
  TK_RESOURCE = 1030,
  TK_WINDOW = 1031,
  TK_SOURCE = 1032,
  TK_ANDROID_WINDOW_FILE = 1033,
  TK_LIBRARY_FILE = 1034,
  TK_GLOBALS_GROUP = 1040,
  TK_FUNCTIONS_GROUP = 1041,
};

// Indices into the tree's 19 images.
enum TreeImage : int {
  kTreeImageFolder = 0,
  kTreeImageSource = 1,
  kTreeImageWindow = 3,
  kTreeImageProject = 4,
  kTreeImagePicture = 5,
  kTreeImageResource = 6,
  kTreeImageFunction = 7,
  kTreeImageGlobal = 8,
  kTreeImageLibrary = 10,
};
constexpr int kTreeImageCount = 19;

struct TreeNode {
  TreeItemKind kind = TK_SYMBOL;
  wxString label;
  int image = kTreeImageFolder;
  int line = -1;  // a symbol's definition line; -1 for structural nodes
  bool expanded = false;
  TreeNode* parent = nullptr;
  std::vector<std::unique_ptr<TreeNode>> children;
  // The shown item of the node (the pane's business).
  void* handle = nullptr;

  bool IsSymbol() const { return kind == TK_SYMBOL; }
  TreeNode* Add(TreeItemKind k, const wxString& text, int img, int symbolLine = -1);
  // Removes and destroys a child; false when it is none of this node's.
  bool Remove(const TreeNode* child);
  size_t IndexOf(const TreeNode* child) const;
};

// What the tree is built from.
struct TreeSource {
  bool open = false;
  wxString projectName;
  wxString sourceFolder;
  ProjectPlatform platform = ProjectPlatform::Windows;
  std::vector<wxString> windows;  // the window table's names in table order
};
// The current project, its platform and the window table.
TreeSource CurrentTreeSource();

// The placeholder's label with no project loaded.
wxString NoProjectLabel();
// "项目管理-<name>".
wxString ProjectNodeLabel(const wxString& projectName);

// The picture a resource file shows by its trimmed, lower-cased extension.
int ResourceImageOf(const wxString& name);

// Builds the whole tree: the project node (or the placeholder) with the
// sources, the UI node, the library node and the folders. Top-level sources
// get their two symbol groups (fed through the one symbol feeder); a source
// whose bytes did not change takes its groups from `previous`, the tree
// shown before (which loses them), when it has them.
std::unique_ptr<TreeNode> BuildProjectTree(const TreeSource& source, TreeNode* previous = nullptr);
// (Re)builds the two symbol groups of a file node from the symbol index,
// after feeding the file when its bytes changed; the groups collapsed.
void AddFileSymbols(const wxString& path, TreeNode& fileNode);

// Child orders. Project node and folders: by kind, higher values first
// (sources, UI node, library node, folders), each kind alphabetical without
// regard to case. Library and UI nodes: by label, case-sensitive.
void SortByKinds(TreeNode& parent);
void SortByLabel(TreeNode& parent);
// Puts one child where its parent's order wants it.
void PlaceChild(TreeNode& parent, TreeNode* child);

// The labels from below the project node down to the node, joined by the
// native separator; "" for the project node. Virtual nodes ("界面", "QLL")
// are included as they stand.
wxString GetItemRelativePath(const TreeNode& node);
// The source folder, then the trimmed relative path when it is not empty.
wxString GetItemPath(const TreeNode& node, const wxString& sourceFolder);
// The first node labelled exactly `label`, visiting start, its descendants,
// then each later sibling of start and its descendants.
TreeNode* FindItemByLabel(TreeNode* start, const wxString& label);
// The node of a full path below the project node (the labels of its
// components, trimmed as GetItemPath trims); null when none stands for it.
TreeNode* FindItemByPath(TreeNode& projectNode, const wxString& sourceFolder, const wxString& path);

// A name typed for a file or folder inside the project: not empty, no
// separator of either kind, no "..", no NUL (checked on the trimmed name).
bool IsSafeEntryName(const wxString& name);
// Label edits refused without a message before any other test.
bool IsLabelEditLocked(const TreeNode& node);
