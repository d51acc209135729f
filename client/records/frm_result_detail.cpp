/*
 * Shows the detail of one race from the result list: the finisher table, section times, pay-outs
 * and pool totals. ShowResultDetail first finds the list row of the race that was asked for, then
 * reads the reply's finisher block whole. It fills the single holder-owned window from two
 * sources: the finishers come from the reply, and the times, pay-outs and totals come from the
 * hidden columns of that list row. A reply that matches no listed race, or cannot be read whole,
 * shows nothing. After the modal window is closed, it is unloaded, so each detail starts with
 * labels that are still blank.
 */
#include "client/records/frm_result_detail.h"

#include <QLabel>
#include <QMenuBar>
#include <optional>

#include "client/dispatch/reply_steps.h"
#include "client/records/frm_result_info.h"
#include "client/records/ranking_layouts.h"
#include "client/records/records_window.h"
#include "client/state/client_state.h"
#include "common/display_names.h"
#include "common/framing.h"
#include "common/numbers.h"
#include "common/resources.h"
#include "common/time_texts.h"
#include "common/window_style.h"
#include "platform/modal.h"
#include "race/engine/margins.h"

namespace marvane {
namespace {

// Columns of the list row that the detail reads.
constexpr int kRaceTime = 12, kFirstSection = 13, kTotalWinBet = 19, kFirstWinPay = 22, kFirstPlacePay = 25,
              kFirstQPay = 30, kWin1 = 33, kWin2 = 37, kFirstQGate = 41;

// All cells share this height in twips; each table and pay-out row is spaced 240 twips below the
// one before, which leaves a small gap.
constexpr int kRowHeight = 225;

QLabel* MakeCell(QWidget* parent, int left, int top, int width, const QString& text = {}) {
  QLabel* label = MakePlainLabel(
      parent, QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(kRowHeight)),
      Qt::white, 9);
  label->setText(text);
  return label;
}

// A value shown as the decimal text of its whole number (a field 07 shows 7).
QString WholeText(const QString& text) { return QString::number(ToInt32(text)); }

// Sets a label under the error rule: a value that cannot be read leaves the label as it was.
template <typename F>
void SetLabel(QLabel* label, F&& text) {
  Step([&] { label->setText(text()); });
}

// The row of the list window that holds the race asked for; 0 when none does.
int AskedRow(const ResultListForm& list, const ResultDetailRequest& asked) {
  // If the list has since changed window or racecourse, the race asked for is not the one shown,
  // so no row matches.
  if (asked.Window != list.Window() || asked.RacecourseNo != list.ShownRacecourseNo) return 0;
  const platform::Grid* grid = list.grdRace;
  for (int r = 1; r < grid->Rows(); ++r)
    if (FieldNumber(grid->TextMatrix(r, 0)) == asked.RaceNo) return r;
  return 0;
}

}  // namespace

platform::FormHolder<frmResultDetail>& ResultDetail() {
  static platform::FormHolder<frmResultDetail> holder;
  return holder;
}

