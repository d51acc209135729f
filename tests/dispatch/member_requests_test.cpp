// The replies to the member's requests that move money, e-tickets, horses,
// bids, votes, the password or the group: each follows the server once for the
// request it answers, also while the race window stays loaded after a race,
// and a reply nobody asked for, a repeated one or one after a refusal changes
// nothing. Every reply that carries the member's money or e-tickets reads them
// one way: a field that is not wholly a number leaves both as they were while
// the rest of the reply applies, and a number is taken.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <optional>
#include <type_traits>

#include "client/dispatch/connection_codes.h"
#include "client/dispatch/dispatch.h"
#include "client/dispatch/receive.h"
#include "client/dispatch/received_message.h"
#include "client/dispatch/reply_steps.h"
#include "client/dispatch/send_wait_box.h"
#include "client/members/frm_vote.h"
#include "client/program/install_client.h"
#include "client/race/frm_result_box.h"
#include "client/settings/settings_files.h"
#include "client/stable/frm_bit_horse.h"
#include "client/stable/frm_bit_super_horse.h"
#include "client/state/client_state.h"
#include "common/display_names.h"
#include "common/framing.h"
#include "common/msg_box.h"
#include "platform/clock.h"
#include "platform/grid.h"
#include "platform/modal.h"
#include "platform/winsock.h"
#include "tests/race/race_harness.h"
#include "tests/support/asked.h"
#include "tests/support/fake_server.h"
#include "tests/support/message_body.h"
#include "tests/support/wait_until.h"

using namespace marvane;

