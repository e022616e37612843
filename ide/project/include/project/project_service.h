// Project management's answers to the frame and the application
// (IProjectService), and its start-up: the recent list and the recent-project
// commands. The application registers the service.
#pragma once

#include "base/project_service.h"

IProjectService& GetProjectService();
void InstallProjectCommands();
