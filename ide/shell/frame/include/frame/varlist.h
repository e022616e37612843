// The variables list: the second tab of the output pane. A dump of a paused
// script's variables replaces its rows; an array row shows its first element
// and a click on its value offers all of them; integer values switch between
// decimal and hexadecimal.
#pragma once

#include <wx/listctrl.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "build/vardump.h"

class wxComboBox;

class CQKVarListCtrl : public wxListCtrl {
 public:
  CQKVarListCtrl(wxWindow* parent, wxWindowID id, bool* hexDisplay);
  ~CQKVarListCtrl() override;

  // Replace the rows with a dump (see vardump.h). Callable from the debugger's
  // threads: the list changes on the UI thread and the call returns after it.
  // The local dump is read up to its zero unit or the end of the buffer.
  void LoadLocalDump(std::u16string_view text);
  // The device dump first reports the pause place to the main frame
  // (WM_DEBUG_PAUSED, waited for); an incomplete header lists nothing.
  void LoadDeviceDump(std::string_view bytes);
  // UI thread: shows a parsed dump.
  void ShowDump(VarDump dump);

  // Deletes the rows and closes the element list; the arrays stay.
  void ClearRows();
  // "name = value", an array's elements joined by "\n", or empty.
  wxString GetVariableText(const wxString& name) const;
  // True when some row's type is an integer type.
  bool HasIntegerRows() const;
  // Switches the integer rows between decimal and "#hex" and flips the mode.
  void ToggleHexDisplay();

  wxString CellText(long row, int column) const { return GetItemText(row, column); }
  const std::vector<VAR_ARRAY>& arrays() const { return m_arrays; }

  // The element list over a cell: opened by a click on an array's value.
  // Returns true when it opened.
  bool OpenElementList(long row, int column);
  wxComboBox* elementList() const { return m_elementList; }
  bool IsElementListOpen() const;
  // Closes the element list: with `commit` the cell takes its text, else the
  // cell keeps the text it had.
  void CloseElementList(bool commit);

  // The cell under a point of the list's client area; false when none.
  bool HitCell(const wxPoint& point, long& row, int& column) const;

 private:
  void OnLeftDown(wxMouseEvent& event);
  void OnScroll(wxScrollWinEvent& event);
  void OnElementKey(wxKeyEvent& event);

  bool* m_hexDisplay;
  std::set<int> m_readOnlyColumns{0, 1, 2};
  std::set<int> m_elementColumns;
  std::vector<VAR_ARRAY> m_arrays;
  wxComboBox* m_elementList = nullptr;
  long m_editRow = -1;
  int m_editColumn = -1;
  wxString m_editOriginal;
};
