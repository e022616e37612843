// Plug-in members: finding ProgIDs in sources, reading descriptions, keeping
// the list in step with the files that use each plug-in, the member list and
// the signature look-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue/plugins.h"
#include "platform/text.h"
#include "temp_dir.h"

namespace {

// The editor's test in its simplest form: inside quotes or after "//".
bool InStringOrComment(std::u16string_view line, int k) {
  bool quoted = false;
  for (int i = 0; i < k && i < static_cast<int>(line.size()); ++i) {
    if (line[i] == u'\\') {
      ++i;
      continue;
    }
    if (line[i] == u'"') quoted = !quoted;
    if (!quoted && line[i] == u'/' && i + 1 < static_cast<int>(line.size()) && line[i + 1] == u'/') return true;
  }
  return quoted || k >= static_cast<int>(line.size());
}

std::string Extract(const std::string& line) {
  std::string progId;
  if (!ExtractPluginProgId(Utf8ToWide(line), progId, InStringOrComment)) return "<none>";
  return progId;
}

TEST(PluginProgId, ExtractionTable) {
  struct Case {
    const char* line;
    const char* progId;
  } cases[] = {
      {"var x = com(\"QK.Sample\")", "QK.Sample"},
      {"var x = 插件(\"QK.Sample\")", "QK.Sample"},
      {"com(\"QK.Sample.Long\")", "<none>"},             // at the line's first character
      {"x = \"com(\\\"QK.Sample\\\")\"", "<none>"},      // in a string
      {"x = 1 // com(\"QK.Sample\")", "<none>"},         // after a comment
      {"var x = com(\" QK . Sam ple \")", "QK.Sample"},  // blanks removed
      {"var x = com(\"QK-Sample\")", "QKSample"},        // "-" dropped
      {"var x = com(\"QK.Sam",  "QK.Sam"},               // to the end without a quote
      {"var x = com(\"\")", "<none>"},
      {"var x = com(\"--\")", "<none>"},
      {"x=com(\"a\")", "<none>"},                        // 10 characters
      {"xy=com(\"a\")", "a"},                             // 11
      {"var x = com(\"插件.甲\")", "插件.甲"},
      {"var x = com(a)", "<none>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Extract(c.line), c.progId) << c.line;
}

TEST(PluginTypes, VarTypeNamesAndBaseMembers) {
  struct Case {
    int vt;
    const char* name;
  } cases[] = {{2, "int"},   {3, "int"},   {17, "int"},  {23, "int"},      {4, "double"}, {5, "double"},
               {8, "string"}, {11, "bool"}, {12, "var"}, {24, "var"},      {26, "var"},   {27, "array"},
               {16, "unknown"}, {6, "unknown"}, {7, "unknown"}, {9, "unknown"}, {13, "unknown"}, {25, "unknown"},
               {-1, "unknown"}};
  for (const Case& c : cases) EXPECT_STREQ(VarTypeToTypeName(c.vt), c.name) << c.vt;
  EXPECT_EQ(ParseVarType("VT_BSTR"), 8);
  EXPECT_EQ(ParseVarType("vt_i4"), 3);
  EXPECT_EQ(ParseVarType("27"), 27);
  EXPECT_EQ(ParseVarType("VT_NOPE"), -1);
  EXPECT_EQ(ParseVarType(""), -1);
  for (const char* base : {"QueryInterface", "AddRef", "Release", "GetTypeInfoCount", "GetTypeInfo",
                           "GetIDsOfNames", "Invoke", ""})
    EXPECT_TRUE(IsDispatchBaseMember(base)) << base;
  EXPECT_FALSE(IsDispatchBaseMember("invoke"));
  EXPECT_FALSE(IsDispatchBaseMember("Add"));
  EXPECT_EQ(FindInprocServerPath("QK.Sample"), "");
}

TEST(PluginDescription, MethodsPropertiesAndNames) {
  std::string xml =
      "<plugins><plugin progid=\"Other\"><method name=\"No\"/></plugin>"
      "<plugin progid=\"qk.sample\" clsid=\"{0}\">"
      "<method name=\"Add\" returns=\"VT_I4\"><param name=\"a\" type=\"VT_I4\"/>"
      "<param name=\"s\" type=\"VT_PTR\" pointsTo=\"VT_BSTR\"/><param type=\"VT_R8\"/></method>"
      "<method name=\"QueryInterface\"/><method name=\"\"/>"
      "<property name=\"Count\" type=\"VT_I4\"/><property name=\"Secret\" access=\"write\"/>"
      "<property name=\"Name\" access=\"readwrite\"/>"
      "<method name=\"Many\" returns=\"VT_VOID\">";
  for (int i = 1; i <= 40; ++i) xml += "<param name=\"p" + std::to_string(i) + "\" type=\"3\"/>";
  xml += "</method></plugin></plugins>";
  COM_PLUGIN p;
  ASSERT_TRUE(ParsePluginDescription(xml, "QK.Sample", p));
  ASSERT_EQ(p.methods.size(), 2u);
  EXPECT_EQ(p.methods[0].name, "Add");
  EXPECT_EQ(p.methods[0].signature, "int Add(int a, string s, double )");
  const std::string& many = p.methods[1].signature;
  EXPECT_NE(many.find("int p31, int , "), std::string::npos) << many;
  EXPECT_EQ(many.find("p32"), std::string::npos);
  EXPECT_EQ(many.substr(0, 14), "var Many(int p");
  EXPECT_EQ(p.properties, (std::vector<std::string>{"Count", "Name"}));

  COM_PLUGIN q;
  EXPECT_FALSE(ParsePluginDescription(xml, "Missing", q));
  EXPECT_FALSE(ParsePluginDescription("<plugin progid=\"A\">", "A", q));
  EXPECT_TRUE(ParsePluginDescription("<plugin progid=\"A\"/>", "A", q));
  EXPECT_TRUE(q.methods.empty());
}

class PluginListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetPluginDescriptionFolder((dir_.path() / "plugins").string());
    std::filesystem::create_directories(dir_.path() / "plugins");
    Write("plugins/sample.xml",
          "<plugin progid=\"QK.Sample\"><method name=\"Add\" returns=\"VT_I4\"><param name=\"a\" type=\"VT_I4\"/>"
          "</method><method name=\"addAll\"/><property name=\"Address\"/></plugin>");
    Write("plugins/props.xml", "<plugin progid=\"QK.PropsOnly\"><property name=\"Value\"/></plugin>");
    Write("plugins/broken.xml", "<plugin progid=\"QK.Broken\"><method name=\"X\">");
    Write("plugins/notxml.txt", "<plugin progid=\"QK.Txt\"><method name=\"X\"/></plugin>");
  }
  void TearDown() override { SetPluginDescriptionFolder(""); }
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (dir_.path() / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::string Source(const std::string& name, const std::string& body) {
    return Write(name, "\xEF\xBB\xBF" + body);
  }
  void Scan(const std::string& path) { ScanComPlugins(list_, path, InStringOrComment); }

  qk::test::TempDir dir_;
  ComPluginList list_;
};

TEST_F(PluginListTest, SharedUntilBothFilesStop) {
  const std::string a = Source("a.q", "var x = com(\"QK.Sample\")\r\n");
  const std::string b = Source("b.q", "var y = 插件(\"QK.Sample\")\n");
  Scan(a);
  Scan(b);
  ASSERT_EQ(list_.size(), 1u);
  EXPECT_EQ(list_[0].files, (std::vector<std::string>{a, b}));
  Source("a.q", "var x = 1\n");
  Scan(a);
  ASSERT_EQ(list_.size(), 1u);
  EXPECT_EQ(list_[0].files, (std::vector<std::string>{b}));
  Source("b.q", "\n");
  Scan(b);
  EXPECT_TRUE(list_.empty());
}

TEST_F(PluginListTest, OnlyDescribedPluginsWithMethodsEnter) {
  const std::string a = Source("a.q",
                               "var p = com(\"QK.PropsOnly\")\nvar q = com(\"QK.Broken\")\n"
                               "var r = com(\"QK.Txt\")\nvar s = com(\"QK.Unknown\")\nvar t = com(\"QK.Sample\")");
  Scan(a);
  // The last line has no line feed: it is not examined.
  EXPECT_TRUE(list_.empty());
  Source("a.q", "var t = com(\"qk.sample\")\n" + std::string(1100, ' ') + "var u = com(\"QK.Sample\")\n");
  Scan(a);
  ASSERT_EQ(list_.size(), 1u);
  EXPECT_EQ(list_[0].progId, "qk.sample");  // as the source writes it
  // A description written later is found at the next scan.
  Write("plugins/late.xml", "<plugin progid=\"QK.Late\"><method name=\"Go\"/></plugin>");
  Source("a.q", "var t = com(\"qk.sample\")\nvar l = com(\"QK.Late\")\n");
  Scan(a);
  EXPECT_EQ(list_.size(), 2u);
}

TEST_F(PluginListTest, UnreadableOrShortFilesChangeNothing) {
  const std::string a = Source("a.q", "var x = com(\"QK.Sample\")\n");
  Scan(a);
  ASSERT_EQ(list_.size(), 1u);
  Write("a.q", "ab");
  Scan(a);
  Scan((dir_.path() / "missing.q").string());
  Scan(dir_.path().string());
  EXPECT_EQ(list_.size(), 1u);
  // Without the byte-order mark the first bytes are text too.
  Write("a.q", "var x = com(\"QK.Sample\")\n");
  Scan(a);
  EXPECT_EQ(list_.size(), 1u);
  // A file is opened read-only: a read-only source is scanned.
  std::filesystem::permissions(a, std::filesystem::perms::owner_read);
  Write("c.q", "\xEF\xBB\xBFvar x = com(\"QK.Sample\")\n");
  std::filesystem::permissions((dir_.path() / "c.q"), std::filesystem::perms::owner_read);
  Scan((dir_.path() / "c.q").string());
  EXPECT_EQ(list_[0].files.size(), 2u);
}

TEST_F(PluginListTest, MemberListAndSignatures) {
  Scan(Source("a.q", "var x = com(\"QK.Sample\")\n"));
  Write("plugins/second.xml",
        "<plugin progid=\"QK.Second\"><method name=\"Close\" returns=\"VT_BOOL\"/><property name=\"A1\"/></plugin>");
  Scan(Source("b.q", "var y = com(\"QK.Second\")\n"));
  ASSERT_EQ(list_.size(), 2u);
  struct Case {
    const char* word;
    const char* list;
    int result;
  } cases[] = {
      {"", "Add<QK.Sample>?3 addAll<QK.Sample>?3 Address<QK.Sample>?5 Close<QK.Second>?3 A1<QK.Second>?5", 0},
      {"x.ad", "Add<QK.Sample>?3 addAll<QK.Sample>?3 Address<QK.Sample>?5", 2},
      {"ADD", "Add<QK.Sample>?3 addAll<QK.Sample>?3 Address<QK.Sample>?5", 3},
      {"x.y.c", "", 3},
      {".clo", "Close<QK.Second>?3", 3},
      {"x.", "Add<QK.Sample>?3 addAll<QK.Sample>?3 Address<QK.Sample>?5 Close<QK.Second>?3 A1<QK.Second>?5", 0},
      {"对象.甲", "", 3},  // bytes, not characters
  };
  for (const Case& c : cases) {
    std::string items;
    EXPECT_EQ(GetPluginMemberList(list_, items, c.word), c.result) << c.word;
    EXPECT_EQ(items, c.list) << c.word;
  }
  EXPECT_EQ(FindPlugin(list_, "add"), "int Add(int a)");
  EXPECT_EQ(FindPlugin(list_, "CLOSE"), "bool Close()");
  EXPECT_EQ(FindPlugin(list_, "A1"), "");  // a property has no signature
  EXPECT_EQ(FindPlugin(list_, ""), "");
}

}  // namespace

namespace {

// The descriptions we ship: each declares one plug-in that is found by its
// ProgID, has methods, and types every member with a known type.
TEST(ShippedPlugins, EveryDescriptionLoadsWithKnownTypes) {
  SetPluginDescriptionFolder(std::string(QK_SOURCE_DIR) + "/data/plugins");
  for (const char* progId : {"QK.TextFile", "QK.Timer", "QK.Dictionary"}) {
    COM_PLUGIN p;
    ASSERT_TRUE(LoadPluginTypeInfo(progId, p)) << progId;
    EXPECT_EQ(p.progId, progId);
    EXPECT_FALSE(p.methods.empty()) << progId;
    EXPECT_FALSE(p.properties.empty()) << progId;
    for (const COM_MEMBER& m : p.methods) EXPECT_EQ(m.signature.find("unknown"), std::string::npos) << m.signature;
  }
  COM_PLUGIN timer;
  ASSERT_TRUE(LoadPluginTypeInfo("qk.timer", timer));
  EXPECT_EQ(FindPlugin({timer}, "format"), "string Format(double seconds, string pattern)");
  // A write-only property is not listed.
  EXPECT_EQ(std::find(timer.properties.begin(), timer.properties.end(), "Interval"), timer.properties.end());
  COM_PLUGIN none;
  EXPECT_FALSE(LoadPluginTypeInfo("QK.Missing", none));
  SetPluginDescriptionFolder("");
}

}  // namespace
