// The directory link: the refusal of the announcement, a directory that is
// not there, and ending the course before the race.
#include "tests/practice_server/server_fixture.h"
#include "tests/support/wait_until.h"

namespace testsupport {
namespace {

class DirectoryLinkTest : public ServerFixture {};

TEST_F(DirectoryLinkTest, OnlyARefusalOfTheAnnouncementIsShownEachArrivalOnItsOwn) {
  marvane::practice::DirectoryLink link;
  QStringList shown;
  QObject::connect(&link, &marvane::practice::DirectoryLink::Notice, [&](const QString& text) { shown << text; });
  link.Open("127.0.0.1", directory.Port(), {"name", "1", "1000", "1", "h", "2020"});
  ASSERT_TRUE(WaitUntil([&] { return directory.Requests().size() == 1; }));
  EXPECT_EQ(directory.Requests()[0], "PS1[^1.07[^name[^1[^1000[^1[^h[^2020[^");
  ArrivalCounter arrivals(&link.PreRunWinsock1);
  const QStringList replies = {"PS1[^1[^fine[^", "PS4[^E[^no[^", QString::fromUtf8("PS1[^E[^この名前は使用中です[^"),
                               "PS1[^E[^"};
  for (int i = 0; i < replies.size(); ++i) {
    directory.SendText(0, FakeServer::Reply(replies[i]));
    ASSERT_TRUE(WaitUntil([&] { return arrivals.count == i + 1; }));
  }
  EXPECT_EQ(shown, (QStringList{QString::fromUtf8("この名前は使用中です"), ""}));
}

TEST_F(DirectoryLinkTest, AnUnreachableDirectoryIsShownAndTheCourseStillRuns) {
  // A port held but not listened on: connections to it are refused, and nobody else can take it meanwhile.
  QTcpSocket held;
  ASSERT_TRUE(held.bind(QHostAddress::LocalHost, 0));
  qputenv("MARVANE_DIRECTORY_PORT", QByteArray::number(held.localPort()));
  StartServer(1000);
  ASSERT_TRUE(WaitUntil([&] { return !notices.isEmpty(); }));
  EXPECT_EQ(notices, QStringList{QString::fromUtf8("通信エラー･再試行してください！")});
  FakeRacer& racer = Entered(111, "10.0.0.1");
  StartAndCount();
  RunToEnd();
  EXPECT_TRUE(WaitUntil([&] { return racer.Count("PR3") == 1; }));
}

TEST_F(DirectoryLinkTest, TheExitButtonBeforeTheRaceTellsTheDirectoryAndNoRacer) {
  StartServer(1000);
  FakeRacer& racer = Entered(121, "10.0.0.1");
  const size_t before = racer.Messages().size();
  Server().Exit();
  EXPECT_TRUE(Server().HasEnded());
  ASSERT_TRUE(WaitUntil([&] { return DirectoryCodes().size() == 2 && !racer.IsConnected(); }));
  EXPECT_EQ(DirectoryCodes(), (QStringList{"PS1", "PS3"}));
  EXPECT_EQ(racer.Messages().size(), before);
}

}  // namespace
}  // namespace testsupport
