// The compiler: a recursive-descent parser over the lexer's tokens that emits
// the stack code of bytecode.h in one pass, then links global variables and
// function calls by name across all files.
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "builtins.h"
#include "bytecode.h"
#include "qlib/lexer.h"
#include "qlib/runtime.h"
#include "platform/text.h"
#include "source_file.h"

namespace qlib {
namespace {

struct CompileError {
  std::u16string message;
  int file = -1;
  uint32_t line = 0;
  bool nesting = false;
};

std::u16string Num(int64_t n) { return IntText(n); }

enum class FixKind : uint8_t { LoadGlobal, StoreGlobal, Call };

struct Fixup {
  FixKind kind;
  int32_t function;  // the function whose code holds the instruction
  int32_t pc;        // offset of the instruction's opcode word
  int32_t name;      // index into Compiler::names_
  int32_t file;
  uint32_t line;
};

struct LoopTarget {
  bool isSelect = false;
  int32_t continueTarget = -1;  // where continue jumps (loops only)
  std::vector<int32_t> breaks;  // operand offsets to patch with the end
};

struct Scope {
  std::vector<std::pair<std::u16string, int32_t>> vars;  // name, slot
  std::vector<size_t> debugIndex;                        // into FunctionCode::debugLocals
};

struct Builder {
  int32_t index = 0;  // index in Program::functions
  bool isFileCode = false;
  int depth = 0;      // operand stack height
  std::vector<Scope> scopes;
  std::vector<LoopTarget> loops;
};

// Where an assignable (or already loaded) thing stands after a postfix chain.
struct Place {
  enum Kind { Local, Global, Index, Loaded } kind = Loaded;
  int32_t slot = 0;     // Local
  int32_t name = 0;     // Global: index into names_
  bool fromCall = false;  // Loaded: the result of a call
  uint32_t line = 0;
};

class Compiler {
 public:
  explicit Compiler(Program& program) : program_(program) {}

  void CompileFile(int32_t file, std::u16string_view text);
  void Link();

 private:
  // ---- tokens
  const Token& Peek(size_t k = 0) const {
    const size_t i = pos_ + k;
    return i < tokens_.size() ? tokens_[i] : tokens_.back();
  }
  Token Advance() {
    const Token t = Peek();
    if (pos_ < tokens_.size() - 1) ++pos_;
    return t;
  }
  static bool IsOp(const Token& t, Op op) { return t.kind == TokenKind::Operator && t.op == op; }
  static bool IsKw(const Token& t, TOKENS_INDEX k) {
    return t.kind == TokenKind::Keyword && t.keyword == k;
  }
  bool AcceptOp(Op op) {
    if (!IsOp(Peek(), op)) return false;
    Advance();
    return true;
  }
  void ExpectOp(Op op, std::u16string_view what) {
    if (AcceptOp(op)) return;
    // Something missing at a line end belongs to the line before it.
    const Token& at = Peek().lineBreakBefore && pos_ > 0 ? tokens_[pos_ - 1] : Peek();
    Fail(at, u"缺少 " + std::u16string(what));
  }
  std::u16string Describe(const Token& t) const {
    if (t.kind == TokenKind::EndOfText) return u"文件结尾";
    return u"'" + std::u16string(text_.substr(t.begin, std::min<uint32_t>(t.end - t.begin, 40))) +
           u"'";
  }
  std::u16string_view TextOf(const Token& t) const { return text_.substr(t.begin, t.end - t.begin); }
  [[noreturn]] void Fail(const Token& at, std::u16string message) const {
    throw CompileError{std::move(message), file_, at.line, false};
  }
  [[noreturn]] void Unexpected(const Token& t) const {
    Fail(t, u"语法错误: 意外的 " + Describe(t));
  }

  // ---- nesting guard
  struct Nest {
    explicit Nest(Compiler& c) : c_(c) {
      if (++c_.nesting_ > kMaxNesting)
        throw CompileError{u"语句或表达式嵌套过多(超过" + Num(kMaxNesting) + u"层)", c_.file_,
                           c_.Peek().line, true};
    }
    ~Nest() { --c_.nesting_; }
    Compiler& c_;
  };

  // ---- emitting
  FunctionCode& Fn() { return program_.functions[cur_->index]; }
  int32_t Pc() { return static_cast<int32_t>(Fn().code.size()); }
  void Emit(int32_t op, std::initializer_list<int32_t> operands = {}) {
    auto& code = Fn().code;
    const size_t at = code.size();
    code.push_back(op);
    code.insert(code.end(), operands.begin(), operands.end());
    cur_->depth += StackEffect(&code[at]);
    Fn().maxStack = std::max(Fn().maxStack, cur_->depth);
  }
  // Emits a jump and returns the offset of its target operand.
  int32_t EmitJump(int32_t op) {
    Emit(op, {-1});
    return Pc() - 1;
  }
  void PatchTo(int32_t operand, int32_t target) { Fn().code[operand] = target; }
  void PatchHere(int32_t operand) { PatchTo(operand, Pc()); }
  void EmitLine(uint32_t line) { Emit(OP_LINE, {static_cast<int32_t>(line)}); }
  void EmitInt(int64_t v) {
    if (v >= INT32_MIN && v <= INT32_MAX)
      Emit(OP_PUSH_INT, {static_cast<int32_t>(v)});
    else
      Emit(OP_PUSH_CONST, {Constant(Value::Int(v))});
  }
  int32_t Constant(const Value& v);
  int32_t NameId(std::u16string_view name);
  void EmitGlobal(FixKind kind, int32_t name, uint32_t line) {
    fixups_.push_back({kind, cur_->index, Pc(), name, file_, line});
    Emit(kind == FixKind::LoadGlobal ? OP_LOAD_GLOBAL : OP_STORE_GLOBAL, {0});
  }

