#include "qlib/runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_util.h"

namespace {

using qlib::CompileResult;
using qlib::DebugCommand;
using qlib::DebugHooks;
using qlib::RunResult;

const std::u16string kPath = u"/p/main.q";

class RecordingHooks : public DebugHooks {
 public:
  void print(const std::u16string& text, int file, int line) override {
    if (!out.empty()) out += u'\n';
    out += text;
    printFile = file;
    printLine = line;
  }
  std::u16string out;
  int printFile = -1;
  int printLine = -1;
};

CompileResult Compile(const std::u16string& source) {
  return qlib::CompileSources({{kPath, source}});
}

struct Outcome {
  std::string output;
  std::string error;
};

Outcome RunText(const std::u16string& source) {
  const CompileResult c = Compile(source);
  if (!c.program) return {"", "compile: " + U8(c.error)};
  RecordingHooks hooks;
  const RunResult r = qlib::Run(*c.program, hooks);
  return {U8(hooks.out), r.ok ? std::string() : U8(r.error)};
}

TEST(Runtime, Programs) {
  struct Case {
    std::u16string source;
    std::string output;
  } cases[] = {
      {u"print(1 + 2 * 3, \" \", (1 + 2) * 3, \" \", 7 / 2, \" \", 7 % 3, \" \", -7 / 2)", "7 9 3 1 -3"},
      {u"print(1.5 + 1, \" \", 10 / 4.0, \" \", 2.0)", "2.5 2.5 2.0"},
      {u"print(\"a\" + 1 + 2, \" \", 1 + 2 + \"a\")", "a12 3a"},
      {u"print(1 < 2, 2 <= 1, \"a\" < \"b\", 1 == 1.0, \"1\" == 1, !0, 3 != 4)",
       "truefalsetruetruefalsetruetrue"},
      {u"print(true && false, true || false, 0 || \"x\", 6 & 3, 6 | 3, 6 ^ 3, ~0)",
       "falsetruetrue275-1"},
      {u"var a = 1\nvar b\nprint(a, b, typeof(b), typeof(a))", "1空整型"},
      {u"变量 x = 3\n如果(x > 2)\n  输出(\"大\")\n否则\n  输出(\"小\")\n结束", "大"},
      {u"var x = 5\nif(x < 0)\nprint(\"neg\")\nelseif(x < 3)\nprint(\"small\")\nelseif(x < 10)\nprint(\"mid\")\n"
       u"else\nprint(\"big\")\nend",
       "mid"},
      {u"var i = 0\nvar s = \"\"\nwhile(i < 10)\n i++\n if(i % 2 == 0)\n  continue\n end\n if(i > 7)\n  break\n end\n"
       u" s += i\nend\nprint(s)",
       "1357"},
      {u"var s = 0\nfor(var i = 0; i < 5; i++)\n s = s + i\nend\nprint(s)", "10"},
      {u"var s = \"\"\n遍历(变量 i = 3; i > 0; i--)\n s = s + i\n结束\n输出(s)", "321"},
      {u"var s = \"\"\nfor(var i = 0; i < 6; i += 1)\n if(i == 1)\n  continue\n end\n if(i == 4)\n  break\n end\n s += i\nend\n"
       u"print(s)",
       "023"},
      {u"function f(x)\n select(x)\n  case 1, 2:\n   return \"low\"\n  case \"s\"\n   return \"str\"\n  default\n   return \"other\"\n end\nend\n"
       u"print(f(1), f(2), f(\"s\"), f(9))",
       "lowlowstrother"},
      {u"var n = 0\nfor(var i = 0; i < 3; i++)\n select(i)\n  case 1\n   break\n   n = 100\n  default\n   n += 1\n end\nend\nprint(n)",
       "2"},
      {u"function fib(n)\n if(n < 2)\n  return n\n end\n return fib(n - 1) + fib(n - 2)\nend\nprint(fib(20))", "6765"},
      {u"function add(a, b = 10, c = \"!\")\n return a + b + c\nend\nprint(add(1), add(1, 2), add(1, 2, \"?\"))", "11!3!3?"},
      {u"var a = array(1, 2, 3)\na[1] = 20\na[5] = 6\nprint(len(a), a, a[1])", "6[1, 20, 3, , , 6]20"},
      {u"array a[3]\na[0] += 5\na[0]++\nprint(a)", "[6, , ]"},
      {u"array g\nfunction put(v)\n push(g, v)\nend\nput(1)\nput(\"x\")\nprint(g, len(g))", "[1, \"x\"]2"},
      {u"var m = array(array(1, 2), array(3, 4))\nm[1][0] = 30\nprint(m[1][0] + m[0][1])", "32"},
      {u"var a = array(1)\nvar b = a\nb[0] = 9\nprint(a[0])", "9"},
      {u"var s = \"你好世界\"\nprint(len(s), substr(s, 1, 2), left(s, 1), right(s, 1), s[3])", "4好世你界界"},
      {u"print(find(\"abcabc\", \"c\"), find(\"abcabc\", \"c\", 3), find(\"abc\", \"z\"), replace(\"a-b-c\", \"-\", \"+\"))",
       "25-1a+b+c"},
      {u"print(upper(\"abC\"), lower(\"ABc\"), \"[\" + trim(\"  x \") + \"]\", join(split(\"a,b,c\", \",\"), \"|\"))",
       "ABCabc[x]a|b|c"},
      {u"print(int(\"42abc\"), int(3.9), float(\"2.5\"), str(12) + 1, chr(20013), asc(\"A\"))", "4232.5121中65"},
      {u"print(abs(-3), sqrt(16), pow(2, 10), floor(2.7), ceil(2.1), round(2.5), min(3, 1, 2), max(1, 5.5))",
       "34.01024.023315.5"},
      {u"var a = array(3, 1, 2)\nsort(a)\nprint(a, indexof(a, 2), pop(a), a)\ninsert(a, 0, 0)\nprint(remove(a, 1), a)",
       "[1, 2]13[1, 2]\n1[0, 2]"},
      {u"var r = random(5, 5)\nprint(r, time() > 0, tickcount() >= 0, len(date()))", "5truetrue19"},
      {u"print(\"a\\tb\\\"c\\\\\")", "a\tb\"c\\"},
      {u"print(\"x\"); print(\"y\")", "x\ny"},
      {u"var x = 1\nif(x) print(\"one-line\") end", "one-line"},
      {u"print(9223372036854775807 + 1)", "-9223372036854775808"},
      {u"print(0x10 + 1, 1e3, -2147483649)", "171000.0-2147483649"},
      {u"function 执行()\n 输出(\"entry\")\nend\n输出(\"top\")", "top\nentry"},
      {u"print(\"before\")\nexit(3)\nprint(\"after\")", "before"},
      {u"var a = 1\nfunction f()\n var a = 2\n if(true)\n  var a = 3\n  print(a)\n end\n print(a)\nend\nf()\nprint(a)", "3\n2\n1"},
      {u"print(array(1, 2)[1], (\"ab\")[0])", "2a"},
      {u"messagebox(\"hi\")\n信息框(\"内容\", \"标题\")", "hi\n标题: 内容"},
  };
  for (const Case& c : cases) {
    const Outcome o = RunText(c.source);
    EXPECT_EQ(o.error, "") << U8(c.source);
    EXPECT_EQ(o.output, c.output) << U8(c.source);
  }
}

TEST(Runtime, ExitCode) {
  const CompileResult c = Compile(u"exit(3)");
  ASSERT_TRUE(c.program);
  RecordingHooks hooks;
  const RunResult r = qlib::Run(*c.program, hooks);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.exitCode, 3);
}

