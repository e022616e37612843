#include "core/digest.h"

#include <cryptopp/filters.h>
#include <cryptopp/hex.h>
#include <cryptopp/sha.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "core/text.h"

namespace qn {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

std::pair<std::string, std::string> Sha512HexOfBlock(const void* data, size_t length) {
  std::string digest;
  try {
    CryptoPP::SHA512 hash;
    CryptoPP::StringSource(static_cast<const CryptoPP::byte*>(data), length, true,
                           new CryptoPP::HashFilter(
                               hash, new CryptoPP::HexEncoder(new CryptoPP::StringSink(digest),
                                                              true)));
  } catch (const CryptoPP::Exception& e) {
    return {std::string(), e.what()};
  }
  return {digest, std::string()};
}

bool HashFilePrefixUtf8(char* out, const std::string& pathUtf8, int64_t count) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(pathUtf8.c_str(), "rb+"));
  if (!file) return false;
  if (std::fseek(file.get(), 0, SEEK_END) != 0) return false;
  const int64_t size = std::ftell(file.get());
  if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return false;
  const int64_t n = (count >= 0 && count <= size) ? count : size;
  if (n == 0) return false;
  // Streamed in blocks, so a prefix of any size is digested exactly.
  std::string digest;
  try {
    CryptoPP::SHA512 hash;
    CryptoPP::HashFilter filter(hash,
                                new CryptoPP::HexEncoder(new CryptoPP::StringSink(digest), true));
    std::vector<unsigned char> block(1 << 16);
    int64_t left = n;
    while (left > 0) {
      const size_t want = left < static_cast<int64_t>(block.size()) ? static_cast<size_t>(left)
                                                                     : block.size();
      const size_t got = std::fread(block.data(), 1, want, file.get());
      if (got == 0) break;
      filter.Put(block.data(), got);
      left -= static_cast<int64_t>(got);
    }
    filter.MessageEnd();
  } catch (const CryptoPP::Exception&) {
    digest.clear();
  }
  std::memcpy(out, digest.c_str(), digest.size() + 1);
  return true;
}

bool HashFilePrefix(char* out, std::u16string_view path, int64_t count) {
  return HashFilePrefixUtf8(out, Utf16ToUtf8(path), count);
}

}  // namespace qn
