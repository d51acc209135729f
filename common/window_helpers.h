#pragma once
// Small procedures the client's windows share: selections, grid headers,
// entry colours, the chosen racecourse, the owner's name and money, window
// pictures, closed racecourses, picture strips, and the windows the client
// and the practice racecourse server stand for.

#include <QColor>
#include <QString>

#include "common/program_names.h"
#include "common/texts.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace platform {
class Grid;
}

namespace marvane {

void SelectAllText(QLineEdit* box);
// Selects the row from its first non-fixed cell to its last; a header-only grid gets row 0 and no selection.
void SelectGridRow(platform::Grid* grid, qint16 row);
// Header row 23 pixels high, the grid in the game's font; the current cell is kept.
void SetGridHeader(platform::Grid* grid);

// Colours of a race-card entry: an empty row (owner 0) white on black, the
// member's own horse white on brown, a horse the member rides for another
// owner white on teal, any other yellow on black.
struct EntryColors {
  QColor fore;
  QColor back;
};
EntryColors EntryColorsOf(const QString& ownNumber, qint32 owner, qint32 controller);
void SetEntryColor(QLabel* label, const QString& ownNumber, qint32 owner, qint32 controller);

// Frames racecourse button n of the window (its children named "cmdRacecourse(1)" to
// "cmdRacecourse(20)") and unframes the others; missing buttons are skipped.
void HighlightRacecourse(QWidget* window, qint16 n);
// The main window's owner name and money labels.
void ShowUserAmount(QLabel* lblUser, QLabel* lblAmount, const QString& userName, double userMoney);
// The window's background picture; a missing file leaves the old one.
void SetFormPicture(QWidget* window, const QString& path);
// The notice that a racecourse is closed; the message box's answer.
bool ShowRacecourseClosed(qint16 n, qint16 language);
// Pictures lie ten to a strip: 1-10 give 0, ..., 91-100 give 9, anything else 0.
qint16 GetPicGroup(double n);

// How many running programs stand for the client's windows and for the practice racecourse server.
qint16 CountClientWindows();
qint16 CountServerWindows();

}  // namespace marvane
