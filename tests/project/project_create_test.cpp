#include "project/project_create.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "formfile/window_table.h"
#include "platform/wxtext.h"
#include "projectfile/project_file.h"
#include "project/project_load.h"
#include "project/recent.h"
#include "project_test_util.h"
#include "base/globals.h"

namespace fs = std::filesystem;
using qk::test::ProjectTest;
using qk::test::ReadBytes;
using qk::test::U8;
using qk::test::W;

namespace {

std::string Utf16Le(std::u16string_view s) {
  std::string out;
  for (char16_t c : s) {
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
  }
  return out;
}

std::u16string FromUtf16Le(const std::string& b) {
  std::u16string s;
  for (size_t i = 0; i + 1 < b.size(); i += 2)
    s.push_back(static_cast<char16_t>(static_cast<unsigned char>(b[i]) | (static_cast<unsigned char>(b[i + 1]) << 8)));
  return s;
}

class CreateTest : public ProjectTest {
 protected:
  NewProjectRequest Request(const char* name, int platform = 0, int language = 0) const {
    NewProjectRequest r;
    r.platform = static_cast<ProjectPlatform>(platform);
    r.language = language;
    r.name = U8(name);
    r.location = Location();
    r.packageName = "com.qk";
    return r;
  }
  std::string Read(const std::string& rel) const { return ReadBytes(work_.path() / rel); }
};

}  // namespace

TEST_F(CreateTest, ANewWindowsProjectHasItsLayout) {
  wxString file;
  ASSERT_TRUE(CreateEmptyProject(Request("demo"), file));
  EXPECT_EQ(file, W(work_.path() / "demo/demo.qkproj"));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(fs::is_directory(work_.path() / "demo/生成"));
  EXPECT_TRUE(fs::is_directory(work_.path() / "demo/编译"));
  EXPECT_TRUE(fs::is_directory(work_.path() / "demo/demo/资源"));
  EXPECT_EQ(Read("demo/demo.qkproj"),
            "<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>\r\n<Project>\r\n<ProjInfo>\r\n"
            "<EnterFile>demo.q</EnterFile>\r\n<Language>0</Language>\r\n<Version>7.0</Version>\r\n<ExeIco/>\r\n"
            "<Platform>pc</Platform>\r\n</ProjInfo>\r\n</Project>");
  EXPECT_EQ(Read("demo/demo/demo.q"),
            // Written as the re-format on open leaves it, so a new project opens unmodified.
            "\xEF\xBB\xBF变量 线程ID\r\n//从这里开始执行\r\n功能 执行()\r\n    //从这里开始你的代码\r\n结束\r\n"
            "//启动_热键操作\r\n功能 启动_热键()\r\n    线程ID=线程开启(\"执行\",\"\")\r\n结束\r\n\r\n"
            "//终止热键操作\r\n功能 终止_热键()\r\n    线程关闭(线程ID)\r\n结束\r\n\r\n");
  EXPECT_EQ(Read("demo/demo/main.qwin"),
            "\xFF\xFE" + Utf16Le(u"窗口 demo \"demo\" 0,0,482,306 | |\n"
                                 u"标签 标签1 \"终止热键\" 396,228,453,243 对齐:0|背景透明:0| |\n"
                                 u"标签 标签0 \"启动热键\" 308,228,364,243 对齐:0|背景透明:0| |\n"
                                 u"热键 启动 315,255,380,283 虚拟键值:119|| 热键:启动_热键|\n"
                                 u"热键 终止 396,255,461,283 虚拟键值:120|| 热键:终止_热键|\n"
                                 u"窗口结束"));
  EXPECT_EQ(GetRecentFile(0), file);
  EXPECT_FALSE(CurrentProject.open);  // the load that follows makes it current
  ASSERT_TRUE(LoadProject(file));
  EXPECT_EQ(CurrentProject.name, "demo");
}

