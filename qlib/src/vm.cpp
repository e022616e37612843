// The interpreter: runs verified stack code. Script calls do not recurse on
// the native stack; each call is a frame in a vector, so deep script
// recursion ends in a run-time error, never a crash.
#include <cmath>
#include <cstring>
#include <new>

#include "builtins.h"
#include "bytecode.h"
#include "qlib/runtime.h"

namespace qlib {
namespace {

// Wrapping integer arithmetic: overflow is defined, as in two's complement.
int64_t WrapAdd(int64_t a, int64_t b) { return int64_t(uint64_t(a) + uint64_t(b)); }
int64_t WrapSub(int64_t a, int64_t b) { return int64_t(uint64_t(a) - uint64_t(b)); }
int64_t WrapMul(int64_t a, int64_t b) { return int64_t(uint64_t(a) * uint64_t(b)); }

double AsDouble(const Value& v) { return v.IsInt() ? double(v.AsInt()) : v.AsFloat(); }

// The field marks of the variables dump must not appear inside a field.
void AppendField(std::u16string& out, std::u16string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c == 0) c = u'\uFFFD';
    if ((c == 0xA5 || c == 0xA9) && i + 1 < text.size() && (text[i + 1] == 0xA6 || text[i + 1] == 0xAA))
      c = u'\uFFFD';
    out += c;
  }
  out += u"\u00A5\u00A6";
}

constexpr size_t kMaxDumpValue = 1024;
constexpr size_t kMaxDumpItems = 1000;

std::u16string DumpText(const Value& v) {
  std::u16string s = ToText(v);
  if (s.size() > kMaxDumpValue) {
    s.resize(kMaxDumpValue);
    s += u"...";
  }
  return s;
}

void AppendVariable(std::u16string& out, std::u16string_view name, const Value& v) {
  AppendField(out, name);
  AppendField(out, TypeName(v));
  if (!v.IsArray()) {
    AppendField(out, DumpText(v));
    return;
  }
  out += u"\u00A9\u00AA";
  const auto& items = v.Items();
  for (size_t i = 0; i < items.size() && i < kMaxDumpItems; ++i) AppendField(out, DumpText(items[i]));
  out += u"\u00A9\u00AA";
}

class Interpreter : public CallContext {
 public:
  Interpreter(const Program& program, DebugHooks& hooks)
      : program_(program), hooks_(hooks), globals_(program.globals.size()) {
    stack_.resize(1024);
  }

  void Start() {
    debugging_ = hooks_.debugging();
    if (debugging_) hooks_.begin(program_.files);
  }

  // Runs a function without arguments to its end.
  void Call(int32_t function);

  int32_t File() const { return file_; }
  int32_t Line() const { return line_; }

  void Print(const std::u16string& text) override { hooks_.print(text, file_, line_); }

 private:
  struct Frame {
    const FunctionCode* fn;
    int32_t returnPc;   // caller's next instruction
    size_t base;        // first slot of this call
    int32_t callerLine;
    int32_t callerFile;
  };

  void Pause(const FunctionCode& fn, size_t base, int32_t pc);
  void StatementStart(const FunctionCode& fn, size_t base, int32_t pc) {
    if (skipping_ && (file_ != skipFile_ || line_ != skipLine_ || fn.code.data() != skipCode_ ||
                      pc <= skipPc_))
      skipping_ = false;
    if (stepping_ || (!skipping_ && hooks_.isBreakpoint(file_, line_))) Pause(fn, base, pc);
  }
  // Makes room for `needed` values, with `frames` calls in progress. Past
  // kMaxStackBytes the run stops; the stack grows by doubling up to there.
  void EnsureStack(size_t needed, size_t frames) {
    if (needed > kMaxStackValues || needed * sizeof(Value) + frames * sizeof(Frame) > kMaxStackBytes)
      Fail(u"函数调用占用的栈太大(超过" + IntText(int64_t(kMaxStackBytes >> 20)) + u"MB), 可能是无穷递归");
    if (needed <= stack_.size()) return;
    size_t n = stack_.size();
    while (n < needed) n *= 2;
    if (n > kMaxStackValues) n = kMaxStackValues;
    stack_.resize(n);
  }
  static constexpr size_t kMaxStackValues = kMaxStackBytes / sizeof(Value);

