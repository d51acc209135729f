/*
 * The race entry board shows one racecourse's race card and acts on it. Card requests go to that
 * racecourse's race info server on ServerWinsock: RA1 reads the card, RA4 changes the jockey and
 * RA5 sets the pre-race remark. Entries (RA2) and stand-bys (RA3) go over the shared racing
 * socket. Each request is noted with Prepare before it is sent, so its reply applies to the race
 * it asked about. Header and Rows draw from this window's Card, and every menu action needs
 * HasCard. A request is refused while an earlier reply is still awaited.
 */
#include "client/race_entry/frm_racing_info.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <utility>

#include "client/dispatch/connection_codes.h"
#include "client/dispatch/receive.h"
#include "client/dispatch/send_wait_box.h"
#include "client/dispatch/services.h"
#include "client/race_entry/entry_windows.h"
#include "client/race_entry/race_dialogs.h"
#include "client/shared/race_connections.h"
#include "client/state/client_state.h"
#include "client/state/lobby_members.h"
#include "common/framing.h"
#include "common/msg_box.h"
#include "common/picture_button.h"
#include "common/racecourses.h"
#include "common/resources.h"
#include "common/window_style.h"
#include "platform/clock.h"
#include "platform/winsock.h"

namespace marvane {

namespace {

// The y position of the first entrant row. Each row is 18 pixels, which sets the window height of
// kFirstRow + 18 × kCardRows + 8.
constexpr int kFirstRow = 152;

// With no recipients, the member is told that only registered members can be messaged, and no
// message window opens.
void SendToEntrants(std::vector<Recipient> recipients) {
  if (recipients.empty()) {
    Say("メッセージはレース登録者にのみ送信可能です！", "Send message to standby or ready member only !");
    return;
  }
  Call(Hooks().OpenMessageWindow, std::move(recipients));
}

}  // namespace

platform::FormHolder<frmRacingInfo>& RacingInfo() {
  static platform::FormHolder<frmRacingInfo> holder;
  return holder;
}

// Every request starts with the language mode. RA1 has nothing more. RA4 adds the member number,
// jockey ID and jockey name, and RA5 adds the member number and remark. Any other command gives
// nullopt.
std::optional<QString> RaceCardRequest(const QString& command, const CardChange& about) {
  MessageBuilder request(command);
  request.Add(State().LanguageMode);
  if (command == QLatin1String("RA1")) return request.Body();
  request.Add(State().Member.UserNo);
  if (command == QLatin1String("RA4")) return request.Add(about.JockeyID).Add(about.JockeyName).Body();
  if (command == QLatin1String("RA5")) return request.Add(about.RaceTipText).Body();
  return std::nullopt;
}

frmRacingInfo::frmRacingInfo() {
  UnloadOnClose();
  setWindowTitle(QStringLiteral("レース出走登録"));
  setFixedSize(kEntryBoardWidth, kFirstRow + 18 * kCardRows + 8);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::black);
  setPalette(palette);
  // The wait cursor stays for the whole build and is unset at its end.
  setCursor(Qt::WaitCursor);
  imgBack1 = new QLabel(this);
  imgBack1->setGeometry(0, 0, width(), 120);
  imgBack1->setScaledContents(true);
  imgBack1->setPixmap(LoadPicture(BackImagePath() + "Wait_Reg1.bmp"));
  imgBack2 = new QLabel(this);
  imgBack2->setGeometry(0, 120, width(), height() - 120);
  imgBack2->setScaledContents(true);
  imgBack2->setPixmap(LoadPicture(BackImagePath() + "Wait_Reg2.bmp"));