  // ---- scopes
  void OpenScope() { cur_->scopes.emplace_back(); }
  void CloseScope() {
    auto& fn = Fn();
    for (size_t i : cur_->scopes.back().debugIndex) fn.debugLocals[i].endPc = Pc();
    cur_->scopes.pop_back();
  }
  int32_t DeclareLocal(const Token& nameTok, bool hidden = false);
  bool FindLocal(std::u16string_view name, int32_t& slot) const {
    for (auto s = cur_->scopes.rbegin(); s != cur_->scopes.rend(); ++s)
      for (auto v = s->vars.rbegin(); v != s->vars.rend(); ++v)
        if (v->first == name) {
          slot = v->second;
          return true;
        }
    return false;
  }
  // Sends the breaks of the innermost loop or select here and leaves it.
  void EndLoop() {
    for (int32_t b : cur_->loops.back().breaks) PatchHere(b);
    cur_->loops.pop_back();
  }
  bool AtFileTopLevel() const { return cur_->isFileCode && cur_->scopes.size() == 1; }

  // ---- statements
  void ParseBlockUntilCloser();
  void ParseStatement();
  void ExpectStatementEnd();
  void ParseDeclaration(bool isArray);
  void ParseSimpleStatement();
  void ParseIf();
  void ParseWhile();
  void ParseFor();
  void ParseSelect();
  void ParseFunction();
  void ParseReturn();
  void ParseBreakContinue(bool isBreak);
  void ExpectEnd(const Token& opener);
  bool IsCloser(const Token& t) const {
    return IsKw(t, TK_END) || IsKw(t, TK_ELSE) || IsKw(t, TK_ELSEIF) || IsKw(t, TK_CASE) ||
           IsKw(t, TK_DEFAULT) || t.kind == TokenKind::EndOfText;
  }
  std::u16string Spell(const Token& opener, TOKENS_INDEX k) const {
    return std::u16string(opener.chinese ? ChineseKeyword(k) : EnglishKeyword(k));
  }

  // ---- expressions
  void ParseExpression(int minPrec = 1);
  void ParseUnary();
  void ParsePrimary();
  Place ParsePostfixChain();
  void Load(const Place& p);
  int ParseArguments();  // after "(", up to and with ")"
  void EmitCall(const Token& nameTok, int argc);
  void StoreTo(const Place& p);
  bool ParseConstant(int32_t& constant);

  Program& program_;
  int32_t file_ = 0;
  std::u16string_view text_;
  std::vector<Token> tokens_;
  size_t pos_ = 0;
  int nesting_ = 0;
  Builder* cur_ = nullptr;

