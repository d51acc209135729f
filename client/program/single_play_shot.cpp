/*
 * Starts a single play by itself and saves the race window once the held race has run the given
 * number of ticks. A 50 ms watch checks the tick count, and the play starts at the event loop's
 * first turn, after the graph store loads. A non-number after --frames gives 0 from toInt, so the
 * first check that finds the window loaded saves it.
 */
#include "client/program/single_play_shot.h"

#include <QCoreApplication>
#include <QTimer>

#include "client/race/frm_horse_run.h"
#include "client/race/frm_one_play.h"
#include "client/race/race_view_sync.h"
#include "client/shared/frm_graph.h"
#include "client/state/client_state.h"
#include "common/resources.h"

namespace marvane {

bool RunSinglePlayShot(const QStringList& arguments) {
  const qsizetype at = arguments.indexOf(QStringLiteral("--single-play-shot"));
  if (at < 0 || at + 1 >= arguments.size()) return false;
  const QString file = arguments[at + 1];
  const qsizetype framesAt = arguments.indexOf(QStringLiteral("--frames"));
  const int frames = framesAt >= 0 && framesAt + 1 < arguments.size() ? arguments[framesAt + 1].toInt() : 60;
  auto* watch = new QTimer(qApp);
  QObject::connect(watch, &QTimer::timeout, qApp, [watch, file, frames] {
    frmHorseRun* window = HorseRun().IfLoaded();
    if (!window || HeldRace().Race.TickCount < frames) return;
    watch->stop();
    const bool saved = window->grab().save(file);
    QCoreApplication::exit(saved ? 0 : 1);
  });
  watch->start(50);
  QTimer::singleShot(0, qApp, [] {
    LoadGraphStore();
    OnePlay().Get()->show();
    OnePlay().Get()->cmdConfirm_Click();
  });
  return true;
}

}  // namespace marvane
