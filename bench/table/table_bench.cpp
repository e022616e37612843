// Tables in the properties pane and on the canvas, each figure against its
// floor measured in the same run, the two timed in turns:
//  - on a 10-column table, 行数 5 -> 9,999, back to 5, and the undo that
//    restores the cut cells (each through the pane's row change and the
//    design's undo stack): each at most 3 times allocating or freeing the
//    same cells in a std::vector;
//  - OK in the column editor for 100 columns x 1,000 rows, every column
//    given another type: at most 3 times rewriting the same cells' types
//    (and the texts the types empty) directly;
//  - repainting a 9,999-row table: at most 1.5 times repainting a 20-row
//    table of the same size.
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "designcore/host.h"
#include "designcore/surface.h"
#include "formpaint/painter.h"
#include "frame_bench.h"
#include "median_time.h"
#include "platform/text.h"
#include "propcore/item_editors.h"
#include "propcore/rows.h"
#include "ratio_report.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

std::u16string Text(int r, int c) { return Utf8ToWide(std::to_string(r) + "," + std::to_string(c)); }

int RowCounts() {
  DesignSurface design;
  DesignModel model;
  model.window.name = u"bench";
  model.window.clientWidth = 800;
  model.window.clientHeight = 600;
  design.Load(std::move(model));
  ControlNode node = CreateNewControl(CTRL_GRIDCTRL, OwnerRef{});
  node.name = u"表格0";
  node.rect = Rect{10, 10, 610, 510};
  TableModel& start = node.As<CGridCtrl>()->table;
  start.SetColumnCount(10);
  start.SetRowCount(5);
  start.SetFixedRowCount(1);
  const ControlId id = node.id;
  design.GetTracker().AppendControl(std::move(node));
  design.GetTracker().SelectOnly(id);
  PaneModel pane;
  const auto table = [&]() -> TableModel& { return design.Model().Find(id)->As<CGridCtrl>()->table; };
  const auto setRows = [&](int rows) {
    ShowControlRows(pane, &design, *design.Model().Find(id), u"表格0", true);
    PropertyRow* row = pane.Find(u"行数");
    row->value.number = rows;
    OnPropertyChanged(pane, &design, *row);
  };
  constexpr int kBig = 9999, kSmall = 5, kCols = 10;
  const size_t added = size_t(kBig - kSmall) * kCols;
  std::vector<double> grow, cut, undo, allocate, free, copy;
  std::vector<GridCell> floorCells, filled;
  long sink = 0;
  for (int run = 0; run < 16; ++run) {
    // 5 -> 9,999 through the pane.
    auto t0 = Clock::now();
    setRows(kBig);
    grow.push_back(Ms(t0));
    // Texts in every cell (not timed), so that the cut has something to keep.
    TableModel& t = table();
    for (int r = 1; r < t.Rows(); ++r)
      for (int c = 0; c < t.Cols(); ++c) t.Cell(r, c)->text = Text(r, c);
    t0 = Clock::now();
    setRows(kSmall);
    cut.push_back(Ms(t0));
    t0 = Clock::now();
    design.OnUndo();
    undo.push_back(Ms(t0));
    sink += table().Rows();
    design.OnUndo();  // back to 5 rows, not timed
    // The floors: the same cells allocated, the filled ones freed, and the
    // filled ones allocated again with their texts.
    floorCells.assign(size_t(kSmall) * kCols, GridCell{});
    t0 = Clock::now();
    floorCells.resize(floorCells.size() + added);
    allocate.push_back(Ms(t0));
    for (size_t i = size_t(kSmall) * kCols; i < floorCells.size(); ++i)
      floorCells[i].text = Text(int(i / kCols), int(i % kCols));
    t0 = Clock::now();
    floorCells.resize(size_t(kSmall) * kCols);
    free.push_back(Ms(t0));
    std::vector<GridCell> source(added);
    for (size_t i = 0; i < added; ++i) source[i].text = Text(int(i / kCols), int(i % kCols));
    t0 = Clock::now();
    filled.assign(source.begin(), source.end());
    copy.push_back(Ms(t0));
    sink += long(filled.size());
  }
  if (sink == 42) std::puts("");
  int over = 0;
  over += !qk::bench::ReportRatio("rows 5 -> 9,999 of 10 columns (pane)", Median(grow), "allocating 99,940 cells",
                                  Median(allocate), 3.0);
  over += !qk::bench::ReportRatio("rows 9,999 -> 5 of 10 columns (pane)", Median(cut), "freeing 99,940 cells",
                                  Median(free), 3.0);
  over += !qk::bench::ReportRatio("undo of the cut, the cells restored", Median(undo),
                                  "allocating 99,940 cells with texts", Median(copy), 3.0);
  return over;
}

