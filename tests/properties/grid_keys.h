// Rows of the properties grid edited as the author does, through the X
// server: a click in the value cell opens the row's editor, then keys.
#pragma once

#include <gtest/gtest.h>
#include <wx/propgrid/propgrid.h>

#include <string>

#include "gui_test.h"
#include "x_input.h"

namespace qk::test {

// Scrolls the row into view and clicks its value cell `clicks` times.
inline void ClickRowValue(wxPropertyGrid* g, const char* row, int clicks) {
  wxPGProperty* p = g->GetPropertyByName(wxString::FromUTF8(row));
  ASSERT_NE(p, nullptr) << row;
  g->EnsureVisible(p);
  PumpEvents(30);
  const wxRect r = g->GetPropertyRect(p, p);  // in the grid's scrolled area
  const wxPoint value = g->CalcScrolledPosition(wxPoint(g->GetSplitterPosition() + 20, r.y + r.height / 2));
  for (int i = 0; i < clicks; ++i) {
    ClickAt(g, value);
    PumpEvents(clicks == 1 ? 80 : 60);
  }
}

// Types a new value into a row: its old text erased, the new one typed and Return.
inline void TypeIntoRow(wxPropertyGrid* g, const char* row, const std::string& text) {
  ClickRowValue(g, row, 2);
  TapKeys({"End"});
  for (int i = 0; i < 16; ++i) TapKeys({"BackSpace"});
  TypeText(text);
  TapKeys({"Return"});
  PumpEvents(150);
}

// Presses a key in the row's opened editor.
inline void KeyIntoRow(wxPropertyGrid* g, const char* row, const std::string& key) {
  ClickRowValue(g, row, 1);
  TapKeys({key});
  PumpEvents(150);
}

}  // namespace qk::test
