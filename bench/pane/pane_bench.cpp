// The properties pane's speed, each figure against its floor in the same run,
// the two timed in turns:
//  - a label's rows shown afresh in the grid: at most 1.5 times adding as
//    many plain string rows, in as many categories, to the same grid;
//  - a row change (X坐标) with its command and the rebuild it brings: at most
//    2 times the rebuild alone (the rows built and shown afresh);
//  - the object list filled with 1,000 names: at most 1.5 times appending
//    1,000 sorted strings to a plain combo box.
// Run under Xvfb: xvfb-run -a build/bench/pane/bench_pane
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/props.h>

#include <algorithm>
#include <cstdio>

#include "code_view_bench.h"
#include "designcore/host.h"
#include "designcore/surface.h"
#include "grid_rows_bench.h"
#include "median_time.h"
#include "ratio_report.h"
#include "platform/wxtext.h"
#include "properties/grid_adapter.h"
#include "properties/propertieswnd.h"
#include "propcore/rows.h"

namespace {

using qk::bench::MedianPairMs;

// The host a change refreshes through: the rows rebuilt and shown, as the pane does.
class BenchHost : public DesignHost {
 public:
  PaneModel* pane = nullptr;
  DesignSurface* design = nullptr;
  PropertyGridAdapter* adapter = nullptr;
  void ShowControlProperties(CTRL_KIND, const std::u16string& name, ControlId id, bool force) override {
    if (ControlNode* n = design->Model().Find(id))
      if (ShowControlRows(*pane, design, *n, name, force)) adapter->Sync(*pane);
  }
};

ControlId PutLabel(DesignSurface& design, const std::u16string& name, Rect rect) {
  ControlNode node = CreateNewControl(CTRL_STATIC, OwnerRef{});
  node.name = name;
  node.rect = rect;
  const ControlId id = node.id;
  design.GetTracker().AppendControl(std::move(node));
  return id;
}

int Run(wxFrame* frame) {
  int over = 0;
  wxPropertyGridManager* grid = qk::bench::MakeRowsGrid(frame);
  PropertyGridAdapter adapter(grid);
  qk::bench::Pump();

  DesignSurface design;
  qk::bench::LoadBenchDesign(design, 800, 600);
  const ControlId label = PutLabel(design, u"标签0", Rect{10, 5, 70, 25});
  design.GetTracker().SelectOnly(label);
  PaneModel pane;
  ShowControlRows(pane, &design, *design.Model().Find(label), u"标签0", true);
  const size_t rowCount = pane.rows.size();

  {
    // 1. The label's rows against as many plain string rows, with as many groups.
    const auto [rows, floor] = MedianPairMs(
        [&] {
          ++pane.generation;
          adapter.Show(pane);
        },
        [&] { qk::bench::ShowPlainRows(grid, pane); });
    char what[96];
    std::snprintf(what, sizeof what, "a label's %zu rows shown in the grid", rowCount);
    over += qk::bench::ReportRatio(what, rows, floor, 1.5);
  }
  {
    // 2. X坐标 changed (one command, the rows rebuilt and shown) against the rebuild alone.
    BenchHost host;
    host.pane = &pane;
    host.design = &design;
    host.adapter = &adapter;
    DesignHost* old = SetDesignHost(&host);
    int x = 10;
    const auto [change, floor] = MedianPairMs(
        [&] {
          PropertyRow* row = pane.Find(u"X坐标");
          x = x == 10 ? 30 : 10;
          row->value.number = x;
          OnPropertyChanged(pane, &design, *row);
        },
        [&] {
          ShowControlRows(pane, &design, *design.Model().Find(label), u"标签0", true);
          adapter.Sync(pane);
        });
    over += qk::bench::ReportRatio("a row change with its command and the rebuild", change, floor, 2.0);
    SetDesignHost(old);
  }
  grid->Destroy();
  {
    // 3. The object list of 1,000 names (999 labels and the window entry)
    // against 1,000 sorted strings appended to a plain combo box.
    DesignSurface many;
    qk::bench::LoadBenchDesign(many, 2000, 2000);
    for (int i = 0; i < 999; ++i)
      PutLabel(many, u"标签" + qk::ToU16(wxString::Format("%d", i)), Rect{i % 40 * 45, i / 40 * 30, i % 40 * 45 + 40,
                                                                           i / 40 * 30 + 25});
    auto* list = new wxComboBox(frame, wxID_ANY, wxEmptyString, wxPoint(420, 0), wxSize(200, -1), 0, nullptr,
                                wxCB_READONLY | wxCB_SORT);
    auto* plain = new wxComboBox(frame, wxID_ANY, wxEmptyString, wxPoint(420, 40), wxSize(200, -1), 0, nullptr,
                                 wxCB_READONLY);
    wxArrayString sorted;
    for (const std::u16string& n : SortedObjectListNames(many)) sorted.Add(qk::FromU16(n));
    const auto [fill, floor] = MedianPairMs(
        [&] {
          list->Clear();
          AppendObjectNames(list, many);
        },
        [&] {
          plain->Clear();
          plain->Append(sorted);
        },
        15);
    over += qk::bench::ReportRatio("the object list filled with 1,000 names", fill, floor, 1.5);
  }
  return over;
}

}  // namespace

int main(int argc, char** argv) {
  if (!qk::bench::StartToolkit(argc, argv)) return 1;
  auto* frame = new wxFrame(nullptr, wxID_ANY, "pane", wxDefaultPosition, wxSize(700, 750));
  frame->Show();
  qk::bench::Pump();
  const int over = Run(frame);
  frame->Destroy();
  wxEntryCleanup();
  return over;
}
