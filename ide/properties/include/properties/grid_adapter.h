// Shows the pane's rows in a wxPropertyGridManager: one wx property per row
// type, groups as categories, modified rows in bold, and the grid's value of
// a changed row read back into the row through the value readers.
#pragma once

#include <wx/propgrid/manager.h>

#include "propcore/pane_model.h"

class wxPGProperty;

class PropertyGridAdapter {
 public:
  explicit PropertyGridAdapter(wxPropertyGridManager* grid) : grid_(grid) {}
  // Every row afresh.
  void Show(const PaneModel& pane);
  // The grid follows the model: afresh after a rebuild, else the values.
  void Sync(const PaneModel& pane);
  // The row a grid property stands for; null for a group or an unknown one.
  PropertyRow* RowOf(PaneModel& pane, wxPGProperty* property) const;
  // Reads the property's value into the row; false (the row unchanged) when
  // the text is not a value of the row's kind.
  bool ReadValue(wxPGProperty* property, PropertyRow& row) const;
  // Gives an event or picture row its list as editing starts.
  void FillChoices(wxPGProperty* property, const std::vector<std::u16string>& entries, const PropertyRow& row);
  wxPGProperty* PropertyOf(const std::u16string& rowName) const;
  wxPropertyGridManager* grid() const { return grid_; }

 private:
  void SetValue(wxPGProperty* property, const PropertyRow& row);
  wxPropertyGridManager* grid_;
  uint64_t shown_ = ~uint64_t(0);
};
