// Rankings, course records, race results and a race's detail, filled as the
// information server fills them, read whole at their own size.

#include "client/main/frm_main_scr.h"
#include "client/records/frm_fast_record.h"
#include "client/records/frm_race_record.h"
#include "client/records/frm_result_detail.h"
#include "client/records/frm_result_info.h"
#include "tests/records/records_harness.h"
#include "tests/screen/long_values.h"
#include "tests/screen/screen_checks.h"

namespace recordstest {
namespace {

using namespace marvane;
using namespace screentest;

// A row of the race list: a race over 2400 m with a long title and the
// largest pools; the class an open race unless named.
QStringList RaceRow(const QString& raceNo, const QString& classCode = "9") {
  QStringList f(kResultColumns, "0");
  const std::map<int, QString> values = {
      {0, raceNo},         {1, "2400"},         {2, "x"},      {3, "1"},
      {4, classCode},      {6, "100"},          {7, "200"},    {8, "ジャパンカップ記念"},
      {9, "f10"},          {10, "12/31"},       {11, "12:30"}, {12, "145432"},
      {13, "12345"},       {14, "11000"},       {15, "11500"}, {19, kLargestMoney},
      {20, kLargestMoney}, {21, kLargestMoney}, {22, "123.4"}, {23, "15.0"},
      {24, "20.5"},        {25, "1.5"},         {27, "1"},     {28, "4.4"},
      {29, "5.5"},         {30, "333.3"},       {33, "7"},     {37, "3"},
      {38, "11"},          {39, "4"},           {40, "9"},     {41, "7"},
      {42, "3"},           {44, "5"},           {45, "2"},     {46, "6"}};
  for (const auto& [c, v] : values) f[c] = v;
  return f;
}

class RecordScreens : public RecordsHarness {
 protected:
  // The list of racecourse 5, its buttons showing the main window's racecourse pictures.
  frmResultInfo* Results() {
    MainScr().Get();
    frmResultInfo* w = ResultInfo().Get();
    w->Form_Activate();
    Answer("RH1", Body("RH1", QStringList{"0"} + RaceRow(kLongRaceNo, "8") + RaceRow(kLongRaceNo)));
    w->cmdRacecourse_Click(5);
    return w;
  }
};

// The windows that show owners and groups.
class OwnerRecordScreens : public RecordScreens, public EachNameForm {};

TEST_P(OwnerRecordScreens, Rankings) {
  frmRaceRecord* w = RaceRecord().Get();
  State().ActiveFormName = FormName::RaceRecord;
  // Rows of owner, rank, group, horses kept (at most 50) and races run.
  Answer("TR3", Body("TR3", {"0", Owner(), "重賞馬主", Group(), "50", kLargestCount, "馬主次郎", "新人", "組", "5", "3",
                             "0"}));
  w->menuItems.at("MaxWinUser")->trigger();
  screentest::ExpectReadable(w);
}

TEST_P(OwnerRecordScreens, CourseRecords) {
  frmFastRecord* w = FastRecord().Get();
  Answer("TF1",
         Body("TF1",
              {"0",     "9",     "2400",         "x", "2", "145432", "12345", "11000", "11500",     "12000", "12500",
               "13000", Owner(), kLongHorseName, "3", "2", "11",     "y",     "東京",  kLongRaceNo, "57",    "z"}));
  w->Form_Activate();
  screentest::ExpectReadable(w);
}

TEST_F(RecordScreens, RaceResults) { screentest::ExpectReadable(Results()); }

TEST_P(OwnerRecordScreens, RaceDetail) {
  frmResultInfo* w = Results();
  QStringList finishers{"0"};
  // Gaps whose margins read "同着", "ハナ", "6-1/4 馬身" and "大差".
  const char* const margins[] = {"0", "2", "700", "5000"};
  for (int i = 1; i <= 14; ++i)
    finishers << "id" << QString::number(15 - i) << kLongHorseName << Owner() << Group()
              << QString::number(145000 + 100 * i) << margins[i % 4] << "57"
              << "2"
              << "能力"
              << "123.4";
  Answer("RH2", Body("RH2", finishers));
  int checked = 0;
  otherWindow = [&checked](QWidget* window) {
    if (qobject_cast<frmResultDetail*>(window)) {
      screentest::ExpectReadable(window);
      ++checked;
    }
  };
  w->mnuRaceDetail_Click();
  EXPECT_EQ(checked, 1);
}

TEST_F(RecordScreens, CupResults) {
  frmCupResultInfo* cup = CupResultInfo().Get();
  cup->Form_Activate();
  Answer("RH1", Body("RH1", QStringList{"0"} + RaceRow(kLongRaceNo)));
  cup->mnuCupRace->trigger();
  screentest::ExpectReadable(cup);
}

INSTANTIATE_TEST_SUITE_P(Names, OwnerRecordScreens, ::testing::ValuesIn(kLongNameForms), NameFormCase);

}  // namespace
}  // namespace recordstest
