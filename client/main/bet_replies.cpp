#include "client/main/bet_replies.h"

#include <QStringList>
#include <array>
#include <optional>
#include <utility>

#include "client/dispatch/receive.h"
#include "client/dispatch/reply_steps.h"
#include "client/dispatch/routing.h"
#include "client/main/betting_board.h"
#include "client/main/frm_main_scr.h"
#include "client/shared/race_header.h"
#include "client/state/client_state.h"
#include "common/display_names.h"
#include "common/framing.h"
#include "common/msg_box.h"
#include "common/numbers.h"
#include "common/racecourses.h"
#include "common/texts.h"
#include "common/window_style.h"

namespace marvane {
namespace {

// Fields of a board reply: 1 the race number, 11 the first runner row, 81 the
// quinella pool and the quinella odds after it; then the server's time and
// (place bets only) the money after the bets.
constexpr int kFirstRunnerField = 11;
constexpr int kRunnerFields = 5;
constexpr int kQuinellaPoolField = 81;
constexpr int kBoardFields = kQuinellaPoolField + kQuinellaCells;

// The fields of the reply after its status, numbered from 1 (the status), up
// to the first one the reply does not hold.
class ReplyFields {
 public:
  explicit ReplyFields(FieldReader& message, const QString& status, int count) {
    fields_ << status;
    while (fields_.size() < count) {
      const int faults = message.Faults();
      QString field = message.Next();
      if (message.Faults() != faults) break;
      fields_ << std::move(field);
    }
  }
  QString operator[](int n) const { return fields_.value(n - 1); }
  bool Has(int n) const { return n <= fields_.size(); }

