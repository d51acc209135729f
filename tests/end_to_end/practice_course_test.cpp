// The member's own practice course with both real programs: the client (in
// this process, its windows offscreen) opens the course, which starts the real
// MarvaneServer; the server announces itself to a fake directory, the client
// joins it on loopback, waits in the waiting room, rides the race with the
// race window's keys and gets its results. The server presses its own start button once the member has
// entered, as its environment asks, so nobody has to be at its window.

#include <signal.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLockFile>
#include <QPointer>
#include <QScopeGuard>
#include <QTcpServer>

#include "client/program/install_client.h"
#include "client/race/frm_result_box.h"
#include "client/race_entry/frm_open_pre_run.h"
#include "client/race_entry/frm_pre_run.h"
#include "client/race_entry/frm_wait_racing.h"
#include "common/resources.h"
#include "common/running_programs.h"
#include "platform/instance_lock.h"
#include "tests/end_to_end/ride.h"
#include "tests/main/main_harness.h"

namespace {

using marvane::HeldRace;
using marvane::State;
using testsupport::WaitUntil;

// Every wait of a step: generous, for a loaded machine under the sanitizers.
constexpr int kStepMs = 60000;
// The race itself: twenty seconds of countdown and about forty of running.
constexpr int kRaceMs = 240000;

// The codes the directory heard, in order, without the stand-by notice (which
// goes out only when the directory link happens to be open by then).
QStringList DirectoryCodes(const testsupport::FakeServer& directory) {
  QStringList codes;
  for (const QString& request : directory.Requests())
    if (!request.startsWith("PS4[^")) codes << request.section("[^", 0, 0);
  return codes;
}

// The client as the program installs it, on real time, starting the real
// server from a program folder of the test's own (the server's copy beside the
// client's pictures and sounds); the server holds its title lock in a runtime
// folder of the test's, and reaches the fake directory.
class PracticeCourseEndToEnd : public maintest::MainHarness {
 protected:
  void SetUp() override {
    MainHarness::SetUp();
    programFolderBefore_ = marvane::ProgramFolder();
    lockFolderBefore_ = platform::InstanceLock::Folder();
    for (const char* name : kEnvironment) environmentBefore_.emplace_back(name, qgetenv(name));
    platform::ProgramClock::UseRealTime();
    platform::SetLaunchHooks({});
    marvane::InstallClient();
    ASSERT_TRUE(programFolder_.isValid() && runtimeFolder_.isValid());
    const QString built = QCoreApplication::applicationDirPath();
    ASSERT_TRUE(QFile::copy(built + marvane::kServerProgram, programFolder_.path() + marvane::kServerProgram));
    for (const char* folder : {"Graphics", "Sound", "Data"})
      QFile::link(built + '/' + folder, programFolder_.filePath(folder));
    marvane::ProgramFolder() = programFolder_.path();
    marvane::SetPicturePaths(1);
    platform::InstanceLock::Folder() = runtimeFolder_.path();
    qputenv("XDG_RUNTIME_DIR", runtimeFolder_.path().toUtf8());
    qputenv("MARVANE_DIRECTORY_HOST", "127.0.0.1");
    qputenv("MARVANE_DIRECTORY_PORT", QByteArray::number(directory.Port()));
    qputenv("MARVANE_PRACTICE_START_AT_ENTRANTS", "1");
    // The course listens on a port the system chooses and announces it.
    qputenv("MARVANE_PRACTICE_PORT", "0");

    State().Servers.PreRunServerHost = "127.0.0.1";
    State().Servers.PreRunServerPort = directory.Port();
    State().Member.UserSilk = 3;
    marvane::HorseRecord& horse = State().OwnedHorses.Horses[4];
    horse = {};
    horse.ID = 77;
    horse.Name = "ハヤテ";
    horse.Point = 50;
    horse.Class = 1;
    horse.AgeUnits = 60;
    horse.Sex = "M";
    horse.GrowthStatus = "1";
    horse.BodyWeight = 480;
    horse.StartSpeed = 3;
    horse.Cornering = 2;
    horse.BreedingValue = 50;
    horse.SpurtCode = "123456";
    horse.DistanceType = 3;
    horse.TotalRecord = "1-2-3";
    horse.SeasonRecord = "0-0-0";
    horse.BodyColor = 2;
    horse.HeadGear = 1;
    horse.Land1Aptitude = 3;
    horse.Land2Aptitude = 3;
    horse.RunningStyle = 2;
    horse.RecentResults = "1,2,3";
    horse.MinDistance = 1000;
    horse.MaxDistance = 2000;
    horse.Stamina = 100;
    horse.BasicSpeed = 195;
    horse.MaxSpeed = 205;
    State().OwnedHorses.HorseCount = 1;
    whileWaiting = [] { EXPECT_TRUE(WaitUntil([] { return marvane::SendWaitBoxIfLoaded() == nullptr; }, kStepMs)); };
  }

  void TearDown() override {
    StopServer();
    MainHarness::TearDown();
    for (const auto& [name, value] : environmentBefore_) {
      if (value.isNull())
        qunsetenv(name);
      else
        qputenv(name, value);
    }
    platform::InstanceLock::Folder() = lockFolderBefore_;
    marvane::ProgramFolder() = programFolderBefore_;
  }

  // A server this test started and that is still running (the test failed on
  // the way) is told to stop, as its exit button would stop it.
  void StopServer() {
    const QDir folder(runtimeFolder_.path());
    for (const QString& name : folder.entryList({"*.lock"}, QDir::Files)) {
      QLockFile lock(folder.filePath(name));
      lock.setStaleLockTime(0);  // held while its process lives, however long
      qint64 pid = 0;
      if (lock.getLockInfo(&pid, nullptr, nullptr) && pid > 0 && pid != QCoreApplication::applicationPid())
        ::kill(static_cast<pid_t>(pid), SIGTERM);
      EXPECT_TRUE(WaitUntil(
          [&lock] {
            if (!lock.tryLock(0)) return false;
            lock.unlock();
            return true;
          },
          kStepMs));
    }
  }

