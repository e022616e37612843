#include "source_file.h"

#include <fstream>
#include <iterator>

#include "platform/text.h"

namespace qlib {

std::u16string DecodeSourceBytes(std::string_view bytes) {
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") return Utf8ToWide(bytes.substr(3));
  if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
    std::u16string text;
    text.reserve((bytes.size() - 2) / 2);
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
      text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                    (static_cast<unsigned char>(bytes[i + 1]) << 8));
    return text;
  }
  if (IsValidUtf8(bytes)) return Utf8ToWide(bytes);
  return AnsiToWide(bytes);
}

bool ReadSourceFile(const std::filesystem::path& path, std::u16string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  text = DecodeSourceBytes(bytes);
  return true;
}

std::filesystem::path PathFromWide(std::u16string_view path) {
  return std::filesystem::u8path(WideToUtf8(path));
}

}  // namespace qlib
