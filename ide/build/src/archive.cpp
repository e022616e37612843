#include "build/archive.h"

#include <filesystem>

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

namespace qk::build {
namespace {

struct WriterCloser {
  void operator()(struct archive* a) const { archive_write_free(a); }
};
struct ReaderCloser {
  void operator()(struct archive* a) const { archive_read_free(a); }
};

bool CharactersAreUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

bool WriteAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

// Packs into an open temporary file.
ArchiveStatus Pack(int fd, const std::vector<ArchiveEntry>& entries) {
  std::unique_ptr<struct archive, WriterCloser> a(archive_write_new());
  // Deflate inside the 7-Zip container: packing tens of megabytes of
  // attachments stays within a few seconds, which LZMA does not.
  if (!a || archive_write_set_format_7zip(a.get()) != ARCHIVE_OK ||
      archive_write_set_format_option(a.get(), "7zip", "compression", "deflate") != ARCHIVE_OK ||
      archive_write_set_format_option(a.get(), "7zip", "compression-level", "6") != ARCHIVE_OK ||
      archive_write_open_fd(a.get(), fd) != ARCHIVE_OK)
    return ArchiveStatus::CannotCreate;
  std::vector<char> buf(1 << 16);
  for (const ArchiveEntry& e : entries) {
    int in = ::open(e.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return ArchiveStatus::CannotReadEntry;
    struct stat st;
    if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(in);
      return ArchiveStatus::CannotReadEntry;
    }
    std::unique_ptr<struct archive_entry, void (*)(struct archive_entry*)> entry(archive_entry_new(),
                                                                                 archive_entry_free);
    archive_entry_set_pathname_utf8(entry.get(), e.name.c_str());
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_perm(entry.get(), 0644);
    archive_entry_set_size(entry.get(), st.st_size);
    archive_entry_set_mtime(entry.get(), st.st_mtime, 0);
    if (archive_write_header(a.get(), entry.get()) != ARCHIVE_OK) {
      ::close(in);
      return ArchiveStatus::WriteFailed;
    }
    int64_t left = st.st_size;
    while (left > 0) {
      ssize_t r = ::read(in, buf.data(), buf.size());
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) {
        ::close(in);
        return ArchiveStatus::CannotReadEntry;
      }
      if (archive_write_data(a.get(), buf.data(), static_cast<size_t>(r)) != r) {
        ::close(in);
        return ArchiveStatus::WriteFailed;
      }
      left -= r;
    }
    ::close(in);
  }
  if (archive_write_close(a.get()) != ARCHIVE_OK) return ArchiveStatus::WriteFailed;
  return ArchiveStatus::Ok;
}

}  // namespace

void EnsureUtf8Locale() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (CharactersAreUtf8()) return;  // the toolkit's programs set it up at start
    if (std::setlocale(LC_CTYPE, "") && CharactersAreUtf8()) return;
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "en_US.UTF-8");
  });
}

bool IsPlainEntryName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

ArchiveStatus Compress7z(const std::string& archivePath, const std::vector<ArchiveEntry>& entries) {
  for (const ArchiveEntry& e : entries)
    if (!IsPlainEntryName(e.name)) return ArchiveStatus::BadEntryName;
  EnsureUtf8Locale();
  std::string tmp = archivePath + ".XXXXXX";
  int fd = mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) return ArchiveStatus::CannotCreate;
  ArchiveStatus st = Pack(fd, entries);
  if (st == ArchiveStatus::Ok && (fsync(fd) != 0)) st = ArchiveStatus::WriteFailed;
  if (::close(fd) != 0 && st == ArchiveStatus::Ok) st = ArchiveStatus::WriteFailed;
  if (st == ArchiveStatus::Ok && std::rename(tmp.c_str(), archivePath.c_str()) != 0) st = ArchiveStatus::WriteFailed;
  if (st != ArchiveStatus::Ok) ::unlink(tmp.c_str());
  return st;
}

ExtractStatus Extract7z(std::string_view archive, const std::string& folder, std::vector<std::string>* names) {
  if (names) names->clear();
  EnsureUtf8Locale();
  std::unique_ptr<struct archive, ReaderCloser> a(archive_read_new());
  if (!a || archive_read_support_format_7zip(a.get()) != ARCHIVE_OK ||
      archive_read_open_memory(a.get(), archive.data(), archive.size()) != ARCHIVE_OK)
    return ExtractStatus::NotAnArchive;
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return ExtractStatus::WriteFailed;
  ExtractStatus result = ExtractStatus::Ok;
  uint64_t total = 0;
  std::vector<char> buf(1 << 16);
  for (;;) {
    struct archive_entry* entry = nullptr;
    int r = archive_read_next_header(a.get(), &entry);
    if (r == ARCHIVE_EOF) break;
    if (r != ARCHIVE_OK) {
      result = ExtractStatus::NotAnArchive;
      break;
    }
    const char* utf8 = archive_entry_pathname_utf8(entry);
    std::string name = utf8 ? utf8 : "";
    if (archive_entry_filetype(entry) != AE_IFREG || !IsPlainEntryName(name)) {
      result = ExtractStatus::BadEntry;
      break;
    }
    int out = ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0) {
      result = ExtractStatus::WriteFailed;
      break;
    }
    for (;;) {
      la_ssize_t n = archive_read_data(a.get(), buf.data(), buf.size());
      if (n == 0) break;
      if (n < 0) {
        result = ExtractStatus::NotAnArchive;
        break;
      }
      total += static_cast<uint64_t>(n);
      if (total > kMaxExtractBytes) {
        result = ExtractStatus::TooLarge;
        break;
      }
      if (!WriteAll(out, buf.data(), static_cast<size_t>(n))) {
        result = ExtractStatus::WriteFailed;
        break;
      }
    }
    if (::close(out) != 0 && result == ExtractStatus::Ok) result = ExtractStatus::WriteFailed;
    if (result != ExtractStatus::Ok) break;
    if (names) names->push_back(name);
  }
  ::close(dir);
  return result;
}

bool AppendFolderEntries(const std::string& folder, std::string_view skipName, std::vector<ArchiveEntry>& entries) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e;
    const fs::file_status st = it->symlink_status(e);
    std::string name = it->path().filename().string();
    if (e || !fs::is_regular_file(st) || name == skipName) continue;
    entries.push_back({std::move(name), it->path().string()});
  }
  return !ec;
}

}  // namespace qk::build
