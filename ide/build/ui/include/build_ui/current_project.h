// The open project's globals as the build steps take them.
#pragma once

#include "build/compile.h"

namespace qk::build {

// A snapshot of CurrentProject and g_projectPlatform, taken on the UI thread
// before a worker starts, so the worker never reads the globals themselves.
BuildProject CurrentBuildProject();

}  // namespace qk::build