namespace {

using testsupport::Body;

void Deliver(const QString& body) {
  ReceivedMessage message(body, nullptr);
  RouteMessage(message);
}

// The 23 fields of a new horse in the purchase and birth replies, by default priced 100.
QStringList NewHorse(const QString& id, const QString& price = "100") {
  return {id,    "0",   "0",  "40", "F",    "幼年期", "5", "480", "50", "50", "0",  "546605",
          "205", "190", "95", "3",  "1750", "1550",   "5", "5",   "3",  "5",  price};
}

// A betting board up to the server's time, then the money after the bets.
QStringList PlacedBets(const QString& money) {
  QStringList f;
  for (int n = 1; n <= 172; ++n) f << (n >= 11 && n < 81 && (n - 11) % 5 == 4 ? "1.2-1.5" : "1");
  return f << "12:00:00" << money;
}

QStringList Entry22() {
  QStringList f;
  for (int i = 0; i < 22; ++i) f << "0";
  return f;
}

// An entry in a race of another lobby, or its cancel, for horse 7 and a fee of 9.
OtherRaceRequest OtherRaceEntry(const char* code) {
  OtherRaceRequest request;
  request.Code = code;
  request.Race = {3, 1234};
  request.RaceNoText = "1234";
  request.HorseID = "7";
  request.HorseName = "ナナ";
  request.Fee = 9;
  return request;
}

void EnteredInAnotherLobby() {
  HorseRecord& horse = State().OwnedHorses.Horses[State().OwnedHorses.FindSlot(7)];
  horse.EntryRacecourseNo = 3;
  horse.EntryRaceNo = 1234;
}

// Each noted code takes the note of its own type, and no other: a window that
// prepared one code's note for another would not build.
template <RequestCode C, typename T>
constexpr bool kTakes = requires(RequestNotes& notes, T note) {
  notes.Prepare<C>(note);
};
static_assert(kTakes<"H02", HorseChangeRequest> && !kTakes<"H02", HorseImproveRequest> && !kTakes<"H02", AuctionBid>);
static_assert(kTakes<"BI5", AuctionBid> && !kTakes<"BI5", ProfileChange> && !kTakes<"U02", AuctionBid>);
static_assert(kTakes<"OR3", OtherRaceRequest> && !kTakes<"OR3", EntryRequestMemory> && !kTakes<"RA2", QString>);
// Nor a value that only converts to it: an amount given as a whole number, a
// horse ID as a fraction or a wider integer (silently cut), a name as bytes.
static_assert(kTakes<"UG7", double> && kTakes<"UG7", const double&> && !kTakes<"UG7", int> && !kTakes<"UG7", float>);
static_assert(kTakes<"H04", qint32> && !kTakes<"H04", double> && !kTakes<"H04", qint64> && !kTakes<"H04", qint16>);
static_assert(kTakes<"UG9", qint32> && !kTakes<"UG9", unsigned> && !kTakes<"UG11", double>);
static_assert(kTakes<"UG1", const GroupTexts&> && !kTakes<"UG1", QString> && !kTakes<"UG5", const char*> &&
              !kTakes<"UG8", QLatin1String>);
static_assert(std::is_same_v<decltype(TakeRequestNote<"CP3">(std::declval<ReceivedMessage&>())),
                             std::optional<EntryRequestMemory>>);
static_assert(kIsNoted<"UG10"> && !kIsNoted<"U01"> && !HasNote<"BE2">() && HasNote<"UG9">());

// One noted request: what it is about, its good reply, and the window it writes into when one is needed.
struct Case {
  const char* code;
  std::function<void()> prepare;  // what the request is noted with; none when only its being asked is
  QStringList reply;
  std::function<void()> openWindow;
};

void OpenSealedAuction() {
  frmBitHorse* w = BitHorse().Get();
  w->grdGrid->SetRows(2);
  w->grdGrid->SetTextMatrix(1, AuctionColumns::AuctionNo, "77");
  w->grdGrid->SetTextMatrix(1, AuctionColumns::BidderCount, "4");
}

void OpenOpenAuction() {
  frmBitSuperHorse* w = BitSuperHorse().Get();
  w->grdGrid->SetRows(2);
  w->grdGrid->SetTextMatrix(1, OpenAuctionColumns::AuctionNo, "78");
  w->grdGrid->SetTextMatrix(1, OpenAuctionColumns::BidCount, "2");
}

// The window a case opened, which sends the request and takes its reply; nullptr when the
// request needs none.
QObject* WindowThatAsks() {
  if (QObject* w = BitHorse().IfLoaded()) return w;
  if (QObject* w = BitSuperHorse().IfLoaded()) return w;
  return Vote().IfLoaded();
}

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"BE2", {}, PlacedBets("750"), {}},
      {"BE3", {}, {"99999", "12"}, {}},
      {"H02",
       [] {
         State().Requests.Prepare<"H02">(HorseChangeRequest{7, "シンメイ", 3, 2, "速い"});
       },
       {"OK"},
       {}},
      {"H03", {}, QStringList{"OK"} + NewHorse("31"), {}},
      {"H04", [] { State().Requests.Prepare<"H04">(qint32{7}); }, {"900", "7"}, {}},
      {"H05",
       [] {
         HorseImproveRequest r{7, "1", {}};
         r.Values[1] = 490;
         State().Requests.Prepare<"H05">(r);
       },
       {"OK"},
       {}},
      {"H06", {}, QStringList{"OK"} + NewHorse("32") + QStringList{"チチ", "ハハ"}, {}},
      {"UG11", [] { State().Requests.Prepare<"UG11">(qint32{7}); }, {"OK"}, {}},
      {"BI2",
       [] {
         State().Requests.Prepare<"BI2">(AuctionBid{"77", "300"});
       },
       {"OK"},
       OpenSealedAuction},
      {"BI5",
       [] {
         State().Requests.Prepare<"BI5">(AuctionBid{"78", "5"});
       },
       {"6", "2026/06/01", "9:00"},
       OpenOpenAuction},
      {"V02", {}, {"OK"}, [] { Vote().Get(); }},
      {"V03", {}, {"OK"}, [] { Vote().Get(); }},
      {"U02",
       [] {
         State().Requests.Prepare<"U02">(ProfileChange{"新名前", "new999"});
       },
       {"12"},
       {}},
      {"U03", {}, {"OK", "500", "4"}, {}},
      {"UG1",
       [] {
         State().Requests.Prepare<"UG1">(GroupTexts{"新組織", {}, {}, {}});
       },
       {"55"},
       {}},
      {"UG2", {}, {"OK"}, {}},
      {"UG3", {}, {"OK"}, {}},
      {"UG5", [] { State().Requests.Prepare<"UG5">(QString("改名組織")); }, {"OK"}, {}},
      {"UG7", [] { State().Requests.Prepare<"UG7">(100.0); }, {"OK"}, {}},
      {"UG8", [] { State().Requests.Prepare<"UG8">(QString("次代表")); }, {"OK"}, {}},
      {"UG9", [] { State().Requests.Prepare<"UG9">(qint32{501}); }, {"OK"}, {}},
      {"UG10", {}, {"12.25", "8"}, {}},
      {"RA2",
       [] {
         State().Requests.Prepare<"RA2">(EntryRequestMemory{7, 3, 1234, "7"});
       },
       QStringList{"1", "3"} + Entry22(),
       {}},
      {"CP3",
       [] {
         State().Requests.Prepare<"CP3">(EntryRequestMemory{5, 20, 31, "7"});
       },
       {"5"},
       {}},
      {"OR3", [] { State().Requests.Prepare<"OR3">(OtherRaceEntry("OR3")); }, {"OK"}, {}},
      {"OR4", [] { State().Requests.Prepare<"OR4">(OtherRaceEntry("OR4")); }, {"OK"}, EnteredInAnotherLobby},
  };
  return cases;
}

