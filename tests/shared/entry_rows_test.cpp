// Entry rows: one record read off the message into its table row and shown
// and coloured in its window row; the owner names of the windows that list owners.

#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <functional>

#include "client/race/frm_viewer.h"
#include "common/display_names.h"
#include "tests/race_entry/entry_harness.h"

namespace {

using entrytest::Entry;
using marvane::EntryRowLabels;
using marvane::HeldRace;
using marvane::State;

class EntryRows : public entrytest::EntryHarness {
 protected:
  void SetUp() override {
    EntryHarness::SetUp();
    rows.Card = &card;
    rows.Build(&parent, marvane::kCardRows, 30);
  }
  // Reads the fields as the dispatcher would after the entry's position.
  void Read(const QStringList& fields, int mode, int row) {
    marvane::FieldReader message(testsupport::Body("X", fields));
    message.Next();
    marvane::ReadRaceEntry(message, &rows, mode, row);
  }
  QWidget parent;
  // The card the rows show: its starters and reserves.
  marvane::ShownCard card;
  EntryRowLabels rows;
};

TEST_F(EntryRows, EachRowIsColouredByTheOneRule) {
  const QColor white(255, 255, 255), black(0, 0, 0), yellow(255, 255, 0), brown(128, 64, 0), teal(0, 128, 128);
  struct Case {
    Entry entry;
    QColor fore, back;
    QString rider;
  } cases[] = {
      {{}, white, black, "AI"},
      {{"12345", "馬主太郎", "0", "", "オウン"}, white, brown, "馬主太郎"},
      {{"12345", "馬主太郎", "900", "乗り手", "オウン"}, white, brown, "乗り手"},
      {{"700", "他人", "12345", "馬主太郎", "カリ"}, white, teal, "馬主太郎"},
      {{"800", "別人", "0", "", "ヨソ"}, yellow, black, "別人"},
  };
  for (const Case& c : cases) {
    Read(entrytest::EntryFields(c.entry), 1, 4);
    for (QLabel* label : rows.Coloured(4)) {
      EXPECT_EQ(Back(label), c.back) << c.entry.owner.toStdString();
      EXPECT_EQ(Fore(label), c.fore) << c.entry.owner.toStdString();
    }
    EXPECT_EQ(rows.lblUserControl[4]->text(), c.rider);
    EXPECT_EQ(rows.lblUserControl[4]->toolTip(), c.rider);
  }
  // The empty row of the first case named as computer entries.
  Read(entrytest::EntryFields({}), 1, 4);
  EXPECT_EQ(rows.lblHorseName[4]->text(), "AI馬");
  EXPECT_EQ(rows.lblUserName[4]->text(), "AI");
  EXPECT_EQ(rows.lblHorseStatus[4]->text(), "");
}

TEST_F(EntryRows, AReserveGoesToItsTableAndTheRowBelowTheStarters) {
  Read(entrytest::EntryFields({"800", "別人", "0", "", "ヨソ", "", "", "1"}), 2, 3);
  EXPECT_EQ(card.Reserves[3].OwnerNo, 800);
  EXPECT_EQ(card.Reserves[3].HorseName, "ヨソ");
  EXPECT_EQ(rows.lblHorseName[17]->text(), "ヨソ");
  EXPECT_EQ(rows.lblHorseStatus[17]->text(), "登録");
  EXPECT_EQ(rows.lblHorseNo[17]->text(), "R");
  EXPECT_EQ(Fore(rows.lblHorseName[17]), QColor(255, 255, 0));
  EXPECT_TRUE(card.Starters[3].HorseName.empty());
}

// A fraction is no whole number: never rounded into another running style, it leaves the entry as it was.
TEST_F(EntryRows, AFractionIsNeverRounded) {
  QStringList fields = entrytest::EntryFields({"800", "別人", "0", "", "ヨソ"});
  fields[13] = "2";
  Read(fields, 1, 2);
  EXPECT_EQ(card.Starters[2].RunningStyle, 2);
  for (const char* style : {"2.5", "3.5"}) {
    SCOPED_TRACE(style);
    fields[13] = style;
    Read(fields, 1, 2);
    EXPECT_EQ(card.Starters[2].RunningStyle, 2);
  }
}

// An entry is read whole or not at all: one cut short by the end of its message, or with a number field
// that is no number or too wide, leaves its row as it was, in the table and on screen.
TEST_F(EntryRows, AnEntryCutShortOrUnreadableLeavesItsRowAsItWas) {
  Entry before{"800", "別人", "0", "", "ヨソ", "10.0.0.8", "一言", "1"};
  before.group = "古組";
  const QStringList next = entrytest::EntryFields({"900", "新人", "0", "", "ツギ", "10.0.0.9", "次の", "2"});
  struct Case {
    const char* name;
    QStringList fields;
  };
  const auto replaced = [&next](int field, const QString& text) {
    QStringList f = next;
    f[field] = text;
    return f;
  };
  const Case cases[] = {
      {"no field", {}},
      {"the owner only", next.mid(0, 1)},
      {"up to the group", next.mid(0, 12)},
      {"up to the horse", next.mid(0, 13)},
      {"all but the state", next.mid(0, 21)},
      {"a weight that is no number", replaced(14, "55kg")},
      {"a state that is no number", replaced(21, "1x")},
      {"an owner too wide", replaced(0, "99999999999")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const int mode : {1, 2}) {
      Read(entrytest::EntryFields(before), mode, 4);
      Read(c.fields, mode, 4);
      const marvane::race::RunnerRecord& e = mode == 1 ? card.Starters[4] : card.Reserves[4];
      EXPECT_EQ(e.OwnerNo, 800);
      EXPECT_EQ(e.HorseName, "ヨソ");
      EXPECT_EQ(e.CarriedWeight, 55);
      EXPECT_EQ(e.EntryState, 1);
      EXPECT_EQ(e.OwnerGroupName, "古組");
      EXPECT_EQ(e.RaceTipText, "一言");
      const int row = mode == 1 ? 4 : 4 + marvane::race::kRunnerCount;
      EXPECT_EQ(rows.lblHorseName[row]->text(), "ヨソ");
      EXPECT_EQ(rows.lblUserName[row]->text(), "別人");
      EXPECT_EQ(rows.lblGroupName[row]->text(), "古組");
      EXPECT_EQ(rows.lblWeight[row]->text(), "55");
      EXPECT_EQ(rows.lblLastFiveResult[row]->text(), "一言");
      EXPECT_EQ(rows.lblHorseStatus[row]->text(), "登録");
      EXPECT_EQ(Fore(rows.lblHorseName[row]), QColor(255, 255, 0));
    }
  }
  // The whole entry that follows is taken.
  Read(next, 1, 4);
  EXPECT_EQ(rows.lblHorseName[4]->text(), "ツギ");
  EXPECT_EQ(rows.lblHorseStatus[4]->text(), "準備");
}

TEST_F(EntryRows, ARowOutsideItsTableIsReadAndDroppedAndTheNextLinesUp) {
  const QStringList wild = entrytest::EntryFields({"800", "別人", "0", "", "ヨソ"});
  const QStringList good = entrytest::EntryFields({"700", "他人", "0", "", "ツギ"});
  marvane::FieldReader message(testsupport::Body("X", wild + wild + good));
  message.Next();
  marvane::ReadRaceEntry(message, &rows, 1, 15);
  marvane::ReadRaceEntry(message, &rows, 2, 6);
  marvane::ReadRaceEntry(message, &rows, 1, 1);
  EXPECT_EQ(card.Starters[1].HorseName, "ツギ");
  EXPECT_EQ(rows.lblHorseName[1]->text(), "ツギ");
  for (int i = 2; i <= marvane::kCardRows; ++i) EXPECT_EQ(rows.lblHorseName[i]->text(), "") << i;
}

TEST_F(EntryRows, TheCommentColumnCyclesThroughItsThreeTexts) {
  Read(entrytest::EntryFields({"800", "別人", "0", "", "ヨソ", "", "一言"}), 1, 1);
  card.Reserves[2].OwnerNo = 0;
  card.Reserves[2].RecentResults = "古い";
  EXPECT_EQ(rows.lblLastFiveResult[1]->text(), "一言");
  const QStringList expected[] = {{"2", "過去20戦成績", "1-2-3"},
                                  {"3", "出走レース記録", marvane::GetRecordText("01000003000000", 4, 1)},
                                  {"1", "レース前コメント", "一言"}};
  for (const QStringList& step : expected) {
    marvane::CycleRemark(rows, 5);
    EXPECT_EQ(rows.RemarkTag, step[0]);
    EXPECT_EQ(rows.cmdRemark->text(), step[1]);
    EXPECT_EQ(rows.lblLastFiveResult[1]->text(), step[2]);
    EXPECT_EQ(rows.lblLastFiveResult[1]->toolTip(), step[2]);
    EXPECT_EQ(rows.lblLastFiveResult[16]->text(), "");  // an empty reserve shows nothing
  }
}

}  // namespace

