// Finding a handler's declaration in a source and the stubs written for a
// missing one.
#include <gtest/gtest.h>

#include <string>

#include "designcore/handlers.h"
#include "platform/text.h"

namespace {

struct FindCase {
  const char* what;
  std::string source;
  int line;
};

TEST(FindFunctionLine, DeclarationsOnly) {
  const std::string longLine(1 << 20, 'x');
  const FindCase cases[] = {
      {"chinese keyword", "a = 1\r\n功能 foo()\r\n结束\r\n", 2},
      {"english keyword", "\n\nfunction foo(a, b)\nend\n", 3},
      {"call is no declaration", "a = foo()\r\n", -1},
      {"longer name", "function foobar()\nend\n", -1},
      {"shorter name", "function fo()\nend\n", -1},
      {"only in a comment", "// function foo()\n", -1},
      {"only in a string", "a = \"function foo()\"\n", -1},
      {"comment after a string", "a = \"//\" function foo()\n", 1},
      {"last line without line feed", "x = 1\nfunction foo()", 2},
      {"no parenthesis", "function foo\n", -1},
      {"byte-order mark", "\xEF\xBB\xBF功能 foo()\r\n", 1},
      {"only a byte-order mark", "\xEF\xBB\xBF", -1},
      {"long line before", longLine + "\nfunction foo()\n", 2},
      {"long line holds it", longLine + " function foo()\n", 1},
      {"carriage returns only", "\r\r功能 foo()\r", 3},
      {"invalid bytes and nul", std::string("\xFF\xFE\x00 z\n", 6) + "function foo()\n", 2},
      {"first of two", "function foo()\nend\nfunction foo()\n", 1},
      {"empty", "", -1},
  };
  for (const FindCase& c : cases) EXPECT_EQ(FindFunctionLine(c.source, u"foo"), c.line) << c.what;
}

TEST(FindFunctionLine, ChineseNames) {
  EXPECT_EQ(FindFunctionLine("\r\n\r\n功能 按钮0_点击()\r\n//这里\r\n\r\n结束\r\n", u"按钮0_点击"), 3);
  EXPECT_EQ(FindFunctionLine("功能 按钮0_点击2()\r\n", u"按钮0_点击"), -1);
  EXPECT_EQ(FindFunctionLine("function foo()\n", u""), -1);
}

TEST(HandlerStub, TheTenTexts) {
  struct StubCase {
    int language, type;
    bool main;
    std::u16string text;
  };
  const StubCase cases[] = {
      {0, 0, true, u"\r\n//点击关闭_执行操作\r\n功能 h()\r\n\r\n退出()\r\n结束\r\n\r\n"},
      {0, 0, false, u"\r\n//点击关闭_执行操作\r\n功能 h()\r\n\r\n控件关闭子窗口(\"设置窗口\",0)\r\n结束\r\n\r\n"},
      {0, 1, false, u"\r\n//消息路由功能\r\n功能 h(句柄,消息,w参数,l参数,时间,x坐标,y坐标)\r\n\r\n返回 假\r\n结束\r\n\r\n"},
      {0, 2, true, u"\r\n//消息过程功能\r\n功能 h(消息,w参数,l参数)\r\n\r\n结束\r\n\r\n"},
      {0, 3, true, u"\r\n\r\n功能 h()\r\n//这里添加你要执行的代码\r\n\r\n结束\r\n"},
      {1, 0, true, u"\r\n//点击关闭_执行操作\r\nfunction h()\r\n\r\nexit()\nend\r\n\r\n"},
      {1, 0, false, u"\r\n//点击关闭_执行操作\nfunction h()\r\n\ncontrolclosewindow(\"设置窗口\",0)\r\nend\r\n\r\n"},
      {1, 1, true, u"\r\n//消息路由功能\r\nfunction h(hwnd,message,wParam,lParam,time,x,y)\r\n\r\nreturn false\r\nend\r\n\r\n"},
      {1, 2, false, u"\r\n//消息过程功能\r\nfunction h(message,wParam,lParam)\r\n\r\nend\r\n\r\n"},
      {1, 3, false, u"\r\n\r\nfunction h()\r\n//这里添加你要执行的代码\r\n\r\nend\r\n"},
      {2, 3, false, u""},
  };
  for (const StubCase& c : cases)
    EXPECT_EQ(HandlerStub(c.language, c.type, c.main, u"h", u"设置窗口"), c.text) << c.language << " " << c.type;
}

TEST(HandlerStub, FoundAtItsHeaderAfterAppending) {
  // The caret goes two lines below the header: the body's empty line, or the
  // routing stub's return line.
  for (int language : {0, 1})
    for (int type : {0, 1, 2, 3}) {
      const std::string source = "x = 1" + WideToUtf8(HandlerStub(language, type, true, u"w_h", u"w"));
      const int line = FindFunctionLine(source, u"w_h");
      ASSERT_GT(line, 0) << language << " " << type;
    }
  const std::string plain = "x = 1" + WideToUtf8(HandlerStub(0, 3, false, u"w_h", u"w"));
  EXPECT_EQ(FindFunctionLine(plain, u"w_h"), 3);
}

}  // namespace
