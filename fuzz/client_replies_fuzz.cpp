// The client's reply handlers: text arrives on one of the connections of the
// windows that are up and goes through the receive path and the dispatcher,
// as from a server, so every handler the dispatcher routes to is reached
// (one added later too). The login window, the main window with its betting
// board, the lobby window and the race window are loaded once, by real
// replies where a reply loads them, and stay loaded (one an input closes is
// brought back); before each input the client's state is put back as it was
// after loading and every receive buffer is emptied. A modal window closes as soon as it is up. No connection reaches
// out: every socket goes through a proxy that is not there.
//
// Input: byte 0, bits 0-3 pick the connection (of the sockets of the windows
// up now, in order of window class), bits 4-7 the window activated last;
// byte 1 sets what the connections look at: bits 0-1 the login stage, bit 2 a
// registration pending, bit 3 the race socket joined to a practice course,
// bit 4 answers message boxes Yes, and bits 5-7 let the clock run on for that
// many race frames after the text (the race window plays what arrived). The
// rest is the text in CP932.

#include <QApplication>
#include <QNetworkProxy>
#include <QTemporaryDir>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "client/dispatch/receive.h"
#include "client/dispatch/send_wait_box.h"
#include "client/install_client.h"
#include "client/login/frm_login_scr.h"
#include "client/main/frm_main_scr.h"
#include "client/main/frm_member_list.h"
#include "client/race/frm_horse_run.h"
#include "client/settings/settings_files.h"
#include "client/state/client_state.h"
#include "common/framing.h"
#include "common/msg_box.h"
#include "fuzz/check.h"
#include "platform/clock.h"
#include "platform/cp932.h"
#include "platform/instance_lock.h"
#include "platform/launch.h"
#include "platform/modal.h"
#include "platform/sound.h"