TEST_F(CreateTest, EnglishAndAndroidTexts) {
  wxString file;
  ASSERT_TRUE(CreateEmptyProject(Request("en", 0, 1), file));
  EXPECT_EQ(Read("en/en/en.q"),
            "\xEF\xBB\xBF//开始按钮_点击操作\r\nfunction start_click()\r\n    \r\nend\r\n\r\n//退出按钮_点击操作\r\n"
            "function exit_click()\r\n    \r\n    exit()\r\nend");
  EXPECT_EQ(FromUtf16Le(Read("en/en/main.qwin")),
            u"\uFEFF窗口 en \"en\" 0,0,482,306 | |\n按钮 start \"开始\" 315,255,380,283 默认按钮:1|\n"
            u"按钮 exit \"退出\" 396,255,461,283 |\n窗口结束");
  EXPECT_NE(Read("en/en.qkproj").find("<Language>1</Language>"), std::string::npos);

  NewProjectRequest a = Request("droid", 1, 1);
  a.packageName = "aa.bb.cc";
  ASSERT_TRUE(CreateEmptyProject(a, file));
  EXPECT_EQ(Read("droid/droid/droid.q"),
            "\xEF\xBB\xBF" "function floatwinrun()\r\n    //浮动窗口运行按钮执行的事件,如果不需要可去掉\r\n"
            "    messagebox(\"你好世界\")\r\nend");
  EXPECT_EQ(Read("droid/droid/main.qwin"), "<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>");
  EXPECT_EQ(Read("droid/droid/资源/main.png"), ReadBytes(fs::path(QK_SOURCE_DIR) / "data/image/main.png"));
  EXPECT_EQ(Read("droid/droid.qkproj"),
            "<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>\r\n<Project>\r\n<ProjInfo>\r\n"
            "<EnterFile>droid.q</EnterFile>\r\n<Language>1</Language>\r\n<Version>7.0</Version>\r\n<ExeIco/>\r\n"
            "<Platform>android</Platform>\r\n<PackageName>aa.bb.cc</PackageName>\r\n</ProjInfo>\r\n</Project>");
  EXPECT_EQ(g_apkPackagePrefix, "aa.bb.cc");
}

TEST_F(CreateTest, Refusals) {
  fs::create_directories(work_.path() / "taken");
  struct Case {
    const char* name;
    wxString location;
    int platform;
    const char* package;
    wxString message;
  } cases[] = {
      {"x", "", 0, "com.qk", U8("请选择项目路径!")},
      {"x", U8("<选择项目路径>"), 0, "com.qk", U8("请选择项目路径!")},
      {"", Location(), 0, "com.qk", U8("请输入项目名称!")},
      {"<输入名称>", Location(), 0, "com.qk", U8("请输入项目名称!")},
      {"1abc", Location(), 0, "com.qk",
       U8("请输入正确的项目名称,以中文或者字母或者下划线开头,名称中只能出现中文,字母,下划线,数字!")},
      {"a b", Location(), 0, "com.qk",
       U8("请输入正确的项目名称,以中文或者字母或者下划线开头,名称中只能出现中文,字母,下划线,数字!")},
      {"如果", Location(), 0, "com.qk", U8("项目名称不能使用关键字,请重新新建项目!")},
      {"function", Location(), 0, "com.qk", U8("项目名称不能使用关键字,请重新新建项目!")},
      {"taken", Location(), 0, "com.qk", U8("此路径下已经存在一个同名项目,无法创建,请重试!")},
      {"x", W(work_.path() / "missing/deeper"), 0, "com.qk", U8("不合法的项目路径,请先选择正确的项目路径!")},
      {"x", Location(), 1, "aa..bb", U8("APK的包名格式错误：符号.的后面必须有小写字母,请修改!")},
      {"x", Location(), 1, "aa.", U8("APK的包名格式错误：包名不能以.符号结尾,请修改!")},
  };
  for (const Case& c : cases) {
    ClearBoxes();
    NewProjectRequest r = Request(c.name, c.platform);
    r.location = c.location;
    r.packageName = c.package;
    wxString file;
    EXPECT_FALSE(CreateEmptyProject(r, file)) << c.name;
    EXPECT_EQ(Boxes(), std::vector<wxString>{c.message}) << c.name;
    EXPECT_TRUE(file.empty());
  }
  EXPECT_FALSE(fs::exists(work_.path() / "x"));
}

TEST_F(CreateTest, AndroidNeedsThePictureOfTheInstallFolder) {
  g_ideFolder = W(home_.path());
  wxString file;
  EXPECT_FALSE(CreateEmptyProject(Request("droid", 1), file));
  EXPECT_EQ(Boxes(), std::vector<wxString>{W(home_.path() / "image" / "main.png") + U8("资源文件丢失!")});
}

TEST_F(CreateTest, ALocationWithATrailingSeparator) {
  NewProjectRequest r = Request("demo");
  r.location = Location() + "/";
  wxString file;
  ASSERT_TRUE(CreateEmptyProject(r, file));
  EXPECT_EQ(file, Location() + "/demo/demo.qkproj");
}

