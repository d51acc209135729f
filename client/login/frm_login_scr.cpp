/*
 * The client's first window, which logs a member in. The constructor builds the borderless form,
 * its two boxes and picture buttons, and wires the login socket and the horses timer, then runs
 * FormLoad to read the settings, refuse a second client and fix the login endpoint. Enter runs
 * cmdEnter_Click and then StartLogin, which checks the typed texts, prepares the L01 request and
 * connects; LoginWinsock_Connect sends that request once the socket is up. State().LoginProgress
 * is shared with the reply handlers: AwaitingMember while L01 is out, AwaitingHorses once
 * StartHorsesWait arms the timer, and back to Idle when EndUnfinishedLogin runs after a time-out,
 * close or error.
 */
#include "client/login/frm_login_scr.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>

#include "client/dispatch/connection_codes.h"
#include "client/dispatch/receive.h"
#include "client/dispatch/routing.h"
#include "client/dispatch/send_wait_box.h"
#include "client/dispatch/services.h"
#include "client/login/frm_add_reg.h"
#include "client/settings/settings_files.h"
#include "client/shared/end_program.h"
#include "client/shared/frm_graph.h"
#include "client/shared/key_filter.h"
#include "client/shared/race_pictures.h"
#include "client/state/client_state.h"
#include "client/state/member_record.h"
#include "client/state/random.h"
#include "common/framing.h"
#include "common/msg_box.h"
#include "common/numbers.h"
#include "common/program_names.h"
#include "common/resources.h"
#include "common/running_programs.h"
#include "common/texts.h"
#include "common/window_style.h"
#include "platform/instance_lock.h"
#include "platform/modal.h"

#ifndef MARVANE_LOGIN_HOST
// Compile-time default, used unless the build defines MARVANE_LOGIN_HOST; at run time
// BuiltInLoginHost still lets an environment variable of the same name win.
#define MARVANE_LOGIN_HOST "localhost"
#endif
#ifndef MARVANE_SITE_HOST
#define MARVANE_SITE_HOST "www.marvane.example"
#endif

