#include "client/main/bet_protocol.h"

#include <QStringList>
#include <utility>

#include "client/dispatch/receive.h"
#include "client/dispatch/reply_steps.h"
#include "client/dispatch/routing.h"
#include "client/dispatch/send_wait_box.h"
#include "client/main/betting_board.h"
#include "client/main/frm_main_scr.h"
#include "client/state/client_state.h"
#include "common/display_names.h"
#include "common/framing.h"
#include "common/msg_box.h"
#include "common/numbers.h"
#include "common/racecourses.h"
#include "common/texts.h"
#include "common/window_style.h"
#include "platform/clock.h"

namespace marvane {
namespace {

// Fields of a board reply: 1 the race number, 11 the first runner row, 81 the
// quinella pool, 173 the server's time, 174 (place bets only) the money after the bets.
constexpr int kFirstRunnerField = 11;
constexpr int kRunnerFields = 5;
constexpr int kQuinellaPoolField = 81;
constexpr int kTimeField = 173;
constexpr int kMoneyField = 174;

// Free members bet and collect only on the free racecourses.
bool FreeMemberRefused() {
  if (IsPaidMember() || IsFreeRacecourse(State().MainRacecourseNo)) return false;
  ShowMsgBox(Text("無料会員は記念レースに投票できません！", "Bet cup racecourse for paid member only !"), 0);
  return true;
}

// Connects the betting socket of racecourse c (by default the chosen one, whose board is shown) for the pending
// request.
WaitStart ConnectBet(frmMainScr& main, const QString& command, qint16 firstTick, qint16 c = 0) {
  if (c == 0) c = State().MainRacecourseNo;
  if (!IsRacecourse(c)) return WaitStart::Failed;
  State().Betting.BetSendCommand = command;
  State().Betting.AskedRacecourseNo = c;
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

// The fields of the reply after its status, numbered from 1 (the status).
class ReplyFields {
 public:
  explicit ReplyFields(FieldReader& message, const QString& status, int count) {
    fields_ << status;
    while (fields_.size() < count && !message.IsEmpty()) fields_ << message.Next();
  }
  QString operator[](int n) const { return fields_.value(n - 1); }
  bool Has(int n) const { return n <= fields_.size(); }

 private:
  QStringList fields_;
};

// Writes a board reply into the board, field by field; a field that cannot
// be read stops it, and what was written stays. Once the board shows the race
// of the racecourse asked, that racecourse is the chosen one.
void FillBoard(frmMainScr& main, qint16 racecourse, const ReplyFields& f) {
  BettingBoard& board = *main.board;
  BetRace& race = State().Betting.Race;
  race.RaceNo = ToInt32(WholeNumber(f[1]));
  board.SetRaceNo(f[1]);
  if (racecourse > 0) main.SelectRacecourse(racecourse);
  race.RaceClass = ToInt16(WholeNumber(f[2]));
  race.RaceClassMark = f[3];
  board.lblClass->setText(GetRaceClassName(race.RaceClass, race.RaceClassMark, State().LanguageMode));
  race.RaceDesc = f[4];
  board.lblRaceDesc->setText(race.RaceDesc);
  board.lblRaceDesc->show();
  race.RaceDistance = ToInt32(WholeNumber(f[5]));
  board.lblDistance->setText(GetDistanceText(race.RaceDistance));
  race.CourseType = f[6];
  race.RaceLand = ToInt16(WholeNumber(f[7]));
  board.lblRaceLand->setText(GetSurfaceName(race.RaceLand, State().LanguageMode));
  race.RaceStartTime = f[8];
  board.lblRaceStartTime->setText(race.RaceStartTime);
  board.lblTotalWinBet->setText(FormatMoney(WholeNumber(f[9])));
  board.lblTotalPlaceBet->setText(FormatMoney(WholeNumber(f[10])));

  int winFavourite = 0, placeFavourite = 0;
  double winBest = 0, placeLow = 0, placeHigh = 0;
  for (int i = 1; i <= kBetRunners; ++i) {
    const int at = kFirstRunnerField + (i - 1) * kRunnerFields;
    const QString ownerNo = f[at + 2];
    const bool own = !ownerNo.trimmed().isEmpty() && ownerNo.trimmed() == State().Member.UserNo.trimmed();
    board.SetRunner(i, f[at], f[at + 1], ownerNo, own);
    const QString winOdds = f[at + 3], placeOdds = f[at + 4];
    board.SetOdds(BetKind::Win, i, winOdds);
    board.SetOdds(BetKind::Place, i, placeOdds);
    const double win = LeadingNumber(winOdds);
    if (winFavourite == 0 || win < winBest) {
      winFavourite = i;
      winBest = win;
    }
    const qsizetype dash = placeOdds.indexOf('-');
    if (dash < 0) throw RunTimeError("place odds without a range");
    const double low = LeadingNumber(placeOdds.left(dash)), high = LeadingNumber(placeOdds.mid(dash + 1));
    if (placeFavourite == 0 || (low <= placeLow && high < placeHigh)) {
      placeFavourite = i;
      placeLow = low;
      placeHigh = high;
    }
  }
  board.MarkFavourite(BetKind::Win, winFavourite);
  board.MarkFavourite(BetKind::Place, placeFavourite);

  board.lblTotalQBet->setText(FormatMoney(WholeNumber(f[kQuinellaPoolField])));
  int qFavourite = 0;
  double qBest = 0;
  for (int n = 1; n <= kQuinellaCells; ++n) {
    const QString odds = f[kQuinellaPoolField + n];
    board.SetOdds(BetKind::Quinella, n, odds);
    const double value = LeadingNumber(odds);
    if (qFavourite == 0 || value < qBest) {
      qFavourite = n;
      qBest = value;
    }
  }
  board.MarkFavourite(BetKind::Quinella, qFavourite);
}

void BoardReply(FieldReader& message, bool placed, const QString& status, qint16 racecourse) {
  const ReplyFields f(message, status, placed ? kMoneyField : kTimeField);
  // The board is written only while the main window is the one in use.
  frmMainScr* main = State().ActiveFormName == FormName::MainScr ? MainScr().IfLoaded() : nullptr;
  if (main) {
    BettingBoard& board = *main->board;
    if (Step([&] { FillBoard(*main, racecourse, f); })) {
      Step([&] { SetClockTimeOfDay(ParseTimeOfDay(f[kTimeField])); });
      main->lblTime->setText(platform::ProgramClock::Now().toString(QStringLiteral("hh:mm:ss")));
      board.ResetTotal();
    }
  }
  if (!placed) return;
  // The bets stand once the server has answered: the money follows it even
  // when the board could not be read whole.
  State().Member.UserMoney = WholeNumber(f[kMoneyField]);
  RefreshMainAmount();
  ShowMsgBox(Text("投票完了！的中した場合は払戻所でお金と引き替えてください", "Betting success !"), 0);
}

void CollectReply(FieldReader& message, const QString& status) {
  const double money = WholeNumber(status);
  const double paid = WholeNumber(message.Next());
  State().Member.UserMoney = money;
  RefreshMainAmount();
  ShowMsgBox(Text("換金しました　換金金額 : ", "Your win amount : ") + FormatMoney(paid), 0);
}

// The racecourse whose betting server failed is named, which need not be the one chosen.
void ShowAskedRacecourseClosed() {
  const qint16 asked = std::exchange(State().Betting.AskedRacecourseNo, 0);
  ShowRacecourseClosed(asked > 0 ? asked : State().MainRacecourseNo, State().LanguageMode);
}

void BetWinsock_Connect(frmMainScr& main) {
  const QString& command = State().Betting.BetSendCommand;
  if (command != QLatin1String("BE1") && command != QLatin1String("BE2") && command != QLatin1String("BE3")) return;
  if (command == QLatin1String("BE2")) main.board->HideEditors();
  const std::optional<QString> body = BetRequest(main);
  if (body && SendWithEnd(*main.BetWinsock, *body).isEmpty()) return;
  UnloadSendWaitBox();
  main.BetWinsock->Close();
  ShowAskedRacecourseClosed();
}

void BetWinsock_Error(frmMainScr& main) {
  CloseAfterSocketError(*main.BetWinsock);
  ShowAskedRacecourseClosed();
}

// The head of a betting reply. The request is answered, by its reply or by a
// refusal: the racecourse it asked for is taken first.
std::optional<QString> BetHead(FieldReader& message, qint16& racecourse) {
  racecourse = std::exchange(State().Betting.AskedRacecourseNo, 0);
  return ReplyHead(message);
}

// A board asked for by the main window is of no use to another window.
void BoardAskedReply(FieldReader& message) {
  if (State().ActiveFormName != FormName::MainScr) {
    CloseWaitBoxes();
    return;
  }
  qint16 racecourse = 0;
  if (const std::optional<QString> status = BetHead(message, racecourse))
    BoardReply(message, false, *status, racecourse);
}

// The replies that move money always follow the server, once for each request.
void BetsPlacedReply(FieldReader& message) {
  if (!TakeRequestNote<"BE2">()) return;
  qint16 racecourse = 0;
  if (const std::optional<QString> status = BetHead(message, racecourse))
    BoardReply(message, true, *status, racecourse);
}

void WinningsReply(FieldReader& message) {
  if (!TakeRequestNote<"BE3">()) return;
  qint16 racecourse = 0;
  if (const std::optional<QString> status = BetHead(message, racecourse)) CollectReply(message, *status);
}

}  // namespace

void cmdRefreshBet_Click(frmMainScr& main) { RefreshBoard(main, State().MainRacecourseNo); }

void RefreshBoard(frmMainScr& main, qint16 n) {
  main.board->HideEditors();
  ConnectBet(main, QStringLiteral("BE1"), IsPaidMember() ? 500 : 1500, n);
}

void cmdConfirmBet_Click(frmMainScr& main) {
  if (State().Betting.Sending || FreeMemberRefused()) return;
  // The stored total, not its formatted caption.
  if (main.board->TotalBet() <= 0) {
    ShowMsgBox(Text("投票内容を入力してください！", "Please input betting !"), 0);
    return;
  }
  if (!ShowMsgBox(Text("投票確定しますか？", "Confirm betting (cannot return when bet) ?"), 1)) return;
  SendMoneyRequest(main, QStringLiteral("BE2"), 300);
}

void cmdBetInfo_Click(frmMainScr& main) {
  if (State().Betting.Sending || FreeMemberRefused()) return;
  if (State().MainRacecourseNo <= 0) {
    ShowMsgBox(Text("馬場及びレース番号を選択してください！", "Please select racecourse !"), 0);
    return;
  }
  SendMoneyRequest(main, QStringLiteral("BE3"), 500);
}

std::optional<QString> BetRequest(frmMainScr& main) {
  const QString& command = State().Betting.BetSendCommand;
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

void InstallBetReplies() {
  ClientHooks& hooks = Hooks();
  hooks.Replies["BE1"] = BoardAskedReply;
  hooks.Replies["BE2"] = BetsPlacedReply;
  hooks.Replies["BE3"] = WinningsReply;
}

}  // namespace marvane
