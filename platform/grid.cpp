#include "platform/grid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <stdexcept>

namespace platform {
namespace {

const QColor kFixedBack(0xC0, 0xC0, 0xC0);

void OutOfRange() { throw std::out_of_range("Subscript out of range"); }

}  // namespace

Grid::Grid(QWidget* parent) : QTableWidget(parent) {
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setWordWrap(false);
  verticalHeader()->hide();
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setSectionsClickable(false);
  SetCols(2);
  SetRows(2);

  connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
    if (!syncing_ && row >= 0 && col >= 0) FromView(row, col);
  });
  connect(this, &QTableWidget::itemSelectionChanged, this, [this] {
    if (syncing_) return;
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty()) return;
    // The selection corner is the one opposite the current cell.
    const QTableWidgetSelectionRange& r = ranges.first();
    const int top = r.topRow() + headerRows();
    const int bottom = r.bottomRow() + headerRows();
    rowSel_ = row_ == top ? bottom : top;
    colSel_ = col_ == r.leftColumn() ? r.rightColumn() : r.leftColumn();
    emit SelChange();
  });
  connect(this, &QTableWidget::cellClicked, this, [this] { emit Click(); });
  connect(this, &QTableWidget::cellDoubleClicked, this, [this] { emit DblClick(); });
}

void Grid::SetRows(int rows) {
  // Rows that go may hold the view's current cell: it must be the grid's before they go.
  if (rows < Rows()) SyncSelection();
  setRowCount(std::max(rows - headerRows(), 0));
  row_ = std::min(row_, Rows() - 1);
  rowSel_ = std::min(rowSel_, Rows() - 1);
}

void Grid::SetCols(int cols) {
  if (cols < Cols()) SyncSelection();
  setColumnCount(std::max(cols, 0));
  alignments_.resize(static_cast<size_t>(columnCount()), Qt::AlignLeft | Qt::AlignVCenter);
  for (int c = 0; c < columnCount(); ++c)
    if (!horizontalHeaderItem(c)) setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
  col_ = std::max(std::min(col_, Cols() - 1), 0);
  colSel_ = std::max(std::min(colSel_, Cols() - 1), 0);
}

void Grid::SetFixedRows(int rows) {
  const bool header = rows > 0;
  if (header == header_) return;
  // Row 0 keeps its texts whether it is the header or an ordinary row.
  SyncSelection();
  QStringList texts;
  for (int c = 0; c < Cols(); ++c) texts << TextMatrix(0, c);
  if (header) {
    removeRow(0);
  } else {
    insertRow(0);
  }
  header_ = header;
  horizontalHeader()->setVisible(header_);
  for (int c = 0; c < Cols(); ++c) SetTextMatrix(0, c, texts[c]);
  if (!header_)
    for (int c = 0; c < Cols(); ++c) horizontalHeaderItem(c)->setText(QString());
}

void Grid::SetFixedCols(int cols) {
  fixedCols_ = std::max(cols, 0);
  // Only cells whose ground changes are touched: a cell that never had a
  // colour of its own already shows the plain ground.
  for (int r = 0; r < rowCount(); ++r)
    for (int c = 0; c < Cols(); ++c)
      if (QTableWidgetItem* it = item(r, c); it && (c < fixedCols_ || it->data(Qt::BackgroundRole).isValid()))
        it->setBackground(c < fixedCols_ ? QBrush(kFixedBack) : QBrush());
}

void Grid::SetRow(int row) {
  if (row < 0 || row >= Rows()) OutOfRange();
  MoveTo(row, col_);
}

void Grid::SetCol(int col) {
  if (col < 0 || col >= Cols()) OutOfRange();
  MoveTo(row_, col);
}

void Grid::SetRowSel(int row) {
  if (row < 0 || row >= Rows()) OutOfRange();
  ExtendTo(row, colSel_);
}

void Grid::SetColSel(int col) {
  if (col < 0 || col >= Cols()) OutOfRange();
  ExtendTo(rowSel_, col);
}

void Grid::MoveTo(int row, int col) {
  const bool changed = row != row_ || col != col_;
  row_ = rowSel_ = row;
  col_ = colSel_ = col;
  ApplySelection();
  if (changed) emit RowColChange();
}

void Grid::ExtendTo(int row, int col) {
  rowSel_ = row;
  colSel_ = col;
  ApplySelection();
  emit SelChange();
}

QTableWidgetItem* Grid::Cell(int row, int col, bool create) {
  if (!InRange(row, col)) OutOfRange();
  if (row < headerRows()) return horizontalHeaderItem(col);
  QTableWidgetItem* it = item(row - headerRows(), col);
  if (!it && create) {
    it = NewCell(col, {});
    setItem(row - headerRows(), col, it);
  }
  return it;
}

