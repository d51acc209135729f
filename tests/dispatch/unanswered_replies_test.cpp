// A reply to one of the member's requests that ends before its status (its
// code alone, its status cut off, or an error mark without its text) answers
// nothing: it takes the request's note, changes nothing the member has or
// sees, and the member is told the request failed as when the wait runs out.
// The next whole reply then does what it always does.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <string>

#include "client/dispatch/dispatch.h"
#include "client/dispatch/received_message.h"
#include "client/main/frm_main_scr.h"
#include "client/members/frm_vote.h"
#include "client/race_entry/frm_cup_register.h"
#include "client/race_entry/frm_racing_info.h"
#include "client/records/frm_result_info.h"
#include "client/stable/frm_bit_horse.h"
#include "client/state/client_state.h"
#include "common/msg_box.h"
#include "fuzz/whole_property.h"
#include "platform/modal.h"
#include "tests/dispatch/whole_reply_samples.h"
#include "tests/support/asked.h"
#include "tests/support/client_teardown.h"
#include "tests/support/message_body.h"

using namespace marvane;
using testsupport::Asked;
using testsupport::Body;

namespace {

void Deliver(const QString& body) {
  ReceivedMessage message(body, nullptr);
  RouteMessage(message);
}

void DeliverSample(const char* name, int version) {
  for (const samples::Sample& s : samples::All())
    if (s.name == name) return samples::Deliver(s.code, s.reply(version));
  FAIL() << name;
}

// The keys whose values or rows differ, for a failure message.
std::string Changed(const wholeproperty::Picture& a, const wholeproperty::Picture& b) {
  QStringList keys;
  for (const auto& [key, value] : b.values)
    if (!a.values.count(key) || a.values.at(key) != value) keys << key + ": " + value;
  for (const auto& [key, rows] : b.lists)
    if (!a.lists.count(key) || a.lists.at(key) != rows) keys << key + ": " + rows.join("; ");
  return keys.join("\n").toStdString();
}

// An entry or cancel of horse 101 in race 1234 of racecourse 3, at fee 20.
OtherRaceRequest OtherRaceAsked(const char* code) { return {code, {3, 1234}, "1234", "101", "ハヤテ", 20}; }

const QString kTimeOut = QString::fromUtf8("通信エラー　　再試行してください！");

QStringList CupStandings(int rows) {
  QStringList fields{"0"};
  for (int row = 1; row <= rows; ++row)
    fields << QString("ハヤテ%1").arg(row) << "馬主花子"
           << "A"
           << "組"
           << "120"
           << "1-0-0"
           << "1:35.2";
  return fields;
}

struct Case {
  const char* code;
  std::function<void()> open;  // the windows and the state where the fault would show
  std::function<void()> ask;   // the member's request, noted as its window notes it
  QString whole;               // a whole reply to it
};

// A case from the sample of a code: its windows filled by the earlier reply,
// its request, and the later reply as the whole one.
Case FromSample(const char* code) {
  for (const samples::Sample& s : samples::All()) {
    if (s.name != code) continue;
    QStringList fields;
    for (const samples::Field& field : s.reply(1)) fields << field.text;
    return {code,
            [s] {
              if (s.open) s.open();
              if (s.earlier) samples::DeliverEarlier(s);
            },
            s.ask, Body(s.code, fields)};
  }
  ADD_FAILURE() << code;
  return {code, {}, {}, {}};
}

class UnansweredReplies : public ::testing::Test {
 protected:
  void SetUp() override {
    samples::StartLoggedIn(settings_.path());
    State().LanguageMode = 1;
    platform::SetModalScript([this](QWidget* window) {
      if (auto* box = qobject_cast<frmMsgBox*>(window)) {
        shown << box->lblMsg->text();
        box->cmdNo->Click();
      } else {
        window->hide();
      }
    });
  }
  void TearDown() override { testsupport::EndClientTest(); }

