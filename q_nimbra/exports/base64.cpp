// Base64 of texts and files, and back into texts and files.
#include <cstdio>
#include <cstring>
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

// base64encode: the Base64 text is written straight into the caller's buffer.
template <class Unit>
int32_t EncodeExport(const Unit* text, Unit* out, uint32_t outLen) {
  return Guard<int32_t>(0, [&]() -> int32_t {
    if (RefuseNullBuffer(out, outLen)) return 0;
    TextArg arg = Arg(text);
    ResetLastError();
    if (arg.IsNull()) {
      StoreLastErrorRowText(kRowEncodeNull);
      return Answer({}, out, outLen);
    }
    const std::string_view bytes = arg.Utf8();
    return AnswerByWriter(Base64EncodedLength(bytes.size()), out, outLen,
                          [&](Unit* o) { Base64EncodeTo(bytes.data(), bytes.size(), o); });
  });
}

// base64decode: the decoded bytes read as UTF-8 text up to their first zero.
// When the caller's buffer has room for any outcome, the bytes are decoded
// straight into it and, being ASCII as texts mostly are, answered in place.
template <class Unit>
int32_t DecodeExport(const Unit* text, Unit* out, uint32_t outLen) {
  return Guard<int32_t>(0, [&]() -> int32_t {
    if (RefuseNullBuffer(out, outLen)) return 0;
    TextArg arg = Arg(text);
    ResetLastError();
    if (arg.IsNull()) {
      StoreLastErrorRowText(kRowDecodeNull);
      return Answer({}, out, outLen);
    }
    const std::string_view base64 = arg.Utf8();
    if constexpr (sizeof(Unit) == 1) {
      if (outLen > 0 && Base64Decoder::Room(base64.size()) <= outLen) {
        auto* bytes = reinterpret_cast<uint8_t*>(out);
        Base64Decoder decoder;
        const size_t n = decoder.PutTo(base64.data(), base64.size(), bytes);
        const size_t length = UpToZero(std::string_view(out, n)).size();
        if (IsAscii(std::string_view(out, length))) {
          std::memset(out + length, 0, outLen - length);
          return static_cast<int32_t>(length);
        }
        const std::string utf8(out, length);
        return Answer(utf8, out, outLen);
      }
    }
    std::string bytes = Base64Decode(base64);
    bytes.resize(UpToZero(bytes).size());
    return Answer(bytes, out, outLen);
  });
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
  return EncodeExport(text, out, outLen);
}
QN_EXPORT int32_t base64encodeW(const char16_t* text, char16_t* out, uint32_t outLen) {
  return EncodeExport(text, out, outLen);
}
QN_EXPORT int32_t base64decode(const char* text, char* out, uint32_t outLen) {
  return DecodeExport(text, out, outLen);
}
QN_EXPORT int32_t base64decodeW(const char16_t* text, char16_t* out, uint32_t outLen) {
  return DecodeExport(text, out, outLen);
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
