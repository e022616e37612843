// What the project tree asks of the properties pane. The tree shows and
// activates the pane, then asks for the properties of the project, a source
// file or a window node. Until the properties service answers these requests
// they only show the pane; the last requests are kept for tests.
#pragma once

#include <wx/string.h>

#include <vector>

void TreeShowProjectProperties();
void TreeShowFileProperties(const wxString& name, const wxString& path);
void TreeShowWindowNodeProperties(const wxString& name);

// The requests made so far, each as "project", "file <name> <path>" or
// "window <name>".
std::vector<wxString>& TreePropertyRequests();