  auto* menu = MakeMenuBar(this, MenuLook::Dark);
  mnuRegister = menu->addAction(QStringLiteral("出走登録"));
  mnuStandby = menu->addAction(QStringLiteral("登録確認"));
  mnuChangeControl = menu->addAction(QStringLiteral("騎手変更"));
  mnuSendMsg = menu->addAction(QStringLiteral("メッセージ"));
  mnuRemark = menu->addAction(QStringLiteral("レース前コメント"));
  mnuExit = menu->addAction(QStringLiteral("閉じる"));
  connect(mnuRegister, &QAction::triggered, this, &frmRacingInfo::mnuRegister_Click);
  connect(mnuStandby, &QAction::triggered, this, &frmRacingInfo::mnuStandby_Click);
  connect(mnuChangeControl, &QAction::triggered, this, &frmRacingInfo::mnuChangeControl_Click);
  connect(mnuSendMsg, &QAction::triggered, this, &frmRacingInfo::mnuSendMsg_Click);
  connect(mnuRemark, &QAction::triggered, this, &frmRacingInfo::mnuRemark_Click);
  connect(mnuExit, &QAction::triggered, this, [this] { close(); });

  for (int i = 1; i <= kRacecourseCount; ++i) {
    cmdRacecourse[i] = MakePictureButton(this, QRect(4 + (i - 1) * 42, 98, 38, 24), RacecoursePictureFile(i));
    cmdRacecourse[i]->setObjectName(QStringLiteral("cmdRacecourse(%1)").arg(i));
    // Without a picture, the button shows text: 1 to 16 their number, 17 to 19 "F1" to "F3" (18
    // reads F2), and the rest "記念".
    if (cmdRacecourse[i]->pixmap().isNull())
      cmdRacecourse[i]->setText(i <= 16   ? QString::number(i)
                                : i <= 19 ? QStringLiteral("F%1").arg(i - 16)
                                          : QStringLiteral("記念"));
    connect(cmdRacecourse[i], &PictureButton::clicked, this, [this, i] { cmdRacecourse_Click(i); });
  }
  Header.Build(this, 4);
  // The rows must point at this window's card before they are built, since they read their entries
  // from it.
  Rows.Card = &Card;
  Rows.Build(this, kCardRows, kFirstRow);
  connect(Rows.cmdRemark, &QPushButton::clicked, this, &frmRacingInfo::cmdRemark_Click);
  for (int i = 1; i <= kCardRows; ++i) Rows.lblUserName[i]->installEventFilter(this);

  timTime = new platform::Timer(this);
  connect(timTime, &platform::Timer::Tick, this, &frmRacingInfo::timTime_Timer);
  timTime->SetInterval(1000);

  ServerWinsock = new platform::Winsock(this);
  SetConnectionCodes(*ServerWinsock, QStringList{"RA1", "RA4", "RA5", "RA5A", "99"});
  SetService(*ServerWinsock, ServiceKind::RaceInfo);
  connect(ServerWinsock, &platform::Winsock::Connected, this, &frmRacingInfo::ServerWinsock_Connect);
  connect(ServerWinsock, &platform::Winsock::DataArrival, this, [this] { ReceiveData(*ServerWinsock); });
  connect(ServerWinsock, &platform::Winsock::Error, this, &frmRacingInfo::ServerWinsock_Error);

  // Paid members start on racecourse 1 and others on 17. This only highlights the button: the card
  // still has to be asked for.
  SelectedRacecourseNo = static_cast<qint16>(IsPaidMember() ? 1 : 17);
  HighlightRacecourse(this, SelectedRacecourseNo);
  unsetCursor();
}

void frmRacingInfo::Form_Activate() { State().ActiveFormName = FormName::RacingInfo; }

// With RaceNo 0, HasCard is false, so no menu action works on the card this window showed.
void frmRacingInfo::Form_Closing() { Card.Header.RaceNo = 0; }

bool frmRacingInfo::eventFilter(QObject* watched, QEvent* event) {
  // The click is still passed on to the base filter after the owner's name is handled.
  if (const int row = SoundingOwnerClick(Rows.lblUserName, watched, event)) lblUserName_Click(row);
  return platform::Form::eventFilter(watched, event);
}

