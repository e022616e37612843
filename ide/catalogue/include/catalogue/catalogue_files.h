// The three catalogue files (api.xml, win32api.xml, control.xml) read and
// parsed apart from the process-wide catalogues, so the work can run on a
// thread of its own while the toolkit starts; the results are put in place on
// the main thread. Nothing here reports a failure: a part that failed is
// loaded again by its own loader, which says why.
#pragma once

#include <string>
#include <vector>

#include "catalogue/api_catalogue.h"
#include "catalogue/control_catalogue.h"

struct CatalogueFiles {
  std::string apiPath, win32Path, controlPath;
  std::vector<API_PLATFORM> api, win32;
  ControlCatalogue controls;
  bool apiRead = false, win32Read = false, controlsRead = false;
};

CatalogueFiles ReadCatalogueFiles(std::string apiPath, std::string win32Path, std::string controlPath);