frmResultDetail::frmResultDetail() {
  MakeRecordsWindow(this, "レース結果詳細", QColor(0, 64, 0));
  auto* menuBar = MakeMenuBar(this);
  QAction* mnuExit = menuBar->addAction(QString::fromUtf8("閉じる"));
  const auto unload = [] { ResultDetail().Unload(); };
  CloseWith(unload);
  connect(mnuExit, &QAction::triggered, this, unload);
  const int menuHeight = menuBar->sizeHint().height();
  const QSize client(TwipsToPixels(12560), TwipsToPixels(6200));
  menuBar->setGeometry(0, 0, client.width(), menuHeight);
  setFixedSize(client.width(), menuHeight + client.height());
  auto* area = new QWidget(this);
  area->setGeometry(0, menuHeight, client.width(), client.height());
  // imgBack2 fills the whole area, and imgBack1 is created after it so that it stacks on top over
  // the table's upper 3720 twips.
  imgBack2 = new QLabel(area);
  imgBack2->setGeometry(area->rect());
  imgBack2->setScaledContents(true);
  imgBack2->setPixmap(LoadPicture(BackImagePath() + "Wait_Back2.bmp"));
  imgBack1 = new QLabel(area);
  imgBack1->setGeometry(0, 0, client.width(), TwipsToPixels(3720));
  imgBack1->setScaledContents(true);
  imgBack1->setPixmap(LoadPicture(BackImagePath() + "Wait_Back1.bmp"));

  // The finisher table.
  struct TableColumn {
    Column* labels;
    int left, width;
    const char* header;
  };
  // Each entry makes a header at 120 twips when it has one, plus one label per finisher row. Row i
  // sits at 360 + 240 × (i − 1) twips, so row 14 starts at 3480 and ends at 3705, inside
  // imgBack1's 3720.
  const TableColumn columns[] = {
      {&lblNo, 240, 330, nullptr},
      {&lblHorseNo, 600, 330, nullptr},
      {&lblHorseName, 960, 1920, "馬名"},
      // Owners and groups at their widest: ten and sixteen half-width letters.
      {&lblUserName, 2910, 1710, "馬主"},
      {&lblGroupName, 4650, 2700, "所属組織"},
      {&lblWeight, 7380, 630, "斤量"},
      {&lblRunningMethod, 8040, 630, "脚質"},
      {&lblRunTime, 8700, 1005, "タイム"},
      {&lblWinDistance, 9735, 1455, "着差"},
      {&lblWinPay, 11220, 1155, "最終オッズ"},
      {&lblStand, 8700, 690, nullptr},
  };
  for (const TableColumn& c : columns) {
    if (c.header) MakeCell(area, c.left, 120, c.width, QString::fromUtf8(c.header));
    for (int i = 1; i <= kFinishers; ++i) (*c.labels)[i] = MakeCell(area, c.left, 360 + 240 * (i - 1), c.width);
  }
  // A single header spans both the place-number and gate columns, from 240 to 930 twips.
  MakeCell(area, 240, 120, 690, QStringLiteral("W"));
  lblStandHeader = MakeCell(area, 8700, 120, 690, QString::fromUtf8("能力"));
  lblStandHeader->hide();
  for (int i = 1; i <= kFinishers; ++i) {
    lblNo[i]->setText(QString::number(i));
    lblStand[i]->hide();
  }

  MakeCell(area, 240, 3840, 1140, QString::fromUtf8("レースタイム"));
  lblRaceTime = MakeCell(area, 1440, 3840, 1020);
  MakeCell(area, 2640, 3840, 780, QString::fromUtf8("ハロン時"));
  for (int k = 1; k <= 6; ++k) lblRaceTimes[k] = MakeCell(area, 3480 + 840 * (k - 1), 3840, 780);

  MakeCell(area, 240, 4440, 420, QString::fromUtf8("馬番"));
  MakeCell(area, 720, 4440, 900, QString::fromUtf8("単勝"));
  MakeCell(area, 1680, 4440, 900, QString::fromUtf8("複勝"));
  MakeCell(area, 2640, 4440, 1980, QString::fromUtf8("連勝複式"));
  // There are five gate and place-pay rows, three win-pay rows and three quinella rows, each 240
  // twips apart from 4680 down.
  for (int k = 1; k <= 5; ++k) {
    const int top = 4680 + 240 * (k - 1);
    lblWin[k] = MakeCell(area, 240, top, 420);
    if (k <= 3) lblWinPays[k] = MakeCell(area, 720, top, 900);
    lblPlacePay[k] = MakeCell(area, 1680, top, 900);
    if (k > 3) continue;
    lblQFirst[k] = MakeCell(area, 2640, top, 420);
    lblQSecond[k] = MakeCell(area, 3120, top, 420);
    lblQPay[k] = MakeCell(area, 3600, top, 1020);
  }
  MakeCell(area, 4800, 4440, 2895, QString::fromUtf8("総投票金額"));
  const std::pair<QLabel**, const char*> totals[] = {
      {&lblTotalWinBet, "単勝"}, {&lblTotalPlaceBet, "複勝"}, {&lblTotalQBet, "連複"}};
  int top = 4680;
  for (const auto& [total, caption] : totals) {
    MakeCell(area, 4800, top, 600, QString::fromUtf8(caption));
    *total = MakeCell(area, 5460, top, 2235);
    top += 240;
  }

  // These are starting states only: ShowResultDetail sets the visibility of every one of these
  // labels again before it shows the window.
  for (int k = 2; k <= 5; ++k) lblWin[k]->hide();
  for (int k = 2; k <= 3; ++k) lblWinPays[k]->hide();
  for (int k = 4; k <= 5; ++k) lblPlacePay[k]->hide();
  for (int k = 1; k <= 3; ++k)
    for (QLabel* label : {lblQFirst[k], lblQSecond[k], lblQPay[k]}) label->hide();
  for (int k = 4; k <= 6; ++k) lblRaceTimes[k]->hide();
  CentreOnScreen(this);
}

