// Entries, withdrawals and pre-race comments as the racers' clients see them.
#include <QFile>

#include "common/error_log.h"
#include "platform/clock.h"
#include "platform/cp932.h"
#include "tests/practice_server/server_fixture.h"
#include "tests/support/wait_until.h"

namespace testsupport {
namespace {

using marvane::race::kRunnerCount;

class EntriesTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    StartServer(1000);
  }
  // The record of a lane in the last race information the racer received.
  static QStringList RowOf(const FakeRacer& racer, int lane) { return racer.Last("PR1").mid(5 + (lane - 1) * 24, 24); }
};

TEST_F(EntriesTest, RefusalsComeInTheRequestsLanguageAlsoWhenALaterFieldCannotBeRead) {
  FakeRacer& racer = Connect("10.0.0.1");
  // Field 36 gets a value wider than its field, so the entry cannot be read past that point.
  const auto unreadable = [](qint16 language) {
    QStringList fields = EntryFields(55, language);
    fields[36] = "99999999";  // basic speed, wider than its field
    return fields;
  };
  const char* japanese = "通信エラー･再試行してください！";
  const char* english = "Data transfer fault, please login again !";
  struct Case {
    QStringList fields;
    const char* text;
  };
  // Language 1 gets the Japanese refusal and language 2 the English one. The same holds when a
  // later field is unreadable, so the language is taken before the bad field.
  for (const Case& c : {Case{EntryFields(0, 1), japanese}, Case{EntryFields(0, 2), english},
                        Case{unreadable(1), japanese}, Case{unreadable(2), english}}) {
    Enter(racer, c.fields);
    EXPECT_EQ(racer.Last("PR1"), (QStringList{"E", QString::fromUtf8(c.text)})) << c.fields.join('|').toStdString();
  }
  // Member 55 never entered, so the comment is refused, in English because the first field is 2.
  racer.Send("RA5", {"2", "55", "hello"});
  ASSERT_TRUE(WaitUntil([&] { return racer.Count("RA5") == 1; }));
  EXPECT_EQ(racer.Last("RA5"), (QStringList{"E", "You have not horse registered this race !"}));
}

TEST_F(EntriesTest, AnUnreadableCommentRequestIsLoggedAndRefused) {
  FakeRacer& racer = Connect("10.0.0.1");
  // With an unreadable first field, the refusal falls back to the English text, and an entry is
  // written to the error log.
  racer.Send("RA5", {"99999", "1", "hi"});
  ASSERT_TRUE(WaitUntil([&] { return racer.Count("RA5") == 1; }));
  EXPECT_EQ(racer.Last("RA5"), (QStringList{"E", "Data transfer fault, please login again !"}));
  QFile log(marvane::ErrorLogPath());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(platform::DecodeCp932(log.readAll()).contains(QString::fromUtf8("会員トレセンスタートErr_RaceTip - 0")));
}

TEST_F(EntriesTest, AMemberWhoEntersAgainKeepsTheLaneAndTheFieldsAreRefreshed) {
  FakeRacer& racer = Entered(11, "10.0.0.1");
  const int lane = LaneOf(11);
  // The clock moves on a second, so the second entry is not refused by the once-a-second rule
  // tested below.
  platform::ProgramClock::Advance(1000);
  Enter(racer, EntryFields(11, 1, QString::fromUtf8("ニバンメ"), QString::fromUtf8("ベツノウマ")));
  EXPECT_EQ(LaneOf(11), lane);
  // The two names given to EntryFields appear as fields 4 and 14 of the lane's record. For lane 3,
  // that record starts at field 5 + 2 × 24 = 53.
  EXPECT_EQ(RowOf(racer, lane)[4], QString::fromUtf8("ニバンメ"));
  EXPECT_EQ(RowOf(racer, lane)[14], QString::fromUtf8("ベツノウマ"));
}

