// The stub of generated programs. A generated program is this program with
// the compiled script packed into its resources ("LC", 139, 2052). The stub
// reads its own resource table and runs what it finds there.
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/resources.h"

namespace {
constexpr uint32_t kScriptResourceId = 139;
constexpr uint16_t kScriptLanguage = 2052;
}  // namespace

int main() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    std::fprintf(stderr, "exebak: cannot find its own program file\n");
    return 2;
  }
  std::vector<qk::res::Resource> table;
  qk::res::ReadStatus st = qk::res::ReadResources(self.string(), table);
  if (st == qk::res::ReadStatus::Unreadable || st == qk::res::ReadStatus::Damaged) {
    std::fprintf(stderr, "exebak: the program's resources are damaged\n");
    return 2;
  }
  if (!qk::res::FindResource(table, "LC", kScriptResourceId, kScriptLanguage)) {
    std::fprintf(stderr, "exebak: this program carries no script\n");
    return 1;
  }
  std::fprintf(stderr, "exebak: this stub cannot run scripts yet\n");
  return 1;
}
