// Source decoding over any bytes: the byte-order marks (UTF-8, UTF-16LE), the
// UTF-8 test and the code page 936 fallback, in memory and through a file.
// What decodes as UTF-8 must come back as the same bytes, a UTF-16 file as
// the same units, and the file reader must agree with the memory decoder.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../common/private_folder.h"
#include "platform/text.h"
#include "source_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::u16string text = qlib::DecodeSourceBytes(bytes);

  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    if (IsValidUtf8(bytes.substr(3)) && WideToUtf8(text) != bytes.substr(3)) std::abort();
  } else if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
    if (text.size() != (size - 2) / 2) std::abort();
    for (size_t i = 0; i < text.size(); ++i)
      if (text[i] != char16_t(data[2 + 2 * i] | data[3 + 2 * i] << 8)) std::abort();
  } else if (IsValidUtf8(bytes)) {
    if (WideToUtf8(text) != bytes) std::abort();
  }

  fuzz::PrivateFolder folder("qk-source-fuzz");
  if (folder.path().empty()) return 0;
  const std::filesystem::path file = folder.path() + "/main.q";
  {
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::u16string fromFile;
  if (!qlib::ReadSourceFile(file, fromFile) || fromFile != text) std::abort();
  return 0;
}