namespace {

using namespace marvane;

class SilentSound : public platform::SoundOutput {
 public:
  void Play(const QString&, bool) override {}
  void Stop() override {}
};

bool answerYes = false;
constexpr int kFrameMs = 130;  // the race window's pace

QString Body(const QString& code, const QStringList& fields) {
  MessageBuilder message(code);
  for (const QString& field : fields) message.Add(field);
  return message.Framed().value_or(QString());
}

// A race start for a rider: fourteen runners at their gates, then the own runner's levels, speed, stamina and style.
QString RaceStart() {
  QStringList f;
  for (int r = 1; r <= 14; ++r)
    f << QString::number(r) << "0" << QString::number(30 * r + 10) << "1" << QString::number(1 + r % 6) << "1"
      << "1"
      << "1";
  for (int k = 1; k <= 11; ++k) f << QString::number(160 + 10 * k);
  f << "170"
    << "5000"
    << "5000"
    << "2";
  return Body("RA10", f);
}

// A board: race 5 over 1800 m starting 12:30, fourteen runners with odds, every quinella cell priced.
QString Board() {
  QStringList f{"5", "6", "", "テスト記念", "18000", "R", "1", "12:30:00", "100", "200"};
  for (int i = 1; i <= 14; ++i)
    f << QString("馬%1").arg(i) << QString("馬主%1").arg(i) << QString::number(900 + i) << "3.5"
      << "1.2-1.5";
  f << "300";
  for (int n = 1; n <= 91; ++n) f << QString::number(20 + n % 7) + ".0";
  f << "12:00:00";
  return Body("BE1", f);
}

bool Up(const platform::Form* form) { return form && !form->IsUnloaded(); }

bool WindowsUp() {
  return Up(LoginScr().IfLoaded()) && Up(MainScr().IfLoaded()) && Up(MemberList().IfLoaded()) &&
         Up(HorseRun().IfLoaded());
}

void Settle() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

ClientState& Loaded() {
  static ClientState state;
  return state;
}

// Brings back each window an input has closed: the main window with a board on
// its betting board, the lobby window, and the race window by a race start.
void KeepWindowsUp() {
  if (!Up(LoginScr().IfLoaded())) LoginScr().Get();
  if (!Up(MainScr().IfLoaded())) ReceiveText(*MainScr().Get()->BetWinsock, Board());
  if (!Up(MemberList().IfLoaded())) MemberList().Get();
  if (!Up(HorseRun().IfLoaded())) ReceiveText(*MainScr().Get()->RacingWinsock, RaceStart());
  Settle();
  FUZZ_CHECK(WindowsUp());
}

// The client as after a login: its entry points installed, the member known and every window up.
void LoadWindows() {
  InstallClient();
  Hooks().EndProgram = [] {};
  State().Member.UserNo = "12345";
  State().Member.UserName = "馬主太郎";
  State().Member.PaidMember = 1;
  State().Member.UserMoney = 1000;
  State().ActiveFormName = FormName::MainScr;
  KeepWindowsUp();
  Loaded() = State();
}

std::vector<platform::Winsock*> Sockets() {
  QList<QWidget*> windows = QApplication::topLevelWidgets();
  std::sort(windows.begin(), windows.end(), [](const QWidget* a, const QWidget* b) {
    return qstrcmp(a->metaObject()->className(), b->metaObject()->className()) < 0;
  });
  std::vector<platform::Winsock*> sockets;
  for (QWidget* window : windows)
    for (platform::Winsock* socket : window->findChildren<platform::Winsock*>())
      if (!platform::BelongsToUnloadedForm(socket)) sockets.push_back(socket);
  return sockets;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("MARVANE_MESSAGE_PORT", "0");
  // Never destroyed: the windows live until the process ends, and Qt torn down by the exit handlers would crash.
  new QApplication(*argc, *argv);
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  // Addresses come from the input: a connection attempted to any of them ends at a proxy that is not there.
  QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::Socks5Proxy, "127.0.0.1", 1));
  static QTemporaryDir folder;
  SettingsFolder() = folder.path();
  platform::InstanceLock::Folder() = folder.path();
  platform::ProgramClock::UseManualTime(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
  platform::SetSoundOutput(std::make_unique<SilentSound>());
  platform::SetLaunchHooks(
      {[](const QString&, const QStringList&, const QString&) { return true; }, [](const QString&) { return true; }});
  platform::SetModalScript([](QWidget* window) {
    if (auto* box = qobject_cast<frmMsgBox*>(window))
      (answerYes && box->cmdYes->isVisible() ? box->cmdYes : box->cmdNo)->Click();
    else if (qobject_cast<frmSendWaitBox*>(window))
      UnloadSendWaitBox();
    else
      window->hide();
  });
  LoadWindows();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  State() = Loaded();
  if (!WindowsUp()) {
    KeepWindowsUp();
    State() = Loaded();
  }
  const uint8_t steer = data[1];
  State().LoginProgress = static_cast<LoginStage>(std::min(steer & 3, 2));
  State().RegistrationPending = steer & 4;
  if (steer & 8) State().RacingSendCommand = "PR1";
  answerYes = steer & 16;
  State().ActiveFormName = static_cast<FormName>((data[0] >> 4) % (static_cast<int>(FormName::OtherRace) + 1));

  const std::vector<platform::Winsock*> sockets = Sockets();
  for (platform::Winsock* socket : sockets) ReceiveBufferOf(*socket).Clear();
  CurrentMessage().Clear();
  platform::Winsock* socket = sockets[(data[0] & 15) % sockets.size()];
  ReceiveText(*socket, platform::DecodeCp932(
                           QByteArray(reinterpret_cast<const char*>(data) + 2, static_cast<qsizetype>(size - 2))));
  for (int frame = 0; frame < steer >> 5; ++frame) platform::ProgramClock::Advance(kFrameMs);
  UnloadSendWaitBox();
  UnloadMsgBox();
  Settle();
  return 0;
}
