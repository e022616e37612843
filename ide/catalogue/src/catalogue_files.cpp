#include "catalogue/catalogue_files.h"

#include <utility>

#include "catalogue_xml.h"

CatalogueFiles ReadCatalogueFiles(std::string apiPath, std::string win32Path, std::string controlPath) {
  CatalogueFiles files;
  files.apiPath = std::move(apiPath);
  files.win32Path = std::move(win32Path);
  files.controlPath = std::move(controlPath);
  std::string bytes;
  files.apiRead = catalogue_xml::ReadCatalogueFile(files.apiPath, bytes) && ParseApiCatalogue(bytes, files.api);
  bytes.clear();
  files.win32Read =
      catalogue_xml::ReadCatalogueFile(files.win32Path, bytes) && ParseApiCatalogue(bytes, files.win32);
  bytes.clear();
  files.controlsRead =
      catalogue_xml::ReadCatalogueFile(files.controlPath, bytes) && ParseControlCatalogue(bytes, files.controls);
  return files;
}
