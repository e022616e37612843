// The compiler over any text; a program that compiles must survive the block
// round trip and a bounded run.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_run.h"
#include "platform/text.h"
#include "qlib/qlib.h"
#include "qlib/runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64 * 1024) return 0;
  const std::u16string text = Utf8ToWide(std::string(reinterpret_cast<const char*>(data), size));
  const qlib::CompileResult r = qlib::CompileSources({{u"/fuzz/main.q", text}});
  if (!r.program) {
    if (r.error.empty()) std::abort();
    return 0;
  }
  uint8_t key[16];
  GlobalRunTime::blockKey(0x99, key);
  const auto block = qlib::EncodeBlock(*r.program, 0, 0x99, key);
  std::shared_ptr<qlib::Program> back;
  std::u16string error;
  if (!qlib::DecodeBlock(block.data(), block.size(), 0x99, back, error)) std::abort();
  fuzz::RunBounded(*back);
  return 0;
}
