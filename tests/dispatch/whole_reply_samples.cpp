/*
 * Builds the canned server replies the dispatch tests feed to the client, one Sample per reply
 * code, each with a setup that prepares windows and state, an optional ask that records the
 * request being answered, and a reply generator that yields version 0 or 1 of the fields. Build
 * writes most samples by hand, generates the auction and ranking ones in loops, then appends
 * RaceSamples; Asking wraps each ask so the sample's code is also marked as asked, and All caches
 * the result once. Deliver turns a Fields list into message text and routes it as if received,
 * while Keep, FirstRows and WithoutRow trim one list's rows and restate its count. StartLoggedIn,
 * LoggedIn and SetMoney set up the logged-in client state whose values the version 0 replies
 * repeat.
 */
#include "tests/dispatch/whole_reply_samples.h"

#include <algorithm>
#include <set>

#include "client/dispatch/dispatch.h"
#include "client/dispatch/received_message.h"
#include "client/login/frm_login_scr.h"
#include "client/main/frm_main_scr.h"
#include "client/main/frm_member_list.h"
#include "client/members/frm_other_user_group.h"
#include "client/members/frm_other_user_info.h"
#include "client/members/frm_user_group.h"
#include "client/members/frm_user_info.h"
#include "client/members/frm_vote.h"
#include "client/members/membership_dialogs.h"
#include "client/members/user_replies.h"
#include "client/program/install_client.h"
#include "client/records/frm_fast_record.h"
#include "client/records/frm_race_record.h"
#include "client/records/frm_result_info.h"
#include "client/settings/settings_files.h"
#include "client/stable/frm_bit_horse.h"
#include "client/stable/frm_bit_super_horse.h"
#include "client/stable/frm_horse_info.h"
#include "client/state/client_state.h"
#include "common/framing.h"
#include "platform/clock.h"
#include "tests/support/asked.h"
#include "tests/support/message_body.h"

using namespace marvane;