namespace {

// A figure shown by its text; nothing for a field that is no number.
template <typename F>
QString FigureText(const QString& field, F&& text) {
  const std::optional<double> value = FieldNumber(field);
  return value ? text(*value) : QString();
}

// One finisher of a detail reply.
struct Finisher {
  qint32 gate = 0, time = 0, gap = 0, style = 0;
  QString horse, owner, group, weight, stand;
  double odds = 0;
};

using Finishers = std::array<Finisher, kFinishers + 1>;  // 1..14

// The fourteen finishers are one block: none when the reply is cut short or a
// figure of any of them is no number.
std::optional<Finishers> ReadFinishers(FieldReader& message) {
  // Entry 0 stays unused so that finisher i is rows[i].
  Finishers rows{};
  // The finish order names each gate once.
  OnceEach gates;
  // Each finisher takes eleven fields in order, and if any one of them fails, the whole block is
  // dropped.
  const bool whole = ReadsWhole(message, [&] {
    for (int i = 1; i <= kFinishers; ++i) {
      Finisher& f = rows[static_cast<size_t>(i)];
      message.Next();  // not used by the client
      ReadNumber(message, f.gate, GateKind());
      gates.Take(message, f.gate);
      for (QString* text : {&f.horse, &f.owner, &f.group}) ReadField(message, *text);
      // A runner that did not finish has minus its place for a time: it shows as no time.
      ReadNumber(message, f.time, SignedKind());
      ReadNumber(message, f.gap, CountKind());
      ReadField(message, f.weight);
      // A style outside 1 to kRunningStyles fails the block instead of naming no style.
      ReadNumber(message, f.style, RangeKind(1, kRunningStyles));
      ReadField(message, f.stand);
      ReadDecimalAmount(message, f.odds);
    }
  });
  if (!whole) return std::nullopt;
  return rows;
}

}  // namespace

