#pragma once
// Selections the windows share: a whole text box, a grid row, the grid header.

#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <initializer_list>
#include <optional>

class QKeyEvent;
class QLineEdit;
class QListWidget;
class QWidget;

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
// The row the member has chosen: the current row while it is selected, -1 when
// none is. A ctrl+click takes the selection away and leaves the current row where
// it was, so an action reads this, never the current row alone.
int ChosenRow(const QListWidget* list);
// The grid's chosen row below its header, -1 for the header. A grid's current
// row is always within its selection: a ctrl+click moves it, never empties it.
int ChosenRow(const platform::Grid* grid);
// The number beside the chosen entry of a list; nullopt when none is chosen.
std::optional<int> ChosenData(const QListWidget* list);
// Keeps the button dimmed while any of the lists has no chosen entry, from now on.
void EnableWhileChosen(QWidget* button, std::initializer_list<QListWidget*> lists);
// What the grid's chosen row is about: the text of its key column ("" when no row is chosen). A
// reply that rewrites the rows keeps the member's choice by this, never by the row's place.
QString ChosenKey(const platform::Grid* grid, int keyColumn);
// Chooses the row whose key column reads key, whole; none when no row does (the subject is gone)
// or key is "".
void ChooseKey(platform::Grid* grid, int keyColumn, const QString& key);
// The same for a list whose entries carry their subject's ID as data.
QVariant ChosenKey(const QListWidget* list);
void ChooseKey(QListWidget* list, const QVariant& key);
// Header row 23 pixels high, the grid in the game's font; the current cell is kept.
void SetGridHeader(platform::Grid* grid);

}  // namespace marvane
