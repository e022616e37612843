// The example projects the install folder ships: one at least in each of the
// six categories for Windows and for Android; each loads as the current
// project without a complaint and its script compiles.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/globals.h"
#include "formfile/window_table.h"
#include "platform/wxtext.h"
#include "project/project_load.h"
#include "project_test_util.h"
#include "qlib/qlib.h"
#include "platform/text.h"

namespace fs = std::filesystem;
using qk::test::ProjectTest;
using qk::test::W;

namespace {
class ShippedExamples : public ProjectTest {};
}  // namespace

TEST_F(ShippedExamples, EveryCategoryHasExamplesThatLoad) {
  // A copy: loading makes the build folders beside the project.
  const fs::path examples = work_.path() / "Examples";
  fs::copy(fs::path(QK_SOURCE_DIR) / "data" / "Examples", examples, fs::copy_options::recursive);
  int loaded = 0;
  for (const char* platform : {"Windows", "Android"}) {
    for (const char* category : {"基本语法", "脚本技巧", "插件应用", "游戏应用", "网页控件", "未分类"}) {
      const fs::path folder = examples / platform / category;
      int found = 0;
      for (const auto& example : fs::directory_iterator(folder)) {
        for (const auto& file : fs::directory_iterator(example.path())) {
          if (file.path().extension() != ".qkproj") continue;
          ++found;
          ClearBoxes();
          ASSERT_TRUE(LoadProject(W(file.path()))) << file.path();
          EXPECT_TRUE(Boxes().empty()) << file.path() << " " << (Boxes().empty() ? std::string() : qk::ToUtf8(Boxes()[0]));
          EXPECT_EQ(CurrentProject.name, W(file.path().stem()));
          EXPECT_EQ(g_projectPlatform,
                    std::string(platform) == "Windows" ? ProjectPlatform::Windows : ProjectPlatform::Android);
          // The script compiles.
          GlobalRunTime::initialize();
          char16_t error[GlobalRunTime::kErrorTextUnits] = {};
          const std::u16string source = Utf8ToWide((example.path() / file.path().stem()).string());
          EXPECT_TRUE(GlobalRunTime::compiler(std::string(platform) == "Windows" ? Q_PLATFORM_WINDOWS : Q_PLATFORM_ANDROID,
                                              source.c_str(), 0x5A, error))
              << file.path() << " " << WideToUtf8(error);
          if (std::string(platform) == "Windows") {
            ASSERT_EQ(GetWindowTable().count, 1u) << file.path();
            EXPECT_EQ(qk::FromU16(GetWindowTable().entries[0].name), CurrentProject.name);
          }
          ++loaded;
        }
      }
      EXPECT_GE(found, 1) << platform << "/" << category;
    }
  }
  EXPECT_GE(loaded, 12);
}
