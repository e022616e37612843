// Where LXPryx keeps things: the install folder it runs from, and the
// per-user folder of its hand-off files.
#pragma once

#include <string>

namespace lx {

// The folder of the running program with a trailing separator ("/" for a
// program in the root folder).
std::string ProgramFolder();
// The folder of the program at `exePath`, cut after its last separator.
std::string FolderOfProgram(const std::string& exePath);

// The per-user folder of the hand-off files ("lxpic.bmp", "qktemp.bmp",
// "temp.bmp", "LxLog.txt"), with a trailing separator: "lxpryx" under
// $XDG_RUNTIME_DIR, else under the user's cache folder ($XDG_CACHE_HOME,
// else ~/.cache). Made with mode 0700 when missing, and set to 0700 when it
// is the user's own folder; empty when no such folder can be had (one owned
// by another user, or not a folder).
std::string HandOffFolder();

// A hand-off file's path in that folder.
std::string HandOffFile(const char* name);

}  // namespace lx
