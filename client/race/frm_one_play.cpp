#include "client/race/frm_one_play.h"

#include <QScopeGuard>
#include <utility>

#include "client/shared/frm_graph.h"
#include "client/state/client_state.h"
#include "common/texts.h"
#include "platform/modal.h"

namespace marvane {

platform::FormHolder<frmOnePlay>& OnePlay() {
  static platform::FormHolder<frmOnePlay> holder;
  return holder;
}

void ShowOnePlay() {
  // One window per click sequence: a second click that arrives while the race pictures load (the
  // events let run there) opens no second window after the first has closed.
  static bool opening = false;
  if (std::exchange(opening, true)) return;
  const QScopeGuard opened([] { opening = false; });
  LoadGraphStore();
  platform::DoEvents();
  platform::ShowModal(OnePlay().Get());
}

frmOnePlay::frmOnePlay() : RaceChoiceWindow(RaceWindowMode::OnePlay, QStringLiteral("シングルプレイ"), {300, 150}) {
  Label2 = CaptionLabel(this, QRect(10, 8, 280, 18), "騎乗方法は公式HPに掲載されています");
  lblRunningMethod = CaptionLabel(this, QRect(10, 36, 100, 22), "馬番号選択");
  cboHorseNo->setGeometry(120, 36, 120, 22);
  Label1 = CaptionLabel(this, QRect(10, 66, 100, 22), "脚質選択");
  cboRunningMethod->setGeometry(120, 66, 120, 22);
  cmdConfirm->setGeometry(50, 112, 89, 25);
  cmdExit->setGeometry(160, 112, 89, 25);
}

OfflineRace frmOnePlay::Choices() const {
  OfflineRace offline = BaseChoices();
  offline.raceClass = 8;
  offline.metres = 1000;
  offline.land = 1;
  offline.horse = SinglePlayHorse(State().LanguageMode);
  return offline;
}

}  // namespace marvane
