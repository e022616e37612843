// Compiling, storing and running QK programs: what the stub and the tests use
// beyond the environment's GlobalRunTime calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qlib {

struct Program;  // a compiled program; opaque

// ---- compiling ----------------------------------------------------------------

struct SourceText {
  std::u16string path;  // full path, used in messages and by the debugger
  std::u16string text;
};

struct CompileResult {
  std::shared_ptr<Program> program;  // null when the compile failed
  // On failure: "<path> 行号:<line> 错误信息:<message>", or a message alone
  // when no place applies.
  std::u16string error;
  bool nestingGuard = false;  // the compile stopped at the nesting guard
};

// Compiles the sources as one program. Each file's top-level code runs in the
// order given; afterwards the function "执行" or "main", when defined, is called.
// A call of a name that is neither a script function nor a run-time function
// compiles and fails when it runs ("未定义的函数"); an undeclared variable is a
// compile error.
CompileResult CompileSources(const std::vector<SourceText>& files);

// Compiles every .q file directly inside the folder. The entry file (the
// project's EnterFile, else the file named after the folder) runs its
// top-level code last; the other files run first, by name.
CompileResult CompileFolder(const std::u16string& folder);

// Deepest nesting of blocks and expressions the compiler accepts.
constexpr int kMaxNesting = 1000;

// ---- compiled block (intermediate.qis) ----------------------------------------

// Header, little-endian:
//   0  4  magic "QKIS"
//   4  2  format version (1)
//   6  1  platform (0 Windows, 1 Android, 4 cloud)
//   7  1  build byte
//   8  1  flags (bit 0: payload keyed)
//   9  3  zero
//  12  4  payload length
//  16  4  CRC-32 of the payload before keying
//  20  4  CRC-32 of bytes 0..19
// then the payload.
constexpr size_t kBlockHeaderSize = 24;
constexpr uint16_t kBlockVersion = 1;

std::vector<uint8_t> EncodeBlock(const Program& program, int platform, uint8_t buildByte,
                                 const uint8_t* key16);

// Reads a block. buildByte must be the one the block was written with (the
// program file carries it); a keyed block is unkeyed with the key derived from
// it. Every field and every instruction is checked before the program is
// returned; on failure error says why.
bool DecodeBlock(const uint8_t* data, size_t size, uint8_t buildByte,
                 std::shared_ptr<Program>& program, std::u16string& error,
                 int* platform = nullptr);

bool ReadBlockFile(const std::u16string& path, uint8_t buildByte,
                   std::shared_ptr<Program>& program, std::u16string& error,
                   int* platform = nullptr);

// ---- running ----------------------------------------------------------------

enum class DebugCommand : int {
  Step = 1,      // run one statement and stop again
  Continue = 2,  // run until the next breakpoint
};

// What the run time needs from the program that hosts it: an output for
// printed text and, when debugging, the breakpoint table and the pause.
class DebugHooks {
 public:
  virtual ~DebugHooks() = default;

  // Text printed by the script; file and line of the print call.
  virtual void print(const std::u16string& text, int file, int line) = 0;

  // True when the run is debugged; asked once when the run starts. Without
  // debugging the other calls below never come.
  virtual bool debugging() { return false; }
  // The program's source paths (index = file number). Called once first.
  virtual void begin(const std::vector<std::u16string>& files) { (void)files; }
  // Asked before each statement while running freely: a breakpoint at the
  // 1-based line of the file?
  virtual bool isBreakpoint(int file, int line) { (void)file; (void)line; return false; }
  // The program stands before the statement at the line. variables is the
  // dump of the variables in view (field ends U+00A5 U+00A6, arrays bracketed
  // by U+00A9 U+00AA). Returns how to go on.
  virtual DebugCommand paused(int file, const std::u16string& path, int line,
                              const std::u16string& variables) {
    (void)file; (void)path; (void)line; (void)variables;
    return DebugCommand::Continue;
  }
};

struct RunResult {
  bool ok = true;         // false after a run-time error
  int exitCode = 0;       // the code exit() was called with, 0 otherwise
  // After a run-time error: "<path> 行号:<line> 错误信息:<message>".
  std::u16string error;
};

RunResult Run(const Program& program, DebugHooks& hooks);

// The folder of the program's attachments (a generated program's unpacked
// files); empty for none. A script that reads a file by a relative name that
// is not in its working folder finds the attachment of that name there.
// Writing always goes by the working folder.
void SetAttachmentFolder(const std::u16string& folder);

// Deepest nesting of script function calls before the run stops with an error.
constexpr int kMaxCallDepth = 10000;

// Most memory the calls in progress may hold together: every call's variable
// slots and operand stack (16 bytes a value) and its frame. A call that would
// go past it stops the run with an error of the same kind as too deep a
// nesting, so a program (or a crafted compiled block) with few but huge
// functions cannot make the run time ask for gigabytes.
constexpr size_t kMaxStackBytes = size_t(64) << 20;

}  // namespace qlib
