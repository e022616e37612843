#include "adb_scenario.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fakephone {

AdbScenario::AdbScenario(const std::string& folder)
    : scenarioPath_(folder + "/fakeadb.scenario"), logPath_(folder + "/fakeadb.log"), adbPath_(FAKEADB_PATH) {
  setenv("FAKEADB_SCENARIO", scenarioPath_.c_str(), 1);
  Save();
}

AdbScenario::~AdbScenario() { unsetenv("FAKEADB_SCENARIO"); }

AdbScenario& AdbScenario::CrLf(bool crlf) {
  crlf_ = crlf;
  Save();
  return *this;
}

AdbScenario& AdbScenario::Phone(int controlPort) {
  header_ += "phone " + std::to_string(controlPort) + "\n";
  Save();
  return *this;
}

AdbScenario& AdbScenario::Rule(const std::string& pattern, const std::vector<std::string>& lines, int exitCode,
                               int delayMs) {
  rules_ += "rule " + pattern + "\n";
  for (const std::string& l : lines) rules_ += "out " + l + "\n";
  if (delayMs > 0) rules_ += "delay " + std::to_string(delayMs) + "\n";
  rules_ += "exit " + std::to_string(exitCode) + "\n";
  Save();
  return *this;
}

AdbScenario& AdbScenario::ClearRules() {
  rules_.clear();
  Save();
  return *this;
}

void AdbScenario::Save() const {
  std::ofstream out(scenarioPath_, std::ios::trunc);
  out << "log " << logPath_ << "\n" << "eol " << (crlf_ ? "crlf" : "lf") << "\n" << header_ << rules_;
}

std::vector<std::string> AdbScenario::Log() const {
  std::vector<std::string> lines;
  std::ifstream in(logPath_);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

}  // namespace fakephone