  Value Arith(int32_t op, const Value& a, const Value& b);
  bool Less(const Value& a, const Value& b, bool orEqual);
  Value IndexGet(const Value& container, const Value& index);
  void IndexSet(const Value& container, const Value& index, Value v);
  int64_t IndexOf(const Value& index);
  [[noreturn]] void TypeMismatch(const char16_t* what, const Value& a, const Value& b) {
    Fail(u"运算类型不匹配: " + std::u16string(TypeName(a)) + u" " + what + u" " +
         std::u16string(TypeName(b)));
  }

  const Program& program_;
  DebugHooks& hooks_;
  std::vector<Value> globals_;
  std::vector<Value> stack_;
  std::vector<Frame> frames_;
  int32_t file_ = 0;
  int32_t line_ = 0;
  bool debugging_ = false;
  bool stepping_ = false;
  // After a stop, a breakpoint on the same line does not stop again until
  // the line changes or the code jumps back (the next round of a loop).
  bool skipping_ = false;
  int32_t skipFile_ = -1;
  int32_t skipLine_ = -1;
  const int32_t* skipCode_ = nullptr;
  int32_t skipPc_ = -1;
};

int64_t Interpreter::IndexOf(const Value& index) {
  if (index.IsInt()) return index.AsInt();
  if (index.IsFloat() && std::floor(index.AsFloat()) == index.AsFloat() && std::fabs(index.AsFloat()) < 1e15)
    return static_cast<int64_t>(index.AsFloat());
  Fail(u"数组下标必须是整数, 而不是" + std::u16string(TypeName(index)));
}

Value Interpreter::IndexGet(const Value& container, const Value& index) {
  const int64_t i = IndexOf(index);
  if (container.IsArray()) {
    const auto& items = container.Items();
    if (i < 0 || i >= static_cast<int64_t>(items.size()))
      Fail(u"数组下标越界: 下标 " + IntText(i) + u", 数组大小 " + IntText(items.size()));
    return items[i];
  }
  if (container.IsString()) {
    const auto& s = container.AsString();
    if (i < 0 || i >= static_cast<int64_t>(s.size()))
      Fail(u"字符串下标越界: 下标 " + IntText(i) + u", 长度 " + IntText(s.size()));
    return Value::String(std::u16string(1, s[i]));
  }
  Fail(u"只有数组和字符串可以取下标, 这里是" + std::u16string(TypeName(container)));
}

void Interpreter::IndexSet(const Value& container, const Value& index, Value v) {
  if (!container.IsArray())
    Fail(u"只有数组的元素可以赋值, 这里是" + std::u16string(TypeName(container)));
  const int64_t i = IndexOf(index);
  auto& items = container.Items();
  if (i < 0) Fail(u"数组下标越界: 下标 " + IntText(i));
  if (i >= static_cast<int64_t>(items.size())) {
    // Storing past the end grows the array; the new elements in between are null.
    if (static_cast<uint64_t>(i) >= kMaxArrayItems) Fail(u"数组太大: 下标 " + IntText(i));
    items.resize(static_cast<size_t>(i) + 1);
  }
  items[i] = std::move(v);
}

Value Interpreter::Arith(int32_t op, const Value& a, const Value& b) {
  static const char16_t* const kNames[] = {u"+", u"-", u"*", u"/", u"%", u"&", u"|", u"^"};
  const char16_t* name = kNames[op - OP_ADD];
  if (op == OP_ADD && (a.IsString() || b.IsString())) {
    if (a.IsArray() || b.IsArray()) TypeMismatch(name, a, b);
    std::u16string s = ToText(a);
    AppendText(s, b);
    if (s.size() > kMaxTextUnits) Fail(u"字符串太长");
    return Value::String(std::move(s));
  }
  Value x, y;
  if (!a.ToNumber(x) || !b.ToNumber(y)) TypeMismatch(name, a, b);
  if (x.IsInt() && y.IsInt()) {
    const int64_t p = x.AsInt(), q = y.AsInt();
    switch (op) {
      case OP_ADD: return Value::Int(WrapAdd(p, q));
      case OP_SUB: return Value::Int(WrapSub(p, q));
      case OP_MUL: return Value::Int(WrapMul(p, q));
      case OP_DIV:
        if (q == 0) Fail(u"除数为零");
        if (q == -1) return Value::Int(WrapSub(0, p));
        return Value::Int(p / q);
      case OP_MOD:
        if (q == 0) Fail(u"除数为零");
        if (q == -1) return Value::Int(0);
        return Value::Int(p % q);
      case OP_BITAND: return Value::Int(p & q);
      case OP_BITOR: return Value::Int(p | q);
      case OP_BITXOR: return Value::Int(p ^ q);
    }
  }
  if (op >= OP_BITAND) TypeMismatch(name, a, b);
  const double p = AsDouble(x), q = AsDouble(y);
  switch (op) {
    case OP_ADD: return Value::Float(p + q);
    case OP_SUB: return Value::Float(p - q);
    case OP_MUL: return Value::Float(p * q);
    case OP_DIV:
      if (q == 0) Fail(u"除数为零");
      return Value::Float(p / q);
    default:
      if (q == 0) Fail(u"除数为零");
      return Value::Float(std::fmod(p, q));
  }
}

