// The project file (.qkproj): an XML file with the sections ProjInfo,
// VersionInfo and DesignInfo, each holding keys whose text is the value.
// Every read and write loads the file anew; every write saves it at once.
#pragma once

#include <wx/string.h>

#include <memory>
#include <string>
#include <string_view>

// The file's first line.
extern const char kProjectFileDeclaration[];
// Project files larger than this are not loaded (they are treated as damaged).
constexpr size_t kMaxProjectFileBytes = 16u << 20;

// One project file in memory: the parsed document and how to write it back.
class ProjectDocument {
 public:
  ProjectDocument();
  ~ProjectDocument();
  ProjectDocument(ProjectDocument&&) noexcept;
  ProjectDocument& operator=(ProjectDocument&&) noexcept;

  // A new file: Project > ProjInfo with the empty keys EnterFile, Language,
  // Version, ExeIco and Platform, in this order.
  static ProjectDocument NewFile();
  // False when the bytes are not a well-formed UTF-8 XML document (a UTF-8
  // byte-order mark is accepted and kept for the write).
  bool Parse(std::string_view bytes);
  // The text of key under section under the root; "" when either is missing.
  wxString Read(const wxString& section, const wxString& key) const;
  // Sets the text of key under section, appending the key (and the section)
  // at the end when missing.
  void Write(const wxString& section, const wxString& key, const wxString& value);
  // The file's bytes: the declaration line, then one element per line, lines
  // separated by CR LF, no indentation, an element without text as <name/>.
  std::string Serialize() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

// Operations on the current project's file (CurrentProject.projectFile). A
// file that does not load is first offered for repair; refusing or a failed
// repair makes reads "" and writes nothing.
wxString ReadProjectValue(const wxString& section, const wxString& key);
// False when nothing was saved.
bool WriteProjectFileValue(const wxString& section, const wxString& key, const wxString& value);
// False, writing nothing, when no project file path is set; otherwise the
// write's result.
bool SetProjectValue(const wxString& section, const wxString& key, const wxString& value);
// Writes a new file in place of the current project file (ProjectDocument::NewFile).
bool WriteEmptyProjectFile();
// Rebuilds the current project file: from the project's own automatic backup,
// else as a fresh file.
void RepairProjectFile();

// The same operations on a named project file.
wxString ReadProjectValueAt(const wxString& projectFile, const wxString& section, const wxString& key);
bool WriteProjectFileValueAt(const wxString& projectFile, const wxString& section, const wxString& key,
                             const wxString& value);
void RepairProjectFileAt(const wxString& projectFile);
// Loads a project file without any question; false when it does not load.
bool LoadProjectDocument(const wxString& projectFile, ProjectDocument& doc);

// The reason an Android package name is refused, or "" when it is valid.
wxString ApkPackageNameProblem(const wxString& name);
// True for a valid package name; otherwise shows the reason and returns false.
bool ValidateApkPackageName(const wxString& name);
// Takes ProjInfo/PackageName into g_apkPackagePrefix when it is valid, then
// writes g_apkPackagePrefix back as PackageName.
void LoadPackageName();

// True when a name read from a project file names an entry directly inside a
// folder: not empty, no separator of either kind, not "." or "..", no NUL.
bool IsPlainFileName(const wxString& name);

// XML text escaping of a value (&, < and >; CR as a character reference).
std::string EscapeXmlText(std::string_view text);
