#include "project/project_create.h"

#include <wx/msgdlg.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "formfile/ui_file.h"
#include "base/paths.h"
#include "platform/fileio.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "platform/wxtext.h"
#include "projectfile/project_file.h"
#include "project/recent.h"
#include "qlib/qlib.h"
#include "base/globals.h"

namespace fs = std::filesystem;

const char kEmptyTemplateEntry[] = "空模版|";

namespace {

constexpr size_t kShellPathLimit = 260;




bool WriteBytes(const wxString& path, const std::string& bytes) {
  return qk::WriteFileAtomic(qk::ToUtf8(path), bytes);
}

bool ReadBytes(const wxString& path, std::string& bytes) {
  std::error_code ec;
  const fs::path p = ToFsPath(path);
  const uintmax_t size = fs::file_size(p, ec);
  if (ec || size > kMaxProjectFileBytes * 4) return false;
  return qk::ReadWholeFile(p.string(), bytes);
}

bool Refuse(const wxString& message) {
  QkMessageBox(message, wxOK);
  return false;
}

template <typename S>
void ReplaceAll(S& text, const S& from, const S& to) {
  if (from.empty()) return;
  for (size_t at = text.find(from); at != S::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
}

// The location without one trailing separator.
wxString TrimLocation(wxString location) {
  if (location.EndsWith("/") || location.EndsWith("\\")) location.RemoveLast();
  return location;
}

wxString ProjectFolderFor(const wxString& location, const wxString& name) {
  return TrimLocation(location) + wxFILE_SEP_PATH + name;
}

// The window functions of a template's start file and the handler references
// of its main.qwin carry the template's name; the copy takes the new one.
const char* const kWindowFunctionSuffixes[] = {"_init(",   "_初始化(", "_destroy(", "_销毁(",
                                               "_close(",  "_关闭(",   "_pretranslatemessage(",
                                               "_消息路由(", "_windowproc(", "_消息过程("};
const char* const kWindowHandlerSuffixes[] = {"_init",    "_destroy", "_close",   "_pretranslatemessage",
                                              "_windowproc", "_初始化", "_销毁", "_关闭",
                                              "_消息路由", "_消息过程"};

bool RenameTemplateSources(const wxString& sourceFolder, const wxString& from, const wxString& to) {
  const wxString startFile = JoinPath(sourceFolder, to + ".q");
  std::string source;
  if (ReadBytes(startFile, source)) {
    for (const char* suffix : kWindowFunctionSuffixes)
      ReplaceAll(source, qk::ToUtf8(from + qk::FromUtf8(suffix)), qk::ToUtf8(to + qk::FromUtf8(suffix)));
    WriteBytes(startFile, source);
  }
  const wxString uiFile = JoinPath(sourceFolder, "main.qwin");
  std::string raw;
  if (ReadBytes(uiFile, raw)) {
    std::u16string text = DecodeUtf16Le(raw);
    ReplaceAll(text, qk::ToU16(qk::FromUtf8("窗口 ") + from), qk::ToU16(qk::FromUtf8("窗口 ") + to));
    for (const char* suffix : kWindowHandlerSuffixes)
      ReplaceAll(text, qk::ToU16(":" + from + qk::FromUtf8(suffix)), qk::ToU16(":" + to + qk::FromUtf8(suffix)));
    std::string out = EncodeUtf16Le(text);
    if (raw.size() % 2) out.push_back(raw.back());
    WriteBytes(uiFile, out);
  }
  return true;
}

}  // namespace

std::string StartFileBytes(ProjectPlatform platform, int language) {
  // Written as the editor's re-format on open leaves it (block bodies
  // indented by four, blank lines in a block too), with "\r\n" line ends,
  // so that a new project's start file opens unmodified.
  std::string text = "\xEF\xBB\xBF";
  if (platform == ProjectPlatform::Android) {
    text += "function floatwinrun()\r\n"
            "    //浮动窗口运行按钮执行的事件,如果不需要可去掉\r\n"
            "    messagebox(\"你好世界\")\r\n"
            "end";
  } else if (language == 1) {
    text += "//开始按钮_点击操作\r\n"
            "function start_click()\r\n"
            "    \r\n"
            "end\r\n"
            "\r\n"
            "//退出按钮_点击操作\r\n"
            "function exit_click()\r\n"
            "    \r\n"
            "    exit()\r\n"
            "end";
  } else {
    text += "变量 线程ID\r\n"
            "//从这里开始执行\r\n"
            "功能 执行()\r\n"
            "    //从这里开始你的代码\r\n"
            "结束\r\n"
            "//启动_热键操作\r\n"
            "功能 启动_热键()\r\n"
            "    线程ID=线程开启(\"执行\",\"\")\r\n"
            "结束\r\n"
            "\r\n"
            "//终止热键操作\r\n"
            "功能 终止_热键()\r\n"
            "    线程关闭(线程ID)\r\n"
            "结束\r\n"
            "\r\n";
  }
  return text;
}

std::u16string DefaultWindowText(int language, const std::u16string& name) {
  std::u16string text = u"窗口 " + name + u" \"" + name + u"\" 0,0,482,306 | |\n";
  if (language == 1) {
    text += u"按钮 start \"开始\" 315,255,380,283 默认按钮:1|\n"
            u"按钮 exit \"退出\" 396,255,461,283 |\n";
  } else {
    text += u"标签 标签1 \"终止热键\" 396,228,453,243 对齐:0|背景透明:0| |\n"
            u"标签 标签0 \"启动热键\" 308,228,364,243 对齐:0|背景透明:0| |\n"
            u"热键 启动 315,255,380,283 虚拟键值:119|| 热键:启动_热键|\n"
            u"热键 终止 396,255,461,283 虚拟键值:120|| 热键:终止_热键|\n";
  }
  text += u"窗口结束";
  return text;
}

std::string UiFileBytes(ProjectPlatform platform, int language, const wxString& name) {
  if (platform == ProjectPlatform::Android) return kProjectFileDeclaration;
  return "\xFF\xFE" + EncodeUtf16Le(DefaultWindowText(language, qk::ToU16(name)));
}

bool CheckNewProjectName(const wxString& location, const wxString& name) {
  if (location.empty() || location == qk::FromUtf8("<选择项目路径>")) return Refuse(qk::FromUtf8("请选择项目路径!"));
  if (name.empty() || name == qk::FromUtf8("<输入名称>")) return Refuse(qk::FromUtf8("请输入项目名称!"));
  const std::u16string wide = qk::ToU16(name);
  if (!MyValidator::validateNameNoException(wide.c_str()))
    return Refuse(qk::FromUtf8("请输入正确的项目名称,以中文或者字母或者下划线开头,名称中只能出现中文,字母,下划线,数字!"));
  if (MyValidator::testKeyword(wide.c_str()) != TK_IDENTIFIER)
    return Refuse(qk::FromUtf8("项目名称不能使用关键字,请重新新建项目!"));
  return true;
}

bool CreateEmptyProject(const NewProjectRequest& request, wxString& projectFile) {
  const wxString& name = request.name;
  if (!CheckNewProjectName(request.location, name)) return false;
  const bool android = request.platform == ProjectPlatform::Android;
  if (android && !ValidateApkPackageName(request.packageName)) return false;

  const wxString projectFolder = ProjectFolderFor(request.location, name);
  if (PathExists(projectFolder)) return Refuse(qk::FromUtf8("此路径下已经存在一个同名项目,无法创建,请重试!"));
  if (!CreateFolder(projectFolder)) return Refuse(qk::FromUtf8("不合法的项目路径,请先选择正确的项目路径!"));
  const wxString file = JoinPath(projectFolder, name + ".qkproj");
  const wxString sourceFolder = JoinPath(projectFolder, name);
  if (!CreateFolder(sourceFolder)) return Refuse(qk::FromUtf8("创建项目源文件文件夹失败,请重试!"));
  const wxString startFileName = name + ".q";
  WriteBytes(JoinPath(sourceFolder, startFileName), StartFileBytes(request.platform, request.language));
  const wxString resourceFolder = JoinPath(sourceFolder, qk::FromUtf8("资源"));
  if (!CreateFolder(resourceFolder)) return Refuse(qk::FromUtf8("创建资源文件夹失败，请重试!"));
  if (android) {
    const wxString picture = JoinPath(JoinPath(g_ideFolder, "image"), "main.png");
    std::string bytes;
    if (!PathExists(picture)) return Refuse(picture + qk::FromUtf8("资源文件丢失!"));
    if (ReadBytes(picture, bytes)) WriteBytes(JoinPath(resourceFolder, "main.png"), bytes);
  }
  WriteBytes(JoinPath(sourceFolder, "main.qwin"), UiFileBytes(request.platform, request.language, name));
  if (!CreateFolder(JoinPath(projectFolder, qk::FromUtf8("生成")))) return Refuse(qk::FromUtf8("创建项目生成文件夹失败,请重试!"));
  if (!CreateFolder(JoinPath(projectFolder, qk::FromUtf8("编译")))) return Refuse(qk::FromUtf8("创建项目编译文件夹失败,请重试!"));

  ProjectDocument doc = ProjectDocument::NewFile();
  doc.Write("ProjInfo", "EnterFile", startFileName);
  doc.Write("ProjInfo", "Language", request.language == 1 ? "1" : "0");
  doc.Write("ProjInfo", "Version", g_ideVersion);
  doc.Write("ProjInfo", "Platform", android ? "android" : "pc");
  if (android) {
    g_apkPackagePrefix = request.packageName;
    doc.Write("ProjInfo", "PackageName", request.packageName);
  }
  WriteBytes(file, doc.Serialize());
  AddToRecentFileList(file);
  projectFile = file;
  return true;
}

bool CreateFromTemplate(const NewProjectRequest& request, wxString& projectFile) {
  const wxString& name = request.name;
  const wxString& entry = request.templateEntry;
  const int bar = entry.Find('|');
  const wxString folderName = bar == wxNOT_FOUND ? wxString() : entry.Left(static_cast<size_t>(bar));
  const wxString fileName = bar == wxNOT_FOUND ? wxString() : entry.Mid(static_cast<size_t>(bar) + 1);
  if (bar == wxNOT_FOUND || !IsPlainFileName(folderName) || !IsPlainFileName(fileName) ||
      !fileName.Lower().EndsWith(".qkproj"))
    return Refuse(qk::FromUtf8("当前模版格式不正确,请选择其他模版,并在后期删除该模版!"));
  const wxString baseName = fileName.Left(fileName.length() - 7);
  const bool android = request.platform == ProjectPlatform::Android;
  if (android && !ValidateApkPackageName(request.packageName)) return false;

  const wxString projectFolder = ProjectFolderFor(request.location, name);
  if (PathExists(projectFolder)) return Refuse(qk::FromUtf8("此路径下已经存在一个同名项目,无法创建,请重试!"));
  if (!ShellCopyFolder(projectFolder, TemplateFolder(request.platform) + folderName))
    return Refuse(qk::FromUtf8("拷贝模版失败,请重新选择项目路径或者模版!"));
  const wxString file = JoinPath(projectFolder, name + ".qkproj");
  if (!ShellRenamePath(JoinPath(projectFolder, fileName), file)) return Refuse(qk::FromUtf8("重命名项目文件失败!"));

  std::string text;
  if (ReadBytes(file, text)) {
    const std::string nameXml = EscapeXmlText(qk::ToUtf8(name));
    ReplaceAll(text, "<EnterFile>" + EscapeXmlText(qk::ToUtf8(baseName)) + ".q</EnterFile>",
               "<EnterFile>" + nameXml + ".q</EnterFile>");
    if (android) {
      const std::string open = "<PackageName>", close = "</PackageName>";
      const size_t a = text.find(open);
      const size_t b = a == std::string::npos ? std::string::npos : text.find(close, a);
      if (b != std::string::npos)
        text.replace(a, b + close.size() - a, open + EscapeXmlText(qk::ToUtf8(request.packageName)) + close);
    }
    WriteBytes(file, text);
  }
  const wxString sourceFolder = JoinPath(projectFolder, name);
  if (!ShellRenamePath(JoinPath(projectFolder, baseName), sourceFolder))
    return Refuse(qk::FromUtf8("重命名项目源码文件夹失败!"));
  if (!ShellRenamePath(JoinPath(sourceFolder, baseName + ".q"), JoinPath(sourceFolder, name + ".q")))
    return Refuse(qk::FromUtf8("重命名项目启动文件失败!"));
  if (!android) RenameTemplateSources(sourceFolder, baseName, name);

  AddToRecentFileList(file);
  projectFile = file;
  return true;
}

wxString TemplateFolder(ProjectPlatform platform) {
  return JoinPath(JoinPath(g_ideFolder, "Template"), platform == ProjectPlatform::Android ? "Android" : "Windows") + wxFILE_SEP_PATH;
}

bool ListTemplates(const wxString& folder, wxArrayString& entries) {
  if (folder.length() + 3 >= kShellPathLimit) return false;
  std::error_code ec;
  fs::directory_iterator it(ToFsPath(folder), ec), end;
  if (ec) return false;
  std::vector<wxString> folders;
  for (; !ec && it != end; it.increment(ec)) {
    const wxString n = qk::FromUtf8(it->path().filename().string());
    if (it->is_directory(ec) && !n.StartsWith(".")) folders.push_back(n);
  }
  std::sort(folders.begin(), folders.end());
  for (const wxString& f : folders) {
    std::vector<wxString> files;
    for (fs::directory_iterator jt(ToFsPath(folder + f), ec), jend; !ec && jt != jend; jt.increment(ec)) {
      const wxString n = qk::FromUtf8(jt->path().filename().string());
      if (!jt->is_directory(ec) && n.Lower().EndsWith(".qkproj")) files.push_back(n);
    }
    std::sort(files.begin(), files.end());
    for (const wxString& n : files) entries.Add(wxString::Format("%s%s%s", f, "|", n));
  }
  return true;
}

bool TemplatePackageName(const wxString& entry, wxString& packageName) {
  wxString relative = entry;
  relative.Replace("|", wxString(wxFILE_SEP_PATH));
  std::string bytes;
  if (!ReadBytes(TemplateFolder(ProjectPlatform::Android) + relative, bytes)) return false;
  const std::string open = "<PackageName>", close = "</PackageName>";
  const size_t a = bytes.find(open);
  if (a == std::string::npos) return false;
  const size_t b = bytes.find(close, a + open.size());
  if (b == std::string::npos) return false;
  packageName = qk::FromUtf8(bytes.substr(a + open.size(), b - a - open.size()));
  return true;
}

bool ShellCopyFolder(const wxString& destination, const wxString& source) {
  if (destination.length() >= kShellPathLimit || source.length() >= kShellPathLimit) return false;
  if (!IsFolder(source) || PathExists(destination)) return false;
  if (!CreateFolder(destination)) return false;
  // Each file is written through a temporary file of its own; links are not
  // followed out of the template.
  const fs::path from = ToFsPath(source), to = ToFsPath(destination);
  std::error_code ec;
  for (fs::recursive_directory_iterator it(from, ec), end; it != end; it.increment(ec)) {
    if (ec) return false;
    const fs::path target = to / it->path().lexically_relative(from);
    if (it->is_symlink(ec)) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_directory(ec)) {
      if (!fs::create_directory(target, ec) && !fs::is_directory(target)) return false;
      continue;
    }
    std::string bytes;
    if (!qk::ReadWholeFile(it->path().string(), bytes) || !qk::WriteFileAtomic(target.string(), bytes)) return false;
  }
  return !ec;
}

bool ShellRenamePath(const wxString& from, const wxString& to) {
  if (from.length() >= kShellPathLimit || to.length() >= kShellPathLimit) return false;
  if (from == to) return PathExists(from);
  if (!PathExists(from) || PathExists(to)) return false;
  std::error_code ec;
  fs::rename(ToFsPath(from), ToFsPath(to), ec);
  return !ec;
}