TEST_F(CreateTest, TheShippedTemplatesAreListed) {
  wxArrayString windows, android;
  ASSERT_TRUE(ListTemplates(TemplateFolder(ProjectPlatform::Windows), windows));
  ASSERT_TRUE(ListTemplates(TemplateFolder(ProjectPlatform::Android), android));
  EXPECT_EQ(std::vector<wxString>(windows.begin(), windows.end()),
            (std::vector<wxString>{U8("按钮窗口|buttons.qkproj"), U8("热键计数|热键计数.qkproj")}));
  EXPECT_EQ(std::vector<wxString>(android.begin(), android.end()),
            (std::vector<wxString>{U8("helloworld|helloworld.qkproj"), U8("浮动窗口|浮动窗口.qkproj")}));
  wxString package;
  ASSERT_TRUE(TemplatePackageName(U8("浮动窗口|浮动窗口.qkproj"), package));
  EXPECT_EQ(package, "com.qk.floatwin");
  EXPECT_FALSE(TemplatePackageName(U8("nothing|here.qkproj"), package));
  wxArrayString none;
  EXPECT_FALSE(ListTemplates(W(work_.path() / "missing") + "/", none));
}

TEST_F(CreateTest, TemplateListingRules) {
  work_.Write("t/a/one.qkproj", "x");
  work_.Write("t/a/two.QKPROJ", "x");
  work_.Write("t/a/readme.txt", "x");
  work_.Write("t/.hidden/h.qkproj", "x");
  work_.Write("t/loose.qkproj", "x");
  wxArrayString entries;
  ASSERT_TRUE(ListTemplates(W(work_.path() / "t") + "/", entries));
  EXPECT_EQ(std::vector<wxString>(entries.begin(), entries.end()),
            (std::vector<wxString>{"a|one.qkproj", "a|two.QKPROJ"}));
}

TEST_F(CreateTest, AWindowsTemplateTakesTheNewName) {
  NewProjectRequest r = Request("计数器", 0);
  r.templateEntry = U8("热键计数|热键计数.qkproj");
  wxString file;
  ASSERT_TRUE(CreateFromTemplate(r, file));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(file, W(work_.path() / "计数器/计数器.qkproj"));
  EXPECT_FALSE(fs::exists(work_.path() / "计数器/热键计数.qkproj"));
  EXPECT_TRUE(fs::is_regular_file(work_.path() / "计数器/计数器/计数器.q"));
  EXPECT_TRUE(fs::is_regular_file(work_.path() / "计数器/计数器/资源/logo.png"));
  EXPECT_NE(Read("计数器/计数器.qkproj").find("<EnterFile>计数器.q</EnterFile>"), std::string::npos);
  const std::string source = Read("计数器/计数器/计数器.q");
  EXPECT_NE(source.find("功能 计数器_初始化()"), std::string::npos);
  EXPECT_EQ(source.find("热键计数_初始化("), std::string::npos);
  const std::u16string ui = FromUtf16Le(Read("计数器/计数器/main.qwin"));
  EXPECT_EQ(ui.rfind(u"\uFEFF窗口 计数器 \"热键计数\" 0,0,482,306 | 窗口初始化:计数器_初始化|\n", 0), 0u);
  EXPECT_EQ(GetRecentFile(0), file);
  ASSERT_TRUE(LoadProject(file));
  EXPECT_EQ(CurrentProject.language, 0);
  ASSERT_GE(GetWindowTable().count, 1u);
  EXPECT_EQ(std::u16string(GetWindowTable().entries[0].name), u"计数器");
}

TEST_F(CreateTest, AnAndroidTemplateTakesTheCheckedPackageName) {
  NewProjectRequest r = Request("hello", 1);
  r.templateEntry = "helloworld|helloworld.qkproj";
  r.packageName = "aa.bb";
  wxString file;
  ASSERT_TRUE(CreateFromTemplate(r, file));
  const std::string text = Read("hello/hello.qkproj");
  EXPECT_NE(text.find("<EnterFile>hello.q</EnterFile>"), std::string::npos);
  EXPECT_NE(text.find("<PackageName>aa.bb</PackageName>"), std::string::npos);
  EXPECT_NE(text.find("<Language>1</Language>"), std::string::npos);
  ASSERT_TRUE(LoadProject(file));
  EXPECT_EQ(g_apkPackagePrefix, "aa.bb");

  ClearBoxes();
  NewProjectRequest bad = Request("other", 1);
  bad.templateEntry = "helloworld|helloworld.qkproj";
  bad.packageName = "aa.bb</PackageName><x>";
  EXPECT_FALSE(CreateFromTemplate(bad, file));
  EXPECT_EQ(Boxes(), std::vector<wxString>{U8("APK的包名格式错误：包名只允许小写字母,请修改!")});
  EXPECT_FALSE(fs::exists(work_.path() / "other"));
}