TEST_F(EntriesTest, AnEntrySentAgainAndAgainReachesTheOtherEntrantsOnceASecond) {
  FakeRacer& other = Entered(13, "10.0.0.2");
  FakeRacer& looping = Entered(14, "10.0.0.1");
  const int infosBefore = other.Count("PR1");
  const auto burst = [&looping](int times) {
    QByteArray bytes;
    // All copies go in a single send, so every one arrives within the same second of the program
    // clock.
    for (int i = 0; i < times; ++i) bytes += platform::EncodeCp932("PR1[^" + EntryFields(14).join("[^") + "[^{`");
    looping.SendRaw(bytes);
  };
  // What the other entrant has been sent until now arrives before the answer to its own comment.
  const auto settleOther = [&other] {
    const int before = other.Count("RA5");
    other.Send("RA5", {"1", "13", "x"});
    ASSERT_TRUE(WaitUntil([&] { return other.Count("RA5") > before; }));
  };

  platform::ProgramClock::Advance(1000);
  burst(20);
  ASSERT_TRUE(WaitUntil([&] { return looping.Count("PR1") == 1 + 20; }));
  int refused = 0;
  // Of 20 identical entries in one second, the first is taken and 19 are refused. The other
  // entrant is sent one race information, not 20.
  for (const QStringList& m : looping.All("PR1")) refused += m.value(1) == "E";
  EXPECT_EQ(refused, 19);
  settleOther();
  EXPECT_EQ(other.Count("PR1"), infosBefore + 1);

  platform::ProgramClock::Advance(1000);
  // A second later, a single resend reaches the other entrant again, giving infosBefore + 2.
  burst(1);
  ASSERT_TRUE(WaitUntil([&] { return looping.Count("PR1") == 1 + 20 + 1; }));
  settleOther();
  EXPECT_EQ(other.Count("PR1"), infosBefore + 2);
}

TEST_F(EntriesTest, MessagesArrivingTogetherAreHandledInOrderAndAPartOneWaitsForItsEnd) {
  FakeRacer& racer = Connect("10.0.0.1");
  QString both = "PR1[^" + EntryFields(12).join("[^") + "[^{`RA5[^1[^12[^" + QString::fromUtf8("よろしく") + "[^{`RA5";
  racer.SendRaw(platform::EncodeCp932(both));
  ASSERT_TRUE(WaitUntil([&] { return racer.Count("RA5") == 1; }));
  EXPECT_EQ(racer.Messages()[0][0], "PR1");
  // The PR1 answer comes first. The comment's answer is "1" and the lane of member 12.
  EXPECT_EQ(racer.Last("RA5"), (QStringList{"1", QString::number(LaneOf(12))}));
  racer.SendRaw("A[^1[^12[^ok[^{`");
  ASSERT_TRUE(WaitUntil([&] { return racer.Count("RA5A") == 1; }));
  EXPECT_EQ(Server().Race().Runners[LaneOf(12)].RaceTipText, "ok");
}

TEST_F(EntriesTest, TheFifteenthMemberFindsTheRegisterFull) {
  // kRunnerCount members fill every lane. The next entry, with language 2, is refused in English.
  for (int member = 1; member <= kRunnerCount; ++member) Entered(member, QString("10.0.1.%1").arg(member));
  FakeRacer& late = Connect("10.0.2.1");
  Enter(late, EntryFields(99, 2));
  EXPECT_EQ(late.Last("PR1"), (QStringList{"E", "Register full !"}));
}

TEST_F(EntriesTest, NamesInJapaneseAreMaskedForEnglishClientsOnly) {
  FakeRacer& japanese = Entered(21, "10.0.0.1");
  FakeRacer& english = Connect("10.0.0.2");
  Enter(english, EntryFields(22, 2));
  const int lane = LaneOf(21);
  // The Japanese client sees the Japanese name. The English client sees "Other language" in both
  // name fields.
  EXPECT_EQ(RowOf(japanese, lane)[4], QString::fromUtf8("オーナー"));
  EXPECT_EQ(RowOf(english, lane)[4], "Other language");
  EXPECT_EQ(RowOf(english, lane)[14], "Other language");
  // The English client's own comment in plain letters stays readable.
  english.Send("RA5A", {"2", "22", "GoGo"});
  ASSERT_TRUE(WaitUntil([&] { return english.Count("RA5A") == 1 && japanese.Count("RA8") == 1; }));
  EXPECT_EQ(english.Last("RA5A"), (QStringList{"1", QString::number(LaneOf(22))}));
  // Field 17 of the RA8 record carries the comment text.
  EXPECT_EQ(japanese.Last("RA8")[17], "GoGo");
}

