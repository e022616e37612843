#include "shell/startup_services.h"

#include "catalogue/api_catalogue.h"
#include "catalogue/control_catalogue.h"
#include "platform/wxtext.h"
#include "qlib/qlib.h"

void StartCompilerRunTime() { GlobalRunTime::initialize(); }

bool LoadApiCatalogueFile(const wxString& path) { return LoadApiCatalogue(qk::ToUtf8(path)) != 0; }

bool LoadWin32ApiCatalogueFile(const wxString& path) { return LoadWin32ApiCatalogue(qk::ToUtf8(path)) != 0; }

bool LoadControlCatalogueFile(const wxString& path) { return LoadControlCatalogue(qk::ToUtf8(path)) != 0; }
