// The records windows when a late reply rewrites their lists: the member chose
// another race, group or record meanwhile, and the next detail asked, page
// opened or record shown is of that one, never of the one the reply's rows put
// in the same place; one no longer listed leaves none chosen.
#include "tests/support/choose_again.h"

#include <QLineEdit>

#include "client/records/frm_fast_record.h"
#include "client/records/frm_race_record.h"
#include "client/records/frm_result_info.h"
#include "fast_record_rows.h"
#include "records_harness.h"
#include "result_rows.h"

namespace recordstest {
namespace {

using marvane::FastRecord;
using marvane::RaceRecord;
using marvane::ResultInfo;
using testsupport::ChooseAgainCase;

const QStringList kResultSources{"client/records/frm_result_info.cpp"};
const QStringList kRankingSources{"client/records/frm_race_record.cpp", "client/records/ranking_layouts.cpp"};
const QStringList kFastRecordSources{"client/records/frm_fast_record.cpp"};

// The races of racecourse 5's list, in order.
QString RaceList(const QStringList& raceNos) {
  QStringList fields{"0"};
  for (const QString& raceNo : raceNos) fields += RaceRow(raceNo);
  return Body("RH1", fields);
}

// The group list: each group with its page.
QString GroupList(const QStringList& groups) {
  QStringList fields{"0"};
  for (const QString& group : groups)
    fields << QString::fromUtf8("組") + group << "代表"
           << "3"
           << "www.example.com/" + group << "";
  return Body("MT11", fields);
}

Record Kind(const char* distance, const char* horse) {
  Record r;
  r.distance = distance;
  r.horse = QString::fromUtf8(horse);
  return r;
}

class RecordsChooseAgain : public RecordsHarness, public ::testing::WithParamInterface<const char*> {
 protected:
  std::vector<ChooseAgainCase> ChooseAgainCases();

  // Racecourse 5's list asked again, race 8 chosen, and its detail asked.
  ChooseAgainCase RaceCase(std::string name, const QStringList& rewritten, const QString& sent) {
    return {.name = std::move(name),
            .sources = kResultSources,
            .code = "RH1",
            .answer = RaceList(rewritten),
            .open =
                [this] {
                  Answer("RH1", RaceList({"7", "8"}));
                  ResultInfo().Get()->cmdRacecourse_Click(5);
                },
            .ask = [] { ResultInfo().Get()->cmdRacecourse_Click(5); },
            .choose = [] { ResultInfo().Get()->grdRace->SetRow(2); },
            .act = [] { ResultInfo().Get()->mnuRaceDetail_Click(); },
            .actCode = "RH2",
            .sent = sent};
  }

  // The group list asked again, group b chosen, and its page opened by a double-click.
  ChooseAgainCase GroupCase(std::string name, const QStringList& rewritten, const QStringList& pages) {
    return {.name = std::move(name),
            .sources = kRankingSources,
            .code = "MT11",
            .answer = GroupList(rewritten),
            .open =
                [this] {
                  Answer("MT11", GroupList({"a", "b"}));
                  marvane::State().ActiveFormName = marvane::FormName::RaceRecord;
                  RaceRecord().Get()->AskRanking("MT11");
                },
            .ask = [] { RaceRecord().Get()->AskRanking("MT11"); },
            .choose = [] { RaceRecord().Get()->grdRecord->SetRow(2); },
            .act = [] { RaceRecord().Get()->grdRecord_DblClick(); },
            .acted = [this, pages] { EXPECT_EQ(opened, pages); }};
  }

  // The records asked again, the 2000 m one chosen, and the horse shown beside the list.
  ChooseAgainCase RecordCase(std::string name, std::initializer_list<Record> rewritten, const char* horse, int row) {
    return {.name = std::move(name),
            .sources = kFastRecordSources,
            .code = "TF1",
            .answer = Body("TF1", Reply(rewritten)),
            .open =
                [this] {
                  Answer("TF1", Body("TF1", Reply({Kind("1800", "速い馬"), Kind("2000", "長い馬")})));
                  FastRecord().Get()->cmdConfirm_Click();
                },
            .ask = [] { FastRecord().Get()->cmdConfirm_Click(); },
            .choose = [] { FastRecord().Get()->grdFastRecord->SetRow(2); },
            .act = [] {},
            .acted =
                [horse, row] {
                  EXPECT_EQ(FastRecord().Get()->txtHORName->text(), QString::fromUtf8(horse));
                  EXPECT_EQ(FastRecord().Get()->grdFastRecord->Row(), row);
                }};
  }
};

std::vector<ChooseAgainCase> RecordsChooseAgain::ChooseAgainCases() {
  return {
      // Races 7 and 8 listed, asked again, "X", race 8 chosen: the list comes with race 9 on top.
      RaceCase("RH1_race_detail", {"9", "7", "8"}, Body("RH2", {"1", "5", "8"})),
      // Race 8 is no longer listed: no race is chosen, and no detail is asked.
      RaceCase("RH1_race_gone", {"9", "7"}, {}),
      // Groups a and b listed, asked again, "X", b chosen: the list comes with c on top.
      GroupCase("MT11_group_page", {"c", "a", "b"}, {"http://www.example.com/b"}),
      // Group b is no longer listed: no group is chosen, and no page opens.
      GroupCase("MT11_group_gone", {"c", "a"}, {}),
      // The 1800 m and 2000 m records listed, asked again, "X", 2000 m chosen: the records come with
      // a 1200 m one on top and a new 2000 m record, whose horse is shown.
      RecordCase("TF1_record_shown", {Kind("1200", "短い馬"), Kind("1800", "速い馬"), Kind("2000", "新記録馬")},
                 "新記録馬", 3),
      // No 2000 m record is listed any more: none is chosen, and no horse is shown.
      RecordCase("TF1_record_gone", {Kind("1200", "短い馬"), Kind("1800", "速い馬")}, "", 0),
  };
}

CHOOSE_AGAIN_TEST(RecordsChooseAgain, "records", "RH1_race_detail", "RH1_race_gone", "MT11_group_page",
                  "MT11_group_gone", "TF1_record_shown", "TF1_record_gone");

}  // namespace
}  // namespace recordstest
