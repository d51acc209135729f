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
  const std::optional<QString> status = ReplyHead(message);
  if (!status) return;
  frmViewer* stand = Viewer().Get();
  // The stand names its racecourse by the badge's picture alone: the name stays hidden.
  if (ReadShownRaceHeader(message, *status, stand->Header, stand->lblRaceCourse, stand->picRacecourse)) {
    stand->lblRaceCourse->hide();
    stand->Header.lblRecordTime->setToolTip(RecordTimeTip(State().LanguageMode, "分段時間:"));
  }
  for (int row = 1; row <= race::kRunnerCount; ++row) {
    message.Next();  // where the entry stands: the row says it already
    message.Next();
    ReadRaceEntry(message, &stand->Rows, 1, row);
  }
  SetClockFromServer(message.Next(), stand->Header.lblTime);
  State().Session.FollowRunner = 0;
  if (!stand->isVisible()) platform::ShowModal(stand);
}

void InstallSpectatorReplies() { Hooks().Replies["VE1"] = SpectatorStandReply; }

}  // namespace marvane
