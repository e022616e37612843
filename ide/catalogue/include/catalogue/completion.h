// Completion lists of the code and layout views: the item form, the library
// functions of the API catalogue, the keywords and snippets of both keyword
// sets, the expansion of a chosen snippet, and the dispatch that picks the
// sources for a document.
//
// Item form: one text of items joined by single blanks (none before the first
// or after the last); an item is the entry text, "?" and one image digit. In
// code views 1 keyword or snippet, 2 library function, 3 user function or
// plug-in method, 4 global variable, 5 plug-in property; in layout views 1
// element, 2 attribute name or value. Entry texts hold no blank.
//
// Strings are UTF-8 (std::string), as in api_catalogue.h. UI thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The 30 keyword and snippet entries, English then Chinese, filled once
// before the application starts. Entries 1-7 and 17-23 are snippets.
extern std::vector<std::string> g_keywordSnippets;
// Appends the 30 entries in their order to whatever the list holds.
void BuildKeywordSnippets();

// The word as the library and symbol lists match it: leading white space
// removed, then one pass over the operator prefixes (each removed once when
// the word begins with it at that moment). `withQuote` puts the double quote
// first among them (the library list); the symbol list starts with CR.
std::string CutCompletionWord(std::string_view word, bool withQuote);

// Number of characters (code points) of a UTF-8 text.
int Utf8CharCount(std::string_view text);

// Appends "name?2" for every distinct library function of the platform whose
// name begins with the cut word (compared with case). Returns the cut word's
// length in characters; 0, with the list unchanged, for an empty cut word.
int AddApiCompletions(std::string& list, std::string_view word, int projectPlatform);

// Appends "entry?1" for every keyword entry beginning with the word after
// its own cut (leading white space, then "=", "==", "!=", "," each removing
// one character). Returns the cut word's length in characters.
int AddKeywordCompletions(std::string& list, std::string_view word);

// When `entry` is one of the 14 snippets, replaces it by its code (each new
// line indented by `indentation` blanks, none from 1024 columns on) and sets
// the caret offset in bytes of the code; false, nothing touched, otherwise.
bool ExpandKeywordSnippet(std::string& entry, int indentation, int* caretOffset);

// The layout branch of the dispatch: element and attribute names of the
// control catalogue for the word and the context of the caret (the element
// around it: "name>" in its content, the bare name inside its start tag,
// empty outside). "<" lists every control outside any element and inside a
// layout; a word lists the controls beginning with it outside any element,
// and inside a start tag the attributes beginning with it of every control
// whose name begins with the context (repeats kept). Answers the word's
// length in bytes (0 for "<" and whenever nothing is listed).
int AddLayoutCompletions(std::string& list, std::string_view word, std::string_view context);

// The completion list of a word in a document: a file name ending in ".q"
// (without regard to case) takes the library, keyword and symbol items in
// this order, unsorted, and answers the symbol part's typed length in UTF-8
// bytes; any other file takes the layout branch.
int BuildCompletionList(std::string& list, std::string_view word, std::string_view fileName,
                        std::string_view context, int projectPlatform);

// Appends one item to a list, with a blank before it when the list is not
// empty.
void AppendCompletionItem(std::string& list, std::string_view text, char digit);
