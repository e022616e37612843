// Any bytes as a project file: parsing never fails badly, and whatever loads
// can be changed, written and loaded again with the change in it.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "projectfile/project_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ProjectDocument doc;
  if (!doc.Parse(bytes)) return 0;
  doc.Read("ProjInfo", "EnterFile");
  doc.Read("DesignInfo", "LockedCtrl");
  doc.Write("VersionInfo", "CompanyName", wxString::FromUTF8("a<&>\r\n\"'中"));
  doc.Write("ProjInfo", "ExeIco", "");
  const std::string out = doc.Serialize();
  ProjectDocument again;
  if (!again.Parse(out)) std::abort();
  if (again.Read("VersionInfo", "CompanyName") != wxString::FromUTF8("a<&>\r\n\"'中")) std::abort();
  if (!again.Read("ProjInfo", "ExeIco").empty()) std::abort();
  return 0;
}
