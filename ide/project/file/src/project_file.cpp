#include "projectfile/project_file.h"

#include <wx/msgdlg.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/fileio.h"
#include "platform/msgbox.h"
#include "base/paths.h"
#include "platform/wxtext.h"
#include "base/globals.h"

namespace fs = std::filesystem;

namespace {

const wxString kDamagedQuestion = wxString::FromUTF8("项目管理文件(.qkproj)损坏，自动修复点击是，否则点击否！");
const wxString kRepairFailed = wxString::FromUTF8("自动修复失败，请手动处理！");


bool ReadLimitedFile(const wxString& path, size_t limit, std::string& bytes) {
  std::error_code ec;
  const fs::path p = ToFsPath(path);
  if (!fs::is_regular_file(p, ec)) return false;
  const uintmax_t size = fs::file_size(p, ec);
  if (ec || size > limit) return false;
  return qk::ReadWholeFile(p.string(), bytes) && bytes.size() <= limit;
}

// The first bytes of a file; "" when it cannot be read.
std::string ReadFileHead(const wxString& path, size_t count) {
  std::ifstream in(ToFsPath(path), std::ios::binary);
  std::string head(count, '\0');
  in.read(head.data(), static_cast<std::streamsize>(count));
  head.resize(in ? count : static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return head;
}

// Loads with the repair offer; false when the operation must give up.
bool LoadOrOfferRepair(const wxString& projectFile, ProjectDocument& doc) {
  if (projectFile.empty()) return false;
  if (LoadProjectDocument(projectFile, doc)) return true;
  if (QkMessageBox(kDamagedQuestion, wxOK | wxCANCEL) != wxOK) return false;
  RepairProjectFileAt(projectFile);
  if (LoadProjectDocument(projectFile, doc)) return true;
  QkMessageBox(kRepairFailed, wxOK);
  return false;
}

bool SaveDocument(const wxString& projectFile, const ProjectDocument& doc) {
  return qk::WriteFileAtomic(qk::ToUtf8(projectFile), doc.Serialize());
}

// An automatic backup folder of the project: the whole project name, then
// "_autobak_" and the 14-digit time stamp.
bool IsBackupFolderOf(const wxString& folderName, const wxString& projectName) {
  const wxString prefix = projectName + "_autobak_";
  if (!folderName.StartsWith(prefix)) return false;
  const wxString stamp = folderName.Mid(prefix.length());
  return stamp.length() == 14 && std::all_of(stamp.begin(), stamp.end(), [](wxUniChar c) {
           return c >= '0' && c <= '9';
         });
}

// The project file of the newest automatic backup of the project that loads.
bool FindBackupCopy(const wxString& backupRoot, const wxString& baseName, const wxString& fileName,
                    std::string& bytes) {
  std::vector<wxString> matches;
  std::error_code ec;
  for (fs::directory_iterator it(ToFsPath(backupRoot), ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_directory(ec)) continue;
    const wxString name = qk::FromUtf8(it->path().filename().string());
    if (IsBackupFolderOf(name, baseName)) matches.push_back(name);
  }
  // The stamps sort by time; the newest backup first.
  std::sort(matches.rbegin(), matches.rend());
  for (const wxString& m : matches) {
    const wxString candidate = JoinPath(JoinPath(backupRoot, m), fileName);
    std::string b;
    ProjectDocument probe;
    if (ReadLimitedFile(candidate, kMaxProjectFileBytes, b) && probe.Parse(b)) {
      bytes = std::move(b);
      return true;
    }
  }
  return false;
}

// The keyword language a damaged file still names, 0 when it names none.
wxString SalvageLanguage(const wxString& projectFile) {
  std::string bytes;
  if (!ReadLimitedFile(projectFile, kMaxProjectFileBytes, bytes)) return "0";
  const std::string open = "<Language>", close = "</Language>";
  const size_t a = bytes.find(open);
  if (a == std::string::npos) return "0";
  const size_t b = bytes.find(close, a + open.size());
  if (b == std::string::npos) return "0";
  std::string v = bytes.substr(a + open.size(), b - a - open.size());
  v.erase(0, v.find_first_not_of(" \t\r\n"));
  v.erase(v.find_last_not_of(" \t\r\n") + 1);
  return v == "1" ? "1" : "0";
}

}  // namespace

bool LoadProjectDocument(const wxString& projectFile, ProjectDocument& doc) {
  std::string bytes;
  return ReadLimitedFile(projectFile, kMaxProjectFileBytes, bytes) && doc.Parse(bytes);
}

wxString ReadProjectValueAt(const wxString& projectFile, const wxString& section, const wxString& key) {
  ProjectDocument doc;
  if (!LoadOrOfferRepair(projectFile, doc)) return wxString();
  return doc.Read(section, key);
}

bool WriteProjectFileValueAt(const wxString& projectFile, const wxString& section, const wxString& key,
                             const wxString& value) {
  ProjectDocument doc;
  if (!LoadOrOfferRepair(projectFile, doc)) return false;
  doc.Write(section, key, value);
  return SaveDocument(projectFile, doc);
}

wxString ReadProjectValue(const wxString& section, const wxString& key) {
  return ReadProjectValueAt(CurrentProject.projectFile, section, key);
}

bool WriteProjectFileValue(const wxString& section, const wxString& key, const wxString& value) {
  return WriteProjectFileValueAt(CurrentProject.projectFile, section, key, value);
}

bool SetProjectValue(const wxString& section, const wxString& key, const wxString& value) {
  if (CurrentProject.projectFile.empty()) return false;
  return WriteProjectFileValue(section, key, value);
}

bool WriteEmptyProjectFile() {
  if (CurrentProject.projectFile.empty()) return false;
  return SaveDocument(CurrentProject.projectFile, ProjectDocument::NewFile());
}

void RepairProjectFile() { RepairProjectFileAt(CurrentProject.projectFile); }

void RepairProjectFileAt(const wxString& projectFile) {
  if (projectFile.empty()) return;
  const wxString fileName = FileNameOf(projectFile);
  const size_t dot = fileName.find_last_of('.');
  const wxString baseName = dot == wxString::npos ? fileName : fileName.substr(0, dot);

  // The platform follows the UI configuration file: XML for Android, anything
  // else (UTF-16 window texts, or no file) for Windows.
  const wxString uiFile = JoinPath(JoinPath(FolderOf(projectFile), baseName), "main.qwin");
  const std::string head = ReadFileHead(uiFile, 9);
  const bool android =
      head.compare(0, 4, "<?xm") == 0 || (head.size() >= 7 && head.compare(3, 4, "<?xm") == 0);

  std::string bytes;
  const wxString& backupRoot = g_backupFolders[android ? 6 : 5];
  if (!backupRoot.empty() && FindBackupCopy(backupRoot, baseName, fileName, bytes)) {
    qk::WriteFileAtomic(qk::ToUtf8(projectFile), bytes);
    return;
  }
  ProjectDocument doc = ProjectDocument::NewFile();
  doc.Write("ProjInfo", "EnterFile", baseName + ".q");
  doc.Write("ProjInfo", "Language", SalvageLanguage(projectFile));
  doc.Write("ProjInfo", "Version", g_ideVersion);
  doc.Write("ProjInfo", "Platform", android ? "android" : "pc");
  SaveDocument(projectFile, doc);
}

wxString ApkPackageNameProblem(const wxString& name) {
  if (name.empty()) return wxString::FromUTF8("请输入包名!");
  int dots = 0;
  for (size_t i = 0; i < name.length(); ++i) {
    const wxUniChar c = name[i];
    if (c == '.') {
      ++dots;
      if (i + 1 == name.length()) return wxString::FromUTF8("APK的包名格式错误：包名不能以.符号结尾,请修改!");
      // A leading dot leaves the first part of the name empty.
      if (i == 0) return wxString::FromUTF8("APK的包名格式错误：包名只允许小写字母,请修改!");
      if (name[i + 1] < 'a') return wxString::FromUTF8("APK的包名格式错误：符号.的后面必须有小写字母,请修改!");
      continue;
    }
    if (c < 'a' || c > 'z') return wxString::FromUTF8("APK的包名格式错误：包名只允许小写字母,请修改!");
  }
  if (dots < 1 || dots > 2) return wxString::FromUTF8("APK的包名格式错误：包名必须包含一个或二个点,请修改!");
  return wxString();
}

bool ValidateApkPackageName(const wxString& name) {
  const wxString problem = ApkPackageNameProblem(name);
  if (problem.empty()) return true;
  QkMessageBox(problem, wxOK);
  return false;
}

void LoadPackageName() {
  const wxString name = ReadProjectValue("ProjInfo", "PackageName");
  if (!name.empty() && ValidateApkPackageName(name)) g_apkPackagePrefix = name;
  SetProjectValue("ProjInfo", "PackageName", g_apkPackagePrefix);
}

bool IsPlainFileName(const wxString& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (wxUniChar c : name)
    if (c == '/' || c == '\\' || c == 0) return false;
  return true;
}
