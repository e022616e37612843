// One hit of a search: the frame's list of hits is filled by the view searches
// and the project-wide search, and the output pane's jump needs it.
#pragma once

#include <wx/string.h>

#include <string>

struct FIND_RESULT {
  wxString path;          // the file's full path
  std::string lineText;   // the line's text, UTF-8
  int line = 0;           // counted from 0
  int start = 0, end = 0; // byte positions of the hit
};