// A login reply of member 12345 with its money and e-tickets; the servers' fields are left
// empty but the race-card ports, which are read from their whole text.
QStringList Login(const QString& money, const QString& eTickets) {
  QStringList f(248);
  // Every port of the directory, numbered from 1 as the login server sends them.
  for (const int port : {23, 25, 28, 30, 32, 34, 36}) f[port - 1] = "9000";
  for (int r = 0; r < 20; ++r)
    for (int k = 0; k < 5; ++k) f[37 + r * 10 + 2 * k] = "9000";
  f[0] = f[247] = "12345";
  f[1] = "ログイン名";
  f[2] = f[5] = f[7] = "0";
  f[8] = money;
  f[9] = eTickets;
  f[10] = "1";
  f[20] = "50";
  return f;
}

// The own profile: rank, group, name, silks, money and e-tickets, then the results.
QStringList Profile(const QString& money, const QString& eTickets) {
  QStringList f{"新人", "0", "", "0", "新しい名前", "a@b", "3", money, eTickets};
  for (int i = 10; i <= 29; ++i) f << "0";
  return f;
}

// A reply that carries the member's money, e-tickets or both. reply(money, eTickets)
// builds it; taken(value) is the money a money field of that value leaves; applied
// tells that the rest of the reply did what it does. Money that is a field of a
// record (a new horse's price) is read with it: one that is no number refuses the record.
struct Carrier {
  const char* code;
  std::function<void()> prepare;  // what the request is noted with, as in Case
  std::function<QStringList(const QString& money, const QString& eTickets)> reply;
  bool eTickets;
  std::function<double(double)> taken;
  std::function<bool(const QStringList& shown)> applied;
  bool inRecord = false;
};

// The first box shows the text; a reply not read whole is told after it.
bool Shows(const QStringList& shown, const QString& text) {
  return !shown.isEmpty() && shown[0].startsWith(text) &&
         shown.mid(1).count(QString::fromUtf8("通信エラー・再試行してください！")) == shown.size() - 1;
}

constexpr double kMoney = 1000;
constexpr qint32 kETickets = 3;

double Set(double value) { return value; }
// A price or fee is charged whole, halves to even.
double Charged(double value) { return kMoney - std::nearbyint(value); }
// So is a prize paid.
double Paid(double value) { return kMoney + std::nearbyint(value); }

// A race of the member's has started: the race window is open for its result.
void StartRace() { Deliver(Body("RA10", racetest::StartFields(true))); }

// The result of a race of the member's (with the class fields of a ranked race), paying the prize.
QStringList OwnRaceResult(const QString& prize, const QStringList& classes) {
  QStringList f;
  for (int place = 1; place <= 14; ++place)
    f << QString::number(place) << "2"
      << "60000"
      << "110"
      << "2.5";
  return f << prize << QStringList(20, "0") << classes << "0";
}

