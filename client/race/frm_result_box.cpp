#include "client/race/frm_result_box.h"

#include <QEvent>
#include <QMenuBar>
#include <utility>

#include "client/entry/entry_rows.h"
#include "client/main/frm_send_msg_box.h"
#include "client/race/frm_horse_run.h"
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

QLabel* Cell(QWidget* parent, int x, int y, int w, Qt::Alignment align = Qt::AlignCenter) {
  return MakeFilledLabel(parent, QRect(x, y, w, 17), Qt::white, Qt::black, 8.25, align);
}

QString Digits(double value) { return DecimalText(value); }

// A tie on the time text with the given place.
bool SameTime(const RaceSession& s, int place, int other) {
  const auto& order = s.Race.FinishOrder;
  return s.Result.ResultRunTimes[race::RunnerTable::IsRunner(order[place]) ? order[place] : 0] ==
         s.Result.ResultRunTimes[race::RunnerTable::IsRunner(order[other]) ? order[other] : 0];
}

}  // namespace

platform::FormHolder<frmResultBox>& ResultBox() {
  static platform::FormHolder<frmResultBox> holder;
  return holder;
}

frmResultBox::frmResultBox() {
  UnloadOnClose();
  setWindowTitle(QStringLiteral("レース結果"));
  setFixedSize(690, 470);
  setStyleSheet(QStringLiteral("frmResultBox { background: black }"));
  imgBack1 = new QLabel(this);
  imgBack1->setGeometry(0, 0, 690, 290);
  imgBack1->setPixmap(LoadPicture(BackImagePath() + "Wait_Back1.bmp"));
  imgBack2 = new QLabel(this);
  imgBack2->setGeometry(0, 290, 690, 180);
  imgBack2->setPixmap(LoadPicture(BackImagePath() + "Wait_Back2.bmp"));
  auto* menu = new QMenuBar(this);
  menu->setStyleSheet(QStringLiteral("QMenuBar { background: rgb(48,48,48); color: white }"));
  menu->setGeometry(0, 0, 690, 18);
  mnuSendMessage = menu->addAction(QStringLiteral("メッセージ"));
  mnuExit = menu->addAction(QStringLiteral("閉じる"));
  connect(mnuSendMessage, &QAction::triggered, this, &frmResultBox::mnuSendMessage_Click);
  connect(mnuExit, &QAction::triggered, this, [this] { close(); });
  const std::pair<int, const char*> columns[] = {{48, "馬名"},      {160, "馬主"}, {252, "騎手"},
                                                 {344, "所属組織"}, {426, "斤量"}, {454, "脚質"},
                                                 {516, "タイム"},   {584, "着差"}, {640, "最終オッズ"}};
  for (const auto& [x, text] : columns) Cell(this, x, 18, 52)->setText(QString::fromUtf8(text));
  for (int i = 1; i <= 14; ++i) {
    const int y = 18 + 18 * i;
    lblNo[i] = Cell(this, 4, y, 20);
    lblNo[i]->setText(QString::number(i));
    lblHorseNo[i] = Cell(this, 26, y, 20);
    lblHorseName[i] = Cell(this, 48, y, 110, Qt::AlignLeft | Qt::AlignVCenter);
    lblUserName[i] = Cell(this, 160, y, 90, Qt::AlignLeft | Qt::AlignVCenter);
    lblUserControl[i] = Cell(this, 252, y, 90, Qt::AlignLeft | Qt::AlignVCenter);
    lblGroupName[i] = Cell(this, 344, y, 80, Qt::AlignLeft | Qt::AlignVCenter);
    lblWeight[i] = Cell(this, 426, y, 26);
    lblRunningMethod[i] = Cell(this, 454, y, 60);
    lblRunTime[i] = Cell(this, 516, y, 66);
    lblWinDistance[i] = Cell(this, 584, y, 54);
    lblWinPay[i] = Cell(this, 640, y, 46);
    lblUserName[i]->installEventFilter(this);
  }
  lblRaceTime = Cell(this, 4, 296, 80);
  for (int k = 1; k <= 6; ++k) lblRaceTimes[k] = Cell(this, 90 + 70 * (k - 1), 296, 66);
  fraHorseInfo = new QFrame(this);
  fraHorseInfo->setGeometry(4, 320, 300, 60);
  lblAmount = Cell(fraHorseInfo, 0, 0, 70);
  lblAmount->setText(QStringLiteral("獲得賞金"));
  lblPrize = Cell(fraHorseInfo, 72, 0, 140);
  lblPoint = Cell(fraHorseInfo, 0, 20, 40);
  lblPoint->setText(QStringLiteral("指数"));
  lblOldPoint = Cell(fraHorseInfo, 44, 20, 40);
  imgPoint = Cell(fraHorseInfo, 88, 20, 20);
  imgPoint->setText(QStringLiteral("→"));
  lblNewPoint = Cell(fraHorseInfo, 112, 20, 40);
  lblNewClass = Cell(fraHorseInfo, 0, 40, 290, Qt::AlignLeft | Qt::AlignVCenter);
  fraHorseInfo->hide();
  lblNewRecord = Cell(this, 310, 320, 120);
  lblNewRecord->hide();
  fraTotalBet = new QFrame(this);
  fraTotalBet->setGeometry(440, 320, 246, 60);
  lblTotalWinBet = Cell(fraTotalBet, 0, 0, 240, Qt::AlignRight | Qt::AlignVCenter);
  lblTotalPlaceBet = Cell(fraTotalBet, 0, 20, 240, Qt::AlignRight | Qt::AlignVCenter);
  lblTotalQBet = Cell(fraTotalBet, 0, 40, 240, Qt::AlignRight | Qt::AlignVCenter);
  for (int p = 1; p <= 5; ++p) {
    const int y = 386 + 16 * (p - 1);
    lblWin[p] = Cell(this, 4, y, 24);
    lblPlacePay[p] = Cell(this, 120, y, 80);
    if (p <= 3) lblWinPays[p] = Cell(this, 32, y, 80);
  }
  for (int n = 1; n <= 3; ++n) {
    const int y = 386 + 16 * (n - 1);
    lblQFirst[n] = Cell(this, 220, y, 24);
    lblQSecond[n] = Cell(this, 248, y, 24);
    lblQPay[n] = Cell(this, 276, y, 80);
  }
}

