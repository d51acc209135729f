#include "client/main/bet_requests.h"

#include <utility>

#include "client/dispatch/receive.h"
#include "client/dispatch/routing.h"
#include "client/dispatch/send_wait_box.h"
#include "client/dispatch/services.h"
#include "client/main/betting_board.h"
#include "client/main/frm_main_scr.h"
#include "client/state/client_state.h"
#include "common/display_names.h"
#include "common/framing.h"
#include "common/msg_box.h"
#include "common/racecourses.h"
#include "common/texts.h"

namespace marvane {
namespace {

// Free members bet and collect only on the free racecourses.
bool FreeMemberRefused(const frmMainScr& main) {
  if (IsPaidMember() || IsFreeRacecourse(main.MainRacecourseNo)) return false;
  ShowMsgBox(Text("無料会員は記念レースに投票できません！", "Bet cup racecourse for paid member only !"), 0);
  return true;
}

// Connects the betting socket of racecourse c (by default the chosen one, whose board is shown) for the pending
// request.
WaitStart ConnectBet(frmMainScr& main, const QString& command, qint16 firstTick, qint16 c = 0) {
  if (c == 0) c = main.MainRacecourseNo;
  if (!IsRacecourse(c)) return WaitStart::Failed;
  main.BetSendCommand = command;
  // A board's reply makes the racecourse it asked the chosen one.
  if (command == QLatin1String("BE1")) State().Requests.Prepare<"BE1">(qint16{c});
  ServeRacecourse(*main.BetWinsock, c);
  return ConnectAndWait(*main.BetWinsock, State().Servers.BetServerHosts[c], State().Servers.BetServerPorts[c], {},
                        firstTick);
}

// A request that moves money: its buttons stay disabled until its wait has ended, so it is never sent twice.
void SendMoneyRequest(frmMainScr& main, const QString& command, qint16 firstTick) {
  BettingBoard& board = *main.board;
  State().Betting.Sending = true;
  board.cmdConfirmBet->setEnabled(false);
  board.cmdBetInfo->setEnabled(false);
  const WaitStart started = ConnectBet(main, command, firstTick);
  State().Betting.Sending = false;
  if (MainScr().IfLoaded() != &main) return;
  board.cmdConfirmBet->setEnabled(true);
  board.cmdBetInfo->setEnabled(true);
  if (started == WaitStart::Failed) ShowMsgBox(TransferFaultText(), 0);
}

// The racecourse whose betting server failed is named: the one the request went to, which need not be
// the one chosen.
void ShowAskedRacecourseClosed(const frmMainScr& main) {
  const std::optional<Service> asked = ServiceOf(*main.BetWinsock);
  ShowRacecourseClosed(asked && asked->racecourse > 0 ? asked->racecourse : main.MainRacecourseNo,
                       State().LanguageMode);
}

void BetWinsock_Connect(frmMainScr& main) {
  const QString& command = main.BetSendCommand;
  if (command != QLatin1String("BE1") && command != QLatin1String("BE2") && command != QLatin1String("BE3")) return;
  if (command == QLatin1String("BE2")) main.board->HideEditors();
  const std::optional<QString> body = BetRequest(main);
  if (body && SendWithEnd(*main.BetWinsock, *body).isEmpty()) return;
  UnloadSendWaitBox();
  main.BetWinsock->Close();
  ShowAskedRacecourseClosed(main);
}

void BetWinsock_Error(frmMainScr& main) {
  CloseAfterSocketError(*main.BetWinsock);
  ShowAskedRacecourseClosed(main);
}

}  // namespace

void cmdRefreshBet_Click(frmMainScr& main) { RefreshBoard(main, main.MainRacecourseNo); }

void RefreshBoard(frmMainScr& main, qint16 n) {
  // A request still answered after "X" is waited for again, and what it was about stays.
  if (WaitAgainForPendingReply(*main.BetWinsock)) return;
  main.board->HideEditors();
  ConnectBet(main, QStringLiteral("BE1"), IsPaidMember() ? 500 : 1500, n);
}

void cmdConfirmBet_Click(frmMainScr& main) {
  // Bets sent and not yet answered are never sent again: the member waits for their answer.
  if (State().Betting.Sending || WaitAgainForPendingReply(*main.BetWinsock) || FreeMemberRefused(main)) return;
  // The stored total, not its formatted caption.
  if (main.board->TotalBet() <= 0) {
    ShowMsgBox(Text("投票内容を入力してください！", "Please input betting !"), 0);
    return;
  }
  if (!ShowMsgBox(Text("投票確定しますか？", "Confirm betting (cannot return when bet) ?"), 1)) return;
  SendMoneyRequest(main, QStringLiteral("BE2"), 300);
}

void cmdBetInfo_Click(frmMainScr& main) {
  if (State().Betting.Sending || WaitAgainForPendingReply(*main.BetWinsock) || FreeMemberRefused(main)) return;
  if (main.MainRacecourseNo <= 0) {
    ShowMsgBox(Text("馬場及びレース番号を選択してください！", "Please select racecourse !"), 0);
    return;
  }
  SendMoneyRequest(main, QStringLiteral("BE3"), 500);
}

std::optional<QString> BetRequest(frmMainScr& main) {
  const QString& command = main.BetSendCommand;
  MessageBuilder request(command);
  request.Add(State().LanguageMode);
  if (command == QLatin1String("BE2")) {
    const PreparedBets bets = main.board->Bets();
    request.Add(main.board->lblRaceNo->property("Tag").toString())
        .Add(State().Member.UserNo)
        .Add(State().Member.UserPassword);
    request.Add(static_cast<qint64>(bets.win.size()));
    for (const auto& [runner, amount] : bets.win) request.Add(runner).Add(amount);
    request.Add(static_cast<qint64>(bets.place.size()));
    for (const auto& [runner, amount] : bets.place) request.Add(runner).Add(amount);
    request.Add(static_cast<qint64>(bets.quinella.size()));
    for (const auto& [first, second, amount] : bets.quinella) request.Add(first).Add(second).Add(amount);
  } else if (command == QLatin1String("BE3")) {
    request.Add(State().Member.UserNo).Add(State().Member.UserPassword);
  } else if (command != QLatin1String("BE1")) {
    return std::nullopt;
  }
  return request.Body();
}

void InstallBetting(frmMainScr& main) {
  BettingBoard& board = *main.board;
  board.WaitAgainForReply = [&main] { return WaitAgainForPendingReply(*main.BetWinsock); };
  QObject::connect(board.cmdRefreshBet, &PictureButton::clicked, &main, [&main] { cmdRefreshBet_Click(main); });
  QObject::connect(board.cmdConfirmBet, &PictureButton::clicked, &main, [&main] {
    if (main.board->cmdConfirmBet->isEnabled()) cmdConfirmBet_Click(main);
  });
  QObject::connect(board.cmdBetInfo, &PictureButton::clicked, &main, [&main] {
    if (main.board->cmdBetInfo->isEnabled()) cmdBetInfo_Click(main);
  });
  QObject::connect(main.BetWinsock, &platform::Winsock::Connected, &main, [&main] { BetWinsock_Connect(main); });
  QObject::connect(main.BetWinsock, &platform::Winsock::Error, &main, [&main] { BetWinsock_Error(main); });
}

}  // namespace marvane
