#include "client/race_entry/frm_wait_racing.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include "client/dispatch/connection_codes.h"
#include "client/dispatch/receive.h"
#include "client/dispatch/send_wait_box.h"
#include "client/dispatch/services.h"
#include "client/race_entry/frm_pre_run.h"
#include "client/race_entry/race_dialogs.h"
#include "client/settings/settings_files.h"
#include "client/shared/race_connections.h"
#include "client/state/client_state.h"
#include "common/framing.h"
#include "common/msg_box.h"
#include "common/picture_button.h"
#include "common/racecourses.h"
#include "common/resources.h"
#include "common/validation.h"
#include "common/window_style.h"
#include "platform/clock.h"
#include "platform/modal.h"
#include "platform/winsock.h"

namespace marvane {

namespace {

constexpr int kFirstRow = 150;
constexpr int kPhraseKind = 10;
const char* const kPhraseKeys[] = {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P"};

platform::Winsock* RaceSocket() {
  RaceConnections* c = SharedConnections();
  return c ? c->RacingWinsock : nullptr;
}

// Sends on the race connection as it stands; a failure is not reported.
void SendOnRaceSocket(const std::optional<QString>& body) {
  platform::Winsock* socket = RaceSocket();
  if (!socket || !body) return;
  SendWithEnd(*socket, *body);
  platform::DoEvents();
}

}  // namespace

platform::FormHolder<frmWaitRacing>& WaitRacing() {
  static platform::FormHolder<frmWaitRacing> holder;
  return holder;
}

QString LeaveRequest(bool practice) {
  MessageBuilder request(practice ? QStringLiteral("PR2") : QStringLiteral("RA7"));
  request.Add(State().LanguageMode).Add(State().Member.UserNo);
  return request.Body().value_or(QString());
}

std::optional<QString> WaitingRoomTipRequest() {
  // The comment the request is noted with, which is the one it sends.
  const QString* comment = State().Requests.Prepared<"RA5A">();
  if (!comment) return std::nullopt;
  MessageBuilder request(QStringLiteral("RA5A"));
  request.Add(State().LanguageMode).Add(State().Member.UserNo).Add(*comment);
  return request.Body();
}

frmWaitRacing::frmWaitRacing() {
  // However the room is closed, the member leaves the race: without the leave
  // message the member stays entered, and the start would open the race window.
  CloseWith([this] { mnuExit_Click(); });
  Call(Hooks().UnloadRaceWindow);
  Call(Hooks().UnloadResultBox);
  setWindowTitle(QStringLiteral("本馬場（出走登録馬待機）"));
  setFixedSize(kEntryBoardWidth, kFirstRow + 18 * race::kRunnerCount + 8);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::black);
  setPalette(palette);
  auto* back1 = new QLabel(this);
  back1->setGeometry(0, 0, width(), 120);
  back1->setScaledContents(true);
  back1->setPixmap(LoadPicture(BackImagePath() + "Wait_Run1.bmp"));
  auto* back2 = new QLabel(this);
  back2->setGeometry(0, 120, width(), height() - 120);
  back2->setScaledContents(true);
  back2->setPixmap(LoadPicture(BackImagePath() + "Wait_Run2.bmp"));

  auto* menu = MakeMenuBar(this, MenuLook::Dark);
  mnuSendMessage = menu->addAction(QStringLiteral("メッセージ"));
  mnuRemark = menu->addAction(QStringLiteral("レース前コメント"));
  mnuRaceMessage = menu->addAction(QStringLiteral("レース中会話設定"));
  mnuControlMethod = menu->addAction(QStringLiteral("騎乗方法説明"));
  mnuExit = menu->addAction(QStringLiteral("閉じる"));
  connect(mnuSendMessage, &QAction::triggered, this, &frmWaitRacing::mnuSendMessage_Click);
  connect(mnuRemark, &QAction::triggered, this, &frmWaitRacing::mnuRemark_Click);
  connect(mnuRaceMessage, &QAction::triggered, this, &frmWaitRacing::mnuRaceMessage_Click);
  connect(mnuExit, &QAction::triggered, this, &frmWaitRacing::mnuExit_Click);

  BuildRaceBoard(this, lblRaceCourse, picRacecourse, Header, Rows, kFirstRow);

