// The rider's keys of a streamed race, as bytes on loopback listeners: orders
// and running styles by UDP (by TCP on a practice course), phrases by TCP.

#include "client/shared/race_connections.h"
#include "client/state/client_state.h"
#include "tests/race/race_harness.h"
#include "tests/support/fake_server.h"

using namespace marvane;
using racetest::Deliver;
using testsupport::Body;

namespace {

constexpr int kGate = 3, kCourse = 2;

class Keys : public racetest::RaceHarness {
 protected:
  void SetUp() override {
    RaceHarness::SetUp();
    ASSERT_TRUE(udp.Bind(0));
    arrivals = QObject::connect(&udp, &platform::Winsock::DataArrival, [this] { datagrams += udp.GetBytes(); });
    State().Servers.RacingServerHosts[kCourse] = QStringLiteral("127.0.0.1");
    State().Servers.RacingServerPorts[1] = static_cast<quint16>(udp.LocalPort - 1000 - 14 * kCourse - kGate);
    frmMainScr* main = MainScr().Get();
    main->Connections->RacingWinsock->Connect(QStringLiteral("127.0.0.1"), server.Port());
    ASSERT_TRUE(testsupport::WaitUntil([&] { return server.ConnectionCount() == 1; }));
    for (int n = 0; n < 10; ++n) State().RaceChatPhrases[n] = QStringLiteral("phrase%1").arg(n + 1);
    State().RaceChatPhrases[4].clear();
    HeldRace().OwnGateNo = kGate;
    HeldRace().Race.RacecourseNo = kCourse;
    Deliver(Body("RA10", racetest::StartFields(true)));
    window = HorseRun().IfLoaded();
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override {
    QObject::disconnect(arrivals);
    RaceHarness::TearDown();
  }

  // The next datagram, once it has arrived.
  QByteArray NextDatagram() {
    EXPECT_TRUE(testsupport::WaitUntil([&] { return !datagrams.isEmpty(); }));
    const QByteArray first = datagrams;
    datagrams.clear();
    return first;
  }
  // The next request on the race socket, once it has arrived.
  QString NextRequest() {
    EXPECT_TRUE(testsupport::WaitUntil([&] { return server.Requests().size() > requestsSeen; }));
    return server.Requests().value(requestsSeen++);
  }
  // A key that sends nothing: the order sent after it arrives first.
  void ExpectSilentKey(int key) {
    window->Form_KeyUp(key);
    if (restoreRide) restoreRide();
    window->Form_KeyUp(38);
    EXPECT_EQ(NextDatagram(), QByteArray("RA14[^3[^1[^{`")) << "key " << key;
  }
  // What the race socket carried before a phrase sent now, once that phrase has arrived.
  QStringList RequestsBeforeAPhrase() {
    window->Form_KeyUp('Q');
    const QString phrase = QStringLiteral("RM1[^3[^phrase1[^");
    EXPECT_TRUE(testsupport::WaitUntil([&] { return server.Requests().endsWith(phrase); }));
    QStringList before = server.Requests();
    before.removeLast();
    requestsSeen = static_cast<int>(server.Requests().size());
    return before;
  }

  platform::Winsock udp{nullptr, platform::Winsock::Protocol::Udp};
  QMetaObject::Connection arrivals;
  QByteArray datagrams;
  testsupport::FakeServer server;
  int requestsSeen = 0;
  frmHorseRun* window = nullptr;
  std::function<void()> restoreRide;
};

TEST_F(Keys, EachKeySendsItsExactBytes) {
  const std::vector<std::pair<int, const char*>> udpKeys = {
      {38, "RA14[^3[^1[^{`"}, {40, "RA14[^3[^2[^{`"}, {39, "RA14[^3[^3[^{`"}, {37, "RA14[^3[^4[^{`"},
      {48, "RA14[^3[^5[^{`"}, {96, "RA14[^3[^5[^{`"}, {49, "RA15[^3[^1[^{`"}, {52, "RA15[^3[^4[^{`"},
      {97, "RA15[^3[^1[^{`"}, {100, "RA15[^3[^4[^{`"}};
  for (const auto& [key, bytes] : udpKeys) {
    window->Form_KeyUp(key);
    EXPECT_EQ(NextDatagram(), QByteArray(bytes)) << "key " << key;
  }
  // Phrases go by TCP; after each, the server's echo shows the bubble, which runs out after 20 frames.
  const std::vector<std::pair<int, QString>> phraseKeys = {{'Q', "phrase1"}, {'W', "phrase2"}, {'P', "phrase10"}};
  for (const auto& [key, phrase] : phraseKeys) {
    window->Form_KeyUp(key);
    EXPECT_EQ(NextRequest(), "RM1[^3[^" + phrase + "[^");
    HeldRace().View.Runners[kGate].ChatCountdown = 0;
  }
  // A key released on the window itself: the window sees it before its controls.
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &release);
  EXPECT_TRUE(release.isAccepted());
  EXPECT_EQ(NextDatagram(), QByteArray("RA14[^3[^1[^{`"));
  QKeyEvent pad(QEvent::KeyRelease, Qt::Key_0, Qt::KeypadModifier);
  QCoreApplication::sendEvent(window, &pad);
  EXPECT_EQ(NextDatagram(), QByteArray("RA14[^3[^5[^{`"));
}

TEST_F(Keys, OnAPracticeCourseOrdersGoByTcp) {
  RaceConnections* c = SharedConnections();
  ASSERT_NE(c, nullptr);
  c->Ask(*c->RacingWinsock, {.Command = QStringLiteral("PR1")});
  window->Form_KeyUp(38);
  window->Form_KeyUp(50);
  EXPECT_EQ(NextRequest(), "RA14[^3[^1[^");
  EXPECT_EQ(NextRequest(), "RA15[^3[^2[^");
  c->Ask(*c->RacingWinsock, {.Command = QStringLiteral("RA6")});
  window->Form_KeyUp(40);
  EXPECT_EQ(NextDatagram(), QByteArray("RA14[^3[^2[^{`"));  // the UDP socket saw nothing before
}

TEST_F(Keys, NoOrderOnceTheOwnRunnerHasFinishedOrIsSpent) {
  race::RunnerRecord& own = HeldRace().Race.Runners[kGate];
  restoreRide = [&] { own.Finished = 0, own.Stamina = 100; };
  for (int key : {38, 48, 49, static_cast<int>('Q')}) {
    own.Finished = -1;
    ExpectSilentKey(key);
    own.Stamina = 0;
    ExpectSilentKey(key);
  }
  EXPECT_EQ(RequestsBeforeAPhrase(), QStringList());

  // In a streamed race the own runner finishes when the stream takes it past the line.
  HeldRace().Race.RaceDistance = 10000;
  Deliver(racetest::ProgressBody(70, 1));
  platform::ProgramClock::Advance(130);
  EXPECT_EQ(own.Finished, -1);
  restoreRide = nullptr;
  window->Form_KeyUp(38);
  own.Finished = 0;
  window->Form_KeyUp(40);
  EXPECT_EQ(NextDatagram(), QByteArray("RA14[^3[^2[^{`"));
}

// A progress message cut short, or with an empty stamina, takes no stamina of the own runner to 0:
// its keys still ride.
TEST_F(Keys, AProgressMessageCutShortOrWithAnEmptyStaminaLeavesTheKeysRiding) {
  Deliver(racetest::ProgressBody(0, 1));
  Deliver(Body("RA12", QStringList{"2"} + racetest::StepFields(150, 2) + racetest::StepFields(300, 3).mid(0, 10)));
  Deliver(Body("RA12", QStringList{"1"} + racetest::StepFields(450, 4) + QStringList{"200", ""}));
  platform::ProgramClock::Advance(3 * 130);
  EXPECT_TRUE(HeldRace().Queues.PositionQueues[1].isEmpty());
  EXPECT_EQ(HeldRace().Race.Runners[kGate].Stamina, 4000);
  window->Form_KeyUp(38);
  EXPECT_EQ(NextDatagram(), QByteArray("RA14[^3[^1[^{`"));
}

TEST_F(Keys, PhrasesWaitForTheOwnBubbleAndEmptyOnesNeverBlock) {
  window->Form_KeyUp('Q');
  EXPECT_EQ(NextRequest(), "RM1[^3[^phrase1[^");
  Deliver(Body("RM1", {"3", "phrase1"}));
  EXPECT_EQ(HeldRace().View.Runners[kGate].ChatCountdown, 20);
  window->Form_KeyUp('W');  // the bubble is still shown: nothing goes out
  for (int frame = 0; frame < 20; ++frame) HeldRace().View.Runners[kGate].ChatCountdown -= 1;
  window->Form_KeyUp('T');  // the fifth phrase was cleared: sent as an empty field
  EXPECT_EQ(NextRequest(), "RM1[^3[^[^");
  Deliver(Body("RM1", {"3", ""}));  // its echo shows no bubble ...
  window->Form_KeyUp('E');          // ... so it holds nothing back
  EXPECT_EQ(NextRequest(), "RM1[^3[^phrase3[^");
  EXPECT_EQ(server.Requests().size(), 3);
}

TEST_F(Keys, SpectatorsAndReplaysSendNothing) {
  for (const RaceWindowMode mode : {RaceWindowMode::Viewer, RaceWindowMode::Replay}) {
    State().RaceMode = mode;
    for (int key : {38, 48, 49, static_cast<int>('Q')}) window->Form_KeyUp(key);
  }
  State().RaceMode = marvane::RaceWindowMode::Online;
  window->Form_KeyUp(37);
  EXPECT_EQ(NextDatagram(), QByteArray("RA14[^3[^4[^{`"));
  EXPECT_EQ(RequestsBeforeAPhrase(), QStringList());
}

}  // namespace
