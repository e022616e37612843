// The project, source-file and window-node pages: their rows from the open
// project's values, and their change handlers, which store at once.
#include "propcore/project_pages.h"

#include "base/globals.h"
#include "base/paths.h"
#include "base/services.h"
#include "base/strutil.h"
#include "formfile/ui_file.h"
#include "formfile/window_write.h"
#include "formtext/window_table.h"
#include "frame_changes.h"
#include "frame_rows.h"
#include "platform/wxtext.h"
#include "projectfile/project_file.h"
#include "propcore/value_parse.h"

namespace {

using namespace prop_frame;
using qk::build::VersionFields;

// Answers while no host is registered: a store of its own, no rename.
class NoProjectPagesHost : public IProjectPagesHost {
 public:
  VersionFields& VersionInfo() override { return fields_; }
  bool RenameSourceFile(const std::u16string&, const std::u16string&) override { return false; }
  bool RenameWindowNode(const std::u16string&, const std::u16string&) override { return false; }
  void DocumentsRenamed(const std::u16string&, const std::u16string&, const std::u16string&,
                        const std::u16string&) override {}
  bool MainDesignOpen() override { return false; }
  void SaveAll() override {}

 private:
  VersionFields fields_;
};

std::u16string U(const wxString& s) { return qk::ToU16(s); }
wxString W(const std::u16string& s) { return qk::FromU16(s); }

// The version rows in the page's order with their fields and save operations.
struct VersionRow {
  const char16_t* name;
  std::u16string VersionFields::*field;
  void (*save)(VersionFields&, std::u16string_view, const qk::build::ProjectValueWriter&);
  const char16_t* description;
  // The four-part check and its message; null for a plain field.
  const char16_t* refusal;
};

const VersionRow kVersionRows[] = {
    {u"产品名称", &VersionFields::productName, qk::build::SaveVersionProductName, u"当前项目生成项目的产品名称",
     nullptr},
    {u"文件描述", &VersionFields::fileDescription, qk::build::SaveVersionFileDescription,
     u"当前项目生成文件的文件描述", nullptr},
    {u"文件版本", &VersionFields::fileVersion, qk::build::SaveVersionFileVersion,
     u"当前项目生成文件的文件版本信息", u"请输入4位数字,中间用'.'隔开,例如:1.2.3.4"},
    {u"产品版本", &VersionFields::productVersion, qk::build::SaveVersionProductVersion,
     u"当前项目的生成文件的产品版本信息", u"请输入4位数字,中间用'.'隔开，如:1.2.3.4"},
    {u"内部名称", &VersionFields::internalName, qk::build::SaveVersionInternalName, u"当前项目生成文件的内部名称",
     nullptr},
    {u"公司名称", &VersionFields::companyName, qk::build::SaveVersionCompanyName, u"当前项目生成文件的公司名称",
     nullptr},
    {u"版权信息", &VersionFields::legalCopyright, qk::build::SaveVersionLegalCopyright,
     u"当前项目生成文件的文件的版权信息", nullptr},
};

constexpr char16_t kOwnCookieRow[] = u"独立Cookie";
constexpr char16_t kLocalIeRow[] = u"使用本地IE";
constexpr char16_t kFileNameRow[] = u"文件名";
constexpr char16_t kWindowNameRow[] = u"窗口名称";

// The value goes into the project file's VersionInfo.
bool WriteProjectValue(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
  return SetProjectValue(W(std::u16string(section)), W(std::u16string(key)), W(std::u16string(value)));
}

std::u16string RefusedName(const std::u16string& name) {
  std::u16string text = u"%s 不是一个合适的名称，请检查!";
  return text.replace(0, 2, name);
}

PropertyRow& Disabled(PropertyRow& row) {
  row.enabled = false;
  return row;
}

void Finish(PaneModel& pane) {
  for (PropertyRow& row : pane.rows) row.Accept();
}

void Start(PaneModel& pane, int kind, const std::u16string& shownName) {
  pane.kind = kind;
  pane.shownName = shownName;
  pane.shownId = 0;
  pane.Clear();
}

// The switches reach the main window's line and main.qwin at once, unless
// its design is open: the design's next write carries them then.
void CarrySwitches(IProjectPagesHost& host) {
  if (host.MainDesignOpen()) return;
  const ProjectFunctions functions;
  WriteMainWindowSwitches(GetWindowTable(), U(CurrentProject.name), functions, CurrentProject.uiFilePath);
}

ChangeOutcome OnProjectChanged(PaneModel& pane, PropertyRow& row) {
  IProjectPagesHost& host = ProjectPagesHost();
  ChangeOutcome out;
  const std::u16string& name = row.name;
  if (name == kOwnCookieRow) {
    g_ownCookie = row.value.truth ? 1 : 0;
    CarrySwitches(host);
  } else if (name == kLocalIeRow) {
    g_useLocalIE = row.value.truth ? 1 : 0;
    const std::u16string program = U(CurrentProject.name) + u".exe";
    if (row.value.truth) SetBrowserEmulation(program);
    else ClearBrowserEmulation(program);
    CarrySwitches(host);
  } else {
    const VersionRow* version = nullptr;
    for (const VersionRow& v : kVersionRows)
      if (name == v.name) version = &v;
    if (!version) return {};
    const std::u16string text = row.value.text;
    if (!version->refusal) {
      // An emptied field keeps its stored value.
      if (!text.empty()) version->save(host.VersionInfo(), text, WriteProjectValue);
    } else if (text.empty()) {
      out = SetBack(row);
    } else if (!IsFourPartVersion(text)) {
      out = SetBack(row, version->refusal);
    } else {
      version->save(host.VersionInfo(), text, WriteProjectValue);
    }
  }
  ShowProjectRows(pane, U(CurrentProject.name), U(CurrentProject.projectFile));
  return out;
}

// Windows and their table entries are renamed together with main.qwin.
void RenameWindowAndSave(const std::u16string& oldName, const std::u16string& newName) {
  if (RenameWindowEntry(GetWindowTable(), oldName, newName) && !CurrentProject.uiFilePath.empty())
    SaveUiFile(GetWindowTable(), CurrentProject.uiFilePath);
}

// The file is renamed on disk (through the project tree) first; only then do
// the window table, the open documents and the row follow.
ChangeOutcome OnFileChanged(PaneModel& pane, PropertyRow& row) {
  if (row.name != kFileNameRow) return {};
  const wxString path = W(pane.shownName);
  if (SamePath(path, CurrentProject.entryFile)) return SetBack(row);
  const std::u16string oldName = row.initial.text;
  const std::u16string newName = TrimLower(row.value.text);
  auto endsWithQ = [](const std::u16string& s) { return s.size() >= 2 && s.compare(s.size() - 2, 2, u".q") == 0; };
  // Nothing to rename: the row shows the name again.
  if (!endsWithQ(newName) || newName == oldName) return SetBack(row);
  const std::u16string oldBase = oldName.size() >= 2 ? oldName.substr(0, oldName.size() - 2) : oldName;
  const std::u16string newBase = newName.substr(0, newName.size() - 2);
  if (!IsWindowNameFree(GetWindowTable(), newBase)) return SetBack(row, RefusedName(newName));
  IProjectPagesHost& host = ProjectPagesHost();
  const std::u16string newPath = U(JoinPath(FolderOf(path), W(newName)));
  if (!host.RenameSourceFile(pane.shownName, newName)) return SetBack(row, u"重命名失败");
  const bool window = FindWindowEntry(GetWindowTable(), oldBase) >= 0;
  if (window) RenameWindowAndSave(oldBase, newBase);
  host.DocumentsRenamed(window ? oldBase : std::u16string(), window ? newBase : std::u16string(), pane.shownName,
                        newPath);
  ShowFileRows(pane, newName, newPath);
  return {};
}

// The node, its source file and the open documents are renamed by the
// project tree first; only then does the window table follow.
ChangeOutcome OnWindowNodeChanged(PaneModel& pane, PropertyRow& row) {
  if (TrimLower(row.name) != kWindowNameRow) return {};
  const std::u16string oldName = row.initial.text;
  const std::u16string newName = Trim(row.value.text);
  if (oldName == U(CurrentProject.name)) return SetBack(row);
  if (!IsWindowNameFree(GetWindowTable(), newName)) return SetBack(row, RefusedName(newName));
  IProjectPagesHost& host = ProjectPagesHost();
  if (!host.RenameWindowNode(oldName, newName)) return SetBack(row, u"重命名节点失败");
  RenameWindowAndSave(oldName, newName);
  const wxString folder = CurrentProject.sourceFolder;
  host.DocumentsRenamed(oldName, newName, U(JoinPath(folder, W(oldName) + ".q")),
                        U(JoinPath(folder, W(newName) + ".q")));
  ShowWindowNodeRows(pane, newName);
  host.SaveAll();
  return {};
}

}  // namespace

