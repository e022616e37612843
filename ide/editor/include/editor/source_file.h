// Reading and writing .q sources on disk: UTF-8 with the byte-order mark
// EF BB BF. Files of releases before 5.0 (UTF-16LE, FF FE) are refused.
#pragma once

#include <functional>
#include <string>
#include <string_view>

enum class SourceLoadStatus { Ok, Missing, CannotOpen, Utf16 };

struct SourceLoad {
  SourceLoadStatus status = SourceLoadStatus::Missing;
  // The text without its byte-order mark; every byte, NUL bytes included.
  std::string text;
};

// The line end a text uses most: "\r\n", a lone "\r" or "\n" (ties go in
// that order). A text without line ends (a new file) gets "\r\n", as the
// project templates are written. The editor types this line end.
enum class LineEnd { CrLf, Cr, Lf };
LineEnd DominantLineEnd(std::string_view text);

// Reads the file at the UTF-8 path. A read-only file is read as any other.
SourceLoad ReadSourceFile(const std::string& path);

enum class SourceSaveStatus { Ok, Missing, Failed };

// Writes EF BB BF and the text over an existing file: a temporary file in the
// same folder renamed over the target, so a failed write leaves the old file
// as it was. Missing: the file does not exist (nothing is created). Failed:
// the file is not writable or the write did not complete.
// With `createMissing` a missing file is created the same way (save under a
// new name).
SourceSaveStatus WriteSourceFile(const std::string& path, std::string_view text, bool createMissing = false);

// The writer WriteSourceFile uses (tests put a failing one in); returns the
// previous one. An empty function restores the real writer.
using SourceWriter = std::function<bool(const std::string& path, std::string_view bytes)>;
SourceWriter SetSourceWriter(SourceWriter writer);