namespace samples {
namespace {

// Two owned horses as the stable lists them, a sprinter and a miler; the
// version gives other values, so that a window shows which reply wrote it.
Fields Horse(int id, int version) {
  // Any nonzero version counts as true in the ternaries but also scales the linear fields, e.g.
  // version 1 makes Q(72 + 4 * v) send 76 and Q(530 - 2 * v) send 528.
  const int v = version;
  // Even IDs are the miler: with version 0, HorseList sends 101 and 102, so 102 gets the larger
  // values 1800 and 1600 and 101 gets 1200 and 1000.
  const bool miler = id % 2 == 0;
  return Fields()
      .Id(id)
      .T(miler ? "ハナノサクラ" : "カゼノオウジ")
      .I(v ? 5 : 0, 0, 20)
      .Id(v ? 1234 : 0, true, true)
      .Id(0, true, true)
      .Q(v * 3)
      .T("")
      .S("0")
      .Q(50 + v)
      .Class(7)
      .Q(72 + 4 * v)
      .T(miler ? "F" : "M")
      .S("031230156000")
      .Q(5)
      .Q(530 - 2 * v)
      .Q(76)
      .Q(64)
      .Q(3577)
      .S("735706")
      .Q(208)
      .Q(193)
      .Q(79 + v)
      .I(2, 1, 4)
      .I(1, 1, 5)
      .Q(miler ? 1800 : 1200)
      .Q(miler ? 1600 : 1000)
      .Q(5)
      .I(4, 1, 5)
      .I(2, 1, 6)
      .I(3, 1, 8)
      .A(1000)
      .A(12.5 + v, true)
      .Q(v)
      .Q(0)
      .S(v ? "01000000000000" : "00000000000000")
      .Q(v)
      .S(v ? "00000100000000" : "00000000000000")
      .Q(0)
      .T(v ? "1-3-5" : "")
      .T(v ? "好調" : "")
      .T("ハヤテオー")
      .T("ミナミカゼ")
      .Q(2);
}

Fields HorseList(int version, const QStringList& drives) {
  // Version 1 lists one more horse, so the windows show three rows instead of two.
  const int count = version ? 3 : 2;
  Fields f = Fields().C(count, drives);
  // IDs are 100 + i + 10 * version: version 0 gives 101 and 102, the horses LoggedIn owns, and
  // version 1 gives 111 to 113, none of which it owns.
  for (int i = 1; i <= count; ++i) f.Add(Horse(100 + i + version * 10, version)).EndRow();
  return f;
}

Fields NewHorse(int v) {
  // The ID 201 + v differs per version, so the new horse from each variant can be told apart.
  return Fields()
      .Id(201 + v)
      .Q(0)
      .Class(9)
      .Q(40)
      .T(v ? "F" : "M")
      .T("幼年期")
      .Q(5)
      .Q(480 + v)
      .Q(50)
      .Q(50)
      .Q(0)
      .S("546605")
      .Q(205)
      .Q(190)
      .Q(95 + v)
      .I(3, 1, 5)
      .Q(1750)
      .Q(1550)
      .Q(5)
      .I(5, 1, 5)
      .I(3, 1, 6)
      .I(5, 1, 8);
}

Fields RankingRows(const QString& code, int v) {
  // Only TR1 and TR5 rows carry an amount followed by a blank field; every other ranking code
  // sends a win-count text instead.
  const bool amount = code == "TR1" || code == "TR5";
  Fields f = Fields().T("OK").List();
  // Version 1 adds a third row and shifts the owner numbers and values by one.
  for (int row = 1; row <= 2 + v; ++row) {
    f.T(QString("カゼ%1").arg(row)).T(QString("馬主%1").arg(row + v)).T("名人").T("疾風組");
    if (amount)
      f.A(QString::number(1234.5 - 100 * row - v, 'f', 1), true).Blank();
    else
      f.T(QString("%1勝").arg(10 - row + v));
    f.EndRow();
  }
  return f;
}

Fields LobbyList(int v) {
  Fields f = Fields().C(2 + v, {"marvane::frmMemberList/QListWidget#0"});
  // Version 0 lists lobbies 1 and 2, version 1 lobbies 11 to 13, each name carrying the same
  // number as its ID.
  for (int i = 1; i <= 2 + v; ++i) f.T(QString("ロビー%1").arg(i + 10 * v)).Id(i + 10 * v).EndRow();
  return f;
}

Fields LobbyMembersOf(const QString& lobby, int v) {
  // The lobby ID is sent as given, so R02 version 1 can name lobby 8 while InLobby7 uses 7.
  Fields f = Fields().Id(lobby).T(v ? "Bロビー" : "Aロビー").C(2 + v, {"lobby members", "marvane::frmMemberList"});
  for (int i = 1; i <= 2 + v; ++i)
    f.T(QString("会員%1%2").arg(v).arg(i))
        .Q(i)
        .T("")
        .T(QString("127.0.0.%1").arg(i + 1))
        .Id(90000 + 10 * v + i)
        .EndRow();
  return f;
}

// An owner's or a group's cup wins, cup record and results, each count shown as sent.
Fields CupStanding(int v) {
  Fields f = Fields().Q(v ? 2 : 1).AsSent().T(v ? "2勝 3入賞" : "1勝 0入賞");
  // The eighteen counts step by 2 in version 0 and by 3 in version 1, so the last one is 36 or 54.
  for (int i = 1; i <= 18; ++i) f.Q(i * (v ? 3 : 2)).AsSent();
  return f;
}

// A group's leader, its member count and its cup standing.
Fields GroupStanding(const QString& leader, int v) {
  return Fields().T(leader).Q(v ? 5 : 4).AsSent().Add(CupStanding(v));
}

// Another owner's profile: version 0 is the owner on view, 1 the one asked about.
Fields OtherProfile(int v) {
  Fields f = Fields()
                 .T(v ? "名人" : "新人")
                 .T(v ? "疾風組" : "チームB")
                 .T("")
                 .I(v ? 12 : 3, 1, 40)
                 .Blank()
                 .Add(CupStanding(v));
  // The horse list follows the standing: two rows in version 0, three in version 1.
  f.C(2 + v, {"marvane::frmOtherUserInfo"});
  for (int i = 1; i <= 2 + v; ++i)
    f.T(QString("ハヤテ%1").arg(QChar(0x30A2 + 2 * (i + v)))).T(v ? "牡3" : "牝4").EndRow();
  return f;
}

void InLobby7() {
  // The lobby window is loaded first, then version 0 of lobby 7's member list arrives, leaving the
  // member inside lobby 7.
  MemberList().Get();
  Deliver("R02", LobbyMembersOf("7", 0));
}

void InLobby7Listed() {
  InLobby7();
  // The lobby list follows the members, so the window holds both.
  Deliver("R01", LobbyList(0));
}

// Each code gets a race-record sample in Build whose reply is RankingRows for that code.
const char* const kRankingCodes[] = {"TR1",  "TR2",  "TR3",  "TR4",  "TR5",  "TR6",  "TR7", "TR9", "TR10",
                                     "TR11", "TR12", "TR13", "TR14", "TR15", "MT1",  "MT2", "MT3", "MT4",
                                     "MT5",  "MT6",  "MT7",  "MT8",  "MT9",  "MT10", "MT11"};

Fields ResultList(int v) {
  Fields f = Fields().T("OK").List();
  for (int row = 1; row <= 2 + v; ++row) {
    // Race 0 ends the list.
    f.Id(1233 + row + v, true).D(1000 + 200 * row).T("R").Surface(1 + row % 2).Class(row + v).T(row == 2 ? "R" : "");
    f.Q(0)
        .Q(100)
        .T(v ? "皐月記念" : "")
        .T("")
        .T("2026/06/01")
        .T(QString("1%1:00").arg(row + v))
        .RaceTime(61000 + row + v);
    // The section times, bet totals and pay-outs the detail reads, the gates of the pay-outs (0 where
    // a row or line that may be hidden has none), and three texts it does not.
    for (int k = 14; k <= 33; ++k) f.A(QString::number(k % 5 == 0 ? 0 : 100 * k + v), true);
    // Every gate moves by one with the version, so variant 1 rewrites each of them.
    f.G(3 + v).S("35").S("36").S("37").G(5 + v).G(9 + v).I(0, 0, 14).I(v, 0, 14).G(3 + v).G(5 + v);
    f.I(v ? 9 : 0, 0, 14).I(v ? 10 : 0, 0, 14).I(0, 0, 14).I(0, 0, 14);
    f.EndRow();
  }
  return f;
}

Fields ResultDetailRows(int v) {
  // Fixed rather than List, and always fourteen rows whatever the version.
  Fields f = Fields().T("OK").Fixed();
  for (int i = 1; i <= 14; ++i)
    f.T("")
        .G(v ? 15 - i : i, true)
        .T(QString("ハヤテ%1").arg(QChar(0x30A2 + 2 * i)))
        .T(QString("馬主%1").arg(i + v))
        .T(i % 3 ? "疾風組" : "")
        .RaceTime(i == 14 ? -14 : 60000 + 100 * i + v)
        .Q(i == 14 ? 9999 : 110 + v)
        .S(QString::number(55 + v))
        .I(1 + (i + v) % 4, 1, 4)
        .T("")
        .A(QString::number(1.5 + i + v, 'f', 1), true)
        .EndRow();
  return f;
}

// A horse of the sealed-bid auction with the bids on it, as its list and its record send it.
Fields SealedAuction(int row, int v) {
  // Auction IDs are 300 + row + 10 * v: 301 and 302 in version 0, 311 to 313 in version 1.
  Fields f = Fields().Id(300 + row + 10 * v).Q(50 + row).Class(row + v).T(row % 2 ? "M" : "F");
  // Seven values for k = 5 to 11, starting at 151 for row 1 of version 0.
  for (int k = 5; k <= 11; ++k) f.Q(100 + 10 * k + row + v);
  return f.T("").Q(1000 + 100 * row).Q(1600 + 100 * row).I(1 + row, 1, 6).I(2 + row, 1, 8).Q(row + v);
}

Fields OpenAuctions(int v) {
  // The leading text differs per version, so a rewrite of it is visible.
  Fields f = Fields().T(v ? "残り10分" : "残り20分").List();
  for (int row = 1; row <= 2 + v; ++row) {
    // IDs are 400 + row + 10 * v; version 0 sends 401 and 402, and the BI5 sample bids on 402.
    f.Id(400 + row + 10 * v)
        .T(QString("ハヤテ%1").arg(QChar(0x30A2 + 2 * (row + v))))
        .Q(50 + row)
        .Class(row + v)
        .Q(60 + 20 * row)
        .T(row % 2 ? "M" : "F");
    // These seven values run k = 7 to 13, so the first one for row 1 of version 0 is 171, where
    // SealedAuction's is 151.
    for (int k = 7; k <= 13; ++k) f.Q(100 + 10 * k + row + v);
    f.T("").Q(1000 + 100 * row).Q(1600 + 100 * row).I(1 + row, 1, 6).I(2 + row, 1, 8).T("").Q(row + v);
    f.T(QString("馬主%1").arg(row + v)).A(5 + row + v).T("2026/05/31").T(QString("%1:00").arg(8 + row + v)).EndRow();
  }
  return f;
}

// Loads the result window and sets its asked racecourse to 5, the number the RH2 request repeats.
void OpenResultList() { ResultInfo().Get()->AskedRacecourseNo = 5; }

// The stable, and the main window with the member's money.
void OpenStable() {
  HorseInfo().Get();
  MainScr().Get();
}

std::vector<Sample> Build() {
  std::vector<Sample> all = {
      {"L01", "L01", [] { LoginScr().Get(); },
       [] {
         // The request the L01 reply answers carries the same login ID and password that LoggedIn
         // stores.
         testsupport::Asked<"L01">(LoginRequest{"taro", "pw1234", 1});
       },
       [](int v) {
         Fields f = Fields()
                        .Id("12345")
                        .T(v ? "馬主次郎" : "馬主太郎")
                        .I(1, 0, 1)
                        .Q(v ? 2 : 1, 32767)
                        .T(v ? "名人" : "新人")
                        .Id(v ? 7 : 3, true)
                        .T(v ? "疾風組" : "チームA")
                        .I(v ? 8 : 9, 0, 9)
                        .M(v ? "2345.5" : "1000")
                        .Shown()
                        .ETickets(v ? "41" : "3")
                        .Shown()
                        .I(v ? 12 : 7, 1, 40);
         for (int i = 1; i <= 9; ++i) f.Q(i * (v ? 3 : 2));
         f.Whole(QString::number(v ? 60 : 10), Kind::Quantity, 1, 32767);
         f.T("127.0.0.1").Port(9910).T("127.0.0.1").Port(9911).Q(0, 32767);
         for (int port = 9912; port <= 9916; ++port) f.T("127.0.0.1").Port(port + v);
         // The twenty racecourses' servers, ten fields each.
         f.Fixed();
         // For racecourse r the first port is 10000 + 10 * r + v and the four S ports are 10000 +
         // 10 * r + 1 to 4, e.g. 10010, then 10011 to 10014, for r = 1 in version 0.
         for (int r = 1; r <= 20; ++r) {
           f.T("127.0.0.1").Port(10000 + 10 * r + v);
           for (int k = 1; k <= 4; ++k) f.T("S").Port(10000 + 10 * r + k);
           f.EndRow();
         }
         return f.T(v ? "ようこそ" : "こんにちは")
             .T(v ? "お知らせ" : "")
             .T("")
             .T("")
             .T("")
             .ServerTime(v ? "09:01:00" : "09:00:30")
             .T("")
             .T("www.example.com")
             .T("pay.example.com")
             .T("")
             .T("")
             .Id("12345");
       },
       true, true},
      {"L01A",
       "L01A",
       [] {
         // The login reply has loaded the main window and the lobby window; the login screen waits for the horses.
         MainScr().Get();
         MemberList().Get();
         LoginScr().Get();
         // The stage is set after the windows load, putting the login screen in its wait for the
         // horse list that L01A delivers.
         State().LoginProgress = LoginStage::AwaitingHorses;
       },
       {},
       [](int v) { return HorseList(v, {"horses"}); },
       false},
      {"U01",
       "U01",
       [] {
         UserInfo().Get();
         MainScr().Get();
       },
       {},
       [](int v) {
         // The grade, group, role and amounts of L01 again, in this reply's order, ending with
         // eighteen counts like a cup standing's.
         Fields f = Fields()
                        .T(v ? "名人" : "新人")
                        .Id(v ? 7 : 3, true)
                        .T(v ? "疾風組" : "チームA")
                        .I(v ? 8 : 9, 0, 9)
                        .T(v ? "馬主次郎" : "馬主太郎")
                        .T("taro@example.com")
                        .I(v ? 12 : 7, 1, 40)
                        .M(v ? "2345.5" : "1000")
                        .ETickets(v ? "41" : "3")
                        .Q(v ? 2 : 1)
                        .T(v ? "2勝 3入賞" : "1勝 0入賞");
         for (int i = 1; i <= 18; ++i) f.Q(i * (v ? 3 : 2));
         return f;
       }},
      {"U03", "U03",
       [] {
         UserInfo().Get();
         MainScr().Get();
       },
       [] { testsupport::Asked("U03"); },
       [](int v) { return Fields().T("OK").M(v ? "900" : "1000").ETickets(v ? "13" : "3").AllShown(); }, false},
      // The profile on view is owner 501's; the member then asks about owner 502.
      {"U04",
       "U04",
       [] { OtherUserInfo().Get(); },
       [] { testsupport::Asked<"U04">(502); },
       OtherProfile,
       true,
       false,
       1,
       {},
       0,
       [] { testsupport::Asked<"U04">(501); }},
      // The profile change stands with the design sent, which the server's answer names again.
      {"U02", "U02",
       [] {
         UserInfo().Get();
         MainScr().Get();
       },
       [] {
         // Asks for design 9; version 1 of the reply sends 9 back, version 0 sends 8.
         testsupport::Asked<"U02">(ProfileChange{"馬主次郎", "pw5678", 9});
       },
       [](int v) { return Fields().I(v ? 9 : 8, 1, 40).AllShown(); }, false},
      {"UG1", "UG1", [] { UserGroup().Get(); },
       [] {
         // Only the group name is set; the other three texts are left empty.
         testsupport::Asked<"UG1">(GroupTexts{QStringLiteral("疾風組"), {}, {}, {}});
       },
       [](int v) { return Fields().Id(v ? 8 : 7); }, false},
      {"UG4",
       "UG4",
       [] { UserGroup().Get(); },
       {},
       [](int v) {
         return Fields()
             .Id(v ? 7 : 3)
             .T(v ? "疾風組" : "チームA")
             .Add(GroupStanding(v ? "馬主次郎" : "馬主太郎", v))
             .B(v ? "2345.5" : "5000", true)
             .T(v ? "がんばろう" : "よろしく")
             .T(v ? "ようこそ" : "")
             .T(v ? "www.example.com/team" : "");
       }},
      {"UG6",
       "UG6",
       [] { LeaderUserQuit().Get(); },
       {},
       [](int v) {
         // Version 0 lists two members, version 1 four, with IDs 700 + 10 * v + i, e.g. 711 to
         // 714.
         Fields f = Fields().C(2 + 2 * v, {"marvane::frmLeaderUserQuit"});
         for (int i = 1; i <= 2 + 2 * v; ++i) f.T(QString("会員%1%2").arg(v).arg(i)).Id(700 + 10 * v + i).EndRow();
         return f;
       }},
      {"UG10", "UG10",
       [] {
         UserInfo().Get();
         MainScr().Get();
       },
       [] { testsupport::Asked("UG10"); },
       [](int v) { return Fields().M(v ? "900.5" : "1000").ETickets(v ? "1" : "3").AllShown(); }, false},
      // The group on view is チームB; the member then asks about 疾風組.
      {"UG12",
       "UG12",
       [] { OtherUserGroup().Get(); },
       [] { testsupport::Asked<"UG12">(QStringLiteral("疾風組")); },
       [](int v) {
         // The greeting and the link stay empty in version 0.
         return GroupStanding(v ? "馬主次郎" : "案内係", v).T(v ? "ようこそ" : "").T(v ? "www.example.com/hayate" : "");
       },
       true,
       false,
       1,
       {},
       0,
       [] { testsupport::Asked<"UG12">(QStringLiteral("チームB")); }},
      {"H01",
       "H01",
       OpenStable,
       {},
       [](int v) {
         return HorseList(v, {"horses", "marvane::frmHorseInfo"});
       }},
      {"H03", "H03", OpenStable, [] { testsupport::Asked("H03"); },
       [](int v) { return Fields().T("OK").Add(NewHorse(v)).A(v ? "120" : "100").NoEmpty(); }, false, true},
      {"H04", "H04", OpenStable, [] { testsupport::Asked<"H04">(qint32{102}); },
       // The horse sold is the one offered, whatever ID comes back.
       [](int v) { return Fields().M(v ? "1900.5" : "1000").AllShown().Id(102).Unread(); }, false},
      {"H06", "H06", OpenStable, [] { testsupport::Asked("H06"); },
       [](int v) {
         // A(0) here where H03 sends 100 or 120, and two trailing texts, the second changing with
         // the version.
         return Fields().T("OK").Add(NewHorse(v)).A(0).NoEmpty().T("ハヤテオー").T(v ? "シロガネ" : "ミナミカゼ");
       },
       false, true},
      {"BI1",
       "BI1",
       [] { BitHorse().Get(); },
       {},
       [](int v) {
         Fields f = Fields().S(v ? "25" : "30").List();
         // Each row is SealedAuction alone; BI3 below adds a bid amount and an owner after it.
         for (int row = 1; row <= 2 + v; ++row) f.Add(SealedAuction(row, v)).EndRow();
         return f;
       }},
      {"BI3",
       "BI3",
       [] { BitHorse().Get(); },
       {},
       [](int v) {
         Fields f = Fields().T("OK").List();
         for (int row = 1; row <= 2 + v; ++row)
           f.Add(SealedAuction(row, v)).A(300 + 10 * row + v, true).T(QString("馬主%1").arg(row + v)).EndRow();
         return f;
       }},
      {"BI5", "BI5",
       [] {
         BitSuperHorse().Get();
         // BI4 version 0 is delivered first, listing auctions 401 and 402, the second of which the
         // bid names.
         Deliver("BI4", OpenAuctions(0));
       },
       [] {
         // Bids 7 on auction 402; version 1 of the reply sends 7 back, version 0 sends 6.
         testsupport::Asked<"BI5">(AuctionBid{"402", "7"});
       },
       [](int v) { return Fields().A(v ? 7 : 6).T(v ? "2026/06/01" : "2026/05/31").T(v ? "9:00" : "8:30").AllShown(); },
       false, true},
      {"V01",
       "V01",
       [] { Vote().Get(); },
       {},
       [](int v) {
         Fields f = Fields().T("OK").List();
         // Vote IDs are row + 10 * v, and only the second row carries the closed mark 1.
         for (int row = 1; row <= 2 + v; ++row)
           f.Id(row + 10 * v)
               .T(v ? "好きなレースは？" : "好きな馬は？")
               .T("2026/05/01")
               .T("2026/06/30")
               .Q(10 * row + v)
               .AsSent()
               .Q(5 * row)
               .AsSent()
               // The closed mark, 1 or 0, an empty one 0.
               .Q(row == 2 ? 1 : 0, 1)
               .EndRow();
         return f;
       }},
      {"TF1",
       "TF1",
       [] { FastRecord().Get(); },
       {},
       [](int v) {
         Fields f = Fields().T("OK").List();
         for (int row = 1; row <= 2 + v; ++row) {
           // Each row is the record of its own race kind in every variant: the kind chosen stays listed.
           f.Class(row).D(1000 + 200 * row).T("").Surface(1 + row % 2).Q(60000 + row + v);
           // Only the first three of these six values are nonzero, 12001 to 12003 in version 0.
           for (int k = 1; k <= 6; ++k) f.Q(k <= 3 ? 12000 + k + v : 0);
           f.T(QString("馬主%1").arg(row + v))
               .T("カゼノオウジ")
               .I(2 + v, 1, 21)
               .I(3, 1, 8)
               .I(7 + row, 1, 40)
               .T("")
               .S("5")
               .S("1234")
               .S("55")
               .T("")
               .EndRow();
         }
         return f;
       }},
      {"RH1", "RH1", OpenResultList, {}, ResultList},
      {"RH2", "RH2",
       [] {
         OpenResultList();
         Deliver("RH1", ResultList(0));
       },
       [] {
         testsupport::Asked<"RH2">(ResultDetailRequest{ResultWindow::Racecourses, 5, 1234});
       },
       ResultDetailRows},
      {"R01", "R01", [] { MemberList().Get(); }, {}, LobbyList},
      // A leave and a new connection find the member inside lobby 7, with the lobbies listed.
      {"R03", "R03", InLobby7Listed, {}, LobbyList, false},
      {"R10", "R10", InLobby7Listed, {}, LobbyList, false},
      {"R02",
       "R02",
       [] { MemberList().Get(); },
       {},
       [](int v) { return LobbyMembersOf(v ? "8" : "7", v); },
       true,
       false,
       1,
       {},
       0},
      {"R04", "R04", InLobby7, {}, [](int v) { return LobbyMembersOf("7", v); }},
  };
  // BI4 and BI6 both answer with OpenAuctions after loading the same auction window.
  for (const char* code : {"BI4", "BI6"}) all.push_back({code, code, [] { BitSuperHorse().Get(); }, {}, OpenAuctions});
  // One sample per ranking code; the code is captured as its own QString copy, so each lambda
  // keeps its code after the loop moves on.
  for (const char* code : kRankingCodes)
    all.push_back({code,
                   code,
                   [] {
                     RaceRecord().Get();
                     // After loading, the active form is set to the race record window by hand.
                     State().ActiveFormName = FormName::RaceRecord;
                   },
                   {},
                   [code = QString(code)](int v) { return RankingRows(code, v); }});
  // RaceSamples' entries go last, after the hand-written and generated ones.
  const std::vector<Sample> race = RaceSamples();
  all.insert(all.end(), race.begin(), race.end());
  return all;
}

}  // namespace

namespace {

Fields Keep(const Fields& whole, int list, const std::function<bool(int row)>& kept) {
  Fields f;
  std::set<int> rows;
  for (const Field& field : whole) {
    // Fields of other lists, and this list's fields outside any row (row below 0), are always
    // copied.
    const bool inRow = field.list == list && field.row >= 0;
    if (inRow && !kept(field.row)) continue;
    // Distinct kept row numbers are counted, not fields.
    if (inRow) rows.insert(field.row);
    f.Add(field);
  }
  // Every Count field of that list is rewritten to the kept row total, e.g. keeping two rows of
  // three makes it 2, and keeping none makes it 0.
  for (Field& field : f)
    if (field.list == list && field.kind == Kind::Count) field.text = QString::number(rows.size());
  return f;
}

}  // namespace

Fields FirstRows(const Fields& whole, int list, int rows) {
  // Keeps rows numbered below rows; passing 0 empties the list and sets its count to 0.
  return Keep(whole, list, [rows](int row) { return row < rows; });
}

Fields WithoutRow(const Fields& whole, int list, int row) {
  // A row number that is not present removes nothing, and the count is restated from the rows that
  // remain.
  return Keep(whole, list, [row](int r) { return r != row; });
}

void Deliver(const QString& code, const Fields& fields, const QString& cutInside) {
  QStringList texts;
  // Only each field's text goes into the message; kinds, lists and rows are dropped.
  for (const Field& field : fields) texts << field.text;
  // cutInside is appended after the built body, so a caller can add trailing text to the message.
  ReceivedMessage message(testsupport::Body(code, texts) + cutInside, nullptr);
  // The message goes through the client's normal routing as if it had been received.
  RouteMessage(message);
}

void DeliverEarlier(const Sample& s) {
  // An empty earlier code means the sample's own code.
  const QString code = s.earlierCode.isEmpty() ? s.code : s.earlierCode;
  // An earlier ask takes priority; otherwise a different earlier code is marked as asked by
  // itself; otherwise the sample's own ask runs.
  if (s.askEarlier) {
    s.askEarlier();
  } else if (code != s.code) {
    testsupport::Asked(code);
  } else if (s.ask) {
    s.ask();
  }
  // The earlier reply is always version 0.
  Deliver(code, s.reply(0));
}

// The race stream, the results and a waiting room's row come of the server's own accord; every
// other reply answers the member's request of its code, sent on the connection it comes on.
std::vector<Sample> Asking(std::vector<Sample> all) {
  static const QStringList pushed = {"RA8", "RA9", "RA10", "RA11", "RA12", "RA13", "RA15",
                                     "RM1", "PR3", "RA16", "RA17", "RA18", "RA19"};
  const std::vector<QString>& noted = NotedRequestCodes();
  for (Sample& s : all) {
    // A noted request's own ask sends it.
    if (pushed.contains(s.code) || std::find(noted.begin(), noted.end(), s.code) != noted.end()) continue;
    // The new ask runs the previous one first, then marks the code as asked; the init-capture
    // copies the old ask, so assigning s.ask does not lose it.
    s.ask = [code = s.code, remember = s.ask] {
      if (remember) remember();
      testsupport::Asked(code);
    };
  }
  return all;
}

const std::vector<Sample>& All() {
  // Built and wrapped once on the first call; later calls return the same vector.
  static const std::vector<Sample> all = Asking(Build());
  return all;
}

void LoggedIn() {
  // These are the values L01 sends in version 0.
  MemberRecord& m = State().Member;
  m.UserNo = "12345";
  m.UserName = "馬主太郎";
  m.LoginID = "taro";
  m.UserPassword = "pw1234";
  m.PaidMember = 1;
  m.UserGrade = "新人";
  m.UserGroupNo = 3;
  m.UserGroupName = "チームA";
  m.UserGroupRole = 9;
  m.UserSilk = 7;
  m.MaxManagedHorses = 50;
  State().Group.GroupFund = 5000;
  // Horses 101 and 102 are the IDs HorseList sends in version 0, and 102 is the one the H04 sample
  // sells.
  for (const int id : {101, 102}) {
    HorseRecord horse;
    horse.ID = id;
    horse.Name = id == 101 ? "カゼノオウジ" : "ハナノサクラ";
    horse.Class = 7;
    horse.Point = 50;
    horse.Status = 2;
    State().OwnedHorses.AddHorse(horse);
  }
  // Money and coins are set last through SetMoney, which a test can call again to restore them.
  SetMoney();
}

void StartLoggedIn(const QString& settingsFolder) {
  // State is reset before the settings folder is set and the client installed, so nothing from an
  // earlier test remains.
  ResetClientState();
  SettingsFolder() = settingsFolder;
  // The program clock switches to a manual time, so every run sees the same current time.
  platform::ProgramClock::UseManualTime(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
  InstallClient();
  // EndProgram is replaced with an empty function after InstallClient, so a call to it does
  // nothing during tests.
  Hooks().EndProgram = [] {};
  LoggedIn();
}

void SetMoney() {
  State().Member.UserMoney = 1000;
  State().Member.UserCoin = 3;
}

void ShowState() {
  ShowMoneyAndCoins();
  Call(Hooks().RefreshHorseGrid);
  // ShowMemberAmounts runs only when IfLoaded returns the stable window, i.e. when it is already
  // loaded.
  if (frmHorseInfo* stable = HorseInfo().IfLoaded()) stable->ShowMemberAmounts();
}

}  // namespace samples
