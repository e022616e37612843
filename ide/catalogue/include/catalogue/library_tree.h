// The trees of the library pane and of the Win32 API browser as plain data,
// built from g_apiCatalogue, and the search that steps through their hits.
// No toolkit: the panes mirror these nodes into their tree controls, one
// control item per node in pre-order, and keep the pre-order index of each
// item beside it, which is what the search answers in. Texts are UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/api_catalogue.h"

// The item marks the search and the selection handlers test.
enum LibraryMark : int {
  kMarkPlain = 0,
  kMarkNamespace = 1035,
  kMarkWindowsFunction = 1038,
  kMarkAndroidFunction = 1039,
};

// The pictures of the tree's image list (bitmap 337 or 338).
enum LibraryIcon : int {
  kIconLibrary = 0,
  kIconNamespace = 1,  // also a key group
  kIconRoot = 2,
  kIconFunction = 3,   // also a reference head
  kIconEntry = 4,
  kLibraryIconCount = 5,
};

struct LibraryNode {
  std::string text;
  int icon = kIconEntry;
  int mark = kMarkPlain;
  bool bold = false;
  std::vector<LibraryNode> children;
};

// The three platform roots of the library pane.
enum class LibraryRoot { Windows, Android, Cloud };

// The root text ("QK库-windows版", ...) and catalogue platform of a root.
const char* LibraryRootText(LibraryRoot root);
const char* LibraryRootPlatform(LibraryRoot root);

// One platform root: its libraries with namespaces and functions from every
// catalogue platform of its name (in catalogue order), then the fixed
// reference nodes (key codes, data types, escape characters, time format).
LibraryNode BuildLibraryRoot(const ApiCatalogue& catalogue, LibraryRoot root);
// Only the fixed reference nodes of a root, in their order.
std::vector<LibraryNode> LibraryReferenceNodes(LibraryRoot root);

// The root of the Win32 API browser: "Win32命令", bold, holding the namespaces
// of every "win32" platform directly (libraries do not appear).
LibraryNode BuildWin32Root(const ApiCatalogue& catalogue);

// The number of nodes of a tree (the root included).
size_t CountNodes(const LibraryNode& node);
// Roots held elsewhere, in the order of the tree's top-level items.
using LibraryForest = std::vector<const LibraryNode*>;
LibraryForest ForestOf(const std::vector<LibraryNode>& roots);
// The node at a pre-order index over the forest `roots`; null past the end.
const LibraryNode* NodeAt(const LibraryForest& roots, int index);
inline const LibraryNode* NodeAt(const std::vector<LibraryNode>& roots, int index) {
  return NodeAt(ForestOf(roots), index);
}
// The pre-order index of the parent of the node at `index`; -1 for a root.
int ParentIndex(const LibraryForest& roots, int index);
inline int ParentIndex(const std::vector<LibraryNode>& roots, int index) { return ParentIndex(ForestOf(roots), index); }

// The search of the library pane. Newness of a text ignores ASCII case,
// matching does not. Hits are namespaces whose text contains the search text
// and functions whose text contains it, in tree order over every root.
class LibrarySearch {
 public:
  // Forgets the last text and the hits (the tree was cleared).
  void Clear();
  // The hit to show for `text` (a pre-order index), or -1 when the text is
  // empty or nothing matches. A text that is new collects the hits anew.
  int Find(const LibraryForest& roots, std::string_view text);
  int Find(const std::vector<LibraryNode>& roots, std::string_view text) { return Find(ForestOf(roots), text); }
  // The node at `index` was selected: when it is a hit, the next search
  // shows the hit after it.
  void Selected(int index);
  const std::vector<int>& hits() const { return m_hits; }
  int hitIndex() const { return m_hitIndex; }

 private:
  std::string m_lastText;
  std::vector<int> m_hits;
  int m_hitIndex = 0;
};

// The search of the Win32 API browser: the text is lower-cased (ASCII) and
// trimmed; hits are the function nodes (grandchildren of the first root)
// whose lower-cased, trimmed text contains it. Each search shows the next hit
// and wraps after the last; a text of blanks only matches every function.
class Win32Search {
 public:
  // The hit to show (pre-order index), or -1 for an empty box or no hit.
  int Find(const std::vector<LibraryNode>& roots, std::string_view text);
  const std::vector<int>& hits() const { return m_hits; }

 private:
  bool m_searched = false;
  std::string m_lastText;
  std::vector<int> m_hits;
  size_t m_hitIndex = 0;
};
