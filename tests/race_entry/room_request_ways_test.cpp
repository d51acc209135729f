// The waiting room's pre-race comment, answered straight and after the member
// stopped watching its wait: the room left open, left by its own 閉じる or by
// the window system, the comment asked again, the room left and joined again,
// and another request to the server that owes the answer. A live race's room
// asks its racecourse's race-card server; a practice course's room asks the
// course on the connection it joined by. Each room is joined on the scripted
// fake server as the member joins it: 本馬場入場 for the live race, the
// practice list's join for a course.
#include <QAction>
#include <QLineEdit>

#include "client/race_entry/frm_pre_run.h"
#include "tests/race_entry/entry_harness.h"
#include "tests/support/request_ways.h"

using namespace marvane;
using testsupport::Body;
using testsupport::RequestCase;
using testsupport::Way;

namespace {

class RoomRequestWays : public entrytest::EntryHarness, public ::testing::WithParamInterface<testsupport::CaseWay> {
 protected:
  void SetUp() override {
    EntryHarness::SetUp();
    InstallPracticeCourses();
    Answer("RA6", entrytest::WaitingRoomBody());
    Answer("PR1", entrytest::PracticeRoomBody());
    // A card asked of the race-card server that owes the comment's answer, were it sent.
    Answer("RA1", entrytest::CardBody(entrytest::HeaderFields(), entrytest::Starters(), {}));
    tip = "いくぞ";
    otherWindow = [this](QWidget* w) {
      if (auto* room = qobject_cast<frmWaitRacing*>(w)) {
        // The room stands open beside the steps of the case rather than inside the join's
        // wait: what the member does in it is the same.
        room->hide();
      } else if (auto* editor = qobject_cast<frmRaceTip*>(w)) {
        ++editors;
        editor->txtRemark->setText(tip);
        editor->cmdConfirm_Click();
      }
    };
  }

  std::vector<RequestCase> Cases();

  testsupport::WayOutcome RunWay(const RequestCase& c, Way way) {
    return testsupport::RunRequestWay(server, c, way, whileWaiting, shown);
  }

  // The room of racecourse 5's race 7, joined by 本馬場入場.
  void JoinLive() {
    Main()->SelectRacecourse(5);
    Main()->picPreRun_Click();
    ShowRoom();
  }
  // The room of the practice course on the fake server, joined from the practice list.
  void JoinPractice() {
    Main();
    frmPreRun* list = PreRun().Get();
    list->FormLoad();
    State().ActiveFormName = FormName::PreRun;
    list->txtIPAddress->setText("127.0.0.1");
    list->txtPort->setText(QString::number(server.Port()));
    list->cmdConfirm_Click();
    ShowRoom();
  }
  static void ShowRoom() {
    if (frmWaitRacing* room = WaitRacing().IfLoaded()) room->show();
  }

  // The member's next action: another comment typed into the room's comment menu while the first
  // is still answered. No editor comes up for a comment that is not to be sent.
  std::function<void()> CommentAgain() {
    return [this] {
      tip = "二度目";
      const int before = editors;
      if (frmWaitRacing* room = WaitRacing().IfLoaded()) room->mnuRemark->trigger();
      EXPECT_EQ(editors, before) << "an editor came up while the comment is still answered";
    };
  }

  int editors = 0;  // the comment editors shown
  QString tip;      // the comment the member types
};

std::vector<RequestCase> RoomRequestWays::Cases() {
  const auto room = [] { return WaitRacing().IfLoaded(); };
  const auto comment = [room] {
    if (frmWaitRacing* r = room()) r->mnuRemark->trigger();
  };
  const auto leave = [room] { room()->mnuExit->trigger(); };
  // The room's own row 3 as the join brought it: the comment's answer writes nothing into any
  // room, the server's row update brings the new comment.
  const auto ownRowAsJoined = [room] {
    ASSERT_NE(room(), nullptr);
    EXPECT_EQ(room()->Rows.lblLastFiveResult[3]->text(), entrytest::Starters()[2].tip);
    EXPECT_EQ(room()->Rows.lblHorseName[3]->text(), entrytest::Starters()[2].horse);
  };
  return {
      {.name = "RA5A_live_comment",
       .code = "RA5A",
       .answer = Body("RA5A", {"1"}),
       .open = [this] { JoinLive(); },
       .ask = comment,
       .window = room,
       .close = leave,
       .next = CommentAgain(),
       .showsOneSubject = ownRowAsJoined,
       .showsNothingLate = ownRowAsJoined,
       // The room has no other request to racecourse 5's race-card server; the race card asks it
       // for its card, once the member has left the room (the room is modal while it stands).
       .sameService =
           [leave] {
             leave();
             RacingInfo().Get()->cmdRacecourse_Click(5);
           },
       .sameServiceCode = "RA1"},
      // A course's comment goes out on the connection the member joined by, and the course answers
      // it there. The course owes that answer when the member joins it again: the join shows the
      // comment's wait again and sends nothing, so no room opens again before the answer, and the
      // comment asked there finds no room. The room has no other request to the course.
      {.name = "RA5A_practice_comment",
       .code = "RA5A",
       .answer = Body("RA5A", {"1", "3"}),
       .open = [this] { JoinPractice(); },
       .ask = comment,
       .window = room,
       .close = leave,
       .next = CommentAgain(),
       .showsOneSubject = ownRowAsJoined,
       .showsNothingLate =
           [room, ownRowAsJoined] {
             if (room()) ownRowAsJoined();
           }},
  };
}

REQUEST_WAYS_TEST(RoomRequestWays, "waiting_room", "RA5A_live_comment", "RA5A_practice_comment");
SAME_SERVICE_WAYS_TEST(RoomRequestWays, "RA5A_live_comment");

}  // namespace
