#include "shell/wiring.h"

void InstallEditorWiring() {}
