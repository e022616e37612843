// Any file through the file decipher exports of the seven ciphers and any
// text through Base64-to-file: nothing may crash; a failure leaves the old
// target as it was; no temporary file stays behind; and a file enciphered
// then deciphered comes back byte for byte.
//
// Input: a cipher byte, a key length byte, the key, then the file (or text).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../common/private_folder.h"
#include "q_nimbra_win32.h"

namespace {

using FileFn = bool (*)(const char*, const char*, const char*);

struct Cipher {
  FileFn encrypt, decrypt;
};

const Cipher kCiphers[] = {
    {blowfishencryptfile, blowfishdecryptfile}, {rc2encryptfile, rc2decryptfile},
    {rc5encryptfile, rc5decryptfile},           {aesencryptfile, aesdecryptfile},
    {desencryptfile, desdecryptfile},           {teaencryptfile, teadecryptfile},
    {rc6encryptfile, rc6decryptfile},
};

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Only the files the input made may be in the folder.
void OnlyThese(const std::string& folder, std::initializer_list<const char*> names) {
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    bool known = false;
    for (const char* n : names) known = known || e.path().filename() == n;
    if (!known) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  fuzz::PrivateFolder folder("qk-cipher-fuzz");
  if (folder.path().empty()) return 0;
  const Cipher& c = kCiphers[data[0] % (sizeof kCiphers / sizeof kCiphers[0])];
  const size_t keyLen = data[1] % 40 < size - 2 ? data[1] % 40 : size - 2;
  std::string key(reinterpret_cast<const char*>(data + 2), keyLen);
  key = key.substr(0, key.find('\0'));
  const std::string body(reinterpret_cast<const char*>(data + 2 + keyLen), size - 2 - keyLen);

  const std::string src = folder.path() + "/in.bin", dst = folder.path() + "/out.bin",
                    back = folder.path() + "/back.bin";
  Write(src, body);
  Write(dst, "old target");
  if (!c.decrypt(src.c_str(), dst.c_str(), key.c_str()) && Read(dst) != "old target") std::abort();
  OnlyThese(folder.path(), {"in.bin", "out.bin"});

  if (!c.encrypt(src.c_str(), dst.c_str(), key.c_str())) std::abort();
  if (!c.decrypt(dst.c_str(), back.c_str(), key.c_str()) || Read(back) != body) std::abort();

  // The same bytes as Base64 text into a file.
  const std::string text = body.substr(0, body.find('\0'));
  Write(dst, "old target");
  if (!base64decodefile(text.c_str(), dst.c_str()) && Read(dst) != "old target") std::abort();
  OnlyThese(folder.path(), {"in.bin", "out.bin", "back.bin"});
  return 0;
}
