#include "project/tree_model.h"

#include <wx/filefn.h>
#include <wx/hashmap.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unordered_map>

#include "base/paths.h"
#include "base/strutil.h"
#include "catalogue/symbol_index.h"
#include "formfile/window_table.h"
#include "platform/wxtext.h"
#include "project/symbol_feeder.h"
#include "projectfile/project_file.h"

namespace fs = std::filesystem;

TreeNode* TreeNode::Add(TreeItemKind k, const wxString& text, int img, int symbolLine) {
  auto node = std::make_unique<TreeNode>();
  node->kind = k;
  node->label = text;
  node->image = img;
  node->line = symbolLine;
  node->parent = this;
  children.push_back(std::move(node));
  return children.back().get();
}

bool TreeNode::Remove(const TreeNode* child) {
  for (auto it = children.begin(); it != children.end(); ++it)
    if (it->get() == child) {
      children.erase(it);
      return true;
    }
  return false;
}

size_t TreeNode::IndexOf(const TreeNode* child) const {
  for (size_t i = 0; i < children.size(); ++i)
    if (children[i].get() == child) return i;
  return children.size();
}

TreeSource CurrentTreeSource() {
  TreeSource source;
  source.open = !CurrentProject.folder.empty();
  source.projectName = CurrentProject.name;
  source.sourceFolder = CurrentProject.sourceFolder;
  source.platform = g_projectPlatform;
  const WINDOW_TABLE& table = GetWindowTable();
  for (uint32_t i = 0; i < table.count; ++i) source.windows.push_back(qk::FromU16(table.entries[i].name));
  return source;
}

wxString NoProjectLabel() { return qk::FromUtf8("未加载任何项目"); }
wxString ProjectNodeLabel(const wxString& projectName) { return qk::FromUtf8("项目管理-") + projectName; }

