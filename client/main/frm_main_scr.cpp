/*
 * The main window: the constructor builds every widget by hand and falls back to captions where
 * pictures are missing. It wires feature buttons to ClientHooks entries that are looked up at
 * click time, then ends with FormLoad, which adds the tray icon, loads pictures, picks the first
 * racecourse and starts the one-second clock. InstallMainWindow hands the login flow its load,
 * show and refresh hooks, and diverts message boxes to the notice list while a race runs. Exit
 * sends the lobby leave datagram when the member is in a lobby, then unloads the window, which
 * ends the program.
 */
#include "client/main/frm_main_scr.h"

#include <QListWidget>
#include <QPainter>
#include <QSystemTrayIcon>

#include "client/dispatch/connection_codes.h"
#include "client/dispatch/receive.h"
#include "client/dispatch/reply_steps.h"
#include "client/dispatch/routing.h"
#include "client/dispatch/send_wait_box.h"
#include "client/dispatch/services.h"
#include "client/main/bet_requests.h"
#include "client/main/betting_board.h"
#include "client/main/frm_member_list.h"
#include "client/main/frm_send_msg_box.h"
#include "client/settings/settings_files.h"
#include "client/shared/end_program.h"
#include "client/shared/race_connections.h"
#include "client/shared/web_link.h"
#include "client/state/client_state.h"
#include "common/framing.h"
#include "common/msg_box.h"
#include "common/numbers.h"
#include "common/program_names.h"
#include "common/racecourses.h"
#include "common/resources.h"
#include "common/texts.h"
#include "common/time_texts.h"
#include "common/window_style.h"
#include "platform/launch.h"
#include "platform/modal.h"
#include "platform/tray_icon.h"
#include "platform/winsock.h"

namespace marvane {

namespace {

constexpr qint32 kTrayIconId = 1;
// FormLoad turns the tray's DoubleClick into this value, so TrayMessage is the one place that acts
// on it.
constexpr int kTrayDoubleClick = 515;
// The lobby server takes the leave datagram this many ports above its own.
constexpr int kLobbyDatagramOffset = 1000;

// The client's own icon: a gilt disc on the game's green.
QIcon TrayIcon() {
  // Drawn in code, so the tray icon needs no picture file.
  QPixmap pixmap(32, 32);
  pixmap.fill(QColor(0x2E, 0x6B, 0x2E));
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(0xF0, 0xD0, 0x70));
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(6, 6, 20, 20);
  return QIcon(pixmap);
}

// A picture button; without its picture it shows its caption instead.
PictureButton* MakeButton(QWidget* parent, const QRect& geometry, const QString& picture, const char* caption,
                          bool flat = false) {
  auto* button = new PictureButton(parent);
  button->setGeometry(geometry);
  if (!picture.isEmpty()) button->SetPicture(picture);
  // The pixmap is tested instead of the path, so both an empty path and a picture that leaves no
  // pixmap fall back to the white caption.
  if (button->pixmap().isNull()) {
    button->setText(QString::fromUtf8(caption));
    button->setAlignment(Qt::AlignCenter);
    button->setStyleSheet(QStringLiteral("color: rgb(255,255,255);"));
  }
  button->SetFlat(flat);
  return button;
}

// The lobby the member is in, 0 for none.
double CurrentLobby() { return FieldNumber(CurrentLobbyId()).value_or(0); }

}  // namespace

platform::FormHolder<frmMainScr>& MainScr() {
  static platform::FormHolder<frmMainScr> holder;
  return holder;
}

void UnloadMainScr() {
  // The guard keeps EndProgram to one run: a second call finds the window unloaded and returns.
  if (!MainScr().IsLoaded()) return;
  MainScr().Unload();
  EndProgram();
}

void RefreshMainAmount() {
  // Before the login loads the window, IfLoaded gives nothing and nothing happens.
  if (frmMainScr* main = MainScr().IfLoaded())
    ShowUserAmount(main->lblUser, main->lblAmount, State().Member.UserName, State().Member.UserMoney);
}

