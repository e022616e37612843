// Private-profile (INI) files with the semantics of the Windows profile API:
// a file that begins with FF FE is UTF-16LE, any other file is ANSI (code page
// 936); section and key names compare without regard to case; a write rewrites
// the file in place, keeping every other section, key and line as it was.
//
// All functions are safe to call from any thread: access to each file is
// serialised within the process, and a rewrite goes to a temporary file that
// is renamed over the old one, so a failed write leaves the old file intact.
#pragma once

#include <string>

namespace qk::profile {

// Reads [section] key. The result is cut to `bufferSize - 1` characters, as a
// caller buffer of that many units would hold (1024 gives 1023). Missing file,
// section or key give `def`. Surrounding blanks of the value are removed, and
// one pair of matching quotes around it.
std::u16string GetString(const std::u16string& section, const std::u16string& key,
                         const std::u16string& def, const std::string& path,
                         size_t bufferSize = 1024);

// Writes [section] key=value, creating the file (ANSI, as Windows does), the
// section and the key as needed. Returns false when the file cannot be written,
// and also when it exists but cannot be read: rewriting it from what could be
// read would lose every other key. The file is then left as it was.
bool WriteString(const std::u16string& section, const std::u16string& key,
                 const std::u16string& value, const std::string& path);

// Removes [section] key; true when the file was rewritten, does not exist or had
// no such key; false when it cannot be read or written.
bool DeleteKey(const std::u16string& section, const std::u16string& key, const std::string& path);

}  // namespace qk::profile