bool Interpreter::Less(const Value& a, const Value& b, bool orEqual) {
  if (a.IsString() && b.IsString()) return orEqual ? a.AsString() <= b.AsString() : a.AsString() < b.AsString();
  Value x, y;
  if (!a.IsString() && !b.IsString() && a.ToNumber(x) && b.ToNumber(y)) {
    if (x.IsInt() && y.IsInt()) return orEqual ? x.AsInt() <= y.AsInt() : x.AsInt() < y.AsInt();
    return orEqual ? AsDouble(x) <= AsDouble(y) : AsDouble(x) < AsDouble(y);
  }
  TypeMismatch(orEqual ? u"<=" : u"<", a, b);
}

void Interpreter::Pause(const FunctionCode& fn, size_t base, int32_t pc) {
  std::u16string dump;
  // Locals in view, innermost first, then the globals.
  std::vector<const std::u16string*> shown;
  for (auto l = fn.debugLocals.rbegin(); l != fn.debugLocals.rend(); ++l) {
    if (pc < l->startPc || pc >= l->endPc) continue;
    bool hidden = false;
    for (const auto* s : shown) hidden = hidden || *s == l->name;
    if (hidden) continue;
    shown.push_back(&l->name);
    AppendVariable(dump, l->name, stack_[base + l->slot]);
  }
  for (size_t g = 0; g < globals_.size(); ++g) {
    bool hidden = false;
    for (const auto* s : shown) hidden = hidden || *s == program_.globals[g];
    if (!hidden) AppendVariable(dump, program_.globals[g], globals_[g]);
  }
  const DebugCommand cmd = hooks_.paused(file_, program_.files[file_], line_, dump);
  stepping_ = cmd == DebugCommand::Step;
  skipping_ = true;
  skipFile_ = file_;
  skipLine_ = line_;
  skipCode_ = fn.code.data();
  skipPc_ = pc;
}