TEST_F(EntriesTest, ACommentThatFailsTheCheckIsRefusedWithTheChecksText) {
  FakeRacer& racer = Entered(31, "10.0.0.1");
  // The three checks: 51 characters is too long, and '[' and '{' are refused. Each refusal starts
  // with "Race tips".
  for (const QString& comment : {QString(51, 'a'), QStringLiteral("a[b"), QStringLiteral("a{b")}) {
    const int before = racer.Count("RA5");
    racer.Send("RA5", {"2", "31", comment});
    ASSERT_TRUE(WaitUntil([&] { return racer.Count("RA5") > before; }));
    EXPECT_EQ(racer.Last("RA5").value(0), "E") << comment.toStdString();
    EXPECT_TRUE(racer.Last("RA5").value(1).startsWith("Race tips")) << racer.Last("RA5").value(1).toStdString();
  }
  // A refused comment sends no RA8 to anyone and leaves the lane's text empty.
  EXPECT_EQ(racer.Count("RA8"), 0);
  EXPECT_EQ(Server().Race().Runners[LaneOf(31)].RaceTipText, "");
}

TEST_F(EntriesTest, AWithdrawalForAnotherConnectionsLaneChangesNothing) {
  FakeRacer& owner = Entered(41, "10.0.0.1");
  FakeRacer& other = Entered(42, "10.0.0.2");
  // The other member tries to withdraw and comment on member 41's lane. The lane's EntryState
  // stays 2.
  other.Send("PR2", {"1", "41"});
  other.Send("RA5", {"1", "41", QString::fromUtf8("やあ")});
  ASSERT_TRUE(WaitUntil([&] { return other.Count("RA5") == 1; }));
  EXPECT_EQ(other.Last("RA5").value(0), "E");
  EXPECT_EQ(Server().Race().Runners[LaneOf(41)].EntryState, 2);
  // The owner's own comment: its record comes back, after anything the other's requests sent it.
  owner.Send("RA5", {"1", "41", QString::fromUtf8("よし")});
  ASSERT_TRUE(WaitUntil([&] { return owner.Count("RA5") == 1; }));
  ASSERT_EQ(owner.Count("RA8"), 1);
  EXPECT_EQ(owner.Last("RA8")[17], QString::fromUtf8("よし"));
}

TEST_F(EntriesTest, EntriesDuringTheRaceAreRefused) {
  FakeRacer& racer = Entered(51, "10.0.0.1");
  // This starts the race, after which entries and comments get the "racing" refusals.
  Server().cmdRun_Click();
  FakeRacer& late = Connect("10.0.0.2");
  Enter(late, EntryFields(52));
  EXPECT_EQ(late.Last("PR1"), (QStringList{"E", QString::fromUtf8("レース進行中　しばらくお待ちください！")}));
  racer.Send("RA5", {"2", "51", "hi"});
  ASSERT_TRUE(WaitUntil([&] { return racer.Count("RA5") == 1; }));
  EXPECT_EQ(racer.Last("RA5"), (QStringList{"E", "Racing now, please wait a minute !"}));
}

TEST_F(EntriesTest, EachTakenEntryTellsHowManyMembersAreEnteredNow) {
  QList<int> counts;
  QObject::connect(&Server(), &marvane::practice::PracticeServer::Entered, [&counts](int n) { counts << n; });
  FakeRacer& first = Entered(61, "10.0.0.1");
  FakeRacer& second = Entered(62, "10.0.0.2");
  FakeRacer& refused = Connect("10.0.0.3");
  Enter(refused, EntryFields(0));
  // Member 0 is refused and not counted, so the signal has fired only for the two taken entries.
  EXPECT_EQ(counts, (QList<int>{1, 2}));
  // Entering again counts the member once; a withdrawn member no longer counts.
  platform::ProgramClock::Advance(1000);
  Enter(first, EntryFields(61));
  second.Send("PR2", {"1", "62"});
  ASSERT_TRUE(WaitUntil([&] { return first.Count("RA8") == 1; }));
  Entered(63, "10.0.0.4");
  // Entering again emits 2, not 3. The withdrawal emits nothing, and the new member 63 makes 2
  // again, with 61 and 63 entered.
  EXPECT_EQ(counts, (QList<int>{1, 2, 2, 2}));
}

}  // namespace
}  // namespace testsupport
