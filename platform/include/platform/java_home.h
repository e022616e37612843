// Where an installed Java lives. Windows keeps the Java Development Kits in
// its registry; here a kit is found the way Debian installs them: JAVA_HOME
// when it is set, else the folders under /usr/lib/jvm.
#pragma once

#include <string>

namespace qk {

// The folder of an installed Java: JAVA_HOME when set and not empty, else
// <root>/default-java when it is a folder, else the first folder of <root>
// by name; false when there is none. The folder is not checked further.
bool DetectJavaHome(std::string& folder);

// The folder searched after JAVA_HOME, /usr/lib/jvm unless a test set another;
// returns the previous one.
std::string SetJavaSearchRoot(std::string root);

// True when a 32-bit process on 64-bit Windows could switch its file-system
// redirection off. No such redirection exists here: always false.
bool SetWow64Redirection();

}  // namespace qk
