#include "project/project_tree.h"

#include <wx/msgdlg.h>

#include <filesystem>
#include <system_error>

#include "base/events.h"
#include "base/notifier.h"
#include "base/paths.h"
#include "base/strutil.h"
#include "formfile/ui_file.h"
#include "formfile/window_table.h"
#include "frame/docregistry.h"
#include "platform/msgbox.h"
#include "platform/wxtext.h"
#include "project/project_load.h"
#include "project/symbol_feeder.h"
#include "project/tree_properties.h"

namespace fs = std::filesystem;

namespace {

wxString U(const char* utf8) { return qk::FromUtf8(utf8); }

wxString Trimmed(const wxString& text) {
  wxString t = text;
  t.Trim(true).Trim(false);
  return t;
}

bool EndsWithQ(const wxString& name) { return name.length() >= 2 && name.Right(2) == ".q"; }

bool Ask(const wxString& text, long icon = wxICON_INFORMATION) {
  return QkMessageBox(text, wxYES_NO | icon) == wxYES;
}

void Tell(const wxString& text) { QkMessageBox(text, wxOK); }

bool RemoveFile(const wxString& path) {
  std::error_code ec;
  fs::remove(ToFsPath(path), ec);
  return !PathExists(path);
}

bool CopyFile(const wxString& from, const wxString& to, bool overwrite) {
  std::error_code ec;
  const auto options = overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none;
  return fs::copy_file(ToFsPath(from), ToFsPath(to), options, ec) && !ec;
}

CDocRegistry* Docs() { return DocRegistry(); }

void RenameCodeDocument(const wxString& from, const wxString& to) {
  if (CDocRegistry* docs = Docs()) docs->RenameCodeFile(from, to);
}
void RenameDesignDocument(const wxString& from, const wxString& to) {
  if (CDocRegistry* docs = Docs()) docs->RenameXmlFile(from, to);
}

// The main.qwin of the project follows the window table at once.
void SaveWindows() {
  if (!CurrentProject.uiFilePath.empty()) SaveUiFile(GetWindowTable(), CurrentProject.uiFilePath);
}

// A source renamed on disk: its symbols, and whoever remembers places in it.
void SourceMoved(const wxString& from, const wxString& to) {
  GetSymbolFeeder().Move(from, to);
  qk::Publish(qk::events::SourceFileRenamed{from, to});
}

// The window node of a window name (below the Windows UI node).
TreeNode* FindWindowNode(TreeNode* project, const wxString& name) {
  if (!project) return nullptr;
  for (auto& ui : project->children)
    if (ui->kind == TK_UI_NODE)
      for (auto& w : ui->children)
        if (w->kind == TK_WINDOW && w->label == name) return w.get();
  return nullptr;
}

// Renames a window's table entry and its window line, and writes main.qwin;
// false when the entry is missing or the new name is taken.
bool RenameWindowEntry(const wxString& oldName, const wxString& newName) {
  if (!::RenameWindowEntry(GetWindowTable(), qk::ToU16(oldName), qk::ToU16(newName))) return false;
  SaveWindows();
  return true;
}

}  // namespace

bool RenameEntry(const wxString& from, const wxString& to) {
  if (PathExists(to) || !PathExists(from)) return false;
  std::error_code ec;
  fs::rename(ToFsPath(from), ToFsPath(to), ec);
  return !ec;
}

ProjectTree& GetProjectTree() {
  static ProjectTree tree;
  return tree;
}

void ProjectTree::Fill() { Replace(BuildProjectTree(CurrentTreeSource(), m_root.get())); }

void ProjectTree::ShowPlaceholder() { Replace(BuildProjectTree(TreeSource{})); }

void ProjectTree::Replace(std::unique_ptr<TreeNode> root) {
  // The old nodes go only after the shown tree has let go of them.
  std::unique_ptr<TreeNode> old = std::move(m_root);
  m_root = std::move(root);
  if (m_view) m_view->Rebuilt(*m_root);
}

TreeNode* ProjectTree::ProjectNode() const {
  return m_root && m_root->label != NoProjectLabel() ? m_root.get() : nullptr;
}

wxString ProjectTree::PathOf(const TreeNode& node) const { return GetItemPath(node, CurrentProject.sourceFolder); }

void ProjectTree::Relabel(TreeNode& node, const wxString& label) {
  if (node.label == label) return;
  node.label = label;
  if (m_view) m_view->LabelChanged(node);
}

