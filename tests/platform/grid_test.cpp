// The grid control: row 0 is the header, the current cell and the selection
// corner are the grid's own, and indexes outside the grid are errors.
#include "platform/grid.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QSignalSpy>
#include <stdexcept>

using platform::Grid;

TEST(Grid, RowZeroIsTheHeader) {
  Grid grid;
  grid.SetCols(3);
  grid.SetRows(4);
  EXPECT_EQ(grid.Rows(), 4);
  EXPECT_EQ(grid.rowCount(), 3);
  grid.SetTextMatrix(0, 1, "クラス");
  grid.SetTextMatrix(3, 2, "<b>x</b>");
  EXPECT_EQ(grid.horizontalHeaderItem(1)->text(), QString::fromUtf8("クラス"));
  EXPECT_EQ(grid.item(2, 2)->text(), "<b>x</b>");
  EXPECT_EQ(grid.TextMatrix(3, 2), "<b>x</b>");
  EXPECT_EQ(grid.TextMatrix(1, 0), "");

  // Without a fixed row the header goes and row 0 becomes an ordinary row, texts kept.
  grid.SetFixedRows(0);
  EXPECT_EQ(grid.Rows(), 4);
  EXPECT_EQ(grid.rowCount(), 4);
  EXPECT_TRUE(grid.horizontalHeader()->isHidden());
  EXPECT_EQ(grid.TextMatrix(0, 1), QString::fromUtf8("クラス"));
  EXPECT_EQ(grid.TextMatrix(3, 2), "<b>x</b>");
  grid.SetFixedRows(1);
  EXPECT_EQ(grid.horizontalHeaderItem(1)->text(), QString::fromUtf8("クラス"));
  EXPECT_EQ(grid.Rows(), 4);
}

TEST(Grid, OutsideTheGridIsAnError) {
  Grid grid;
  grid.SetCols(2);
  grid.SetRows(3);
  EXPECT_THROW(grid.TextMatrix(3, 0), std::out_of_range);
  EXPECT_THROW(grid.SetTextMatrix(0, 2, "x"), std::out_of_range);
  EXPECT_THROW(grid.SetRow(-1), std::out_of_range);
  EXPECT_THROW(grid.SetCol(2), std::out_of_range);
  EXPECT_THROW(grid.SetTopRow(0), std::out_of_range);
}

TEST(Grid, CurrentCellAndSelection) {
  Grid grid;
  grid.SetCols(4);
  grid.SetRows(6);
  QSignalSpy rowCol(&grid, &Grid::RowColChange);
  QSignalSpy sel(&grid, &Grid::SelChange);
  grid.SetRow(2);
  grid.SetCol(1);
  EXPECT_EQ(rowCol.count(), 2);
  grid.SetRowSel(4);
  grid.SetColSel(3);
  EXPECT_GE(sel.count(), 2);
  ASSERT_EQ(grid.selectedRanges().size(), 1);
  const QTableWidgetSelectionRange range = grid.selectedRanges().first();
  EXPECT_EQ(range.topRow(), 1);
  EXPECT_EQ(range.bottomRow(), 3);
  EXPECT_EQ(range.leftColumn(), 1);
  EXPECT_EQ(range.rightColumn(), 3);

  // Setting the row again collapses the selection onto the current cell.
  grid.SetRow(5);
  EXPECT_EQ(grid.RowSel(), 5);
  EXPECT_EQ(grid.ColSel(), 1);

  // A cell chosen in the view becomes the grid's current cell.
  grid.setCurrentCell(0, 2);
  EXPECT_EQ(grid.Row(), 1);
  EXPECT_EQ(grid.Col(), 2);

  // Fewer rows pull the current row back inside.
  grid.SetRows(2);
  EXPECT_EQ(grid.Row(), 1);
}