  // What the member has and sees, and what a request would send next.
  static wholeproperty::Picture Look() {
    wholeproperty::Picture p = wholeproperty::TakePicture();
    p.values["password"] = State().Member.UserPassword;
    if (const frmResultInfo* results = ResultInfo().IfLoaded())
      p.values["result racecourse"] = QString::number(results->SelectedRacecourseNo());
    return p;
  }

  QTemporaryDir settings_;
  QStringList shown;
};

// Each reply starts from a state where applying it would show: a horse in the
// stable, money and a fund held, the member in a group, a filled list.
TEST_F(UnansweredReplies, AReplyEndingBeforeItsStatusChangesNothingAndTheMemberIsTold) {
  const Case cases[] = {
      {"UG11", {}, [] { Asked<"UG11">(101); }, Body("UG11", {"1"})},
      {"H05",
       {},
       [] {
         Asked<"H05">({101, "1", {}});
       },
       Body("H05", {"1"})},
      {"H02",
       {},
       [] {
         Asked<"H02">({101, "アラタナナ", 2, 2, "よろしく"});
       },
       Body("H02", {"1"})},
      {"U02",
       {},
       [] {
         Asked<"U02">({"新しい馬主", "newpw1"});
       },
       Body("U02", {"5"})},
      {"UG3", {}, [] { Asked("UG3"); }, Body("UG3", {"1"})},
      {"UG7", {}, [] { Asked<"UG7">(100.0); }, Body("UG7", {"1"})},
      {"BI2",
       [] {
         BitHorse().Get();
         DeliverSample("BI1", 0);
       },
       [] {
         Asked<"BI2">({"301", "3000000"});
       },
       Body("BI2", {"1"})},
      {"CP3",
       {},
       [] {
         Asked<"CP3">({5, 20, 31, "101"});
       },
       Body("CP3", {"5"})},
      {"V03",
       [] {
         Vote().Get();
         DeliverSample("V01", 0);
       },
       [] { Asked("V03"); }, Body("V03", {"1"})},
      {"V01",
       [] {
         Vote().Get();
         DeliverSample("V01", 0);
       },
       {},
       Body("V01", {"OK", "7", "好きな馬は？", "2026/05/01", "2026/06/30", "1", "2", "0"})},
      {"CP5",
       [] {
         MainScr().Get();
         CupRegister().Get()->show();
         Deliver(Body("CP5", CupStandings(2)));
       },
       {},
       Body("CP5", CupStandings(1))},
      {"RH1",
       [] {
         ResultInfo().Get()->AskedRacecourseNo = 5;
         DeliverSample("RH1", 0);
       },
       // The member asks for another racecourse's list now.
       [] { ResultInfo().Get()->AskedRacecourseNo = 7; }, Body("RH1", {"OK"})},
      // The lobby list and the lobby entered, a race card, a waiting room
      // joined (live or practice) and another racecourse's list and detail,
      // each asked for while an earlier one is shown.
      FromSample("R01"),
      FromSample("R02"),
      {"RA1", FromSample("RA1").open, [] { Asked<"RA1">(qint16{7}); }, FromSample("RA1").whole},
      FromSample("RA6"),
      FromSample("PR1"),
      FromSample("OR1"),
      FromSample("OR2"),
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  for (const char* code : {"RA2", "VE1", "PR4", "L01"}) all.push_back(FromSample(code));
  all.push_back({"RA3", FromSample("RA1").open,
                 [] {
                   const frmRacingInfo* window = RacingInfo().IfLoaded();
                   Asked<"RA3">(StandByRequest{window->SelectedRacecourseNo, window->Card.Header.RaceNo,
                                               RacingInfo().IfLoaded()});
                 },
                 Body("RA3", {"1", "3", "10.0.0.9"})});
  all.push_back({"OR3", FromSample("OR2").open, [] { Asked<"OR3">(OtherRaceAsked("OR3")); }, Body("OR3", {"1"})});
  // A rider change and a race tip for row 3 of the card shown, the member's own, and the waiting room's
  // comment refused.
  const auto openCardWithOwnRow = [] {
    FromSample("RA1").open();
    RacingInfo().IfLoaded()->Card.Starters[3].OwnerNo = 12345;
  };
  const auto sentFromTheCardShown = [](CardChange about) {
    about.RacecourseNo = RacingInfo().IfLoaded()->SelectedRacecourseNo;
    about.RaceNo = RacingInfo().IfLoaded()->Card.Header.RaceNo;
    return about;
  };
  all.push_back({"RA4", openCardWithOwnRow,
                 [sentFromTheCardShown] {
                   Asked<"RA4">(sentFromTheCardShown({.JockeyID = 777, .JockeyName = QString::fromUtf8("新騎手")}));
                 },
                 Body("RA4", {"1", "3"})});
  all.push_back(
      {"RA5", openCardWithOwnRow,
       [sentFromTheCardShown] { Asked<"RA5">(sentFromTheCardShown({.RaceTipText = QString::fromUtf8("本命")})); },
       Body("RA5", {"1", "3"})});
  all.push_back({"RA5A", FromSample("RA6").open, [] { Asked<"RA5A">(QString::fromUtf8("一言")); },
                 Body("RA5A", {"E", QString::fromUtf8("送信できません")})});
  all.push_back({"OR4", FromSample("OR2").open, [] { Asked<"OR4">(OtherRaceAsked("OR4")); }, Body("OR4", {"1"})});
  for (const Case& c : all) {
    SCOPED_TRACE(c.code);
    TearDown();
    SetUp();
    if (c.open) c.open();
    samples::ShowState();
    const wholeproperty::Picture before = Look();
    const QString code = QString::fromLatin1(c.code);
    // The request goes out as its window sends it: with its note, or only as asked.
    const auto ask = [&] {
      if (c.ask) c.ask();
      if (!State().Requests.Waiting(code)) Asked(code);
    };
    for (const QString& cut :
         {Body(code, {}), Body(code, {"E"}), Body(code, {"E", ""}), code + "[^1", Body(code, {}) + "E[^Busy"}) {
      SCOPED_TRACE(cut.toStdString());
      shown.clear();
      ask();
      Deliver(cut);
      EXPECT_EQ(Changed(before, Look()), "");
      EXPECT_EQ(shown, QStringList{kTimeOut});
      // The request's note is taken: the same reply again answers nothing still asked.
      if (std::ranges::find(NotedRequestCodes(), code) != NotedRequestCodes().end()) {
        EXPECT_FALSE(State().Requests.Waiting(code));
        shown.clear();
        Deliver(c.whole);
        EXPECT_EQ(Changed(before, Look()), "");
        EXPECT_EQ(shown, QStringList{});
      }
    }
    // The request can be made again, and its whole reply does what it always does.
    shown.clear();
    ask();
    Deliver(c.whole);
    EXPECT_FALSE(Look() == before && shown.isEmpty()) << "the whole reply changed nothing";
    EXPECT_FALSE(shown.contains(kTimeOut));
  }
}

// A list asked for whose only row is cut short is no list: the list and the
// racecourse it shows stay as they were, and the member hears that it could not
// be read.
TEST_F(UnansweredReplies, AResultListCutInsideItsOnlyRowKeepsTheListShown) {
  ResultInfo().Get()->AskedRacecourseNo = 5;
  DeliverSample("RH1", 0);
  const wholeproperty::Picture before = Look();
  ResultInfo().Get()->AskedRacecourseNo = 7;
  for (const QString& cut : {Body("RH1", {"OK", "501", "1600"}), Body("RH1", {"OK"}) + "50"}) {
    SCOPED_TRACE(cut.toStdString());
    shown.clear();
    Asked("RH1");
    Deliver(cut);
    EXPECT_EQ(Changed(before, Look()), "");
    EXPECT_EQ(shown, QStringList{QString::fromUtf8("通信エラー・再試行してください！")});
  }
}

}  // namespace
