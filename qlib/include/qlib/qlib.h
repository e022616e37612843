// The compiler library's interface as the environment and the stub use it:
// GlobalRunTime, MyValidator, MyBreakPointInfo, MyConvertOut and
// QGetFunAndGlobalvarInfo. All texts are NUL-terminated UTF-16 (char16_t).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "qlib/tokens.h"

// Platform of a project, as g_projectPlatform holds it.
enum Q_PROJECT_PLATFORM : int {
  Q_PLATFORM_WINDOWS = 0,
  Q_PLATFORM_ANDROID = 1,
  Q_PLATFORM_CLOUD = 4,
};

class GlobalRunTime {
 public:
  // Prepares the library (built-in function table). Call once before any other
  // call; further calls do nothing.
  static void initialize();

  // Size of the caller's error buffer in UTF-16 units, terminator included.
  static constexpr size_t kErrorTextUnits = 1024;

  // Compiles every .q file directly inside sourceFolder. On false a one-line
  // message "<file> 行号:<line> 错误信息:<text>" (or a message without a place)
  // stands NUL-terminated in errorText, which holds kErrorTextUnits units.
  // The result is kept for writeBlock on the same thread.
  // Runaway nesting never overflows the stack: the compile stops with false
  // and stackGuardTripped() turns true, so the caller can take its
  // stack-overflow path.
  static bool compiler(int platform, const char16_t* sourceFolder, uint8_t buildByte,
                       char16_t* errorText);

  // True when the last compiler() call on this thread stopped at the nesting guard.
  static bool stackGuardTripped();

  // Writes the result of this thread's last successful compiler() call to path
  // as a compiled block. key: 16 bytes for Windows, null for Android. flag is
  // unused (always false). False when there is no compiled result or the file
  // cannot be written (a read-only block file is refused and left as it was).
  static bool writeBlock(const char16_t* path, int platform, uint8_t buildByte,
                         const uint8_t* key, bool flag);

  // The 16-byte block key of a build byte, the same function on the writing
  // and the reading side.
  static void blockKey(uint8_t buildByte, uint8_t key[16]);
};

class MyValidator {
 public:
  // True exactly for a valid identifier: first a Chinese character, an ASCII
  // letter or "_", then only those and digits. Never throws; null is false.
  static bool validateNameNoException(const char16_t* name) noexcept;

  // The keyword token the word spells in either set, TK_IDENTIFIER (36) for
  // every other word.
  static TOKENS_INDEX testKeyword(const char16_t* name);
};

// A breakpoint or stop position: a 32-bit line (from 1) and a path of up to
// 259 UTF-16 units with its terminator. Lives in shared memory; an all-zero
// record is empty. Layout fixed at 524 bytes.
class MyBreakPointInfo {
 public:
  static constexpr size_t kPathUnits = 260;

  // Stores the path, cut to 259 units, always NUL-terminated. Null stores "".
  void setFielName(const char16_t* path);
  void setLineNum(int line);
  // The stored path (never null, valid while the record is unchanged).
  const char16_t* getDebugFileName() const;
  int getDebugLineNum() const;
  // The stored path as a string, read no further than the record's end even
  // when another process left it without a terminator.
  std::u16string debugFileNameCopy() const;

  int32_t m_line;
  char16_t m_path[kPathUnits];
};
static_assert(sizeof(MyBreakPointInfo) == 524, "MyBreakPointInfo is a 524-byte record");
static_assert(offsetof(MyBreakPointInfo, m_path) == 4, "path follows the 32-bit line");

// Keyword conversion between the English and the Chinese set. Only keyword
// tokens change; strings, comments and every other character stay as they are.
class MyConvertOut {
 public:
  MyConvertOut();
  // direction 0: English to Chinese; 1: Chinese to English. False (and no
  // result) for an unclosed string, a null text or another direction.
  bool conv(const char16_t* text, int platform, int direction);
  // The converted text, owned by the object.
  const char16_t* getRetSrc() const;

 private:
  std::u16string m_result;
};

// The functions and globals of one source file in the listing form the
// symbol index reads: "name:line|" for every global, "####", then
// "prototype:line|" for every function. The file is read as UTF-8 (with or
// without a byte-order mark), UTF-16LE with its mark, or else code page 936.
// An unreadable file gives an empty text.
class QGetFunAndGlobalvarInfo {
 public:
  explicit QGetFunAndGlobalvarInfo(const char16_t* path);
  const char16_t* getBuff() const;

  // The listing of a source text (what getBuff gives for a file with that text).
  static std::u16string ListSymbols(std::u16string_view source);

 private:
  std::u16string m_buff;
};
