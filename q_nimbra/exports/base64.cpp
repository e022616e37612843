// Base64 of texts and files, and back into texts and files.
#include <cstdio>
#include <memory>
#include <vector>

#include "core/text.h"
#include "exports/base64_coder.h"
#include "exports/file_util.h"
#include "exports/utility_frame.h"

using namespace qn;

namespace {

constexpr int kRowEncodeNull = 150;
constexpr int kRowEncodeFileFailure = 151;
constexpr int kRowEncodeBadFile = 152;
constexpr int kRowDecodeNull = 154;
constexpr int kRowDecodeFileFailure = 155;
constexpr int kRowDecodeBadPath = 156;

constexpr size_t kFileBlock = 3 * 64 * 1024;  // a multiple of 3: blocks code independently

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

std::string EncodeBody(const TextArg& text) {
  if (text.IsNull()) {
    StoreLastErrorRowText(kRowEncodeNull);
    return {};
  }
  return Base64Encode(text.Utf8());
}

// The decoded bytes read as UTF-8 text, up to their first zero byte.
std::string DecodeBody(const TextArg& text) {
  if (text.IsNull()) {
    StoreLastErrorRowText(kRowDecodeNull);
    return {};
  }
  std::string bytes = Base64Decode(text.Utf8());
  bytes.resize(UpToZero(bytes).size());
  return bytes;
}

std::string EncodeFileBody(const TextArg& path) {
  const std::string name = path.IsNull() ? std::string() : std::string(path.Utf8());
  if (path.IsNull() || !CanReadFile(name)) {
    StoreLastErrorRowText(kRowEncodeBadFile);
    return {};
  }
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(name.c_str(), "rb"));
  if (!file) {
    StoreLastErrorRowUtf8(kRowEncodeFileFailure, OpenForReadingMessage(name));
    return {};
  }
  std::string text;
  std::vector<char> block(kFileBlock);
  for (;;) {
    const size_t got = std::fread(block.data(), 1, block.size(), file.get());
    Base64EncodeAppend(block.data(), got, text);
    if (got < block.size()) break;
  }
  if (std::ferror(file.get())) {
    StoreLastErrorRowUtf8(kRowEncodeFileFailure, kReadErrorMessage);
    return {};
  }
  // The coded text is ASCII; read as UTF-8 it is the result as it stands.
  return text;
}

// Decodes the text into a new file that replaces the target only once it is
// complete.
bool DecodeFileBody(const TextArg& text, const TextArg& path) {
  if (path.IsNull()) {
    StoreLastErrorRowText(kRowDecodeBadPath);
    return false;
  }
  if (text.IsNull()) {
    StoreLastErrorRowText(kRowDecodeNull);
    return false;
  }
  const std::string target(path.Utf8());
  ReplacingFile file(target);
  std::FILE* out = nullptr;
  if (!TargetWritable(target) || !file.Create() || !(out = file.Open())) {
    StoreLastErrorRowUtf8(kRowDecodeFileFailure, OpenForWritingMessage(target));
    return false;
  }
  Base64Decoder decoder;
  std::string bytes;
  const std::string_view all = text.Utf8();
  constexpr size_t kPiece = 4 * 64 * 1024;
  for (size_t at = 0; at < all.size(); at += kPiece) {
    bytes.clear();
    const size_t n = std::min(kPiece, all.size() - at);
    decoder.Put(all.data() + at, n, bytes);
    if (std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) {
      StoreLastErrorRowUtf8(kRowDecodeFileFailure, kWriteErrorMessage);
      return false;
    }
  }
  std::string message;
  if (!file.Commit(&message)) {
    StoreLastErrorRowUtf8(kRowDecodeFileFailure, message);
    return false;
  }
  return true;
}

template <class Unit>
int32_t DecodeFile(const Unit* text, const Unit* path) {
  return Guard<int32_t>(0, [&]() -> int32_t {
    TextArg t = Arg(text);
    TextArg p = Arg(path);
    ResetLastError();
    return DecodeFileBody(t, p) ? 1 : 0;
  });
}

}  // namespace

QN_EXPORT int32_t base64encode(const char* text, char* out, uint32_t outLen) {
  return TextResultExport(out, outLen, [&] { return EncodeBody(Arg(text)); });
}
QN_EXPORT int32_t base64encodeW(const char16_t* text, char16_t* out, uint32_t outLen) {
  return TextResultExport(out, outLen, [&] { return EncodeBody(Arg(text)); });
}
QN_EXPORT int32_t base64decode(const char* text, char* out, uint32_t outLen) {
  return TextResultExport(out, outLen, [&] { return DecodeBody(Arg(text)); });
}
QN_EXPORT int32_t base64decodeW(const char16_t* text, char16_t* out, uint32_t outLen) {
  return TextResultExport(out, outLen, [&] { return DecodeBody(Arg(text)); });
}
QN_EXPORT int32_t base64encodefile(const char* path, char* out, uint32_t outLen) {
  return TextResultExport(out, outLen, [&] { return EncodeFileBody(Arg(path)); });
}
QN_EXPORT int32_t base64encodefileW(const char16_t* path, char16_t* out, uint32_t outLen) {
  return TextResultExport(out, outLen, [&] { return EncodeFileBody(Arg(path)); });
}
QN_EXPORT int32_t base64decodefile(const char* text, const char* path) {
  return DecodeFile(text, path);
}
QN_EXPORT int32_t base64decodefileW(const char16_t* text, const char16_t* path) {
  return DecodeFile(text, path);
}