  fraRaceMessage = new QFrame(this);
  fraRaceMessage->setGeometry(200, 130, 300, 300);
  fraRaceMessage->setAutoFillBackground(true);
  MakePlainLabel(fraRaceMessage, QRect(4, 4, 292, 18), Qt::black, 9)
      ->setText(QStringLiteral("レース中会話設定は全角のみ5文字まで（英語可）"));
  for (int k = 1; k <= 10; ++k) {
    MakePlainLabel(fraRaceMessage, QRect(4, 4 + 24 * k, 30, 20), Qt::black, 9)
        ->setText(QStringLiteral("(%1)").arg(QLatin1String(kPhraseKeys[k - 1])));
    txtRaceMessage[k] = new QLineEdit(fraRaceMessage);
    txtRaceMessage[k]->setGeometry(40, 4 + 24 * k, 200, 20);
  }
  cmdConfirm = MakePictureButton(fraRaceMessage, QRect(100, 270, 89, 25), QStringLiteral("bConfirm.bmp"));
  connect(cmdConfirm, &PictureButton::clicked, this, &frmWaitRacing::cmdConfirm_Click);
  fraRaceMessage->hide();

  fraControlMethod = new QFrame(this);
  fraControlMethod->setGeometry(200, 130, 300, 200);
  SetBackColor(fraControlMethod, QColor(0xE0, 0xE0, 0xE0));
  const auto helpLine = [this](const QRect& at, const QString& text) {
    MakePlainLabel(fraControlMethod, at, Qt::black, 9, Qt::AlignLeft | Qt::AlignVCenter)->setText(text);
  };
  helpLine({4, 4, 292, 20}, QStringLiteral("騎乗方法"));
  helpLine({4, 28, 292, 20}, QStringLiteral("(1) 逃げ  (2) 先行  (3) 差し  (4) 追込"));
  helpLine({4, 52, 292, 20}, QStringLiteral("(0) 鞭"));
  // The arrow keys, each picture beside what it does.
  const struct {
    const char* picture;
    const char* order;
  } keys[] = {{"Key_Up.bmp", "加速"}, {"Key_Down.bmp", "減速"}, {"Key_Left.bmp", "左"}, {"Key_Right.bmp", "右"}};
  for (int k = 0; k < 4; ++k) {
    imgControlKey[k] = new QLabel(fraControlMethod);
    imgControlKey[k]->setGeometry(4 + k * 72, 78, 24, 24);
    imgControlKey[k]->setPixmap(LoadPicture(BackImagePath() + QString::fromUtf8(keys[k].picture)));
    helpLine({32 + k * 72, 80, 40, 20}, QString::fromUtf8(keys[k].order));
  }
  helpLine({4, 110, 292, 20}, QStringLiteral("脚質変更は発走後200M以内"));
  cmdClose = MakePictureButton(fraControlMethod, QRect(100, 170, 89, 25), QStringLiteral("bClose.bmp"));
  connect(cmdClose, &PictureButton::clicked, fraControlMethod, &QWidget::hide);
  connect(mnuControlMethod, &QAction::triggered, fraControlMethod, &QWidget::show);
  fraControlMethod->hide();

  timTime = new platform::Timer(this);
  connect(timTime, &platform::Timer::Tick, this, &frmWaitRacing::timTime_Timer);
  timTime->SetInterval(1000);

