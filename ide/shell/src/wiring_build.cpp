#include "shell/wiring.h"

void InstallBuildWiring() {}
