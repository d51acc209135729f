/*
 * Reads and sets the chosen row of lists and grids. ChosenRow gives -1 for no choice, and the key
 * helpers find a row by its key so a choice can be restored after the rows are filled again.
 */
#include "common/selection.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>
#include <vector>

#include "common/window_style.h"
#include "platform/grid.h"

namespace marvane {

void SelectAllText(QLineEdit* box) { box->setSelection(0, static_cast<int>(box->text().size())); }

bool IsEditShortcut(const QKeyEvent& key) {
  return key.matches(QKeySequence::SelectAll) || key.matches(QKeySequence::Copy) || key.matches(QKeySequence::Cut) ||
         key.matches(QKeySequence::Paste);
}

void SelectGridRow(platform::Grid* grid, qint16 row) {
  // With only the header row there is nothing to choose, so the header row is set and ChosenRow
  // reports no choice.
  if (grid->Rows() <= 1) {
    grid->SetRow(0);
    return;
  }
  grid->SetRow(row);
  // Selecting from the first non-fixed column to the last highlights the whole row.
  grid->SetCol(grid->FixedCols());
  grid->SetColSel(grid->Cols() - 1);
}

int ChosenRow(const QListWidget* list) {
  const QListWidgetItem* item = list->currentItem();
  // The current item alone is not enough: after clearSelection it can stay current while nothing
  // is selected.
  return item && item->isSelected() ? list->row(item) : -1;
}

int ChosenRow(const platform::Grid* grid) {
  const int row = grid->Row();
  // A header row, or a row beyond the end, counts as no choice.
  if (row < grid->FixedRows() || row >= grid->Rows()) return -1;
  return row;
}

std::optional<int> ChosenData(const QListWidget* list) {
  const int row = ChosenRow(list);
  if (row < 0) return std::nullopt;
  return list->item(row)->data(Qt::UserRole).toInt();
}

void EnableWhileChosen(QWidget* button, std::initializer_list<QListWidget*> lists) {
  // The lists are copied because the initializer_list's storage does not outlive this call; using
  // the button as context drops the connections when it is destroyed.
  const auto update = [button, all = std::vector<QListWidget*>(lists)] {
    button->setEnabled(std::all_of(all.begin(), all.end(), [](const QListWidget* l) { return ChosenRow(l) >= 0; }));
  };
  for (QListWidget* list : lists) {
    QObject::connect(list, &QListWidget::itemSelectionChanged, button, update);
    // Rows taken away may take the chosen one, and a list filled afresh has none, without a selection change.
    QObject::connect(list->model(), &QAbstractItemModel::rowsRemoved, button, update);
    QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, button, update);
  }
  // Sets the button's state for the rows already there.
  update();
}

QString ChosenKey(const platform::Grid* grid, int keyColumn) {
  const int row = ChosenRow(grid);
  return row < 0 ? QString() : grid->TextMatrix(row, keyColumn);
}

void ChooseKey(platform::Grid* grid, int keyColumn, const QString& key) {
  // An empty key matches no row and falls through to row 0, which counts as no choice.
  for (int row = grid->FixedRows(); !key.isEmpty() && row < grid->Rows(); ++row)
    if (grid->TextMatrix(row, keyColumn) == key) return SelectGridRow(grid, static_cast<qint16>(row));
  grid->SetRow(0);
}

QVariant ChosenKey(const QListWidget* list) {
  const int row = ChosenRow(list);
  return row < 0 ? QVariant() : list->item(row)->data(Qt::UserRole);
}

void ChooseKey(QListWidget* list, const QVariant& key) {
  for (int row = 0; key.isValid() && row < list->count(); ++row)
    if (list->item(row)->data(Qt::UserRole) == key) return list->setCurrentRow(row);
  // Both steps are needed: clearing the selection alone can leave a current item.
  list->clearSelection();
  list->setCurrentRow(-1);
}

void SetGridHeader(platform::Grid* grid) {
  // The current cell and selection are saved here and put back after the header is restyled.
  const int row = grid->Row();
  const int col = grid->Col();
  const int rowSel = grid->RowSel();
  const int colSel = grid->ColSel();
  // At 15 twips per pixel, 350 twips gives 23 pixels after integer division.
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
