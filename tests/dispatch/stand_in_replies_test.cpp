// The stand-in world's replies are correct replies: every one it sends to the client's requests
// (the login, the records and rankings of every racecourse with the detail of every race they
// list, the profiles, the group, the auctions and questionnaires, the cup, the betting board and
// the practice courses) is read whole by the client's reader of its code, with the windows it
// writes into open and its request noted, as the broken-reply property hands its samples over.
#include <gtest/gtest.h>

#include <QTcpSocket>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "client/dispatch/dispatch.h"
#include "client/dispatch/receive.h"
#include "client/dispatch/received_message.h"
#include "client/records/frm_result_detail.h"
#include "client/records/frm_result_info.h"
#include "client/state/client_state.h"
#include "common/framing.h"
#include "common/msg_box.h"
#include "platform/cp932.h"
#include "platform/modal.h"
#include "tests/dispatch/whole_reply_samples.h"
#include "tests/support/asked.h"
#include "tests/support/client_teardown.h"
#include "tests/support/stand_in_world.h"
#include "tests/support/wait_until.h"

using namespace marvane;

namespace {

// The world is a Python process: on a busy machine it starts and answers slowly.
constexpr int kGenerousMs = 120000;

// Every field of a message, its code first.
QStringList Fields(const QString& message) {
  FieldReader reader(message);
  QStringList fields;
  while (!reader.IsEmpty()) fields << reader.Next();
  return fields;
}

const samples::Sample& SampleOf(const std::string& name) {
  for (const samples::Sample& s : samples::All())
    if (s.name == name) return s;
  throw std::out_of_range(name);
}

class StandInReplies : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(world_.Port(), 0) << "the stand-in world did not start";
    login_ = Ask(world_.Port(), {"L01", "1", "1.12", "member", "pass1234", "1"}, 2);
    ASSERT_EQ(login_.size(), 2u);
    directory_ = Fields(login_.front());
  }

  // The messages of the replies to one request sent to a service of the world, until `replies` came.
  static std::vector<QString> Ask(quint16 port, const QStringList& request, int replies = 1) {
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    MessageBuilder builder(request.front());
    for (const QString& field : request.mid(1)) builder.Add(field);
    socket.write(platform::EncodeCp932(*builder.Framed()));
    QByteArray received;
    const QByteArray end = platform::EncodeCp932(MessageTerminator);
    EXPECT_TRUE(testsupport::WaitUntil(
        [&] {
          received += socket.readAll();
          return received.count(end) >= replies || socket.state() == QAbstractSocket::UnconnectedState;
        },
        kGenerousMs));
    MessageBuffer buffer;
    buffer.Append(platform::DecodeCp932(received));
    std::vector<QString> messages;
    while (const auto message = buffer.TakeMessage()) messages.push_back(*message);
    return messages;
  }

  // The port of a service as the login's directory gives it (the field's number from 1).
  quint16 Port(int field) const { return static_cast<quint16>(directory_.value(field).toUInt()); }
  QString MemberNo() const { return directory_.value(1); }

  // A fresh client, logged in, with the message boxes it shows collected and every window it
  // shows modally closed at once.
  void StartClient() {
    samples::StartLoggedIn(settings_.path());
    shown_.clear();
    detailsShown_ = 0;
    platform::SetModalScript([this](QWidget* window) {
      if (auto* box = qobject_cast<frmMsgBox*>(window)) {
        shown_ << box->lblMsg->text();
        box->cmdNo->Click();
        return;
      }
      if (qobject_cast<frmResultDetail*>(window)) ++detailsShown_;
      window->hide();
    });
  }

  // Hands the world's reply to the client as the sample of its kind is handed: its windows open
  // and its request noted, or, where prepare does both for this reply, its request of its code.
  // What is wrong with it, for a failure; nothing when it was read whole.
  QString Delivered(const QString& text, const std::string& sample, const std::function<void()>& prepare = {}) {
    const samples::Sample& s = SampleOf(sample);
    if (s.open && !prepare) s.open();
    shown_.clear();
    if (prepare) {
      prepare();
      testsupport::Asked(s.code);
    } else if (s.ask) {
      s.ask();
    }
    ReceivedMessage message(text, nullptr);
    RouteMessage(message);
    QStringList faults;
    if (message.Unread()) faults << "not read whole";
    if (shown_.contains(TransferFaultText())) faults << "told it could not be read";
    return faults.isEmpty() ? QString() : faults.join(", ") + ": " + text.left(300);
  }

  // Asks the world and hands its one reply over; the reply is to be an answer, not a refusal.
  void Check(quint16 port, const QStringList& request, const std::string& sample = {}) {
    SCOPED_TRACE(request.join(' ').toStdString());
    const std::vector<QString> replies = Ask(port, request);
    ASSERT_EQ(replies.size(), 1u);
    const QStringList fields = Fields(replies.front());
    ASSERT_NE(fields.value(1), "E") << replies.front().toStdString();
    StartClient();
    EXPECT_EQ(Delivered(replies.front(), sample.empty() ? request.front().toStdString() : sample).toStdString(), "");
    testsupport::EndClientTest();
  }

  testsupport::StandInWorld world_{QStringLiteral(MARVANE_PYTHON3), QStringLiteral(MARVANE_FAKE_LOGIN_SCRIPT)};
  std::vector<QString> login_;
  QStringList directory_;
  QTemporaryDir settings_;
  QStringList shown_;
  int detailsShown_ = 0;
};

