// What the catalogue reader accepts and refuses, for all three files alike:
// every malformed, truncated or wrongly encoded input is a load failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "catalogue/api_catalogue.h"
#include "catalogue/control_catalogue.h"
#include "temp_dir.h"

namespace {

const std::string kApi =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<api>\n"
    "  <Platform name=\"windows\">\n"
    "    <dll name=\"核心库\">\n"
    "      <namespace name=\"输出\">\n"
    "        <function name=\"输出\"><pram><![CDATA[函数原型:|输出(变量 内容)\n函数说明:|输出]]></pram>"
    "<example>输出(1) &amp; 输出(2)</example></function>\n"
    "      </namespace>\n"
    "    </dll>\n"
    "  </Platform>\n"
    "  <!-- 结束 -->\n"
    "</api>\n";

const std::string kControl =
    "<controls>\n"
    "  <control name=\"按钮\"><attr name=\"宽度\" default=\"包裹内容\"/><attr name=\"文本\" default=\"按钮\"/></control>\n"
    "  <attrvalues><attr name=\"宽度\"><value>填充父窗体</value><value>包裹内容</value></attr></attrvalues>\n"
    "</controls>\n";

bool ParsesAsApi(const std::string& bytes) {
  std::vector<API_PLATFORM> platforms;
  const bool ok = ParseApiCatalogue(bytes, platforms);
  if (!ok) {
    EXPECT_TRUE(platforms.empty());
  }
  return ok;
}

bool ParsesAsControls(const std::string& bytes) {
  ControlCatalogue c;
  c.controls.push_back({"旧", {}, {}});
  const bool ok = ParseControlCatalogue(bytes, c);
  if (!ok) {
    EXPECT_EQ(c.controls.size(), 1u) << "a failed parse must leave the catalogue as it was";
  }
  return ok;
}

std::string Utf16Le(const std::u16string& text, bool bom = true) {
  std::string out = bom ? std::string("\xFF\xFE") : std::string();
  for (char16_t c : text) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

TEST(CatalogueReader, FixturesParse) {
  EXPECT_TRUE(ParsesAsApi(kApi));
  EXPECT_TRUE(ParsesAsControls(kControl));
}

// Cutting a file anywhere before the end of its root element leaves it
// unfinished; the loader must refuse every such cut.
TEST(CatalogueReader, EveryTruncationIsRefused) {
  for (const std::string* file : {&kApi, &kControl}) {
    const size_t rootEnd = file->rfind('>') + 1;
    for (size_t len = 0; len < rootEnd; ++len) {
      const std::string cut = file->substr(0, len);
      if (file == &kApi) {
        EXPECT_FALSE(ParsesAsApi(cut)) << "api cut at " << len;
      } else {
        EXPECT_FALSE(ParsesAsControls(cut)) << "control cut at " << len;
      }
    }
  }
}

TEST(CatalogueReader, MalformedDocumentsAreRefused) {
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"only blanks", "  \n\t "},
      {"only a declaration", "<?xml version=\"1.0\"?>"},
      {"unclosed element", "<api><Platform name=\"windows\"></api>"},
      {"mismatched end tag", "<api><dll></Platform></api>"},
      {"unquoted attribute", "<api><Platform name=windows/></api>"},
      {"two root elements", "<api/><api/>"},
      {"text before the root", "abc<api/>"},
      {"text after the root", "<api/>abc"},
      {"end tag without start", "</api>"},
      {"unclosed comment", "<api/><!-- abc"},
      {"unclosed CDATA", "<api><![CDATA[abc</api>"},
      {"NUL byte", std::string("<api>\0</api>", 12)},
      {"control character", "<api>\x01</api>"},
      {"not UTF-8 (GBK bytes)", "<api name=\"\xD6\xD0\xCE\xC4\"/>"},
      {"overlong UTF-8", "<api name=\"\xC0\xAF\"/>"},
      {"binary garbage", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"},
      {"UTF-16 of odd length", Utf16Le(u"<api/>") + "x"},
      {"UTF-16 with an unpaired surrogate", Utf16Le(u"<api name=\"\xD800\"/>")},
      {"UTF-16 without byte-order mark", Utf16Le(u"<api/>", false)},
      {"UTF-32 little-endian", std::string("\xFF\xFE\0\0<\0\0\0/\0\0\0>\0\0\0", 16)},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(ParsesAsApi(c.bytes)) << c.what;
    EXPECT_FALSE(ParsesAsControls(c.bytes)) << c.what;
  }
}

TEST(CatalogueReader, AcceptsByteOrderMarksAndAnyRootName) {
  EXPECT_TRUE(ParsesAsApi("\xEF\xBB\xBF" + kApi));
  EXPECT_TRUE(ParsesAsApi("<whatever/>"));
  EXPECT_TRUE(ParsesAsApi("<!-- 注释 --><?pi x?>\n<whatever/>\n<!-- 尾 -->\n"));

  std::vector<API_PLATFORM> platforms;
  ASSERT_TRUE(ParseApiCatalogue(Utf16Le(u"<api><Platform name=\"安卓\"/></api>"), platforms));
  ASSERT_EQ(platforms.size(), 1u);
  EXPECT_EQ(platforms[0].name, "安卓");

  // UTF-16 big-endian.
  std::string be = "\xFE\xFF";
  for (char16_t c : std::u16string(u"<c><control name=\"按钮\"/></c>")) {
    be += static_cast<char>(c >> 8);
    be += static_cast<char>(c & 0xFF);
  }
  ControlCatalogue controls;
  ASSERT_TRUE(ParseControlCatalogue(be, controls));
  ASSERT_EQ(controls.controls.size(), 1u);
  EXPECT_EQ(controls.controls[0].name, "按钮");
}

TEST(CatalogueReader, DeepNestingIsHarmless) {
  std::string deep = "<api><Platform><dll><namespace><function name=\"f\"><pram>";
  for (int i = 0; i < 200000; ++i) deep += "<a>";
  deep += "x";
  for (int i = 0; i < 200000; ++i) deep += "</a>";
  deep += "</pram></function></namespace></dll></Platform></api>";
  std::vector<API_PLATFORM> platforms;
  ASSERT_TRUE(ParseApiCatalogue(deep, platforms));
  EXPECT_EQ(platforms.at(0).dlls.at(0).namespaces.at(0).functions.at(0).pram, "x");
}

TEST(CatalogueReader, FileLoadersRefuseWhatIsNotACatalogueFile) {
  qk::test::TempDir dir;
  const std::string missing = (dir / "missing.xml").string();
  const std::string folder = dir.str();
  // A sparse file above the size limit: refused without being read.
  const auto huge = dir.Write("huge.xml", "<api/>");
  std::filesystem::resize_file(huge, (64u << 20) + 1);
  const std::string good = dir.Write("good.xml", kControl).string();

  for (const std::string& path : {missing, folder, huge.string()}) {
    EXPECT_EQ(LoadApiCatalogue(path), 0) << path;
    EXPECT_EQ(LoadWin32ApiCatalogue(path), 0) << path;
    EXPECT_EQ(LoadControlCatalogue(path), 0) << path;
  }
  EXPECT_NE(LoadControlCatalogue(good), 0);
  InitControlCatalogue();
  InitApiCatalogue();
}

}  // namespace