void ShowResultDetail(FieldReader& message, ResultListForm* listWindow, const ResultDetailRequest& asked) {
  // A null list window counts as no matching row, so nothing is read.
  const int r = listWindow ? AskedRow(*listWindow, asked) : 0;
  if (r == 0) return;
  // A detail that cannot be read whole opens no window.
  const std::optional<Finishers> finishers = ReadFinishers(message);
  if (!finishers) return;
  const platform::Grid* grid = listWindow->grdRace;
  const qint16 language = State().LanguageMode;
  frmResultDetail* d = ResultDetail().Get();

  for (int i = 1; i <= kFinishers; ++i) {
    const Finisher& f = (*finishers)[static_cast<size_t>(i)];
    d->lblHorseNo[i]->setText(QString::number(f.gate));
    d->lblHorseName[i]->setText(GetOwnerOrAI(f.horse, 2, language));
    d->lblUserName[i]->setText(GetOwnerOrAI(f.owner, 1, language));
    SetPlainToolTip(d->lblUserName[i], d->lblUserName[i]->text());
    d->lblGroupName[i]->setText(f.group);
    SetPlainToolTip(d->lblGroupName[i], d->lblGroupName[i]->text());
    d->lblRunTime[i]->setText(ConvertTime(f.time));
    // The gap read with finisher i is shown on row i + 1. As a result, row 1's margin stays blank
    // and the last finisher's gap is never shown.
    if (i < kFinishers) d->lblWinDistance[i + 1]->setText(QString::fromStdString(race::GetMarginText(f.gap, language)));
    d->lblWeight[i]->setText(f.weight);
    d->lblRunningMethod[i]->setText(GetRunningStyleName(f.style, language));
    d->lblStand[i]->setText(f.stand);
    d->lblWinPay[i]->setText(GetOddsText(f.odds, language, 1));
  }
  // Equal times mark a dead heat between two finishers.
  const auto sameTime = [&finishers](int a, int b) {
    return (*finishers)[static_cast<size_t>(a)].time == (*finishers)[static_cast<size_t>(b)].time;
  };

  // Each of these reads the list row r, not the reply; a field that is no number gives an empty
  // text, or leaves a gate label as it was.
  const auto cell = [grid, r](int column) { return grid->TextMatrix(r, column); };
  const auto payout = [&](int column) {
    return FigureText(cell(column), [&](double pay) { return GetOddsText(pay, language, 2); });
  };
  const auto money = [&](int column) {
    return FigureText(cell(column), [](double units) { return FormatMoney(units); });
  };
  const auto gateText = [&](QLabel* label, int column) { SetLabel(label, [&] { return WholeText(cell(column)); }); };
  // A field that is no number counts as 0, so it is not above zero.
  const auto above0 = [&](int column) { return FieldNumber(cell(column)).value_or(0) > 0; };

  // The race time is shown exactly as the list holds it.
  d->lblRaceTime->setText(cell(kRaceTime));
  for (int k = 1; k <= 6; ++k) {
    const int column = kFirstSection + k - 1;
    // Sections 1 to 3 are always shown. Sections 4 to 6 appear only when above zero, so a field of
    // "0" or one that is no number hides that section.
    if (k > 3 && !above0(column)) {
      d->lblRaceTimes[k]->hide();
      continue;
    }
    // Only the last seven characters of the converted time are kept.
    d->lblRaceTimes[k]->setText(FigureText(cell(column), [](double section) { return ConvertTime(section).right(7); }));
    d->lblRaceTimes[k]->show();
  }
  // Pool totals come from columns 19, 20 and 21 for win, place and quinella.
  d->lblTotalWinBet->setText(money(kTotalWinBet));
  d->lblTotalPlaceBet->setText(money(kTotalWinBet + 1));
  d->lblTotalQBet->setText(money(kTotalWinBet + 2));

  // Pay-out rows: a win pay-out on every row that dead-heated for first, a
  // place row 4 or 5 for a runner that dead-heated for third.
  for (int k = 1; k <= 5; ++k) {
    // Row 1 reads its gate from column 33, and rows 2 to 5 read theirs from columns 37 to 40;
    // place pays come from columns 25 to 29.
    gateText(d->lblWin[k], k == 1 ? kWin1 : kWin2 + k - 2);
    d->lblPlacePay[k]->setText(payout(kFirstPlacePay + k - 1));
    // For example, row 4 shows only when the fourth finisher's time equals the third's.
    const bool placeShown = k <= 3 || sameTime(3, k);
    d->lblWin[k]->setVisible(placeShown);
    d->lblPlacePay[k]->setVisible(placeShown);
    if (k > 3) continue;
    d->lblWinPays[k]->setText(payout(kFirstWinPay + k - 1));
    // Win pays come from columns 22 to 24; row 2 shows only when the second finisher's time equals
    // the winner's.
    d->lblWinPays[k]->setVisible(k == 1 || sameTime(1, k));
  }
  for (int k = 1; k <= 3; ++k) {
    // Quinella gates come in pairs, 41/42, 43/44 and 45/46, with pays from columns 30 to 32.
    const int first = kFirstQGate + 2 * (k - 1);
    gateText(d->lblQFirst[k], first);
    gateText(d->lblQSecond[k], first + 1);
    d->lblQPay[k]->setText(payout(kFirstQPay + k - 1));
    // Rows 2 and 3 show only when their first gate field is above zero.
    const bool shown = k == 1 || above0(first);
    for (QLabel* label : {d->lblQFirst[k], d->lblQSecond[k], d->lblQPay[k]}) label->setVisible(shown);
  }
  platform::ShowModal(d);
  // However the detail was closed, the next one starts from a new window.
  ResultDetail().Unload();
}

}  // namespace marvane
