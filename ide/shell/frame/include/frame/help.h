// The help: our own HTML pages in the install folder's help/, opened with the
// desktop's default application from the application menu or with F1.
#pragma once

#include <wx/string.h>

// <install folder>/help/index.html
wxString HelpIndexPath();
// Opens the help's index through LaunchFile; when the file is missing it says
// so in a message box and opens nothing. True when it was handed on.
bool OpenHelp();
