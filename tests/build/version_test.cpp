// Version fields, version blocks and the program's version resource.
#include <gtest/gtest.h>

#include <map>

#include "build/version_block.h"
#include "build/version_info.h"
#include "temp_dir.h"
#include "test_files.h"

namespace {

using namespace qk::build;
using qk::buildtest::Find;
using qk::buildtest::ResourcesOf;

struct Write {
  std::u16string section, key, value;
};

struct FakeProject {
  std::map<std::u16string, std::u16string> values;  // key → value under VersionInfo
  std::vector<Write> writes;
  bool hasFile = true;
  ProjectValueReader reader() {
    return [this](std::u16string_view s, std::u16string_view k) {
      if (s != u"VersionInfo") return std::u16string();
      auto it = values.find(std::u16string(k));
      return it == values.end() ? std::u16string() : it->second;
    };
  }
  ProjectValueWriter writer() {
    return [this](std::u16string_view s, std::u16string_view k, std::u16string_view v) {
      writes.push_back({std::u16string(s), std::u16string(k), std::u16string(v)});
      return hasFile;
    };
  }
};

TEST(VersionText, CutsIntoFixedWordsAndCommaText) {
  struct Case {
    const char16_t* text;
    uint32_t ms, ls;
    const char16_t* shown;
  } cases[] = {
      {u"2.10.0.7", 131082, 7, u"2, 10, 0, 7"},
      {u"1.0.0.0", 65536, 0, u"1, 0, 0, 0"},
      {u"65537.65535.3.65536", (1u << 16) | 65535, 3u << 16, u"1, 65535, 3, 0"},
      {u"1.2", 65538, 0, u"1, 2, 0, 0"},
      {u"1.2.3.4.5", 65538, (3u << 16) | 4, u"1, 2, 3, 4"},
      {u"x.7y.", 7, 0, u"0, 7, 0, 0"},
      {u"99999999999999999999.1.1.1", (65535u << 16) | 1, (1u << 16) | 1, u"65535, 1, 1, 1"},
  };
  for (const Case& c : cases) {
    ParsedVersion p = ParseVersionText(c.text);
    EXPECT_EQ(p.ms, c.ms);
    EXPECT_EQ(p.ls, c.ls);
    EXPECT_EQ(p.text, c.shown);
  }
}

TEST(VersionFields, ResetLoadAndCustomized) {
  VersionFields f;
  EXPECT_EQ(f.productName, u"QK");
  EXPECT_EQ(f.fileVersion, u"1.0.0.0");
  EXPECT_EQ(f.companyName, u"Vantoril");
  EXPECT_FALSE(f.legalCopyright.empty());
  EXPECT_FALSE(IsVersionInfoCustomized(f));

  FakeProject project;  // no VersionInfo section at all
  f.companyName = u"left over";
  ResetVersionInfo(f);
  LoadVersionInfo(f, project.reader());
  EXPECT_FALSE(IsVersionInfoCustomized(f));

  project.values = {{u"CompanyName", u"示例公司"}, {u"FileVersion", u""}, {u"ProductName", u"qk"}};
  LoadVersionInfo(f, project.reader());
  EXPECT_EQ(f.companyName, u"示例公司");
  EXPECT_EQ(f.fileVersion, u"1.0.0.0");  // an empty value leaves the field
  EXPECT_EQ(f.productName, u"qk");
  EXPECT_TRUE(IsVersionInfoCustomized(f));  // "qk" differs from "QK": case matters
}

TEST(VersionFields, SaveWritesTheProjectAndSetsTheFieldEvenWithoutAFile) {
  struct Op {
    void (*save)(VersionFields&, std::u16string_view, const ProjectValueWriter&);
    const char16_t* key;
    std::u16string VersionFields::*field;
  } ops[] = {
      {SaveVersionProductName, u"ProductName", &VersionFields::productName},
      {SaveVersionFileDescription, u"FileDescription", &VersionFields::fileDescription},
      {SaveVersionFileVersion, u"FileVersion", &VersionFields::fileVersion},
      {SaveVersionProductVersion, u"ProductVersion", &VersionFields::productVersion},
      {SaveVersionInternalName, u"InternalName", &VersionFields::internalName},
      {SaveVersionCompanyName, u"CompanyName", &VersionFields::companyName},
      {SaveVersionLegalCopyright, u"LegalCopyright", &VersionFields::legalCopyright},
  };
  FakeProject project;
  project.hasFile = false;
  VersionFields f;
  for (const Op& op : ops) {
    project.writes.clear();
    op.save(f, u"新值", project.writer());
    ASSERT_EQ(project.writes.size(), 1u);
    EXPECT_EQ(project.writes[0].section, u"VersionInfo");
    EXPECT_EQ(project.writes[0].key, op.key);
    EXPECT_EQ(project.writes[0].value, u"新值");
    EXPECT_EQ(f.*op.field, u"新值");
  }
}

TEST(PackageName, OnlyThePackageRowSavesAndOnlyValidNamesLoad) {
  std::u16string name = kDefaultPackageName;
  std::vector<std::u16string> writes;
  ProjectValueWriter w = [&](std::u16string_view s, std::u16string_view k, std::u16string_view v) {
    writes.push_back(std::u16string(s) + u"/" + std::u16string(k) + u"=" + std::u16string(v));
    return true;
  };
  SavePackageName(name, u"com.other.app", u"产品名称", w);  // another row: nothing
  SavePackageName(name, u"", kPackageNameRow, w);           // empty: nothing
  EXPECT_EQ(name, u"com.qk");
  EXPECT_TRUE(writes.empty());
  SavePackageName(name, u"com.demo.app", kPackageNameRow, w);
  EXPECT_EQ(name, u"com.demo.app");
  EXPECT_EQ(writes, (std::vector<std::u16string>{u"ProjInfo/PackageName=com.demo.app"}));

  std::u16string stored;
  ProjectValueReader r = [&](std::u16string_view s, std::u16string_view k) {
    return s == u"ProjInfo" && k == u"PackageName" ? stored : std::u16string();
  };
  auto valid = [](std::u16string_view v) { return v.find(u' ') == std::u16string_view::npos; };
  for (const char16_t* bad : {u"", u"has blank"}) {
    stored = bad;
    LoadPackageName(name, r, valid);
    EXPECT_EQ(name, u"com.demo.app");
  }
  stored = u"com.loaded";
  LoadPackageName(name, r, valid);
  EXPECT_EQ(name, u"com.loaded");
}

TEST(VersionBlock, RoundTripsAndRefusesBrokenBytes) {
  std::string bytes = qk::buildtest::DefaultVersionBlock();
  VersionBlock b;
  ASSERT_TRUE(b.Parse(bytes));
  EXPECT_TRUE(b.HasFixedInfo());
  EXPECT_EQ(b.FixedWord(0), kFixedInfoSignature);
  EXPECT_EQ(b.GetString(u"CompanyName"), u"Vantoril");
  EXPECT_EQ(b.StringTableCount(), 1u);
  EXPECT_EQ(b.Serialize(), bytes);
  EXPECT_EQ(bytes.size() % 4, 0u);
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]) | static_cast<unsigned char>(bytes[1]) << 8, bytes.size());

  for (size_t cut : {size_t(0), size_t(5), size_t(40), bytes.size() - 1}) {
    std::string shortened = bytes.substr(0, cut);
    EXPECT_FALSE(b.Parse(shortened)) << cut;
  }
  std::string badLength = bytes;
  badLength[0] = 3;  // shorter than a header
  badLength[1] = 0;
  EXPECT_FALSE(b.Parse(badLength));
}

