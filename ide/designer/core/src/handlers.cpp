#include "designcore/handlers.h"

#include "platform/text.h"
#include "qlib/lexer.h"

int FindFunctionLine(std::string_view source, std::u16string_view name) {
  if (name.empty()) return -1;
  const std::u16string text = Utf8ToWide(source);
  std::u16string_view view(text);
  // A byte-order mark is no character of the first line.
  if (!view.empty() && view.front() == u'\uFEFF') view.remove_prefix(1);
  qlib::Lexer lexer(view);
  // The last two tokens: a declaration is function-keyword, name, "(".
  qlib::Token keyword, ident;
  for (;;) {
    const qlib::Token t = lexer.Next();
    if (t.kind == qlib::TokenKind::EndOfText) return -1;
    if (t.kind == qlib::TokenKind::Operator && t.op == qlib::Op::LParen && ident.kind == qlib::TokenKind::Identifier &&
        keyword.kind == qlib::TokenKind::Keyword && keyword.keyword == TK_FUNCTION && lexer.TextOf(ident) == name)
      return int(ident.line);
    keyword = ident;
    ident = t;
  }
}

namespace {

std::u16string Format(std::u16string_view pattern, std::u16string_view first, std::u16string_view second = {}) {
  std::u16string out;
  bool usedFirst = false;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == u'%' && i + 1 < pattern.size() && pattern[i + 1] == u's') {
      out += usedFirst ? second : first;
      usedFirst = true;
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

// The stubs of one language, byte for byte; %s is the handler, the second
// %s of the other windows' close stub the window.
struct StubTexts {
  const char16_t* mainClose;
  const char16_t* otherClose;
  const char16_t* routing;
  const char16_t* procedure;
  const char16_t* plain;
};
const StubTexts kStubs[2] = {
    {u"\r\n//点击关闭_执行操作\r\n功能 %s()\r\n\r\n退出()\r\n结束\r\n\r\n",
     u"\r\n//点击关闭_执行操作\r\n功能 %s()\r\n\r\n控件关闭子窗口(\"%s\",0)\r\n结束\r\n\r\n",
     u"\r\n//消息路由功能\r\n功能 %s(句柄,消息,w参数,l参数,时间,x坐标,y坐标)\r\n\r\n返回 假\r\n结束\r\n\r\n",
     u"\r\n//消息过程功能\r\n功能 %s(消息,w参数,l参数)\r\n\r\n结束\r\n\r\n",
     u"\r\n\r\n功能 %s()\r\n//这里添加你要执行的代码\r\n\r\n结束\r\n"},
    {u"\r\n//点击关闭_执行操作\r\nfunction %s()\r\n\r\nexit()\nend\r\n\r\n",
     u"\r\n//点击关闭_执行操作\nfunction %s()\r\n\ncontrolclosewindow(\"%s\",0)\r\nend\r\n\r\n",
     u"\r\n//消息路由功能\r\nfunction %s(hwnd,message,wParam,lParam,time,x,y)\r\n\r\nreturn false\r\nend\r\n\r\n",
     u"\r\n//消息过程功能\r\nfunction %s(message,wParam,lParam)\r\n\r\nend\r\n\r\n",
     u"\r\n\r\nfunction %s()\r\n//这里添加你要执行的代码\r\n\r\nend\r\n"},
};

}  // namespace

std::u16string HandlerStub(int language, int eventType, bool mainWindow, std::u16string_view handler,
                           std::u16string_view windowName) {
  if (language != 0 && language != 1) return {};
  const StubTexts& t = kStubs[language];
  switch (eventType) {
    case kHandlerClose: return mainWindow ? Format(t.mainClose, handler) : Format(t.otherClose, handler, windowName);
    case kHandlerRouting: return Format(t.routing, handler);
    case kHandlerProcedure: return Format(t.procedure, handler);
    default: return Format(t.plain, handler);
  }
}
