// The version check of the project page and the count rows of a table, on
// any typed text. The first byte picks the row (文件版本, 产品版本, 行数, 列数,
// 固定行数, 固定列数), the rest is the UTF-8 text typed into it. A version
// is stored exactly when it is four parts of at most 65535 between single
// dots, else the field keeps its value; a count reaches the table exactly
// when it reads as a number from 0 to 9999 that leaves at most 1,000,000
// cells, else the table keeps its size.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "designcore/surface.h"
#include "fake_context.h"
#include "platform/text.h"
#include "propcore/project_pages.h"
#include "propcore/rows.h"
#include "propcore/value_parse.h"

namespace {

const char16_t* const kRows[] = {u"文件版本", u"产品版本", u"行数", u"列数", u"固定行数", u"固定列数"};

// The rule written out plainly: split at every dot, four parts, each one to
// five digits of value at most 65535.
bool PlainVersionRule(const std::u16string& text) {
  std::vector<std::u16string> parts(1);
  for (char16_t c : text) {
    if (c == u'.') parts.emplace_back();
    else parts.back() += c;
  }
  if (parts.size() != 4) return false;
  for (const std::u16string& p : parts) {
    if (p.empty()) return false;
    uint64_t v = 0;
    for (char16_t c : p) {
      if (c < u'0' || c > u'9') return false;
      v = v * 10 + uint64_t(c - u'0');
      if (v > 65535) return false;
    }
  }
  return true;
}

void CheckVersion(const char16_t* rowName, const std::u16string& text) {
  if (IsFourPartVersion(text) != PlainVersionRule(text)) __builtin_trap();
  PaneModel pane;
  ShowProjectRows(pane, u"demo", u"");
  PropertyRow* row = pane.Find(rowName);
  if (!row) __builtin_trap();
  const std::u16string before = row->value.text;
  row->value.text = text;
  const ChangeOutcome out = OnPropertyChanged(pane, nullptr, *row);
  const qk::build::VersionFields& f = ProjectPagesHost().VersionInfo();
  const std::u16string& stored = rowName == std::u16string(u"文件版本") ? f.fileVersion : f.productVersion;
  const bool valid = PlainVersionRule(text);
  if (stored != (valid ? text : before) || out.setBack == valid) __builtin_trap();
  if (!pane.Find(rowName) || pane.Find(rowName)->value.text != stored) __builtin_trap();
}

void CheckCount(const char16_t* rowName, const std::u16string& text) {
  const std::optional<int32_t> typed = ParseRowInteger(text);
  if (!typed) return;  // the grid sets such a row back before any handler
  FakeContext context;
  DesignSurface design;
  DesignModel model;
  model.window.name = u"main";
  design.Load(std::move(model));
  ControlNode node = CreateNewControl(CTRL_GRIDCTRL, OwnerRef{});
  node.name = u"g";
  node.rect = {10, 10, 200, 120};
  const ControlId id = node.id;
  design.GetTracker().AppendControl(std::move(node));
  ControlNode& grid = *design.Model().Find(id);
  TableModel& table = grid.As<CGridCtrl>()->table;
  table.SetColumnCount(120);
  table.SetRowCount(100);
  const int rows = table.Rows(), cols = table.Cols();
  PaneModel pane;
  design.GetTracker().SelectOnly(id);
  ShowControlRows(pane, &design, grid, u"g", true);
  PropertyRow* row = pane.Find(rowName);
  if (!row) __builtin_trap();
  row->value.number = *typed;
  const ChangeOutcome out = OnPropertyChanged(pane, &design, *row);
  const TableModel& t = design.Model().Find(id)->As<CGridCtrl>()->table;
  const int v = *typed;
  const std::u16string name = rowName;
  const long long cells = name == u"行数" ? (long long)v * cols : name == u"列数" ? (long long)rows * v : 0;
  const bool fits = v >= 0 && v <= 9999 && cells <= 1000000;
  if (t.Rows() > 9999 || t.Cols() > 9999 || (long long)t.Rows() * t.Cols() > 1000000) __builtin_trap();
  if (out.setBack == fits) __builtin_trap();
  if (!fits && (t.Rows() != rows || t.Cols() != cols)) __builtin_trap();
  if (fits && name == u"行数" && t.Rows() != v) __builtin_trap();
  if (fits && name == u"列数" && t.Cols() != v) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const char16_t* row = kRows[data[0] % std::size(kRows)];
  const std::u16string text = Utf8ToWide(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  if (data[0] % std::size(kRows) < 2) CheckVersion(row, text);
  else CheckCount(row, text);
  return 0;
}
