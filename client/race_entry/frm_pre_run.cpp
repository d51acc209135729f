/*
 * The practice racecourse window keeps a sorted list of the member's horses and a grid of courses.
 * Each grid row carries a course's address and port in zero-width columns, and selecting a row
 * copies them into two hidden boxes that form the join target. mnuFind prepares a PR4 with the
 * current target and connects PreRunWinsock; the connect handler sends it, and the dispatcher
 * returns the reply through the hook set in InstallPracticeCourses to ShowCourses. A join sends
 * PR1 with the chosen horse over the shared racing socket to the target, closing the viewer socket
 * first.
 */
#include "client/race_entry/frm_pre_run.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>

#include "client/dispatch/asking_window.h"
#include "client/dispatch/connection_codes.h"
#include "client/dispatch/receive.h"
#include "client/dispatch/send_wait_box.h"
#include "client/dispatch/services.h"
#include "client/race_entry/frm_open_pre_run.h"
#include "client/shared/race_connections.h"
#include "client/state/client_state.h"
#include "common/msg_box.h"
#include "common/numbers.h"
#include "common/resources.h"
#include "common/running_programs.h"
#include "common/selection.h"
#include "common/texts.h"
#include "common/window_style.h"
#include "platform/grid.h"
#include "platform/modal.h"
#include "platform/winsock.h"

