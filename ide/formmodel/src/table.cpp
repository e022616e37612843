// The cell model of a designed table.
#include "formmodel/table.h"

#include <algorithm>

std::u16string ColumnTitle(int index) {
  const std::string digits = std::to_string(index);
  return u"第 " + std::u16string(digits.begin(), digits.end()) + u" 列";
}

TableModel::TableModel()
    : cellBackColour(GetSysColour(SysColour::Window)), fixedBackColour(GetSysColour(SysColour::ButtonFace)) {}

namespace {
bool Fits(long long rows, long long cols) { return rows >= 0 && cols >= 0 && rows * cols <= TableModel::kMaxCells; }
}  // namespace

bool TableModel::SetRowCount(int rows) {
  if (!Fits(rows, cols_)) return false;
  if (rows == rows_) return true;
  const int oldRows = rows_;
  cells_.resize(size_t(rows) * cols_);
  rowHeights_.resize(rows, kDefaultRowHeight);
  rows_ = rows;
  // A header row that appears titles the columns.
  if (oldRows == 0)
    for (int c = 0; c < cols_; ++c) Cell(0, c)->text = ColumnTitle(c);
  fixedRows_ = std::min(fixedRows_, rows_);
  return true;
}

bool TableModel::SetColumnCount(int cols) {
  if (!Fits(rows_, cols)) return false;
  if (cols == cols_) return true;
  std::vector<GridCell> cells(size_t(rows_) * cols);
  const int keep = std::min(cols, cols_);
  for (int r = 0; r < rows_; ++r)
    std::move(cells_.begin() + size_t(r) * cols_, cells_.begin() + size_t(r) * cols_ + keep,
              cells.begin() + size_t(r) * cols);
  cells_ = std::move(cells);
  colWidths_.resize(cols, kDefaultColumnWidth);
  const int oldCols = cols_;
  cols_ = cols;
  if (rows_ > 0)
    for (int c = oldCols; c < cols_; ++c) Cell(0, c)->text = ColumnTitle(c);
  fixedCols_ = std::min(fixedCols_, cols_);
  return true;
}

TableModel TableModel::CutTo(int rows, int cols) {
  rows = std::clamp(rows, 0, rows_);
  cols = std::clamp(cols, 0, cols_);
  std::vector<GridCell> all = std::move(cells_);
  cells_.clear();
  TableModel before = *this;
  before.cells_ = std::move(all);
  cells_.reserve(size_t(rows) * cols);
  for (int r = 0; r < rows; ++r) {
    const auto row = before.cells_.begin() + ptrdiff_t(size_t(r) * cols_);
    cells_.insert(cells_.end(), row, row + cols);
  }
  rowHeights_.resize(size_t(rows));
  colWidths_.resize(size_t(cols));
  rows_ = rows;
  cols_ = cols;
  fixedRows_ = std::min(fixedRows_, rows_);
  fixedCols_ = std::min(fixedCols_, cols_);
  return before;
}

bool TableModel::SetFixedRowCount(int n) {
  if (n < 0) return false;
  fixedRows_ = std::min(n, rows_);
  return true;
}

bool TableModel::SetFixedColumnCount(int n) {
  if (n < 0) return false;
  fixedCols_ = std::min(n, cols_);
  return true;
}

int TableModel::RowHeight(int row) const { return row >= 0 && row < rows_ ? rowHeights_[row] : 0; }
int TableModel::ColumnWidth(int col) const { return col >= 0 && col < cols_ ? colWidths_[col] : 0; }

bool TableModel::SetRowHeight(int row, int height) {
  if (row < 0 || row >= rows_ || height < 0) return false;
  rowHeights_[row] = height;
  return true;
}

bool TableModel::SetColumnWidth(int col, int width) {
  if (col < 0 || col >= cols_ || width < 0) return false;
  colWidths_[col] = width;
  return true;
}

bool TableModel::SetListMode(bool on) {
  listMode = on;
  fixedRowSelection = false;
  return true;
}
