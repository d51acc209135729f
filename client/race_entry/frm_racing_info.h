#pragma once
// The race card and entry window "レース出走登録": the card of the race open
// for entry on one racecourse, its fourteen starters and five reserves, and
// the member's entry, confirmation, rider change, pre-race comment and
// messages to the entrants. The card, rider and comment requests go to the
// racecourse's race card server on the window's own socket; entry and
// confirmation go through the main window's race socket.

#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "client/shared/entry_rows.h"
#include "client/shared/race_header.h"
#include "client/state/race_requests.h"
#include "platform/form.h"

class QAction;

namespace platform {
class Timer;
class Winsock;
}  // namespace platform

namespace marvane {

class PictureButton;

class frmRacingInfo : public platform::Form {
  Q_OBJECT
 public:
  frmRacingInfo();

  std::array<PictureButton*, 21> cmdRacecourse{};  // 1..20
  EntryRowLabels Rows;
  RaceHeaderLabels Header;
  QLabel* imgBack1;
  QLabel* imgBack2;
  platform::Timer* timTime;
  platform::Winsock* ServerWinsock;
  QAction *mnuRegister, *mnuStandby, *mnuChangeControl, *mnuSendMsg, *mnuRemark, *mnuExit;
  // What the next connection of ServerWinsock sends: "RA1", "RA4" or "RA5".
  QString ServerSendCommand;
  // The racecourse chosen here, framed: the card shown is its card (or the one asked for first).
  qint16 SelectedRacecourseNo = 0;
  // The card shown, as the card's own replies brought it (RaceNo 0: none); the rows show it.
  ShownCard Card;

  void cmdRacecourse_Click(int n);
  void mnuRegister_Click();
  void mnuStandby_Click();
  void mnuChangeControl_Click();
  void mnuRemark_Click();
  void mnuSendMsg_Click();
  void lblUserName_Click(int row);
  void cmdRemark_Click();
  void timTime_Timer();

 protected:
  void Form_Activate() override;
  // Closing forgets the card.
  void Form_Closing() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ServerWinsock_Connect();
  void ServerWinsock_Error();
  bool HasCard() const;
  // The entry of the card behind a window row (starters, then reserves).
  race::RunnerRecord& CardEntry(int windowRow);
  // The first window row (starters, then reserves up to `rows`) whose entry passes the test; 0 when none.
  int FirstRow(int rows, const std::function<bool(const race::RunnerRecord&)>& test);
  // What a request to a race card server is about, made before anything changes; it becomes the
  // request's note (the racecourse asked, the rider, the comment) only when it goes out.
  struct CardAsk {
    QString Command{};
    CardChange About{};  // the racecourse asked; of a rider change or comment, also what it sends
  };
  // Asks the race card server of the racecourse the request names.
  void AskRaceCardServer(CardAsk ask, qint16 firstTick);
  // True when the request on the socket still waits for its reply: its wait is shown again and
  // the action changes nothing.
  static bool ReplyStillPending(platform::Winsock* socket);
  CardAsk asking_;
  // Connects the main window's race socket to the racing server for RA2 or RA3.
  void AskRacingServer(RaceRequest request, qint16 firstTick);
};

platform::FormHolder<frmRacingInfo>& RacingInfo();

// The requests of the window's own socket (code and fields, no end marker).
std::optional<QString> RaceCardRequest(const QString& command, const CardChange& about);

}  // namespace marvane