// The results box shows as won what was paid.
bool PrizeShown(const QStringList&) {
  const frmResultBox* box = ResultBox().IfLoaded();
  return box && box->lblPrize->text() == FormatMoney(State().Member.UserMoney - kMoney);
}

const std::vector<Carrier>& Carriers() {
  static const std::vector<Carrier> carriers = {
      {"L01",
       [] {
         State().Requests.Prepare<"L01">(LoginRequest{"taro", "pw1234", 1});
       },
       Login, true, Set, [](const QStringList&) { return State().Member.UserName == "ログイン名"; }},
      {"U01", {}, Profile, true, Set, [](const QStringList&) { return State().Member.UserName == "新しい名前"; }},
      {"U03",
       {},
       [](const QString& m, const QString& e) {
         return QStringList{"OK", m, e};
       },
       true,
       Set,
       // Done whatever its figures say: told so, the figures kept.
       [](const QStringList& shown) { return Shows(shown, "eチケットに交換しました！"); }},
      {"UG10",
       {},
       [](const QString& m, const QString& e) {
         return QStringList{m, e};
       },
       true,
       Set,
       // Done whatever its figures say: told so, the figures kept.
       [](const QStringList& shown) { return Shows(shown, "資金及びeチケットは指定の口座に移動しました！"); }},
      {"H03",
       {},
       [](const QString& m, const QString&) { return QStringList{"OK"} + NewHorse("31", m); },
       false,
       Charged,
       [](const QStringList&) { return State().OwnedHorses.FindSlot(31) != 0; },
       true},
      {"H04", [] { State().Requests.Prepare<"H04">(qint32{7}); },
       [](const QString& m, const QString&) {
         return QStringList{m, "7"};
       },
       false, Set, [](const QStringList&) { return State().OwnedHorses.FindSlot(7) == 0; }},
      {"BE2",
       {},
       [](const QString& m, const QString&) { return PlacedBets(m); },
       false,
       Set,
       [](const QStringList& shown) { return Shows(shown, "投票完了！"); }},
      {"BE3",
       {},
       [](const QString& m, const QString&) {
         return QStringList{m, "12"};
       },
       false,
       Set,
       // A collection whose money cannot be read is not said to be done.
       [](const QStringList& shown) { return Shows(shown, "換金しました　換金金額 : 120,000"); },
       true},
      {"CP3",
       [] {
         State().Requests.Prepare<"CP3">(EntryRequestMemory{5, 20, 31, "7"});
       },
       [](const QString& m, const QString&) { return QStringList{m}; }, false, Charged,
       [](const QStringList& shown) {
         return Shows(shown, "エントリー完了！") &&
                State().OwnedHorses.Horses[State().OwnedHorses.FindSlot(7)].CupRaceID == 31;
       }},
      {"RA16", StartRace,
       [](const QString& m, const QString&) {
         return OwnRaceResult(m, {"3", "40", "2", "55"});
       },
       false, Paid, PrizeShown},
      {"RA18", StartRace, [](const QString& m, const QString&) { return OwnRaceResult(m, {}); }, false, Paid,
       PrizeShown},
  };
  return carriers;
}

void DeliverMoney(const Carrier& c, const QString& money, const QString& eTickets) {
  if (c.prepare) c.prepare();
  testsupport::Asked(c.code);
  Deliver(Body(c.code, c.reply(money, eTickets)));
}

