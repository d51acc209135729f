#pragma once
// Betting on the main window's racecourse: the board request BE1, the bets
// prepared on the board BE2 and the collection of winnings BE3, each on the
// main window's betting socket, and the replies that fill the board and move
// the member's money.

#include <QString>
#include <optional>

namespace marvane {

class frmMainScr;

// The race of the last board reply.
struct BetRace {
  qint32 RaceNo = 0;
  qint16 RaceClass = 0;
  QString RaceClassMark;
  QString RaceDesc;
  qint32 RaceDistance = 0;  // tenths of a metre
  QString CourseType;
  qint16 RaceLand = 0;
  QString RaceStartTime;
};

struct BetState {
  QString BetSendCommand;  // "BE1", "BE2" or "BE3"
  BetRace Race;
  // True from a press that moves money until its wait has ended.
  bool Sending = false;
};
BetState& Betting();

void cmdRefreshBet_Click(frmMainScr& main);
void cmdConfirmBet_Click(frmMainScr& main);
void cmdBetInfo_Click(frmMainScr& main);

// The pending request as the betting socket sends it (without the end marker).
std::optional<QString> BetRequest(frmMainScr& main);

// The reply handler of BE1, BE2 and BE3.
void BetReply(const QString& code);

// Wires the board's request buttons and the betting socket.
void InstallBetting(frmMainScr& main);
// Installs the reply handler in the routing chain.
void InstallBetReplies();

}  // namespace marvane
