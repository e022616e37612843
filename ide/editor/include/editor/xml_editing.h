// The editing algorithms of the XML view, on the text model: the element
// around a line (the completion context), when a typed character asks for
// the completion list, the indentation after Enter, the re-format by element
// nesting, the tag highlight and the full-width punctuation of layouts.
// Texts are UTF-8; tags are recognised by MatchLayoutTag (code_text.h), the
// control catalogue's own recognition. Lines of 1024 bytes or more (line end
// included) stop every operation that reads a line.
#pragma once

#include <string>
#include <string_view>

class ITextModel;

// The element whose start tag encloses `line`: the lines from `line` up to
// line 1 are read (line 0 is not), each trimmed. A line beginning with "</"
// ends the search with an empty name; a line beginning with "<" and a known
// tag gives its name, followed by ">" when the start tag was ended on an
// earlier line than `line` (the caret stands in the element's content), bare
// while `line` is still inside the start tag. Empty when no line qualifies.
std::string FindEnclosingElement(const ITextModel& text, int line);

// What the character just typed asks of the completion list.
struct XmlCompletionQuery {
  enum Kind {
    kLimit,   // a length limit: nothing is shown or closed
    kCancel,  // no list here (inside a word, a string or a comment)
    kAsk,     // ask the completion dispatch for `word` in `context`
  } kind = kCancel;
  std::string word;
  std::string context;
};
// The word before the caret is completed only at its end (end of text, or a
// line end, blank, "=" or ">" after it, or a caret line of exactly two
// bytes) and outside strings and comments; the context is the enclosing
// element unless the word is "<" (blanks before it do not count).
XmlCompletionQuery XmlCompletionRequest(const ITextModel& text);
// True when the list answered for a query is worth showing: not empty and
// not the single item the author has typed already.
bool ShowsXmlCompletion(std::string_view listUtf8, int entered);

// The new line after Enter: indented one tab width deeper than the line
// before when that line opens an element (IsXmlOpenTagLine), else as deep;
// its text is trimmed and the caret goes to its indentation. False when a
// line limit stopped it (nothing changed). Line 0 is left alone.
bool XmlAutoIndentAfterEnter(ITextModel& text, int tabWidth);

// Re-indents the whole text by element depth (tabWidth blanks a level), as
// one undo step; with `removeBlankLines` blank lines are dropped. Collapsed
// folds stay collapsed and the caret goes to the end of its old line number.
// A line of 1024 bytes or more changes nothing and gives false. A formatted
// text is left untouched (not even marked modified).
bool XmlReformatAll(ITextModel& text, int tabWidth, bool removeBlankLines);

// The tag highlight: the "<" and ">" around the caret on its line (`back` 1
// looks from one position before the caret, right after typing).
void HighlightTags(ITextModel& text, int back);

// The ASCII form of the full-width marks an input method types into a
// layout: 、 becomes "/" while the "/" key is held, else "\"; 《 becomes "<".
// Every other code comes back unchanged.
int XmlMapFullWidthPunctuation(int code, bool slashKeyDown);
