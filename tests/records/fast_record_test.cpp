// The course-record window against a fake information service.

#include <QLineEdit>

#include "client/records/frm_fast_record.h"
#include "client/shared/horse_picture.h"
#include "fast_record_rows.h"
#include "records_harness.h"

namespace recordstest {
namespace {

using marvane::FastRecord;
using marvane::frmFastRecord;
using marvane::State;
namespace col = marvane::fast_record;

class FastRecordTest : public RecordsHarness {
 protected:
  void SetUp() override {
    RecordsHarness::SetUp();
    Window();
  }
  frmFastRecord* Window() { return FastRecord().Get(); }
  platform::Grid* Grid() { return Window()->grdFastRecord; }
};

TEST_F(FastRecordTest, TheFirstActivationAsksOnceAndTheButtonAsksAgain) {
  Answer("TF1", Body("TF1", Reply({Record{}})));
  // The wait box's closing activates the window again: nothing more is sent.
  afterWait = [this] { Window()->Form_Activate(); };
  Window()->Form_Activate();
  afterWait = nullptr;
  EXPECT_EQ(server.Requests(), QStringList{Body("TF1", {"1"})});
  EXPECT_EQ(State().ActiveFormName, marvane::FormName::FastRecord);
  EXPECT_EQ(Grid()->Rows(), 2);

  Answer("TF1", Body("TF1", Reply({Record{}, Record{}})));
  Window()->cmdConfirm_Click();
  EXPECT_EQ(server.Requests().size(), 2);
  EXPECT_EQ(Grid()->Rows(), 3);
  EXPECT_TRUE(shown.isEmpty());
}

TEST_F(FastRecordTest, RecordsFillTheGridAndTheFirstRecordShows) {
  Record second;
  second.classCode = "0";
  second.surface = "2";
  second.sections = {"12000", "0", "0", "13000", "0", "0"};
  second.horse = "次の馬";
  Deliver(Body("TF1", Reply({Record{}, second})));
  ASSERT_EQ(Grid()->Rows(), 3);
  EXPECT_EQ(Grid()->TextMatrix(1, col::kDistance), "1800M");
  EXPECT_EQ(Grid()->TextMatrix(1, col::kClass), "GⅠ");
  EXPECT_EQ(Grid()->TextMatrix(1, col::kSurface), "芝");
  EXPECT_EQ(Grid()->TextMatrix(2, col::kSurface), "ダート");
  EXPECT_EQ(Grid()->TextMatrix(1, 2), "");
  EXPECT_EQ(Grid()->TextMatrix(1, col::kHorse), "速い馬");
  EXPECT_EQ(Grid()->TextMatrix(1, col::kWeight), "57");
  EXPECT_EQ(Grid()->TextMatrix(1, 22), "z");
  for (int c = 4; c < col::kColumns; ++c) EXPECT_EQ(Grid()->ColWidth(c), 0) << c;

  frmFastRecord* w = Window();
  EXPECT_EQ(w->txtHORName->text(), "速い馬");
  EXPECT_EQ(w->txtUSRName->text(), "馬主A");
  EXPECT_EQ(w->txtRacecourse->text(), "東京");
  EXPECT_EQ(w->txtRaceNo->text(), "1234");
  EXPECT_EQ(w->txtTotalTime->text(), "01:35:43.2");
  EXPECT_EQ(w->txtTime[1]->text(), "00:12:34.5");
  for (int k = 4; k <= 6; ++k) EXPECT_TRUE(w->txtTime[k]->isHidden()) << k;

  Grid()->SetRow(2);
  EXPECT_EQ(w->txtHORName->text(), "次の馬");
  EXPECT_EQ(w->txtTime[2]->text(), " - ");
  EXPECT_FALSE(w->txtTime[4]->isHidden());
  EXPECT_EQ(w->txtTime[4]->text(), "00:13:00.0");
  EXPECT_TRUE(w->txtTime[5]->isHidden());
}

TEST_F(FastRecordTest, RunsOfOneDistanceShowItOnce) {
  Record a, b;
  b.distance = "1200";
  Deliver(Body("TF1", Reply({a, a, a, b, a})));
  EXPECT_EQ(Grid()->rowSpan(0, col::kDistance), 3);
  EXPECT_EQ(Grid()->rowSpan(3, col::kDistance), 1);
  EXPECT_EQ(Grid()->rowSpan(4, col::kDistance), 1);
  EXPECT_EQ(Grid()->TextMatrix(5, col::kDistance), "1800M");
  // A new list merges afresh.
  Deliver(Body("TF1", Reply({b, a})));
  EXPECT_EQ(Grid()->rowSpan(0, col::kDistance), 1);
}

TEST_F(FastRecordTest, ARefusalOrAnEmptyListLeavesWhatWasShown) {
  Deliver(Body("TF1", Reply({Record{}})));
  Deliver(Body("TF1", {"E", "ただいま集計中"}));
  EXPECT_EQ(shown, QStringList{"ただいま集計中"});
  EXPECT_EQ(Grid()->Rows(), 2);

  Deliver(Body("TF1", {"0"}));
  EXPECT_EQ(Grid()->Rows(), 1);
  EXPECT_EQ(Grid()->Row(), 0);
  EXPECT_EQ(Window()->txtHORName->text(), "速い馬");
  EXPECT_TRUE(Grid()->Redraw());
}

TEST_F(FastRecordTest, ARecordThatCannotBeReadLeavesTheGridDrawing) {
  Record bad;
  bad.surface = "99999";  // beyond 16 bits
  Deliver(Body("TF1", Reply({Record{}, bad})));
  EXPECT_TRUE(Grid()->Redraw());
  EXPECT_EQ(Grid()->TextMatrix(1, col::kDistance), "1800M");
}

// A record is listed whole or not at all: one cut short at the end of the
// reply, or whose class, distance, surface, time or a section time is not wholly a number, is not
// listed, and the detail shows the first record that is.
TEST_F(FastRecordTest, ARecordThatCannotBeReadWholeIsNotListed) {
  // The record chosen first is the 1200 m one, whose kind every later list shows again.
  Record first;
  first.horse = "最初の馬";
  first.distance = "1200";
  Deliver(Body("TF1", Reply({first, Record{}})));
  ASSERT_EQ(Grid()->Rows(), 3);
  Record second;
  second.horse = "二番目";
  second.distance = "1200";
  Record badClass, badDistance, badSurface, badTime, badSection, badLastSection;
  badClass.classCode = "8abc";
  badDistance.distance = "12abc";
  badSurface.surface = "99999";
  // The time is the record: one that is no number leaves nothing to show.
  badTime.time = "12abc";
  badSection.sections[0] = "1e3";
  badLastSection.sections[5] = "9x";
  const QStringList cut = QStringList{"8abc", "12abc"};
  Deliver(Body("TF1", Reply({badClass, badTime, second, badDistance, badSurface, badSection, badLastSection}) +
                          Fields(Record{}).mid(0, 20)));
  ASSERT_EQ(Grid()->Rows(), 2);
  EXPECT_EQ(Grid()->TextMatrix(1, col::kHorse), "二番目");
  EXPECT_EQ(Grid()->TextMatrix(1, col::kDistance), "1200M");
  EXPECT_EQ(Window()->txtHORName->text(), "二番目");
  Deliver(Body("TF1", Reply({first}) + cut));
  ASSERT_EQ(Grid()->Rows(), 2);
  EXPECT_EQ(Grid()->TextMatrix(1, col::kHorse), "最初の馬");
  EXPECT_EQ(Grid()->TextMatrix(1, col::kClass), "GⅠ");
}

// A reply none of whose records can be read leaves the list and its detail as they were.
TEST_F(FastRecordTest, ARecordListNoneOfWhichCanBeReadLeavesTheListOnView) {
  Deliver(Body("TF1", Reply({Record{}, Record{}})));
  Record bad;
  bad.horse = "読めない馬";
  bad.surface = "1x";
  for (const QStringList& reply : {Reply({bad}), QStringList{"0", "8", "1800"}}) {
    Deliver(Body("TF1", reply));
    EXPECT_EQ(Grid()->Rows(), 3);
    EXPECT_EQ(Grid()->TextMatrix(2, col::kHorse), "速い馬");
    EXPECT_EQ(Window()->txtHORName->text(), "速い馬");
    EXPECT_TRUE(Grid()->Redraw());
  }
}

TEST_F(FastRecordTest, CourseRecordsReachOnlyALoadedWindow) {
  FastRecord().Unload();
  Deliver(Body("TF1", Reply({Record{}})));
  EXPECT_FALSE(FastRecord().IsLoaded());
}

TEST_F(FastRecordTest, ThePortraitIsDrawnFromTheSelectedRecord) {
  Record other;
  other.body = "9";
  other.headGear = "7";
  other.silks = "40";
  Deliver(Body("TF1", Reply({Record{}, other})));
  const auto expected = [](marvane::HorseLook look) {
    QImage picture;
    marvane::DrawHorsePicture(picture, look);
    return picture;
  };
  EXPECT_EQ(Window()->picHorse->Picture(), expected({3, 2, 11}));
  Grid()->SetRow(2);
  EXPECT_EQ(Window()->picHorse->Picture(), expected({9, 7, 40}));
  EXPECT_NE(Window()->picHorse->Picture(), expected({3, 2, 11}));
}

// Each picture number names a picture of its sheet: a record whose number is outside its sheet, or
// a fraction that would be rounded into another picture, is not listed, so that it never draws
// another horse's portrait.
TEST_F(FastRecordTest, ARecordWhosePicturesAreNotOnTheirSheetsIsNotListed) {
  const std::array<std::pair<QString Record::*, const char*>, 8> unfit = {{{&Record::body, "22"},
                                                                           {&Record::body, "3.5"},
                                                                           {&Record::body, "-1"},
                                                                           {&Record::body, "abc"},
                                                                           {&Record::headGear, "99999"},
                                                                           {&Record::headGear, "0"},
                                                                           {&Record::silks, "41"},
                                                                           {&Record::silks, "2.5"}}};
  QStringList reply{"0"};
  for (const auto& [field, value] : unfit) {
    Record r;
    r.horse = value;
    r.*field = value;
    reply += Fields(r);
  }
  Record fine;
  fine.body = "21";
  reply += Fields(fine);
  Deliver(Body("TF1", reply));
  ASSERT_EQ(Grid()->Rows(), 2);
  EXPECT_EQ(Window()->txtHORName->text(), "速い馬");
}

}  // namespace
}  // namespace recordstest
