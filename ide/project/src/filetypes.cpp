#include "project/filetypes.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <filesystem>
#include <map>
#include <system_error>

#include "base/paths.h"
#include "platform/fileio.h"
#include "platform/wxtext.h"
#include "projectfile/project_file.h"
#include "base/globals.h"

namespace fs = std::filesystem;

namespace {


const char kDesktopFile[] = "qk.desktop";
const char kMimePackage[] = "qk.xml";

struct FileType {
  wxString mimeType;
  wxString typeName;
  wxString iconName;
  bool opens = false;
};

// The types registered so far in this registration, by extension.
std::map<wxString, FileType>& Registered() {
  static std::map<wxString, FileType> types;
  return types;
}

wxString MimeTypeOf(const wxString& extension) {
  if (extension == "q") return "text/x-qk";
  return "application/x-" + extension;
}

bool EnsureFolders(const wxString& folder) {
  std::error_code ec;
  fs::create_directories(fs::path(qk::ToUtf8(folder)), ec);
  return fs::is_directory(fs::path(qk::ToUtf8(folder)), ec);
}

bool WriteText(const wxString& path, const wxString& text) {
  return qk::WriteFileAtomic(qk::ToUtf8(path), qk::ToUtf8(text));
}

// The icon of a type: the install folder's .ico converted to a PNG in the
// user's icon theme folder, under the type's icon name.
void InstallIcon(const wxString& iconPath, const wxString& iconName) {
  wxImage image;
  {
    wxLogNull quiet;
    if (!wxFileExists(iconPath) || !image.LoadFile(iconPath, wxBITMAP_TYPE_ICO)) return;
  }
  wxMemoryOutputStream out;
  if (!image.SaveFile(out, wxBITMAP_TYPE_PNG)) return;
  const wxString folder = UserDataFolder() + "/icons/hicolor/48x48/mimetypes";
  if (!EnsureFolders(folder)) return;
  std::string bytes(out.GetLength(), '\0');
  out.CopyTo(bytes.data(), bytes.size());
  qk::WriteFileAtomic(qk::ToUtf8(folder + "/" + iconName + ".png"), bytes);
}

void WriteRegistration(const wxString& programPath) {
  const wxString data = UserDataFolder();
  const wxString mimeFolder = data + "/mime/packages";
  const wxString appFolder = data + "/applications";
  if (!EnsureFolders(mimeFolder) || !EnsureFolders(appFolder)) return;

  wxString xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                 "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
  wxString opened;
  for (const auto& [extension, type] : Registered()) {
    xml += "  <mime-type type=\"" + type.mimeType + "\">\n";
    xml += "    <comment>" + qk::FromUtf8(EscapeXmlText(qk::ToUtf8(type.typeName))) + "</comment>\n";
    xml += "    <icon name=\"" + type.iconName + "\"/>\n";
    xml += "    <glob pattern=\"*." + extension + "\"/>\n";
    xml += "  </mime-type>\n";
    if (type.opens) opened += type.mimeType + ";";
  }
  xml += "</mime-info>\n";
  WriteText(mimeFolder + "/" + kMimePackage, xml);

  const wxString exec = DesktopExecLine(programPath);
  if (!exec.empty() && !opened.empty()) {
    wxString entry = "[Desktop Entry]\n"
                     "Type=Application\n"
                     "Name=QK\n";
    entry += "Comment=" + qk::FromUtf8("QK项目文件") + "\n";
    entry += "Exec=" + exec + "\n";
    entry += "Icon=application-x-qkproj\n";
    entry += "Terminal=false\n";
    entry += "NoDisplay=true\n";
    entry += "MimeType=" + opened + "\n";
    WriteText(appFolder + "/" + kDesktopFile, entry);
  }
}

void AddFileType(const wxString& extension, const wxString& typeName, const wxString& iconPath, bool opens) {
  FileType& t = Registered()[extension];
  t.mimeType = MimeTypeOf(extension);
  t.typeName = typeName;
  t.iconName = t.mimeType;
  t.iconName.Replace("/", "-");
  t.opens = opens;
  InstallIcon(iconPath, t.iconName);
}

// Starts a cache tool without waiting for it, when it is installed.
void RunCacheTool(const std::vector<wxString>& argv) {
  if (argv.empty()) return;
  wxPathList path;
  path.AddEnvList("PATH");
  if (path.FindAbsoluteValidPath(argv[0]).empty()) return;
  std::vector<std::wstring> storage;
  for (const wxString& a : argv) storage.push_back(a.ToStdWstring());
  std::vector<wchar_t*> args;
  for (std::wstring& a : storage) args.push_back(a.data());
  args.push_back(nullptr);
  wxExecute(args.data(), wxEXEC_ASYNC | wxEXEC_HIDE_CONSOLE);
}

DesktopCacheUpdater g_cacheUpdater = RunCacheTool;

}  // namespace

wxString UserDataFolder() {
  wxString data;
  if (wxGetEnv("XDG_DATA_HOME", &data) && data.StartsWith("/")) return data;
  wxString home;
  if (!wxGetEnv("HOME", &home) || home.empty()) home = wxGetHomeDir();
  return home + "/.local/share";
}

wxString DesktopExecLine(const wxString& programPath) {
  if (programPath.empty() || programPath.find_first_of("\r\n") != wxString::npos) return wxString();
  // Inside the quotes a backslash escapes ", `, $ and \; the whole value is
  // then a desktop-file string, where each backslash is written twice, and a
  // literal per cent sign is written twice.
  wxString quoted;
  for (wxUniChar c : programPath) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += "\\\\";
    if (c == '%') quoted += '%';
    quoted += c;
  }
  return "\"" + quoted + "\" %f";
}

void RegisterFileType(const wxString& extension, const wxString& typeName, const wxString& iconPath,
                      const wxString& programPath) {
  AddFileType(extension, typeName, iconPath, true);
  WriteRegistration(programPath);
}

void RegisterIconOnlyFileType(const wxString& extension, const wxString& typeName, const wxString& iconPath) {
  AddFileType(extension, typeName, iconPath, false);
  WriteRegistration(wxString());
}

void RegisterFileTypes() {
  const wxString program = wxStandardPaths::Get().GetExecutablePath();
  const wxString ico = JoinPath(g_ideFolder, "ico");
  // A fresh registration replaces the old one as a whole.
  Registered().clear();
  RegisterFileType("qkproj", qk::FromUtf8("QK项目文件"), JoinPath(ico, "QKproj.ico"), program);
  RegisterFileType("q", qk::FromUtf8("q文件"), JoinPath(ico, "QKDoc.ico"), program);
  RegisterIconOnlyFileType("qll", qk::FromUtf8("qll文件"), JoinPath(ico, "qll.ico"));
  // Tell the desktop that the associations changed.
  g_cacheUpdater({"update-mime-database", UserDataFolder() + "/mime"});
  g_cacheUpdater({"update-desktop-database", UserDataFolder() + "/applications"});
}

DesktopCacheUpdater SetDesktopCacheUpdater(DesktopCacheUpdater updater) {
  DesktopCacheUpdater old = std::move(g_cacheUpdater);
  g_cacheUpdater = updater ? std::move(updater) : DesktopCacheUpdater(RunCacheTool);
  return old;
}
