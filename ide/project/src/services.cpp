#include "project/services.h"

void InstallProjectServices() {}
