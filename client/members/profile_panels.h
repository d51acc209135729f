#pragma once
// Pieces the profile and group windows share: the two rows of results (this
// season above, cumulative below) and the silks picture.

#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <array>

namespace marvane {

class FieldReader;

// The nine counters of a results row in the order they arrive: GⅠ, GⅡ, GⅢ
// wins, points, firsts, seconds, thirds, fourths, unplaced.
using ResultLabels = std::array<QLabel*, 9>;

struct ResultsRows {
  ResultLabels season;  // lblMG1, lblMG2, lblMClass1, lblMJockeyPoint, lblMFirst, ...
  ResultLabels total;   // lblG1, lblG2, lblClass1, lblJockeyPoint, lblFirst, ...
  QLabel* imgBack2;     // the picture behind the rows
};

// Builds both rows with their captions (points first on screen) at the top left given,
// over the background picture "User_Back2.bmp".
ResultsRows MakeResultsRows(QWidget* parent, int left, int top, const char* totalCaption);
// Reads nine fields of the message being handled into the row, as received.
void ReadResultsRow(FieldReader& message, const ResultLabels& row);
void SetResultsRow(const ResultLabels& row, const QString& text);

// Silks designs 1 to 40.
inline constexpr int kSilksDesigns = 40;
// Draws design n of the silks strip into the picture; a design outside 1 to
// 40 leaves the picture as it was. True when drawn.
bool DrawSilks(QLabel* picShirt, int design);

// A read-only box of the profile windows (grey, white text).
QLineEdit* MakeShowBox(QWidget* parent, const QRect& geometry);
// A caption beside a box.
QLabel* MakeCaption(QWidget* parent, const QRect& geometry, const char* text);

}  // namespace marvane
