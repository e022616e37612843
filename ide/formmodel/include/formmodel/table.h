// The cell model of a designed table: counts, fixed counts, cells with their
// class, text, data, state and format, the default-cell colours, the grid-line
// mode, the table's switches, row heights, column widths and alignments.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "formmodel/context.h"

// Cell classes; a header cell's data value holds its column's type in the
// same numbering.
enum GridCellType : int32_t { GRIDCELL_TEXT = 0, GRIDCELL_COMBO, GRIDCELL_CHECK, GRIDCELL_DATETIME, GRIDCELL_NUMERIC };
// Grid-line modes.
enum GridLines : int32_t { GVL_NONE = 0, GVL_HORZ = 1, GVL_VERT = 2, GVL_BOTH = 3 };
constexpr uint32_t GVIS_READONLY = 0x08;
// Text formats of the column alignments: left, centre, right, each with
// DT_VCENTER | DT_SINGLELINE.
constexpr uint32_t kCellFormatLeft = 0x24, kCellFormatCentre = 0x25, kCellFormatRight = 0x26;

// The fields are ordered so that a cell packs into 56 bytes.
struct GridCell {
  std::u16string text;
  int64_t data = 0;  // a header cell: its column's type
  int32_t type = GRIDCELL_TEXT;  // the cell's class
  uint32_t state = 0;
  uint32_t format = kCellFormatLeft;
  bool readOnly = false;  // the column's read-only mark, kept by header cells
  bool operator==(const GridCell& o) const {
    return type == o.type && text == o.text && data == o.data && state == o.state && format == o.format &&
           readOnly == o.readOnly;
  }
  bool operator!=(const GridCell& o) const { return !(*this == o); }
};

// The default title of a column: "第 %d 列" with its index.
std::u16string ColumnTitle(int index);

class TableModel {
 public:
  // More cells than this are refused.
  static constexpr int64_t kMaxCells = 1000000;
  static constexpr int kDefaultRowHeight = 25;
  static constexpr int kDefaultColumnWidth = 64;

  TableModel();

  int Rows() const { return rows_; }
  int Cols() const { return cols_; }
  int FixedRows() const { return fixedRows_; }
  int FixedCols() const { return fixedCols_; }
  // False, and nothing changed, for a negative count or one that would make
  // more than kMaxCells cells. Columns the change adds are titled
  // "第 %d 列" with their index in row 0; fixed counts shrink with the counts.
  bool SetRowCount(int rows);
  bool SetColumnCount(int cols);
  // Cuts the table down to `rows` by `cols` (each at most the present
  // count) as SetRowCount and SetColumnCount would, and answers the table as
  // it was: its cells are handed over, not copied, so keeping them for an
  // undo costs only the cells that stay.
  TableModel CutTo(int rows, int cols);
  // False for a negative count; a count above the rows (columns) is cut.
  bool SetFixedRowCount(int n);
  bool SetFixedColumnCount(int n);

  // Null outside the table.
  GridCell* Cell(int row, int col) {
    if (row < 0 || col < 0 || row >= rows_ || col >= cols_) return nullptr;
    return &cells_[size_t(row) * cols_ + col];
  }
  const GridCell* Cell(int row, int col) const { return const_cast<TableModel*>(this)->Cell(row, col); }

  int RowHeight(int row) const;
  int ColumnWidth(int col) const;
  bool SetRowHeight(int row, int height);
  bool SetColumnWidth(int col, int width);

  // The list mode also turns fixed-row selection off, as the grid does.
  bool SetListMode(bool on);

  COLORREF cellBackColour;
  COLORREF cellTextColour = 0;
  COLORREF fixedBackColour;
  COLORREF fixedTextColour = 0;
  int32_t gridLines = GVL_BOTH;
  bool editable = true;
  bool sortOnClick = false;
  bool selectionEnabled = true;
  bool fixedRowSelection = false;
  bool fixedColSelection = false;
  bool listMode = false;
  bool fill = false;
  // {column, alignment}; entries are updated or appended, never removed.
  std::vector<std::pair<int, int>> columnAlignments;

  auto Tie() const {
    return std::tie(rows_, cols_, fixedRows_, fixedCols_, cells_, rowHeights_, colWidths_, cellBackColour,
                    cellTextColour, fixedBackColour, fixedTextColour, gridLines, editable, sortOnClick,
                    selectionEnabled, fixedRowSelection, fixedColSelection, listMode, fill, columnAlignments);
  }

 private:
  int rows_ = 0, cols_ = 0, fixedRows_ = 0, fixedCols_ = 0;
  std::vector<GridCell> cells_;  // row by row
  std::vector<int> rowHeights_, colWidths_;
};