IProjectPagesHost& ProjectPagesHost() {
  static NoProjectPagesHost none;
  IProjectPagesHost* host = qk::FindService<IProjectPagesHost>();
  return host ? *host : none;
}

bool IsFourPartVersion(std::u16string_view text) {
  int parts = 0;
  size_t i = 0;
  while (true) {
    uint32_t value = 0;
    size_t digits = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i, ++digits) {
      value = value * 10 + uint32_t(text[i] - u'0');
      if (value > 65535) return false;
    }
    if (digits == 0) return false;
    if (++parts == 4) return i == text.size();
    if (i == text.size() || text[i] != u'.') return false;
    ++i;
  }
}

void ShowProjectRows(PaneModel& pane, const std::u16string& projectName, const std::u16string& projectFile) {
  Start(pane, PK_PROJECT, projectFile);
  RowBuilder b{pane, u"基本"};
  Disabled(b.Add(u"文件名", RowType::ReadOnlyText, u"当前工程的名称")).value.text = projectName;
  Disabled(b.Text(u"完整路径", projectFile, u"文件的完整路径"));
  b.group = u"项目";
  b.Add(u"启动文件", RowType::ReadOnlyText, u"项目的启动文件").value.text = U(FileNameOf(CurrentProject.entryFile));
  b.Add(u"项目名称", RowType::ReadOnlyText, u"当前项目的名称").value.text = projectName;
  const ProjectPlatform platform = g_projectPlatform;
  b.Add(u"项目类型", RowType::ReadOnlyText, u"当前项目的类型").value.text =
      platform == ProjectPlatform::Windows ? u"Windows" : platform == ProjectPlatform::Android ? u"Android" : u"";
  b.Add(u"项目语言", RowType::ReadOnlyText, u"当前项目的语言类型").value.text =
      CurrentProject.language == 0 ? u"中文" : CurrentProject.language == 1 ? u"英文" : u"";
  if (platform == ProjectPlatform::Android) {
    b.group = u"项目配置";
    Disabled(b.Add(qk::build::kPackageNameRow, RowType::ReadOnlyText, u"当前项目的包名，包名全部为小写字母组成"))
        .value.text = U(g_apkPackagePrefix);
  } else {
    b.group = u"项目信息";
    const VersionFields& fields = ProjectPagesHost().VersionInfo();
    for (const VersionRow& v : kVersionRows) b.Text(v.name, fields.*v.field, v.description);
    b.group = u"其他";
    b.Truth(kOwnCookieRow, g_ownCookie != 0, u"本进程中的浏览器控件独立使用一个Cookie,不兼容IE10系统");
    b.Truth(kLocalIeRow, g_useLocalIE != 0, u"本进程中的浏览器控件是否使用本地IE版本");
  }
  Finish(pane);
}

