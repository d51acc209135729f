/*
 * Builds the race result window and fills it from a RaceResultSheet. The constructor lays out a
 * fourteen-row runner table from kColumns through member pointers. Below it come the race-time and
 * section-time line, the own-horse frame, the bet totals and the pay-out lines, each block placed
 * under the one before. FillResultBox writes one sheet into the labels and first calls
 * KeepRecipients, so the message menu and the owner-name clicks address the runners of that sheet.
 * Closing the box unloads the race window as well.
 */
#include "client/race/frm_result_box.h"

#include <QEvent>
#include <utility>
#include <vector>

#include "client/race/frm_horse_run.h"
#include "client/shared/entry_rows.h"
#include "client/state/client_state.h"
#include "common/display_names.h"
#include "common/entry_colors.h"
#include "common/msg_box.h"
#include "common/program_names.h"
#include "common/resources.h"
#include "common/texts.h"
#include "common/window_style.h"
#include "platform/modal.h"

namespace marvane {

namespace {

// Each cell is 17 pixels high, one less than kRowPitch, so a one-pixel line of the black
// background shows between rows.
QLabel* Cell(QWidget* parent, int x, int y, int w, Qt::Alignment align = Qt::AlignCenter) {
  return MakeFilledLabel(parent, QRect(x, y, w, 17), Qt::white, Qt::black, 8.25, align);
}

QString Digits(double value) { return DecimalText(value); }

// The bet totals and the pay-out lines, empty and shown as the box is loaded.
std::vector<QLabel*> BettingLabels(const frmResultBox& box) {
  // All arrays are filled from index 1 by the constructor. Slot 0 is never created and stays null,
  // which is why every loop here starts at 1.
  std::vector<QLabel*> labels = {box.lblTotalWinBet, box.lblTotalPlaceBet, box.lblTotalQBet};
  for (int p = 1; p <= 5; ++p) labels.push_back(box.lblWin[p]);
  for (int p = 1; p <= 5; ++p) labels.push_back(box.lblPlacePay[p]);
  for (int p = 1; p <= 3; ++p) labels.push_back(box.lblWinPays[p]);
  for (int n = 1; n <= 3; ++n) {
    labels.push_back(box.lblQFirst[n]);
    labels.push_back(box.lblQSecond[n]);
    labels.push_back(box.lblQPay[n]);
  }
  return labels;
}

// A tie on the time text with the given place.
bool SameTime(const RaceResultSheet& s, int place, int other) {
  // A finish-order entry that is not a runner reads runner 0's time, so two such entries always
  // compare equal. The comparison is on the time text, not on a number.
  const auto& order = s.Race.FinishOrder;
  return s.Result.ResultRunTimes[race::RunnerTable::IsRunner(order[place]) ? order[place] : 0] ==
         s.Result.ResultRunTimes[race::RunnerTable::IsRunner(order[other]) ? order[other] : 0];
}

// The runners' table: each column's width, header and labels, left to right.
struct Column {
  int width;
  const char* header;
  // A pointer to one of the box's Row members, so one loop in the constructor can create every
  // column's fourteen cells.
  frmResultBox::Row frmResultBox::*row;
  Qt::Alignment align = Qt::AlignCenter;
};
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
const Column kColumns[] = {
    {20, "", &frmResultBox::lblNo},
    {22, "W", &frmResultBox::lblHorseNo},
    {110, "馬名", &frmResultBox::lblHorseName, kLeft},
    // Owners, riders and groups at their longest: ten and sixteen half-width letters.
    {106, "馬主", &frmResultBox::lblUserName, kLeft},
    {106, "騎手", &frmResultBox::lblUserControl, kLeft},
    {168, "所属組織", &frmResultBox::lblGroupName, kLeft},
    {32, "斤量", &frmResultBox::lblWeight},
    {44, "脚質", &frmResultBox::lblRunningMethod},
    {70, "タイム", &frmResultBox::lblRunTime},
    {72, "着差", &frmResultBox::lblWinDistance},
    {64, "最終オッズ", &frmResultBox::lblWinPay},
};
// The horizontal space between neighbouring columns, and the amount added after each column's
// width.
constexpr int kGap = 2;
// The vertical distance from one table row to the next; it is also the line pitch of the pay-out
// block.
constexpr int kRowPitch = 18;
// The table's width with a margin of 4 on either side.
int TableWidth() {
  // The loop adds a gap after every column, the last one included, so one gap is subtracted up
  // front. The eleven widths sum to 814, so the result is 6 + 814 + 11 × 2 = 842.
  int width = 4 + 4 - kGap;
  for (const Column& column : kColumns) width += column.width + kGap;
  return width;
}

// A header cell: the same size as Cell, but on dark blue and with fixed text.
QLabel* Caption(QWidget* parent, int x, int y, int w, const char* text) {
  QLabel* label = MakeFilledLabel(parent, QRect(x, y, w, 17), Qt::white, QColor(0, 0, 96), 8.25);
  label->setText(QString::fromUtf8(text));
  return label;
}

}  // namespace

// The single holder through which the box is shown and unloaded; frmViewer uses it to unload a box
// left from an earlier race.
platform::FormHolder<frmResultBox>& ResultBox() {
  static platform::FormHolder<frmResultBox> holder;
  return holder;
}

frmResultBox::frmResultBox() {
  UnloadOnClose();
  setWindowTitle(QStringLiteral("レース結果"));
  auto* menu = MakeMenuBar(this, MenuLook::Dark);
  mnuSendMessage = menu->addAction(QStringLiteral("メッセージ"));
  mnuExit = menu->addAction(QStringLiteral("閉じる"));
  connect(mnuSendMessage, &QAction::triggered, this, &frmResultBox::mnuSendMessage_Click);
  connect(mnuExit, &QAction::triggered, this, [this] { close(); });
  // The blocks stack downward from just below the menu bar. With a menu 20 high: top = 22,
  // timesTop = 22 + 15 × 18 + 6 = 298, betTop = 322, payTop = 406, and the window height is 406 +
  // 108 + 4 = 518.
  const int top = menu->sizeHint().height() + 2;
  const int timesTop = top + 15 * kRowPitch + 6;
  const int betTop = timesTop + 24;
  const int payTop = betTop + 84;
  setFixedSize(TableWidth(), payTop + 6 * kRowPitch + 4);
  setStyleSheet(QStringLiteral("frmResultBox { background: black }"));
  imgBack1 = new QLabel(this);
  imgBack1->setGeometry(0, 0, width(), timesTop - 2);
  imgBack1->setScaledContents(true);
  imgBack1->setPixmap(LoadPicture(BackImagePath() + "Wait_Back1.bmp"));
  imgBack2 = new QLabel(this);
  // The second background starts two pixels above the time line and covers the rest of the window;
  // both pictures are stretched to fit.
  imgBack2->setGeometry(0, timesTop - 2, width(), height() - timesTop + 2);
  imgBack2->setScaledContents(true);
  imgBack2->setPixmap(LoadPicture(BackImagePath() + "Wait_Back2.bmp"));
  // The backgrounds were created after the menu bar and are stacked above it, so the menu is
  // raised back on top.
  menu->raise();

  int x = 4;
  for (const Column& column : kColumns) {
    // The first column has an empty header and gets no caption; its cells only ever hold the place
    // numbers 1..14 set below.
    if (*column.header) Caption(this, x, top, column.width, column.header);
    for (int i = 1; i <= 14; ++i)
      (this->*column.row)[i] = Cell(this, x, top + kRowPitch * i, column.width, column.align);
    x += column.width + kGap;
  }
  for (int i = 1; i <= 14; ++i) {
    lblNo[i]->setText(QString::number(i));
    // Only owner-name cells are filtered; eventFilter turns a click on one of them into a message
    // to that place's owner.
    lblUserName[i]->installEventFilter(this);
  }

  Caption(this, 4, timesTop, 80, "レースタイム");
  lblRaceTime = Cell(this, 86, timesTop, 72);
  Caption(this, 166, timesTop, 60, "ハロン時");
  // Six section-time cells, placed 76 apart from x = 228, so the last one starts at 608.
  for (int k = 1; k <= 6; ++k) lblRaceTimes[k] = Cell(this, 228 + 76 * (k - 1), timesTop, 72);

  fraHorseInfo = new QFrame(this);
  fraHorseInfo->setGeometry(4, betTop, 300, 60);
  lblAmount = Cell(fraHorseInfo, 0, 0, 70);
  lblAmount->setText(QStringLiteral("獲得賞金"));
  lblPrize = Cell(fraHorseInfo, 72, 0, 140);
  lblPoint = Cell(fraHorseInfo, 0, 20, 40);
  lblPoint->setText(QStringLiteral("指数"));
  lblOldPoint = Cell(fraHorseInfo, 44, 20, 40);
  imgPoint = Cell(fraHorseInfo, 88, 20, 20);
  imgPoint->setText(QStringLiteral("→"));
  lblNewPoint = Cell(fraHorseInfo, 112, 20, 40);
  lblNewClass = Cell(fraHorseInfo, 0, 40, 290, kLeft);
  // Hidden until FillResultBox receives a result that carries the own horse.
  fraHorseInfo->hide();
  lblNewRecord = Cell(this, 310, betTop, 120);
  lblNewRecord->hide();

  // The race's bet totals, each under its kind.
  fraTotalBet = new QFrame(this);
  // Kept 4 pixels from the right edge, across from the own-horse frame on the same line.
  fraTotalBet->setGeometry(width() - 4 - 260, betTop, 260, 78);
  Caption(fraTotalBet, 0, 0, 260, "総投票金額");
  const std::pair<QLabel * frmResultBox::*, const char*> totals[] = {{&frmResultBox::lblTotalWinBet, "単勝"},
                                                                     {&frmResultBox::lblTotalPlaceBet, "複勝"},
                                                                     {&frmResultBox::lblTotalQBet, "連勝"}};
  int y = 20;
  // Each total label goes 19 below the one before, under the 20-high heading. The last one ends at
  // 58 + 17 = 75, inside the frame's 78.
  for (const auto& [label, kind] : totals) {
    Caption(fraTotalBet, 0, y, 60, kind);
    this->*label = Cell(fraTotalBet, 62, y, 198, kRight);
    y += 19;
  }

  // The pay-outs: horse numbers with win and place pay-outs, and the quinella lines.
  Caption(this, 4, payTop, 34, "馬番");
  Caption(this, 40, payTop, 80, "単勝");
  Caption(this, 122, payTop, 80, "複勝");
  Caption(this, 220, payTop, 134, "連勝複式");
  for (int p = 1; p <= 5; ++p) {
    const int lineTop = payTop + kRowPitch * p;
    lblWin[p] = Cell(this, 4, lineTop, 34);
    if (p <= 3) lblWinPays[p] = Cell(this, 40, lineTop, 80);
    lblPlacePay[p] = Cell(this, 122, lineTop, 80);
  }
  for (int n = 1; n <= 3; ++n) {
    const int lineTop = payTop + kRowPitch * n;
    lblQFirst[n] = Cell(this, 220, lineTop, 25);
    lblQSecond[n] = Cell(this, 247, lineTop, 25);
    lblQPay[n] = Cell(this, 274, lineTop, 80);
  }
}

void frmResultBox::Form_Closing() {
  // Closing the box also unloads the race window, then lets pending events run before the close
  // goes on.
  HorseRun().Unload();
  platform::DoEvents();
}

// Records the box as the active form in the shared client state.
void frmResultBox::Form_Activate() { State().ActiveFormName = FormName::ResultBox; }

bool frmResultBox::eventFilter(QObject* watched, QEvent* event) {
  // A non-zero result is taken as the clicked place. The event is still handed to the base filter,
  // and that filter's answer is returned.
  if (const int place = SoundingOwnerClick(lblUserName, watched, event)) lblUserName_Click(place);
  return platform::Form::eventFilter(watched, event);
}

namespace {

// The notice used when the clicked place or the whole race has no member to message.
void OnlyEntrants() {
  ShowMsgBox(Text("メッセージはレース登録者にのみ送信可能です！", "Send message to standby or ready member only !"), 0);
}

}  // namespace

void frmResultBox::KeepRecipients(const race::RaceState& race, bool raceOnRecord) {
  raceOnRecord_ = raceOnRecord;
  // Copies the recipients rather than keeping references into the race. entrants_ follows runner
  // number, while ownerOfPlace_ follows finishing place.
  entrants_.clear();
  for (int r = 1; r <= race::kRunnerCount; ++r)
    if (IsRecipient(race.Runners[r])) entrants_.push_back(RecipientOf(race.Runners[r]));
  for (int place = 1; place <= race::kRunnerCount; ++place) {
    const int r = race.FinishOrder[place];
    // Each place is reset before it is filled. A place whose entry is not a runner, or whose
    // runner is not a recipient, therefore ends empty, even when the box is refilled.
    ownerOfPlace_[place].reset();
    if (race::RunnerTable::IsRunner(r) && IsRecipient(race.Runners[r]))
      ownerOfPlace_[place] = RecipientOf(race.Runners[r]);
  }
}

void frmResultBox::lblUserName_Click(int place) {
  if (!RaceChosenForMessage(raceOnRecord_)) return;
  // A place outside 1..14, or one with no member entered, shows the notice instead of opening a
  // message window.
  if (place < 1 || place > race::kRunnerCount || !ownerOfPlace_[place]) return OnlyEntrants();
  Call(Hooks().OpenMessageWindow, std::vector<Recipient>{*ownerOfPlace_[place]});
}

void frmResultBox::mnuSendMessage_Click() {
  if (!RaceChosenForMessage(raceOnRecord_)) return;
  // An empty entrant list shows the notice instead of opening an empty message window.
  if (entrants_.empty()) return OnlyEntrants();
  Call(Hooks().OpenMessageWindow, entrants_);
}

std::optional<QString> ClassChangePrefix(qint16 oldClass, qint16 newClass, qint16 language) {
  enum { None, Add, Up, Down } change = None;
  // Class 0 to any other class counts as Add. Among 1..5, a smaller new number counts as Up and 6
  // is above them all: 3→2 and 1→6 are Up, while 1→2 and 3→5 are Down. Among 6..8, 6→7 and 7→8 are
  // Up, and 7→6 and 6→1 are Down. Pairs such as 3→3 or 6→8 match no branch and give nullopt.
  if (oldClass == 0 && newClass != 0)
    change = Add;
  else if (oldClass == 1 && newClass == 6)
    change = Up;
  else if (oldClass == 1 && newClass == 2)
    change = Down;
  else if (oldClass >= 2 && oldClass <= 5 && newClass == 6)
    change = Up;
  else if (oldClass >= 2 && oldClass <= 5 && newClass < oldClass)
    change = Up;
  else if (oldClass >= 2 && oldClass <= 5 && newClass > oldClass)
    change = Down;
  else if ((oldClass == 6 && newClass == 7) || (oldClass == 7 && newClass == 8))
    change = Up;
  else if ((oldClass == 6 && newClass == 1) || (oldClass == 7 && newClass == 6))
    change = Down;
  switch (change) {
    case Add:
      return Text(language, "新馬編入 : ", "Add to ");
    case Up:
      return Text(language, "クラスアップ : ", "Up to ");
    case Down:
      return Text(language, "クラスダウン : ", "Download to ");
    case None:
      break;
  }
  return std::nullopt;
}

RaceResultSheet TakeResultSheet(const RaceSession& session, qint16 raceNo) {
  // RaceOnRecord is true only for a positive race number. The sheet holds its own copies of the
  // race, the result and the section times.
  return {session.Race, session.Result, session.View.SectionTimes, raceNo > 0};
}

void FillResultBox(frmResultBox& box, const RaceResultSheet& s, const QString& userNo, qint16 language) {
  const RaceResultRecord& result = s.Result;
  const race::RaceState& race = s.Race;
  // Recipients come from the same race as the rows, before anything else, so the message actions
  // address exactly the runners shown.
  box.KeepRecipients(race, s.RaceOnRecord);
  for (int i = 1; i <= 14; ++i) {
    // A finish-order entry that is not a runner reads runner 0's record, but its horse number is
    // still shown as it stands.
    const int r = race::RunnerTable::IsRunner(race.FinishOrder[i]) ? race.FinishOrder[i] : 0;
    const race::RunnerRecord& runner = race.Runners[r];
    box.lblHorseNo[i]->setText(QString::number(race.FinishOrder[i]));
    box.lblHorseName[i]->setText(QString::fromStdString(runner.HorseName));
    const QString owner = QString::fromStdString(runner.OwnerName);
    box.lblUserName[i]->setText(owner);
    // The rider column shows the controller's name only when a controller number is set; otherwise
    // it repeats the owner.
    box.lblUserControl[i]->setText(runner.ControllerNo != 0 ? QString::fromStdString(runner.ControllerName) : owner);
    box.lblGroupName[i]->setText(QString::fromStdString(runner.OwnerGroupName));
    // The full text goes into the tooltip as well, because the fixed column widths can cut long
    // names.
    for (QLabel* label : {box.lblUserName[i], box.lblUserControl[i], box.lblGroupName[i]})
      SetPlainToolTip(label, label->text());
    box.lblWeight[i]->setText(QString::number(runner.CarriedWeight));
    box.lblRunningMethod[i]->setText(GetRunningStyleName(runner.RunningStyle, language));
    box.lblRunTime[i]->setText(result.ResultRunTimes[r]);
    // The margin stored for the runner placed i is written on row i + 1. Row 1's margin cell is
    // never written here, and the value stored for place 14 is not shown.
    if (i < 14) box.lblWinDistance[i + 1]->setText(result.ResultMargins[r]);
    box.lblWinPay[i]->setText(GetOddsText(result.ResultWinOdds[r], language, 1));
    ColorEntryLabels(
        {box.lblHorseName[i], box.lblUserName[i], box.lblUserControl[i], box.lblGroupName[i], box.lblWeight[i],
         box.lblRunningMethod[i], box.lblRunTime[i], box.lblWinDistance[i], box.lblWinPay[i]},
        runner.OwnerNo, runner.ControllerNo, userNo);
  }

  // The box may still show an earlier race: what this result does not carry is hidden, and a block
  // it carried but could not read shows empty.
  box.fraHorseInfo->setVisible(result.ResultHasOwnHorse == -1);
  // Only the value -1 shows and fills the own-horse frame; any other value hides it.
  if (result.ResultHasOwnHorse == -1) {
    box.lblPrize->setText(FormatMoney(result.ResultPrize));
    // Points show only when the result carried them and the racecourse number is neither 0 nor 20.
    // A block that was carried but not read shows the point cells empty.
    const bool points =
        result.ResultPoints != ResultBlock::NotCarried && race.RacecourseNo != 20 && race.RacecourseNo != 0;
    for (QLabel* label : {box.lblPoint, box.lblOldPoint, box.imgPoint, box.lblNewPoint}) label->setVisible(points);
    const bool pointsRead = result.ResultPoints == ResultBlock::Read;
    box.lblOldPoint->setText(pointsRead ? QString::number(result.ResultOldPoint) : QString());
    box.lblNewPoint->setText(pointsRead ? QString::number(result.ResultNewPoint) : QString());
    // The class line is hidden first and shown again only when a change is found, so an earlier
    // race's line cannot remain.
    box.lblNewClass->hide();
    if (const auto prefix = ClassChangePrefix(result.ResultOldClass, result.ResultNewClass, language)) {
      box.lblNewClass->setText(*prefix + GetRaceClassName(result.ResultNewClass, QString(), language));
      box.lblNewClass->show();
    }
  }

  // The race time is the time text of the runner placed first.
  box.lblRaceTime->setText(box.lblRunTime[1]->text());
  for (int k = 1; k <= 6; ++k) {
    const qint32 ms = s.SectionTimes[k];
    // Sections 1..3 are always shown. From section 4 on, a time under 1 ms hides the cell: 0 at k
    // = 4 hides it, while 0 at k = 2 still shows.
    if (k >= 4 && ms < 1) {
      box.lblRaceTimes[k]->hide();
      continue;
    }
    // right(7) keeps only the last seven characters of the formatted time.
    box.lblRaceTimes[k]->setText(FormatRaceTime(ms).right(7));
    box.lblRaceTimes[k]->show();
  }

  // A record shows only in a non-practice race with a record kind of 1 or more: kind 1 reads as a
  // record, any higher kind as a class record.
  box.lblNewRecord->setVisible(result.ResultIsPractice == 0 && result.ResultRecordKind >= 1);
  if (result.ResultIsPractice == 0 && result.ResultRecordKind >= 1)
    box.lblNewRecord->setText(result.ResultRecordKind == 1 ? Text(language, "レコード", "New record")
                                                           : Text(language, "クラス記録", "Class record"));
  // Every betting label is cleared and shown first. A practice race or an unread betting block
  // then leaves the area empty instead of showing an earlier race's figures.
  for (QLabel* label : BettingLabels(box)) {
    label->clear();
    label->show();
  }
  if (result.ResultIsPractice == 0 && result.ResultBetting == ResultBlock::Read) {
    box.lblTotalWinBet->setText(FormatMoney(result.ResultTotalWinBet));
    box.lblTotalPlaceBet->setText(FormatMoney(result.ResultTotalPlaceBet));
    box.lblTotalQBet->setText(FormatMoney(result.ResultTotalQBet));
    for (int p = 1; p <= 5; ++p) {
      box.lblWin[p]->setText(QString::number(race.FinishOrder[p]));
      box.lblPlacePay[p]->setText(GetOddsText(result.ResultPlacePay[p], language, 2));
      if (p <= 3) box.lblWinPays[p]->setText(GetOddsText(result.ResultWinPay[p], language, 2));
    }
    box.lblWinPays[1]->show();
    // Win pay-outs after the first show only for a tie with the winner on time text. For example,
    // times 1:10.2, 1:10.2 and 1:10.5 show two win pay-outs.
    box.lblWinPays[2]->setVisible(SameTime(s, 2, 1));
    box.lblWinPays[3]->setVisible(SameTime(s, 3, 1));
    for (int p = 4; p <= 5; ++p) {
      // Places 4 and 5 show only when their time text equals third place's.
      box.lblWin[p]->setVisible(SameTime(s, p, 3));
      box.lblPlacePay[p]->setVisible(SameTime(s, p, 3));
    }
    for (int n = 1; n <= 3; ++n) {
      box.lblQFirst[n]->setText(Digits(result.ResultQFirst[n]));
      box.lblQSecond[n]->setText(Digits(result.ResultQSecond[n]));
      box.lblQPay[n]->setText(GetOddsText(result.ResultQPay[n], language, 2));
      const bool shown = n == 1 || result.ResultQFirst[n] > 0;
      for (QLabel* label : {box.lblQFirst[n], box.lblQSecond[n], box.lblQPay[n]}) label->setVisible(shown);
    }
  }
}

}  // namespace marvane
