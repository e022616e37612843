// Making a new project on disk: from built-in text (the empty template) or
// by copying one of the install folder's template projects.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <string>

#include "base/globals.h"

// The display name and value of the empty template.
extern const char kEmptyTemplateEntry[];  // "空模版|"

struct NewProjectRequest {
  ProjectPlatform platform = ProjectPlatform::Windows;  // Windows or Android
  int language = 0;  // 0 Chinese keywords, 1 English keywords
  wxString name;
  wxString location;
  wxString packageName;    // Android only
  wxString templateEntry;  // "folder|file" of a template; empty for the empty template
};

// The project layout's texts.
// The start source of a new project (UTF-8 with its byte-order mark).
std::string StartFileBytes(ProjectPlatform platform, int language);
// main.qwin of a new project: Windows the default window text in UTF-16LE
// after FF FE; Android the XML declaration line alone.
std::string UiFileBytes(ProjectPlatform platform, int language, const wxString& name);
// The default window text of a new Windows project's main window.
std::u16string DefaultWindowText(int language, const std::u16string& name);

// The location and name checks every creation starts with; shows the reason
// and returns false when one fails.
bool CheckNewProjectName(const wxString& location, const wxString& name);
// The empty-template creation. On success `projectFile` names the new
// project file; a refusal is shown and nothing current changes.
bool CreateEmptyProject(const NewProjectRequest& request, wxString& projectFile);
// The template creation (request.templateEntry set).
bool CreateFromTemplate(const NewProjectRequest& request, wxString& projectFile);

// The platform's template folder in the install folder, ending with a separator.
wxString TemplateFolder(ProjectPlatform platform);
// Appends "folder|file" for every project file one level below the folder's
// subfolders (subfolders whose name begins with "." are skipped), sorted.
bool ListTemplates(const wxString& folder, wxArrayString& entries);
// The PackageName an Android template's project file carries; false when it
// has none.
bool TemplatePackageName(const wxString& entry, wxString& packageName);

// A copy of one folder tree to a new destination, and a rename; both refuse
// paths of 260 characters or more, and neither replaces an existing target.
bool ShellCopyFolder(const wxString& destination, const wxString& source);
bool ShellRenamePath(const wxString& from, const wxString& to);