void Interpreter::Call(int32_t function) {
  const size_t entryFrames = frames_.size();
  const FunctionCode* fn = &program_.functions[function];
  size_t base = 0;
  EnsureStack(base + size_t(fn->locals) + size_t(fn->maxStack), frames_.size() + 1);
  for (int32_t i = 0; i < fn->locals; ++i) stack_[base + i].Reset();
  frames_.push_back({fn, 0, base, line_, file_});
  file_ = fn->file;
  const int32_t* code = fn->code.data();
  int32_t pc = 0;
  Value* bp = stack_.data() + base;
  Value* sp = bp + fn->locals;
  const Value* constants = program_.constants.data();

  for (;;) {
    switch (code[pc]) {
      case OP_LINE:
        line_ = code[pc + 1];
        if (debugging_) StatementStart(*fn, base, pc);
        pc += 2;
        break;
      case OP_PUSH_NULL: (sp++)->Reset(); pc += 1; break;
      case OP_PUSH_TRUE: *sp++ = Value::Bool(true); pc += 1; break;
      case OP_PUSH_FALSE: *sp++ = Value::Bool(false); pc += 1; break;
      case OP_PUSH_INT: *sp++ = Value::Int(code[pc + 1]); pc += 2; break;
      case OP_PUSH_CONST: *sp++ = constants[code[pc + 1]]; pc += 2; break;
      case OP_LOAD_LOCAL: *sp++ = bp[code[pc + 1]]; pc += 2; break;
      case OP_STORE_LOCAL: bp[code[pc + 1]] = std::move(*--sp); pc += 2; break;
      case OP_LOAD_GLOBAL: *sp++ = globals_[code[pc + 1]]; pc += 2; break;
      case OP_STORE_GLOBAL: globals_[code[pc + 1]] = std::move(*--sp); pc += 2; break;
      case OP_INC_LOCAL: {
        Value& v = bp[code[pc + 1]];
        if (v.IsInt())
          v = Value::Int(WrapAdd(v.AsInt(), code[pc + 2]));
        else
          v = Arith(OP_ADD, v, Value::Int(code[pc + 2]));
        pc += 3;
        break;
      }
      case OP_POP: (--sp)->Reset(); pc += 1; break;
      case OP_DUP2: sp[0] = sp[-2]; sp[1] = sp[-1]; sp += 2; pc += 1; break;
      case OP_ADD: case OP_SUB: case OP_MUL: case OP_DIV: case OP_MOD:
      case OP_BITAND: case OP_BITOR: case OP_BITXOR: {
        Value& a = sp[-2];
        Value& b = sp[-1];
        const int32_t op = code[pc];
        if (a.IsInt() && b.IsInt() && op <= OP_MUL) {
          const int64_t p = a.AsInt(), q = b.AsInt();
          a = Value::Int(op == OP_ADD ? WrapAdd(p, q) : op == OP_SUB ? WrapSub(p, q) : WrapMul(p, q));
        } else {
          a = Arith(op, a, b);
        }
        (--sp)->Reset();
        pc += 1;
        break;
      }
      case OP_EQ: case OP_NE: {
        const bool eq = ValuesEqual(sp[-2], sp[-1]);
        sp[-2] = Value::Bool(code[pc] == OP_EQ ? eq : !eq);
        (--sp)->Reset();
        pc += 1;
        break;
      }
      case OP_LT: case OP_LE: case OP_GT: case OP_GE: {
        const int32_t op = code[pc];
        Value& a = sp[-2];
        Value& b = sp[-1];
        bool r;
        if (a.IsInt() && b.IsInt()) {
          const int64_t p = a.AsInt(), q = b.AsInt();
          r = op == OP_LT ? p < q : op == OP_LE ? p <= q : op == OP_GT ? p > q : p >= q;
        } else if (op == OP_LT || op == OP_LE) {
          r = Less(a, b, op == OP_LE);
        } else {
          r = Less(b, a, op == OP_GE);
        }
        a = Value::Bool(r);
        (--sp)->Reset();
        pc += 1;
        break;
      }
      case OP_NEG: {
        Value& a = sp[-1];
        if (a.IsInt()) a = Value::Int(WrapSub(0, a.AsInt()));
        else if (a.IsFloat()) a = Value::Float(-a.AsFloat());
        else {
          Value x;
          if (a.IsString() || a.IsArray() || !a.ToNumber(x))
            Fail(u"运算类型不匹配: -" + std::u16string(TypeName(a)));
          a = Value::Int(-x.AsInt());
        }
        pc += 1;
        break;
      }
      case OP_NOT: sp[-1] = Value::Bool(!sp[-1].Truthy()); pc += 1; break;
      case OP_BITNOT: {
        Value x;
        if (sp[-1].IsString() || !sp[-1].ToNumber(x) || !x.IsInt())
          Fail(u"运算类型不匹配: ~" + std::u16string(TypeName(sp[-1])));
        sp[-1] = Value::Int(~x.AsInt());
        pc += 1;
        break;
      }
      case OP_JUMP: pc = code[pc + 1]; break;
      case OP_JUMP_IF_FALSE: case OP_JUMP_IF_TRUE: {
        Value& c = *--sp;
        const bool t = c.type() == ValueType::Bool ? c.AsBool() : c.Truthy();
        c.Reset();
        pc = (t == (code[pc] == OP_JUMP_IF_TRUE)) ? code[pc + 1] : pc + 2;
        break;
      }
      case OP_NEW_ARRAY: {
        const int32_t n = code[pc + 1];
        std::vector<Value> items;
        items.reserve(n);
        for (Value* v = sp - n; v < sp; ++v) items.push_back(std::move(*v));
        sp -= n;
        *sp++ = Value::NewArray(std::move(items));
        pc += 2;
        break;
      }
      case OP_NEW_ARRAY_SIZED: {
        Value& n = sp[-1];
        const int64_t size = IndexOf(n);
        if (size < 0 || static_cast<uint64_t>(size) > kMaxArrayItems)
          Fail(u"数组大小无效: " + IntText(size));
        n = Value::NewArray(std::vector<Value>(static_cast<size_t>(size)));
        pc += 1;
        break;
      }
      case OP_INDEX_GET: {
        Value r = IndexGet(sp[-2], sp[-1]);
        (--sp)->Reset();
        sp[-1] = std::move(r);
        pc += 1;
        break;
      }
      case OP_INDEX_SET:
        IndexSet(sp[-3], sp[-2], std::move(sp[-1]));
        sp[-1].Reset();
        sp[-2].Reset();
        sp[-3].Reset();
        sp -= 3;
        pc += 1;
        break;
      case OP_CALL: {
        const FunctionCode* callee = &program_.functions[code[pc + 1]];
        const int32_t argc = code[pc + 2];
        if (frames_.size() - entryFrames >= static_cast<size_t>(kMaxCallDepth))
          Fail(u"函数调用嵌套太深(超过" + IntText(kMaxCallDepth) + u"层), 可能是无穷递归");
        const size_t newBase = static_cast<size_t>(sp - stack_.data()) - argc;
        const size_t spOffset = static_cast<size_t>(sp - stack_.data());
        EnsureStack(newBase + size_t(callee->locals) + size_t(callee->maxStack), frames_.size() + 1);
        sp = stack_.data() + spOffset;
        for (int32_t i = argc; i < callee->params; ++i)
          *sp++ = constants[callee->defaults[i - callee->required]];
        for (int32_t i = callee->params; i < callee->locals; ++i) (sp++)->Reset();
        frames_.push_back({callee, pc + 3, newBase, line_, file_});
        fn = callee;
        base = newBase;
        bp = stack_.data() + base;
        code = fn->code.data();
        file_ = fn->file;
        pc = 0;
        break;
      }
      case OP_CALL_BUILTIN: {
        const Builtin* b = program_.builtins[code[pc + 1]];
        if (!b->fn) Fail(u"未定义的函数: " + program_.builtinNames[code[pc + 1]]);
        const int32_t argc = code[pc + 2];
        Value* args = sp - argc;
        Value r = b->fn(*this, args, argc);
        for (Value* v = args; v < sp; ++v) v->Reset();
        sp = args;
        *sp++ = std::move(r);
        pc += 3;
        break;
      }
      case OP_RETURN: case OP_RETURN_NULL: {
        Value result;
        if (code[pc] == OP_RETURN) result = std::move(sp[-1]);
        for (Value* v = bp; v < sp; ++v) v->Reset();
        const Frame done = frames_.back();
        frames_.pop_back();
        line_ = done.callerLine;
        file_ = done.callerFile;
        if (frames_.size() == entryFrames) return;
        const Frame& caller = frames_.back();
        fn = caller.fn;
        base = caller.base;
        code = fn->code.data();
        pc = done.returnPc;
        bp = stack_.data() + base;
        sp = stack_.data() + done.base;
        *sp++ = std::move(result);
        break;
      }
      default:
        Fail(u"指令无效");
    }
  }
}

}  // namespace

RunResult Run(const Program& program, DebugHooks& hooks) {
  RunResult result;
  Interpreter vm(program, hooks);
  try {
    vm.Start();
    for (int32_t f : program.initOrder) vm.Call(f);
    if (program.entry >= 0) vm.Call(program.entry);
  } catch (const ExitRequest& e) {
    result.exitCode = e.code;
  } catch (const RuntimeError& e) {
    result.ok = false;
    result.error = program.files[vm.File()] + u" 行号:" + IntText(vm.Line()) + u" 错误信息:" + e.message;
  } catch (const std::bad_alloc&) {
    result.ok = false;
    result.error = program.files[vm.File()] + u" 行号:" + IntText(vm.Line()) + u" 错误信息:内存不足";
  }
  return result;
}

}  // namespace qlib
