// Folder utilities of the build: emptying an output folder and bringing the
// project's resource files into the compile folder.
#pragma once

#include <string>

namespace qk::build {

// Deletes everything inside `folder`, recursively, and the folder itself when
// `removeFolder` is true. Symbolic links are removed as links, never followed.
// Failures are ignored.
void DeleteFolderTree(const std::string& folder, bool removeFolder);

// Copies each file lying directly in `source` into `target` under the same
// name, never overwriting; subfolders are not copied. False at the first copy
// that fails; true when all were copied, also when `source` is missing or empty.
bool CopyFolderFiles(const std::string& source, const std::string& target);

}  // namespace qk::build
