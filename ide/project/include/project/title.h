// The main window's title: project name, environment version and, for
// Android projects, the connected device.
#pragma once

#include <wx/string.h>

#include "base/globals.h"

// The title for the platform; `current` comes back for any platform other
// than Windows (0), Android (1) and cloud (4).
wxString BuildMainTitle(ProjectPlatform platform, const wxString& projectName, const wxString& version,
                        const wxString& deviceText, const wxString& current);
// The title of the current project with the device text.
wxString CurrentMainTitle(const wxString& deviceText, const wxString& current);