void InstallMainWindow() {
  ClientHooks& hooks = Hooks();
  hooks.LoadMainWindow = [](const QStringList& notices) {
    frmMainScr* main = MainScr().Get();
    RefreshMainAmount();
    // Notices are appended in order, and AddNotice leaves the last one selected.
    for (const QString& line : notices) main->AddNotice(line);
  };
  // The lobby stands at the top left, the main window beside it.
  // A login answered while a race runs (single play, after "X" on the login's wait) shows its
  // windows only once the race is over, when the race window shows the lobby windows again.
  hooks.ShowMainWindow = [] {
    frmMemberList* lobby = MemberList().Get();
    frmMainScr* main = MainScr().Get();
    // The main window is placed from the lobby window's frame, so the lobby window is fetched
    // first.
    main->move(MainWindowPlace(lobby->frameGeometry()));
    if (!RaceRunning()) main->show();
    // Form_Resize in the lobby window reads Tag "0" as outside any lobby, so that window lays out
    // without its member controls until ShowMembers sets the Tag again from the model.
    lobby->lblRoomName->setProperty("Tag", QStringLiteral("0"));
  };
  hooks.UnloadHalfMadeMainWindow = [] { MainScr().Unload(); };
  hooks.RefreshMainAmount = RefreshMainAmount;
  hooks.OpenMessageWindow = OpenSendMsgBox;
  hooks.SetLobbyWindowsVisible = SetLobbyWindowsVisible;
  // A box that a reply or a connection's error would show over a race that runs
  // would take the rider's keys for as long as it is up: its text goes to the
  // notice list instead, where the member reads it once the race is over.
  SetMsgBoxDiversion([](const QString& text) {
    // A box is diverted only when both hold: a reply or socket error is being handled, and a race
    // runs. Returning false lets the box show as usual.
    if (!(HandlingReply() || platform::HandlingSocketError()) || !RaceRunning()) return false;
    if (frmMainScr* main = MainScr().IfLoaded()) main->AddNotice(text);
    return true;
  });
}

