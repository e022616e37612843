#include "shell/project_hooks.h"

ProjectHooks& GetProjectHooks() {
  static ProjectHooks hooks;
  return hooks;
}