  static constexpr const char* kEnvironment[] = {"XDG_RUNTIME_DIR", "MARVANE_DIRECTORY_HOST", "MARVANE_DIRECTORY_PORT",
                                                 "MARVANE_PRACTICE_START_AT_ENTRANTS", "MARVANE_PRACTICE_PORT"};
  testsupport::FakeServer directory;
  QTemporaryDir programFolder_;
  QTemporaryDir runtimeFolder_;
  QString programFolderBefore_;
  QString lockFolderBefore_;
  std::vector<std::pair<const char*, QByteArray>> environmentBefore_;
};

TEST_F(PracticeCourseEndToEnd, TheOwnCourseIsOpenedJoinedRacedToItsResultsAndThenOpensAgain) {
  // The port the member types is taken for the whole test: the course must listen where the system lets it.
  QTcpServer taken;
  ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, 0));
  const quint16 typedPort = taken.serverPort();
  QString announcedPort;
  QString announcedAddress;
  QString target;
  QStringList refusals;
  QString ownHorseInRoom;
  bool ridden = false;
  otherWindow = [&](QWidget* window) {
    if (auto* open = qobject_cast<marvane::frmOpenPreRun*>(window)) {
      announcedAddress = open->txtIPAddress->text();
      open->txtPort->setText(QString::number(typedPort));
      return open->cmdConfirm_Click();
    }
    if (qobject_cast<marvane::frmWaitRacing*>(window)) {
      const qint16 own = HeldRace().OwnGateNo;
      if (marvane::race::RunnerTable::IsRunner(own))
        ownHorseInRoom = QString::fromStdString(HeldRace().Race.Runners[own].HorseName);
      // The start closes the room and opens the race window for the rider; a room left open ends the test.
      ridden = WaitUntil(
          [] { return marvane::HorseRun().IsLoaded() && State().RaceMode == marvane::RaceWindowMode::Online; },
          kStepMs);
      if (!ridden) window->hide();
      return;
    }
    const QPointer<marvane::frmPreRun> list = qobject_cast<marvane::frmPreRun*>(window);
    if (!list) return;
    // A join that did not come about leaves the list open: it is closed so that the test ends.
    const auto closeList = qScopeGuard([&list] {
      if (list && list->isVisible()) list->cmdExit->Click();
    });
    list->mnuOpenPreRun_Click();
    target = list->txtIPAddress->text() + ':' + list->txtPort->text();
    // The server announces the course with what the client put on its command line, and the port it listens on.
    ASSERT_TRUE(WaitUntil([&] { return !directory.Requests().filter("PS1[^").isEmpty(); }, kStepMs));
    announcedPort = directory.Requests().filter("PS1[^").value(0).split("[^").value(7);
    list->txtPort->setText(announcedPort);
    // While it runs, a second course is refused.
    shown.clear();
    list->mnuOpenPreRun_Click();
    refusals = shown;
    shown.clear();
    // The join: the waiting room and the start of the race follow from here.
    list->cmdConfirm_Click();
  };
  Main()->cmdPreRun->Click();

  EXPECT_EQ(target, "127.1.1.1:" + QString::number(typedPort));
  EXPECT_EQ(refusals, QStringList{"作成したトレセンを閉鎖してください！"});
  ASSERT_FALSE(announcedAddress.isEmpty());
  EXPECT_NE(announcedPort.toUInt(), 0u);
  EXPECT_NE(announcedPort.toUInt(), typedPort);
  EXPECT_EQ(directory.Requests().filter("PS1[^").value(0),
            QString("PS1[^1.07[^馬主太郎[^8[^1000[^1[^%1[^%2[^").arg(announcedAddress, announcedPort));
  EXPECT_EQ(ownHorseInRoom, "ハヤテ");
  ASSERT_TRUE(ridden);
  EXPECT_FALSE(marvane::PreRun().IsLoaded());

  // The horse moves only on the rider's orders.
  endtoend::RideAndExpectTheHorseToAnswer(kStepMs);
  marvane::frmResultBox* box = endtoend::ExpectPlacedWithATime("ハヤテ", kRaceMs);
  ASSERT_TRUE(box);
  EXPECT_EQ(HeldRace().Result.ResultIsPractice, -1);
  EXPECT_FALSE(marvane::WaitRacing().IsLoaded());

  // The course ran its one race and closed: the directory heard the start and the end.
  ASSERT_TRUE(WaitUntil([] { return marvane::CountServerWindows() == 0; }, kStepMs));
  ASSERT_TRUE(WaitUntil([&] { return DirectoryCodes(directory).size() >= 3; }, kStepMs));
  EXPECT_EQ(DirectoryCodes(directory), (QStringList{"PS1", "PS2", "PS3"}));
  // Nothing went wrong on the way, also not when the course closed the connection.
  EXPECT_EQ(shown, QStringList{});

  // With the server ended, a course may be opened again.
  bool openedAgain = false;
  otherWindow = [&](QWidget* window) {
    if (auto* open = qobject_cast<marvane::frmOpenPreRun*>(window)) {
      openedAgain = true;
      return open->cmdExit->Click();
    }
    if (auto* list = qobject_cast<marvane::frmPreRun*>(window)) {
      list->mnuOpenPreRun_Click();
      list->cmdExit->Click();
    }
  };
  box->mnuExit->trigger();
  Main()->cmdPreRun->Click();
  EXPECT_TRUE(openedAgain);
}

}  // namespace