frmMainScr::frmMainScr() {
  setWindowTitle(kMainWindowCaption);
  setFixedSize(1000, 720);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(0x10, 0x20, 0x14));
  setPalette(palette);

  lblUser = MakePlainLabel(this, QRect(8, 8, 200, 22), Qt::white, 10.5, Qt::AlignLeft | Qt::AlignVCenter);
  lblAmount =
      MakePlainLabel(this, QRect(212, 8, 170, 22), QColor(255, 255, 0), 10.5, Qt::AlignRight | Qt::AlignVCenter);
  MakePlainLabel(this, QRect(420, 8, 70, 22), Qt::white, 9)->setText(QString::fromUtf8("現在時刻"));
  lblTime = MakePlainLabel(this, QRect(490, 8, 80, 22), QColor(255, 255, 0), 10.5);
  MakePlainLabel(this, QRect(580, 8, 70, 22), Qt::white, 9)->setText(QString::fromUtf8("残り時間"));
  lblRemainTime = MakePlainLabel(this, QRect(650, 8, 60, 22), QColor(255, 255, 0), 10.5);

  const QString buttons = ButtonImagePath();
  cmdMin = MakeButton(this, QRect(806, 6, 89, 25), buttons + "bMin.bmp", "最小化");
  cmdExit = MakeButton(this, QRect(903, 6, 89, 25), buttons + "bExit.bmp", "閉じる");
  // Buttons 1 to 16 are captioned with their number, 17 to 19 with F1 to F3, and 20 with 記念 and
  // bRCup.bmp; for example, i = 18 gives the caption F2 and bRC18.bmp. The buttons sit 41 px apart
  // from x = 160, so button 20 spans 939 to 977, inside the 1000 px window.
  for (int i = 1; i <= 20; ++i) {
    const QString caption = i <= 16 ? QString::number(i) : i <= 19 ? QStringLiteral("F%1").arg(i - 16) : QString();
    const QString picture = i == 20 ? buttons + "bRCup.bmp" : buttons + QStringLiteral("bRC%1.bmp").arg(i);
    cmdRacecourse[i] = MakeButton(this, QRect(160 + (i - 1) * 41, 38, 38, 24), picture,
                                  i == 20 ? "記念" : caption.toUtf8().constData(), true);
    cmdRacecourse[i]->setObjectName(QStringLiteral("cmdRacecourse(%1)").arg(i));
    connect(cmdRacecourse[i], &PictureButton::clicked, this, [this, i] { cmdRacecourse_Click(i); });
  }

  struct Side {
    PictureButton** button;
    const char* picture;
    const char* caption;
  };
  const Side side[] = {{&picRegister, "bRegister.bmp", "出走登録"}, {&picPreRun, "bPreRun.bmp", "本馬場入場"},
                       {&picViewer, "bViewer.bmp", "観戦"},         {&cmdOtherRace, "bOtherRace.bmp", "他ロビー"},
                       {&picHorseInfo, "bHorseInfo.bmp", "厩舎"},   {&cmdUserInfo, "bUserInfo.bmp", "馬主情報"},
                       {&cmdUserGroup, "bUserGroup.bmp", "組織"},   {&cmdRecord, "bRecord.bmp", "レース記録"}};
  // The eight side buttons stack 30 px apart from y = 72, so the last one starts at 282 and top
  // ends at 312; the menu panel goes 4 px below that.
  int top = 72;
  for (const Side& s : side) {
    *s.button = MakeButton(this, QRect(8, top, 140, 25), buttons + s.picture, s.caption);
    top += 30;
  }

  picOtherFunc = new QLabel(this);
  // The panel starts at kMenuCollapsed (54 px), which shows only the toggle (y 4–26) and cmdCharge
  // (y 28–50); the entries from y 56 down stay clipped until the panel opens.
  picOtherFunc->setGeometry(8, top + 4, 140, kMenuCollapsed);
  picOtherFunc->setScaledContents(false);
  picOtherFunc->setAutoFillBackground(true);
  QPalette menuPalette = picOtherFunc->palette();
  menuPalette.setColor(QPalette::Window, QColor(0x20, 0x30, 0x48));
  picOtherFunc->setPalette(menuPalette);
  cmdOtherFunc = MakeButton(picOtherFunc, QRect(4, 4, 132, 22), {}, "その他の機能 ▼", true);
  cmdCharge = MakeButton(picOtherFunc, QRect(4, 28, 132, 22), buttons + "bCharge.bmp", "入金");
  struct Menu {
    PictureButton** label;
    const char* caption;
  };
  const Menu menu[] = {
      {&cmdBit, "オークション"},          {&cmdSuperBit, "優秀馬オークション"}, {&cmdOtherUserInfo, "馬主情報"},
      {&cmdOtherGroupInfo, "組織情報"},   {&cmdPreRun, "会員トレセン"},         {&cmdCupInfo, "記念レース"},
      {&cmdCupResult, "記念レース結果"},  {&cmdVote, "会員アンケート"},         {&cmdOtherRecord, "ランキング"},
      {&cmdFastRecord, "距離別レコード"}, {&cmdTestHorse, "トレセン"}};
  // Eleven entries 30 px apart from y 56 end at 378, inside kMenuOpen (395).
  int menuTop = 56;
  for (const Menu& m : menu) {
    *m.label = MakeButton(picOtherFunc, QRect(12, menuTop, 124, 22), {}, m.caption, true);
    (*m.label)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    menuTop += 30;
  }

  board = new BettingBoard(this);
  board->move(160, 70);

  lstMsgBox = new QListWidget(this);
  lstMsgBox->setGeometry(160, 566, 832, 120);
  lstMsgBox->setFont(GothicFont(9));
  lblWeb = MakeButton(this, QRect(160, 692, 300, 22), {}, "MARVANE ホームページ", true);
  lblWeb->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  lblWeb->SetSilent(true);
  Image1 = MakeButton(this, QRect(872, 692, 120, 22), BackImagePath() + "Main_Site.bmp", "MARVANE", true);
  Image1->SetSilent(true);
  picOtherFunc->raise();

  timTime = new platform::Timer(this);
  Connections = new RaceConnections(this);
  BetWinsock = new platform::Winsock(this);
  // This socket gets an empty code list; in this window it serves only the leave datagram in
  // cmdExit_Click.
  UDPRoomWinsock1 = new platform::Winsock(this, platform::Winsock::Protocol::Udp);
  SetConnectionCodes(*BetWinsock, BettingServerCodes());
  SetService(*BetWinsock, ServiceKind::Bet);
  SetConnectionCodes(*UDPRoomWinsock1, {});
  connect(BetWinsock, &platform::Winsock::DataArrival, this, [this] { ReceiveData(*BetWinsock); });
  // Called once the board and BetWinsock exist.
  InstallBetting(*this);

  // Closing the window goes through cmdExit_Click, so the leave datagram is sent on that path too.
  CloseWith([this] { cmdExit_Click(); });
  connect(cmdExit, &PictureButton::clicked, this, &frmMainScr::cmdExit_Click);
  connect(cmdMin, &PictureButton::clicked, this, &frmMainScr::cmdMin_Click);
  connect(cmdOtherFunc, &PictureButton::clicked, this, &frmMainScr::cmdOtherFunc_Click);
  connect(picPreRun, &PictureButton::clicked, this, &frmMainScr::picPreRun_Click);
  connect(picViewer, &PictureButton::clicked, this, &frmMainScr::picViewer_Click);
  connect(lblWeb, &PictureButton::clicked, this, &frmMainScr::lblWeb_Click);
  connect(Image1, &PictureButton::clicked, this, &frmMainScr::Image1_Click);
  connect(timTime, &platform::Timer::Tick, this, &frmMainScr::timTime_Timer);
  // A click shows the whole line as a tooltip, for lines wider than the list.
  connect(lstMsgBox, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { SetPlainToolTip(lstMsgBox, item ? item->text() : QString()); });
  // A double click clears every notice.
  connect(lstMsgBox, &QListWidget::itemDoubleClicked, this, [this] { lstMsgBox->clear(); });

  // The member pointer is resolved through Hooks() on each click, so an entry installed after this
  // constructor runs is still the one called.
  const auto paidOnly = [this](PictureButton* button, std::function<void()> ClientHooks::*entry, const char* japanese,
                               const char* english, bool payPage) {
    connect(button, &PictureButton::clicked, this, [this, entry, japanese, english, payPage] {
      OpenGated(Hooks().*entry, IsPaidMember(), Text(japanese, english), payPage);
    });
  };
  const char* const cupOnly = "記念レースは有料会員のみ参加可能です！";
  paidOnly(cmdBit, &ClientHooks::ShowBitHorse, "オークションは有料会員のみ利用可能です！",
           "オークションは有料会員のみ利用可能です！", true);
  paidOnly(cmdSuperBit, &ClientHooks::ShowBitSuperHorse, "優秀馬オークションは有料会員のみ利用可能です！",
           "優秀馬オークションは有料会員のみ利用可能です！", true);
  paidOnly(cmdCupInfo, &ClientHooks::ShowCupRegister, cupOnly, cupOnly, true);
  paidOnly(cmdCupResult, &ClientHooks::ShowCupResultInfo, cupOnly, cupOnly, true);
  paidOnly(cmdPreRun, &ClientHooks::ShowPreRun, "会員トレセンは有料会員のみ利用可能です！",
           "会員トレセンは有料会員のみ利用可能です！", true);
  paidOnly(cmdVote, &ClientHooks::ShowVote, "会員アンケートは有料会員のみ利用可能です！",
           "会員アンケートは有料会員のみ利用可能です！", true);
  paidOnly(cmdRecord, &ClientHooks::ShowResultInfo, "レース記録は有料会員のみ閲覧可能です！", "For paid member only !",
           true);
  // This one passes false: the refusal is shown without the pay page.
  paidOnly(cmdUserGroup, &ClientHooks::ShowUserGroup, "組織メニューは有料会員のみ利用可能です！",
           "No allow user group function !", false);
  connect(cmdOtherUserInfo, &PictureButton::clicked, this, [this] {
    // This entry is gated on being in a lobby, not on paying.
    OpenGated(
        Hooks().ShowOtherUserInfo, CurrentLobby() != 0,
        Text("ロビーで馬主情報を調べてください！", "Please enter the room first if check other member information !"),
        false);
  });
  // These open with no gate.
  const std::pair<PictureButton*, std::function<void()> ClientHooks::*> open[] = {
      {cmdOtherGroupInfo, &ClientHooks::ShowOtherUserGroup},
      {cmdOtherRecord, &ClientHooks::ShowRaceRecord},
      {cmdFastRecord, &ClientHooks::ShowFastRecord},
      {cmdOtherRace, &ClientHooks::ShowOtherRace},
      {picRegister, &ClientHooks::ShowRacingInfo},
      {cmdUserInfo, &ClientHooks::ShowUserInfo},
      {picHorseInfo, &ClientHooks::ShowHorseInfo}};
  for (const auto& [button, entry] : open)
    connect(button, &PictureButton::clicked, this, [entry = entry] { Call(Hooks().*entry); });
  connect(cmdTestHorse, &PictureButton::clicked, this, [] { Call(Hooks().ShowTestHorse); });
  connect(cmdCharge, &PictureButton::clicked, this, [] { OpenPayPage(); });

  // Runs last because it uses picOtherFunc and timTime, which are made above.
  FormLoad();
}

