#include "qlib/lexer.h"

#include <cstdint>
#include <limits>

namespace qlib {

namespace {

bool IsChinese(char32_t c) {
  return (c >= 0x3400 && c <= 0x4DBF) ||    // extension A
         (c >= 0x4E00 && c <= 0x9FFF) ||    // unified ideographs
         (c >= 0xF900 && c <= 0xFAFF) ||    // compatibility ideographs
         (c >= 0x20000 && c <= 0x3134F);    // extensions B and later
}

bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char32_t c) {
  return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsBlank(char16_t c) {
  return c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == 0xA0 || c == 0x3000 ||
         c == 0xFEFF;
}

}  // namespace

bool IsIdentStart(char32_t c) { return IsAsciiLetter(c) || c == '_' || IsChinese(c); }
bool IsIdentPart(char32_t c) { return IsIdentStart(c) || IsDigit(c); }

char32_t CodePointAt(std::u16string_view text, size_t i, size_t* units) {
  const char16_t c = text[i];
  if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
    const char16_t d = text[i + 1];
    if (d >= 0xDC00 && d <= 0xDFFF) {
      if (units) *units = 2;
      return 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(d) - 0xDC00);
    }
  }
  if (units) *units = 1;
  return c;
}

Lexer::Lexer(std::u16string_view text) : text_(text) {}

void Lexer::SkipBlanksAndComments(bool& lineBreak) {
  while (pos_ < text_.size()) {
    const char16_t c = text_[pos_];
    if (c == '\n') {
      lineBreak = true;
      ++line_;
      ++pos_;
    } else if (c == '\r') {
      lineBreak = true;
      ++line_;
      ++pos_;
      if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    } else if (IsBlank(c)) {
      ++pos_;
    } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
      while (pos_ < text_.size() && text_[pos_] != '\n' && text_[pos_] != '\r') ++pos_;
    } else {
      return;
    }
  }
}

Token Lexer::Next() {
  Token t;
  bool lineBreak = first_;
  first_ = false;
  SkipBlanksAndComments(lineBreak);
  t.lineBreakBefore = lineBreak;
  t.begin = t.end = static_cast<uint32_t>(pos_);
  t.line = line_;
  if (pos_ >= text_.size()) return t;

  size_t units = 1;
  const char32_t c = CodePointAt(text_, pos_, &units);
  if (IsIdentStart(c)) {
    size_t p = pos_ + units;
    while (p < text_.size()) {
      size_t n = 1;
      const char32_t d = CodePointAt(text_, p, &n);
      if (!IsIdentPart(d)) break;
      p += n;
    }
    t.end = static_cast<uint32_t>(p);
    pos_ = p;
    const TOKENS_INDEX kw = LookupKeyword(TextOf(t), &t.chinese);
    if (kw != TK_IDENTIFIER) {
      t.kind = TokenKind::Keyword;
      t.keyword = kw;
    } else {
      t.kind = TokenKind::Identifier;
    }
    return t;
  }
  if (IsDigit(c)) return LexNumber(t);
  if (c == '"') return LexString(t);
  return LexOperator(t);
}

Token Lexer::LexNumber(Token t) {
  size_t p = pos_;
  bool isFloat = false;
  bool bad = false;
  if (text_[p] == '0' && p + 1 < text_.size() && (text_[p + 1] == 'x' || text_[p + 1] == 'X')) {
    p += 2;
    const size_t digits = p;
    uint64_t v = 0;
    while (p < text_.size() && IsHexDigit(text_[p])) {
      if (v >> 60) bad = true;
      const char16_t h = text_[p];
      v = v * 16 + (IsDigit(h) ? h - '0' : (h | 0x20) - 'a' + 10);
      ++p;
    }
    if (p == digits) bad = true;
  } else {
    uint64_t v = 0;
    while (p < text_.size() && IsDigit(text_[p])) {
      const uint64_t d = text_[p] - '0';
      if (v > (uint64_t(std::numeric_limits<int64_t>::max()) - d) / 10) bad = true;
      v = v * 10 + d;
      ++p;
    }
    if (p + 1 < text_.size() && text_[p] == '.' && IsDigit(text_[p + 1])) {
      isFloat = true;
      ++p;
      while (p < text_.size() && IsDigit(text_[p])) ++p;
    }
    if (p < text_.size() && (text_[p] == 'e' || text_[p] == 'E')) {
      size_t q = p + 1;
      if (q < text_.size() && (text_[q] == '+' || text_[q] == '-')) ++q;
      if (q < text_.size() && IsDigit(text_[q])) {
        isFloat = true;
        p = q;
        while (p < text_.size() && IsDigit(text_[p])) ++p;
      }
    }
    if (isFloat) bad = false;  // range of a float is the reader's question
  }
  // A number must not run into an identifier ("1abc").
  if (p < text_.size()) {
    size_t n = 1;
    if (IsIdentPart(CodePointAt(text_, p, &n))) {
      bad = true;
      while (p < text_.size() && IsIdentPart(CodePointAt(text_, p, &n))) p += n;
    }
  }
  t.end = static_cast<uint32_t>(p);
  pos_ = p;
  if (bad) {
    t.kind = TokenKind::Invalid;
    t.error = LexError::BadNumber;
  } else {
    t.kind = isFloat ? TokenKind::Float : TokenKind::Integer;
  }
  return t;
}