TEST(Runtime, PrintCarriesItsPlace) {
  const CompileResult c = Compile(u"var a = 1\n\nprint(a)");
  ASSERT_TRUE(c.program);
  RecordingHooks hooks;
  qlib::Run(*c.program, hooks);
  EXPECT_EQ(hooks.printFile, 0);
  EXPECT_EQ(hooks.printLine, 3);
}

TEST(Runtime, RuntimeErrors) {
  struct Case {
    std::u16string source;
    std::string error;
  } cases[] = {
      {u"var a = 0\nprint(1 / a)", "/p/main.q 行号:2 错误信息:除数为零"},
      {u"var a = array(1)\n\nprint(a[3])", "/p/main.q 行号:3 错误信息:数组下标越界: 下标 3, 数组大小 1"},
      {u"var a = 1\na[0] = 1", "/p/main.q 行号:2 错误信息:只有数组的元素可以赋值, 这里是整型"},
      {u"print(\"a\" - 1)", "/p/main.q 行号:1 错误信息:运算类型不匹配: 字符串 - 整型"},
      {u"function f(n)\n return f(n + 1)\nend\nf(0)", "/p/main.q 行号:2 错误信息:函数调用嵌套太深(超过10000层), 可能是无穷递归"},
      {u"function f()\n 线程开启(\"执行\", \"\")\nend\nprint(\"ok\")\nf()", "/p/main.q 行号:2 错误信息:未定义的函数: 线程开启"},
      {u"print(substr(array(), 1))", "/p/main.q 行号:1 错误信息:函数 substr 的第 1 个参数应为文本"},
      {u"function f()\n return 1 % 0\nend\nvar x = 1\nx = f()", "/p/main.q 行号:2 错误信息:除数为零"},
      {u"function f()\n return 1\nend\nvar x = f() / 0", "/p/main.q 行号:4 错误信息:除数为零"},
  };
  for (const Case& c : cases) EXPECT_EQ(RunText(c.source).error, c.error) << U8(c.source);
}

