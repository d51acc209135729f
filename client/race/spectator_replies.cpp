#include "client/race/spectator_replies.h"

#include <QLabel>

#include "client/dispatch/reply_steps.h"
#include "client/race/frm_viewer.h"
#include "client/shared/entry_rows.h"
#include "client/shared/race_header.h"
#include "client/state/client_state.h"
#include "common/framing.h"
#include "platform/modal.h"

namespace marvane {

void SpectatorStandReply(FieldReader& message) {
  const std::optional<QString> status = AnswerHead(message);
  if (!status) return;
  // Only a reply for the race of the stand in hand refreshes it; any other is a new race.
  const bool refresh = Viewer().IsLoaded() && NamesRaceShown(*status, message);
  frmViewer* stand = Viewer().Get();
  RaceBoard board{stand->lblRaceCourse, stand->picRacecourse, stand->Header, stand->Rows};
  ReadLiveBoard(message, *status, board, refresh, [stand] {
    stand->Header.lblRecordTime->setToolTip(
        RecordTimeTip(State().LanguageMode, State().Card.Header.RecordSectionTimes, "分段時間:"));
  });
  // The stand names its racecourse by the badge's picture alone: the name stays hidden.
  stand->lblRaceCourse->hide();
  SetClockFromServer(message, stand->Header.lblTime);
  HeldRace().FollowRunner = 0;
  // A stand that could not be read is told before it takes the screen.
  ReplyRead();
  if (!stand->isVisible()) platform::ShowModal(stand);
}

void InstallSpectatorReplies() { Hooks().Replies["VE1"] = SpectatorStandReply; }

}  // namespace marvane