bool frmRacingInfo::HasCard() const { return Card.Header.RaceNo > 0 && SelectedRacecourseNo > 0; }

race::RunnerRecord& frmRacingInfo::CardEntry(int windowRow) { return *EntryOfRow(windowRow, &Card); }

// Rows are counted from 1, so 0 means none and the result can be used as a truth value.
int frmRacingInfo::FirstRow(int rows, const std::function<bool(const race::RunnerRecord&)>& test) {
  for (int i = 1; i <= rows; ++i)
    if (test(CardEntry(i))) return i;
  return 0;
}

void frmRacingInfo::AskRaceCardServer(CardAsk ask, qint16 firstTick) {
  // One request at a time: while another waits, this one is not made.
  if (!State().Wait.WaitCaption.isEmpty()) return;
  const qint16 n = ask.About.RacecourseNo;
  // The command and its subject are kept for ServerWinsock_Connect, which sends them once the
  // connection is up.
  ServerSendCommand = ask.Command;
  asking_ = std::move(ask);
  const ServerDirectory& d = State().Servers;
  ServeRacecourse(*ServerWinsock, n);
  // An invalid racecourse number is caught before it indexes the host and port tables. It gets the
  // same closed message as a failed connection.
  if (!IsRacecourse(n) || ConnectAndWait(*ServerWinsock, d.RaceInfoServerHosts[n], d.RaceInfoServerPorts[n], {},
                                         firstTick) == WaitStart::Failed)
    ShowRacecourseClosed(n, State().LanguageMode);
}

void frmRacingInfo::AskRacingServer(RaceRequest request, qint16 firstTick) {
  const qint16 n = SelectedRacecourseNo;
  RaceConnections* c = SharedConnections();
  // A room the server pushes on this connection is this racecourse's race.
  request.RacecourseNo = n;
  const ServerDirectory& d = State().Servers;
  if (c) {
    c->Ask(*c->RacingWinsock, std::move(request));
    ServeRacecourse(*c->RacingWinsock, n);
  }
  if (!c || !IsRacecourse(n) ||
      ConnectAndWait(*c->RacingWinsock, d.RacingServerHosts[n], d.RacingServerPorts[n], {}, firstTick) ==
          WaitStart::Failed)
    ShowRacecourseClosed(n, State().LanguageMode);
}

// A missing socket has nothing pending.
bool frmRacingInfo::ReplyStillPending(platform::Winsock* socket) { return socket && WaitAgainForPendingReply(*socket); }

void frmRacingInfo::cmdRacecourse_Click(int n) {
  if (n < 1 || n > kRacecourseCount) return;
  if (ReplyStillPending(ServerWinsock)) return;
  // A free member is turned away from paid racecourses before anything is asked.
  if (!IsPaidMember() && !IsFreeRacecourse(n)) {
    // The card shown stays, and so does the racecourse it belongs to: an
    // entry made from it goes to that racecourse.
    Say("この馬場は有料会員のみ利用可能です　無料馬場を選択してください！", "Please select free racecourse !");
    return;
  }
  // The selection and its highlight move when the card comes (the card reply).
  AskRaceCardServer({.Command = QStringLiteral("RA1"), .About = {.RacecourseNo = static_cast<qint16>(n)}},
                    IsPaidMember() ? 300 : 1500);
}