QTableWidgetItem* Grid::NewCell(int col, const QString& text) const {
  auto* it = new QTableWidgetItem(text);
  it->setTextAlignment(alignments_[static_cast<size_t>(col)]);
  if (col < fixedCols_) it->setBackground(kFixedBack);
  return it;
}

const QTableWidgetItem* Grid::Cell(int row, int col) const { return const_cast<Grid*>(this)->Cell(row, col, false); }

QString Grid::TextMatrix(int row, int col) const {
  const QTableWidgetItem* it = Cell(row, col);
  return it ? it->text() : QString();
}

void Grid::SetTextMatrix(int row, int col, const QString& text) {
  if (InRange(row, col) && row >= headerRows() && !item(row - headerRows(), col)) {
    // An empty cell outside the fixed columns looks the same with or without
    // its own item, and large fills have many.
    if (text.isEmpty() && col >= fixedCols_) return;
    // A new cell gets its text before it joins the grid: the view hears of it once.
    setItem(row - headerRows(), col, NewCell(col, text));
    return;
  }
  Cell(row, col, true)->setText(text);
}

int Grid::RowHeight(int row) const {
  if (row < 0 || row >= Rows()) OutOfRange();
  if (row < headerRows()) return std::max(horizontalHeader()->minimumHeight(), horizontalHeader()->sizeHint().height());
  return rowHeight(row - headerRows());
}

void Grid::SetRowHeight(int row, int pixels) {
  if (row < 0 || row >= Rows()) OutOfRange();
  if (row < headerRows())
    horizontalHeader()->setFixedHeight(pixels);
  else
    setRowHeight(row - headerRows(), pixels);
}

Qt::Alignment Grid::ColAlignment(int col) const {
  if (col < 0 || col >= Cols()) OutOfRange();
  return alignments_[static_cast<size_t>(col)];
}

void Grid::SetColAlignment(int col, Qt::Alignment alignment) {
  if (col < 0 || col >= Cols()) OutOfRange();
  alignments_[static_cast<size_t>(col)] = alignment;
  for (int r = 0; r < rowCount(); ++r)
    if (QTableWidgetItem* it = item(r, col)) it->setTextAlignment(alignment);
}

QColor Grid::CellBackColor() const {
  const QTableWidgetItem* it = Cell(row_, col_);
  return it ? it->background().color() : QColor();
}

void Grid::SetCellBackColor(const QColor& color) { Cell(row_, col_, true)->setBackground(color); }

QColor Grid::CellForeColor() const {
  const QTableWidgetItem* it = Cell(row_, col_);
  return it ? it->foreground().color() : QColor();
}

void Grid::SetCellForeColor(const QColor& color) { Cell(row_, col_, true)->setForeground(color); }

void Grid::SetRedraw(bool on) {
  redraw_ = on;
  setUpdatesEnabled(on);
  if (!on) return;
  SyncSelection();
  viewport()->update();
}

int Grid::TopRow() const {
  // Showing the current cell may scroll the view.
  const_cast<Grid*>(this)->SyncSelection();
  const int first = rowAt(0);
  return (first < 0 ? 0 : first) + headerRows();
}

void Grid::SetTopRow(int row) {
  if (row < headerRows() || row >= Rows()) OutOfRange();
  SyncSelection();  // the view scrolls to the current cell first, then where it is told
  verticalScrollBar()->setValue(row - headerRows());
}

void Grid::ApplySelection() {
  // While the grid is not drawn the view follows once, when drawing resumes:
  // a fill that moves the current row on every row costs no view work per row.
  selectionStale_ = true;
  if (redraw_) SyncSelection();
}

void Grid::SyncSelection() {
  if (!selectionStale_) return;
  selectionStale_ = false;
  syncing_ = true;
  clearSelection();
  const int hr = headerRows();
  if (row_ >= hr && InRange(row_, col_))
    selectionModel()->setCurrentIndex(model()->index(row_ - hr, col_), QItemSelectionModel::NoUpdate);
  const int top = std::max(std::min(row_, rowSel_), hr);
  const int bottom = std::max(row_, rowSel_);
  if (bottom >= top && bottom >= hr && Cols() > 0)
    setRangeSelected(
        QTableWidgetSelectionRange(top - hr, std::min(col_, colSel_), bottom - hr, std::max(col_, colSel_)), true);
  syncing_ = false;
}

void Grid::FromView(int tableRow, int col) {
  row_ = rowSel_ = tableRow + headerRows();
  col_ = colSel_ = col;
  emit RowColChange();
}

}  // namespace platform
