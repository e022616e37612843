#include "bytecode.h"

#include <algorithm>

#include "builtins.h"

namespace qlib {

int OperandCount(int32_t op) {
  switch (op) {
    case OP_LINE: case OP_PUSH_INT: case OP_PUSH_CONST:
    case OP_LOAD_LOCAL: case OP_STORE_LOCAL: case OP_LOAD_GLOBAL: case OP_STORE_GLOBAL:
    case OP_JUMP: case OP_JUMP_IF_FALSE: case OP_JUMP_IF_TRUE: case OP_NEW_ARRAY:
      return 1;
    case OP_INC_LOCAL: case OP_CALL: case OP_CALL_BUILTIN:
      return 2;
    default:
      return 0;
  }
}

namespace {

// Values an instruction takes from the stack.
int Inputs(const int32_t* ins) {
  switch (ins[0]) {
    case OP_STORE_LOCAL: case OP_STORE_GLOBAL: case OP_POP: case OP_NEG: case OP_NOT:
    case OP_BITNOT: case OP_JUMP_IF_FALSE: case OP_JUMP_IF_TRUE: case OP_NEW_ARRAY_SIZED:
    case OP_RETURN:
      return 1;
    case OP_DUP2: case OP_ADD: case OP_SUB: case OP_MUL: case OP_DIV: case OP_MOD:
    case OP_BITAND: case OP_BITOR: case OP_BITXOR: case OP_EQ: case OP_NE: case OP_LT:
    case OP_LE: case OP_GT: case OP_GE: case OP_INDEX_GET:
      return 2;
    case OP_INDEX_SET:
      return 3;
    case OP_NEW_ARRAY:
      return ins[1];
    case OP_CALL: case OP_CALL_BUILTIN:
      return ins[2];
    default:
      return 0;
  }
}

bool Fail(std::u16string& why, const std::u16string& function, const char16_t* what) {
  why = (function.empty() ? std::u16string(u"顶层代码") : u"函数 " + function) + u": " + what;
  return false;
}

constexpr int32_t kMaxSlots = 1 << 20;

// Every cycle of the code passes through a statement start (OP_LINE), so the
// debugger can stop in every loop and a host can count statements. Checked as:
// the instructions other than OP_LINE form no cycle. Needs verified jumps.
bool EveryLoopHasAStopPoint(const FunctionCode& fn) {
  const auto size = static_cast<int32_t>(fn.code.size());
  enum : uint8_t { kNew, kOpen, kDone };
  std::vector<uint8_t> state(size, kNew);
  auto successors = [&](int32_t pc, int32_t out[2]) {
    const int32_t op = fn.code[pc];
    int n = 0;
    if (op == OP_JUMP || op == OP_JUMP_IF_FALSE || op == OP_JUMP_IF_TRUE) out[n++] = fn.code[pc + 1];
    if (op != OP_JUMP && op != OP_RETURN && op != OP_RETURN_NULL) {
      const int32_t next = pc + 1 + OperandCount(op);
      if (next < size) out[n++] = next;
    }
    return n;
  };
  struct Item {
    int32_t pc;
    int next;  // successors handled so far
  };
  std::vector<Item> path;
  for (int32_t root = 0; root < size; root += 1 + OperandCount(fn.code[root])) {
    if (state[root] != kNew || fn.code[root] == OP_LINE) continue;
    path.push_back({root, 0});
    state[root] = kOpen;
    while (!path.empty()) {
      Item& top = path.back();
      int32_t succ[2];
      const int n = successors(top.pc, succ);
      if (top.next == n) {
        state[top.pc] = kDone;
        path.pop_back();
        continue;
      }
      const int32_t s = succ[top.next++];
      if (fn.code[s] == OP_LINE || state[s] == kDone) continue;
      if (state[s] == kOpen) return false;
      state[s] = kOpen;
      path.push_back({s, 0});
    }
  }
  return true;
}

}  // namespace

int StackEffect(const int32_t* ins) {
  int outputs;
  switch (ins[0]) {
    case OP_LINE: case OP_STORE_LOCAL: case OP_STORE_GLOBAL: case OP_INC_LOCAL: case OP_POP:
    case OP_JUMP: case OP_JUMP_IF_FALSE: case OP_JUMP_IF_TRUE: case OP_INDEX_SET:
    case OP_RETURN: case OP_RETURN_NULL:
      outputs = 0;
      break;
    case OP_DUP2:
      outputs = 4;
      break;
    default:
      outputs = 1;
      break;
  }
  return outputs - Inputs(ins);
}

bool VerifyProgram(Program& program, std::u16string& why) {
  const auto nFunctions = static_cast<int64_t>(program.functions.size());
  const auto nConstants = static_cast<int64_t>(program.constants.size());
  const auto nGlobals = static_cast<int64_t>(program.globals.size());
  const auto nFiles = static_cast<int64_t>(program.files.size());

  program.builtins.clear();
  for (const auto& name : program.builtinNames) {
    const Builtin* b = FindBuiltin(name);
    program.builtins.push_back(b ? b : MissingBuiltin());
  }
  for (const Value& c : program.constants)
    if (!c.IsInt() && !c.IsFloat() && !c.IsString()) {
      why = u"常量表损坏";
      return false;
    }

  for (const FunctionCode& fn : program.functions) {
    const std::u16string& name = fn.name;
    if (fn.file < 0 || fn.file >= nFiles) return Fail(why, name, u"文件编号无效");
    if (fn.params < 0 || fn.required < 0 || fn.required > fn.params || fn.locals < fn.params ||
        fn.locals > kMaxSlots || fn.maxStack < 0 || fn.maxStack > kMaxSlots ||
        static_cast<int64_t>(fn.defaults.size()) != fn.params - fn.required)
      return Fail(why, name, u"参数或变量个数无效");
    for (int32_t d : fn.defaults)
      if (d < 0 || d >= nConstants) return Fail(why, name, u"默认值无效");
    const auto size = static_cast<int64_t>(fn.code.size());
    if (size == 0) return Fail(why, name, u"没有代码");
    for (const LocalInfo& l : fn.debugLocals)
      if (l.slot < 0 || l.slot >= fn.locals || l.startPc < 0 || l.endPc > size || l.startPc > l.endPc)
        return Fail(why, name, u"调试信息无效");

    // Instruction boundaries and operands.
    std::vector<uint8_t> start(size, 0);
    int32_t last = 0;
    for (int64_t pc = 0; pc < size;) {
      const int32_t op = fn.code[pc];
      if (op < 0 || op >= OP_COUNT) return Fail(why, name, u"指令无效");
      if (pc + OperandCount(op) >= size) return Fail(why, name, u"指令不完整");
      start[pc] = 1;
      last = static_cast<int32_t>(pc);
      pc += 1 + OperandCount(op);
    }
    for (int64_t pc = 0; pc < size; pc += 1 + OperandCount(fn.code[pc])) {
      const int32_t* ins = &fn.code[pc];
      const int32_t a = OperandCount(ins[0]) > 0 ? ins[1] : 0;
      switch (ins[0]) {
        case OP_PUSH_CONST:
          if (a < 0 || a >= nConstants) return Fail(why, name, u"常量编号无效");
          break;
        case OP_LOAD_LOCAL: case OP_STORE_LOCAL: case OP_INC_LOCAL:
          if (a < 0 || a >= fn.locals) return Fail(why, name, u"变量编号无效");
          break;
        case OP_LOAD_GLOBAL: case OP_STORE_GLOBAL:
          if (a < 0 || a >= nGlobals) return Fail(why, name, u"全局变量编号无效");
          break;
        case OP_JUMP: case OP_JUMP_IF_FALSE: case OP_JUMP_IF_TRUE:
          if (a < 0 || a >= size || !start[a]) return Fail(why, name, u"跳转目标无效");
          break;
        case OP_NEW_ARRAY:
          if (a < 0) return Fail(why, name, u"数组元素个数无效");
          break;
        case OP_CALL: {
          if (a < 0 || a >= nFunctions) return Fail(why, name, u"函数编号无效");
          const FunctionCode& target = program.functions[a];
          if (ins[2] < target.required || ins[2] > target.params)
            return Fail(why, name, u"调用的参数个数无效");
          break;
        }
        case OP_CALL_BUILTIN: {
          if (a < 0 || a >= static_cast<int64_t>(program.builtins.size()))
            return Fail(why, name, u"运行库函数编号无效");
          const Builtin* b = program.builtins[a];
          if (ins[2] < b->minArgs || (b->maxArgs >= 0 && ins[2] > b->maxArgs) || ins[2] < 0)
            return Fail(why, name, u"调用的参数个数无效");
          break;
        }
        default:
          break;
      }
    }
    const int32_t lastOp = fn.code[last];
    if (lastOp != OP_RETURN && lastOp != OP_RETURN_NULL && lastOp != OP_JUMP)
      return Fail(why, name, u"代码没有以返回结束");

    // Stack heights: the same on every path to an instruction, never below
    // what it takes, never above maxStack.
    std::vector<int32_t> height(size, -1);
    std::vector<int32_t> work = {0};
    height[0] = 0;
    auto reach = [&](int32_t pc, int32_t h) {
      if (height[pc] == -1) {
        height[pc] = h;
        work.push_back(pc);
        return true;
      }
      return height[pc] == h;
    };
    while (!work.empty()) {
      const int32_t pc = work.back();
      work.pop_back();
      const int32_t* ins = &fn.code[pc];
      const int32_t h = height[pc];
      if (h < Inputs(ins)) return Fail(why, name, u"操作数栈不足");
      const int32_t next = h + StackEffect(ins);
      if (next > fn.maxStack) return Fail(why, name, u"操作数栈超出声明的大小");
      const int32_t op = ins[0];
      const int32_t follow = pc + 1 + OperandCount(op);
      if (op == OP_JUMP || op == OP_JUMP_IF_FALSE || op == OP_JUMP_IF_TRUE)
        if (!reach(ins[1], next)) return Fail(why, name, u"各路径的操作数栈高度不一致");
      if (op != OP_JUMP && op != OP_RETURN && op != OP_RETURN_NULL) {
        if (follow >= size) return Fail(why, name, u"代码没有以返回结束");
        if (!reach(follow, next)) return Fail(why, name, u"各路径的操作数栈高度不一致");
      }
    }
    // No instruction raises the stack by more than two values (OP_DUP2), so
    // a larger claim is not backed by the code and only asks for memory.
    if (fn.maxStack > 2 * size) return Fail(why, name, u"操作数栈超出代码所需的大小");
  }

  for (const FunctionCode& fn : program.functions)
    if (!EveryLoopHasAStopPoint(fn)) return Fail(why, fn.name, u"循环中没有语句");

  for (int32_t f : program.initOrder)
    if (f < 0 || f >= nFunctions || program.functions[f].required != 0) {
      why = u"入口代码无效";
      return false;
    }
  if (program.entry != -1 &&
      (program.entry < 0 || program.entry >= nFunctions || program.functions[program.entry].required != 0)) {
    why = u"入口函数无效";
    return false;
  }
  return true;
}

}  // namespace qlib
