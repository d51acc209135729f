#pragma once
// Selections the windows share: a whole text box, a grid row, the grid header.

#include <QtGlobal>

class QLineEdit;

namespace platform {
class Grid;
}

namespace marvane {

void SelectAllText(QLineEdit* box);
// Selects the row from its first non-fixed cell to its last; a header-only grid gets row 0 and no selection.
void SelectGridRow(platform::Grid* grid, qint16 row);
// Header row 23 pixels high, the grid in the game's font; the current cell is kept.
void SetGridHeader(platform::Grid* grid);

}  // namespace marvane
