// The directory link: the refusal of the announcement, whole or in pieces, a
// directory that is not there, and ending the course before the race.
#include "platform/cp932.h"
#include "tests/practice_server/server_fixture.h"
#include "tests/support/wait_until.h"

namespace testsupport {
namespace {

class DirectoryLinkTest : public ServerFixture {};

// An announcing link, connected to the fake directory, whose notices are collected.
class AnnouncedLink {
 public:
  explicit AnnouncedLink(FakeServer& directory) : arrivals(&link.PreRunWinsock1) {
    QObject::connect(&link, &marvane::practice::DirectoryLink::Notice, [this](const QString& text) { shown << text; });
    link.Open("127.0.0.1", directory.Port(), {"name", "1", "1000", "1", "h", "2020"});
  }
  marvane::practice::DirectoryLink link;
  ArrivalCounter arrivals;
  QStringList shown;
};

TEST_F(DirectoryLinkTest, OnlyARefusalOfTheAnnouncementIsShownAndOneWithoutItsTextIsAFailure) {
  AnnouncedLink announced(directory);
  ASSERT_TRUE(WaitUntil([&] { return directory.Requests().size() == 1; }));
  EXPECT_EQ(directory.Requests()[0], "PS1[^1.07[^name[^1[^1000[^1[^h[^2020[^");
  const QString failed = QString::fromUtf8("通信エラー･再試行してください！");
  const struct {
    const char* reply;
    QStringList shown;
  } cases[] = {
      {"PS1[^1[^fine[^", {}},
      {"PS4[^E[^no[^", {}},
      {"PS1[^E[^この名前は使用中です[^", {QString::fromUtf8("この名前は使用中です")}},
      {"PS1[^E[^", {failed}},
      {"PS1[^E[^[^", {failed}},
      {"PS1[^E", {failed}},
      {"PS1[^", {failed}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    announced.shown.clear();
    const int before = announced.arrivals.count;
    directory.SendText(0, FakeServer::Reply(QString::fromUtf8(c.reply)));
    ASSERT_TRUE(WaitUntil([&] { return announced.arrivals.count > before; }));
    EXPECT_EQ(announced.shown, c.shown);
  }
}

TEST_F(DirectoryLinkTest, ARefusalInPiecesIsShownOnceWhole) {
  AnnouncedLink announced(directory);
  ASSERT_TRUE(WaitUntil([&] { return directory.Requests().size() == 1; }));
  const QByteArray bytes =
      platform::EncodeCp932(FakeServer::Reply(QString::fromUtf8("PS1[^E[^この名前は使用中です[^")));
  const int insideText = static_cast<int>(bytes.indexOf("E[^")) + 5;  // inside the first character of the text
  const int insideMarker = static_cast<int>(bytes.size()) - 1;
  directory.SendPieces(0, bytes, {3, insideText, insideMarker}, [&] { return announced.arrivals.count; });
  EXPECT_EQ(announced.shown, QStringList{QString::fromUtf8("この名前は使用中です")});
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