void frmResultBox::Form_Closing() {
  HorseRun().Unload();
  platform::DoEvents();
}

void frmResultBox::Form_Activate() { State().ActiveFormName = FormName::ResultBox; }

bool frmResultBox::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease)
    for (int i = 1; i <= 14; ++i)
      if (watched == lblUserName[i]) lblUserName_Click(i);
  return platform::Form::eventFilter(watched, event);
}

namespace {

// Messages go only to the entrants of a race on record (a practice race has none).
bool RaceOnRecord() {
  if (State().Card.Header.RaceNo > 0) return true;
  ShowMsgBox(Text("出走登録済みのレースを選択してください！", "Please select racecourse !"), 0);
  return false;
}

void OnlyEntrants() {
  ShowMsgBox(Text("メッセージはレース登録者にのみ送信可能です！", "Send message to standby or ready member only !"), 0);
}

}  // namespace

void frmResultBox::lblUserName_Click(int place) {
  if (!RaceOnRecord()) return;
  const int r = place >= 1 && place <= 14 ? State().Session.Race.FinishOrder[place] : 0;
  const race::RunnerRecord& runner = State().Session.Race.Runners[r];
  if (!race::RunnerTable::IsRunner(r) || runner.OwnerHost.empty()) return OnlyEntrants();
  OpenSendMsgBox({RecipientOf(runner)});
}

void frmResultBox::mnuSendMessage_Click() {
  if (!RaceOnRecord()) return;
  std::vector<Recipient> recipients;
  for (int r = 1; r <= 14; ++r)
    if (!State().Session.Race.Runners[r].OwnerHost.empty())
      recipients.push_back(RecipientOf(State().Session.Race.Runners[r]));
  if (recipients.empty()) return OnlyEntrants();
  OpenSendMsgBox(std::move(recipients));
}

