// What the views and the project tree ask of the properties pane: show the
// properties of a file, a project or a window node, and fill the pane's
// object list. The properties pane registers its implementation
// (base/services.h); until then a service that does nothing answers.
#pragma once

#include <wx/string.h>

#include "base/services.h"

class IPropertiesService {
 public:
  virtual ~IPropertiesService() = default;
  // Empties the object list (combo box) of the pane.
  virtual void ResetObjectList() {}
  // Adds an entry to the object list and selects its first item.
  virtual void AddObjectComboEntry(const wxString& /*text*/) {}
  // A source file's properties: its name and full path.
  virtual void ShowFileProperties(const wxString& /*fileName*/, const wxString& /*path*/) {}
  virtual void ShowProjectProperties(const wxString& /*projectName*/, const wxString& /*projectFile*/) {}
  virtual void ShowWindowNodeProperties(const wxString& /*windowName*/) {}
};

// The registered service, else one that does nothing.
inline IPropertiesService& PropertiesService() {
  static IPropertiesService none;
  IPropertiesService* service = qk::FindService<IPropertiesService>();
  return service ? *service : none;
}
