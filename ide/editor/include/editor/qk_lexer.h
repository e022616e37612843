// The colouring and folding lexer of QK sources, without a display: the code
// view runs it as Scintilla's container lexer (on its style-needed notice),
// tests and fuzzing run it on text in memory.
//
// Colouring follows the language's own lexer: "//" comments to the line end,
// double-quoted strings with backslash escapes (ending at the line end when
// unclosed), numbers (decimal, 0x hexadecimal, fractions, exponents), words
// of ASCII letters, "_", digits and Chinese characters. A word is a keyword
// when it spells a keyword token of either set (case matters, as for the
// compiler), a library name when the catalogue lists it (ASCII letters
// compared without case, as the catalogue looks names up), and the
// highlighted identifier when it is that word. Lines never share state for
// colouring, so any run of whole lines can be coloured again on its own.
//
// Folding counts the block keywords outside strings and comments, in both
// sets: function, if, while, for and select open a block, end closes the
// innermost one; elseif and else close the branch before them and open their
// own; case and default open an arm inside select (closing the arm before
// them), and the end of a select closes its open arm too. A line's level is
// the lowest depth it reaches, so a closing line stands at its block's outer
// level, outside the fold, and a line that opens more than it closes is a
// header; blank lines carry the white flag.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// The style numbers, the classes of the lexer the view used before (its
// colour settings and the identifier highlight keep their numbers).
enum QkStyle : char {
  kQkStyleDefault = 0,
  kQkStyleComment = 1,
  kQkStyleNumber = 3,
  kQkStyleLibrary = 4,
  kQkStyleKeyword = 5,
  kQkStyleHighlight = 6,
  kQkStyleString = 7,
  kQkStyleOperator = 8,
};

// Fold level numbers as Scintilla takes them.
constexpr int kQkFoldBase = 0x400;
constexpr int kQkFoldNumberMask = 0x0FFF;
constexpr int kQkFoldWhiteFlag = 0x1000;
constexpr int kQkFoldHeaderFlag = 0x2000;

// What the lexer reads and writes: the editor's document, or text in memory.
class QkLexerDocument {
 public:
  virtual ~QkLexerDocument() = default;
  virtual int LineCount() const = 0;
  // Byte offset of the line's start; the text's length for LineCount().
  virtual int LineStart(int line) const = 0;
  // `length` contiguous bytes from `start`, valid until the next call.
  virtual const char* Bytes(int start, int length) = 0;
  // One style byte per text byte from `start`.
  virtual void SetStyles(int start, int length, const char* styles) = 0;
  virtual void SetFoldLevel(int line, int level) = 0;
};

// A text in memory with its styles and fold levels (tests and fuzzing); the
// text may change between runs of the lexer (SetText).
class MemoryLexerDocument : public QkLexerDocument {
 public:
  explicit MemoryLexerDocument(std::string_view text = {});
  // Replaces the text; styles and levels of lines from the first changed
  // line on are dropped, as the component drops them. Returns that line.
  int SetText(std::string_view text);
  int LineCount() const override { return static_cast<int>(starts_.size()); }
  int LineStart(int line) const override;
  const char* Bytes(int start, int length) override;
  void SetStyles(int start, int length, const char* styles) override;
  void SetFoldLevel(int line, int level) override;

  const std::string& text() const { return text_; }
  const std::string& styles() const { return styles_; }
  // 0 for a line never given a level.
  int FoldLevel(int line) const;
  // Bytes given a style (each byte counts once per SetStyles).
  long long styledBytes() const { return styledBytes_; }

 private:
  std::string text_;
  std::string styles_;
  std::vector<int> starts_;
  std::vector<int> levels_;
  long long styledBytes_ = 0;
};

class QkLexer {
 public:
  QkLexer();

  // The library names (set 1) and the highlighted identifier (set 2):
  // blank-separated UTF-8 words. True when the set changed.
  bool SetLibraryNames(std::string_view words);
  bool SetHighlightWord(std::string_view word);

  // Colours and folds the lines [first, last] (clamped to the text). The
  // fold state at `first` comes from the lines before it, as this lexer last
  // saw them: callers go on from the first line whose text may have changed
  // (Scintilla's end of styling), never from a later one.
  void Lex(QkLexerDocument& doc, int first, int last);
  // Colours the lines again without touching their folds (after the
  // highlighted identifier changed).
  void Colour(QkLexerDocument& doc, int first, int last) const;

  // The styles of one line's bytes (line end included), one per byte.
  void StyleLine(std::string_view line, char* styles) const;

 private:
  // The open blocks: their kinds up to a depth Scintilla can show, and the
  // depth itself.
  struct FoldState {
    std::vector<uint8_t> kinds;
    int depth = 0;
  };
  // Styles `line` (when `styles` is given) and applies its block keywords
  // to `state`; returns the line's fold level.
  int LexLine(std::string_view line, char* styles, FoldState& state) const;
  // A word's style and, for a keyword, its token (else -1).
  struct WordClass {
    char style;
    int token;
  };
  WordClass Classify(std::string_view word) const;

  // Owned storage of the word sets' views.
  std::vector<std::string> libraryStore_;
  std::unordered_set<std::string_view> library_;
  size_t maxLibraryLength_ = 0;
  std::string highlight_;
  // The fold state at the start of every kCheckpointLines-th line, as far as
  // the lines before it were lexed.
  static constexpr int kCheckpointLines = 256;
  std::vector<FoldState> checkpoints_;
};