TEST(Compiler, Errors) {
  struct Case {
    std::u16string source;
    std::string error;
  } cases[] = {
      {u"if(1)\nprint(1)\n", "/p/main.q 行号:1 错误信息:缺少 end, 'if' 块没有结束"},
      {u"如果(1)\n", "/p/main.q 行号:1 错误信息:缺少 结束, '如果' 块没有结束"},
      {u"var x\nx = = 1", "/p/main.q 行号:2 错误信息:语法错误: 意外的 '='"},
      {u"print(y)", "/p/main.q 行号:1 错误信息:未定义的变量: y"},
      {u"function f(a)\nend\n\nf(1, 2)", "/p/main.q 行号:4 错误信息:函数 f 最多只有 1 个参数"},
      {u"function f(a, b = 1)\nend\nf()", "/p/main.q 行号:3 错误信息:函数 f 至少需要 1 个参数"},
      {u"print(len())", "/p/main.q 行号:1 错误信息:函数 len 的参数个数不对, 应为 1 个"},
      {u"break", "/p/main.q 行号:1 错误信息:'break' 不在循环或选择语句中"},
      {u"while(1)\nselect(1)\ncase 1\ncontinue\nend\nend\ncontinue", "/p/main.q 行号:7 错误信息:'continue' 不在循环中"},
      {u"if(1)\nfunction f()\nend\nend", "/p/main.q 行号:2 错误信息:函数只能定义在文件的最外层"},
      {u"function f()\nend\nfunction f()\nend", "/p/main.q 行号:3 错误信息:函数重复定义: f"},
      {u"var a\nvar a", "/p/main.q 行号:2 错误信息:全局变量重复定义: a (已在 /p/main.q 第 1 行定义)"},
      {u"function f(a)\nvar a\nend", "/p/main.q 行号:2 错误信息:变量重复定义: a"},
      {u"var x = 1abc", "/p/main.q 行号:1 错误信息:无效的数字 '1abc'"},
      {u"\nprint(\"open)", "/p/main.q 行号:2 错误信息:字符串缺少结束的双引号"},
      {u"var a = 1 2", "/p/main.q 行号:1 错误信息:语句后面有多余的内容: '2'"},
      {u"end", "/p/main.q 行号:1 错误信息:多余的 'end', 没有与之对应的块"},
      {u"else", "/p/main.q 行号:1 错误信息:'else' 没有对应的 如果(if)"},
      {u"var a = 1\na + 1", "/p/main.q 行号:2 错误信息:语法错误: 意外的 '+'"},
      {u"var a = 1\na", "/p/main.q 行号:2 错误信息:无效的语句: 只有赋值、自增自减和函数调用可以单独成为语句"},
      {u"var a\nif(a = 1)\nend", "/p/main.q 行号:2 错误信息:表达式中不能赋值, 比较相等请用 '=='"},
      {u"select(1)\nprint(1)\nend", "/p/main.q 行号:2 错误信息:选择语句中缺少 case, 意外的 'print'"},
      {u"select(1)\ndefault\ncase 2\nend", "/p/main.q 行号:3 错误信息:默认(default) 分支必须是最后一个分支"},
      {u"function f(a = 1, b)\nend", "/p/main.q 行号:1 错误信息:有默认值的参数后面的参数也必须有默认值"},
      {u"function f(a = b)\nend", "/p/main.q 行号:1 错误信息:参数的默认值必须是常量"},
      {u"print(\"\\q\")", "/p/main.q 行号:1 错误信息:字符串中有无效的转义字符"},
      {u"var a = @", "/p/main.q 行号:1 错误信息:无效的字符 '@'"},
      {u"print(1,", "/p/main.q 行号:1 错误信息:语法错误: 意外的 文件结尾"},
      {u"var s = 0\nfor(var i = 0; i < 3 i++)\nend", "/p/main.q 行号:2 错误信息:缺少 ';'"},
  };
  for (const Case& c : cases) {
    const CompileResult r = Compile(c.source);
    EXPECT_FALSE(r.program) << U8(c.source);
    EXPECT_EQ(U8(r.error), c.error) << U8(c.source);
    EXPECT_FALSE(r.nestingGuard);
  }
}