void frmRacingInfo::mnuRegister_Click() {
  if (RaceConnections* c = SharedConnections(); c && ReplyStillPending(c->RacingWinsock)) return;
  if (!HasCard()) return Say("出走登録する馬場を選択してください！", "Please select racecourse !");
  const bool cup = SelectedRacecourseNo == kCupRacecourse;
  // A card with no row whose OwnerNo is 0 among all runners is full. A LanguageMode other than 1
  // gets the English text.
  if (!FirstRow(race::kRunnerCount, [](const race::RunnerRecord& e) { return e.OwnerNo == 0; })) {
    ShowMsgBox(State().LanguageMode != 1 ? QStringLiteral("Register full !")
               : cup ? QStringLiteral("この記念レースの出走登録は締め切りました！")
                     : QStringLiteral("このレースの出走登録は締め切りました！"),
               0);
    return;
  }
  // An entry of the member's own already on the card stops a second one, and the message names
  // that horse.
  if (const int own = FirstRow(race::kRunnerCount, OwnsEntry)) {
    const QString horse = QString::fromStdString(CardEntry(own).HorseName);
    ShowMsgBox(State().LanguageMode != 1 ? (cup ? QStringLiteral("Your horse (%1) registered this cup race !")
                                                : QStringLiteral("Your horse (%1) registered this race !"))
                                               .arg(horse)
               : cup ? QStringLiteral("この記念レース予選にあなたの馬 (%1) は登録されています！").arg(horse)
                     : QStringLiteral("このレースにあなたの馬 (%1) は既に登録されています！").arg(horse),
               0);
    return;
  }
  RaceRequest request{.Command = QStringLiteral("RA2")};
  // The reply charges the fee of the card shown and marks the horse entered.
  EntryRequestMemory entry{Card.Header.ApplyFee, SelectedRacecourseNo, Card.Header.RaceNo, {}};
  if (cup) {
    // The server enters the member's cup horse: that horse, and no earlier choice, is the one marked.
    request.RegisterHorseID = QStringLiteral("0");
    if (const std::optional<ChosenHorse> horse = CupEntrantChoice()) entry.HorseID = horse->ID;
  } else {
    const std::optional<ChosenHorse> horse =
        ChooseRaceHorse({Card.RaceClass, Card.RaceClassMark, Card.Header.RacePointFrom, Card.Header.RacePointTo});
    if (!horse) return;
    // A card that came while the chooser was up is another race: the horse was chosen for the
    // race and fee shown before, and the entry is not sent for the one shown now.
    if (SelectedRacecourseNo != entry.RacecourseNo || Card.Header.RaceNo != entry.RaceNo) return;
    request.RegisterHorseID = horse->ID;
    entry.HorseID = horse->ID;
  }
  request.RegisterRaceNo = Card.Header.RaceNo;
  State().Requests.Prepare<"RA2">(entry);
  // The note is made before the request, so the RA2 reply finds it when it arrives.
  AskRacingServer(std::move(request), 100);
}

void frmRacingInfo::mnuStandby_Click() {
  if (RaceConnections* c = SharedConnections(); c && ReplyStillPending(c->RacingWinsock)) return;
  if (!HasCard()) return Say("登録する馬場を選択してください！", "Please select racecourse !");
  // The stand-by needs a horse the member owns or rides among the kCardRows rows.
  if (!FirstRow(kCardRows, OwnsOrRides))
    return Say("このレースに参加できるクラスの馬は管理していません！ （予備登録馬は含みません）",
               "You have not horse registered this race !");
  // The stand-by is written into this window's card of this race only.
  State().Requests.Prepare<"RA3">(StandByRequest{SelectedRacecourseNo, Card.Header.RaceNo, this});
  AskRacingServer({.Command = QStringLiteral("RA3")}, 300);
}

void frmRacingInfo::mnuChangeControl_Click() {
  if (ReplyStillPending(ServerWinsock)) return;
  // Cup races are refused before anything else is checked, even with no card.
  if (SelectedRacecourseNo == kCupRacecourse)
    return Say("記念レースでは騎手変更はできません！", "Cup race cannot change jockey !");
  if (!HasCard()) return Say("出走登録済みのレースを選択してください！", "Please select racecourse !");
  if (!FirstRow(kCardRows, OwnsOrRides))
    return Say("このレースに参加できるクラスの馬は管理していません！", "You have not horse registered this race !");
  if (!LobbyMembers().InLobby())
    return Say("騎手変更は同じロビー内に他の馬主がいる場合のみ可能です！", "Please enter room first !");
  // Cancelling the jockey chooser sends nothing.
  const std::optional<ChosenRider> rider = ChooseJockey();
  if (!rider) return;
  AskRaceCardServer({.Command = QStringLiteral("RA4"),
                     .About = {.RacecourseNo = SelectedRacecourseNo,
                               .RaceNo = Card.Header.RaceNo,
                               .JockeyID = rider->MemberNo,
                               .JockeyName = rider->Name}},
                    300);
}

