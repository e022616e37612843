// The texts of completion and tips, built from the library's description
// ("pram") texts and the editor's line bytes, without a display: which list a
// typed word asks for, the call tip of a library function, the description
// beside the list and under the mouse, and the word under the mouse.
// Everything is UTF-8.
#pragma once

#include <string>
#include <string_view>

// Which list a word before the caret asks for.
enum class CompletionSource {
  PluginMembers,     // the members matching the part after the word's first "."
  AllPluginMembers,  // every member of every plug-in (a name and a ".")
  General,           // library, keywords, snippets and the project's symbols
};
// `word` is the word before the caret, `before` the line's byte in front of
// it (0 at the line's start). A number such as "3." asks for the general list.
CompletionSource ChooseCompletionSource(std::string_view word, char before);

// The call tip of a library function: the text after the first "|" (all of it
// when there is none) up to the first "\r\n" (nothing when there is none),
// blanks trimmed.
std::string ApiCallTipText(std::string_view pram);

// The description of a library function: the head (the prototype part, "|"
// removed), "\n\n", the lines of its "函数说明:" section and, with
// `withExample`, "\n\n" and the lines of its "调用例子:" section.
std::string ApiDescriptionText(std::string_view pram, bool withExample);

// The word under the mouse: the run of A-Z, a-z, 0-9, "_", "." and bytes from
// 0x80 on around byte `column` of the line (scanned right from it, then left
// from the byte before). Empty when there is none or when it starts past the
// line's first 256 bytes. Never reads outside the line.
std::string HoverWordAt(std::string_view line, int column);

// Blanks (space, tab, CR, LF) trimmed at both ends.
std::string_view TrimTipBlanks(std::string_view text);
