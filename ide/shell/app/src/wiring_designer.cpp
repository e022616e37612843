// The properties pane as the designer's host (the rows of the selected
// control or window, the selection, the repaints) and as the properties
// service the views and the project tree ask.
#include "app/wiring.h"

#include "base/services.h"
#include "designcore/host.h"
#include "properties/propertieswnd.h"

void InstallDesignerWiring() {
  static PaneDesignHost host;
  static PanePropertiesService service;
  SetDesignHost(&host);
  qk::RegisterService<IPropertiesService>(&service);
}
