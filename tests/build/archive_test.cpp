// The 7-Zip archive of attachments: packing and reading back.
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "build/archive.h"
#include "temp_dir.h"

namespace {

using namespace qk::build;
namespace fs = std::filesystem;

TEST(Compress7z, PacksEntriesInOrderUnderTheirNames) {
  qk::test::TempDir dir;
  std::string binary(70000, '\0');
  for (size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>(i * 7);
  std::vector<ArchiveEntry> entries = {
      {"main.qwin", dir.Write("src/main.qwin", "窗口").string()},
      {"资源图片.png", dir.Write("res/资源图片.png", binary).string()},
      {"q_nimbra_win32.Dll", dir.Write("lib/libq_nimbra_win32.so", "lib").string()},
      {"empty.txt", dir.Write("res/empty.txt", "").string()},  // the 7-Zip format keeps empty files last
  };
  std::string archivePath = (dir / "QK.LC").string();
  ASSERT_EQ(Compress7z(archivePath, entries), ArchiveStatus::Ok);
  std::string archive = qk::test::ReadBytes(archivePath);
  ASSERT_GE(archive.size(), 6u);
  EXPECT_EQ(archive.substr(0, 6), std::string("7z\xBC\xAF\x27\x1C", 6));

  fs::create_directory(dir / "out");
  std::vector<std::string> names;
  ASSERT_EQ(Extract7z(archive, (dir / "out").string(), &names), ExtractStatus::Ok);
  ASSERT_EQ(names.size(), 4u);
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(names[i], entries[i].name);
    EXPECT_EQ(qk::test::ReadBytes(dir / "out" / names[i]), qk::test::ReadBytes(entries[i].path)) << names[i];
    struct stat st;
    ASSERT_EQ(stat((dir / "out" / names[i]).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }
  // No temporary file is left beside the archive.
  size_t files = 0;
  for (auto& e : fs::directory_iterator(dir.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1u);
}

TEST(Compress7z, ReportsFailuresAndLeavesNoArchive) {
  qk::test::TempDir dir;
  std::string ok = dir.Write("a.txt", "a").string();
  std::string archivePath = (dir / "QK.LC").string();
  EXPECT_EQ(Compress7z(archivePath, {{"a.txt", ok}, {"b.txt", (dir / "missing").string()}}),
            ArchiveStatus::CannotReadEntry);
  EXPECT_EQ(Compress7z(archivePath, {{"a.txt", dir.str()}}), ArchiveStatus::CannotReadEntry);  // a folder
  for (const char* bad : {"", ".", "..", "a/b", "..\\x"})
    EXPECT_EQ(Compress7z(archivePath, {{bad, ok}}), ArchiveStatus::BadEntryName) << bad;
  EXPECT_EQ(Compress7z((dir / "no/such/folder/QK.LC").string(), {{"a.txt", ok}}), ArchiveStatus::CannotCreate);
  EXPECT_FALSE(fs::exists(archivePath));
  size_t files = 0;
  for (auto& e : fs::directory_iterator(dir.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1u);
}

// A 7-Zip archive made directly with libarchive, to hold entries our writer refuses.
std::string RawArchive(const std::vector<std::pair<std::string, mode_t>>& entries) {
  std::vector<char> buf(1 << 20);
  size_t used = 0;
  struct archive* a = archive_write_new();
  archive_write_set_format_7zip(a);
  archive_write_open_memory(a, buf.data(), buf.size(), &used);
  for (const auto& [name, type] : entries) {
    struct archive_entry* e = archive_entry_new();
    archive_entry_set_pathname(e, name.c_str());
    archive_entry_set_filetype(e, type);
    archive_entry_set_perm(e, 0644);
    if (type == AE_IFLNK) archive_entry_set_symlink(e, "/etc/passwd");
    archive_entry_set_size(e, type == AE_IFREG ? 1 : 0);
    archive_write_header(a, e);
    if (type == AE_IFREG) archive_write_data(a, "x", 1);
    archive_entry_free(e);
  }
  archive_write_close(a);
  archive_write_free(a);
  return std::string(buf.data(), used);
}

TEST(Extract7z, RefusesEntriesThatAreNotPlainFiles) {
  struct Case {
    std::vector<std::pair<std::string, mode_t>> entries;
    ExtractStatus expected;
  } cases[] = {
      {{{"ok.txt", AE_IFREG}}, ExtractStatus::Ok},
      {{{"ok.txt", AE_IFREG}, {"../escape.txt", AE_IFREG}}, ExtractStatus::BadEntry},
      {{{"sub/inner.txt", AE_IFREG}}, ExtractStatus::BadEntry},
      {{{"/abs.txt", AE_IFREG}}, ExtractStatus::BadEntry},
      {{{"..", AE_IFREG}}, ExtractStatus::BadEntry},
      {{{"link", AE_IFLNK}}, ExtractStatus::BadEntry},
      {{{"folder", AE_IFDIR}}, ExtractStatus::BadEntry},
      {{{"twice.txt", AE_IFREG}, {"twice.txt", AE_IFREG}}, ExtractStatus::WriteFailed},
  };
  int n = 0;
  for (const Case& c : cases) {
    qk::test::TempDir dir;
    fs::create_directory(dir / "out");
    EXPECT_EQ(Extract7z(RawArchive(c.entries), (dir / "out").string(), nullptr), c.expected) << n;
    EXPECT_FALSE(fs::exists(dir / "escape.txt"));
    EXPECT_FALSE(fs::exists(dir / "out" / "sub"));
    ++n;
  }
}

TEST(Extract7z, RefusesBytesThatAreNoArchive) {
  qk::test::TempDir dir;
  std::string archive = RawArchive({{"ok.txt", AE_IFREG}});
  for (const std::string& bytes : {std::string(), std::string("not an archive"), archive.substr(0, 20),
                                   std::string("\x25") + archive.substr(1)})
    EXPECT_EQ(Extract7z(bytes, dir.str(), nullptr), ExtractStatus::NotAnArchive) << bytes.size();
}

}  // namespace