void ShowFileRows(PaneModel& pane, const std::u16string& fileName, const std::u16string& path) {
  Start(pane, PK_FILE, path);
  RowBuilder b{pane, u"基本"};
  PropertyRow& name = b.Text(kFileNameRow, fileName, u"当前源文件的名称");
  name.enabled = fileName != U(FileNameOf(CurrentProject.entryFile));
  Disabled(b.Text(u"完整路径", path, u"文件的完整路径"));
  Finish(pane);
}

void ShowWindowNodeRows(PaneModel& pane, const std::u16string& windowName) {
  Start(pane, PK_WINDOWNODE, windowName);
  RowBuilder b{pane, u"杂项"};
  Disabled(b.Text(u"<名称>", u"窗口节点", u"当前窗口节点"));
  PropertyRow& name = b.Text(kWindowNameRow, windowName, u"当前节点所代表窗口的名称");
  name.enabled = windowName != U(CurrentProject.name);
  Finish(pane);
}

bool IsProjectTreePage(int kind) { return kind == PK_PROJECT || kind == PK_FILE || kind == PK_WINDOWNODE; }

ChangeOutcome OnProjectTreePageChanged(PaneModel& pane, PropertyRow& row) {
  switch (pane.kind) {
    case PK_PROJECT: return OnProjectChanged(pane, row);
    case PK_FILE: return OnFileChanged(pane, row);
    case PK_WINDOWNODE: return OnWindowNodeChanged(pane, row);
    default: return {};
  }
}