TEST(VersionBlock, ATextValueCountedInBytesIsKeptInsideItsBlock) {
  using qk::buildtest::Le;
  // key "K", a text value claimed as 10 characters of which 5 bytes are there
  std::string bytes = Le(17, 2) + Le(10, 2) + Le(1, 2) + Le(u'K', 2) + Le(0, 2) + Le(0, 2) + std::string("a\0b\0c", 5);
  VersionBlock b;
  ASSERT_TRUE(b.Parse(bytes));
  EXPECT_EQ(b.root().key, u"K");
  EXPECT_EQ(TextOf(b.root().value), u"ab");
  VersionBlock again;
  ASSERT_TRUE(again.Parse(b.Serialize()));
  EXPECT_EQ(again.Serialize(), b.Serialize());
}

// A program with the given version block under "#16"/1/2052.
std::string ProgramWith(qk::test::TempDir& dir, const std::string& block) {
  std::string path = dir.Write("demo.exe", "stub code").string();
  qk::res::WriteResources(path, {{"#16", 1, 2052, block}, {"LC", 139, 2052, "archive"}});
  return path;
}

TEST(WriteVersionResource, OnlyCompanyChangedSetsOriginalNameAndDefaults) {
  qk::test::TempDir dir;
  std::string path = ProgramWith(dir, qk::buildtest::DefaultVersionBlock());
  VersionFields f;
  f.companyName = u"示例公司";
  FakeProject project;
  ASSERT_TRUE(WriteVersionResource(path, u"demo", f, project.writer()));
  auto t = ResourcesOf(path);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(qk::res::FindResource(t, "LC", 139, 2052)->bytes, "archive");
  VersionBlock b;
  ASSERT_TRUE(b.Parse(Find(t, 16, 1)->bytes));
  EXPECT_EQ(b.GetString(u"OriginalFilename"), u"demo.exe");
  EXPECT_EQ(b.GetString(u"CompanyName"), u"示例公司");
  EXPECT_EQ(b.GetString(u"FileVersion"), u"1, 0, 0, 0");
  EXPECT_EQ(b.GetString(u"ProductVersion"), u"1, 0, 0, 0");
  EXPECT_EQ(b.GetString(u"ProductName"), u"QK");
  EXPECT_EQ(b.GetString(u"InternalName"), u"QK");
  EXPECT_EQ(b.GetString(u"LegalCopyright"), f.legalCopyright);
  EXPECT_EQ(b.FixedWord(8), 65536u);
  EXPECT_EQ(b.FixedWord(12), 0u);
  // All seven fields go to the project file afterwards, in table order.
  ASSERT_EQ(project.writes.size(), 7u);
  for (int i = 0; i < kVersionFieldCount; ++i) {
    EXPECT_EQ(project.writes[i].section, u"VersionInfo");
    EXPECT_EQ(project.writes[i].key, VersionFieldKeys()[i].key);
    EXPECT_EQ(project.writes[i].value, f.*VersionFieldKeys()[i].field);
  }
}

