// The checks a compiled program from outside must pass before it runs.
#include <gtest/gtest.h>

#include "bytecode.h"
#include "test_util.h"

namespace {

using namespace qlib;

Program OneFunction(std::vector<int32_t> code, int32_t maxStack = 4, int32_t locals = 1) {
  Program p;
  p.files = {u"/p/main.q"};
  p.constants = {Value::String(u"c")};
  p.globals = {u"g"};
  FunctionCode f;
  f.locals = locals;
  f.maxStack = maxStack;
  f.code = std::move(code);
  p.functions.push_back(std::move(f));
  p.initOrder = {0};
  return p;
}

TEST(Verifier, AcceptsSoundCode) {
  Program p = OneFunction({OP_LINE, 1, OP_PUSH_CONST, 0, OP_STORE_GLOBAL, 0, OP_JUMP, 0});
  std::u16string why;
  EXPECT_TRUE(VerifyProgram(p, why)) << U8(why);
}

TEST(Verifier, RefusesBadCode) {
  struct Case {
    std::vector<int32_t> code;
    const char* why;
  } cases[] = {
      {{OP_PUSH_CONST, 1, OP_RETURN}, "常量编号无效"},
      {{OP_LOAD_LOCAL, 1, OP_RETURN}, "变量编号无效"},
      {{OP_LOAD_GLOBAL, 1, OP_RETURN}, "全局变量编号无效"},
      {{OP_JUMP, 1, OP_RETURN_NULL}, "跳转目标无效"},           // into an operand
      {{OP_JUMP, 99}, "跳转目标无效"},
      {{OP_POP, OP_RETURN_NULL}, "操作数栈不足"},
      {{OP_PUSH_NULL, OP_PUSH_NULL, OP_PUSH_NULL, OP_PUSH_NULL, OP_PUSH_NULL, OP_RETURN_NULL}, "操作数栈超出声明的大小"},
      {{OP_PUSH_TRUE, OP_JUMP_IF_FALSE, 5, OP_PUSH_NULL, OP_PUSH_NULL, OP_RETURN_NULL}, "各路径的操作数栈高度不一致"},
      {{OP_PUSH_NULL}, "代码没有以返回结束"},
      {{OP_PUSH_INT}, "指令不完整"},
      {{77}, "指令无效"},
      {{OP_CALL, 5, 0, OP_RETURN_NULL}, "函数编号无效"},
      {{OP_CALL_BUILTIN, 0, 0, OP_RETURN_NULL}, "运行库函数编号无效"},
      {{OP_PUSH_NULL, OP_POP, OP_JUMP, 0}, "循环中没有语句"},
      {{}, "没有代码"},
  };
  for (const Case& c : cases) {
    Program p = OneFunction(c.code);
    std::u16string why;
    EXPECT_FALSE(VerifyProgram(p, why)) << c.why;
    EXPECT_NE(U8(why).find(c.why), std::string::npos) << U8(why);
  }
}

TEST(Verifier, RefusesBadTables) {
  std::u16string why;
  Program p = OneFunction({OP_RETURN_NULL});
  p.functions[0].params = 2;  // more parameters than slots
  EXPECT_FALSE(VerifyProgram(p, why));
  p = OneFunction({OP_RETURN_NULL});
  p.initOrder = {3};
  EXPECT_FALSE(VerifyProgram(p, why));
  p = OneFunction({OP_RETURN_NULL});
  p.functions[0].debugLocals.push_back({u"x", 5, 0, 1});
  EXPECT_FALSE(VerifyProgram(p, why));
}

}  // namespace
