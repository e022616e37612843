// Runs a fuzzed program safely: never when it could touch files or sleep,
// and only for a bounded number of statements.
#pragma once

#include <string>

#include "bytecode.h"
#include "qlib/runtime.h"

namespace fuzz {

struct Budget {};

class BoundedHooks : public qlib::DebugHooks {
 public:
  void print(const std::u16string&, int, int) override {}
  bool debugging() override { return true; }
  bool isBreakpoint(int, int) override {
    Count();
    return statements % 97 == 0;  // pause now and then to build the variables dump
  }
  qlib::DebugCommand paused(int, const std::u16string&, int, const std::u16string&) override {
    Count();  // while stepping, every statement pauses without asking isBreakpoint
    return statements % 2 ? qlib::DebugCommand::Step : qlib::DebugCommand::Continue;
  }
  void Count() {
    if (++statements > limit) throw Budget{};
  }
  int statements = 0;
  int limit = 300;
};

inline bool SafeToRun(const qlib::Program& p) {
  static const char16_t* const kRefused[] = {u"readfile", u"writefile", u"appendfile",
                                             u"fileexists", u"deletefile", u"sleep",
                                             u"读文件", u"写文件", u"追加文件", u"文件存在",
                                             u"删除文件", u"等待"};
  for (const auto& name : p.builtinNames)
    for (const char16_t* r : kRefused)
      if (name == r) return false;
  return true;
}

// Arrays of a given size may take up to 64 MB each: a program that builds
// them gets fewer statements, so one input stays well under a second.
inline bool BuildsSizedArrays(const qlib::Program& p) {
  for (const auto& fn : p.functions)
    for (size_t pc = 0; pc < fn.code.size(); pc += 1 + qlib::OperandCount(fn.code[pc]))
      if (fn.code[pc] == qlib::OP_NEW_ARRAY_SIZED) return true;
  return false;
}

inline void RunBounded(const qlib::Program& p) {
  if (!SafeToRun(p)) return;
  BoundedHooks hooks;
  if (BuildsSizedArrays(p)) hooks.limit = 20;
  try {
    qlib::Run(p, hooks);
  } catch (const Budget&) {
  }
}

}  // namespace fuzz
