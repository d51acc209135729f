// Filling the ranking grid with 1,000 rows of the money layout (the layout
// that does the most per row), against the 100 ms a member would notice.
// Runs with the offscreen platform unless another is chosen.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "client/dispatch/receive.h"
#include "client/records/ranking_layouts.h"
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

void BM_FillRanking1000Rows(benchmark::State& state) {
  const QString reply = RankingReply(1000);
  const RankingLayout* layout = FindRankingLayout(QStringLiteral("TR1"));
  platform::Grid grid;
  grid.resize(777, 393);
  grid.show();
  for (auto _ : state) {
    CurrentMessage().Set(reply);
    GetNextField();
    FillRanking(&grid, *layout);
    QCoreApplication::processEvents();
  }
  state.counters["rows"] = grid.Rows() - 1;
}
BENCHMARK(BM_FillRanking1000Rows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
