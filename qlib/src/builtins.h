// The run-time functions scripts call by name (English or Chinese).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "value.h"

namespace qlib {

// A run-time error: ends the run with the message.
struct RuntimeError {
  std::u16string message;
};
// exit(): ends the run with the code.
struct ExitRequest {
  int code;
};

// What a run-time function may ask of the interpreter that calls it.
class CallContext {
 public:
  virtual ~CallContext() = default;
  virtual void Print(const std::u16string& text) = 0;
  [[noreturn]] static void Fail(std::u16string message) { throw RuntimeError{std::move(message)}; }
  [[noreturn]] static void Exit(int code) { throw ExitRequest{code}; }
};

// Longest text and largest array the run time builds; beyond them a run-time error.
constexpr size_t kMaxTextUnits = size_t(1) << 24;
constexpr size_t kMaxArrayItems = size_t(1) << 22;

using BuiltinFunction = Value (*)(CallContext& ctx, Value* args, int argc);

struct Builtin {
  std::u16string_view english;
  std::u16string_view chinese;
  int minArgs;
  int maxArgs;  // -1: any number
  BuiltinFunction fn;
};

// The run-time function of that English or Chinese name, or null.
// MissingBuiltin() stands for a name the run time does not offer: it takes any
// arguments and has no function (calling it is a run-time error).
const Builtin* FindBuiltin(std::u16string_view name);
const std::vector<Builtin>& AllBuiltins();
const Builtin* MissingBuiltin();

}  // namespace qlib
