#include "editor/source_file.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/fileio.h"

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

SourceWriter& Writer() {
  static SourceWriter writer;
  return writer;
}

}  // namespace

LineEnd DominantLineEnd(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  size_t lf = 0, crlf = 0, cr = 0;
  for (const char* q = p; q < end; ++q) {
    q = static_cast<const char*>(std::memchr(q, '\n', static_cast<size_t>(end - q)));
    if (!q) break;
    if (q > p && q[-1] == '\r') ++crlf;
    else ++lf;
  }
  for (const char* q = p; q < end; ++q) {
    q = static_cast<const char*>(std::memchr(q, '\r', static_cast<size_t>(end - q)));
    if (!q) break;
    ++cr;
  }
  cr -= crlf;
  if (crlf >= cr && crlf >= lf) return LineEnd::CrLf;
  return cr >= lf ? LineEnd::Cr : LineEnd::Lf;
}

SourceLoad ReadSourceFile(const std::string& path) {
  SourceLoad r;
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::path(path), ec)) {
    r.status = SourceLoadStatus::Missing;
    return r;
  }
  if (!qk::ReadWholeFile(path, r.text)) {
    r.text.clear();
    r.status = SourceLoadStatus::CannotOpen;
    return r;
  }
  if (r.text.compare(0, kBom.size(), kBom) == 0) {
    r.text.erase(0, kBom.size());
  } else if (r.text.size() >= 2 && r.text[0] == '\xFF' && r.text[1] == '\xFE') {
    r.text.clear();
    r.status = SourceLoadStatus::Utf16;
    return r;
  }
  r.status = SourceLoadStatus::Ok;
  return r;
}

SourceSaveStatus WriteSourceFile(const std::string& path, std::string_view text, bool createMissing) {
  std::error_code ec;
  const std::filesystem::path p(path);
  const bool exists = std::filesystem::exists(p, ec);
  if (exists && !std::filesystem::is_regular_file(p, ec)) return SourceSaveStatus::Failed;
  if (!exists && !createMissing) return SourceSaveStatus::Missing;
  if (exists) {
    // A file we may not write stays as it is, even though its folder would
    // let a new file be renamed over it. Opening to append changes nothing.
    std::ofstream probe(p, std::ios::binary | std::ios::app);
    if (!probe) return SourceSaveStatus::Failed;
  }
  std::string bytes;
  bytes.reserve(kBom.size() + text.size());
  bytes.append(kBom);
  bytes.append(text);
  const bool ok = Writer() ? Writer()(path, bytes) : qk::WriteFileAtomic(path, bytes);
  return ok ? SourceSaveStatus::Ok : SourceSaveStatus::Failed;
}

SourceWriter SetSourceWriter(SourceWriter writer) {
  SourceWriter old = std::move(Writer());
  Writer() = std::move(writer);
  return old;
}