TEST(Grid, ColoursAlignmentAndRedraw) {
  Grid grid;
  grid.SetCols(3);
  grid.SetRows(3);
  grid.SetTextMatrix(1, 2, "old");
  grid.SetColAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
  grid.SetTextMatrix(2, 2, "new");
  EXPECT_EQ(grid.item(0, 2)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
  EXPECT_EQ(grid.item(1, 2)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));

  grid.SetRow(2);
  grid.SetCol(1);
  grid.SetCellBackColor(QColor(0, 128, 128));
  grid.SetCellForeColor(Qt::yellow);
  EXPECT_EQ(grid.item(1, 1)->background().color(), QColor(0, 128, 128));
  EXPECT_EQ(grid.CellForeColor(), QColor(Qt::yellow));

  grid.SetRedraw(false);
  EXPECT_FALSE(grid.Redraw());
  EXPECT_FALSE(grid.updatesEnabled());
  grid.SetRedraw(true);
  EXPECT_TRUE(grid.updatesEnabled());
  EXPECT_EQ(grid.TopRow(), 1);
}

TEST(Grid, AFillWithoutDrawingMovesTheViewOnceWhenDrawingResumes) {
  Grid grid;
  grid.SetCols(3);
  grid.SetRows(1);
  grid.resize(200, 120);
  grid.show();
  QSignalSpy rowCol(&grid, &Grid::RowColChange);
  QSignalSpy viewCurrent(grid.selectionModel(), &QItemSelectionModel::currentChanged);
  grid.SetRedraw(false);
  for (int r = 1; r <= 200; ++r) {
    grid.SetRows(r + 1);
    grid.SetRow(r);
    EXPECT_EQ(grid.Row(), r);
    grid.SetTextMatrix(r, 1, QString::number(r));
  }
  // The grid's own current row follows every move; the view does no work per row.
  EXPECT_EQ(rowCol.count(), 200);
  EXPECT_EQ(viewCurrent.count(), 0);
  grid.SetRow(7);
  grid.SetRedraw(true);
  EXPECT_EQ(viewCurrent.count(), 1);
  EXPECT_EQ(grid.currentRow(), 6);
  ASSERT_EQ(grid.selectedRanges().size(), 1);
  EXPECT_EQ(grid.selectedRanges().first().topRow(), 6);
  EXPECT_EQ(grid.selectedRanges().first().bottomRow(), 6);
  EXPECT_EQ(grid.TopRow(), 1);  // row 7 was in view already

  // Rows that go while the grid is not drawn take the view's current cell along.
  grid.SetRedraw(false);
  grid.SetRow(150);
  grid.SetRows(3);
  grid.SetRedraw(true);
  EXPECT_EQ(grid.Row(), 2);
  EXPECT_EQ(grid.currentRow(), 1);
}

TEST(Grid, EmptyCellsAndFixedColumnsLookAsTheyAreWritten) {
  const QColor fixedGround(0xC0, 0xC0, 0xC0);
  Grid grid;
  grid.SetCols(3);
  grid.SetRows(3);
  grid.SetFixedCols(1);
  for (int c = 0; c < 3; ++c) grid.SetTextMatrix(1, c, QString());
  EXPECT_EQ(grid.TextMatrix(1, 2), "");
  // A fixed cell shows the fixed ground even when it is empty.
  ASSERT_NE(grid.item(0, 0), nullptr);
  EXPECT_EQ(grid.item(0, 0)->background().color(), fixedGround);
  grid.SetTextMatrix(1, 2, "later");
  EXPECT_EQ(grid.TextMatrix(1, 2), "later");

  // A coloured cell loses its colour to a change of the fixed columns; the others stay plain.
  grid.SetRow(2);
  grid.SetCol(2);
  grid.SetCellBackColor(Qt::red);
  grid.SetTextMatrix(2, 1, "plain");
  grid.SetFixedCols(2);
  EXPECT_EQ(grid.item(1, 1)->background().color(), fixedGround);
  grid.SetFixedCols(0);
  EXPECT_EQ(grid.item(1, 2)->background().style(), Qt::NoBrush);
  EXPECT_EQ(grid.item(1, 1)->background().style(), Qt::NoBrush);
  EXPECT_EQ(grid.item(0, 0)->background().style(), Qt::NoBrush);
}