  std::vector<std::u16string> names_;
  std::unordered_map<std::u16string, int32_t> nameIds_;
  std::unordered_map<std::u16string, int32_t> stringConstants_;
  std::vector<Fixup> fixups_;
  std::vector<int32_t> callArgc_;  // per Call fixup, in order
  struct GlobalDecl {
    int32_t file;
    uint32_t line;
  };
  std::unordered_map<std::u16string, int32_t> globals_;
  std::vector<GlobalDecl> globalDecls_;
  std::unordered_map<std::u16string, int32_t> functions_;
};

int32_t Compiler::Constant(const Value& v) {
  if (v.IsString()) {
    auto it = stringConstants_.find(v.AsString());
    if (it != stringConstants_.end()) return it->second;
    const auto id = static_cast<int32_t>(program_.constants.size());
    stringConstants_.emplace(v.AsString(), id);
    program_.constants.push_back(v);
    return id;
  }
  program_.constants.push_back(v);
  return static_cast<int32_t>(program_.constants.size() - 1);
}

int32_t Compiler::NameId(std::u16string_view name) {
  std::u16string key(name);
  auto it = nameIds_.find(key);
  if (it != nameIds_.end()) return it->second;
  const auto id = static_cast<int32_t>(names_.size());
  names_.push_back(key);
  nameIds_.emplace(std::move(key), id);
  return id;
}

int32_t Compiler::DeclareLocal(const Token& nameTok, bool hidden) {
  auto& scope = cur_->scopes.back();
  const std::u16string name = hidden ? std::u16string() : std::u16string(TextOf(nameTok));
  if (!hidden)
    for (const auto& v : scope.vars)
      if (v.first == name) Fail(nameTok, u"变量重复定义: " + name);
  auto& fn = Fn();
  const int32_t slot = fn.locals++;
  scope.vars.emplace_back(name, slot);
  if (!hidden) {
    scope.debugIndex.push_back(fn.debugLocals.size());
    fn.debugLocals.push_back({name, slot, Pc(), Pc()});
  }
  return slot;
}

// ---- files and functions ------------------------------------------------------

void Compiler::CompileFile(int32_t file, std::u16string_view text) {
  file_ = file;
  text_ = text;
  tokens_.clear();
  pos_ = 0;
  Lexer lexer(text);
  for (;;) {
    Token t = lexer.Next();
    if (t.kind == TokenKind::Invalid) {
      switch (t.error) {
        case LexError::UnclosedString: Fail(t, u"字符串缺少结束的双引号");
        case LexError::BadNumber: Fail(t, u"无效的数字 " + Describe(t));
        default: Fail(t, u"无效的字符 " + Describe(t));
      }
    }
    tokens_.push_back(t);
    if (t.kind == TokenKind::EndOfText) break;
  }

  const int32_t index = static_cast<int32_t>(program_.functions.size());
  program_.functions.emplace_back();
  program_.functions.back().file = file;
  program_.functions.back().line = 1;
  program_.initOrder.push_back(index);
  Builder b;
  b.index = index;
  b.isFileCode = true;
  cur_ = &b;
  OpenScope();
  for (;;) {
    const Token& t = Peek();
    if (t.kind == TokenKind::EndOfText) break;
    if (IsCloser(t)) {
      if (IsKw(t, TK_END)) Fail(t, u"多余的 " + Describe(t) + u", 没有与之对应的块");
      if (IsKw(t, TK_ELSE) || IsKw(t, TK_ELSEIF)) Fail(t, Describe(t) + u" 没有对应的 如果(if)");
      Fail(t, Describe(t) + u" 不在 选择(select) 语句中");
    }
    ParseStatement();
  }
  CloseScope();
  Emit(OP_RETURN_NULL);
  cur_ = nullptr;
}

void Compiler::ParseFunction() {
  const Token kw = Advance();
  if (!AtFileTopLevel()) Fail(kw, u"函数只能定义在文件的最外层");
  const Token nameTok = Advance();
  if (nameTok.kind != TokenKind::Identifier) Fail(nameTok, u"缺少函数名");
  const std::u16string name(TextOf(nameTok));
  if (functions_.count(name)) Fail(nameTok, u"函数重复定义: " + name);
  const int32_t index = static_cast<int32_t>(program_.functions.size());
  functions_.emplace(name, index);
  program_.functions.emplace_back();
  {
    auto& fn = program_.functions.back();
    fn.name = name;
    fn.file = file_;
    fn.line = static_cast<int32_t>(kw.line);
  }
  Builder b;
  b.index = index;
  Builder* outer = cur_;
  cur_ = &b;
  OpenScope();
  ExpectOp(Op::LParen, u"'('");
  if (!IsOp(Peek(), Op::RParen)) {
    for (;;) {
      const Token p = Advance();
      if (p.kind != TokenKind::Identifier) Fail(p, u"缺少参数名");
      DeclareLocal(p);
      auto& fn = Fn();
      ++fn.params;
      if (AcceptOp(Op::Assign)) {
        int32_t c;
        if (!ParseConstant(c)) Fail(Peek(), u"参数的默认值必须是常量");
        fn.defaults.push_back(c);
      } else {
        if (!fn.defaults.empty()) Fail(p, u"有默认值的参数后面的参数也必须有默认值");
        ++fn.required;
      }
      if (!AcceptOp(Op::Comma)) break;
    }
  }
  ExpectOp(Op::RParen, u"')'");
  // The body shares the parameters' scope: a local may not redeclare one.
  while (!IsCloser(Peek())) ParseStatement();
  ExpectEnd(kw);
  CloseScope();
  Emit(OP_RETURN_NULL);
  cur_ = outer;
}

bool Compiler::ParseConstant(int32_t& constant) {
  bool negative = false;
  if (IsOp(Peek(), Op::Minus) && (Peek(1).kind == TokenKind::Integer || Peek(1).kind == TokenKind::Float)) {
    negative = true;
    Advance();
  }
  const Token t = Peek();
  Value v;
  switch (t.kind) {
    case TokenKind::Integer: {
      const std::u16string s(TextOf(t));
      int64_t n = 0;
      if (s.size() > 2 && (s[1] == 'x' || s[1] == 'X'))
        n = static_cast<int64_t>(std::stoull(std::string(s.begin() + 2, s.end()), nullptr, 16));
      else
        n = std::stoll(std::string(s.begin(), s.end()));
      v = Value::Int(negative ? -n : n);
      break;
    }
    case TokenKind::Float: {
      const std::u16string s(TextOf(t));
      const double d = std::strtod(std::string(s.begin(), s.end()).c_str(), nullptr);
      v = Value::Float(negative ? -d : d);
      break;
    }
    case TokenKind::String: {
      if (negative) return false;
      std::u16string body;
      if (!DecodeStringBody(text_.substr(t.begin + 1, t.end - t.begin - 2), body))
        Fail(t, u"字符串中有无效的转义字符");
      v = Value::String(std::move(body));
      break;
    }
    case TokenKind::Keyword:
      if (negative || (t.keyword != TK_TRUE && t.keyword != TK_FALSE)) return false;
      v = Value::Bool(t.keyword == TK_TRUE);
      break;
    default:
      return false;
  }
  Advance();
  constant = Constant(v);
  return true;
}

// ---- statements -----------------------------------------------------------------

void Compiler::ParseBlockUntilCloser() {
  OpenScope();
  while (!IsCloser(Peek())) ParseStatement();
  CloseScope();
}

void Compiler::ExpectEnd(const Token& opener) {
  const Token& t = Peek();
  if (IsKw(t, TK_END)) {
    Advance();
    return;
  }
  if (t.kind == TokenKind::EndOfText)
    Fail(opener, u"缺少 " + Spell(opener, TK_END) + u", " + Describe(opener) + u" 块没有结束");
  Unexpected(t);
}

void Compiler::ExpectStatementEnd() {
  const Token& t = Peek();
  if (t.kind == TokenKind::EndOfText || t.lineBreakBefore || IsCloser(t)) return;
  if (IsOp(t, Op::Semicolon)) {
    while (IsOp(Peek(), Op::Semicolon)) Advance();
    return;
  }
  Fail(t, u"语句后面有多余的内容: " + Describe(t));
}

void Compiler::ParseStatement() {
  Nest nest(*this);
  const Token& t = Peek();
  if (IsOp(t, Op::Semicolon)) {
    Advance();
    return;
  }
  if (t.kind == TokenKind::Keyword) {
    switch (t.keyword) {
      case TK_VAR: ParseDeclaration(false); return;
      case TK_ARRAY:
        if (Peek(1).kind == TokenKind::Identifier) {
          ParseDeclaration(true);
          return;
        }
        break;
      case TK_IF: ParseIf(); return;
      case TK_WHILE: ParseWhile(); return;
      case TK_FOR: ParseFor(); return;
      case TK_SELECT: ParseSelect(); return;
      case TK_FUNCTION: ParseFunction(); return;
      case TK_RETURN: ParseReturn(); return;
      case TK_BREAK: ParseBreakContinue(true); return;
      case TK_CONTINUE: ParseBreakContinue(false); return;
      default: break;
    }
  }
  if (t.kind == TokenKind::Identifier || IsOp(t, Op::PlusPlus) || IsOp(t, Op::MinusMinus)) {
    EmitLine(t.line);
    ParseSimpleStatement();
    ExpectStatementEnd();
    return;
  }
  Unexpected(t);
}

void Compiler::ParseDeclaration(bool isArray) {
  const Token kw = Advance();
  EmitLine(kw.line);
  for (;;) {
    const Token nameTok = Advance();
    if (nameTok.kind != TokenKind::Identifier) Fail(nameTok, u"缺少变量名");
    bool hasValue = true;
    if (isArray && IsOp(Peek(), Op::LBracket) && !Peek().lineBreakBefore) {
      Advance();
      ParseExpression();
      ExpectOp(Op::RBracket, u"']'");
      Emit(OP_NEW_ARRAY_SIZED);
      if (IsOp(Peek(), Op::Assign)) Fail(Peek(), u"指定了大小的数组不能再赋初值");
    } else if (AcceptOp(Op::Assign)) {
      ParseExpression();
    } else if (isArray) {
      Emit(OP_NEW_ARRAY, {0});
    } else {
      hasValue = false;
    }
    const std::u16string name(TextOf(nameTok));
    if (AtFileTopLevel()) {
      if (globals_.count(name)) {
        const auto& d = globalDecls_[globals_[name]];
        Fail(nameTok, u"全局变量重复定义: " + name + u" (已在 " + program_.files[d.file] +
                          u" 第 " + Num(d.line) + u" 行定义)");
      }
      const auto g = static_cast<int32_t>(program_.globals.size());
      globals_.emplace(name, g);
      globalDecls_.push_back({file_, nameTok.line});
      program_.globals.push_back(name);
      if (hasValue) Emit(OP_STORE_GLOBAL, {g});
    } else {
      if (!hasValue) Emit(OP_PUSH_NULL);
      // The slot is declared after its initialiser, so "var x = x" reads an outer x.
      const int32_t slot = DeclareLocal(nameTok);
      Emit(OP_STORE_LOCAL, {slot});
    }
    if (!AcceptOp(Op::Comma)) break;
  }
  ExpectStatementEnd();
}

Place Compiler::ParsePostfixChain() {
  const Token nameTok = Advance();
  Place p;
  p.line = nameTok.line;
  if (nameTok.kind != TokenKind::Identifier) Unexpected(nameTok);
  if (IsOp(Peek(), Op::LParen) && !Peek().lineBreakBefore) {
    Advance();
    const int argc = ParseArguments();
    EmitCall(nameTok, argc);
    p.kind = Place::Loaded;
    p.fromCall = true;
  } else {
    int32_t slot;
    if (FindLocal(TextOf(nameTok), slot)) {
      p.kind = Place::Local;
      p.slot = slot;
    } else {
      p.kind = Place::Global;
      p.name = NameId(TextOf(nameTok));
    }
  }
  while (IsOp(Peek(), Op::LBracket) && !Peek().lineBreakBefore) {
    Nest nest(*this);
    Advance();
    Load(p);
    ParseExpression();
    ExpectOp(Op::RBracket, u"']'");
    p.kind = Place::Index;
    p.fromCall = false;
  }
  return p;
}

void Compiler::Load(const Place& p) {
  switch (p.kind) {
    case Place::Local: Emit(OP_LOAD_LOCAL, {p.slot}); break;
    case Place::Global: EmitGlobal(FixKind::LoadGlobal, p.name, p.line); break;
    case Place::Index: Emit(OP_INDEX_GET); break;
    case Place::Loaded: break;
  }
}

void Compiler::StoreTo(const Place& p) {
  switch (p.kind) {
    case Place::Local: Emit(OP_STORE_LOCAL, {p.slot}); break;
    case Place::Global: EmitGlobal(FixKind::StoreGlobal, p.name, p.line); break;
    case Place::Index: Emit(OP_INDEX_SET); break;
    case Place::Loaded: break;
  }
}

void Compiler::ParseSimpleStatement() {
  int prefix = 0;
  const Token first = Peek();
  if (IsOp(first, Op::PlusPlus) || IsOp(first, Op::MinusMinus)) {
    prefix = IsOp(first, Op::PlusPlus) ? 1 : -1;
    Advance();
  }
  Place p = ParsePostfixChain();
  const Token t = Peek();
  int delta = prefix;
  if (!prefix && (IsOp(t, Op::PlusPlus) || IsOp(t, Op::MinusMinus)) && !t.lineBreakBefore) {
    Advance();
    delta = IsOp(t, Op::PlusPlus) ? 1 : -1;
  }
  if (delta) {
    if (p.kind == Place::Loaded) Fail(t, u"只有变量和数组元素可以自增或自减");
    if (p.kind == Place::Local) {
      Emit(OP_INC_LOCAL, {p.slot, delta});
      return;
    }
    if (p.kind == Place::Index) Emit(OP_DUP2);
    Load(p);
    Emit(OP_PUSH_INT, {delta});
    Emit(OP_ADD);
    StoreTo(p);
    return;
  }
  if (t.kind == TokenKind::Operator) {
    int32_t binary = -1;
    switch (t.op) {
      case Op::Assign: binary = OP_COUNT; break;
      case Op::PlusAssign: binary = OP_ADD; break;
      case Op::MinusAssign: binary = OP_SUB; break;
      case Op::StarAssign: binary = OP_MUL; break;
      case Op::SlashAssign: binary = OP_DIV; break;
      case Op::PercentAssign: binary = OP_MOD; break;
      case Op::AmpAssign: binary = OP_BITAND; break;
      case Op::PipeAssign: binary = OP_BITOR; break;
      default: break;
    }
    if (binary >= 0) {
      if (p.kind == Place::Loaded) Fail(t, u"赋值号左边必须是变量或数组元素");
      Advance();
      if (binary == OP_COUNT) {
        ParseExpression();
        StoreTo(p);
        return;
      }
      // i += 3 on a local: one instruction.
      const Token& n = Peek();
      const Token& after = Peek(1);
      if (p.kind == Place::Local && (binary == OP_ADD || binary == OP_SUB) &&
          n.kind == TokenKind::Integer && n.end - n.begin < 10 &&
          (after.lineBreakBefore || after.kind == TokenKind::EndOfText ||
           IsOp(after, Op::Semicolon) || IsOp(after, Op::RParen) || IsCloser(after))) {
        const std::u16string s(TextOf(n));
        if (s.size() < 2 || (s[1] != 'x' && s[1] != 'X')) {
          const int32_t k = static_cast<int32_t>(std::stol(std::string(s.begin(), s.end())));
          Advance();
          Emit(OP_INC_LOCAL, {p.slot, binary == OP_ADD ? k : -k});
          return;
        }
      }
      if (p.kind == Place::Index) Emit(OP_DUP2);
      Load(p);
      ParseExpression();
      Emit(binary);
      StoreTo(p);
      return;
    }
  }
  if (p.kind == Place::Loaded && p.fromCall) {
    Emit(OP_POP);
    return;
  }
  if (t.kind == TokenKind::EndOfText || t.lineBreakBefore || IsCloser(t) || IsOp(t, Op::Semicolon))
    Fail(first, u"无效的语句: 只有赋值、自增自减和函数调用可以单独成为语句");
  Fail(t, u"语法错误: 意外的 " + Describe(t));
}

void Compiler::ParseIf() {
  const Token kw = Advance();
  EmitLine(kw.line);
  ParseExpression();
  int32_t next = EmitJump(OP_JUMP_IF_FALSE);
  std::vector<int32_t> ends;
  ParseBlockUntilCloser();
  bool hadElse = false;
  for (;;) {
    const Token t = Peek();
    if (IsKw(t, TK_ELSEIF) && !hadElse) {
      Advance();
      ends.push_back(EmitJump(OP_JUMP));
      PatchHere(next);
      EmitLine(t.line);
      ParseExpression();
      next = EmitJump(OP_JUMP_IF_FALSE);
      ParseBlockUntilCloser();
    } else if (IsKw(t, TK_ELSE) && !hadElse) {
      Advance();
      hadElse = true;
      ends.push_back(EmitJump(OP_JUMP));
      PatchHere(next);
      next = -1;
      ParseBlockUntilCloser();
    } else {
      break;
    }
  }
  ExpectEnd(kw);
  if (next >= 0) PatchHere(next);
  for (int32_t e : ends) PatchHere(e);
}

void Compiler::ParseWhile() {
  const Token kw = Advance();
  const int32_t top = Pc();
  EmitLine(kw.line);
  ParseExpression();
  const int32_t exit = EmitJump(OP_JUMP_IF_FALSE);
  cur_->loops.push_back({false, top, {}});
  ParseBlockUntilCloser();
  ExpectEnd(kw);
  Emit(OP_JUMP, {top});
  PatchHere(exit);
  EndLoop();
}

void Compiler::ParseFor() {
  const Token kw = Advance();
  const bool paren = AcceptOp(Op::LParen);
  OpenScope();
  // Initialisation: a declaration, a simple statement or nothing.
  if (!IsOp(Peek(), Op::Semicolon)) {
    EmitLine(kw.line);
    if (IsKw(Peek(), TK_VAR)) {
      Advance();
      for (;;) {
        const Token nameTok = Advance();
        if (nameTok.kind != TokenKind::Identifier) Fail(nameTok, u"缺少变量名");
        if (AcceptOp(Op::Assign))
          ParseExpression();
        else
          Emit(OP_PUSH_NULL);
        const int32_t slot = DeclareLocal(nameTok);
        Emit(OP_STORE_LOCAL, {slot});
        if (!AcceptOp(Op::Comma)) break;
      }
    } else {
      ParseSimpleStatement();
    }
  }
  ExpectOp(Op::Semicolon, u"';'");
  const int32_t cond = Pc();
  EmitLine(kw.line);
  int32_t exit = -1;
  if (!IsOp(Peek(), Op::Semicolon)) {
    ParseExpression();
    exit = EmitJump(OP_JUMP_IF_FALSE);
  }
  ExpectOp(Op::Semicolon, u"';'");
  const int32_t toBody = EmitJump(OP_JUMP);
  const int32_t step = Pc();
  if (!(paren ? IsOp(Peek(), Op::RParen) : (Peek().lineBreakBefore || IsCloser(Peek()))))
    ParseSimpleStatement();
  Emit(OP_JUMP, {cond});
  if (paren) ExpectOp(Op::RParen, u"')'");
  PatchHere(toBody);
  cur_->loops.push_back({false, step, {}});
  ParseBlockUntilCloser();
  ExpectEnd(kw);
  Emit(OP_JUMP, {step});
  if (exit >= 0) PatchHere(exit);
  EndLoop();
  CloseScope();
}

void Compiler::ParseSelect() {
  const Token kw = Advance();
  EmitLine(kw.line);
  ParseExpression();
  OpenScope();
  const int32_t subject = DeclareLocal(kw, true);
  Emit(OP_STORE_LOCAL, {subject});
  cur_->loops.push_back({true, -1, {}});
  while (IsOp(Peek(), Op::Semicolon)) Advance();
  bool hadDefault = false;
  for (;;) {
    const Token t = Peek();
    if (IsKw(t, TK_CASE)) {
      if (hadDefault) Fail(t, u"默认(default) 分支必须是最后一个分支");
      Advance();
      EmitLine(t.line);
      std::vector<int32_t> toBody;
      for (;;) {
        Emit(OP_LOAD_LOCAL, {subject});
        ParseExpression();
        Emit(OP_EQ);
        toBody.push_back(EmitJump(OP_JUMP_IF_TRUE));
        if (!AcceptOp(Op::Comma)) break;
      }
      AcceptOp(Op::Colon);
      const int32_t skip = EmitJump(OP_JUMP);
      for (int32_t j : toBody) PatchHere(j);
      ParseBlockUntilCloser();
      cur_->loops.back().breaks.push_back(EmitJump(OP_JUMP));
      PatchHere(skip);
    } else if (IsKw(t, TK_DEFAULT)) {
      if (hadDefault) Fail(t, u"选择语句中只能有一个 默认(default) 分支");
      Advance();
      hadDefault = true;
      AcceptOp(Op::Colon);
      ParseBlockUntilCloser();
    } else if (IsKw(t, TK_END)) {
      break;
    } else if (t.kind == TokenKind::EndOfText) {
      ExpectEnd(kw);
    } else {
      Fail(t, u"选择语句中缺少 " + Spell(kw, TK_CASE) + u", 意外的 " + Describe(t));
    }
  }
  ExpectEnd(kw);
  EndLoop();
  CloseScope();
}

void Compiler::ParseReturn() {
  const Token kw = Advance();
  EmitLine(kw.line);
  const Token& t = Peek();
  if (t.kind == TokenKind::EndOfText || t.lineBreakBefore || IsCloser(t) || IsOp(t, Op::Semicolon)) {
    Emit(OP_RETURN_NULL);
  } else {
    ParseExpression();
    Emit(OP_RETURN);
  }
  ExpectStatementEnd();
}

void Compiler::ParseBreakContinue(bool isBreak) {
  const Token kw = Advance();
  auto& loops = cur_->loops;
  auto it = loops.rbegin();
  if (!isBreak)
    while (it != loops.rend() && it->isSelect) ++it;
  if (it == loops.rend())
    Fail(kw, Describe(kw) + (isBreak ? u" 不在循环或选择语句中" : u" 不在循环中"));
  EmitLine(kw.line);
  const int32_t j = EmitJump(OP_JUMP);
  if (isBreak)
    it->breaks.push_back(j);
  else
    PatchTo(j, it->continueTarget);
  ExpectStatementEnd();
}

// ---- expressions -----------------------------------------------------------------

int BinaryPrecedence(const Token& t, int32_t& opcode) {
  if (t.kind != TokenKind::Operator) return 0;
  switch (t.op) {
    case Op::OrOr: opcode = -1; return 1;
    case Op::AndAnd: opcode = -2; return 2;
    case Op::Pipe: opcode = OP_BITOR; return 3;
    case Op::Caret: opcode = OP_BITXOR; return 4;
    case Op::Amp: opcode = OP_BITAND; return 5;
    case Op::Eq: opcode = OP_EQ; return 6;
    case Op::Ne: opcode = OP_NE; return 6;
    case Op::Lt: opcode = OP_LT; return 7;
    case Op::Le: opcode = OP_LE; return 7;
    case Op::Gt: opcode = OP_GT; return 7;
    case Op::Ge: opcode = OP_GE; return 7;
    case Op::Plus: opcode = OP_ADD; return 8;
    case Op::Minus: opcode = OP_SUB; return 8;
    case Op::Star: opcode = OP_MUL; return 9;
    case Op::Slash: opcode = OP_DIV; return 9;
    case Op::Percent: opcode = OP_MOD; return 9;
    default: return 0;
  }
}

void Compiler::ParseExpression(int minPrec) {
  Nest nest(*this);
  ParseUnary();
  for (;;) {
    int32_t opcode = 0;
    const int prec = BinaryPrecedence(Peek(), opcode);
    if (prec == 0 || prec < minPrec) break;
    Advance();
    if (opcode < 0) {
      // Short-circuit && and ||: the result is true or false.
      const bool isAnd = opcode == -2;
      const int32_t jumpOp = isAnd ? OP_JUMP_IF_FALSE : OP_JUMP_IF_TRUE;
      const int32_t first = EmitJump(jumpOp);
      ParseExpression(prec + 1);
      const int32_t second = EmitJump(jumpOp);
      Emit(isAnd ? OP_PUSH_TRUE : OP_PUSH_FALSE);
      const int32_t end = EmitJump(OP_JUMP);
      --cur_->depth;  // the other branch pushes its own result
      PatchHere(first);
      PatchHere(second);
      Emit(isAnd ? OP_PUSH_FALSE : OP_PUSH_TRUE);
      PatchHere(end);
    } else {
      ParseExpression(prec + 1);
      Emit(opcode);
    }
  }
  const Token& t = Peek();
  if (t.kind == TokenKind::Operator) {
    switch (t.op) {
      case Op::Assign: Fail(t, u"表达式中不能赋值, 比较相等请用 '=='");
      case Op::PlusPlus: case Op::MinusMinus: Fail(t, u"自增自减只能单独成为语句");
      default: break;
    }
  }
}

void Compiler::ParseUnary() {
  Nest nest(*this);
  const Token& t = Peek();
  if (IsOp(t, Op::Minus)) {
    Advance();
    const Token& n = Peek();
    if (n.kind == TokenKind::Integer || n.kind == TokenKind::Float) {
      // A negative literal is one constant.
      pos_--;
      int32_t c;
      ParseConstant(c);
      const Value& v = program_.constants[c];
      if (v.IsInt() && v.AsInt() >= INT32_MIN && v.AsInt() <= INT32_MAX) {
        program_.constants.pop_back();
        Emit(OP_PUSH_INT, {static_cast<int32_t>(v.AsInt())});
      } else {
        Emit(OP_PUSH_CONST, {c});
      }
      // Postfix operators bind tighter than the sign: -2[0] makes no sense, so stop.
      return;
    }
    ParseUnary();
    Emit(OP_NEG);
  } else if (IsOp(t, Op::Not)) {
    Advance();
    ParseUnary();
    Emit(OP_NOT);
  } else if (IsOp(t, Op::Tilde)) {
    Advance();
    ParseUnary();
    Emit(OP_BITNOT);
  } else if (IsOp(t, Op::Plus)) {
    Advance();
    ParseUnary();
  } else {
    ParsePrimary();
  }
}

void Compiler::ParsePrimary() {
  const Token t = Peek();
  switch (t.kind) {
    case TokenKind::Integer: {
      int32_t c;
      ParseConstant(c);
      const Value v = program_.constants[c];
      program_.constants.pop_back();
      EmitInt(v.AsInt());
      return;
    }
    case TokenKind::Float:
    case TokenKind::String: {
      int32_t c;
      ParseConstant(c);
      Emit(OP_PUSH_CONST, {c});
      return;
    }
    case TokenKind::Keyword:
      if (t.keyword == TK_TRUE || t.keyword == TK_FALSE) {
        Advance();
        Emit(t.keyword == TK_TRUE ? OP_PUSH_TRUE : OP_PUSH_FALSE);
        return;
      }
      if (t.keyword == TK_NULL) {
        // The empty value, as an unassigned variable holds it.
        Advance();
        Emit(OP_PUSH_NULL);
        return;
      }
      if (t.keyword == TK_ARRAY && IsOp(Peek(1), Op::LParen)) {
        Advance();
        Advance();
        const int n = ParseArguments();
        Emit(OP_NEW_ARRAY, {n});
        break;
      }
      Unexpected(t);
    case TokenKind::Identifier: {
      const Place p = ParsePostfixChain();
      Load(p);
      return;
    }
    case TokenKind::Operator:
      if (t.op == Op::LParen) {
        Advance();
        ParseExpression();
        ExpectOp(Op::RParen, u"')'");
        break;
      }
      Unexpected(t);
    default:
      Unexpected(t);
  }
  // Indexing the value of an array constructor or a parenthesised expression.
  while (IsOp(Peek(), Op::LBracket) && !Peek().lineBreakBefore) {
    Nest nest(*this);
    Advance();
    ParseExpression();
    ExpectOp(Op::RBracket, u"']'");
    Emit(OP_INDEX_GET);
  }
}

int Compiler::ParseArguments() {
  int n = 0;
  if (AcceptOp(Op::RParen)) return 0;
  for (;;) {
    ParseExpression();
    ++n;
    if (AcceptOp(Op::RParen)) return n;
    if (!AcceptOp(Op::Comma)) Fail(Peek(), u"缺少 ',' 或 ')', 意外的 " + Describe(Peek()));
  }
}

void Compiler::EmitCall(const Token& nameTok, int argc) {
  fixups_.push_back({FixKind::Call, cur_->index, Pc(), NameId(TextOf(nameTok)), file_, nameTok.line});
  callArgc_.push_back(argc);
  Emit(OP_CALL, {0, argc});
}

// ---- linking ----------------------------------------------------------------------

void Compiler::Link() {
  std::unordered_map<std::u16string, int32_t> builtinIds;
  size_t call = 0;
  for (const Fixup& f : fixups_) {
    auto& code = program_.functions[f.function].code;
    const std::u16string& name = names_[f.name];
    if (f.kind == FixKind::Call) {
      const int32_t argc = callArgc_[call++];
      auto fn = functions_.find(name);
      if (fn != functions_.end()) {
        const FunctionCode& target = program_.functions[fn->second];
        if (argc > target.params)
          throw CompileError{u"函数 " + name + u" 最多只有 " + Num(target.params) + u" 个参数",
                             f.file, f.line, false};
        if (argc < target.required)
          throw CompileError{u"函数 " + name + u" 至少需要 " + Num(target.required) + u" 个参数",
                             f.file, f.line, false};
        code[f.pc + 1] = fn->second;
        continue;
      }
      // A name that is neither defined nor a run-time function compiles: the
      // catalogue knows more functions than this run time offers, and sources
      // may name them in code that never runs. Calling one is a run-time error.
      const Builtin* b = FindBuiltin(name);
      if (b && (argc < b->minArgs || (b->maxArgs >= 0 && argc > b->maxArgs))) {
        std::u16string want = b->maxArgs < 0          ? u"至少 " + Num(b->minArgs)
                              : b->minArgs == b->maxArgs ? Num(b->minArgs)
                                                        : Num(b->minArgs) + u" 到 " + Num(b->maxArgs);
        throw CompileError{u"函数 " + name + u" 的参数个数不对, 应为 " + want + u" 个", f.file,
                           f.line, false};
      }
      auto id = builtinIds.find(name);
      if (id == builtinIds.end()) {
        id = builtinIds.emplace(name, static_cast<int32_t>(program_.builtinNames.size())).first;
        program_.builtinNames.push_back(name);
      }
      code[f.pc] = OP_CALL_BUILTIN;
      code[f.pc + 1] = id->second;
    } else {
      auto g = globals_.find(name);
      if (g == globals_.end()) throw CompileError{u"未定义的变量: " + name, f.file, f.line, false};
      code[f.pc + 1] = g->second;
    }
  }
  for (const char16_t* entry : {u"执行", u"main"}) {
    auto fn = functions_.find(entry);
    if (fn != functions_.end() && program_.functions[fn->second].required == 0) {
      program_.entry = fn->second;
      break;
    }
  }
}

std::u16string ErrorText(const Program& program, const CompileError& e) {
  if (e.file < 0) return e.message;
  return program.files[e.file] + u" 行号:" + Num(e.line) + u" 错误信息:" + e.message;
}

}  // namespace

CompileResult CompileSources(const std::vector<SourceText>& files) {
  CompileResult result;
  auto program = std::make_shared<Program>();
  for (const auto& f : files) program->files.push_back(f.path);
  Compiler compiler(*program);
  try {
    if (files.empty()) throw CompileError{u"没有可编译的源文件(.q)", -1, 0, false};
    for (size_t i = 0; i < files.size(); ++i)
      compiler.CompileFile(static_cast<int32_t>(i), files[i].text);
    compiler.Link();
  } catch (const CompileError& e) {
    result.error = ErrorText(*program, e);
    result.nestingGuard = e.nesting;
    return result;
  }
  std::u16string why;
  if (!VerifyProgram(*program, why)) {
    result.error = u"编译器内部错误: " + why;
    return result;
  }
  result.program = std::move(program);
  return result;
}

CompileResult CompileFolder(const std::u16string& folder) {
  namespace fs = std::filesystem;
  CompileResult result;
  const fs::path dir = PathFromWide(folder);
  std::error_code ec;
  std::vector<std::u16string> names;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileEc;
    if (!it->is_regular_file(fileEc)) continue;
    const std::u16string name = Utf8ToWide(it->path().filename().u8string());
    if (name.size() > 2) {
      std::u16string ext = name.substr(name.size() - 2);
      if (ext[0] == u'.' && (ext[1] == u'q' || ext[1] == u'Q')) names.push_back(name);
    }
  }
  if (ec) {
    result.error = u"无法读取源文件目录: " + folder;
    return result;
  }
  std::sort(names.begin(), names.end());

