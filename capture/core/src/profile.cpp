#include "capture/profile.h"

#include <wx/fileconf.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>

namespace lx {
namespace {

// ~/.LXPryx, named in full so that no application object is needed.
std::unique_ptr<wxFileConfig> Open() {
  const char* home = std::getenv("HOME");
  const wxString file = wxString::FromUTF8(home && *home ? home : ".") + "/.LXPryx";
  return std::make_unique<wxFileConfig>("LXPryx", wxEmptyString, file, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
}

wxString Key(const wxString& section, const wxString& entry) { return "/" + section + "/" + entry; }

}  // namespace

int GetProfileInt(const wxString& section, const wxString& entry, int def) {
  wxString text;
  if (!Open()->Read(Key(section, entry), &text)) return def;
  const std::string utf8 = text.Strip(wxString::both).utf8_string();
  const char* s = utf8.c_str();
  if (!*s) return def;
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(s, &end, 10);
  if (errno != 0 || *end != '\0' || v < INT_MIN || v > INT_MAX) return def;
  return static_cast<int>(v);
}

bool WriteProfileInt(const wxString& section, const wxString& entry, int value) {
  std::unique_ptr<wxFileConfig> config = Open();
  return config->Write(Key(section, entry), static_cast<long>(value)) && config->Flush();
}

wxString GetProfileString(const wxString& section, const wxString& entry, const wxString& def) {
  wxString text;
  return Open()->Read(Key(section, entry), &text) ? text : def;
}

bool WriteProfileString(const wxString& section, const wxString& entry, const wxString& value) {
  std::unique_ptr<wxFileConfig> config = Open();
  return config->Write(Key(section, entry), value) && config->Flush();
}

bool DeleteProfileEntry(const wxString& section, const wxString& entry) {
  std::unique_ptr<wxFileConfig> config = Open();
  config->DeleteEntry(Key(section, entry), false);
  return config->Flush();
}

}  // namespace lx
