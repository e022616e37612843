// The current project: setting its globals, and the folder listings that
// other subsystems use.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

// Set after every successful load (command enabling reads it).
extern bool g_projectLoaded;

// Stores the values into CurrentProject and marks it open.
void SetCurrentProject(const wxString& projectFolder, const wxString& projectName, const wxString& projectFile,
                       const wxString& sourceFolder, const wxString& entryFilePath, const wxString& uiFilePath,
                       const wxString& buildFolder, const wxString& compileFolder, int language);
// The start file's name (ProjInfo/EnterFile): the file name of CurrentProject.entryFile.
wxString CurrentEntryFileName();

// True when the file, following links, lies inside the folder (also when it
// does not exist yet).
bool ResolvesInside(const wxString& file, const wxString& folder);
// The full path of a file name read from the project file (the start file,
// the program icon): "" unless the name stands for a file directly inside the
// current project's source folder, links resolved.
wxString ProjectPathInSourceFolder(const wxString& name);

// Appends folder + name for every entry of the folder whose name matches the
// pattern (letters compared without regard to case), sorted by name; false
// when nothing matches. The folder ends with a separator; folder and pattern
// together are limited to 260 characters.
bool ListFilesInFolder(const wxString& pattern, const wxString& folder, std::vector<wxString>& files);
// The names of the pictures (.jpg .bmp .png .ico .gif, any case) in the
// current project's 资源 folder.
void ListResourceImages(wxArrayString& names);