void frmRacingInfo::mnuRemark_Click() {
  if (ReplyStillPending(ServerWinsock)) return;
  if (!HasCard()) return Say("出走登録済みのレースを選択してください！", "Please select racecourse !");
  const int own = FirstRow(race::kRunnerCount, OwnsOrRides);
  if (!own)
    return Say("このレースに登録可能な馬は現在管理していません！（予備登録馬は含みません）",
               "You have not horse registered this race !");
  const QString current = QString::fromStdString(CardEntry(own).RaceTipText);
  const QString edited = EditRaceTip(current);
  // An unchanged remark, including a cancelled edit that returns the same text, sends nothing.
  if (edited == current) return;
  AskRaceCardServer(
      {.Command = QStringLiteral("RA5"),
       .About = {.RacecourseNo = SelectedRacecourseNo, .RaceNo = Card.Header.RaceNo, .RaceTipText = edited}},
      100);
}

void frmRacingInfo::mnuSendMsg_Click() {
  if (!HasCard()) return Say("出走登録済みのレースを選択してください！", "Please select racecourse !");
  std::vector<Recipient> recipients;
  // Each row whose entry IsRecipient accepts adds one recipient, in row order.
  for (int i = 1; i <= kCardRows; ++i) {
    const race::RunnerRecord& e = CardEntry(i);
    if (IsRecipient(e)) recipients.push_back(RecipientOf(e));
  }
  SendToEntrants(std::move(recipients));
}

void frmRacingInfo::lblUserName_Click(int row) {
  if (!HasCard()) return Say("出走登録済みのレースを選択してください！", "Please select racecourse !");
  const race::RunnerRecord* e = EntryOfRow(row, &Card);
  // A row with no entry, or one that is not a recipient, leads to the only-registered-members
  // message.
  SendToEntrants(e && IsRecipient(*e) ? std::vector<Recipient>{RecipientOf(*e)} : std::vector<Recipient>{});
}

void frmRacingInfo::cmdRemark_Click() { CycleRemark(Rows, SelectedRacecourseNo); }

void frmRacingInfo::timTime_Timer() { TickRaceClock(Header); }

void frmRacingInfo::ServerWinsock_Connect() {
  // The request goes out noted with what it is about: its reply applies that, whatever this
  // window, or one opened after it, asks or shows meanwhile.
  const CardChange& about = asking_.About;
  if (ServerSendCommand == QLatin1String("RA1"))
    State().Requests.Prepare<"RA1">(qint16{about.RacecourseNo});
  else if (ServerSendCommand == QLatin1String("RA4"))
    State().Requests.Prepare<"RA4">(CardChange{about});
  else if (ServerSendCommand == QLatin1String("RA5"))
    State().Requests.Prepare<"RA5">(CardChange{about});
  else
    return;
  SendRequest(*ServerWinsock, RaceCardRequest(ServerSendCommand, about));
}

void frmRacingInfo::ServerWinsock_Error() {
  // The socket, the wait box and any open message box are closed before the closed-racecourse
  // message is shown.
  ServerWinsock->Close();
  UnloadSendWaitBox();
  UnloadMsgBox();
  // The racecourse that failed is the one the request asked.
  const qint16 asked = asking_.About.RacecourseNo;
  // Before any card request has named a racecourse, the selected one is reported.
  ShowRacecourseClosed(asked > 0 ? asked : SelectedRacecourseNo, State().LanguageMode);
}

}  // namespace marvane