namespace marvane {

// The one message for every failed practice step: a list that cannot be asked, a port that does
// not parse, no chosen horse or shared connections, and a join that does not connect.
QString PracticeClosed() { return Text("トレセンをしばらく停止します！", "Practice racecourse closed !"); }

namespace {

// A grid column: header text, width in twips (divided by 15 for pixels, so 1500 gives 100) and
// alignment.
struct Column {
  const char* header;
  int twips;
  Qt::Alignment alignment;
};
// The address and port columns are there for the join target, not to be read.
constexpr std::array<Column, 7> kColumns{{{"馬主名", 1500, Qt::AlignLeft | Qt::AlignVCenter},
                                          {"クラス", 1380, Qt::AlignCenter},
                                          {"距離", 780, Qt::AlignCenter},
                                          {"コース", 750, Qt::AlignCenter},
                                          {"", 0, Qt::AlignRight | Qt::AlignVCenter},
                                          {"", 0, Qt::AlignRight | Qt::AlignVCenter},
                                          {"", 1080, Qt::AlignCenter}}};

// An unnamed horse is listed as the new-horse text; a horse named Kaze with 120 points reads "Kaze
// (120)".
QString HorseItemText(const HorseRecord& horse) {
  const QString name = horse.Name.isEmpty() ? Text("新馬", "New horse") : horse.Name;
  return name + QStringLiteral("  (") + QString::number(horse.Point) + ')';
}

// Address and port boxes take digits and points up to their length; backspace always.
bool RefusesKey(const QLineEdit* box, const QKeyEvent& key, int length) {
  // True swallows the key. Keys without text, such as arrows, pass. Once the box holds its full
  // length, any printing key is refused, even with text selected.
  if (key.key() == Qt::Key_Backspace || IsEditShortcut(key)) return false;
  const QString typed = key.text();
  if (typed.isEmpty()) return false;
  if (box->text().size() >= length) return true;
  return typed.size() != 1 || !(typed.at(0) == '.' || (typed.at(0) >= '0' && typed.at(0) <= '9'));
}

}  // namespace

// The one holder of the window, made on the first call; every handler reaches the window through
// it.
platform::FormHolder<frmPreRun>& PreRun() {
  static platform::FormHolder<frmPreRun> holder;
  return holder;
}

frmPreRun::frmPreRun() {
  setWindowTitle(QStringLiteral("トレセン"));
  // A dialog with only a title bar, so the window closes through the exit button or the close
  // handler given to CloseWith.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(620, 400);
  SetBackColor(this, QColor(0x10, 0x30, 0x1C));
  // The background band behind the two buttons at the foot of the window.
  MakeBackPicture(this, QRect(0, 352, 620, 48), BackImagePath() + "User_Back2.bmp");

  menuBar = MakeMenuBar(this);
  mnuOpenPreRun = menuBar->addAction(QStringLiteral("トレセン作成"));
  mnuFind = menuBar->addAction(QStringLiteral("トレセン一覧"));

  lstHorse = new QListWidget(this);
  lstHorse->setGeometry(10, 30, 200, 320);
  lstHorse->setFont(GothicFont(9));
  lstHorse->setSortingEnabled(true);
  // Slots run from 1 to kHorseSlots, and an ID of 0 or less marks an empty slot. Sorting reorders
  // the rows, so each item keeps its horse ID as data for ChosenData to read at the join.
  for (int slot = 1; slot <= kHorseSlots; ++slot) {
    const HorseRecord& horse = State().OwnedHorses.Horses[slot];
    if (horse.ID <= 0) continue;
    auto* item = new QListWidgetItem(HorseItemText(horse), lstHorse);
    item->setData(Qt::UserRole, horse.ID);
  }

  grdPreRun = new platform::Grid(this);
  grdPreRun->setGeometry(220, 30, 390, 320);
  // Redraw stays off while the header is set up, so selecting row 0 does not reach
  // grdPreRun_RowColChange and blank the join target.
  grdPreRun->SetRedraw(false);
  SetGridHeader(grdPreRun);
  grdPreRun->SetRows(1);
  grdPreRun->SetCols(static_cast<int>(kColumns.size()));
  grdPreRun->SetRow(0);
  for (int c = 0; c < static_cast<int>(kColumns.size()); ++c) {
    grdPreRun->SetColWidth(c, kColumns[c].twips / 15);
    grdPreRun->SetColAlignment(c, kColumns[c].alignment);
    grdPreRun->SetTextMatrix(0, c, QString::fromUtf8(kColumns[c].header));
  }
  grdPreRun->SetRedraw(true);

  txtIPAddress = new QLineEdit(this);
  txtPort = new QLineEdit(QStringLiteral("1084"), this);
  lblUser = MakePlainLabel(this, QRect(), Qt::white, 9);
  lblUser->setText(QStringLiteral("IP Address"));
  Label3 = MakePlainLabel(this, QRect(), Qt::white, 9);
  Label3->setText(QStringLiteral("Port"));
  Label1[0] = MakePlainLabel(this, QRect(), Qt::white, 9);
  Label1[0]->setText(QStringLiteral("トレセンにアクセスできません　トレセンのIP Addressは公開されていません"));
  Label1[1] = MakePlainLabel(this, QRect(), Qt::white, 9);
  Label1[1]->setText(QStringLiteral("トレセンを選択するかIP Addressを直接入力してください"));
  for (QWidget* hidden :
       {static_cast<QWidget*>(txtIPAddress), static_cast<QWidget*>(txtPort), static_cast<QWidget*>(lblUser),
        static_cast<QWidget*>(Label3), static_cast<QWidget*>(Label1[0]), static_cast<QWidget*>(Label1[1])})
    hidden->hide();
  txtIPAddress->installEventFilter(this);
  txtPort->installEventFilter(this);
  txtIPAddress->setText(State().PreRun.LastPracticeHost);
  // A saved port of 0 means none was kept, and the default port takes its place.
  txtPort->setText(
      QString::number(State().PreRun.LastPracticePort != 0 ? State().PreRun.LastPracticePort : kDefaultPracticePort));

  cmdConfirm = MakePictureButton(this, QRect(370, 362, 140, 25), "bPreRun.bmp");
  cmdExit = MakePictureButton(this, QRect(520, 362, 89, 25), "bExit.bmp");

  PreRunWinsock = new platform::Winsock(this);
  SetConnectionCodes(*PreRunWinsock, QStringList{QStringLiteral("PR4")});
  SetService(*PreRunWinsock, ServiceKind::PreRun);

  connect(mnuFind, &QAction::triggered, this, &frmPreRun::mnuFind_Click);
  connect(mnuOpenPreRun, &QAction::triggered, this, &frmPreRun::mnuOpenPreRun_Click);
  connect(grdPreRun, &platform::Grid::RowColChange, this, &frmPreRun::grdPreRun_RowColChange);
  // A double click on a course joins as the join button does, and only while it may be pressed.
  connect(grdPreRun, &platform::Grid::DblClick, this, [this] {
    if (ChosenRow(grdPreRun) > 0) cmdConfirm_Click();
  });
  // The join waits for a chosen horse: none at all, or one a ctrl+click took away.
  EnableWhileChosen(cmdConfirm, {lstHorse});
  connect(cmdConfirm, &PictureButton::clicked, this, &frmPreRun::cmdConfirm_Click);
  // Closing the window and the exit button both unload it through the holder, so the next
  // ShowPreRun builds it again.
  const auto exit = [] { PreRun().Unload(); };
  CloseWith(exit);
  connect(cmdExit, &PictureButton::clicked, this, exit);
  connect(PreRunWinsock, &platform::Winsock::Connected, this, &frmPreRun::PreRunWinsock_Connect);
  // Replies go to the common dispatcher, not to this window; a course list comes back only through
  // the PracticeCoursesRead hook.
  connect(PreRunWinsock, &platform::Winsock::DataArrival, this, [this] { ReceiveData(*PreRunWinsock); });
  connect(PreRunWinsock, &platform::Winsock::Error, this, &frmPreRun::PreRunWinsock_Error);
  CentreOnScreen(this);
}

// Selecting the first row, which is the first in sorted order, enables the join button through
// EnableWhileChosen.
void frmPreRun::FormLoad() {
  if (lstHorse->count() > 0) {
    lstHorse->setCurrentRow(0);
    return;
  }
  ShowMsgBox(Text("あなたの馬がいません！", "No horse !"), 0);
}

void frmPreRun::Form_Activate() { State().ActiveFormName = FormName::PreRun; }

// Focus selects the whole box for retyping. Only a key press can be refused: 15 characters fit a
// dotted IPv4 address and 5 fit the digits of 65535.
bool frmPreRun::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (box != txtIPAddress && box != txtPort) return platform::Form::eventFilter(watched, event);
  if (event->type() == QEvent::FocusIn) SelectAllText(box);
  if (event->type() != QEvent::KeyPress) return false;
  return RefusesKey(box, *static_cast<QKeyEvent*>(event), box == txtIPAddress ? 15 : 5);
}

