// The main window's race and viewer sockets: what each pending request sends,
// to which server, and what a failed connection tells the member.
#include "tests/main/main_harness.h"

using namespace marvane;

// Each wait for a reply first advances the program clock by the first wait tick. It then polls
// until the fake server has logged one request more than before the wait began. Finally it unloads
// the send-wait box, as the reply would, so each Ask returns with the request recorded.
class RaceConnectionsTest : public maintest::MainHarness {
 protected:
  // Lets the request go out and closes the wait as its reply would.
  void SetUp() override {
    MainHarness::SetUp();
    whileWaiting = [this] {
      const auto before = server.Requests().size();
      platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
      EXPECT_TRUE(testsupport::WaitUntil([&] { return server.Requests().size() > before; }));
      UnloadSendWaitBox();
    };
  }

  // The slot is reset to {} before filling, so nothing from an earlier horse leaks into the PR1
  // request. The PR1 case expects these exact values: class 3, age 45, F, 0510, 470, 123456, the
  // record string, 1-2-3 and 620.
  void Horse(int slot, qint32 id, const QString& name) {
    HorseRecord& h = State().OwnedHorses.Horses[slot];
    h = {};
    h.ID = id;
    h.Name = name;
    h.Class = 3;
    h.AgeUnits = 45;
    h.Sex = "F";
    h.GrowthStatus = "0510";
    h.BodyWeight = 470;
    h.SpurtCode = "123456";
    h.TotalRecord = "00000000010203";
    h.RecentResults = "1-2-3";
    h.MaxSpeed = 620;
  }
};

// Each case asks on the racing socket, connects it to the fake server, and compares the last
// logged request. In PR1 the horse fields come from the horse whose ID matches PracticeHorseID
// 1234. That is slot 4's 練習馬, not slot 2's 別の馬, so the lookup is by ID and not by slot.
TEST_F(RaceConnectionsTest, EachPendingRequestSendsItsFields) {
  State().Member.UserSilk = 17;
  State().Member.UserGroupName = "組";
  State().Member.UserJockeyPoint = 42;
  Horse(2, 777, "別の馬");
  Horse(4, 1234, "練習馬");
  const struct {
    RaceRequest asked;
    QString request;
  } cases[] = {
      {{.Command = "RA2", .RegisterRaceNo = 7, .RegisterHorseID = "1234"}, "RA2[^1[^7[^12345[^pw[^1234[^"},
      {{.Command = "RA3"}, "RA3[^1[^12345[^"},
      {{.Command = "RA6"}, "RA6[^1[^12345[^"},
      {{.Command = "PR1", .PracticeHorseID = 1234},
       "PR1[^1[^12345[^馬主太郎[^42[^0[^0[^0[^0[^組[^17[^17[^練習馬[^3[^45[^F[^0510[^470[^0[^0[^0[^123456[^0[^"
       "00000000010203[^0[^[^0[^0[^0[^0[^0[^0[^0[^1-2-3[^0[^0[^0[^0[^620[^"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked.Command.toStdString());
    Main()->Connections->Ask(*Main()->Connections->RacingWinsock, c.asked);
    ASSERT_EQ(ConnectAndWait(*Main()->Connections->RacingWinsock, "127.0.0.1", server.Port(), {}, 100),
              WaitStart::Done);
    EXPECT_EQ(server.Requests().last(), c.request);
  }
  EXPECT_EQ(server.Requests().last().count("[^"), 39);  // the code and 38 fields
}