void frmMainScr::FormLoad() {
  // With no tray icon returned, no activation is connected.
  if (QSystemTrayIcon* tray = platform::AddTrayIcon(this, kTrayIconId, TrayIcon(), kClientTitle))
    connect(tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
      if (reason == QSystemTrayIcon::DoubleClick) TrayMessage(kTrayDoubleClick);
    });
  SetFormPicture(this, BackImagePath() + "Main_back.bmp");
  menuPicture_ = LoadPicture(BackImagePath() + "Main_Menu.bmp");
  // Redraws the panel at its current collapsed height now that menuPicture_ is loaded.
  SetMenuPanelHeight(picOtherFunc->height());
  // Free members start on racecourse 17, the first one cmdRacecourse_Click lets them pick; this
  // selects it directly, with no board request.
  SelectRacecourse(IsPaidMember() ? 1 : 17);
  // One tick a second drives timTime_Timer; FormUnload sets the interval back to 0.
  timTime->SetInterval(1000);
}

void frmMainScr::FormUnload() {
  timTime->SetInterval(0);
  platform::RemoveTrayIcon(kTrayIconId);
}

bool frmMainScr::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    State().ActiveFormName = FormName::MainScr;
    // Activating the main window raises the lobby window too, so the two come forward together.
    RaiseLobbyWindow();
  }
  return platform::Form::event(event);
}