void frmPreRun::grdPreRun_RowColChange() {
  // With redraw off, the row is being set by a refill or by setup, and the join target must stay
  // as it is.
  if (!grdPreRun->Redraw()) return;
  txtIPAddress->setText(grdPreRun->TextMatrix(grdPreRun->Row(), 4));
  txtPort->setText(grdPreRun->TextMatrix(grdPreRun->Row(), 5));
}

PracticeListRequest frmPreRun::JoinTarget() const { return {txtIPAddress->text(), txtPort->text()}; }

// Example: the list is asked with target A:1, and the member picks B:2 before the reply comes. If
// the reply lists A and B, B's row is selected and the boxes keep B. If B is not listed, no row is
// selected and B stays the target.
void frmPreRun::ShowCourses(std::vector<PracticeCourseRow> courses, bool listed, const PracticeListRequest& asked) {
  Courses = std::move(courses);
  const PracticeListRequest target = JoinTarget();
  const bool chosenSince = target != asked;
  grdPreRun->SetRedraw(false);
  const int count = static_cast<int>(Courses.size());
  grdPreRun->SetRows(count + 1);
  int targetRow = 0;
  for (int r = 1; r <= count; ++r) {
    const PracticeCourseRow& course = Courses[r - 1];
    for (int c = 0; c < static_cast<int>(kColumns.size()); ++c) grdPreRun->SetTextMatrix(r, c, course[c]);
    if (targetRow == 0 && PracticeListRequest{course[4], course[5]} == target) targetRow = r;
  }
  // The course the member chose since asking is the selection still, or none is when it is gone.
  SelectGridRow(grdPreRun, static_cast<qint16>(chosenSince ? targetRow : 1));
  grdPreRun->SetRedraw(true);
  if (!listed) return;
  // The row was selected while redraw was off, so its address and port are copied here; this makes
  // the first course the target.
  if (!chosenSince) grdPreRun_RowColChange();
  // A new list is drawn afresh and takes the keys, so that the arrows move through the courses at once.
  grdPreRun->hide();
  grdPreRun->show();
  grdPreRun->setFocus();
}