TEST_F(RaceConnectionsTest, JoiningAndWatchingUseTheChosenRacecoursesServers) {
  for (int r = 1; r <= kRacecourseCount; ++r)
    State().Servers.RacingServerPorts[r] = State().Servers.ViewerServerPorts[r] = 1;
  State().Servers.RacingServerPorts[3] = State().Servers.ViewerServerPorts[3] = server.Port();
  Main()->SelectRacecourse(3);
  Main()->Connections->ViewerWinsock->Connect("127.0.0.1", server.Port());
  ASSERT_TRUE(testsupport::WaitUntil(
      [&] { return Main()->Connections->ViewerWinsock->State() == platform::Winsock::sckConnected; }));
  // The viewer socket was connected beforehand. The State check after this click shows that
  // joining a race closes the viewer connection.
  Main()->picPreRun->Click();
  EXPECT_EQ(server.Requests().last(), "RA6[^1[^12345[^");
  ASSERT_NE(RaceRequestOn(Main()->Connections->RacingWinsock), nullptr);
  EXPECT_EQ(RaceRequestOn(Main()->Connections->RacingWinsock)->Command, "RA6");
  EXPECT_EQ(RaceRequestOn(Main()->Connections->RacingWinsock)->RacecourseNo, 3);
  EXPECT_EQ(Main()->Connections->ViewerWinsock->State(), platform::Winsock::sckClosed);
  Main()->picViewer->Click();
  EXPECT_EQ(server.Requests().last(), "VE1[^1[^");
  ASSERT_NE(RaceRequestOn(Main()->Connections->ViewerWinsock), nullptr);
  EXPECT_EQ(RaceRequestOn(Main()->Connections->ViewerWinsock)->RacecourseNo, 3);
  EXPECT_EQ(Main()->Connections->RacingWinsock->State(),
            platform::Winsock::sckConnected);  // joining and watching are apart
  EXPECT_TRUE(shown.isEmpty());

  // With no racecourse chosen, each button shows the same prompt once. The prompt list proves both
  // buttons refuse rather than connect.
  Main()->SelectRacecourse(0);
  Main()->picPreRun->Click();
  Main()->picViewer->Click();
  EXPECT_EQ(shown, (QStringList{"馬場・レース番号を選択してください！", "馬場・レース番号を選択してください！"}));
}

// Nothing is built from a horse that is no longer in the stable.
TEST_F(RaceConnectionsTest, APracticeHorseNoLongerOwnedSendsNothing) {
  // ID 999 is not the ID of any horse this test puts in the stable, so no PR1 body can be built.
  Main()->Connections->Ask(*Main()->Connections->RacingWinsock, {.Command = "PR1", .PracticeHorseID = 999});
  // No reply arrives here, so this wait does not unload the box itself. It advances the clock and
  // waits for the box to close on its own.
  whileWaiting = [] {
    platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
    EXPECT_TRUE(testsupport::WaitUntil([] { return SendWaitBoxIfLoaded() == nullptr; }));
  };
  ConnectAndWait(*Main()->Connections->RacingWinsock, "127.0.0.1", server.Port(), {}, 100);
  // Pending events are flushed so that a late send would be logged before the check that nothing
  // reached the server.
  testsupport::Drain();
  EXPECT_TRUE(server.Requests().isEmpty());
  EXPECT_EQ(shown, QStringList{"通信エラー・再試行してください！"});
}

TEST_F(RaceConnectionsTest, AFailedConnectionTellsWhichRacecourseOrPracticeCourse) {
  whileWaiting = [] {
    platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
    EXPECT_TRUE(testsupport::WaitUntil([] { return SendWaitBoxIfLoaded() == nullptr; }));
  };
  for (int r = 1; r <= kRacecourseCount; ++r)
    State().Servers.RacingServerPorts[r] = State().Servers.ViewerServerPorts[r] = 1;
  // Every port is 1, so the expected messages show each connection failing. Racecourse 18 makes
  // both buttons report the same stopped-course message. The PR1 attempt on port 1 then reports
  // the practice-course message.
  Main()->SelectRacecourse(18);
  Main()->picPreRun->Click();
  Main()->picViewer->Click();
  Main()->Connections->Ask(*Main()->Connections->RacingWinsock, {.Command = "PR1"});
  ConnectAndWait(*Main()->Connections->RacingWinsock, "127.0.0.1", 1, {}, 100);
  EXPECT_EQ(shown, (QStringList{"無料馬場をしばらく停止します！", "無料馬場をしばらく停止します！",
                                "トレセンにアクセスできません　試走場のIP Addressは公開されていません！"}));
}
