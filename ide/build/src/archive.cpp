#include "build/archive.h"

#include <filesystem>

#include <archive.h>
#include <archive_entry.h>
#include <dlfcn.h>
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

#include "platform/dynlib.h"

namespace qk::build {
namespace {

// libarchive, loaded when an archive is first packed or unpacked: linked in,
// it and the libraries it needs (XML, ICU, ACL, bzip2, nettle) were loaded
// and bound at every start of the environment, before its first line ran.
struct ArchiveLibrary {
  bool ok = false;
  decltype(&archive_write_new) write_new;
  decltype(&archive_write_set_format_7zip) write_set_format_7zip;
  decltype(&archive_write_set_format_option) write_set_format_option;
  decltype(&archive_write_open_fd) write_open_fd;
  decltype(&archive_write_header) write_header;
  decltype(&archive_write_data) write_data;
  decltype(&archive_write_close) write_close;
  decltype(&archive_write_free) write_free;
  decltype(&archive_read_new) read_new;
  decltype(&archive_read_support_format_7zip) read_support_format_7zip;
  decltype(&archive_read_open_memory) read_open_memory;
  decltype(&archive_read_next_header) read_next_header;
  decltype(&archive_read_data) read_data;
  decltype(&archive_read_free) read_free;
  decltype(&archive_entry_new) entry_new;
  decltype(&archive_entry_free) entry_free;
  decltype(&archive_entry_set_pathname_utf8) entry_set_pathname_utf8;
  decltype(&archive_entry_set_filetype) entry_set_filetype;
  decltype(&archive_entry_set_perm) entry_set_perm;
  decltype(&archive_entry_set_size) entry_set_size;
  decltype(&archive_entry_set_mtime) entry_set_mtime;
  decltype(&archive_entry_pathname_utf8) entry_pathname_utf8;
  decltype(&archive_entry_filetype) entry_filetype;
};

// The library once loaded; not ok when it is missing (nothing can then be
// packed or unpacked).
const ArchiveLibrary& Lib() {
  static const ArchiveLibrary lib = [] {
    ArchiveLibrary l;
    void* so = dlopen("libarchive.so.13", RTLD_NOW | RTLD_LOCAL);
    if (!so) return l;
    l.ok = qk::BindFunction(so, "archive_write_new", l.write_new) &&
           qk::BindFunction(so, "archive_write_set_format_7zip", l.write_set_format_7zip) &&
           qk::BindFunction(so, "archive_write_set_format_option", l.write_set_format_option) &&
           qk::BindFunction(so, "archive_write_open_fd", l.write_open_fd) && qk::BindFunction(so, "archive_write_header", l.write_header) &&
           qk::BindFunction(so, "archive_write_data", l.write_data) && qk::BindFunction(so, "archive_write_close", l.write_close) &&
           qk::BindFunction(so, "archive_write_free", l.write_free) && qk::BindFunction(so, "archive_read_new", l.read_new) &&
           qk::BindFunction(so, "archive_read_support_format_7zip", l.read_support_format_7zip) &&
           qk::BindFunction(so, "archive_read_open_memory", l.read_open_memory) &&
           qk::BindFunction(so, "archive_read_next_header", l.read_next_header) && qk::BindFunction(so, "archive_read_data", l.read_data) &&
           qk::BindFunction(so, "archive_read_free", l.read_free) && qk::BindFunction(so, "archive_entry_new", l.entry_new) &&
           qk::BindFunction(so, "archive_entry_free", l.entry_free) &&
           qk::BindFunction(so, "archive_entry_set_pathname_utf8", l.entry_set_pathname_utf8) &&
           qk::BindFunction(so, "archive_entry_set_filetype", l.entry_set_filetype) &&
           qk::BindFunction(so, "archive_entry_set_perm", l.entry_set_perm) && qk::BindFunction(so, "archive_entry_set_size", l.entry_set_size) &&
           qk::BindFunction(so, "archive_entry_set_mtime", l.entry_set_mtime) &&
           qk::BindFunction(so, "archive_entry_pathname_utf8", l.entry_pathname_utf8) &&
           qk::BindFunction(so, "archive_entry_filetype", l.entry_filetype);
    return l;
  }();
  return lib;
}

struct WriterCloser {
  void operator()(struct archive* a) const { Lib().write_free(a); }
};
struct ReaderCloser {
  void operator()(struct archive* a) const { Lib().read_free(a); }
};
struct EntryCloser {
  void operator()(struct archive_entry* e) const { Lib().entry_free(e); }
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
  const ArchiveLibrary& lib = Lib();
  if (!lib.ok) return ArchiveStatus::CannotCreate;
  std::unique_ptr<struct archive, WriterCloser> a(lib.write_new());
  // Deflate inside the 7-Zip container: packing tens of megabytes of
  // attachments stays within a few seconds, which LZMA does not.
  if (!a || lib.write_set_format_7zip(a.get()) != ARCHIVE_OK ||
      lib.write_set_format_option(a.get(), "7zip", "compression", "deflate") != ARCHIVE_OK ||
      lib.write_set_format_option(a.get(), "7zip", "compression-level", "6") != ARCHIVE_OK ||
      lib.write_open_fd(a.get(), fd) != ARCHIVE_OK)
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
    std::unique_ptr<struct archive_entry, EntryCloser> entry(lib.entry_new());
    lib.entry_set_pathname_utf8(entry.get(), e.name.c_str());
    lib.entry_set_filetype(entry.get(), AE_IFREG);
    lib.entry_set_perm(entry.get(), 0644);
    lib.entry_set_size(entry.get(), st.st_size);
    lib.entry_set_mtime(entry.get(), st.st_mtime, 0);
    if (lib.write_header(a.get(), entry.get()) != ARCHIVE_OK) {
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
      if (lib.write_data(a.get(), buf.data(), static_cast<size_t>(r)) != r) {
        ::close(in);
        return ArchiveStatus::WriteFailed;
      }
      left -= r;
    }
    ::close(in);
  }
  if (lib.write_close(a.get()) != ARCHIVE_OK) return ArchiveStatus::WriteFailed;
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
  const ArchiveLibrary& lib = Lib();
  if (!lib.ok) return ExtractStatus::NotAnArchive;
  std::unique_ptr<struct archive, ReaderCloser> a(lib.read_new());
  if (!a || lib.read_support_format_7zip(a.get()) != ARCHIVE_OK ||
      lib.read_open_memory(a.get(), archive.data(), archive.size()) != ARCHIVE_OK)
    return ExtractStatus::NotAnArchive;
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return ExtractStatus::WriteFailed;
  ExtractStatus result = ExtractStatus::Ok;
  uint64_t total = 0;
  std::vector<char> buf(1 << 16);
  for (;;) {
    struct archive_entry* entry = nullptr;
    int r = lib.read_next_header(a.get(), &entry);
    if (r == ARCHIVE_EOF) break;
    if (r != ARCHIVE_OK) {
      result = ExtractStatus::NotAnArchive;
      break;
    }
    const char* utf8 = lib.entry_pathname_utf8(entry);
    std::string name = utf8 ? utf8 : "";
    if (lib.entry_filetype(entry) != AE_IFREG || !IsPlainEntryName(name)) {
      result = ExtractStatus::BadEntry;
      break;
    }
    int out = ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0) {
      result = ExtractStatus::WriteFailed;
      break;
    }
    for (;;) {
      la_ssize_t n = lib.read_data(a.get(), buf.data(), buf.size());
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
