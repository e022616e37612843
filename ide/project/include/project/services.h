// Installs project management's services into the shell: the project hooks
// the frame forwards to, the main title, the file types, the recent list and
// the application's project commands.
#pragma once

void InstallProjectServices();
