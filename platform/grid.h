#pragma once
// The grid control: a table whose row 0 is its header, addressed as one
// matrix of texts. The current cell (Row, Col) and the selection corner
// (RowSel, ColSel) are the grid's own; setting Row or Col collapses the
// selection onto the current cell, setting RowSel or ColSel extends it.
// Cell texts show as plain text. The member cannot edit cells.

#include <QColor>
#include <QTableWidget>
#include <vector>

namespace platform {

class Grid : public QTableWidget {
  Q_OBJECT
 public:
  explicit Grid(QWidget* parent = nullptr);

  int Rows() const { return headerRows() + rowCount(); }
  void SetRows(int rows);
  int Cols() const { return columnCount(); }
  void SetCols(int cols);
  // One fixed row at most: it is the header, which stays in view while the rows scroll.
  int FixedRows() const { return headerRows(); }
  void SetFixedRows(int rows);
  int FixedCols() const { return fixedCols_; }
  void SetFixedCols(int cols);

  int Row() const { return row_; }
  void SetRow(int row);
  int Col() const { return col_; }
  void SetCol(int col);
  int RowSel() const { return rowSel_; }
  void SetRowSel(int row);
  int ColSel() const { return colSel_; }
  void SetColSel(int col);

  QString TextMatrix(int row, int col) const;
  void SetTextMatrix(int row, int col, const QString& text);
  int ColWidth(int col) const { return columnWidth(col); }
  void SetColWidth(int col, int pixels) { setColumnWidth(col, pixels); }
  int RowHeight(int row) const;
  void SetRowHeight(int row, int pixels);
  Qt::Alignment ColAlignment(int col) const;
  void SetColAlignment(int col, Qt::Alignment alignment);
  // Colours of the current cell.
  QColor CellBackColor() const;
  void SetCellBackColor(const QColor& color);
  QColor CellForeColor() const;
  void SetCellForeColor(const QColor& color);

  // Redraw off stops painting (and the change events' own work) while a grid is filled.
  bool Redraw() const { return redraw_; }
  void SetRedraw(bool on);
  // The first non-fixed row in view.
  int TopRow() const;
  void SetTopRow(int row);

 signals:
  // The current cell changed.
  void RowColChange();
  // The selection changed.
  void SelChange();
  void Click();
  void DblClick();

 private:
  int headerRows() const { return header_ ? 1 : 0; }
  QTableWidgetItem* Cell(int row, int col, bool create);
  // A cell of column col as it is before it joins the grid.
  QTableWidgetItem* NewCell(int col, const QString& text) const;
  const QTableWidgetItem* Cell(int row, int col) const;
  // Makes (row, col) the current cell and collapses the selection onto it.
  void MoveTo(int row, int col);
  // Moves the selection corner.
  void ExtendTo(int row, int col);
  void ApplySelection();
  // Shows the current cell and the selection in the view, if they changed since it last did.
  void SyncSelection();
  void FromView(int tableRow, int col);
  bool InRange(int row, int col) const { return row >= 0 && row < Rows() && col >= 0 && col < Cols(); }

  bool header_ = true;
  int fixedCols_ = 0;
  int row_ = 0;
  int col_ = 0;
  int rowSel_ = 0;
  int colSel_ = 0;
  bool redraw_ = true;
  bool syncing_ = false;
  bool selectionStale_ = false;
  std::vector<Qt::Alignment> alignments_;
};

}  // namespace platform
