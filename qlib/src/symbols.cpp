// QGetFunAndGlobalvarInfo: the globals and functions listing of a source file.
// A tolerant scan over the tokens, so a file that is being edited and does not
// compile still lists what it can.
#include <string>
#include <vector>

#include "qlib/lexer.h"
#include "qlib/qlib.h"
#include "source_file.h"

namespace {

using qlib::Op;
using qlib::Token;
using qlib::TokenKind;

bool IsOp(const Token& t, Op op) { return t.kind == TokenKind::Operator && t.op == op; }

bool OpensBlock(const Token& t) {
  if (t.kind != TokenKind::Keyword) return false;
  switch (t.keyword) {
    case TK_FUNCTION: case TK_IF: case TK_WHILE: case TK_FOR: case TK_SELECT: return true;
    default: return false;
  }
}

std::u16string LineText(uint32_t line) {
  const std::string s = std::to_string(line);
  return std::u16string(s.begin(), s.end());
}

class SymbolScanner {
 public:
  explicit SymbolScanner(std::u16string_view source) : lexer_(source) {
    tokens_.reserve(source.size() / 4 + 1);
    for (;;) {
      Token t = lexer_.Next();
      if (t.kind == TokenKind::EndOfText) break;
      tokens_.push_back(t);
    }
  }

  std::u16string Listing() {
    int depth = 0;
    for (size_t i = 0; i < tokens_.size(); ++i) {
      const Token& t = tokens_[i];
      if (t.kind != TokenKind::Keyword) continue;
      if (depth == 0 && (t.keyword == TK_VAR || t.keyword == TK_ARRAY)) {
        i = Globals(i + 1) - 1;
      } else if (t.keyword == TK_FUNCTION) {
        if (depth == 0) Function(i);
        ++depth;
      } else if (OpensBlock(t)) {
        ++depth;
      } else if (t.keyword == TK_END) {
        if (depth > 0) --depth;
      }
    }
    return globals_ + u"####" + functions_;
  }

 private:
  // The names declared from token i on: "name [= ...] {, name [= ...]}" up to
  // the end of the statement. Returns the index after the declaration.
  size_t Globals(size_t i) {
    while (i < tokens_.size() && tokens_[i].kind == TokenKind::Identifier &&
           !tokens_[i].lineBreakBefore) {
      globals_ += lexer_.TextOf(tokens_[i]);
      globals_ += u':';
      globals_ += LineText(tokens_[i].line);
      globals_ += u'|';
      ++i;
      // Skip the initialiser or size up to a comma at bracket depth 0.
      int nesting = 0;
      while (i < tokens_.size() && (nesting > 0 || !tokens_[i].lineBreakBefore)) {
        const Token& t = tokens_[i];
        if (IsOp(t, Op::LParen) || IsOp(t, Op::LBracket) || IsOp(t, Op::LBrace)) ++nesting;
        if ((IsOp(t, Op::RParen) || IsOp(t, Op::RBracket) || IsOp(t, Op::RBrace)) && nesting > 0)
          --nesting;
        if (nesting == 0 && (IsOp(t, Op::Comma) || IsOp(t, Op::Semicolon))) break;
        if (t.kind == TokenKind::Keyword) return i;
        ++i;
      }
      if (i >= tokens_.size() || !IsOp(tokens_[i], Op::Comma)) return i;
      ++i;  // the comma
    }
    return i;
  }

  // A function header at token i: "function name(params)". The prototype is
  // the text from the name to the closing parenthesis, every run of blanks,
  // line ends and comments between two tokens written as one blank.
  void Function(size_t i) {
    if (i + 2 >= tokens_.size()) return;
    const Token& name = tokens_[i + 1];
    if (name.kind != TokenKind::Identifier || !IsOp(tokens_[i + 2], Op::LParen)) return;
    std::u16string proto(lexer_.TextOf(name));
    int nesting = 0;
    for (size_t k = i + 2; k < tokens_.size(); ++k) {
      const Token& t = tokens_[k];
      if (t.kind == TokenKind::Invalid || (t.kind == TokenKind::Keyword && t.keyword == TK_END))
        return;
      if (t.begin > tokens_[k - 1].end && k > i + 2) proto += u' ';
      proto += lexer_.TextOf(t);
      if (IsOp(t, Op::LParen)) ++nesting;
      if (IsOp(t, Op::RParen) && --nesting == 0) {
        functions_ += proto;
        functions_ += u':';
        functions_ += LineText(tokens_[i].line);
        functions_ += u'|';
        return;
      }
    }
  }

  qlib::Lexer lexer_;
  std::vector<Token> tokens_;
  std::u16string globals_;
  std::u16string functions_;
};

}  // namespace

std::u16string QGetFunAndGlobalvarInfo::ListSymbols(std::u16string_view source) {
  return SymbolScanner(source).Listing();
}

QGetFunAndGlobalvarInfo::QGetFunAndGlobalvarInfo(const char16_t* path) {
  std::u16string text;
  if (path && qlib::ReadSourceFile(qlib::PathFromWide(path), text)) m_buff = ListSymbols(text);
}

const char16_t* QGetFunAndGlobalvarInfo::getBuff() const { return m_buff.c_str(); }