void ProjectTree::RemoveNode(TreeNode& node) {
  if (!node.parent) return;
  if (m_view) m_view->Removing(node);
  node.parent->Remove(&node);
}

TreeNode* ProjectTree::AddNode(TreeNode& parent, TreeItemKind kind, const wxString& label, int image) {
  TreeNode* node = parent.Add(kind, label, image);
  PlaceChild(parent, node);
  return node;
}

void ProjectTree::RefreshFileSymbols(const wxString& path) {
  if (!GetSymbolFeeder().Feed(path)) return;
  TreeNode* project = ProjectNode();
  if (!project) return;
  // Found by its path: a sub/x.q never stands for the top-level x.q.
  TreeNode* node = FindItemByPath(*project, CurrentProject.sourceFolder, path);
  if (!node || node->kind != TK_SOURCE || node->children.size() != 2 ||
      node->children[0]->kind != TK_GLOBALS_GROUP || node->children[1]->kind != TK_FUNCTIONS_GROUP)
    return;
  const bool globalsOpen = node->children[0]->expanded, functionsOpen = node->children[1]->expanded;
  AddFileSymbols(path, *node);
  node->children[0]->expanded = globalsOpen;
  node->children[1]->expanded = functionsOpen;
  if (m_view) m_view->ChildrenRenewed(*node);
}

void ProjectTree::EndLabelEdit(TreeNode* node, const wxString& typed) {
  if (!node) return;
  const wxString oldLabel = node->label;
  const wxString newLabel = Trimmed(typed);
  if (newLabel.empty() || SamePath(newLabel, oldLabel)) return;
  if (IsLabelEditLocked(*node)) return;
  TreeNode* first = node->parent->children.front().get();
  // Every sibling counts, and a name that would leave its folder is refused
  // the same way.
  if (!IsSafeEntryName(newLabel) || FindItemByLabel(first, newLabel)) {
    Tell(U("文件名: ") + newLabel + U("已经存在,请重新命名!"));
    return;
  }
  const wxString oldPath = PathOf(*node);
  if (SamePath(CurrentProject.entryFile, oldPath)) return;
  switch (node->kind) {
    case TK_WINDOW:
      RenameWindowOnLabelEdit(*node, oldLabel, newLabel);
      return;
    case TK_SOURCE:
    case TK_RESOURCE:
      RenameFileOnLabelEdit(*node, oldLabel, typed, newLabel);
      return;
    default:
      // Other folders and the virtual nodes change their label only; the next
      // fill shows the folder's name again.
      Relabel(*node, typed);
      return;
  }
}

bool ProjectTree::RenameWindowOnLabelEdit(TreeNode& node, const wxString& oldLabel, const wxString& newLabel) {
  if (oldLabel == CurrentProject.name) return false;
  const wxString folder = CurrentProject.sourceFolder;
  const wxString oldQ = JoinPath(folder, oldLabel + ".q"), newQ = JoinPath(folder, newLabel + ".q");
  if (PathExists(newQ)) {
    Tell(wxString::Format(U("%s 已经存在,修改失败!"), newQ));
    return false;
  }
  WINDOW_TABLE& table = GetWindowTable();
  if (!IsWindowNameFree(table, qk::ToU16(newLabel))) return false;
  if (FindWindowEntry(table, qk::ToU16(oldLabel)) < 0) return false;
  if (!RenameEntry(oldQ, newQ)) {
    Tell(wxString::Format(U("重命名 %s 失败! 原因：\n界面对应的q文件丢失了,无法编辑此界面。\n建议删除此界面。"), oldLabel));
    return false;
  }
  RenameWindowEntry(oldLabel, newLabel);
  Relabel(node, newLabel);
  RenameDesignDocument(oldLabel, newLabel);
  RenameCodeDocument(oldQ, newQ);
  SourceMoved(oldQ, newQ);
  TreeShowWindowNodeProperties(newLabel);
  TreeNode* source = FindItemByPath(*ProjectNode(), folder, oldQ);
  if (!source) {
    Tell(oldLabel + U("界面对应的q文件丢失了,无法编辑此界面。\n建议删除此界面。"));
    return true;
  }
  Relabel(*source, newLabel + ".q");
  SaveAllDocuments();
  return true;
}

