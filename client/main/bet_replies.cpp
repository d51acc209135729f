#include "client/main/bet_replies.h"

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
  // The bets stand once the server has answered: the amounts sent leave the
  // board, so that no second confirmation places them again, and the money
  // follows the server, even when the board could not be read whole or
  // another window was in use.
  if (frmMainScr* loaded = MainScr().IfLoaded()) loaded->board->ClearAmounts();
  if (const std::optional<double> money = MoneyField(f[kMoneyField])) State().Member.UserMoney = *money;
  RefreshMainAmount();
  ShowMsgBox(Text("投票完了！的中した場合は払戻所でお金と引き替えてください", "Betting success !"), 0);
}

void CollectReply(FieldReader& message, const QString& status) {
  if (const std::optional<double> money = MoneyField(status)) State().Member.UserMoney = *money;
  const double paid = LeadingNumber(message.Next());
  RefreshMainAmount();
  ShowMsgBox(Text("換金しました　換金金額 : ", "Your win amount : ") + FormatMoney(paid), 0);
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

void InstallBetReplies() {
  ClientHooks& hooks = Hooks();
  hooks.Replies["BE1"] = BoardAskedReply;
  hooks.Replies["BE2"] = BetsPlacedReply;
  hooks.Replies["BE3"] = WinningsReply;
}

}  // namespace marvane