TEST_F(StandInReplies, TheLoginIsReadWhole) {
  StartClient();
  EXPECT_EQ(Delivered(login_.front(), "L01"), QString());
  testsupport::EndClientTest();
  StartClient();
  EXPECT_EQ(Delivered(login_.back(), "L01A"), QString());
  testsupport::EndClientTest();
}

// The result list of every racecourse, and the detail of every race it lists, cup races included.
TEST_F(StandInReplies, EveryResultListAndEveryRaceDetailIsReadWhole) {
  const quint16 info = Port(23);
  for (int racecourse = 1; racecourse <= kRacecourseCount; ++racecourse) {
    SCOPED_TRACE(racecourse);
    const bool cup = racecourse == kRacecourseCount;
    const ResultWindow mode = cup ? ResultWindow::Cup : ResultWindow::Racecourses;
    const auto list = [&]() -> ResultListForm& {
      if (cup) return *CupResultInfo().Get();
      return *ResultInfo().Get();
    };
    const std::vector<QString> lists = Ask(info, {"RH1", "1", QString::number(racecourse), "0"});
    ASSERT_EQ(lists.size(), 1u);
    StartClient();
    ASSERT_EQ(Delivered(lists.front(), "RH1", [&] { list().AskedRacecourseNo = static_cast<qint16>(racecourse); }),
              QString());
    const int rows = list().grdRace->Rows() - 1;
    ASSERT_GT(rows, 0);
    for (int row = 1; row <= rows; ++row) {
      const QString raceNo = list().grdRace->TextMatrix(row, 0);
      SCOPED_TRACE(raceNo.toStdString());
      const std::vector<QString> details = Ask(info, {"RH2", "1", QString::number(racecourse), raceNo});
      ASSERT_EQ(details.size(), 1u);
      const int before = detailsShown_;
      EXPECT_EQ(Delivered(details.front(), "RH2",
                          [&] {
                            State().Requests.Prepare<"RH2">(
                                ResultDetailRequest{mode, static_cast<qint16>(racecourse), raceNo.toInt()});
                          }),
                QString());
      EXPECT_EQ(detailsShown_, before + 1) << "no detail shown";
    }
    testsupport::EndClientTest();
  }
}

TEST_F(StandInReplies, TheRecordsRankingsAndProfilesAreReadWhole) {
  const quint16 info = Port(23);
  for (const char* code :
       {"TR1",  "TR2", "TR3", "TR4", "TR5", "TR6", "TR7", "TR9", "TR10", "TR11", "TR12", "TR13", "TR14",
        "TR15", "MT1", "MT2", "MT3", "MT4", "MT5", "MT6", "MT7", "MT8",  "MT9",  "MT10", "MT11", "TF1"})
    Check(info, {code, "1"});
  Check(info, {"U01", "1", MemberNo(), "pass1234"});
  Check(info, {"H01", "1", MemberNo(), "pass1234"});
  // The other owners of the world, and the member as another sees him.
  for (const QString& owner : {QString("90001"), QString("90002"), QString("90003"), MemberNo()})
    Check(info, {"U04", "1", owner});
}

TEST_F(StandInReplies, TheGroupAuctionsQuestionnairesCupBoardAndCoursesAreReadWhole) {
  // The member founds a group of his own, then opens it and its member list; another group is looked up
  // by a name its ranking lists.
  Check(Port(30), {"UG1", "1", MemberNo(), "pass1234", "新星組", "よろしく", "", ""});
  Check(Port(30), {"UG4", "1", MemberNo(), "pass1234"});
  Check(Port(30), {"UG6", "1", MemberNo(), "pass1234"});
  const std::vector<QString> groups = Ask(Port(23), {"TR6", "1"});
  ASSERT_EQ(groups.size(), 1u);
  Check(Port(30), {"UG12", "1", Fields(groups.front()).value(2)});
  for (const char* code : {"BI1", "BI3", "BI4", "BI6", "V01"}) Check(Port(34), {code, "1", MemberNo()});
  for (const char* code : {"CP1", "CP5"}) Check(Port(36), {code, "1"});
  Check(Port(37 + 4 * 10 + 7), {"BE1", "1"});
  Check(Port(32), {"PR4", "1"});
}

// The race card of the race of the day, the other lobbies' list of every racecourse, the lobby list,
// the stable's purchase and the moves of money: a racecourse without a race today refuses, and its refusal is no answer
// to check.
TEST_F(StandInReplies, TheRaceCardOtherLobbiesLobbyListAndPurchaseAreReadWhole) {
  int cards = 0;
  for (int racecourse = 1; racecourse <= kRacecourseCount; ++racecourse) {
    SCOPED_TRACE(racecourse);
    const quint16 card = Port(37 + (racecourse - 1) * 10 + 1);
    const std::vector<QString> replies = Ask(card, {"RA1", "1", QString::number(racecourse)});
    ASSERT_EQ(replies.size(), 1u);
    if (Fields(replies.front()).value(1) == "E") continue;
    ++cards;
    StartClient();
    EXPECT_EQ(Delivered(replies.front(), "RA1").toStdString(), "");
    testsupport::EndClientTest();
  }
  EXPECT_GT(cards, 0);
  Check(Port(37 + 2 * 10 + 9), {"OR1", "1"});
  Check(Port(25), {"R01", "1"});
  Check(Port(28), {"H03", "1", MemberNo(), "pass1234", "3", "1", "1"});
  // Money and an e-ticket sent to another owner.
  Check(Port(30), {"UG10", "1", MemberNo(), "pass1234", "90001", "", "1", "1"});
}

}  // namespace