namespace marvane {
namespace {

constexpr quint16 kLoginPort = 9909;
// Used both as the box's maximum length and as the key filter's rule length, so typing and the
// filter stop at the same count.
constexpr int kIdRoom = 16;
constexpr int kPasswordRoom = 8;

// A frameless box whose max length also cuts pasted or set text down to room characters.
QLineEdit* MakeBox(QWidget* parent, const QRect& place, int room) {
  auto* box = new QLineEdit(parent);
  box->setGeometry(place);
  box->setFrame(false);
  box->setMaxLength(room);
  return box;
}

// The platform's own message box with the error icon.
void ShowPlatformError(const QString& text) {
  // Plain-text format, so markup characters in the message are shown as typed.
  QMessageBox box(QMessageBox::Critical, kClientTitle, text, QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  platform::ShowModal(&box);
}

}  // namespace

// An unset or empty variable falls back to the compile-time host.
QString BuiltInLoginHost() {
  const QString host = qEnvironmentVariable("MARVANE_LOGIN_HOST");
  return host.isEmpty() ? QStringLiteral(MARVANE_LOGIN_HOST) : host;
}

quint16 BuiltInLoginPort() { return EnvironmentPort("MARVANE_LOGIN_PORT", kLoginPort); }

// Function-local static: one holder for the whole program, built on its first call.
platform::FormHolder<frmLoginScr>& LoginScr() {
  static platform::FormHolder<frmLoginScr> holder;
  return holder;
}

frmLoginScr::frmLoginScr() {
  setWindowTitle(kClientTitle);
  // The language is fixed before SetPicturePaths, so the picture paths and the back image on the
  // next line follow it.
  State().LanguageMode = 1;
  SetPicturePaths(State().LanguageMode);
  MakeBorderlessBox(this, 372, 189, QColor(0x40, 0x40, 0x40), BackImagePath() + "Login_back.bmp");

  lblUser = MakePlainLabel(this, QRect(40, 62, 100, 20), Qt::white, 9, Qt::AlignRight | Qt::AlignVCenter);
  lblUser->setText(QStringLiteral("MARVANE ID"));
  lblPassword = MakePlainLabel(this, QRect(40, 88, 100, 20), Qt::white, 9, Qt::AlignRight | Qt::AlignVCenter);
  lblPassword->setText(QString::fromUtf8("パスワード"));
  txtUserID = MakeBox(this, QRect(148, 62, 150, 20), kIdRoom);
  // Only the ID box gets the light-green base and the monospace font; the password box is styled
  // by MakePasswordBox.
  QPalette palette = txtUserID->palette();
  palette.setColor(QPalette::Base, QColor(0xC0, 0xFF, 0xC0));
  txtUserID->setPalette(palette);
  txtUserID->setFont(QFont(QStringLiteral("Monospace"), 10));
  txtPassword = MakeBox(this, QRect(148, 88, 150, 20), kPasswordRoom);
  MakePasswordBox(txtPassword);
  lblVersionNo = MakePlainLabel(this, QRect(180, 170, 185, 16), Qt::white, 9, Qt::AlignRight);

  cmdEnter = MakePictureButton(this, QRect(8, 140, 89, 25), "bEnter.bmp");
  cmdRegister = MakePictureButton(this, QRect(97, 140, 89, 25), "bRegister1.bmp");
  cmdOnePlay = MakePictureButton(this, QRect(186, 140, 89, 25), "bOnePlay.bmp");
  cmdExit = MakePictureButton(this, QRect(276, 140, 89, 25), "bExit.bmp");
  // These two buttons are built without a picture name and are given their picture directly.
  cmdCharge = MakePictureButton(this, QRect(8, 168, 40, 16), {});
  cmdCharge->SetPicture(BackImagePath() + "Login_charge.bmp");
  imgQuanlity = MakePictureButton(this, QRect(320, 8, 44, 16), {});
  imgQuanlity->hide();

  // Enter works in a full box too: an eight-letter password is confirmed with Enter.
  FilterKeys(txtUserID, {.rule = {kIdRoom, BoxChars::Alphanumeric, false, kLoginId}, .enterWhenFull = true});
  // Enter in the password box calls cmdEnter_Click directly; the ID box gets no Enter action.
  FilterKeys(txtPassword, {.rule = {kPasswordRoom, BoxChars::Alphanumeric, false, kPassword},
                           .onEnter = [this] { cmdEnter_Click(); },
                           .enterWhenFull = true});
  setTabOrder(txtUserID, txtPassword);

  LoginWinsock = new platform::Winsock(this);
  SetService(*LoginWinsock, ServiceKind::Login);
  // The predicate accepts each code only in its own stage: L01 while the member record is awaited,
  // L01A while the horses are.
  SetConnectionCodes(*LoginWinsock, {"L01", "L01A"}, [](const QString& code) {
    return (code == QStringLiteral("L01") && State().LoginProgress == LoginStage::AwaitingMember) ||
           (code == QStringLiteral("L01A") && State().LoginProgress == LoginStage::AwaitingHorses);
  });
  connect(LoginWinsock, &platform::Winsock::Connected, this, &frmLoginScr::LoginWinsock_Connect);
  connect(LoginWinsock, &platform::Winsock::DataArrival, this, [this] { ReceiveData(*LoginWinsock); });
  connect(LoginWinsock, &platform::Winsock::Error, this, &frmLoginScr::LoginWinsock_Error);
  // A closed socket is handled like a time-out; EndUnfinishedLogin does nothing unless the horses
  // are still awaited.
  connect(LoginWinsock, &platform::Winsock::Closed, this, &frmLoginScr::EndUnfinishedLogin);
  HorsesTimer = new platform::Timer(this);
  connect(HorsesTimer, &platform::Timer::Tick, this, &frmLoginScr::EndUnfinishedLogin);

  // Clicks also pass through enterEnabled_, which EnableEnter keeps in step with the widget state.
  connect(cmdEnter, &PictureButton::clicked, this, [this] {
    if (enterEnabled_) cmdEnter_Click();
  });
  connect(cmdRegister, &PictureButton::clicked, this, [] { platform::ShowModal(AddReg().Get()); });
  connect(cmdOnePlay, &PictureButton::clicked, this, &frmLoginScr::cmdOnePlay_Click);
  // Closing the window ends the program, as the Exit button does.
  CloseWith(EndProgram);
  connect(cmdExit, &PictureButton::clicked, this, [] { EndProgram(); });
  connect(cmdCharge, &PictureButton::clicked, this, [] { OpenPayPage(); });
  connect(imgQuanlity, &PictureButton::clicked, this, &frmLoginScr::imgQuanlity_Click);
  // Runs last because it writes to imgQuanlity and lblVersionNo, and because it may end the
  // program.
  FormLoad();
}

void frmLoginScr::FormLoad() {
  imgQuanlity->SetPicture(ButtonImagePath() + "bLQuality.bmp");
  // Tag "2" goes with the low-quality picture and GraphicsQuality 2; imgQuanlity_Click reads "1"
  // as high.
  imgQuanlity->setProperty("Tag", QStringLiteral("2"));
  State().GraphicsQuality = 2;
  ReadSetupIni();
  ReadRaceChatPhrases();
  // If this process does not hold the lock and a client window already exists, another client is
  // running, so the program ends. Otherwise the lock is taken, and TryHold's result is not
  // checked.
  if (!ClientLock().IsHeld() && CountClientWindows() > 0) {
    ShowPlatformError(Text("ゲーム起動！", "Marvane game already open !"));
    EndProgram();
    return;
  }
  ClientLock().TryHold();
  PlaySoundFile(SoundPath("login.wav"), 0);
  // The endpoint is read from the environment or from the compile-time defaults each time the form
  // loads, before any login can use it.
  State().LoginServerHost = BuiltInLoginHost();
  State().LoginServerPort = BuiltInLoginPort();
  lblVersionNo->setText(Text("バージョン情報 : ", "Release : ") + kProtocolVersion);
  // Seeds the generator before StartLogin draws Rnd for the request.
  Randomize();
}

void frmLoginScr::EnableEnter(bool enabled) {
  enterEnabled_ = enabled;
  cmdEnter->setEnabled(enabled);
}

void frmLoginScr::cmdEnter_Click() {
  // A key held down or pressed twice reaches here again while the first login runs.
  if (clickRunning_) return;
  // A login still under way is answered as it was sent: the member watches its wait again, and
  // nothing typed since is taken.
  if (WaitAgainForPendingReply(*LoginWinsock) || State().LoginProgress == LoginStage::AwaitingHorses) return;
  // StartLogin runs events that may delete this window, so clickRunning_ is reset only if the
  // QPointer still points to a live object.
  const QPointer<frmLoginScr> self(this);
  clickRunning_ = true;
  StartLogin();
  if (self) clickRunning_ = false;
}

void frmLoginScr::StartLogin() {
  // Wherever events run (the pictures loading, a message box, the wait), this
  // window may be unloaded and deleted: the login ends there.
  const QPointer<frmLoginScr> self(this);
  // True once the window is deleted or unloaded; every step after events checks it before touching
  // members.
  const auto gone = [&self] { return !self || self->IsUnloaded(); };
  // Enter stays off for the whole attempt; each path below that keeps the window turns it back on
  // or leaves it off on purpose.
  EnableEnter(false);
  LoadGraphStore();
  platform::DoEvents();
  if (gone()) return;
  // What is sent is checked, before any connection: the trimmed texts, which a paste may have
  // filled with what the boxes' keys would never have let in.
  const QString id = txtUserID->text().trimmed();
  const QString password = txtPassword->text().trimmed();
  // Returns the refusal text and the box to focus; an empty text means both boxes passed. Example:
  // ID "abc" with an empty password gives the input message and focuses the ID box, even though
  // the password is the empty one.
  const auto [refusal, refused] = [&]() -> std::pair<QString, QLineEdit*> {
    if (id.isEmpty() || password.isEmpty())
      return {Text("MARVANE ID・パスワードを入力してください！", "Please input login ID and password !"), txtUserID};
    if (QString idRefusal = PastedRefusal(txtUserID, id); !idRefusal.isEmpty()) return {idRefusal, txtUserID};
    return {PastedRefusal(txtPassword, password), txtPassword};
  }();
  if (!refusal.isEmpty()) {
    ShowMsgBox(refusal, 0);
    if (gone()) return;
    EnableEnter(true);
    refused->setFocus();
    return;
  }
  // Stored before connecting; the reply uses the copy kept with the prepared request.
  State().Member.LoginID = id;
  State().Member.UserPassword = password;
  // The random field is Rnd()*1000000 rounded half to even: 0.4567895 gives 456789.5, which rounds
  // to 456790.
  State().Requests.Prepare<"L01">(LoginRequest{id, password, static_cast<qint64>(RoundHalfEven(Rnd() * 1000000))});
  State().LoginProgress = LoginStage::AwaitingMember;
  // Only a failure to start shows the network message. The stage then stays AwaitingMember unless
  // a reply is pending, so the check below returns it to Idle.
  if (ConnectAndWait(*LoginWinsock, State().LoginServerHost, State().LoginServerPort, {}, 100) == WaitStart::Failed)
    ShowMsgBox(Text("ネットワークに接続できません　通信状況を確認してください！", "Please connect to internet first !"),
               0);
  if (gone()) return;
  // A login that went out is still answered after the member stopped watching its wait, until its
  // connection ends or its time runs out; one that ended without its reply leaves the member free
  // to log in again. Either way the button answers: with the wait again, or with a new login.
  if (State().LoginProgress == LoginStage::AwaitingMember && !ReplyPendingOn(*LoginWinsock))
    State().LoginProgress = LoginStage::Idle;
  // Enter stays off only while the horses are awaited; EndUnfinishedLogin or the horses reply ends
  // that stage.
  EnableEnter(State().LoginProgress != LoginStage::AwaitingHorses);
}

void frmLoginScr::LoginWinsock_Connect() {
  // Sends only if a prepared L01 exists; a connection without one sends nothing.
  const LoginRequest* login = State().Requests.Prepared<"L01">();
  if (!login) return;
  // Fields in order: language mode, protocol version, ID, password, random.
  MessageBuilder request(QStringLiteral("L01"));
  request.Add(State().LanguageMode)
      .Add(kProtocolVersion)
      .Add(login->LoginID)
      .Add(login->UserPassword)
      .Add(login->Random);
  const auto body = request.Body();
  // A body that cannot be built ends the program after the message.
  if (!body) {
    ShowMsgBox(Text("エラーが発生しました・コンピュータを再起動し再度ログインしてください！",
                    "Game have problem, please re-start computer after enter the game !"),
               0);
    EndProgram();
    return;
  }
  SendWithEnd(*LoginWinsock, *body);
}

void frmLoginScr::StartHorsesWait() {
  EnableEnter(false);
  // The timer's Tick calls EndUnfinishedLogin if the horses have not arrived after kWaitTimeoutMs.
  HorsesTimer->SetInterval(kWaitTimeoutMs);
}

void frmLoginScr::EndUnfinishedLogin() {
  // Stops the timer first, so an end caused by a close or an error also disarms it.
  HorsesTimer->SetInterval(0);
  // In any other stage this does nothing, so a close after the horses arrived changes nothing.
  if (State().LoginProgress != LoginStage::AwaitingHorses) return;
  State().LoginProgress = LoginStage::Idle;
  // Horses sent after this are no longer part of any login.
  LoginWinsock->Close();
  Call(Hooks().UnloadHalfMadeMainWindow);
  EnableEnter(true);
  // Over a race that runs (single play) a box would take the rider's keys.
  endedUntold_ = true;
  if (!RaceRunning()) TellEndedLogin();
}

void frmLoginScr::TellEndedLogin() {
  // The flag is cleared before the box opens, so a second call while the box is showing does not
  // repeat it.
  if (!endedUntold_) return;
  endedUntold_ = false;
  ShowMsgBox(TransferFaultText(), 0);
}

void frmLoginScr::LoginWinsock_Error() {
  // An error while the horses are awaited ends only the login; any other socket error shows the
  // help boxes and ends the program.
  if (State().LoginProgress == LoginStage::AwaitingHorses) {
    EndUnfinishedLogin();
    return;
  }
  LoginWinsock->Close();
  platform::DoEvents();
  ShowConnectionHelp();
  EndProgram();
}

void frmLoginScr::cmdOnePlay_Click() { Call(Hooks().ShowOnePlay); }

void frmLoginScr::imgQuanlity_Click() {
  // A toggle: Tag "2" (the start) becomes "1" with the high-quality picture and GraphicsQuality 1,
  // and the next click goes back.
  const bool wasHigh = imgQuanlity->property("Tag").toString() == QStringLiteral("1");
  imgQuanlity->setProperty("Tag", wasHigh ? QStringLiteral("2") : QStringLiteral("1"));
  imgQuanlity->SetPicture(ButtonImagePath() + (wasHigh ? "bLQuality.bmp" : "bHQuality.bmp"));
  State().GraphicsQuality = wasHigh ? 2 : 1;
  GraphStore().Unload();  // its pictures follow the quality
}

void ShowConnectionHelp() {
  const QString site = QStringLiteral(MARVANE_SITE_HOST);
  // With LanguageMode 1 the help is four Japanese boxes; otherwise three English ones. Each is
  // shown as its own box, in turn.
  const QStringList texts =
      State().LanguageMode == 1
          ? QStringList{QString::fromUtf8("通信エラー：MARVANEサーバに正常にアクセスできませんでした！ "
                                          "原因は以下の2点が考えられます"),
                        QString::fromUtf8("1.現在サーバメンテナンス中ではないか確認してください！"),
                        QString::fromUtf8("2.お使いのインターネット接続環境が正常か確認してください！"),
                        QString::fromUtf8("その他の問題は") + site + QString::fromUtf8("までアクセス！")}
          : QStringList{QStringLiteral("Connection error, two way for checking !"),
                        QStringLiteral("(1) Checking internet connection !"),
                        QStringLiteral("(2) Go to ") + site + QStringLiteral(" web site check the news !")};
  for (const QString& text : texts) ShowMsgBox(text, 0);
}

}  // namespace marvane