class MemberRequests : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetClientState();
    SettingsFolder() = settings.path();
    platform::ProgramClock::UseManualTime(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    InstallClient();
    MemberRecord& m = State().Member;
    m.UserNo = "12345";
    m.UserName = "馬主太郎";
    m.UserPassword = "pw1234";
    m.PaidMember = 1;
    m.UserMoney = kMoney;
    m.UserCoin = kETickets;
    m.UserGroupNo = 9;
    m.UserGroupName = "組織";
    m.UserGroupRole = 9;
    m.MaxManagedHorses = 50;
    State().Group.GroupFund = 5000;
    HorseRecord horse;
    horse.ID = 7;
    horse.Name = "ナナ";
    State().OwnedHorses.AddHorse(horse);
    platform::SetModalScript([this](QWidget* window) {
      if (auto* box = qobject_cast<frmMsgBox*>(window)) {
        shown << box->lblMsg->text();
        box->cmdNo->Click();
      } else if (qobject_cast<frmSendWaitBox*>(window)) {
        platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
        // A reply that never comes lets the wait run out, as it would for the member.
        if (!testsupport::WaitUntil([] { return SendWaitBoxIfLoaded() == nullptr; })) {
          platform::ProgramClock::Advance(kWaitTimeoutMs);
          EXPECT_TRUE(testsupport::WaitUntil([] { return SendWaitBoxIfLoaded() == nullptr; }));
        }
      }
    });
  }

  void TearDown() override {
    platform::SetModalScript(nullptr);
    platform::UnloadAllForms();
    testsupport::Drain();
    ResetClientState();
    platform::ProgramClock::UseRealTime();
  }

  // What the member's state and the auction windows hold now.
  static std::string Snapshot() {
    const MemberRecord& m = State().Member;
    QStringList s{QString::number(m.UserMoney, 'f', 2),
                  QString::number(m.UserCoin),
                  m.UserPassword,
                  m.UserName,
                  QString::number(m.UserSilk),
                  QString::number(m.UserGroupNo),
                  m.UserGroupName,
                  QString::number(m.UserGroupRole),
                  QString::number(State().Group.GroupFund, 'f', 2),
                  QString::number(State().OwnedHorses.HorseCount)};
    for (int slot = 1; slot <= kHorseSlots; ++slot) {
      const HorseRecord& h = State().OwnedHorses.Horses[slot];
      if (h.ID == 0) continue;
      s << QString("%1 %2 %3/%4 %5 %6 %7")
               .arg(h.ID)
               .arg(h.Name)
               .arg(h.EntryRacecourseNo)
               .arg(h.EntryRaceNo)
               .arg(h.CupRaceID)
               .arg(h.Status)
               .arg(h.BodyWeight);
    }
    if (frmBitHorse* w = BitHorse().IfLoaded()) s << w->grdGrid->TextMatrix(1, AuctionColumns::BidderCount);
    if (frmBitSuperHorse* w = BitSuperHorse().IfLoaded()) s << w->grdGrid->TextMatrix(1, OpenAuctionColumns::BidCount);
    return s.join('|').toStdString();
  }

  // The race window stays loaded for its replay; the member is back in the main window.
  static void AfterARace() {
    State().HorseRunOpen = -1;
    State().RaceMode = RaceWindowMode::Replay;
    State().ActiveFormName = FormName::MainScr;
  }

  QTemporaryDir settings;
  // The request of a case prepared as its window prepares it, and sent.
  static void Ask(const Case& c) {
    if (c.prepare) c.prepare();
    testsupport::Asked(c.code);
  }

  QStringList shown;
};

TEST_F(MemberRequests, RepliesSentWhileTheRaceWindowIsLoadedFollowTheServerAndCloseTheirBoxes) {
  testsupport::FakeServer server;
  QStringList codes;
  for (const Case& c : Cases()) codes << c.code;
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.code);
    SetUp();
    if (c.openWindow) c.openWindow();
    AfterARace();
    const std::string before = Snapshot();
    // The request goes out as its window sends it, on a connection of its own.
    QObject noWindow;
    QObject* window = WindowThatAsks();
    auto* socket = new platform::Winsock(window ? window : &noWindow);
    SetConnectionCodes(*socket, codes);
    QObject::connect(socket, &platform::Winsock::Connected, [&] {
      EXPECT_TRUE(SendWithEnd(*socket, Body(c.code, {"1", "12345", "pw1234"})).isEmpty());
    });
    QObject::connect(socket, &platform::Winsock::DataArrival, [&] { ReceiveData(*socket); });
    server.OnRequest(c.code, QStringList{Body(c.code, c.reply)});
    if (c.prepare) c.prepare();
    shown.clear();
    EXPECT_EQ(ConnectAndWait(*socket, "127.0.0.1", server.Port(), {}, 100), WaitStart::Done);
    // Money, e-tickets, horses, the fund or the bid count moved, or the member was told of the vote.
    EXPECT_TRUE(Snapshot() != before || !shown.isEmpty()) << "nothing happened";
    EXPECT_FALSE(shown.contains("通信エラー　　再試行してください！")) << shown.join(" / ").toStdString();
    EXPECT_EQ(SendWaitBoxIfLoaded(), nullptr);
    EXPECT_TRUE(OpenMsgBoxes().empty());
    EXPECT_FALSE(State().Requests.Waiting(c.code));
    TearDown();
  }
}

