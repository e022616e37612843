#include "project/recent.h"

#include <wx/config.h>

#include <algorithm>

#include "project/frame_service.h"
#include "project/project_load.h"
#include "base/globals.h"

namespace {

const wxString kGroup = "/Recent File List";

std::vector<wxString>& Entries() {
  static std::vector<wxString> entries;
  return entries;
}

wxString ValueName(int number) { return wxString::Format("%s/File%d", kGroup, number); }

}  // namespace

void LoadRecentFileList() {
  Entries().clear();
  wxConfigBase* cfg = wxConfigBase::Get();
  if (!cfg) return;
  for (int i = 1; i <= kRecentFileCount; ++i) {
    wxString v;
    if (cfg->Read(ValueName(i), &v) && !v.empty()) Entries().push_back(v);
  }
}

void SaveRecentFileList() {
  wxConfigBase* cfg = wxConfigBase::Get();
  if (!cfg) return;
  for (int i = 1; i <= kRecentFileCount; ++i) {
    const size_t at = static_cast<size_t>(i - 1);
    if (at < Entries().size())
      cfg->Write(ValueName(i), Entries()[at]);
    else
      cfg->DeleteEntry(ValueName(i), false);
  }
  cfg->Flush();
}

void AddToRecentFileList(const wxString& path) {
  if (path.EndsWith(".q") || path.EndsWith(".xml") || path.EndsWith(".qwin")) return;
  std::vector<wxString>& e = Entries();
  e.erase(std::remove(e.begin(), e.end(), path), e.end());
  e.insert(e.begin(), path);
  if (e.size() > static_cast<size_t>(kRecentFileCount)) e.resize(kRecentFileCount);
  SaveRecentFileList();
}

wxString GetRecentFile(int index) {
  if (index < 0 || static_cast<size_t>(index) >= Entries().size()) return wxString();
  return Entries()[static_cast<size_t>(index)];
}

void RemoveRecentFile(const wxString& path) {
  std::vector<wxString>& e = Entries();
  const size_t before = e.size();
  e.erase(std::remove(e.begin(), e.end(), path), e.end());
  if (e.size() != before) SaveRecentFileList();
}

void GetRecentFiles(wxArrayString& files) {
  files.Clear();
  for (const wxString& f : Entries())
    if (!f.empty()) files.Add(f);
}

std::vector<wxString> MergeRecentList(const wxString& path, const std::vector<wxString>& old) {
  std::vector<wxString> merged{path};
  for (const wxString& p : old)
    if (p != path) merged.push_back(p);
  return merged;
}

void SaveRecentProjects(const wxString& path) {
  wxConfigBase* cfg = wxConfigBase::Get();
  if (!cfg || !cfg->HasGroup(kGroup)) return;
  std::vector<wxString> old;
  for (int i = 1; i <= kRecentFileCount; ++i) {
    wxString v;
    if (cfg->Read(ValueName(i), &v)) old.push_back(v);
  }
  if (old.empty()) return;
  const std::vector<wxString> merged = MergeRecentList(path, old);
  for (size_t i = 0; i < merged.size() && i < static_cast<size_t>(kRecentFileCount); ++i)
    cfg->Write(ValueName(static_cast<int>(i) + 1), merged[i]);
  cfg->Flush();
}

bool OnOpenRecentProject(int id) {
  IFrameService& frame = ProjectFrame();
  if (frame.IsRunActive()) return true;
  const wxString path = GetRecentFile(id - kRecentCommandFirst);
  if (path.empty()) return true;  // no entry behind this id
  if (LoadProject(path)) {
    AddToRecentFileList(path);
    frame.UpdateMainTitle(wxString());
    if (!CurrentProject.projectFile.empty()) SaveRecentProjects(CurrentProject.projectFile);
  } else {
    RemoveRecentFile(path);
  }
  return true;
}