TEST_F(CreateTest, TemplateRefusals) {
  fs::create_directories(work_.path() / "taken/keep");
  struct Case {
    const char* name;
    const char* entry;
    wxString message;
  } cases[] = {
      {"a", "no bar", U8("当前模版格式不正确,请选择其他模版,并在后期删除该模版!")},
      {"a", "../x|y.qkproj", U8("当前模版格式不正确,请选择其他模版,并在后期删除该模版!")},
      {"taken", "热键计数|热键计数.qkproj", U8("此路径下已经存在一个同名项目,无法创建,请重试!")},
      {"a", "missing|missing.qkproj", U8("拷贝模版失败,请重新选择项目路径或者模版!")},
  };
  for (const Case& c : cases) {
    ClearBoxes();
    NewProjectRequest r = Request(c.name);
    r.templateEntry = U8(c.entry);
    wxString file;
    EXPECT_FALSE(CreateFromTemplate(r, file)) << c.entry;
    EXPECT_EQ(Boxes(), std::vector<wxString>{c.message}) << c.entry;
  }
  // The existing folder was not copied into.
  EXPECT_EQ(std::distance(fs::directory_iterator(work_.path() / "taken"), fs::directory_iterator()), 1);
}

TEST_F(CreateTest, TemplateReplacementsMatchPlainText) {
  // A template whose base name begins another window's name changes that
  // window's line too.
  g_ideFolder = W(home_.path());
  const std::string t = "Template/Windows/demo/";
  auto put = [&](const std::string& rel, const std::string& bytes) {
    fs::create_directories((home_.path() / (t + rel)).parent_path());
    std::ofstream(home_.path() / (t + rel), std::ios::binary) << bytes;
  };
  put("demo.qkproj", "<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>\r\n<Project>\r\n<ProjInfo>\r\n"
                     "<EnterFile>demo.q</EnterFile>\r\n<Language>1</Language>\r\n</ProjInfo>\r\n</Project>");
  put("demo/demo.q", "\xEF\xBB\xBF" "function demo_init()\r\nend\r\nfunction demo2_init()\r\nend");
  put("demo/main.qwin", "\xFF\xFE" + Utf16Le(u"窗口 demo \"d\" 0,0,1,1 | 窗口初始化:demo_init|\n窗口结束\n"
                                             u"窗口 demo2 \"d\" 0,0,1,1 | 窗口初始化:demo2_init|\n窗口结束\n"));
  NewProjectRequest r = Request("app");
  r.templateEntry = "demo|demo.qkproj";
  wxString file;
  ASSERT_TRUE(CreateFromTemplate(r, file));
  EXPECT_EQ(FromUtf16Le(Read("app/app/main.qwin")),
            u"\uFEFF窗口 app \"d\" 0,0,1,1 | 窗口初始化:app_init|\n窗口结束\n"
            u"窗口 app2 \"d\" 0,0,1,1 | 窗口初始化:demo2_init|\n窗口结束\n");
  EXPECT_EQ(Read("app/app/app.q"), "\xEF\xBB\xBF" "function app_init()\r\nend\r\nfunction demo2_init()\r\nend");
}

TEST(ShellPathTest, CopyAndRename) {
  qk::test::TempDir d;
  d.Write("src/a.txt", "a");
  d.Write("src/sub/b.txt", "b");
  const wxString src = W(d.path() / "src"), dst = W(d.path() / "dst");
  EXPECT_TRUE(ShellCopyFolder(dst, src));
  EXPECT_EQ(ReadBytes(d.path() / "dst/sub/b.txt"), "b");
  EXPECT_FALSE(ShellCopyFolder(dst, src));  // never into an existing folder
  fs::create_directories(d.path() / "src2/empty");
  fs::create_symlink("/etc", d.path() / "src2/outside");
  EXPECT_TRUE(ShellCopyFolder(W(d.path() / "dst2"), W(d.path() / "src2")));
  EXPECT_TRUE(fs::is_directory(d.path() / "dst2/empty"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(d.path() / "dst2/outside")));
  EXPECT_FALSE(ShellCopyFolder(W(d.path() / "x"), W(d.path() / "nothing")));
  EXPECT_FALSE(ShellCopyFolder(W(d.path()) + "/" + wxString('l', 260), src));
  EXPECT_TRUE(ShellRenamePath(W(d.path() / "dst/a.txt"), W(d.path() / "dst/c.txt")));
  EXPECT_FALSE(ShellRenamePath(W(d.path() / "dst/c.txt"), W(d.path() / "src/a.txt")));  // no replacing
  EXPECT_EQ(ReadBytes(d.path() / "src/a.txt"), "a");
  EXPECT_TRUE(ShellRenamePath(W(d.path() / "dst/c.txt"), W(d.path() / "dst/c.txt")));
  EXPECT_FALSE(ShellRenamePath(W(d.path() / "gone"), W(d.path() / "gone2")));
}