void frmMainScr::AddNotice(const QString& line) {
  lstMsgBox->addItem(line);
  lstMsgBox->setCurrentRow(lstMsgBox->count() - 1);
}

void frmMainScr::OpenGated(const std::function<void()>& entry, bool allowed, const QString& refusal, bool payPage) {
  if (allowed) {
    Call(entry);
    return;
  }
  // On refusal the message comes first, then the pay page when asked for.
  ShowMsgBox(refusal, 0);
  if (payPage) OpenPayPage();
}

void frmMainScr::cmdRacecourse_Click(int index) {
  // Indexes outside 1..kRacecourseCount do nothing.
  if (index < 1 || index > kRacecourseCount) return;
  // Free members may use only index 17 and up: a free member's click on 5 is refused, while a
  // click on 18 requests board 18.
  if (IsPaidMember() || index >= 17) {
    // The racecourse is selected when its board comes (the board reply), so
    // the board shown and the racecourse bets go to are always one.
    RefreshBoard(*this, static_cast<qint16>(index));
    return;
  }
  // Refused: the selection and the board shown stay as they were.
  ShowMsgBox(
      Text("この馬場は有料会員のみ利用可能です無料馬場を選択してください！", "This racecourse for paid member only !"),
      0);
}

void frmMainScr::SelectRacecourse(qint16 n) {
  MainRacecourseNo = n;
  HighlightRacecourse(this, n);
}

// Any height over 60 counts as open: 54 opens to 395, and 395 folds back to 54.
void frmMainScr::cmdOtherFunc_Click() { SetMenuPanelHeight(picOtherFunc->height() > 60 ? kMenuCollapsed : kMenuOpen); }

