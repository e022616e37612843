// SHA-512 digest texts for the resume check of cloud-disk transfers: 128
// upper-case hexadecimal digits. Neither function touches the last error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace qn {

// The digest text of a memory block, and the failure's message (empty on
// success; on a failure the digest text is empty).
std::pair<std::string, std::string> Sha512HexOfBlock(const void* data, size_t length);

// The digest text of the first `count` bytes of a file (the whole file when
// count is negative or larger than the file), written with its terminating
// zero into out, which holds 129 bytes. False when the file cannot be opened
// for reading and update, or when there is nothing to digest (an empty file,
// a count of 0). A dependency failure writes the empty text and gives true.
bool HashFilePrefix(char* out, std::u16string_view path, int64_t count);
bool HashFilePrefixUtf8(char* out, const std::string& pathUtf8, int64_t count);

}  // namespace qn
