#include "app/startup_services.h"

#include "catalogue/api_catalogue.h"
#include "catalogue/control_catalogue.h"
#include "platform/msgbox.h"
#include "platform/wxtext.h"
#include "qlib/qlib.h"

void StartCompilerRunTime() {
  GlobalRunTime::initialize();
  // The catalogue loaders report their own failures as message boxes too.
  SetCatalogueMessageSink([](const std::string& text) { QkMessageBox(qk::FromUtf8(text)); });
}

bool LoadApiCatalogueFile(const wxString& path) { return LoadApiCatalogue(qk::ToUtf8(path)) != 0; }

bool LoadWin32ApiCatalogueFile(const wxString& path) { return LoadWin32ApiCatalogue(qk::ToUtf8(path)) != 0; }

bool LoadControlCatalogueFile(const wxString& path) { return LoadControlCatalogue(qk::ToUtf8(path)) != 0; }
