#pragma once
// What the race-day tests share: the main-window harness (a logged-in member,
// one scripted fake server behind every racecourse, message boxes noted and
// answered), the race-day handlers installed, and builders for race cards,
// entries and the race's messages.

#include <QLabel>
#include <utility>

#include "client/race/frm_result_box.h"
#include "client/race_entry/frm_racing_info.h"
#include "client/race_entry/frm_wait_racing.h"
#include "client/race_entry/race_day_replies.h"
#include "client/race_entry/race_dialogs.h"
#include "client/shared/entry_rows.h"
#include "tests/main/main_harness.h"

namespace entrytest {

// One entry as a card lists it.
struct Entry {
  Entry() = default;
  Entry(QString owner_, QString ownerName_, QString controller_, QString controllerName_, QString horse_,
        QString host_ = {}, QString tip_ = {}, QString state_ = "0")
      : owner(std::move(owner_)),
        ownerName(std::move(ownerName_)),
        controller(std::move(controller_)),
        controllerName(std::move(controllerName_)),
        horse(std::move(horse_)),
        host(std::move(host_)),
        tip(std::move(tip_)),
        state(std::move(state_)) {}
  QString owner = "0";
  QString ownerName;
  QString controller = "0";
  QString controllerName;
  QString horse;
  QString host;
  QString tip;
  QString state = "0";
  QString group = "組";
};

inline QStringList EntryFields(const Entry& e) {
  return {e.owner,
          e.host,
          e.ownerName,
          e.controller,
          e.controllerName,
          "120",
          "0",
          "1",
          "0",
          "2",
          "15",
          e.group,
          e.horse,
          "2",
          "55",
          e.tip,
          "1-2-3",
          "01000003000000",
          "4",
          "00000000000000",
          "0",
          e.state};
}

// Fourteen starters: runner 3 the member's (12345), runner 5 ridden by the
// member for owner 700, runner 7 another owner's, the rest empty.
inline std::vector<Entry> Starters() {
  std::vector<Entry> s(14);
  s[2] = {"12345", "馬主太郎", "0", "", "オウンホース", "10.0.0.3", "がんばる", "1"};
  s[4] = {"700", "他人", "12345", "馬主太郎", "カリウマ", "10.0.0.5", "", "2"};
  s[6] = {"800", "別人", "0", "", "ヨソウマ", "", "", "0"};
  return s;
}

// The 22 header fields: racecourse, race 7, a class-3 race for 40 to 60
// points over 1600 m of turf, fee 20, start 12:30:00, record 95000 ms with
// three section times.
inline QStringList HeaderFields(const QString& racecourse = "5", const QString& fee = "20") {
  return {racecourse, "7",     "テスト記念", "3",     "",      "40", "60", "16000", "R",     "1",          fee,
          "12:30:00", "95000", "12000",      "24000", "36000", "0",  "0",  "0",     "97000", "レコード馬", "記録者"};
}

inline QStringList EntriesFields(const std::vector<Entry>& entries, int kind) {
  QStringList f;
  for (size_t i = 0; i < entries.size(); ++i)
    f << QString::number(kind) << QString::number(i + 1) << EntryFields(entries[i]);
  return f;
}

inline QString CardBody(const QStringList& header, const std::vector<Entry>& starters,
                        const std::vector<Entry>& reserves, const QString& time = "12:00:00") {
  return testsupport::Body("RA1", header + EntriesFields(starters, 1) + QStringList{QString::number(reserves.size())} +
                                      EntriesFields(reserves, 2) + QStringList{time});
}

inline QString WaitingRoomBody(const QString& racecourse = "5", const std::vector<Entry>& starters = Starters(),
                               const QString& time = "12:29:00") {
  return testsupport::Body("RA6", HeaderFields(racecourse) + EntriesFields(starters, 1) + QStringList{time});
}

// A practice course's room: a 1200 m straight of dirt, the starters as a live room lists them.
inline QString PracticeRoomBody() {
  return testsupport::Body("PR1", QStringList{"9", "", "12000", "S", "2"} + EntriesFields(Starters(), 1));
}

// The start of the race for the rider, one progress step, and the results
// (runner 3 wins, prize 500).
inline QString StartBody() {
  QStringList f;
  for (int r = 1; r <= 14; ++r)
    f << QString::number(r) << "0" << QString::number(30 * r + 10) << "1"
      << "1"
      << "1"
      << "1"
      << "1";
  for (int k = 1; k <= 11; ++k) f << QString::number(160 + 10 * k);
  f << "170"
    << "5000"
    << "5000"
    << "2";
  return testsupport::Body("RA10", f);
}

inline QString ProgressBody() {
  QStringList f{"1"};
  for (int r = 1; r <= 14; ++r) f << QString::number(100 + r) << QString::number(30 * r + 10) << "1";
  f << "200"
    << "4000";
  return testsupport::Body("RA12", f);
}

inline QString ResultBody() {
  const int order[15] = {0, 3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  QStringList f;
  for (int i = 1; i <= 14; ++i)
    f << QString::number(order[i]) << "2" << QString::number(60000 + 100 * i) << QString::number(110 * i)
      << QString::number(1.5 + i);
  f << "500";
  f << QStringList{"100", "200", "300", "150", "0", "0", "110", "120", "130", "0",
                   "0",   "3",   "1",   "450", "0", "0", "0",   "0",   "0",   "0"};
  f << "3"
    << "40"
    << "2"
    << "55"
    << "1";
  f << QStringList{"500",  "210", "195", "1600",    "1000", "70",      "480", "55", "66",
                   "5000", "70",  "1-2", "0100000", "3",    "0100000", "1",   "0"};
  return testsupport::Body("RA16", f);
}

// One row of another lobby's race list: race number, class code, mark, points, metres, course type,
// surface, start, entrants.
inline QStringList ListRow(const QString& race, const QString& mark = "", const QString& entrants = "3") {
  return {race, "3", mark, "40", "60", "1800", "R", "1", "12:30", entrants};
}

// The race list of another lobby's entry server: race 5 (no mark) and race 6 (mark "R").
inline QString ListBody() { return testsupport::Body("OR1", QStringList{"1"} + ListRow("5") + ListRow("6", "R", "2")); }

// A race detail of another lobby: class 3, 40 to 60 points, 1800 m of turf, prizes 1000 (total) and 500 to
// 25, the fee and `entrants` rows, the member in row `own`.
inline QStringList DetailFields(const QString& fee, int entrants = 3, int own = 0) {
  QStringList f{"3",
                "",
                "テスト特別",
                "40",
                "60",
                "1800",
                "R",
                "1",
                "1000",
                "500",
                "200",
                "100",
                "50",
                "25",
                fee,
                "おまけ",
                QString::number(entrants)};
  for (int i = 1; i <= entrants; ++i)
    f << QString::number(1000 + i) << QString("馬%1").arg(i) << (i == own ? "12345" : QString::number(9000 + i))
      << QString("主%1").arg(i);
  return f;
}
inline QString DetailBody(const QString& fee, int entrants = 3, int own = 0) {
  return testsupport::Body("OR2", DetailFields(fee, entrants, own));
}

// Cup race 31: class 3 for 40 to 60 points over 1600 m of turf, 12 horses
// entered, prizes 100 to 10 e-tickets, fee 5.
inline QStringList CupCardFields(const QString& status = "1", const QString& mark = "", const QString& raceNo = "31",
                                 const QString& fee = "5") {
  return {raceNo,  "1600", "R",     "1",    "3",     mark,  "40", "60", "extra", "夏の記念", "12", "6/1",
          "10:00", "6/20", "22:00", "6/27", "21:00", "100", "50", "30", "20",    "10",       fee,  status};
}

class EntryHarness : public maintest::MainHarness {
 protected:
  void SetUp() override {
    MainHarness::SetUp();
    marvane::InstallRaceDay();
    for (int r = 1; r <= marvane::kRacecourseCount; ++r) {
      marvane::State().Servers.RaceInfoServerHosts[r] = "127.0.0.1";
      marvane::State().Servers.RaceInfoServerPorts[r] = server.Port();
    }
    // An owned horse that may run the card's race, one that may not.
    marvane::HorseRecord& fit = marvane::State().OwnedHorses.Horses[2];
    fit.ID = 42;
    fit.Name = "オウンホース";
    fit.Class = 3;
    fit.Point = 50;
    marvane::HorseRecord& unfit = marvane::State().OwnedHorses.Horses[5];
    unfit.ID = 55;
    unfit.Name = "ツヨスギ";
    unfit.Class = 3;
    unfit.Point = 70;
    marvane::State().OwnedHorses.HorseCount = 2;
  }

  // The race card window with the card of racecourse 5 loaded through its button.
  marvane::frmRacingInfo* CardWindow(const std::vector<Entry>& reserves = {}) {
    Main();
    Answer("RA1", CardBody(HeaderFields(), Starters(), reserves));
    marvane::frmRacingInfo* window = marvane::RacingInfo().Get();
    window->cmdRacecourse_Click(5);
    return window;
  }

  // Joins racecourse 5's race from the main window; once the race window shows the race (started by
  // the server from the room), closes it mid-race. False when the race window never came or stayed.
  bool JoinAndLeaveMidRace() {
    Main()->SelectRacecourse(5);
    Main()->picPreRun_Click();
    if (!testsupport::WaitUntil([] { return marvane::HorseRun().IsLoaded(); })) return false;
    marvane::HorseRun().IfLoaded()->close();
    return testsupport::WaitUntil([] { return !marvane::HorseRun().IsLoaded(); });
  }

  static QColor Back(QLabel* label) { return label->palette().color(QPalette::Window); }
  static QColor Fore(QLabel* label) { return label->palette().color(QPalette::WindowText); }
};

}  // namespace entrytest