 private:
  QStringList fields_;
};

// A number of the board: "" is 0 (an empty pool shows 0); anything but one
// exact number, 0 or above and no wider than the game's amounts, makes the board unreadable.
double BoardNumber(const QString& field) {
  const std::optional<double> value = MoneyFigure(field, true, false);
  if (!value) throw RunTimeError("board figure that is no amount");
  return *value;
}

struct BoardRunner {
  QString horseName, ownerName, ownerNo, winOdds, placeOdds;
  double win = 0, placeLow = 0, placeHigh = 0;
};

// A board reply's race with its runners, odds and pools: one block, shown
// whole or not at all.
struct Board {
  QString raceNoText;
  BetRace race;
  double winPool = 0, placePool = 0, quinellaPool = 0;
  std::array<BoardRunner, kBetRunners + 1> runners{};  // 1..14
  std::array<QString, kQuinellaCells + 1> quinella{};  // 1..91
  std::array<double, kQuinellaCells + 1> quinellaValue{};
};

Board ReadBoardFields(const ReplyFields& f) {
  if (!f.Has(kBoardFields)) throw RunTimeError("board cut short");
  Board b;
  b.raceNoText = f[1];
  // The race number goes back out with the bets: a fraction or 0 would bet on another race.
  b.race.RaceNo = static_cast<qint32>(RequiredKindValue(f[1], IdKind()));
  b.race.RaceClass = static_cast<qint16>(RequiredKindValue(f[2], ClassKind()));
  b.race.RaceClassMark = f[3];
  b.race.RaceDesc = f[4];
  b.race.RaceDistance = static_cast<qint32>(RequiredKindValue(f[5], DistanceKind()));
  b.race.CourseType = f[6];
  b.race.RaceLand = static_cast<qint16>(RequiredKindValue(f[7], SurfaceKind()));
  b.race.RaceStartTime = f[8];
  b.winPool = BoardNumber(f[9]);
  b.placePool = BoardNumber(f[10]);
  for (int i = 1; i <= kBetRunners; ++i) {
    const int at = kFirstRunnerField + (i - 1) * kRunnerFields;
    BoardRunner& runner = b.runners[static_cast<size_t>(i)];
    runner = {f[at], f[at + 1], f[at + 2], f[at + 3], f[at + 4]};
    // The owner's number marks the member's own runner; 0 is a computer horse's.
    RequiredKindValue(runner.ownerNo, IdKind(true));
    runner.win = BoardNumber(runner.winOdds);
    const qsizetype dash = runner.placeOdds.indexOf('-');
    if (dash < 0) throw RunTimeError("place odds without a range");
    runner.placeLow = BoardNumber(runner.placeOdds.left(dash));
    runner.placeHigh = BoardNumber(runner.placeOdds.mid(dash + 1));
  }
  b.quinellaPool = BoardNumber(f[kQuinellaPoolField]);
  for (int n = 1; n <= kQuinellaCells; ++n) {
    b.quinella[static_cast<size_t>(n)] = f[kQuinellaPoolField + n];
    b.quinellaValue[static_cast<size_t>(n)] = BoardNumber(b.quinella[static_cast<size_t>(n)]);
  }
  return b;
}

// The board of a reply when every field of it was there and readable.
std::optional<Board> ReadBoard(const ReplyFields& f) {
  std::optional<Board> board;
  Step([&] { board = ReadBoardFields(f); });
  return board;
}

// Whether the board, when its race number can be read, is of another race of the racecourse chosen
// than the one on the board. A board of a racecourse clicked changes nothing until it is read.
bool NamesAnotherRace(const frmMainScr& main, const ReplyFields& f, qint16 racecourse) {
  if (racecourse > 0 && racecourse != main.MainRacecourseNo) return false;
  const std::optional<qint64> raceNo = KindValue(f[1], IdKind());
  return raceNo && *raceNo != main.board->Race.RaceNo;
}

// Shows a board that was read whole. Once the board shows the race of the
// racecourse asked, that racecourse is the chosen one.
void ShowBoard(frmMainScr& main, qint16 racecourse, const Board& b) {
  BettingBoard& board = *main.board;
  BetRace& race = board.Race;
  race = b.race;
  board.SetRaceNo(b.raceNoText);
  if (racecourse > 0) main.SelectRacecourse(racecourse);
  board.lblClass->setText(GetRaceClassName(race.RaceClass, race.RaceClassMark, State().LanguageMode));
  board.lblRaceDesc->setText(race.RaceDesc);
  board.lblRaceDesc->show();
  board.lblDistance->setText(GetDistanceText(race.RaceDistance));
  board.lblRaceLand->setText(GetSurfaceName(race.RaceLand, State().LanguageMode));
  board.lblRaceStartTime->setText(race.RaceStartTime);
  board.lblTotalWinBet->setText(FormatMoney(b.winPool));
  board.lblTotalPlaceBet->setText(FormatMoney(b.placePool));

  int winFavourite = 0, placeFavourite = 0;
  for (int i = 1; i <= kBetRunners; ++i) {
    const BoardRunner& runner = b.runners[static_cast<size_t>(i)];
    const bool own = !runner.ownerNo.trimmed().isEmpty() && runner.ownerNo.trimmed() == State().Member.UserNo.trimmed();
    board.SetRunner(i, runner.horseName, runner.ownerName, runner.ownerNo, own);
    board.SetOdds(BetKind::Win, i, runner.winOdds);
    board.SetOdds(BetKind::Place, i, runner.placeOdds);
    if (winFavourite == 0 || runner.win < b.runners[static_cast<size_t>(winFavourite)].win) winFavourite = i;
    const BoardRunner* best = placeFavourite ? &b.runners[static_cast<size_t>(placeFavourite)] : nullptr;
    if (!best || (runner.placeLow <= best->placeLow && runner.placeHigh < best->placeHigh)) placeFavourite = i;
  }
  board.MarkFavourite(BetKind::Win, winFavourite);
  board.MarkFavourite(BetKind::Place, placeFavourite);

  board.lblTotalQBet->setText(FormatMoney(b.quinellaPool));
  int qFavourite = 0;
  for (int n = 1; n <= kQuinellaCells; ++n) {
    board.SetOdds(BetKind::Quinella, n, b.quinella[static_cast<size_t>(n)]);
    const double value = b.quinellaValue[static_cast<size_t>(n)];
    if (qFavourite == 0 || value < b.quinellaValue[static_cast<size_t>(qFavourite)]) qFavourite = n;
  }
  board.MarkFavourite(BetKind::Quinella, qFavourite);
}

// A board reply's board and the server's time after it, written only while the main window is the
// one in use.
void BoardReply(FieldReader& message, const QString& status, qint16 racecourse) {
  const ReplyFields f(message, status, kBoardFields);
  frmMainScr* main = State().ActiveFormName == FormName::MainScr ? MainScr().IfLoaded() : nullptr;
  const std::optional<Board> board = main ? ReadBoard(f) : std::nullopt;
  if (board) {
    ShowBoard(*main, racecourse, *board);
    SetClockFromServer(message, main->lblTime);
    main->board->ResetTotal();
    return;
  }
  message.Next();  // the server's time, of no use without its board
  if (!main) return;
  // A board that cannot be read whole leaves the board, the chosen racecourse and the race as they were;
  // the member who asked for it hears so and may ask again. A board of another race that cannot be read
  // leaves nothing of the race before: its odds and runners would be taken for this race's, and bets
  // placed on them.
  if (NamesAnotherRace(*main, f, racecourse)) {
    main->board->Race = {};
    main->board->Clear();
  }
  message.MarkFault();
}

// The money after collecting and the amount paid out are taken together: when
// either is no number the reply could not be read, the money stays as it was
// and nothing is said to be collected, so the member may collect again.
void CollectReply(FieldReader& message, const QString& status) {
  const std::optional<double> money = MoneyField(status);
  const std::optional<double> paid = PaymentField(message.Next());
  if (!money || !paid) return message.MarkFault();
  State().Member.UserMoney = *money;
  RefreshMainAmount();
  ShowMsgBox(Text("換金しました　換金金額 : ", "Your win amount : ") + FormatMoney(*paid), 0);
}

// A board asked for by the main window is of no use to another window; one nobody asked for changes
// nothing. It comes with the racecourse it was asked for chosen.
void BoardAskedReply(ReceivedMessage& message) {
  const std::optional<qint16> racecourse = TakeRequestNote<"BE1">(message);
  if (State().ActiveFormName != FormName::MainScr) {
    CloseMessageBoxForWatchedReply();
    return;
  }
  if (!racecourse) return;
  if (const std::optional<QString> status = AnswerHead(message)) BoardReply(message, *status, *racecourse);
}

// The replies that move money always follow the server, once for each request.
void BetsPlacedReply(ReceivedMessage& message) {
  if (!TakeRequestNote<"BE2">(message)) return;
  const std::optional<QString> status = AnswerHead(message);
  if (!status) return;
  // The bets stand once the server has answered: the board and the money after them only show what
  // came of them, so one that cannot be read leaves what it would replace and the member hears
  // that the bets were placed, once.
  std::optional<double> money;
  ShownOnly([&] {
    // The bets went to the racecourse chosen, whose board this is.
    BoardReply(message, *status, 0);
    money = MoneyField(message.Next());
  });
  // The amounts sent leave the board, so that no second confirmation places them again, and the
  // money follows the server, even when another window was in use.
  if (frmMainScr* loaded = MainScr().IfLoaded()) loaded->board->ClearAmounts();
  if (money) State().Member.UserMoney = *money;
  RefreshMainAmount();
  ShowMsgBox(Text("投票完了！的中した場合は払戻所でお金と引き替えてください", "Betting success !"), 0);
}

void WinningsReply(ReceivedMessage& message) {
  if (!TakeRequestNote<"BE3">(message)) return;
  if (const std::optional<QString> status = AnswerHead(message)) CollectReply(message, *status);
}

}  // namespace

void InstallBetReplies() {
  ClientHooks& hooks = Hooks();
  hooks.Replies["BE1"] = BoardAskedReply;
  hooks.Replies["BE2"] = BetsPlacedReply;
  hooks.Replies["BE3"] = WinningsReply;
}

}  // namespace marvane