void frmPreRun::mnuFind_Click() {
  // While an earlier list is still awaited, the wait is shown again and nothing new is asked.
  if (WaitAgainForPendingReply(*PreRunWinsock)) return;
  // The list is asked with the join target it may replace.
  State().Requests.Prepare<"PR4">(JoinTarget());
  // A connection that cannot start means the directory cannot be reached, and the member reads the
  // closed message.
  if (ConnectAndWait(*PreRunWinsock, State().Servers.PreRunServerHost, State().Servers.PreRunServerPort, {}, 300) ==
      WaitStart::Failed)
    ShowMsgBox(PracticeClosed(), 0);
}

void frmPreRun::PreRunWinsock_Connect() {
  // Only a prepared list request is sent, and it carries nothing but the language mode.
  if (!State().Requests.Prepared<"PR4">()) return;
  const std::optional<QString> body = MessageBuilder("PR4").Add(State().LanguageMode).Body();
  // An empty result from SendWithEnd means the send went out, and the reply is left to the
  // dispatcher.
  if (body && SendWithEnd(*PreRunWinsock, *body).isEmpty()) return;
  UnloadSendWaitBox();
  ShowMsgBox(TransferFaultText(), 0);
}

void frmPreRun::PreRunWinsock_Error() {
  CloseAfterSocketError(*PreRunWinsock);
  ShowMsgBox(TransferFaultText(), 0);
}

void frmPreRun::cmdConfirm_Click() {
  // The double-click path reaches here even while the button is disabled. A member already racing,
  // or one whose race socket still waits for an answer, does not start a second join.
  if (!cmdConfirm->isEnabled() || InRaceAlready() || RaceSocketAnswerPending()) return;
  // Host and port are saved as typed, before they are checked, so the window reopens with them.
  State().PreRun.LastPracticeHost = txtIPAddress->text();
  quint16 port = 0;
  try {
    // Any port a course may listen on; "" reads as none.
    port = ToUInt16(txtPort->text());
  } catch (const RunTimeError&) {
    ShowMsgBox(PracticeClosed(), 0);
    return;
  }
  State().PreRun.LastPracticePort = port;
  const QString host = txtIPAddress->text().trimmed();
  if (host.isEmpty() || port == 0) {
    ShowMsgBox(Text("IP AddressとPortを選択してください！", "Please select IP Address and Port !"), 0);
    return;
  }
  RaceConnections* c = SharedConnections();
  const std::optional<int> horse = ChosenData(lstHorse);
  if (!c || !horse) {
    ShowMsgBox(PracticeClosed(), 0);
    return;
  }
  // The viewer socket is closed and its events are processed before the racing socket connects for
  // the practice race.
  if (c->ViewerWinsock->State() != platform::Winsock::sckClosed) {
    c->ViewerWinsock->Close();
    platform::DoEvents();
  }
  // The racing socket is told to send PR1 with this horse once it connects.
  c->Ask(*c->RacingWinsock, {.Command = QStringLiteral("PR1"), .PracticeHorseID = *horse});
  ServeRacecourse(*c->RacingWinsock, 0);  // another member's practice racecourse
  if (ConnectAndWait(*c->RacingWinsock, host, port, {}, 100) == WaitStart::Failed) ShowMsgBox(PracticeClosed(), 0);
}

void frmPreRun::mnuOpenPreRun_Click() {
  // A member who is running a course of their own is asked to close it before opening another.
  if (CountServerWindows() != 0) {
    ShowMsgBox(Text("作成したトレセンを閉鎖してください！", "Please close Marvane Server first !"), 0);
    return;
  }
  ShowOpenPreRun();
}

void ShowPreRun() {
  frmPreRun* window = PreRun().Get();
  window->FormLoad();
  // The window is shown only if the holder still holds this same window after FormLoad's message
  // box.
  if (PreRun().IfLoaded() == window) platform::ShowModal(window);
}

void InstallPracticeCourses() {
  Hooks().ShowPreRun = ShowPreRun;
  // A list writes only into the window that asked for it: one opened since asks for itself.
  Hooks().PracticeCoursesRead = [](std::vector<PracticeCourseRow> courses, bool listed, PracticeListRequest asked) {
    if (frmPreRun* window = AskingWindow(PreRun())) window->ShowCourses(std::move(courses), listed, asked);
  };
}

}  // namespace marvane