  ServerWinsock = new platform::Winsock(this);
  SetConnectionCodes(*ServerWinsock, QStringList{"RA5A", "99"});
  SetService(*ServerWinsock, ServiceKind::RaceInfo);
  connect(ServerWinsock, &platform::Winsock::Connected, this, [this] {
    if (WaitSendCommand == QLatin1String("RA5A")) SendRequest(*ServerWinsock, WaitingRoomTipRequest());
  });
  connect(ServerWinsock, &platform::Winsock::DataArrival, this, [this] { ReceiveData(*ServerWinsock); });
  connect(ServerWinsock, &platform::Winsock::Error, this, [this] {
    ServerWinsock->Close();
    UnloadSendWaitBox();
    UnloadMsgBox();
    ShowRacecourseClosed(HeldRace().Race.RacecourseNo, State().LanguageMode);
  });
}

void frmWaitRacing::Form_Activate() { State().ActiveFormName = FormName::WaitRacing; }

bool frmWaitRacing::eventFilter(QObject* watched, QEvent* event) {
  if (const int row = ClickedOwnerRow(Rows, watched, event)) lblUserName_Click(row);
  return platform::Form::eventFilter(watched, event);
}

void frmWaitRacing::timTime_Timer() {
  if (IsUnloaded()) return;
  const std::optional<qint32> left = TickRaceClock(Header);
  // A live room acts shortly before its start; a practice course has no start time, and its room
  // acts while it is up (its race's start hides it).
  const bool due = Practice ? isVisible() : left && *left > 0 && *left <= kRejoinSeconds;
  if (!due || rejoined_ || !RaceConnectionLost()) return;
  // A box of the room's own still up over it has a call of the room under way: the room goes once
  // the member is back in it. A closed practice course waits for the member; a live race does not
  // wait for its start, so its boxes close now and the room joins again on the next tick.
  if (const QWidget* over = QApplication::activeModalWidget(); over && over != this) {
    if (!Practice) CloseBoxesOverRoom();
    return;
  }
  LeaveLostRace();
}

bool frmWaitRacing::RaceConnectionLost() const {
  const platform::Winsock* socket = RaceSocket();
  return socket && socket->State() != platform::Winsock::sckConnected;
}

void frmWaitRacing::CloseBoxesOverRoom() {
  while (QWidget* over = QApplication::activeModalWidget())
    if (over == this || !over->close() || over->isVisible()) break;
}

void frmWaitRacing::LeaveLostRace() {
  // Once: the room goes, and the member joins the live race again at the room's racecourse,
  // whatever the main window shows now (the reply opens a new waiting room); a practice course
  // whose connection has gone has closed, and nothing can join it again.
  rejoined_ = true;
  timTime->SetInterval(0);
  const bool practice = Practice;
  const qint16 racecourse = HeldRace().Race.RacecourseNo;
  WaitRacing().Unload();
  if (practice)
    ShowMsgBox(PracticeClosed(), 0);
  else
    JoinLiveRace(racecourse);
}

void frmWaitRacing::mnuExit_Click() {
  State().Card.Header.RaceNo = 0;
  SendOnRaceSocket(LeaveRequest(Practice));
  WaitRacing().Unload();
}

void frmWaitRacing::mnuRemark_Click() {
  // A comment still answered: its wait again, and no editor for another. A course answers on the
  // connection the member joined by.
  platform::Winsock* asked = Practice ? RaceSocket() : ServerWinsock;
  if (!Practice) ServeRacecourse(*ServerWinsock, HeldRace().Race.RacecourseNo);
  if (asked && WaitAgainForPendingReply(*asked)) return;
  int own = 0;
  for (int i = 1; i <= race::kRunnerCount && !own; ++i)
    if (OwnsOrRides(*EntryOfRow(i))) own = i;
  if (!own) {
    ShowMsgBox(Text("このレースに登録可能な馬は現在管理していません！", "You have not horse registered this race !"),
               0);
    return;
  }
  const QString current = QString::fromStdString(EntryOfRow(own)->RaceTipText);
  const QString edited = EditRaceTip(current);
  if (edited == current) return;
  State().Requests.Prepare<"RA5A">(QString{edited});
  const qint16 n = HeldRace().Race.RacecourseNo;
  if (!Practice) {
    WaitSendCommand = QStringLiteral("RA5A");
    const ServerDirectory& d = State().Servers;
    if (n < 1 || n > kRacecourseCount ||
        ConnectAndWait(*ServerWinsock, d.RaceInfoServerHosts[n], d.RaceInfoServerPorts[n], {}, 100) ==
            WaitStart::Failed)
      ShowRacecourseClosed(n, State().LanguageMode);
    return;
  }
  SendOnRaceSocket(WaitingRoomTipRequest());
  if (asked && State().Requests.Waiting(QStringLiteral("RA5A"), asked)) WaitForReply(*asked, {}, 300);
}

void frmWaitRacing::mnuSendMessage_Click() {
  if (RaceChosenForMessage(!Header.lblClass->text().isEmpty())) MessageEntrants(0);
}

void frmWaitRacing::lblUserName_Click(int row) {
  if (RaceChosenForMessage(!Header.lblClass->text().isEmpty()) && row >= 1) MessageEntrants(row);
}

void frmWaitRacing::mnuRaceMessage_Click() {
  for (int k = 1; k <= 10; ++k) txtRaceMessage[k]->setText(State().RaceChatPhrases[k - 1]);
  fraRaceMessage->show();
}

void frmWaitRacing::cmdConfirm_Click() {
  // A phrase that fails the check is refused with its reason, and the one
  // stored before stays. Once the race has started under a refusal, the rest
  // are not shown over the race.
  std::array<QString, 10> typed;
  for (int k = 1; k <= 10; ++k) {
    const QString text = txtRaceMessage[k]->text();
    const QString refusal = CheckInputText(text, kPhraseKind, State().LanguageMode);
    typed[k - 1] = refusal.isEmpty() ? text : State().RaceChatPhrases[k - 1];
    if (!refusal.isEmpty()) {
      txtRaceMessage[k]->setText(typed[k - 1]);
      if (State().HorseRunOpen == 0) ShowMsgBox(refusal, 0);
    }
  }
  SaveRaceChatPhrases(typed);
  fraRaceMessage->hide();
}

}  // namespace marvane
