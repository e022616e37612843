#include "debugger.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace qk::stub {

pid_t DebuggerArgument(const char* arg) {
  static constexpr char kPrefix[] = "debuger";
  if (!arg || std::strncmp(arg, kPrefix, sizeof kPrefix - 1) != 0) return 0;
  const char* digits = arg + sizeof kPrefix - 1;
  if (*digits < '0' || *digits > '9') return 0;
  for (const char* c = digits; *c; ++c)
    if (*c < '0' || *c > '9') return 0;
  errno = 0;
  const long long v = std::strtoll(digits, nullptr, 10);
  if (errno != 0 || v <= 0 || v > INT_MAX) return 0;
  return static_cast<pid_t>(v);
}

std::unique_ptr<qlib::DebugHooks> ConnectDebugger(pid_t idePid, std::string& error) {
  // The shared block, the two events and the print channel are created by the
  // environment's frame; until the stub speaks to them a debugged start stops
  // here instead of running the script unobserved.
  (void)idePid;
  error = "debugging needs the QK environment's debugger objects, which this program cannot reach yet";
  return nullptr;
}

}  // namespace qk::stub
