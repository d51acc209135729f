// The large grids besides the ranking, each filled at its realistic maximum in
// its own window, against the 10 ms that make a fill feel instant: the stable
// (every one of the 50 horse slots), a race result list (500 races of a
// racecourse, 47 columns each) and the race list of another lobby (100 races).
// The time includes the repaint that follows the fill.
// Runs with the offscreen platform unless another is chosen.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "client/dispatch/receive.h"
#include "client/dispatch/received_message.h"
#include "client/race_entry/frm_other_race.h"
#include "client/race_entry/other_race_replies.h"
#include "client/records/frm_result_info.h"
#include "client/records/records_replies.h"
#include "client/stable/frm_horse_info.h"
#include "client/state/client_state.h"
#include "common/framing.h"
#include "tests/support/message_body.h"

namespace {

using namespace marvane;

using testsupport::Body;

void BM_FillStable(benchmark::State& state) {
  for (int slot = 1; slot <= kHorseSlots; ++slot) {
    HorseRecord& horse = State().OwnedHorses.Horses[slot];
    horse.ID = 1000 + slot;
    horse.Name = QStringLiteral("名馬%1").arg(slot);
    horse.Point = static_cast<qint16>(slot * 7);
    horse.Class = static_cast<qint16>(slot % 8 + 1);
    horse.Sex = slot % 2 ? QStringLiteral("M") : QStringLiteral("F");
    horse.TotalRecord = QStringLiteral("3-2-1-4");
  }
  frmHorseInfo* window = HorseInfo().Get();
  window->show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    window->getHORtoGrid();
    QCoreApplication::processEvents();
  }
  state.counters["rows"] = window->grdHorse->Rows() - 1;
  HorseInfo().Unload();
}
BENCHMARK(BM_FillStable)->Unit(benchmark::kMillisecond);

void BM_FillResultList(benchmark::State& state) {
  QStringList fields{"0"};
  for (int race = 1; race <= state.range(0); ++race) {
    QStringList row(kResultColumns, QStringLiteral("12"));
    row[0] = QString::number(race);
    row[8] = QStringLiteral("記念杯%1").arg(race);
    fields += row;
  }
  const QString reply = Body(QStringLiteral("RH1"), fields);
  frmResultInfo* window = ResultInfo().Get();
  window->show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    State().ActiveFormName = FormName::ResultInfo;
    ReceivedMessage message(reply, nullptr);
    message.Next();
    Hooks().Replies[QStringLiteral("RH1")](message);
    QCoreApplication::processEvents();
  }
  state.counters["rows"] = window->grdRace->Rows() - 1;
  ResultInfo().Unload();
}
BENCHMARK(BM_FillResultList)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_FillOtherRaceList(benchmark::State& state) {
  QStringList fields{"0"};
  for (int race = 1; race <= state.range(0); ++race)
    fields += {QString::number(race), "3", "", "10", "90", "1800", "", "1", "12:30", "8"};
  const QString reply = Body(QStringLiteral("OR1"), fields);
  frmOtherRace* window = OtherRace().Get();
  window->show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    State().ActiveFormName = FormName::OtherRace;
    ReceivedMessage message(reply, nullptr);
    message.Next();
    Hooks().Replies[QStringLiteral("OR1")](message);
    QCoreApplication::processEvents();
  }
  state.counters["rows"] = window->grdRecord->Rows() - 1;
  OtherRace().Unload();
}
BENCHMARK(BM_FillOtherRaceList)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  InstallRecords();
  InstallOtherRace();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
