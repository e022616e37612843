#include "debugger.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "build/debug_mapping.h"
#include "build/print_channel.h"
#include "platform/ipc.h"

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

namespace {

using qk::build::DEBUG_MAPPING;

// While stopped the program looks this often whether the environment is
// still there.
constexpr int kWaitSliceMs = 200;

// A buffer below 4 GiB, so its address fits the block's 32-bit field.
class LowBuffer {
 public:
  ~LowBuffer() {
    if (data_) munmap(data_, size_);
  }
  // Room for `bytes`; false when no such memory can be had.
  bool Reserve(size_t bytes) {
    if (bytes <= size_) return true;
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t size = (bytes + page - 1) / page * page;
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0);
    if (p == MAP_FAILED) return false;
    if (reinterpret_cast<uintptr_t>(p) + size > (uintptr_t{1} << 32)) {
      munmap(p, size);
      return false;
    }
    if (data_) munmap(data_, size_);
    data_ = p;
    size_ = size;
    return true;
  }
  void* data() const { return data_; }

 private:
  void* data_ = nullptr;
  size_t size_ = 0;
};

class DebuggerHooks : public qlib::DebugHooks {
 public:
  explicit DebuggerHooks(pid_t idePid) : idePid_(idePid) {}

  bool Connect(std::string& error) {
    if (!memory_.Open(qk::build::DebugMappingName(idePid_), sizeof(DEBUG_MAPPING)) ||
        !command_.Open(qk::build::CommandEventName(idePid_)) || !stop_.Open(qk::build::StopEventName(idePid_))) {
      error = "无法连接进程号为 " + std::to_string(idePid_) + " 的QK环境的调试器";
      return false;
    }
    if (!prints_.Connect(idePid_)) {
      error = "无法连接进程号为 " + std::to_string(idePid_) + " 的QK环境的打印通道";
      return false;
    }
    block_ = reinterpret_cast<DEBUG_MAPPING*>(memory_.data());
    return true;
  }

  void print(const std::u16string& text, int, int) override {
    // Waits until the environment has taken the text.
    prints_.Send(text);
  }

  bool debugging() override { return true; }

  void begin(const std::vector<std::u16string>& files) override {
    lowerPaths_.clear();
    for (const std::u16string& f : files) lowerPaths_.push_back(qk::build::LowerCasePath(f));
  }

  bool isBreakpoint(int file, int line) override {
    if (file < 0 || static_cast<size_t>(file) >= lowerPaths_.size()) return false;
    return qk::build::HasBreakpoint(*block_, lowerPaths_[file], line);
  }

  qlib::DebugCommand paused(int, const std::u16string& path, int line,
                            const std::u16string& variables) override {
    block_->pausedAt.setFielName(path.c_str());
    block_->pausedAt.setLineNum(line);
    PublishVariables(variables);
    // A command signalled before this stop is not an answer to it.
    while (command_.Wait(0)) {
    }
    stop_.Set();
    while (!command_.Wait(kWaitSliceMs)) {
      if (kill(idePid_, 0) != 0 && errno == ESRCH) EndRun();
    }
    return block_->command == qk::build::DEBUG_CMD_STEP ? qlib::DebugCommand::Step : qlib::DebugCommand::Continue;
  }

 private:
  void PublishVariables(const std::u16string& text) {
    const size_t bytes = std::min(text.size() * 2, qk::build::kMaxDebugTextBytes);
    if (text.empty() || !variables_.Reserve(bytes + 2)) {
      block_->variablesText = 0;
      block_->variablesBytes = 0;
      return;
    }
    std::memcpy(variables_.data(), text.data(), bytes);
    static_cast<char*>(variables_.data())[bytes] = 0;
    static_cast<char*>(variables_.data())[bytes + 1] = 0;
    block_->variablesText = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(variables_.data()));
    block_->variablesBytes = static_cast<int32_t>(bytes);
  }

  // The environment is gone: the program ends the way an end signal ends it,
  // removing its private folder.
  [[noreturn]] void EndRun() {
    kill(getpid(), SIGTERM);
    for (;;) pause();
  }

  pid_t idePid_;
  qk::ipc::SharedMemory memory_;
  qk::ipc::NamedEvent command_, stop_;
  qk::build::PrintChannelClient prints_;
  DEBUG_MAPPING* block_ = nullptr;
  std::vector<std::u16string> lowerPaths_;
  LowBuffer variables_;
};

}  // namespace

std::unique_ptr<qlib::DebugHooks> ConnectDebugger(pid_t idePid, std::string& error) {
  auto hooks = std::make_unique<DebuggerHooks>(idePid);
  if (!hooks->Connect(error)) return nullptr;
  return hooks;
}

}  // namespace qk::stub