Token Lexer::LexString(Token t) {
  size_t p = pos_ + 1;
  while (p < text_.size()) {
    const char16_t c = text_[p];
    if (c == '"') {
      t.kind = TokenKind::String;
      t.end = static_cast<uint32_t>(p + 1);
      pos_ = p + 1;
      return t;
    }
    if (c == '\n' || c == '\r') break;
    if (c == '\\' && p + 1 < text_.size() && text_[p + 1] != '\n' && text_[p + 1] != '\r') ++p;
    ++p;
  }
  t.kind = TokenKind::Invalid;
  t.error = LexError::UnclosedString;
  t.end = static_cast<uint32_t>(p);
  pos_ = p;
  return t;
}

Token Lexer::LexOperator(Token t) {
  struct Entry {
    std::u16string_view text;
    Op op;
  };
  // Longer operators first so that the longest match wins.
  static constexpr Entry kOps[] = {
      {u"==", Op::Eq},          {u"!=", Op::Ne},          {u"<=", Op::Le},
      {u">=", Op::Ge},          {u"&&", Op::AndAnd},      {u"||", Op::OrOr},
      {u"+=", Op::PlusAssign},  {u"-=", Op::MinusAssign}, {u"*=", Op::StarAssign},
      {u"/=", Op::SlashAssign}, {u"%=", Op::PercentAssign}, {u"&=", Op::AmpAssign},
      {u"|=", Op::PipeAssign},  {u"++", Op::PlusPlus},    {u"--", Op::MinusMinus},
      {u"(", Op::LParen},       {u")", Op::RParen},       {u"[", Op::LBracket},
      {u"]", Op::RBracket},     {u"{", Op::LBrace},       {u"}", Op::RBrace},
      {u",", Op::Comma},        {u";", Op::Semicolon},    {u":", Op::Colon},
      {u".", Op::Dot},          {u"+", Op::Plus},         {u"-", Op::Minus},
      {u"*", Op::Star},         {u"/", Op::Slash},        {u"%", Op::Percent},
      {u"=", Op::Assign},       {u"<", Op::Lt},           {u">", Op::Gt},
      {u"!", Op::Not},          {u"&", Op::Amp},          {u"|", Op::Pipe},
      {u"^", Op::Caret},        {u"~", Op::Tilde},
  };
  const std::u16string_view rest = text_.substr(pos_);
  for (const Entry& e : kOps) {
    if (rest.substr(0, e.text.size()) == e.text) {
      t.kind = TokenKind::Operator;
      t.op = e.op;
      pos_ += e.text.size();
      t.end = static_cast<uint32_t>(pos_);
      return t;
    }
  }
  size_t units = 1;
  CodePointAt(text_, pos_, &units);
  pos_ += units;
  t.kind = TokenKind::Invalid;
  t.error = LexError::BadCharacter;
  t.end = static_cast<uint32_t>(pos_);
  return t;
}

bool DecodeStringBody(std::u16string_view body, std::u16string& out, size_t* badOffset) {
  out.clear();
  out.reserve(body.size());
  for (size_t i = 0; i < body.size(); ++i) {
    const char16_t c = body[i];
    if (c != '\\') {
      out += c;
      continue;
    }
    if (i + 1 >= body.size()) {
      if (badOffset) *badOffset = i;
      return false;
    }
    switch (body[++i]) {
      case 'n': out += u'\n'; break;
      case 'r': out += u'\r'; break;
      case 't': out += u'\t'; break;
      case '0': out += u'\0'; break;
      case '\\': out += u'\\'; break;
      case '"': out += u'"'; break;
      case '\'': out += u'\''; break;
      default:
        if (badOffset) *badOffset = i - 1;
        return false;
    }
  }
  return true;
}

}  // namespace qlib
