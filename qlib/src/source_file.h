// Reading source files as UTF-16 text, whatever their encoding on disk.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qlib {

// UTF-8 with or without a byte-order mark, UTF-16LE with its mark; bytes that
// are not valid UTF-8 are read as code page 936. The mark is not part of the
// text. False when the file cannot be read.
bool ReadSourceFile(const std::filesystem::path& path, std::u16string& text);

// Decodes the bytes of a source file as ReadSourceFile does.
std::u16string DecodeSourceBytes(std::string_view bytes);

// A file system path from a UTF-16 path.
std::filesystem::path PathFromWide(std::u16string_view path);

}  // namespace qlib