TEST(Compiler, GlobalsAndFunctionsAcrossFiles) {
  const CompileResult c = qlib::CompileSources({
      {u"/p/a.q", u"function show()\n print(shared)\nend\nprint(\"a\")"},
      {u"/p/main.q", u"var shared = \"s\"\nprint(\"main\")\nshow()"},
  });
  ASSERT_TRUE(c.program) << U8(c.error);
  RecordingHooks hooks;
  EXPECT_TRUE(qlib::Run(*c.program, hooks).ok);
  EXPECT_EQ(U8(hooks.out), "a\nmain\ns");
}

TEST(Compiler, NestingGuard) {
  const int n = 100000;
  std::u16string ifs;
  for (int i = 0; i < n; ++i) ifs += u"if(1)\n";
  for (int i = 0; i < n; ++i) ifs += u"end\n";
  std::u16string parens = u"var a = ";
  for (int i = 0; i < n; ++i) parens += u"(";
  parens += u"1";
  for (int i = 0; i < n; ++i) parens += u")";
  std::u16string minus = u"var a = 1\nvar b = ";
  for (int i = 0; i < n; ++i) minus += u"- ";
  minus += u"a";
  std::u16string index = u"var a = array(0)\nvar b = ";
  for (int i = 0; i < n; ++i) index += u"a[";
  index += u"0";
  for (int i = 0; i < n; ++i) index += u"]";
  std::u16string calls = u"function f(x)\n return x\nend\nvar b = ";
  for (int i = 0; i < n; ++i) calls += u"f(";
  calls += u"0";
  for (int i = 0; i < n; ++i) calls += u")";
  for (const std::u16string* source : {&ifs, &parens, &minus, &index, &calls}) {
    const CompileResult r = Compile(*source);
    EXPECT_FALSE(r.program);
    EXPECT_TRUE(r.nestingGuard);
    EXPECT_NE(U8(r.error).find("错误信息:语句或表达式嵌套过多"), std::string::npos) << U8(r.error);
  }
  // Nesting a real program needs compiles.
  std::u16string fine;
  for (int i = 0; i < 200; ++i) fine += u"if(1)\n";
  fine += u"print(\"deep\")\n";
  for (int i = 0; i < 200; ++i) fine += u"end\n";
  EXPECT_EQ(RunText(fine).output, "deep");
}

// ---- debugging

class DebugRecorder : public RecordingHooks {
 public:
  bool debugging() override { return true; }
  void begin(const std::vector<std::u16string>& f) override { files = f; }
  bool isBreakpoint(int file, int line) override {
    for (const auto& b : breakpoints)
      if (b.first == file && b.second == line) return true;
    return false;
  }
  DebugCommand paused(int file, const std::u16string& path, int line, const std::u16string& variables) override {
    stops.push_back({file, line});
    paths.push_back(path);
    dumps.push_back(variables);
    const DebugCommand c = commands.empty() ? DebugCommand::Continue : commands.front();
    if (!commands.empty()) commands.erase(commands.begin());
    return c;
  }
  std::vector<std::u16string> files;
  std::vector<std::pair<int, int>> breakpoints;
  std::vector<DebugCommand> commands;
  std::vector<std::pair<int, int>> stops;
  std::vector<std::u16string> paths;
  std::vector<std::u16string> dumps;
};