int ColumnEditorOk() {
  constexpr int kCols = 100, kRows = 1000;
  const auto make = [&] {
    CGridCtrl grid;
    grid.table.SetColumnCount(kCols);
    grid.table.SetRowCount(kRows);
    grid.table.SetFixedRowCount(1);
    for (int r = 1; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) grid.table.Cell(r, c)->text = Text(r, c);
    return grid;
  };
  // Every column becomes a check-box or a number column: the cells' types
  // change and their texts are emptied.
  const auto typeOf = [](int c) { return c % 2 ? GRIDCELL_CHECK : GRIDCELL_NUMERIC; };
  CGridCtrl edited = make(), direct = make();
  const CGridCtrl fresh = make();
  std::vector<double> ok, floor;
  for (int run = 0; run < 15; ++run) {
    edited = fresh;
    direct = fresh;
    GridColumnsLogic logic;
    logic.Load(edited);
    for (int c = 0; c < kCols; ++c) {
      logic.Select(c);
      PropertyRow row;
      row.name = u"类型";
      row.value.text = GridColumnsLogic::TypeOptions()[size_t(typeOf(c))];
      logic.ChangeRow(row);
    }
    auto t0 = Clock::now();
    logic.Apply(edited, u"2026/12/29 17:00:00");
    ok.push_back(Ms(t0));
    t0 = Clock::now();
    TableModel& t = direct.table;
    for (int c = 0; c < kCols; ++c)
      for (int r = 0; r < kRows; ++r) {
        GridCell& cell = *t.Cell(r, c);
        if (r < t.FixedRows()) continue;
        cell.text.clear();
        cell.type = typeOf(c);
      }
    floor.push_back(Ms(t0));
  }
  return !qk::bench::ReportRatio("column editor OK, 100 columns x 1,000 rows", Median(ok),
                                 "rewriting the cells' types directly", Median(floor), 3.0);
}

ControlNode Table(int rows) {
  ControlNode node = CreateNewControl(CTRL_GRIDCTRL, OwnerRef{});
  node.rect = Rect{0, 0, 640, 501};  // 20 rows of 25 pixels
  TableModel& t = node.As<CGridCtrl>()->table;
  t.SetColumnCount(8);
  t.SetRowCount(rows);
  t.SetFixedRowCount(1);
  for (int r = 1; r < rows; ++r)
    for (int c = 0; c < 8; ++c) t.Cell(r, c)->text = Text(r, c);
  return node;
}

int Repaint(wxFrame* frame) {
  const ControlNode many = Table(9999), few = Table(20);
  ControlPainter painter(frame);
  wxBitmap bitmap(660, 520, 24);
  wxMemoryDC dc(bitmap);
  const auto [big, small] = qk::bench::MedianPairMs([&] { painter.Paint(dc, many, wxPoint(10, 10)); },
                                                    [&] { painter.Paint(dc, few, wxPoint(10, 10)); });
  return !qk::bench::ReportRatio("repaint of a 9,999-row table, 640x501", big, "the same of a 20-row table",
                                 small, 1.5);
}

int Run(wxFrame* frame) {
  int over = RowCounts();
  over += ColumnEditorOk();
  over += Repaint(frame);
  return over;
}

}  // namespace

int main(int argc, char** argv) { return qk::bench::RunOnFrame(argc, argv, "tables", wxSize(700, 600), Run); }
