// The runner rows of the waiting room as the join replies and their re-sends
// carry them: the fourteen rows are one block, written whole or not at all, so
// the member keeps the horse he rides whatever a later message lacks.

#include <QLabel>

#include "client/race_entry/frm_wait_racing.h"
#include "client/shared/entry_rows.h"
#include "tests/race/race_harness.h"

using namespace marvane;
using racetest::Deliver;
using testsupport::Body;

namespace {

constexpr int kOwnRow = 5;

// One starter as the join replies list it: table kind and row, then its 22 fields.
QStringList RowFields(int row, const QString& owner, const QString& horse) {
  return {"1",     QString::number(row),
          owner,   "10.0.0.1",
          "Owner", "0",
          "",      "120",
          "0",     "1",
          "0",     "2",
          "15",    "Group",
          horse,   "2",
          "55",    "",
          "1-2-3", "01000003000000",
          "4",     "00000000000000",
          "0",     "2"};
}

// Fourteen starters named after the tag, the member (500) owning row 5.
QStringList Rows(const QString& tag) {
  QStringList f;
  for (int row = 1; row <= 14; ++row)
    f << RowFields(row, row == kOwnRow ? "500" : QString::number(900 + row), tag + QString::number(row));
  return f;
}

// A join reply of the live race (RA6) or of a practice course (PR1) with the rows.
QString Join(const QString& code, const QStringList& rows, bool withTime = true) {
  if (code == "PR1") return Body(code, QStringList{"3", "", "12000", "S", "2"} + rows);
  const QStringList header = {"5", "7", "Title", "3",        "",       "40",    "60",    "16000",
                              "R", "1", "20",    "12:30:00", "95000",  "12000", "24000", "36000",
                              "0", "0", "0",     "97000",    "Holder", "Owner"};
  return Body(code, header + rows + (withTime ? QStringList{"12:29:00"} : QStringList{}));
}

class JoinRows : public racetest::RaceHarness {
 protected:
  void SetUp() override {
    RaceHarness::SetUp();
    State().Member.UserNo = QStringLiteral("500");
    // The waiting room is shown modally; the script lets the dispatcher go on.
    script = [](QWidget* window) {
      if (auto* room = qobject_cast<frmWaitRacing*>(window)) room->hide();
    };
  }
};

TEST_F(JoinRows, ARefreshCutShortOrWithARowUnreadableLeavesEveryRowAndTheMembersRunner) {
  for (const QString code : {"PR1", "RA6"}) {
    SCOPED_TRACE(code.toStdString());
    SetUp();
    Deliver(Join(code, Rows("Blue")));
    frmWaitRacing* room = WaitRacing().IfLoaded();
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(HeldRace().OwnGateNo, kOwnRow);

    // Re-sent cut short in row 3, or whole with the member's own row unreadable: every row stays.
    QStringList rows = Rows("Green");
    rows[(kOwnRow - 1) * 24 + 2] = "5abc";  // the member's own row's owner
    for (const QString& body : {Join(code, Rows("Red").mid(0, 2 * 24 + 10), false), Join(code, rows)}) {
      Deliver(body);
      for (int row : {1, 2, 3, kOwnRow, kOwnRow + 1, 14}) {
        const QString horse = QString("Blue%1").arg(row);
        EXPECT_EQ(room->Rows.lblHorseName[row]->text(), horse) << row;
        EXPECT_EQ(HeldRace().Race.Runners[row].HorseName, horse.toStdString()) << row;
      }
      EXPECT_EQ(HeldRace().Race.Runners[kOwnRow].OwnerNo, 500);
      EXPECT_EQ(HeldRace().OwnGateNo, kOwnRow);
      EXPECT_EQ(HeldRace().FollowRunner, kOwnRow);
    }
    // The next whole re-send is taken.
    Deliver(Join(code, Rows("Red")));
    EXPECT_EQ(room->Rows.lblHorseName[3]->text(), "Red3");
    EXPECT_EQ(HeldRace().OwnGateNo, kOwnRow);
    TearDown();
  }
  SetUp();
}

}  // namespace
