// GlobalRunTime: library start-up, compile and block writing.
#include <algorithm>
#include <cstring>

#include "builtins.h"
#include "platform/fileio.h"
#include "bytecode.h"
#include "qlib/qlib.h"
#include "qlib/runtime.h"
#include "source_file.h"

namespace {

// The result of the last compile on each thread, for the writeBlock that follows.
thread_local std::shared_ptr<qlib::Program> t_lastProgram;
thread_local bool t_stackGuardTripped = false;

void PutError(char16_t* errorText, std::u16string_view message) {
  if (!errorText) return;
  const size_t n = std::min(message.size(), GlobalRunTime::kErrorTextUnits - 1);
  std::memcpy(errorText, message.data(), n * sizeof(char16_t));
  errorText[n] = u'\0';
}

}  // namespace

void GlobalRunTime::initialize() { (void)qlib::FindBuiltin(u"print"); }

bool GlobalRunTime::compiler(int /*platform*/, const char16_t* sourceFolder, uint8_t /*buildByte*/,
                             char16_t* errorText) {
  t_lastProgram.reset();
  t_stackGuardTripped = false;
  if (!sourceFolder || !*sourceFolder) {
    PutError(errorText, u"没有源文件目录");
    return false;
  }
  qlib::CompileResult r = qlib::CompileFolder(sourceFolder);
  if (!r.program) {
    t_stackGuardTripped = r.nestingGuard;
    PutError(errorText, r.error);
    return false;
  }
  t_lastProgram = std::move(r.program);
  return true;
}

bool GlobalRunTime::stackGuardTripped() { return t_stackGuardTripped; }

bool GlobalRunTime::writeBlock(const char16_t* path, int platform, uint8_t buildByte,
                               const uint8_t* key, bool /*flag*/) {
  if (!t_lastProgram || !path || !*path) return false;
  if (key) {
    // The run time derives the key from the build byte; a block keyed any
    // other way could never be read back.
    uint8_t expected[16];
    blockKey(buildByte, expected);
    if (std::memcmp(key, expected, 16) != 0) return false;
  }
  const std::vector<uint8_t> block = qlib::EncodeBlock(*t_lastProgram, platform, buildByte, key);
  return qk::WriteFileAtomic(
      qlib::PathFromWide(path).string(),
      std::string_view(reinterpret_cast<const char*>(block.data()), block.size()));
}

void GlobalRunTime::blockKey(uint8_t buildByte, uint8_t key[16]) {
  // Fixed bytes at the even places, bytes mixed from the build byte at the odd ones.
  static constexpr uint8_t kFixed[16] = {0x51, 0x4B, 0x37, 0xA2, 0x5E, 0x19, 0xC4, 0x80,
                                         0x6D, 0xF3, 0x2A, 0x95, 0x0C, 0xE7, 0x48, 0xB1};
  for (int i = 0; i < 16; ++i) {
    if (i % 2 == 0) {
      key[i] = kFixed[i];
    } else {
      const int r = (i / 2) % 8;
      const uint8_t rotated = static_cast<uint8_t>((buildByte << r) | (buildByte >> ((8 - r) % 8)));
      key[i] = static_cast<uint8_t>(rotated ^ kFixed[i] ^ (i * 0x1D));
    }
  }
}
