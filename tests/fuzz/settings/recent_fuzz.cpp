// The recent-project list read from the desktop configuration (~/.QK, a
// wxFileConfig text) made of arbitrary bytes. The configuration is built from
// the bytes in memory and never flushed to a file. Reading may not crash and
// gives at most four non-empty entries; the list written back (adding a
// project, saving the project first) reads as written, also after the
// configuration's text is saved and read again.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "project/recent.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

std::vector<wxString> Entries() {
  std::vector<wxString> out;
  for (int i = 0; i < kRecentFileCount; ++i) out.push_back(GetRecentFile(i));
  return out;
}

// The list as GetRecentFiles gives it agrees with the entries one by one.
void CheckList() {
  wxArrayString files;
  GetRecentFiles(files);
  Check(files.size() <= static_cast<size_t>(kRecentFileCount));
  for (size_t i = 0; i < files.size(); ++i) Check(!files[i].empty() && files[i] == GetRecentFile(int(i)));
  Check(GetRecentFile(int(files.size())).empty() && GetRecentFile(-1).empty());
}

int Done() {
  delete wxConfigBase::Set(nullptr);
  LoadRecentFileList();
  return 0;
}

wxFileConfig* ConfigFrom(const void* data, size_t size) {
  wxMemoryInputStream in(data, size);
  return new wxFileConfig(in);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = [] {
    if (!wxTheApp) wxInitialize();
    wxLog::EnableLogging(false);  // the reader's warnings about odd lines
    return true;
  }();
  (void)started;

  delete wxConfigBase::Set(ConfigFrom(data ? data : reinterpret_cast<const uint8_t*>(""), size));
  LoadRecentFileList();
  CheckList();
  const std::vector<wxString> read = Entries();
  // An entry written "!name=value" is one the configuration keeps as it is
  // (its rule for hand-made fixed values): writes to it are not expected to
  // show, so only the reading is checked then.
  const std::string bytes(reinterpret_cast<const char*>(data ? data : reinterpret_cast<const uint8_t*>("")), size);
  for (size_t at = 0; at < bytes.size();) {
    const size_t start = bytes.find_first_not_of(" \t", at);
    if (start != std::string::npos && start < bytes.size() && bytes[start] == '!') return Done();
    const size_t nl = bytes.find_first_of("\r\n", at);
    if (nl == std::string::npos) break;
    at = nl + 1;
  }

  // Adding a project puts it first and keeps the others in order.
  const wxString added = "/home/u/项目/p.qkproj";
  AddToRecentFileList(added);
  CheckList();
  Check(GetRecentFile(0) == added);
  for (int i = 1, j = 0; i < kRecentFileCount; ++i) {
    while (j < kRecentFileCount && read[j] == added) ++j;
    Check(GetRecentFile(i) == (j < kRecentFileCount ? read[j++] : wxString()));
  }
  const std::vector<wxString> listed = Entries();
  LoadRecentFileList();
  Check(Entries() == listed);

  // Saving the project's file puts it first in the stored list.
  SaveRecentProjects("/p/b.qkproj");
  LoadRecentFileList();
  Check(GetRecentFile(0) == "/p/b.qkproj");
  const std::vector<wxString> saved = Entries();

  // The configuration's own text keeps the entries written. Those past them
  // may come back: when the text held a value twice, the configuration reads
  // the later line, and deleting the value drops only that line, so the
  // earlier one is read again from the saved text. A text that names one of
  // the list's values on several lines is not read back the same way at all
  // (the configuration's rule for a file edited by hand), so it ends here.
  for (int n = 1; n <= kRecentFileCount; ++n) {
    const std::string key = "File" + std::to_string(n);
    int lines = 0;
    for (size_t at = 0; at < bytes.size();) {
      const size_t start = bytes.find_first_not_of(" \t", at);
      if (start != std::string::npos && bytes.compare(start, key.size(), key) == 0) ++lines;
      const size_t nl = bytes.find_first_of("\r\n", at);
      if (nl == std::string::npos) break;
      at = nl + 1;
    }
    if (lines > 1) return Done();
  }
  wxMemoryOutputStream out;
  Check(static_cast<wxFileConfig*>(wxConfigBase::Get())->Save(out));
  std::vector<char> text(out.GetLength());
  out.CopyTo(text.data(), text.size());
  delete wxConfigBase::Set(ConfigFrom(text.data(), text.size()));
  LoadRecentFileList();
  for (int i = 0; i < kRecentFileCount && !saved[i].empty(); ++i) Check(GetRecentFile(i) == saved[i]);

  return Done();
}
