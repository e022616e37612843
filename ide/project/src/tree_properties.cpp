#include "project/tree_properties.h"

#include "base/globals.h"
#include "base/properties_service.h"
#include "frame/frame_ids.h"
#include "frame/mainframe.h"

namespace {
// The pane shows and comes to the front before it is asked.
void ShowPropertiesPane() {
  if (g_mainFrame) g_mainFrame->ShowPane(kPaneProperties, true, true);
}
}  // namespace

void TreeShowProjectProperties() {
  ShowPropertiesPane();
  PropertiesService().ShowProjectProperties(CurrentProject.name, CurrentProject.projectFile);
}

void TreeShowFileProperties(const wxString& name, const wxString& path) {
  ShowPropertiesPane();
  PropertiesService().ShowFileProperties(name, path);
}

void TreeShowWindowNodeProperties(const wxString& name) {
  ShowPropertiesPane();
  PropertiesService().ShowWindowNodeProperties(name);
}
