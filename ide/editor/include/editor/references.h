// Find all references: every occurrence of a name in the sources directly in
// the project's source folder, listed in the output pane's find tab.
#pragma once

#include <wx/string.h>

#include <vector>

#include "frame/findresult.h"

// The files of `folder` (not its sub-folders) whose trimmed name ends in
// ".q" exactly or in ".xml" in any case, as folder + name, sorted by name.
std::vector<wxString> CollectSourceFilesForReferences(const wxString& folder);

// Every byte position where the UTF-8 name occurs in the files (case
// sensitive, no word bounds, overlapping hits counted, strings and comments
// included), as hits with the name as their text, the line from 0, and the
// byte range in the text after a leading EF BB BF. Files that cannot be
// read are skipped; an empty name finds nothing.
std::vector<FIND_RESULT> FindReferencesInFile(const std::vector<wxString>& files, const wxString& name);

// The hits of one file's bytes (no mark skipped here).
void FindReferencesInText(std::string_view text, const std::string& utf8Name, const wxString& path,
                          std::vector<FIND_RESULT>& hits);

// The command's work: the frame's hit list emptied and filled with the
// references of `name` in the open project's sources, and the output pane's
// find tab showing them (empty when there are none or no project is open).
void ListReferences(const wxString& name);
