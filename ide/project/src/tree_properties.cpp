#include "project/tree_properties.h"

#include "base/globals.h"
#include "frame/frame_ids.h"
#include "frame/mainframe.h"

namespace {
void ShowPropertiesPane() {
  if (g_mainFrame) g_mainFrame->ShowPane(kPaneProperties, true, true);
}
}  // namespace

std::vector<wxString>& TreePropertyRequests() {
  static std::vector<wxString> requests;
  return requests;
}

void TreeShowProjectProperties() {
  ShowPropertiesPane();
  TreePropertyRequests().push_back("project " + CurrentProject.name + " " + CurrentProject.projectFile);
}

void TreeShowFileProperties(const wxString& name, const wxString& path) {
  ShowPropertiesPane();
  TreePropertyRequests().push_back("file " + name + " " + path);
}

void TreeShowWindowNodeProperties(const wxString& name) {
  ShowPropertiesPane();
  TreePropertyRequests().push_back("window " + name);
}