const std::u16string kDebugSource =
    u"var a = 5\n"                     // 1
    u"array b = array(1, 2, 3)\n"      // 2
    u"function f(x)\n"                 // 3
    u"  var y = x * 2\n"               // 4
    u"  return y\n"                    // 5
    u"end\n"                           // 6
    u"var c = f(a)\n"                  // 7
    u"for(var i = 0; i < 2; i++)\n"    // 8
    u"  c += i\n"                      // 9
    u"end\n"                           // 10
    u"print(c)\n";                     // 11

std::u16string Field(std::u16string_view s) { return std::u16string(s) + u"\u00A5\u00A6"; }

TEST(Debugger, BreakpointsStepsAndDump) {
  const CompileResult c = Compile(kDebugSource);
  ASSERT_TRUE(c.program) << U8(c.error);
  DebugRecorder hooks;
  hooks.breakpoints = {{0, 5}, {0, 9}};
  hooks.commands = {DebugCommand::Step, DebugCommand::Step, DebugCommand::Continue};
  const RunResult r = qlib::Run(*c.program, hooks);
  ASSERT_TRUE(r.ok) << U8(r.error);
  ASSERT_EQ(hooks.files, std::vector<std::u16string>{kPath});
  // Stop at 5; a step runs the rest of line 7 and stops at the loop's start
  // (line 8), a second step at its condition; then the breakpoint at 9 twice.
  const std::vector<std::pair<int, int>> want = {{0, 5}, {0, 8}, {0, 8}, {0, 9}, {0, 9}};
  EXPECT_EQ(hooks.stops, want);
  EXPECT_EQ(hooks.paths[0], kPath);
  const std::u16string array = u"\u00A9\u00AA" + Field(u"1") + Field(u"2") + Field(u"3") + u"\u00A9\u00AA";
  // Inside f: the locals x and y, then the globals.
  EXPECT_EQ(U8(hooks.dumps[0]), U8(Field(u"y") + Field(u"整型") + Field(u"10") + Field(u"x") +
                                   Field(u"整型") + Field(u"5") + Field(u"a") + Field(u"整型") +
                                   Field(u"5") + Field(u"b") + Field(u"数组") + array +
                                   Field(u"c") + Field(u"空") + Field(u"")));
  // In the loop: i, then the globals with c = 10.
  EXPECT_EQ(U8(hooks.dumps[3]), U8(Field(u"i") + Field(u"整型") + Field(u"0") + Field(u"a") +
                                   Field(u"整型") + Field(u"5") + Field(u"b") + Field(u"数组") +
                                   array + Field(u"c") + Field(u"整型") + Field(u"10")));
  EXPECT_EQ(U8(hooks.out), "11");
}

TEST(Debugger, OneLineLoopStopsEveryRound) {
  const CompileResult c = Compile(u"var i = 0\nwhile(i < 3) i++ end\nprint(i)");
  ASSERT_TRUE(c.program);
  DebugRecorder hooks;
  hooks.breakpoints = {{0, 2}};
  EXPECT_TRUE(qlib::Run(*c.program, hooks).ok);
  // The condition and the body share line 2: one stop for each test of the condition.
  EXPECT_EQ(hooks.stops.size(), 4u);
  EXPECT_EQ(U8(hooks.out), "3");
}

TEST(Debugger, DumpKeepsItsMarksOutOfValues) {
  const CompileResult c = Compile(u"var s = \"x\u00A5\u00A6y\"\nprint(s)");
  ASSERT_TRUE(c.program);
  DebugRecorder hooks;
  hooks.breakpoints = {{0, 2}};
  qlib::Run(*c.program, hooks);
  ASSERT_EQ(hooks.dumps.size(), 1u);
  EXPECT_EQ(hooks.dumps[0], Field(u"s") + Field(u"字符串") + Field(u"x\uFFFD\u00A6y"));
}

TEST(Debugger, UndebuggedRunAsksNothing) {
  const CompileResult c = Compile(kDebugSource);
  ASSERT_TRUE(c.program);
  struct Quiet : DebugRecorder {
    bool debugging() override { return false; }
  } quiet;
  quiet.breakpoints = {{0, 5}};
  EXPECT_TRUE(qlib::Run(*c.program, quiet).ok);
  EXPECT_TRUE(quiet.stops.empty());
  EXPECT_TRUE(quiet.files.empty());
}

}  // namespace
