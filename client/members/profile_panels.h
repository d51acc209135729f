#pragma once
// Pieces the profile and group windows share: the two rows of results (this
// season above, cumulative below) and the silks picture.

#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <array>

#include "client/state/member_record.h"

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
// A results row as received, in wire order.
using ResultTexts = std::array<QString, 9>;
// Reads nine counts of the message being handled, each shown as received.
void ReadResultsRow(FieldReader& message, ResultTexts& row);
void ShowResultsRow(const ResultLabels& row, const ResultTexts& texts);
void SetResultsRow(const ResultLabels& row, const QString& text);

// What both group windows show of a group, as the group server sent it.
struct GroupStanding {
  QString leader, members, cupWins, cupRecord;
  ResultTexts total, season;
};
// Reads the fields that follow the leader's name: the member count to this season's results.
void ReadGroupStanding(FieldReader& message, GroupStanding& standing);
template <typename GroupWindow>
void ShowGroupStanding(GroupWindow& w, const GroupStanding& standing) {
  w.txtLeader->setText(standing.leader);
  w.txtMember->setText(standing.members);
  w.txtCupWin->setText(standing.cupWins);
  w.txtCupPlace->setText(standing.cupRecord);
  ShowResultsRow(w.results.total, standing.total);
  ShowResultsRow(w.results.season, standing.season);
}

// Draws design n of the silks strip into the picture; a design outside 1 to
// 40 leaves the picture as it was. True when drawn.
bool DrawSilks(QLabel* picShirt, int design);
// Empties the picture: no design shown.
void ClearSilks(QLabel* picShirt);

// A read-only box of the profile windows (grey, white text).
QLineEdit* MakeShowBox(QWidget* parent, const QRect& geometry);
// A caption beside a box.
QLabel* MakeCaption(QWidget* parent, const QRect& geometry, const char* text);

}  // namespace marvane
