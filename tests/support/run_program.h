// Runs a program as a child process with extra environment variables and a
// time limit, for tests that start the real programs.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace qk::test {

struct ProgramResult {
  bool started = false;
  bool timedOut = false;
  int exitCode = -1;  // -1 when it died by a signal
  int signal = 0;
};

ProgramResult RunProgram(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                         int timeoutMs, const std::string& workDir = std::string());

}  // namespace qk::test