TEST_F(MemberRequests, AReplyActsOnceForTheRequestItAnswersAndNeverUnasked) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.code);
    const auto fresh = [&] {
      TearDown();
      SetUp();
      if (c.openWindow) c.openWindow();
      shown.clear();
    };

    // Unasked: nothing changes and nothing is shown.
    fresh();
    const std::string start = Snapshot();
    Deliver(Body(c.code, c.reply));
    EXPECT_EQ(Snapshot(), start) << "unasked";
    EXPECT_TRUE(shown.isEmpty()) << "unasked: " << shown.join(" / ").toStdString();

    // Repeated: the first reply acts, the second changes nothing and shows nothing.
    fresh();
    Ask(c);
    Deliver(Body(c.code, c.reply));
    const std::string once = Snapshot();
    const QStringList toldOnce = shown;
    EXPECT_TRUE(once != start || !toldOnce.isEmpty()) << "the first reply did nothing";
    Deliver(Body(c.code, c.reply));
    EXPECT_EQ(Snapshot(), once) << "repeated";
    EXPECT_EQ(shown, toldOnce) << "repeated";

    // After a refusal: the refusal is shown and what follows changes nothing.
    fresh();
    Ask(c);
    Deliver(Body(c.code, {"E", "受付できません"}));
    Deliver(Body(c.code, c.reply));
    EXPECT_EQ(Snapshot(), start) << "after a refusal";
    EXPECT_EQ(shown, QStringList{"受付できません"}) << "after a refusal";

    // Sent without what it was about: the reply it draws changes nothing and shows nothing.
    if (!c.prepare) continue;
    fresh();
    testsupport::Asked(c.code);
    EXPECT_NO_THROW(Deliver(Body(c.code, c.reply)));
    EXPECT_EQ(Snapshot(), start) << "unprepared";
    EXPECT_TRUE(shown.isEmpty()) << "unprepared: " << shown.join(" / ").toStdString();
    EXPECT_FALSE(State().Requests.Waiting(c.code)) << "unprepared";
  }
}

// Sixty answers to one purchase bring one horse and one message, never a stable full of horses never bought.
TEST_F(MemberRequests, ManyAnswersToOnePurchaseBringOneHorse) {
  testsupport::Asked("H03");
  for (int i = 0; i < 60; ++i) Deliver(Body("H03", QStringList{"OK"} + NewHorse(QString::number(100 + i))));
  EXPECT_EQ(State().OwnedHorses.HorseCount, 2);
  EXPECT_DOUBLE_EQ(State().Member.UserMoney, 900);
  EXPECT_EQ(shown.size(), 0);
}