bool ProjectTree::RenameFileOnLabelEdit(TreeNode& node, const wxString& oldLabel, const wxString& typed,
                                        const wxString& newLabel) {
  const bool source = node.kind == TK_SOURCE;
  if (source && !EndsWithQ(newLabel)) return false;
  const wxString oldPath = PathOf(node);
  const wxString newPath = JoinPath(FolderOf(oldPath), newLabel);
  if (PathExists(newPath)) {
    Tell(wxString::Format(U("%s 已经存在,修改失败!"), newPath));
    return false;
  }
  // A top-level source named like a window belongs to that window.
  const wxString oldStem = oldLabel.Left(oldLabel.length() - 2), newStem = newLabel.Left(newLabel.length() - 2);
  const bool topLevel = node.parent == ProjectNode();
  TreeNode* window = nullptr;
  if (source && topLevel && FindWindowEntry(GetWindowTable(), qk::ToU16(oldStem)) >= 0) {
    window = FindWindowNode(ProjectNode(), oldStem);
    // The window keeps its name unless the new one is free for it.
    if (!window || oldStem == CurrentProject.name || !IsWindowNameFree(GetWindowTable(), qk::ToU16(newStem)))
      return false;
  }
  // The file first: a failed rename changes no table and no document.
  if (!RenameEntry(oldPath, newPath)) {
    Tell(wxString::Format(U("重命名 %s 失败!"), oldLabel));
    return false;
  }
  if (!source) {
    Relabel(node, typed);
    return true;
  }
  if (window) {
    RenameWindowEntry(oldStem, newStem);
    Relabel(*window, newStem);
    RenameDesignDocument(oldStem, newStem);
  }
  RenameCodeDocument(oldPath, newPath);
  SourceMoved(oldPath, newPath);
  if (window) SaveAllDocuments();
  TreeShowFileProperties(newLabel, newPath);
  Relabel(node, newLabel);
  return true;
}

bool ProjectTree::RenameSourceFile(const wxString& oldPath, const wxString& newName) {
  if (!EndsWithQ(newName) || !IsSafeEntryName(newName)) return false;
  // The file keeps its folder.
  const wxString newPath = JoinPath(FolderOf(oldPath), newName);
  if (PathExists(newPath)) {
    Tell(wxString::Format(U("%s 已经存在,修改失败!"), newName));
    return false;
  }
  const wxString oldName = FileNameOf(oldPath);
  if (!RenameEntry(oldPath, newPath)) {
    Tell(wxString::Format(U("重命名 %s 失败!"), oldName));
    return false;
  }
  SourceMoved(oldPath, newPath);
  // The file is renamed: that is the answer, whatever the tree shows.
  if (TreeNode* project = ProjectNode()) {
    if (TreeNode* node = FindItemByPath(*project, CurrentProject.sourceFolder, oldPath)) Relabel(*node, newName);
    if (TreeNode* window = FindWindowNode(project, oldName.Left(oldName.length() - 2))) {
      Relabel(*window, newName.Left(newName.length() - 2));
      SaveAllDocuments();
    }
  }
  return true;
}

bool ProjectTree::RenameWindowFile(const wxString& oldName, const wxString& newName) {
  if (oldName == CurrentProject.name || !IsSafeEntryName(newName)) return false;
  const wxString folder = CurrentProject.sourceFolder;
  const wxString oldQ = JoinPath(folder, oldName + ".q"), newQ = JoinPath(folder, newName + ".q");
  if (PathExists(newQ)) {
    Tell(wxString::Format(U("%s 已经存在,修改失败!"), newQ));
    return false;
  }
  if (!RenameEntry(oldQ, newQ)) {
    Tell(wxString::Format(U("重命名 %s.q 失败，原因：界面对应的q文件丢失了,无法编辑此界面。\n建议删除此界面。!"), oldName));
    return false;
  }
  SourceMoved(oldQ, newQ);
  TreeNode* project = ProjectNode();
  TreeNode* source = project ? FindItemByPath(*project, folder, oldQ) : nullptr;
  if (!source) {
    Tell(oldName + U("界面对应的q文件丢失了,无法编辑此界面。\n建议删除此界面。"));
    return false;
  }
  Relabel(*source, newName + ".q");
  TreeNode* window = FindWindowNode(project, oldName);
  if (!window) return false;
  Relabel(*window, newName);
  SaveAllDocuments();
  return true;
}

