// Installs project management's services into the shell's hooks.
#pragma once

void InstallProjectServices();
