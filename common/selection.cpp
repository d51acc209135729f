#include "common/selection.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

#include "common/window_style.h"
#include "platform/grid.h"

namespace marvane {

void SelectAllText(QLineEdit* box) { box->setSelection(0, static_cast<int>(box->text().size())); }

bool IsEditShortcut(const QKeyEvent& key) {
  return key.matches(QKeySequence::SelectAll) || key.matches(QKeySequence::Copy) || key.matches(QKeySequence::Cut) ||
         key.matches(QKeySequence::Paste);
}

void SelectGridRow(platform::Grid* grid, qint16 row) {
  if (grid->Rows() <= 1) {
    grid->SetRow(0);
    return;
  }
  grid->SetRow(row);
  grid->SetCol(grid->FixedCols());
  grid->SetColSel(grid->Cols() - 1);
}

void SetGridHeader(platform::Grid* grid) {
  const int row = grid->Row();
  const int col = grid->Col();
  const int rowSel = grid->RowSel();
  const int colSel = grid->ColSel();
  constexpr int kHeaderHeight = 350 / 15;  // 350 twips
  grid->SetRowHeight(0, kHeaderHeight);
  QFont font = grid->font();
  font.setFamily(GothicFont(9).family());
  grid->setFont(font);
  grid->horizontalHeader()->setFont(font);
  grid->SetRow(row);
  grid->SetCol(col);
  grid->SetRowSel(rowSel);
  grid->SetColSel(colSel);
}

}  // namespace marvane
