// The open project's globals as the build steps take them.
#pragma once

#include "build/compile.h"
#include "build/version_info.h"

namespace qk::build {

// A snapshot of CurrentProject and g_projectPlatform, taken on the UI thread
// before a worker starts, so the worker never reads the globals themselves.
BuildProject CurrentBuildProject();

}  // namespace qk::build

// The seven version fields of the open project, environment-wide: set when a
// project opens (of every platform, so no project shows another's fields),
// read by the program generation and the project's properties. UI thread.
extern qk::build::VersionFields g_versionInfo;
// Defaults, then the values stored in the current project file.
void ResetProjectVersionInfo();
void LoadProjectVersionInfo();

namespace qk::build {

}  // namespace qk::build
