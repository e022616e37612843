// The rows of the everyday kinds, each figure against its floor in the same
// run, the two timed in turns:
//  - the rows of each of button, edit box, group box, picture box, radio
//    button, check box, combo box, list box, progress bar, date box, slider
//    and path box shown afresh in the grid: at most 1.5 times adding as many
//    plain string rows, in as many categories, to the same grid;
//  - OK in an item editor of 10,000 lines (the edit's text read and made the
//    combo box's options): at most 3 times splitting the same text into lines.
// Run under Xvfb: xvfb-run -a build-bench/bench/rows/bench_rows
#include <wx/frame.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/props.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

#include <cstdio>

#include "code_view_bench.h"
#include "frame_bench.h"
#include "designcore/surface.h"
#include "grid_rows_bench.h"
#include "median_time.h"
#include "platform/wxtext.h"
#include "properties/grid_adapter.h"
#include "propcore/item_editors.h"
#include "propcore/rows.h"
#include "ratio_report.h"

namespace {

using qk::bench::MedianPairMs;
using qk::bench::ReportRatio;

int Run(wxFrame* frame) {
  int over = 0;
  wxPropertyGridManager* grid = qk::bench::MakeRowsGrid(frame);
  PropertyGridAdapter adapter(grid);
  qk::bench::Pump();

  DesignSurface design;
  qk::bench::LoadBenchDesign(design, 800, 600);
  const CTRL_KIND kinds[] = {CTRL_BUTTON, CTRL_EDIT,     CTRL_GROUP, CTRL_PICTURE, CTRL_RADIO,  CTRL_CHECK,
                             CTRL_COMBOBOX, CTRL_LIST, CTRL_PROGRESS, CTRL_DATE, CTRL_SLIDER, CTRL_PATH};
  int n = 0;
  for (CTRL_KIND kind : kinds) {
    ControlNode node = CreateNewControl(kind, OwnerRef{});
    node.name = u"c" + qk::ToU16(wxString::Format("%d", n));
    node.rect = Rect{10, 10 + n * 30, 110, 35 + n * 30};
    ++n;
    const ControlId id = node.id;
    const std::u16string name = node.name;
    design.GetTracker().AppendControl(std::move(node));
    PaneModel pane;
    ShowControlRows(pane, &design, *design.Model().Find(id), name, true);
    const size_t rowCount = pane.rows.size();
    const auto [rows, floor] = MedianPairMs(
        [&] {
          ++pane.generation;
          adapter.Show(pane);
        },
        [&] { qk::bench::ShowPlainRows(grid, pane); });
    char what[96];
    std::snprintf(what, sizeof what, "kind %2d: %2zu rows shown in the grid", int(kind), rowCount);
    over += ReportRatio(what, rows, floor, 1.5);
  }
  grid->Destroy();

  {
    // OK of the combo editor: the edit's text read and split into the options.
    wxString text;
    for (int i = 0; i < 10000; ++i) text << "option " << i << "\n";
    auto* edit = new wxTextCtrl(frame, wxID_ANY, text, wxPoint(420, 0), wxSize(300, 400),
                                wxTE_MULTILINE | wxTE_DONTWRAP | wxHSCROLL);
    qk::bench::Pump();
    ControlNode combo = CreateNewControl(CTRL_COMBOBOX, OwnerRef{});
    const auto [ok, floor] = MedianPairMs(
        [&] { ItemLinesLogic::Apply(combo, qk::ToU16(edit->GetValue())); },
        [&] {
          const wxArrayString lines = wxStringTokenize(text, "\n", wxTOKEN_STRTOK);
          if (lines.size() != 10000) std::printf("unexpected split\n");
        },
        15);
    if (combo.As<CQKComboBox>()->items.size() != 10000) std::printf("unexpected items\n");
    over += ReportRatio("OK in the item editor of 10,000 lines", ok, floor, 3.0);
    edit->Destroy();
  }
  return over;
}

}  // namespace

int main(int argc, char** argv) { return qk::bench::RunOnFrame(argc, argv, "rows", wxSize(800, 750), Run); }
