// What a compiled block may make the run time allocate: the claims of a block
// are checked against its own length, and the calls in progress together hold
// at most kMaxStackBytes, whatever their functions declare.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "block_payload.h"
#include "bytecode.h"
#include "qlib/qlib.h"
#include "qlib/runtime.h"
#include "test_util.h"

namespace {

using namespace qlib;

class Quiet : public DebugHooks {
 public:
  void print(const std::u16string& text, int, int) override { out += text; }
  std::u16string out;
};

FunctionCode Function(std::u16string name, int32_t locals, int32_t maxStack, std::vector<int32_t> code) {
  FunctionCode f;
  f.name = std::move(name);
  f.locals = locals;
  f.maxStack = maxStack;
  f.code = std::move(code);
  return f;
}

// Top-level code calling f; f declares `locals` slots and calls itself.
Program SelfCalling(int32_t locals) {
  Program p;
  p.files = {u"/p/main.q"};
  p.functions.push_back(Function(u"", 0, 1, {OP_LINE, 1, OP_CALL, 1, 0, OP_POP, OP_RETURN_NULL}));
  p.functions.push_back(Function(u"f", locals, 1, {OP_LINE, 2, OP_CALL, 1, 0, OP_RETURN}));
  p.initOrder = {0};
  return p;
}

RunResult RunBlock(const std::vector<uint8_t>& block) {
  std::shared_ptr<Program> program;
  std::u16string error;
  EXPECT_TRUE(DecodeBlock(block.data(), block.size(), 0, program, error)) << U8(error);
  Quiet hooks;
  return program ? qlib::Run(*program, hooks) : RunResult{false, 0, error};
}

const std::string kTooBig = "函数调用占用的栈太大(超过64MB), 可能是无穷递归";
const std::string kTooDeep = "函数调用嵌套太深(超过10000层), 可能是无穷递归";

}  // namespace

// The block of the corpus: two functions, f with 1<<20 slots calling itself.
// Without the cap it asked for gigabytes before running out of memory.
TEST(StackLimit, BlocksWithHugeFunctionsStopWithARunTimeError) {
  struct Case {
    int32_t locals;
    std::string error;
  } cases[] = {
      {1 << 20, kTooBig},   // a few calls reach the cap
      {100000, kTooBig},    // some dozens of calls
      {1000, kTooBig},      // 4,000 calls of 16 kB each
      {100, kTooDeep},      // small functions hit the nesting limit first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locals);
    const auto block = EncodeBlock(SelfCalling(c.locals), Q_PLATFORM_ANDROID, 0, nullptr);
    const RunResult r = RunBlock(block);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(U8(r.error), "/p/main.q 行号:2 错误信息:" + c.error);
  }
}

TEST(StackLimit, TheCorpusBlockIsThatBlock) {
  const auto block = EncodeBlock(SelfCalling(1 << 20), Q_PLATFORM_ANDROID, 0, nullptr);
  std::ifstream in(std::string(QLIB_BLOCK_CORPUS) + "/huge_locals_recursion.qis", std::ios::binary);
  const std::vector<uint8_t> saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(saved, block);
  const RunResult r = RunBlock(saved);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(U8(r.error).find(kTooBig), std::string::npos) << U8(r.error);
}

// The cap leaves room for what scripts really do: deep recursion of ordinary
// functions, and a top level with many variables.
TEST(StackLimit, OrdinaryProgramsStayWellBelowTheCap) {
  std::u16string locals;
  for (int i = 0; i < 200; ++i) locals += u" var v" + Utf8ToWide(std::to_string(i)) + u" = n\n";
  const std::u16string source = u"function f(n)\n" + locals +
                                u" if(n == 0)\n  return 0\n end\n return f(n - 1) + 1\nend\nprint(f(9990))";
  const auto c = CompileSources({{u"/p/main.q", source}});
  ASSERT_TRUE(c.program) << U8(c.error);
  Quiet hooks;
  const RunResult r = qlib::Run(*c.program, hooks);
  EXPECT_TRUE(r.ok) << U8(r.error);
  EXPECT_EQ(U8(hooks.out), "9990");
}

// Every count a payload claims is backed by its bytes, and the operand stack
// a function claims by its code: a short payload cannot claim millions.
TEST(BlockClaims, ClaimsBeyondTheBlocksOwnLengthAreRefused) {
  const auto good = EncodeBlock(SelfCalling(4), Q_PLATFORM_ANDROID, 0, nullptr);
  const std::vector<uint8_t> payload(good.begin() + kBlockHeaderSize, good.end());
  std::shared_ptr<Program> program;
  ASSERT_TRUE(DecodeBlockPayload(payload.data(), payload.size(), program));
  // Offsets of the counts in this payload: files, constants, globals, run-time names, functions.
  const size_t files = 0, constants = 4 + 4 + 2 * 9, globals = constants + 4, builtins = globals + 4,
               functions = builtins + 4;
  for (size_t at : {files, constants, globals, builtins, functions}) {
    for (uint32_t claim : {0x7FFFFFFFu, 0xFFFFFFFFu, 0x01000000u}) {
      SCOPED_TRACE(std::to_string(at) + " " + std::to_string(claim));
      std::vector<uint8_t> bad = payload;
      for (int i = 0; i < 4; ++i) bad[at + i] = uint8_t(claim >> (8 * i));
      EXPECT_FALSE(DecodeBlockPayload(bad.data(), bad.size(), program));
    }
  }
  struct Case {
    int32_t maxStack;
    bool accepted;
  } stacks[] = {{1, true}, {2 * 6, true}, {2 * 6 + 1, false}, {1 << 20, false}};
  for (const Case& c : stacks) {
    Program p = SelfCalling(4);
    p.functions[1].maxStack = c.maxStack;
    std::u16string why;
    EXPECT_EQ(VerifyProgram(p, why), c.accepted) << c.maxStack << " " << U8(why);
  }
}
