// Search and replace inside an open editing view, over its text model: the
// code view's operations (CQKView calls these) and the XML view's twins,
// which compare letter case exactly when they decide whether to replace.
// Texts come in UTF-16 and are searched as UTF-8 bytes; positions are bytes.
#pragma once

#include <wx/string.h>

#include <vector>

#include "frame/findresult.h"

class ITextModel;

// An editing view the find commands can search: its text model. The code
// view and the XML view implement it beside IEditorView (path, lines).
class IFindableView {
 public:
  virtual ~IFindableView() = default;
  virtual ITextModel& text() = 0;
};

// Lines of this many bytes or more (line end included) end a view search.
constexpr int kMaxFindLineBytes = 1024;

// Appends every hit of the view's text (the search resumes behind each hit):
// line from 0, the line's text with its line end, start and end. False when
// it stopped at a hit in a line of kMaxFindLineBytes bytes or more (the hits
// before it stay); an empty find text finds nothing and gives true.
bool FindAllInText(ITextModel& text, const wxString& path, const wxString& what, int flags,
                   std::vector<FIND_RESULT>& out);
// Replaces the selection with `replace` when it is the find text (ignoring
// case unless `exactCompare` or kFindMatchCase), then selects the next match
// after the caret, or puts the caret at 0 with nothing selected when there is
// none. An empty find text does nothing. True when the selection was replaced.
bool ReplaceNextInText(ITextModel& text, const wxString& find, const wxString& replace, int flags,
                       bool exactCompare);
// Replaces every match from the start, each search resuming behind the last
// replacement. Nothing happens for an empty find text, nor, unless
// `exactCompare` (the XML view), for a find text equal to the replace text.
void ReplaceAllInText(ITextModel& text, const wxString& find, const wxString& replace, int flags,
                      bool exactCompare);

// The XML view's operations.
namespace xmlview {
bool FindAllInView(ITextModel& text, const wxString& path, const wxString& what, int flags,
                   std::vector<FIND_RESULT>& out);
// Searches with the options, but replaces only a selection that equals the
// find text exactly (letter case counts whatever the options).
bool ReplaceNext(ITextModel& text, const wxString& find, const wxString& replace, int flags);
// Replaces exact matches only, and also when the find text equals the replace text.
void ReplaceAllInView(ITextModel& text, const wxString& find, const wxString& replace, int flags);
void SetSelection(ITextModel& text, int start, int end);
}  // namespace xmlview
