// Filling the ranking grid with rows of the money layout (the layout that does
// the most per row), against the 10 ms that make a fill feel instant: 100, 1,000
// and 10,000 rows into a grid already in use (the cost must grow linearly), the
// first fill of a freshly opened ranking window, and a reply of 1 MiB without
// field terminators, read whole by the ranking window.
// Runs with the offscreen platform unless another is chosen.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "client/dispatch/dispatch.h"
#include "client/dispatch/receive.h"
#include "client/dispatch/received_message.h"
#include "client/program/install_client.h"
#include "client/records/frm_race_record.h"
#include "client/records/ranking_layouts.h"
#include "client/records/records_replies.h"
#include "client/state/client_state.h"
#include "common/framing.h"
#include "platform/grid.h"

namespace {

using namespace marvane;

QString RankingReply(int rows) {
  QString body = QStringLiteral("0") + FieldTerminator;
  for (int r = 1; r <= rows; ++r)
    for (const QString& field :
         {QStringLiteral("名馬%1").arg(r), QStringLiteral("馬主%1").arg(r), QStringLiteral("ランク"),
          QStringLiteral("組織%1").arg(r % 40), QString::number(123456 + r)})
      body += field + FieldTerminator;
  return body;
}

void Fill(platform::Grid* grid, const QString& reply) {
  FieldReader message(reply);
  message.Next();
  FillRanking(message, grid, *FindRankingLayout(QStringLiteral("TR1")));
}

void BM_FillRanking(benchmark::State& state) {
  const QString reply = RankingReply(static_cast<int>(state.range(0)));
  platform::Grid grid;
  grid.resize(777, 393);
  grid.show();
  for (auto _ : state) {
    Fill(&grid, reply);
    QCoreApplication::processEvents();
  }
  state.counters["rows"] = grid.Rows() - 1;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FillRanking)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The ranking window opened for the first time, then its first ranking.
void BM_FirstFillRanking1000Rows(benchmark::State& state) {
  const QString reply = RankingReply(1000);
  for (auto _ : state) {
    state.PauseTiming();
    frmRaceRecord* window = RaceRecord().Get();
    window->show();
    QCoreApplication::processEvents();
    state.ResumeTiming();
    Fill(window->grdRecord, reply);
    QCoreApplication::processEvents();
    state.PauseTiming();
    RaceRecord().Unload();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstFillRanking1000Rows)->Unit(benchmark::kMillisecond);

// A reply of 1 MiB whose rest has no field terminator, through the dispatcher
// into the open ranking window: the rest is one field cut off, missing.
void BM_UnterminatedRankingReply(benchmark::State& state) {
  const QString message = QStringLiteral("TR1[^0[^") + QString(1024 * 1024, QChar('x'));
  frmRaceRecord* window = RaceRecord().Get();
  window->show();
  for (auto _ : state) {
    State().ActiveFormName = FormName::RaceRecord;
    ReceivedMessage reader(message, nullptr);
    RouteMessage(reader);
    QCoreApplication::processEvents();
  }
  state.counters["rows"] = window->grdRecord->Rows() - 1;
  RaceRecord().Unload();
}
BENCHMARK(BM_UnterminatedRankingReply)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  InstallClient();
  InstallRecords();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
