// What start-up needs of the compiler library and the catalogue subsystem,
// gathered so the environment code names each service once.
#pragma once

#include <wx/string.h>

// Starts the compiler library's run time (first of all).
void StartCompilerRunTime();
// Each loads one catalogue file; false when it cannot be loaded.
bool LoadApiCatalogueFile(const wxString& path);
bool LoadWin32ApiCatalogueFile(const wxString& path);
bool LoadControlCatalogueFile(const wxString& path);
