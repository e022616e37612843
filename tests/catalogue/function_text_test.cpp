// The pram splitters of the library pane and the Win32 API browser, and the
// description page's builder, against golden texts.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/function_text.h"

namespace {

const std::string kBlue = "<span style='color:blue'>";
const std::string kTeal = "<span style='color:Teal'>";
const std::string kRed = "<span style='color:red'>";
const std::string kGreen = "<span style='color:Green'>";
const std::string kEnd = "</span>";

std::string Span(const std::string& open, const std::string& text) { return open + text + kEnd; }

// The coloured example inside its anchor.
std::string ExampleOf(const std::string& example) {
  const std::string a = FillPage("ns", "fn", "", "", example).example;
  const std::string head = "<a ID=FunctionExample target=_blank >", tail = "</a> ";
  EXPECT_EQ(a.substr(0, head.size()), head);
  EXPECT_EQ(a.substr(a.size() - tail.size()), tail);
  return a.substr(head.size(), a.size() - head.size() - tail.size());
}

TEST(SplitLibraryPram, TheThreePartsOfACatalogueText) {
  const std::string pram =
      "函数原型:|  变量 结果 = 截取(变量 文本, 变量 开始)  \r\n函数说明:|  从文本中取字符 \r\n  文本:原文本\t\r\n"
      "开始:开始位置\r\n返回值:取出的文本\r\n调用例子:|  变量 结果 = 截取(\"abc\", 1)\r\n    输出(结果)\r\n\t// b";
  LibraryFunctionText t = SplitLibraryPram(pram);
  EXPECT_EQ(t.prototype, "变量 结果 = 截取(变量 文本, 变量 开始)");
  EXPECT_EQ(t.description, "从文本中取字符\n文本:原文本\n开始:开始位置\n返回值:取出的文本");
  EXPECT_EQ(t.example, "变量 结果 = 截取(\"abc\", 1)\r\n输出(结果)\r\n// b");
}

TEST(SplitLibraryPram, AMissingLabelEmptiesOnlyItsPart) {
  struct Case {
    const char* pram;
    const char* prototype;
    const char* description;
    const char* example;
  };
  const Case cases[] = {
      {"函数说明:|说明\r\n调用例子:|例子", "", "说明", "例子"},
      {"函数原型:|原型\r\n调用例子:|例子", "原型", "", "例子"},
      {"函数原型:|原型\r\n函数说明:|说明", "原型", "说明", ""},
      {"没有标签的文本", "", "", ""},
      {"", "", "", ""},
      {"函数原型:", "", "", ""},
      {"调用例子:|例子\r\n函数原型:|原型", "原型", "", "例子\r\n"},
      {"函数原型:|一函数原型:|二\r\n函数说明:|说明", "一函数原型:|二", "说明", ""},
  };
  for (const Case& c : cases) {
    LibraryFunctionText t = SplitLibraryPram(c.pram);
    EXPECT_EQ(t.prototype, c.prototype) << c.pram;
    EXPECT_EQ(t.description, c.description) << c.pram;
    EXPECT_EQ(t.example, c.example) << c.pram;
  }
}

TEST(SplitWin32Pram, DescriptionParametersAndReturnValue) {
  struct Case {
    const char* block;
    const char* description;
    const char* parameters;
    const char* returnValue;
  };
  const Case cases[] = {
      {"只有一行", "", "", "只有一行"},
      {"功能\r\n返回值:句柄", "功能", "", "返回值:句柄"},
      {" 功能 \r\n a:甲 \r\n b:乙\r\n 返回值:无 ", "功能", "a:甲\r\nb:乙", "返回值:无"},
  };
  for (const Case& c : cases) {
    Win32FunctionText t =
        SplitWin32Pram(std::string("函数原型:| HWND F(); \r\n函数说明:|") + c.block + "\r\n调用例子:|F();");
    EXPECT_EQ(t.prototype, "HWND F();") << c.block;
    EXPECT_EQ(t.description, c.description) << c.block;
    EXPECT_EQ(t.parameters, c.parameters) << c.block;
    EXPECT_EQ(t.returnValue, c.returnValue) << c.block;
    EXPECT_EQ(t.example, "F();") << c.block;
  }
}

TEST(SplitWin32Pram, ExampleLinesEndInOneCrLf) {
  Win32FunctionText t = SplitWin32Pram("函数原型:|p\r\n函数说明:|d\r\n调用例子:|\r\n  HWND h = F();\r\n\tif (h) {\n    G(h);\r\n  }  ");
  EXPECT_EQ(t.example, "HWND h = F();\r\nif (h) {\r\nG(h);\r\n}");
}

TEST(FillPage, PrototypeKeywordsAreBlue) {
  FunctionPage p = FillPage("ns", "取文本", "变量 返回值 = 取文本(变量 句柄)", "", "");
  EXPECT_EQ(p.function, "<a ID=Function target=_blank >" + Span(kBlue, "变量 ") + "返回值 = 取文本(" + Span(kBlue, "变量 ") +
                            "句柄)</a> ");
  EXPECT_EQ(FillPage("", "", "var a = f(var b)", "", "").function,
            "<a ID=Function target=_blank >" + Span(kBlue, "var ") + "a = f(" + Span(kBlue, "var ") + "b)</a> ");
}

TEST(FillPage, DescriptionAndParameterRows) {
  const std::string tableHead =
      "<a id=FunctionParamsDescription class=textBox target=_blank>\t\t\t\t\t\t<table width=\"100%\" border=\"0\" "
      "cellpadding=\"0\" cellspacing=\"0\">\t\t\t\t\t\t";
  FunctionPage p = FillPage("", "", "", "取窗口标题\n句柄:窗口句柄\n长度:最大长度", "");
  EXPECT_EQ(p.description, "<a id=FunctionDescription class=textBox target=_blank>取窗口标题</a>");
  EXPECT_EQ(p.parametersDescription,
            tableHead +
                "<tr><td width=\"10%\" style=\" padding:2px 0;color:#06C; \">句柄</td><td>窗口句柄</td></tr>"
                "<tr><td width=\"10%\" style=\" padding:2px 0;color:#06C; \">长度</td><td>最大长度</td></tr>"
                "</table></a>");
  FunctionPage one = FillPage("", "", "", "只有一行\r", "");
  EXPECT_EQ(one.description, "<a id=FunctionDescription class=textBox target=_blank>只有一行</a>");
  EXPECT_EQ(one.parametersDescription, tableHead + "</table></a>");
  // A line without a colon: an empty name and the whole line; carriage
  // returns end a line when no line feed is left.
  FunctionPage cr = FillPage("", "", "", "概要\n无冒号\ra:b:c", "");
  EXPECT_EQ(cr.parametersDescription,
            tableHead +
                "<tr><td width=\"10%\" style=\" padding:2px 0;color:#06C; \"></td><td>无冒号</td></tr>"
                "<tr><td width=\"10%\" style=\" padding:2px 0;color:#06C; \">a</td><td>b:c</td></tr>"
                "</table></a>");
}

TEST(FillPage, ExampleColouring) {
  struct Case {
    std::string example;
    std::string page;
  };
  const Case cases[] = {
      {"x=10", "x=" + Span(kTeal, "10")},
      {"x10", "x10"},
      {"x = 0xFF", "x = " + Span(kTeal, "0") + "xFF"},
      {"颜色=#FF00FF", "颜色=" + Span(kTeal, "#FF00FF")},
      {"a = 3.14 + 2", "a = " + Span(kTeal, "3.14") + " + " + Span(kTeal, "2")},
      {"10", "10"},
      {"f(1)\r\n2", "f(" + Span(kTeal, "1") + ")<br/>" + Span(kTeal, "2")},
      {"x = 1 // 注释", "x = " + Span(kTeal, "1") + " " + Span(kGreen, "// 注释")},
      {"a // 一\r\nb", "a " + Span(kGreen, "// 一") + "<br/>b"},
      {"f(\"甲\")\n g(\"甲\")", "f(" + Span(kRed, "\"甲\"") + ")<br/> g(" + Span(kRed, "\"甲\"") + ")"},
      {"s = \"1 2\" + 3", "s = " + Span(kRed, "\"1 2\"") + " + " + Span(kTeal, "3")},
      {"\"open", Span(kRed, "\"open")},
      {"变量 i = 0", Span(kBlue, "变量 ") + "i = " + Span(kTeal, "0")},
      {"如果 a\r\n结束\r\n", Span(kBlue, "如果") + " a<br/>" + Span(kBlue, "结束") + "<br/>"},
      {"if a\r\nend\r\n", Span(kBlue, "if") + " a<br/>" + Span(kBlue, "end") + "<br/>"},
      {"elseif", Span(kBlue, "else") + Span(kBlue, "if")},
      {"a < 5 & b > 1", "a &lt; " + Span(kTeal, "5") + " &amp; b &gt; " + Span(kTeal, "1")},
      {"i<len // <br/> 不是换行", "i&lt;len " + Span(kGreen, "// &lt;br/&gt; 不是换行")},
      {"#", "#"},
      {"x=#", "x=#"},
      {"//", Span(kGreen, "//")},
  };
  for (const Case& c : cases) EXPECT_EQ(ExampleOf(c.example), c.page) << c.example;
}

TEST(FunctionPage, PageHoldsTheLabelsTheElementsAndTheCopyLink) {
  FunctionPage p = FillPage("", "", "原型", "说明", "例子");
  const std::string html = FunctionPageHtml(p);
  for (const std::string& piece :
       {std::string("功能原型"), std::string("功能说明"), std::string("功能举例"), std::string("复制代码"), p.function,
        p.description, p.parametersDescription, p.example, std::string(kCopyExampleHref)})
    EXPECT_NE(html.find(piece), std::string::npos) << piece;
}

TEST(FunctionPage, ExamplePlainText) {
  EXPECT_EQ(ExamplePlainText("a\r\nb\rc\nd"), "a\nb\nc\nd");
  EXPECT_EQ(ExamplePlainText(""), "");
}

}  // namespace