  // The entry file: the project's EnterFile, else the file named after the folder.
  std::u16string entry;
  std::u16string folderText = folder;
  while (!folderText.empty() && (folderText.back() == u'/' || folderText.back() == u'\\'))
    folderText.pop_back();
  std::u16string project;
  if (ReadSourceFile(PathFromWide(folderText + u".qkproj"), project)) {
    const size_t a = project.find(u"<EnterFile>");
    const size_t b = project.find(u"</EnterFile>");
    if (a != std::u16string::npos && b != std::u16string::npos && b > a)
      entry = project.substr(a + 11, b - a - 11);
  }
  if (entry.empty() || std::find(names.begin(), names.end(), entry) == names.end()) {
    const size_t slash = folderText.find_last_of(u"/\\");
    entry = folderText.substr(slash == std::u16string::npos ? 0 : slash + 1) + u".q";
  }
  auto e = std::find(names.begin(), names.end(), entry);
  if (e != names.end()) std::rotate(e, e + 1, names.end());

  std::vector<SourceText> sources;
  const char16_t sep = static_cast<char16_t>(fs::path::preferred_separator);
  for (const auto& name : names) {
    SourceText s;
    s.path = folderText + sep + name;
    if (!ReadSourceFile(PathFromWide(s.path), s.text)) {
      result.error = u"无法读取源文件: " + s.path;
      return result;
    }
    sources.push_back(std::move(s));
  }
  return CompileSources(sources);
}

}  // namespace qlib