namespace {

TEST_F(EntryRows, TextsThatLookLikeMarkupShowAsTheyCame) {
  Read(entrytest::EntryFields({"800", "<b>別人</b>", "0", "", "<i>ヨソ</i>"}), 1, 6);
  EXPECT_EQ(rows.lblHorseName[6]->textFormat(), Qt::PlainText);
  EXPECT_EQ(rows.lblUserName[6]->text(), "<b>別人</b>");
  QTextDocument tip;
  tip.setHtml(rows.lblUserName[6]->toolTip());
  EXPECT_EQ(tip.toPlainText(), "<b>別人</b>");
  Read(entrytest::EntryFields({"800", "別人", "0", "", "ヨソ"}), 1, 6);
  EXPECT_EQ(rows.lblUserName[6]->toolTip(), "別人");
}

// Every window that lists owners takes a press on an owner's name as a button's: the press sounds and
// does nothing else, the release is the click (refused here: no race on record).
TEST_F(EntryRows, PressingAnOwnerNameSoundsLikeAButtonAndTheReleaseClicks) {
  const struct {
    const char* window;
    std::function<QLabel*()> owner;
  } cases[] = {
      {"spectator stand", [] { return marvane::Viewer().Get()->Rows.lblUserName[3]; }},
      {"race card", [] { return marvane::RacingInfo().Get()->Rows.lblUserName[3]; }},
      {"results box", [] { return marvane::ResultBox().Get()->lblUserName[1]; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    QLabel* owner = c.owner();
    owner->window()->show();
    shown.clear();
    const int before = maintest::ButtonSounds();
    QTest::mousePress(owner, Qt::LeftButton);
    EXPECT_EQ(maintest::ButtonSounds(), before + 1);
    EXPECT_TRUE(shown.isEmpty());
    QTest::mouseRelease(owner, Qt::LeftButton);
    EXPECT_EQ(shown, QStringList{"出走登録済みのレースを選択してください！"});
  }
}

}  // namespace
