// Counts the library's session threads of this process by their names.
#pragma once

#include <dirent.h>

#include <fstream>
#include <string>

inline size_t SessionThreadCount() {
  size_t n = 0;
  if (DIR* d = opendir("/proc/self/task")) {
    while (dirent* e = readdir(d)) {
      if (e->d_name[0] == '.') continue;
      std::ifstream comm(std::string("/proc/self/task/") + e->d_name + "/comm");
      std::string name;
      std::getline(comm, name);
      n += name == "qn-heartbeat" || name == "qn-receiver";
    }
    closedir(d);
  }
  return n;
}