TEST(WriteVersionResource, FileVersionGoesToFixedWordsAndEveryStringTable) {
  qk::test::TempDir dir;
  VersionBlock two = MakeVersionBlock(0, 0, 0, 0, {{u"FileVersion", u"0"}});
  VersionNode& info = two.root().children[0];
  info.children.push_back(info.children[0]);
  info.children[1].key = u"040904b0";
  std::string path = ProgramWith(dir, two.Serialize());
  VersionFields f;
  f.fileVersion = u"2.10.0.7";
  f.productVersion = u"3.4.5.6";
  f.internalName.clear();  // an empty field is not written
  ASSERT_TRUE(WriteVersionResource(path, u"demo", f, nullptr));
  VersionBlock b;
  ASSERT_TRUE(b.Parse(Find(ResourcesOf(path), 16, 1)->bytes));
  EXPECT_EQ(b.FixedWord(8), 131082u);
  EXPECT_EQ(b.FixedWord(12), 7u);
  EXPECT_EQ(b.FixedWord(16), (3u << 16) | 4);
  EXPECT_EQ(b.FixedWord(20), (5u << 16) | 6);
  ASSERT_EQ(b.StringTableCount(), 2u);
  for (const VersionNode& table : b.root().children[0].children) {
    bool seen = false;
    for (const VersionNode& s : table.children) {
      if (s.key == u"FileVersion") {
        EXPECT_EQ(TextOf(s.value), u"2, 10, 0, 7");
        seen = true;
      }
      EXPECT_NE(s.key, u"InternalName");
    }
    EXPECT_TRUE(seen) << "table " << std::string(table.key.begin(), table.key.end());
  }
}

TEST(WriteVersionResource, LeavesProgramsWithoutAUsableBlockAlone) {
  qk::test::TempDir dir;
  FakeProject project;
  VersionFields f;
  f.companyName = u"x";

  std::string plain = dir.Write("plain.exe", "stub code").string();
  EXPECT_FALSE(WriteVersionResource(plain, u"demo", f, project.writer()));
  EXPECT_EQ(qk::test::ReadBytes(plain), "stub code");

  VersionBlock unsigned_ = MakeVersionBlock(0, 0, 0, 0, {});
  unsigned_.root().value[0] = 0;  // no signature
  std::string path = ProgramWith(dir, unsigned_.Serialize());
  std::string before = qk::test::ReadBytes(path);
  EXPECT_FALSE(WriteVersionResource(path, u"demo", f, project.writer()));
  EXPECT_EQ(qk::test::ReadBytes(path), before);
  EXPECT_TRUE(project.writes.empty());
}

TEST(StagedStub, CarriesItsOwnVersionBlock) {
  auto t = ResourcesOf(std::string(QK_STAGE_DIR) + "/exebak.bak");
  const qk::res::Resource* r = Find(t, 16, 1);
  ASSERT_NE(r, nullptr);
  VersionBlock b;
  ASSERT_TRUE(b.Parse(r->bytes));
  EXPECT_TRUE(b.HasFixedInfo());
  EXPECT_EQ(b.GetString(u"FileVersion"), u"1, 0, 0, 0");
  EXPECT_EQ(b.GetString(u"CompanyName"), u"Vantoril");
}

}  // namespace