void frmMainScr::SetMenuPanelHeight(int height) {
  picOtherFunc->resize(picOtherFunc->width(), height);
  // With no picture, or a height the whole picture fits in, the picture is used as it is.
  if (menuPicture_.isNull() || height >= menuPicture_.height()) {
    picOtherFunc->setPixmap(menuPicture_);
    return;
  }
  // The folded panel keeps the picture's top and draws its bottom rim under it.
  constexpr int kRim = 4;
  // For example, at height 54 picture rows 0–49 fill the top and the picture's last four rows fill
  // rows 50–53.
  QPixmap folded(menuPicture_.width(), height);
  QPainter painter(&folded);
  painter.drawPixmap(0, 0, menuPicture_, 0, 0, menuPicture_.width(), height - kRim);
  painter.drawPixmap(0, height - kRim, menuPicture_, 0, menuPicture_.height() - kRim, menuPicture_.width(), kRim);
  painter.end();
  picOtherFunc->setPixmap(folded);
}

void frmMainScr::cmdExit_Click() {
  // Only a member in a lobby has a lobby to leave.
  if (CurrentLobby() > 0) {
    UDPRoomWinsock1->Close();
    // The leave datagram goes above the lobby port; a port past the range is no port, and nothing is sent.
    const int port = static_cast<int>(State().Servers.LobbyServerPort) + kLobbyDatagramOffset;
    // For example, lobby port 64600 gives 65600, which is past 65535, so the member leaves without
    // a datagram.
    if (port <= 65535) {
      UDPRoomWinsock1->RemoteHost = State().Servers.LobbyServerHost;
      UDPRoomWinsock1->RemotePort = static_cast<quint16>(port);
      // The same R03 that the lobby window sends to leave, followed by the field and message
      // terminators.
      UDPRoomWinsock1->SendData(QStringLiteral("R03") + FieldTerminator + MessageTerminator);
    }
    // Pending events run once before the unload ends the program.
    platform::DoEvents();
  }
  UnloadMainScr();
}

void frmMainScr::cmdMin_Click() {
  // The lobby window goes too; both come back through a tray double click.
  HideLobbyWindow();
  showMinimized();
  // The window is hidden after minimizing, so it stays off the desktop until TrayMessage shows it
  // again.
  hide();
}

void frmMainScr::TrayMessage(int message) {
  if (message != kTrayDoubleClick) return;
  // A race hides these windows while it runs: shown over it, they would leave
  // the race for whatever the member clicks there. The member is brought back
  // to the race instead.
  if (Call(Hooks().RaiseRunningRace)) return;
  // A window that was minimized before it was hidden returns to its normal size first.
  if (isMinimized()) showNormal();
  show();
  // The lobby window comes back with it, unless a race runs, which ShowLobbyWindow checks.
  ShowLobbyWindow();
}

void frmMainScr::timTime_Timer() {
  lblTime->setText(platform::ProgramClock::Now().toString(QStringLiteral("hh:mm:ss")));
  const QString start = board->lblRaceStartTime->text();
  // Until both the clock and the board's start time have text, the remaining time stays as it is.
  if (lblTime->text().isEmpty() || start.isEmpty()) return;
  const QString remain = FormatMinSec(GetSecondsBetween(lblTime->text(), start));
  // The comparison is on text: any result that sorts at or before "00:00", such as one starting
  // with '-', shows as 00:00.
  lblRemainTime->setText(remain.isEmpty() || remain <= QStringLiteral("00:00") ? QStringLiteral("00:00") : remain);
}

void frmMainScr::lblWeb_Click() { platform::OpenWebAddress(WebLinkAddress(State().WebAddress)); }

void frmMainScr::Image1_Click() {
  // The host comes from a build-time macro.
  platform::OpenWebAddress(QStringLiteral("https://") + QStringLiteral(MARVANE_SITE_HOST) + '/');
}

// Both act on MainRacecourseNo, which FormLoad sets first.
void frmMainScr::picPreRun_Click() { JoinLiveRace(MainRacecourseNo); }

void frmMainScr::picViewer_Click() { ConnectViewer(MainRacecourseNo); }

}  // namespace marvane
