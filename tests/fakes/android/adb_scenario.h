// Writes the fake adb's scenario file and reads its argument log; points
// FAKEADB_SCENARIO at the file while it lives.
#pragma once

#include <string>
#include <vector>

namespace fakephone {

class AdbScenario {
 public:
  // `folder`: where the scenario and the log are kept.
  explicit AdbScenario(const std::string& folder);
  ~AdbScenario();

  // Line ends of the "out" lines.
  AdbScenario& CrLf(bool crlf);
  // Forward command lines go to the fake phone's control port.
  AdbScenario& Phone(int controlPort);
  // The answer to a joined argument vector (a trailing '*' matches a prefix):
  // output lines, an exit code and a delay after the output.
  AdbScenario& Rule(const std::string& pattern, const std::vector<std::string>& lines, int exitCode = 0,
                    int delayMs = 0);
  // Forgets the rules (the log stays).
  AdbScenario& ClearRules();
  // Writes the file; called by every change.
  void Save() const;
  // The joined argument vectors the fake adb was run with, in order.
  std::vector<std::string> Log() const;
  const std::string& adbPath() const { return adbPath_; }

 private:
  std::string scenarioPath_, logPath_, adbPath_;
  std::string header_, rules_;
  bool crlf_ = false;
};

}  // namespace fakephone