std::optional<QString> ClassChangePrefix(qint16 oldClass, qint16 newClass, qint16 language) {
  enum { None, Add, Up, Down } change = None;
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

void FillResultBox(frmResultBox& box, const RaceSession& s, const QString& userNo, qint16 language) {
  const RaceResultRecord& result = s.Result;
  const race::RaceState& race = s.Race;
  for (int i = 1; i <= 14; ++i) {
    const int r = race::RunnerTable::IsRunner(race.FinishOrder[i]) ? race.FinishOrder[i] : 0;
    const race::RunnerRecord& runner = race.Runners[r];
    box.lblHorseNo[i]->setText(QString::number(race.FinishOrder[i]));
    box.lblHorseName[i]->setText(QString::fromStdString(runner.HorseName));
    const QString owner = QString::fromStdString(runner.OwnerName);
    box.lblUserName[i]->setText(owner);
    box.lblUserControl[i]->setText(runner.ControllerNo != 0 ? QString::fromStdString(runner.ControllerName) : owner);
    box.lblGroupName[i]->setText(QString::fromStdString(runner.OwnerGroupName));
    for (QLabel* label : {box.lblUserName[i], box.lblUserControl[i], box.lblGroupName[i]})
      SetPlainToolTip(label, label->text());
    box.lblWeight[i]->setText(QString::number(runner.CarriedWeight));
    box.lblRunningMethod[i]->setText(GetRunningStyleName(runner.RunningStyle, language));
    box.lblRunTime[i]->setText(result.ResultRunTimes[r]);
    if (i < 14) box.lblWinDistance[i + 1]->setText(result.ResultMargins[r]);
    box.lblWinPay[i]->setText(GetOddsText(result.ResultWinOdds[r], language, 1));
    ColorEntryLabels(
        {box.lblHorseName[i], box.lblUserName[i], box.lblUserControl[i], box.lblGroupName[i], box.lblWeight[i],
         box.lblRunningMethod[i], box.lblRunTime[i], box.lblWinDistance[i], box.lblWinPay[i]},
        runner.OwnerNo, runner.ControllerNo, userNo);
  }

  if (result.ResultHasOwnHorse == -1) {
    box.fraHorseInfo->show();
    box.lblPrize->setText(FormatMoney(result.ResultPrize));
    const bool points = race.RacecourseNo != 20 && race.RacecourseNo != 0;
    for (QLabel* label : {box.lblPoint, box.lblOldPoint, box.imgPoint, box.lblNewPoint}) label->setVisible(points);
    if (points) {
      box.lblOldPoint->setText(QString::number(result.ResultOldPoint));
      box.lblNewPoint->setText(QString::number(result.ResultNewPoint));
    }
    box.lblNewClass->hide();
    if (const auto prefix = ClassChangePrefix(result.ResultOldClass, result.ResultNewClass, language)) {
      box.lblNewClass->setText(*prefix + GetRaceClassName(result.ResultNewClass, QString(), language));
      box.lblNewClass->show();
    }
  }

  box.lblRaceTime->setText(box.lblRunTime[1]->text());
  for (int k = 1; k <= 6; ++k) {
    const qint32 ms = s.View.SectionTimes[k];
    if (k >= 4 && ms < 1) {
      box.lblRaceTimes[k]->hide();
      continue;
    }
    box.lblRaceTimes[k]->setText(FormatRaceTime(ms).right(7));
    box.lblRaceTimes[k]->show();
  }

  if (result.ResultIsPractice == 0) {
    box.lblNewRecord->setVisible(result.ResultRecordKind >= 1);
    if (result.ResultRecordKind >= 1)
      box.lblNewRecord->setText(result.ResultRecordKind == 1 ? Text(language, "レコード", "New record")
                                                             : Text(language, "クラス記録", "Class record"));
    box.lblTotalWinBet->setText(FormatMoney(result.ResultTotalWinBet));
    box.lblTotalPlaceBet->setText(FormatMoney(result.ResultTotalPlaceBet));
    box.lblTotalQBet->setText(FormatMoney(result.ResultTotalQBet));
    for (int p = 1; p <= 5; ++p) {
      box.lblWin[p]->setText(QString::number(race.FinishOrder[p]));
      box.lblPlacePay[p]->setText(GetOddsText(result.ResultPlacePay[p], language, 2));
      if (p <= 3) box.lblWinPays[p]->setText(GetOddsText(result.ResultWinPay[p], language, 2));
    }
    box.lblWinPays[1]->show();
    box.lblWinPays[2]->setVisible(SameTime(s, 2, 1));
    box.lblWinPays[3]->setVisible(SameTime(s, 3, 1));
    for (int p = 4; p <= 5; ++p) {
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
