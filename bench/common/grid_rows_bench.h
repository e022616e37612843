// What the properties benchmarks share: the grid the rows are shown in, and
// the floor of showing rows: as many plain string rows, in the same groups as
// categories (the grid measures each caption as it is added).
#pragma once

#include <wx/frame.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/props.h>

#include "designcore/surface.h"
#include "platform/wxtext.h"
#include "propcore/pane_model.h"

namespace qk::bench {

inline wxPropertyGridManager* MakeRowsGrid(wxFrame* frame) {
  auto* grid = new wxPropertyGridManager(frame, wxID_ANY, wxPoint(0, 0), wxSize(400, 700),
                                         wxPG_DESCRIPTION | wxPG_BOLD_MODIFIED | wxPG_SPLITTER_AUTO_CENTER);
  wxPropertyGrid::RegisterAdditionalEditors();
  grid->AddPage();
  return grid;
}

// An empty design of a window that size.
inline void LoadBenchDesign(DesignSurface& design, int width, int height) {
  DesignModel model;
  model.window.name = u"bench";
  model.window.clientWidth = width;
  model.window.clientHeight = height;
  design.Load(std::move(model));
}

inline void ShowPlainRows(wxPropertyGridManager* grid, const PaneModel& pane) {
  wxPropertyGrid* g = grid->GetGrid();
  g->Freeze();
  grid->ClearPage(0);
  wxPGProperty* category = nullptr;
  for (size_t i = 0; i < pane.rows.size(); ++i) {
    if (!category || pane.rows[i].group != pane.rows[i - 1].group)
      category = grid->Append(new wxPropertyCategory(qk::FromU16(pane.rows[i].group), wxString::Format("#%zu", i)));
    grid->AppendIn(category, new wxStringProperty(wxString::Format("row%zu", i), wxPG_LABEL, "text"));
  }
  g->Thaw();
  g->Refresh();
}

}  // namespace qk::bench
