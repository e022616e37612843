// What the project tree asks of the properties pane: the pane is shown and
// brought to the front, then the properties service is asked for the
// project's, a source file's or a window node's properties.
#pragma once

#include <wx/string.h>

void TreeShowProjectProperties();
void TreeShowFileProperties(const wxString& name, const wxString& path);
void TreeShowWindowNodeProperties(const wxString& name);