namespace {

bool EndsWith(const wxString& text, const char* tail) {
  const wxString t(tail);
  return text.length() >= t.length() && text.compare(text.length() - t.length(), t.length(), t) == 0;
}

wxString Trimmed(const wxString& text) {
  wxString t = text;
  t.Trim(true).Trim(false);
  return t;
}

// A definition line as the index keeps it (decimal text), as a number.
int LineOf(const std::string& digits) {
  const long value = std::strtol(digits.c_str(), nullptr, 10);
  return value < 0 || value > 0x7FFFFFFF ? -1 : static_cast<int>(value);
}

struct Entry {
  wxString name;
  bool folder;
};

// The folder's entries by name (the desktop lists them in no order of its own).
std::vector<Entry> ListFolder(const wxString& folder) {
  std::vector<Entry> entries;
  std::error_code ec;
  for (fs::directory_iterator it(ToFsPath(folder), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeEc;
    const bool isFolder = it->is_directory(typeEc);
    if (!isFolder && !it->is_regular_file(typeEc)) continue;
    // A name that is no UTF-8 still shows (its odd bytes as stand-ins).
    static const wxMBConvUTF8 lenient(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    entries.push_back({wxString(it->path().filename().c_str(), lenient), isFolder});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return entries;
}

TreeNode* ChildOfKind(TreeNode& parent, TreeItemKind kind, const wxString& label) {
  for (auto& c : parent.children)
    if (c->kind == kind && c->label == label) return c.get();
  return nullptr;
}

void ScanResourceFolder(const wxString& folder, TreeNode& parent) {
  for (const Entry& e : ListFolder(folder))
    if (!e.folder) parent.Add(TK_RESOURCE, e.name, ResourceImageOf(e.name));
}

void ScanSubFolder(const wxString& folder, TreeNode& parent) {
  for (const Entry& e : ListFolder(folder)) {
    const wxString test = Trimmed(e.name).Lower();
    if (e.folder) {
      if (e.name.StartsWith(".")) continue;
      TreeNode* node = parent.Add(TK_FOLDER, e.name, kTreeImageFolder);
      ScanSubFolder(JoinPath(folder, e.name), *node);
      SortByKinds(*node);
    } else if (EndsWith(test, ".q")) {
      parent.Add(TK_SOURCE, e.name, kTreeImageSource);
    } else if (EndsWith(test, ".qll")) {
      // Each library file of a sub-folder gets a library node of its own.
      parent.Add(TK_LIBRARY_NODE, "QLL", kTreeImageFolder)->Add(TK_LIBRARY_FILE, e.name, kTreeImageLibrary);
    }
  }
}

// The symbol groups of a file node from the file's record (none: empty groups).
void FillSymbolGroups(TreeNode& fileNode, const SYMBOL_FILE* file) {
  fileNode.children.clear();
  TreeNode* globals = fileNode.Add(TK_GLOBALS_GROUP, qk::FromUtf8("全局变量"), kTreeImageFolder);
  TreeNode* functions = fileNode.Add(TK_FUNCTIONS_GROUP, qk::FromUtf8("自定义功能"), kTreeImageFolder);
  if (!file) return;
  globals->children.reserve(file->globals.size());
  for (const SYMBOL_GLOBAL& g : file->globals)
    globals->Add(TK_SYMBOL, qk::FromUtf8(g.name), kTreeImageGlobal, LineOf(g.line));
  functions->children.reserve(file->functions.size());
  for (const SYMBOL_FUNCTION& f : file->functions)
    functions->Add(TK_SYMBOL, qk::FromUtf8(f.prototype), kTreeImageFunction, LineOf(f.line));
}

// The index's key of a path: ASCII letters lower-cased, as the index compares.
std::string IndexKey(std::string path) {
  for (char& c : path)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return path;
}

struct PendingSource {
  wxString path;
  TreeNode* node;
};

// The two groups of a top-level source node of an earlier tree, by label.
using GroupsByLabel = std::unordered_map<wxString, TreeNode*, wxStringHash, wxStringEqual>;
GroupsByLabel EarlierGroups(TreeNode* previous) {
  GroupsByLabel groups;
  if (!previous || previous->label == NoProjectLabel()) return groups;
  for (auto& c : previous->children)
    if (c->kind == TK_SOURCE && c->children.size() == 2 && c->children[0]->kind == TK_GLOBALS_GROUP &&
        c->children[1]->kind == TK_FUNCTIONS_GROUP)
      groups.emplace(c->label, c.get());
  return groups;
}

// Feeds every top-level source first, then takes each one's record through
// one map of the index (a look-up per file would scan the index each time).
// A file whose bytes did not change takes its groups from the earlier tree:
// they were built from the same record.
void AddSourcesSymbols(const std::vector<PendingSource>& sources, TreeNode* previous) {
  std::vector<bool> changed(sources.size());
  for (size_t i = 0; i < sources.size(); ++i) changed[i] = GetSymbolFeeder().Feed(sources[i].path);
  GroupsByLabel earlier = EarlierGroups(previous);
  std::unordered_map<std::string, const SYMBOL_FILE*> records;
  for (size_t i = 0; i < sources.size(); ++i) {
    TreeNode& node = *sources[i].node;
    auto old = changed[i] ? earlier.end() : earlier.find(node.label);
    if (old != earlier.end()) {
      node.children = std::move(old->second->children);
      for (auto& group : node.children) {
        group->parent = &node;
        group->expanded = false;
      }
      continue;
    }
    if (records.empty()) {
      records.reserve(g_symbolIndex.size());
      for (const SYMBOL_FILE& file : g_symbolIndex) records.emplace(IndexKey(file.path), &file);
    }
    auto it = records.find(IndexKey(qk::ToUtf8(sources[i].path)));
    FillSymbolGroups(node, it == records.end() ? nullptr : it->second);
  }
}

void ScanSourceFolder(const TreeSource& source, TreeNode& project, TreeNode* previous) {
  const wxString ui = qk::FromUtf8("界面");
  std::vector<PendingSource> sources;
  for (const Entry& e : ListFolder(source.sourceFolder)) {
    const wxString path = JoinPath(source.sourceFolder, e.name);
    if (e.folder) {
      if (e.name.StartsWith(".")) continue;
      TreeNode* node = project.Add(TK_FOLDER, e.name, kTreeImageFolder);
      if (SamePath(e.name, qk::FromUtf8("资源"))) {
        ScanResourceFolder(path, *node);
        node->expanded = true;
      } else {
        ScanSubFolder(path, *node);
      }
      SortByKinds(*node);
      continue;
    }
    // The tests at the top level are case-sensitive on the trimmed name.
    const wxString test = Trimmed(e.name);
    if (EndsWith(test, ".q")) {
      sources.push_back({path, project.Add(TK_SOURCE, e.name, kTreeImageSource)});
    } else if (EndsWith(test, ".qll")) {
      TreeNode* lib = ChildOfKind(project, TK_LIBRARY_NODE, "QLL");
      if (!lib) lib = project.Add(TK_LIBRARY_NODE, "QLL", kTreeImageFolder);
      lib->Add(TK_LIBRARY_FILE, e.name, kTreeImageLibrary);
      lib->expanded = true;
      SortByLabel(*lib);
    } else if (source.platform == ProjectPlatform::Android && EndsWith(test, ".qwin")) {
      TreeNode* node = ChildOfKind(project, TK_UI_NODE_ANDROID, ui);
      if (!node) node = project.Add(TK_UI_NODE_ANDROID, ui, kTreeImageFolder);
      node->Add(TK_ANDROID_WINDOW_FILE, e.name, kTreeImageWindow);
      SortByLabel(*node);
      node->expanded = true;
    } else if (source.platform == ProjectPlatform::Windows && e.name == "main.qwin") {
      if (ChildOfKind(project, TK_UI_NODE, ui)) continue;
      TreeNode* node = project.Add(TK_UI_NODE, ui, kTreeImageFolder);
      for (const wxString& window : source.windows) node->Add(TK_WINDOW, window, kTreeImageWindow);
      SortByLabel(*node);
      node->expanded = true;
    }
  }
  AddSourcesSymbols(sources, previous);
}

}  // namespace

int ResourceImageOf(const wxString& name) {
  const wxString test = Trimmed(name).Lower();
  for (const char* ext : {".jpg", ".bmp", ".png", ".ico"})
    if (EndsWith(test, ext)) return kTreeImagePicture;
  return kTreeImageResource;
}

std::unique_ptr<TreeNode> BuildProjectTree(const TreeSource& source, TreeNode* previous) {
  auto root = std::make_unique<TreeNode>();
  root->kind = TK_PROJECT;
  root->image = kTreeImageProject;
  if (!source.open) {
    root->label = NoProjectLabel();
    return root;
  }
  root->label = ProjectNodeLabel(source.projectName);
  ScanSourceFolder(source, *root, previous);
  SortByKinds(*root);
  root->expanded = true;
  return root;
}

void AddFileSymbols(const wxString& path, TreeNode& fileNode) {
  GetSymbolFeeder().Feed(path);
  const SYMBOL_FILE file = GetFileSymbols(qk::ToUtf8(path));
  FillSymbolGroups(fileNode, &file);
}

void SortByKinds(TreeNode& parent) {
  std::stable_sort(parent.children.begin(), parent.children.end(), [](const auto& a, const auto& b) {
    if (a->kind != b->kind) return a->kind > b->kind;
    return a->label.CmpNoCase(b->label) < 0;
  });
}

void SortByLabel(TreeNode& parent) {
  std::stable_sort(parent.children.begin(), parent.children.end(),
                   [](const auto& a, const auto& b) { return a->label.compare(b->label) < 0; });
}

void PlaceChild(TreeNode& parent, TreeNode* child) {
  const bool byLabel = parent.kind == TK_LIBRARY_NODE || parent.kind == TK_UI_NODE ||
                       parent.kind == TK_UI_NODE_ANDROID;
  if (byLabel)
    SortByLabel(parent);
  else if (parent.kind == TK_PROJECT || parent.kind == TK_FOLDER)
    SortByKinds(parent);
  (void)child;
}

wxString GetItemRelativePath(const TreeNode& node) {
  wxString path;
  for (const TreeNode* n = &node; n && n->parent; n = n->parent)
    path = path.empty() ? n->label : n->label + wxFILE_SEP_PATH + path;
  return path;
}

wxString GetItemPath(const TreeNode& node, const wxString& sourceFolder) {
  const wxString relative = Trimmed(GetItemRelativePath(node));
  return relative.empty() ? sourceFolder : sourceFolder + wxFILE_SEP_PATH + relative;
}

namespace {
TreeNode* FindBelow(TreeNode* node, const wxString& label) {
  if (node->label == label) return node;
  for (auto& c : node->children)
    if (TreeNode* found = FindBelow(c.get(), label)) return found;
  return nullptr;
}
}  // namespace

TreeNode* FindItemByLabel(TreeNode* start, const wxString& label) {
  if (!start) return nullptr;
  if (!start->parent) return FindBelow(start, label);
  auto& siblings = start->parent->children;
  for (size_t i = start->parent->IndexOf(start); i < siblings.size(); ++i)
    if (TreeNode* found = FindBelow(siblings[i].get(), label)) return found;
  return nullptr;
}

TreeNode* FindItemByPath(TreeNode& projectNode, const wxString& sourceFolder, const wxString& path) {
  if (!path.StartsWith(sourceFolder + wxFILE_SEP_PATH)) return nullptr;
  const wxString rest = path.Mid(sourceFolder.length() + 1);
  TreeNode* node = &projectNode;
  size_t from = 0;
  while (node && from <= rest.length()) {
    size_t cut = rest.find(wxFILE_SEP_PATH, from);
    if (cut == wxString::npos) cut = rest.length();
    const wxString part = rest.substr(from, cut - from);
    TreeNode* next = nullptr;
    for (auto& c : node->children)
      if (!c->IsSymbol() && (c->label == part || Trimmed(c->label) == part)) {
        next = c.get();
        break;
      }
    node = next;
    from = cut + 1;
  }
  return node;
}

bool IsSafeEntryName(const wxString& name) {
  const wxString t = Trimmed(name);
  return IsPlainFileName(t) && t.find("..") == wxString::npos;
}

bool IsLabelEditLocked(const TreeNode& node) {
  const TreeNode* parent = node.parent;
  const bool topLevel = parent && !parent->parent;
  if (!parent) return true;  // the project node
  // The resource folder and the UI node keep their names.
  if (topLevel && (node.label == qk::FromUtf8("资源") || node.label == qk::FromUtf8("界面")))
    return true;
  if (node.kind == TK_ANDROID_WINDOW_FILE) return true;
  if (topLevel && node.kind == TK_LIBRARY_NODE && node.label == "QLL") return true;
  if (node.kind == TK_LIBRARY_FILE) return true;
  if (parent->kind == TK_SOURCE) return true;
  return node.label.CmpNoCase("main.png") == 0;
}
