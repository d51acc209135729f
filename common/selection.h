#pragma once
// Selections the windows share: a whole text box, a grid row, the grid header.

#include <QtGlobal>

class QKeyEvent;
class QLineEdit;

namespace platform {
class Grid;
}

namespace marvane {

void SelectAllText(QLineEdit* box);
// Select all, copy, cut and paste: every text box with a key limit lets them
// through, full or not; what a paste brings in is checked whole at sending.
bool IsEditShortcut(const QKeyEvent& key);
// Selects the row from its first non-fixed cell to its last; a header-only grid gets row 0 and no selection.
void SelectGridRow(platform::Grid* grid, qint16 row);
// Header row 23 pixels high, the grid in the game's font; the current cell is kept.
void SetGridHeader(platform::Grid* grid);

}  // namespace marvane