void ProjectTree::DeleteItem(TreeNode* node) {
  if (!node) return;
  if (node->label.CmpNoCase("main.png") == 0) {
    Tell(U("此文件不可以被删除!"));
    return;
  }
  if (node->kind == TK_RESOURCE) {
    const wxString path = PathOf(*node);
    if (!Ask(wxString::Format(U("是否删除资源文件 %s "), path))) return;
    // The file goes first; its node only once it is gone.
    if (!RemoveFile(path)) {
      Tell(wxString::Format(U("删除 %s 失败!"), path));
      return;
    }
    RemoveNode(*node);
  } else if (node->kind == TK_WINDOW) {
    const wxString name = node->label;
    if (name == CurrentProject.name) return;
    if (!Ask(wxString::Format(U("是否删除窗口: %s"), name))) return;
    if (!RemoveWindowEntry(qk::ToU16(name), GetWindowTable())) {
      Tell(U("全局管理类中删除窗口节点失败!"));
      return;
    }
    SaveWindows();
    if (CDocRegistry* docs = Docs()) docs->CloseDesignFile(name);
    RemoveNode(*node);
  }
}

void ProjectTree::DeleteSourceFile(TreeNode* node) {
  if (!node || node->kind != TK_SOURCE) return;
  const wxString path = PathOf(*node);
  if (SamePath(path, CurrentProject.entryFile)) {
    Tell(U("不能删除启动文件!"));
    return;
  }
  if (!Ask(wxString::Format(U("是否删除 %s "), path))) return;
  if (!RemoveFile(path)) {
    Tell(wxString::Format(U("删除 %s 失败!"), path));
    return;
  }
  RemoveNode(*node);
  if (CDocRegistry* docs = Docs()) docs->CloseCodeFile(path);
  GetSymbolFeeder().Forget(path);
  qk::Publish(qk::events::SourceFileDeleted{path});
}

bool ProjectTree::MayRenameItem(const TreeNode* node) {
  if (!node) return false;
  if (node->label.CmpNoCase("main.png") == 0) {
    Tell(U("此文件不可以被修改!"));
    return false;
  }
  return true;
}

void ProjectTree::InsertResources(TreeNode* node, const std::vector<wxString>& files) {
  if (!node) return;
  const wxString folder = JoinPath(CurrentProject.sourceFolder, U("资源"));
  for (const wxString& file : files) {
    const wxString name = FileNameOf(file);
    const wxString target = JoinPath(folder, name);
    if (!IsSafeEntryName(name)) continue;
    if (FindItemByLabel(node, name) || PathExists(target)) {
      if (QkMessageBoxCaption(wxString::Format(U("%s 已经存在,是否覆盖它!"), name), "QK", wxYES_NO) != wxYES)
        continue;
      if (!CopyFile(file, target, true)) Tell(U("资源导入失败!文件为：") + file);
      continue;
    }
    if (!CopyFile(file, target, false)) {
      Tell(U("资源导入失败!文件为：") + file);
      continue;
    }
    TreeNode* added = AddNode(*node, TK_RESOURCE, name, ResourceImageOf(name));
    if (m_view) m_view->Added(*added);
  }
}

bool ProjectTree::AddExistingSource(TreeNode* node, const wxString& chosen) {
  if (!node) return false;
  if (QkMessageBoxCaption(wxString::Format(U("是否导入文件:%s"), chosen), "QK", wxYES_NO | wxICON_QUESTION) != wxYES)
    return false;
  const wxString target = JoinPath(PathOf(*node), FileNameOf(chosen));
  if (PathExists(target)) {
    Tell(wxString::Format(U("路径%s已经存在,导入失败!"), target));
    return false;
  }
  if (!CopyFile(chosen, target, false)) {
    Tell(wxString::Format(U("路径%s导入失败!"), target));
    return false;
  }
  Fill();
  return true;
}

void ProjectTree::NewSourceAdded(TreeNode*, const wxString&) { Fill(); }

void ProjectTree::NewWindowAdded(TreeNode* node, const wxString& name, bool withSource) {
  TreeNode* project = ProjectNode();
  if (!project || !node) return;
  if (withSource) {
    TreeNode* source = project->Add(TK_SOURCE, name + ".q", kTreeImageSource);
    AddFileSymbols(JoinPath(CurrentProject.sourceFolder, name + ".q"), *source);
    SortByKinds(*project);
    if (m_view) m_view->Added(*source);
  }
  TreeNode* parent = node->kind == TK_WINDOW ? node->parent : node;
  TreeNode* window = AddNode(*parent, TK_WINDOW, name, kTreeImageWindow);
  if (m_view) m_view->Added(*window);
}