// The time-out, the close of the connection, and the time of a wait the member stopped watching end what a
// request could still be answered.
TEST_F(MemberRequests, ARequestWhoseWaitEndsOrWhoseConnectionClosesIsAnsweredByNothing) {
  const struct {
    const char* name;
    std::function<void(platform::Winsock&)> end;
  } endings[] = {
      {"time-out", [](platform::Winsock&) { platform::ProgramClock::Advance(kWaitTimeoutMs); }},
      // "X" after the request went out leaves it answerable until its time runs out.
      {"cancel, then its time",
       [](platform::Winsock&) {
         SendWaitBoxIfLoaded()->ClickExit();
         EXPECT_TRUE(State().Requests.Waiting("BE3"));
         platform::ProgramClock::Advance(kWaitTimeoutMs);
       }},
      {"close", [](platform::Winsock& socket) { socket.Close(); }},
  };
  for (const auto& ending : endings) {
    SCOPED_TRACE(ending.name);
    SetUp();
    testsupport::FakeServer server;
    server.OnRequest("BE3", [](int, const QString&) {});
    platform::Winsock socket;
    SetConnectionCodes(socket, QStringList{"BE3"});
    QObject::connect(&socket, &platform::Winsock::Connected, [&] { (void)SendWithEnd(socket, Body("BE3", {"1"})); });
    platform::SetModalScript([&](QWidget* window) {
      if (auto* box = qobject_cast<frmMsgBox*>(window)) {
        shown << box->lblMsg->text();
        box->cmdNo->Click();
      } else if (qobject_cast<frmSendWaitBox*>(window)) {
        platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
        ASSERT_TRUE(testsupport::WaitUntil([] { return State().Requests.Waiting("BE3"); }));
        ending.end(socket);
        if (SendWaitBoxIfLoaded()) UnloadSendWaitBox();
      }
    });
    ConnectAndWait(socket, "127.0.0.1", server.Port(), {}, 100);
    EXPECT_FALSE(State().Requests.Waiting("BE3"));
    shown.clear();
    Deliver(Body("BE3", {"99999", "12"}));
    EXPECT_DOUBLE_EQ(State().Member.UserMoney, 1000);
    EXPECT_TRUE(shown.isEmpty());
    TearDown();
  }
}

TEST_F(MemberRequests, AFieldThatIsNoNumberKeepsMoneyAndETicketsAndTheRestOfTheReplyApplies) {
  for (const Carrier& c : Carriers()) {
    // E-tickets are whole: a fraction of one is no number of them either.
    for (const QString bad : {"abc", "", "1e3", "5e2", "12x", " 12", "1.2.3", "-", "2.5"}) {
      for (const bool inETickets : {false, true}) {
        if ((inETickets && !c.eTickets) || (!inETickets && bad == "2.5")) continue;
        SCOPED_TRACE(std::string(c.code) + (inETickets ? " e-tickets " : " money ") + '"' + bad.toStdString() + '"');
        TearDown();
        SetUp();
        shown.clear();
        DeliverMoney(c, inETickets ? "250" : bad, inETickets ? bad : "9");
        EXPECT_DOUBLE_EQ(State().Member.UserMoney, kMoney);
        EXPECT_EQ(State().Member.UserCoin, kETickets);
        EXPECT_NE(c.applied(shown), c.inRecord) << shown.join(" / ").toStdString();
      }
    }
  }
}

TEST_F(MemberRequests, ANumberIsTaken) {
  const struct {
    const char* text;
    double value;
    const char* eTicketsText;  // e-tickets are whole
    qint32 eTickets;
  } goods[] = {{"1234.5", 1234.5, "1234", 1234}, {"-5", -5, "-5", -5}, {"+7", 7, "+7", 7}, {"0", 0, "0", 0}};
  for (const Carrier& c : Carriers()) {
    for (const auto& good : goods) {
      SCOPED_TRACE(std::string(c.code) + " " + good.text);
      TearDown();
      SetUp();
      shown.clear();
      DeliverMoney(c, good.text, c.eTickets ? good.eTicketsText : "");
      // A balance may fall below 0; a price, fee or prize below 0 is no amount and moves no money,
      // nor is one with a fraction, never rounded into the whole amount it moves.
      const bool balance = c.taken(1) == 1;
      const bool amount = balance || (good.value >= 0 && good.value == std::floor(good.value));
      EXPECT_DOUBLE_EQ(State().Member.UserMoney, amount ? c.taken(good.value) : kMoney);
      EXPECT_EQ(State().Member.UserCoin, c.eTickets ? good.eTickets : kETickets);
      if (amount) {
        EXPECT_TRUE(c.applied(shown)) << shown.join(" / ").toStdString();
      }
    }
  }
}

}  // namespace
