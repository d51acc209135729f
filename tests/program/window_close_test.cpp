// Every window of the client closed by the window system (its title bar's
// close, Alt+F4: the close event a window manager sends) and, in a fresh and
// identical client, by its own close control: the same requests reach the
// servers, the same state is left, the window is loaded or not alike, and a
// window unloaded either way opens empty the next time. A window without a
// close control of its own stays open.

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QNetworkDatagram>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QUdpSocket>
#include <QWindow>

#include "client/dispatch/send_wait_box.h"
#include "client/login/frm_add_reg.h"
#include "client/login/frm_add_user.h"
#include "client/login/frm_login_scr.h"
#include "client/main/frm_find_user.h"
#include "client/main/frm_send_msg_box.h"
#include "client/members/frm_other_user_group.h"
#include "client/members/frm_other_user_info.h"
#include "client/members/frm_transfer_money.h"
#include "client/members/frm_user_group.h"
#include "client/members/frm_user_info.h"
#include "client/members/frm_vote.h"
#include "client/members/membership_dialogs.h"
#include "client/race/frm_horse_run.h"
#include "client/race/frm_one_play.h"
#include "client/race/frm_test_horse.h"
#include "client/race/frm_viewer.h"
#include "client/race/spectator_replies.h"
#include "client/race_entry/frm_cup_register.h"
#include "client/race_entry/frm_open_pre_run.h"
#include "client/race_entry/frm_other_race.h"
#include "client/race_entry/frm_pre_run.h"
#include "client/race_entry/other_race_replies.h"
#include "client/records/frm_fast_record.h"
#include "client/records/frm_race_record.h"
#include "client/records/frm_result_detail.h"
#include "client/records/frm_result_info.h"
#include "client/shared/frm_graph.h"
#include "client/stable/frm_bit_horse.h"
#include "client/stable/frm_bit_super_horse.h"
#include "client/stable/frm_born_horse.h"
#include "client/stable/frm_buy_horse.h"
#include "client/stable/frm_change_horse.h"
#include "client/stable/frm_horse_info.h"
#include "client/stable/frm_improve_horse.h"
#include "client/stable/frm_transfer_horse.h"
#include "client/state/lobby_members.h"
#include "common/msg_box.h"
#include "common/picture_button.h"
#include "platform/grid.h"
#include "tests/members/members_harness.h"
#include "tests/race_entry/entry_harness.h"
#include "tests/support/source_files.h"
#include "tests/support/window_system_close.h"

// Texts in a failure read as text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

using namespace marvane;
using testsupport::Body;
using testsupport::CloseByWindowSystem;
using testsupport::FakeServer;

class CloseHarness;

// The window's menu 閉じる.
void CloseMenu(QWidget* window) {
  for (QAction* action : window->findChildren<QAction*>())
    if (action->text() == QStringLiteral("閉じる")) {
      action->trigger();
      return;
    }
  ADD_FAILURE() << "no menu 閉じる";
}

struct WindowRow {
  QString name;
  QString type;  // the window's class
  platform::FormHolderBase* holder;
  std::function<platform::Form*()> window;  // the window, loading it
  // Brings the window up as the member has it, filled. A window that comes up
  // modally is closed from inside its display.
  std::function<void(CloseHarness&)> open;
  // What the filling put into the window; empty in a window opened anew.
  std::function<QString(platform::Form*)> content;
  std::function<void(platform::Form*)> ownClose;  // none: the window has no close control
  QStringList sends;                              // what its own close sends
};

void PrintTo(const WindowRow& row, std::ostream* out) { *out << row.name.toStdString(); }

// A window of type W: opened by loading and showing it, then filled.
template <typename W>
WindowRow Row(const char* name, platform::FormHolder<W>& holder, std::function<void(CloseHarness&, W*)> fill,
              std::function<QString(W*)> content, std::function<void(W*)> ownClose, QStringList sends = {});

// What a close left behind.
struct Outcome {
  QStringList sent;     // requests to the servers and datagrams to the lobby server, in order
  QString state;        // the client state a close can change
  QString stateBefore;  // that state just before the close
  QStringList loaded;   // the windows loaded
  bool shown = false;   // the closed window is loaded and shown
  // What the window offered the window manager just before the close, and its caption.
  Qt::WindowFlags offered;
  QString caption;
};

const std::vector<WindowRow>& Rows();

class CloseHarness : public entrytest::EntryHarness {
 public:
  using EntryHarness::CardWindow;
  using MainHarness::Answer;
  using MainHarness::LoadBoard;
  using MainHarness::Main;
  using MainHarness::whileWaiting;

  void SetUp() override {
    EntryHarness::SetUp();
    InstallSpectatorReplies();
    InstallOtherRace();
    programEnds = 0;
    ServerDirectory& s = State().Servers;
    s.HorseServerHost = s.InfoServerHost = s.GroupServerHost = s.AuctionServerHost = s.CupServerHost = "127.0.0.1";
    s.HorseServerPort = s.InfoServerPort = s.GroupServerPort = s.AuctionServerPort = s.CupServerPort = server.Port();
    for (int r = 1; r <= kRacecourseCount; ++r) {
      s.OtherRaceServerHosts[r] = "127.0.0.1";
      s.OtherRaceServerPorts[r] = server.Port();
    }
    State().Member.LoginID = "taro01";
    State().Member.UserCoin = 3;
    // The requests windows make when they first come up are answered.
    Answer("U01", Body("U01", memberstest::OwnProfile()));
    Answer("UG6", Body("UG6", {"2", "乙", "701", "甲", "702"}));
    Answer("TF1", Body("TF1", {}));
    LobbyMembers().Enter(
        "7", QStringLiteral("Aロビー"),
        {{QStringLiteral("騎手花子"), "10.0.0.7", "1", 700}, {QStringLiteral("馬主次郎"), "10.0.0.8", "2", 800}});
  }

  // Lets the window's first activation and the requests it makes run.
  void Settle() {
    ASSERT_TRUE(testsupport::WaitForQueuedEvents());
    testsupport::Drain();
  }

  // The main window's race socket connected to the fake server, as a join leaves it.
  void ConnectRaceSocket() {
    platform::Winsock* socket = Main()->Connections->RacingWinsock;
    socket->Connect("127.0.0.1", server.Port());
    ASSERT_TRUE(testsupport::WaitUntil([socket] { return socket->State() == platform::Winsock::sckConnected; }));
  }

  // The lobby server's datagram port, where leaving the lobby goes.
  void ListenForLobbyDatagrams() {
    if (lobbyDatagrams.state() != QAbstractSocket::BoundState) {
      ASSERT_TRUE(lobbyDatagrams.bind(QHostAddress::LocalHost, 0));
    }
    ASSERT_GE(lobbyDatagrams.localPort(), 1000);
    State().Servers.LobbyServerPort = static_cast<quint16>(lobbyDatagrams.localPort() - 1000);
  }

  QString StateNow() const {
    return QStringList{QString("race %1").arg(State().Card.Header.RaceNo),
                       QString("racecourse %1").arg(HeldRace().Race.RacecourseNo),
                       QString("race window open %1").arg(State().HorseRunOpen),
                       QString("lobby %1 in %2").arg(State().Lobby.LobbyId).arg(LobbyMembers().InLobby()),
                       QString("money %1 tickets %2").arg(State().Member.UserMoney).arg(State().Member.UserCoin),
                       QString("program ends %1").arg(programEnds)}
        .join(", ");
  }

  static QStringList Loaded() {
    QStringList names;
    for (const WindowRow& row : Rows())
      if (row.holder->IsLoaded() && !names.contains(row.name)) names << row.name;
    if (HorseRun().IsLoaded()) names << "race window";
    return names;
  }

  // Opens the row's window filled and closes it one way; `filled` is what it held.
  Outcome OpenAndClose(const WindowRow& row, bool byWindowSystem, QString& filled) {
    QPointer<platform::Form> closed;  // goes once the window is deleted
    bool acted = false;
    QString stateBefore;
    qsizetype before = 0;
    Qt::WindowFlags offered;
    QString caption;
    const auto close = [&](platform::Form* window) {
      acted = true;
      closed = window;
      if (window->windowHandle()) offered = window->windowHandle()->flags();
      if (row.content) filled = row.content(window);
      caption = window->windowTitle();
      before = server.Requests().size();
      datagrams.clear();
      stateBefore = StateNow();
      if (byWindowSystem)
        CloseByWindowSystem(window);
      else
        row.ownClose(window);
    };
    otherWindow = [&](QWidget* w) {
      auto* form = dynamic_cast<platform::Form*>(w);
      if (!acted && row.holder->Holds(form)) close(form);
    };
    row.open(*this);
    if (!acted) close(row.window());
    otherWindow = nullptr;
    Outcome o;
    const auto sent = [&] {
      while (lobbyDatagrams.hasPendingDatagrams())
        datagrams << QString::fromLatin1(lobbyDatagrams.receiveDatagram().data());
      return server.Requests().mid(before) + datagrams;
    };
    // Nothing that the close sends may be missed: a path that sends less fails here.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return sent().size() >= row.sends.size(); }));
    EXPECT_TRUE(testsupport::WaitForQueuedEvents());
    testsupport::Drain();
    o.sent = sent();
    o.state = StateNow();
    o.stateBefore = stateBefore;
    o.loaded = Loaded();
    o.shown = closed && !closed->IsUnloaded() && closed->isVisible();
    o.offered = offered;
    o.caption = caption;
    return o;
  }

  QUdpSocket lobbyDatagrams;
  QStringList datagrams;
};

template <typename W>
WindowRow Row(const char* name, platform::FormHolder<W>& holder, std::function<void(CloseHarness&, W*)> fill,
              std::function<QString(W*)> content, std::function<void(W*)> ownClose, QStringList sends) {
  WindowRow row;
  row.name = QString::fromUtf8(name);
  row.type = QString::fromLatin1(W::staticMetaObject.className()).section("::", -1);
  row.holder = &holder;
  row.window = [&holder]() -> platform::Form* { return holder.Get(); };
  row.open = [&holder, fill](CloseHarness& t) {
    holder.Get()->show();
    t.Settle();
    W* window = holder.IfLoaded();
    ASSERT_NE(window, nullptr) << "the window went as it came up";
    if (fill) fill(t, window);
  };
  if (content) row.content = [content](platform::Form* w) { return content(static_cast<W*>(w)); };
  if (ownClose) row.ownClose = [ownClose](platform::Form* w) { ownClose(static_cast<W*>(w)); };
  row.sends = std::move(sends);
  return row;
}

// The exit button, and the menu 閉じる, of a window of type W.
template <typename W>
std::function<void(W*)> ExitButton() {
  return [](W* w) { w->cmdExit->Click(); };
}
template <typename W>
std::function<void(W*)> ExitMenu() {
  return [](W* w) { CloseMenu(w); };
}

// What the member typed into a text box, as the window shows it.
template <typename W>
std::pair<std::function<void(CloseHarness&, W*)>, std::function<QString(W*)>> Typed(QLineEdit* W::*box,
                                                                                    const char* text) {
  return {[box, text](CloseHarness&, W* w) { (w->*box)->setText(QString::fromUtf8(text)); },
          [box](W* w) { return (w->*box)->text(); }};
}

template <typename W>
WindowRow TypedRow(const char* name, platform::FormHolder<W>& holder, QLineEdit* W::*box, const char* text,
                   std::function<void(W*)> ownClose) {
  auto [fill, content] = Typed(box, text);
  return Row<W>(name, holder, fill, content, ownClose);
}

// A window that has nothing of its own to fill: it comes up as its opener leaves it.
template <typename W>
WindowRow PlainRow(const char* name, platform::FormHolder<W>& holder, std::function<void(W*)> ownClose) {
  return Row<W>(name, holder, {}, {}, ownClose);
}

// A member chosen in the window's member list.
template <typename W>
WindowRow ChosenMemberRow(const char* name, platform::FormHolder<W>& holder, std::function<void(W*)> ownClose) {
  return Row<W>(
      name, holder, [](CloseHarness&, W* w) { w->lstMember->setCurrentRow(1); },
      [](W* w) { return w->lstMember->currentRow() > 0 ? w->lstMember->currentItem()->text() : QString(); }, ownClose);
}

QString GridRows(const platform::Grid* grid) { return grid->Rows() > 1 ? QString::number(grid->Rows()) : QString(); }

// A sealed-bid auction lot (17 fields) and an open auction lot (24 fields).
QStringList SealedLot(const QString& no) {
  return {no, "52", "2", "F", "470", "45", "60", "20", "210", "185", "88", "x", "1400", "1800", "3", "5", "2"};
}
QStringList OpenLot(const QString& no) {
  return {no,   "サクラ", "61",   "7",    "59", "F", "480", "45", "60",   "20", "230",        "190",
          "95", "s1",     "1600", "2400", "3",  "5", "s2",  "4",  "花子", "12", "2026/05/31", "21:15:00"};
}

QString PracticeJoinBody() {
  return Body("PR1", QStringList{"9", "", "12000", "S", "2"} + entrytest::EntriesFields(entrytest::Starters(), 1));
}

QString StandBody() {
  return Body("VE1", entrytest::HeaderFields("5") + entrytest::EntriesFields(entrytest::Starters(), 1) +
                         QStringList{"12:29:00"});
}

// A waiting room or stand: opened modally by its reply, filled with the race.
template <typename W>
WindowRow RaceRow(const char* name, platform::FormHolder<W>& holder, std::function<void(CloseHarness&)> open,
                  QStringList sends) {
  WindowRow row = Row<W>(
      name, holder, {}, [](W* w) { return w->Rows.lblHorseName[3]->text(); }, ExitMenu<W>(), std::move(sends));
  row.open = std::move(open);
  return row;
}

std::vector<WindowRow> MakeRows() {
  using W = CloseHarness;
  std::vector<WindowRow> rows;
  // The login windows.
  rows.push_back(
      TypedRow<frmLoginScr>("login", LoginScr(), &frmLoginScr::txtUserID, "taro01", ExitButton<frmLoginScr>()));
  rows.push_back(Row<frmAddReg>(
      "terms", AddReg(), [](W&, frmAddReg* w) { w->lstInfo->verticalScrollBar()->setValue(20); },
      [](frmAddReg* w) { return w->cmdRegister->isHidden() ? QString() : QStringLiteral("read to the end"); },
      ExitButton<frmAddReg>()));
  rows.push_back(
      TypedRow<frmAddUser>("registration", AddUser(), &frmAddUser::txtLoginID, "newcomer", ExitButton<frmAddUser>()));
  // The main window in a lobby with its board, and the lobby window.
  rows.push_back(Row<frmMainScr>(
      "main window", MainScr(),
      [](W& t, frmMainScr* w) {
        t.LoadBoard();
        w->AddNotice(QStringLiteral("お知らせ"));
        State().Lobby.LobbyId = "12";
        t.ListenForLobbyDatagrams();
      },
      [](frmMainScr* w) { return w->lstMsgBox->count() ? w->lstMsgBox->item(0)->text() : QString(); },
      ExitButton<frmMainScr>(), {QStringLiteral("R03") + FieldTerminator + MessageTerminator}));
  rows.push_back(
      Row<frmMemberList>("lobby", MemberList(), {}, [](frmMemberList* w) { return w->lblExistRoom->text(); }, {}));
  rows.push_back(Row<frmSendMsgBox>(
      "message", SendMsgBox(),
      [](W&, frmSendMsgBox* w) { w->txtSendMsgBox->setPlainText(QStringLiteral("こんにちは")); },
      [](frmSendMsgBox* w) { return w->txtSendMsgBox->toPlainText(); }, ExitButton<frmSendMsgBox>()));
  rows.push_back(
      TypedRow<frmFindUser>("owner search", FindUser(), &frmFindUser::txtName, "馬主次郎", ExitButton<frmFindUser>()));
  // Members, groups and votes.
  rows.push_back(
      TypedRow<frmUserInfo>("own profile", UserInfo(), &frmUserInfo::txtEmail, "a@b.jp", ExitMenu<frmUserInfo>()));
  rows.push_back(ChosenMemberRow<frmOtherUserInfo>("other owner", OtherUserInfo(), ExitButton<frmOtherUserInfo>()));
  rows.push_back(TypedRow<frmUserGroup>("own group", UserGroup(), &frmUserGroup::txtGroupName, "チームエーワン",
                                        ExitMenu<frmUserGroup>()));
  rows.push_back(TypedRow<frmOtherUserGroup>("other group", OtherUserGroup(), &frmOtherUserGroup::txtGroupName,
                                             "チームビー", ExitButton<frmOtherUserGroup>()));
  rows.push_back(PlainRow<frmVote>("questionnaire", Vote(), ExitMenu<frmVote>()));
  rows.push_back(ChosenMemberRow<frmUserEnter>("group recruiting", UserEnter(), ExitButton<frmUserEnter>()));
  rows.push_back(PlainRow<frmLeaderUserQuit>("group dismissal", LeaderUserQuit(), ExitButton<frmLeaderUserQuit>()));
  rows.push_back(PlainRow<frmChangeLeader>("group leader change", ChangeLeader(), ExitButton<frmChangeLeader>()));
  rows.push_back(TypedRow<frmTakeMoney>("group fund payment", TakeMoney(), &frmTakeMoney::txtAmount, "1.5",
                                        ExitButton<frmTakeMoney>()));
  rows.push_back(TypedRow<frmTransferMoney>("money transfer", TransferMoney(), &frmTransferMoney::txtAmount, "2",
                                            ExitButton<frmTransferMoney>()));
  // The race windows besides the race itself.
  rows.push_back(PlainRow<frmResultBox>("results box", ResultBox(), ExitMenu<frmResultBox>()));
  rows.push_back(RaceRow<frmViewer>("spectator stand", Viewer(),
                                    [](W& t) {
                                      t.Answer("VE1", StandBody());
                                      t.Main()->SelectRacecourse(5);
                                      t.Main()->picViewer_Click();
                                    },
                                    {QStringLiteral("VE2[^")}));
  rows.push_back(Row<frmOnePlay>(
      "single play", OnePlay(), [](W&, frmOnePlay* w) { w->cboHorseNo->setCurrentIndex(5); },
      [](frmOnePlay* w) { return w->cboHorseNo->currentIndex() ? w->cboHorseNo->currentText() : QString(); },
      ExitButton<frmOnePlay>()));
  rows.push_back(Row<frmTestHorse>(
      "test run", TestHorse(), [](W&, frmTestHorse* w) { w->cboRunningMethod->setCurrentIndex(2); },
      [](frmTestHorse* w) {
        return w->cboRunningMethod->currentIndex() ? w->cboRunningMethod->currentText() : QString();
      },
      ExitButton<frmTestHorse>()));
  // Race entry.
  rows.push_back(Row<frmRacingInfo>(
      "race card", RacingInfo(), [](W& t, frmRacingInfo*) { t.CardWindow(); },
      [](frmRacingInfo* w) { return w->Rows.lblHorseName[3]->text(); }, ExitMenu<frmRacingInfo>()));
  rows.push_back(RaceRow<frmWaitRacing>("waiting room", WaitRacing(),
                                        [](W& t) {
                                          t.Answer("RA6", entrytest::WaitingRoomBody());
                                          t.Main()->SelectRacecourse(5);
                                          t.Main()->picPreRun_Click();
                                        },
                                        {QStringLiteral("RA7[^1[^12345[^")}));
  rows.push_back(RaceRow<frmWaitRacing>("practice waiting room", WaitRacing(),
                                        [](W& t) {
                                          t.ConnectRaceSocket();
                                          maintest::Deliver(PracticeJoinBody());
                                        },
                                        {QStringLiteral("PR2[^1[^12345[^")}));
  rows.push_back(PlainRow<frmSelectHorse>("horse choice", SelectHorse(), ExitButton<frmSelectHorse>()));
  rows.push_back(ChosenMemberRow<frmChangeControl>("rider change", ChangeControl(), ExitButton<frmChangeControl>()));
  rows.push_back(TypedRow<frmRaceTip>("pre-race comment", RaceTip(), &frmRaceTip::txtRemark, "がんばる",
                                      ExitButton<frmRaceTip>()));
  rows.push_back(Row<frmOtherRace>(
      "other lobbies", OtherRace(),
      [](W& t, frmOtherRace* w) {
        State().ActiveFormName = FormName::OtherRace;
        t.Answer("OR1", entrytest::ListBody());
        w->cmdRacecourse_Click(3);
      },
      [](frmOtherRace* w) { return GridRows(w->grdRecord); }, ExitMenu<frmOtherRace>()));
  rows.push_back(Row<frmCupRegister>(
      "cup races", CupRegister(),
      [](W&, frmCupRegister*) { maintest::Deliver(Body("CP1", entrytest::CupCardFields())); },
      [](frmCupRegister* w) { return w->lblRaceNo->text(); }, ExitMenu<frmCupRegister>()));
  rows.push_back(
      TypedRow<frmPreRun>("practice courses", PreRun(), &frmPreRun::txtIPAddress, "10.0.0.9", ExitButton<frmPreRun>()));
  rows.push_back(TypedRow<frmOpenPreRun>("practice course opening", OpenPreRun(), &frmOpenPreRun::txtName, "練習場",
                                         ExitButton<frmOpenPreRun>()));
  // Records.
  rows.push_back(PlainRow<frmFastRecord>("course records", FastRecord(), ExitButton<frmFastRecord>()));
  rows.push_back(PlainRow<frmRaceRecord>("rankings", RaceRecord(), ExitMenu<frmRaceRecord>()));
  rows.push_back(
      TypedRow<frmResultInfo>("race results", ResultInfo(), &frmResultInfo::txtRaceNo, "7", ExitMenu<frmResultInfo>()));
  rows.push_back(TypedRow<frmCupResultInfo>("cup results", CupResultInfo(), &frmCupResultInfo::txtRaceNo, "31",
                                            ExitMenu<frmCupResultInfo>()));
  rows.push_back(PlainRow<frmResultDetail>("race result detail", ResultDetail(), ExitMenu<frmResultDetail>()));
  // The stable, its dialogs and the auctions.
  rows.push_back(Row<frmHorseInfo>(
      "stable", HorseInfo(), [](W&, frmHorseInfo* w) { w->getHORtoGrid(); },
      [](frmHorseInfo* w) { return GridRows(w->grdHorse); }, ExitMenu<frmHorseInfo>()));
  rows.push_back(PlainRow<frmBuyHorse>("horse purchase", BuyHorse(), ExitButton<frmBuyHorse>()));
  rows.push_back(PlainRow<frmChangeHorse>("horse renaming", ChangeHorse(), ExitButton<frmChangeHorse>()));
  rows.push_back(PlainRow<frmImproveHorse>("horse improvement", ImproveHorse(), ExitButton<frmImproveHorse>()));
  rows.push_back(PlainRow<frmBornHorse>("breeding", BornHorse(), ExitButton<frmBornHorse>()));
  rows.push_back(PlainRow<frmTransferHorse>("horse transfer", TransferHorse(), ExitButton<frmTransferHorse>()));
  rows.push_back(Row<frmBitHorse>(
      "auction", BitHorse(),
      [](W& t, frmBitHorse* w) {
        t.Answer("BI1", Body("BI1", QStringList{"15"} + SealedLot("101") + SealedLot("102")));
        w->mnuBitHorse_Click();
      },
      [](frmBitHorse* w) { return GridRows(w->grdGrid); }, ExitMenu<frmBitHorse>()));
  rows.push_back(Row<frmBitSuperHorse>(
      "excellent horse auction", BitSuperHorse(),
      [](W& t, frmBitSuperHorse* w) {
        t.Answer("BI4", Body("BI4", QStringList{"締切 6/30 21:00"} + OpenLot("1") + OpenLot("2")));
        w->mnuBitHorse_Click();
      },
      [](frmBitSuperHorse* w) { return GridRows(w->grdGrid); }, ExitMenu<frmBitSuperHorse>()));
  // The hidden picture store.
  rows.push_back(Row<frmGraph>("picture store", GraphStore(), {},
                               [](frmGraph* w) { return w->isVisible() ? QStringLiteral("up") : QString(); }, {}));
  return rows;
}

const std::vector<WindowRow>& Rows() {
  static const std::vector<WindowRow> rows = MakeRows();
  return rows;
}

class WindowClose : public CloseHarness, public ::testing::WithParamInterface<WindowRow> {};

TEST_P(WindowClose, TheWindowSystemsCloseIsTheWindowsOwnClose) {
  const WindowRow& row = GetParam();
  QString filled;
  if (!row.ownClose) {
    const Outcome o = OpenAndClose(row, true, filled);
    EXPECT_TRUE(o.sent.isEmpty()) << o.sent.join(" ").toStdString();
    EXPECT_EQ(o.state, o.stateBefore);
    EXPECT_TRUE(row.holder->IsLoaded());
    if (row.content) {
      EXPECT_TRUE(o.shown);
    }
    return;
  }
  const Outcome own = OpenAndClose(row, false, filled);
  EXPECT_EQ(own.sent, row.sends);
  const bool unloaded = !row.holder->IsLoaded();
  // A fresh client, as the first was.
  TearDown();
  SetUp();
  QString filledAgain;
  const Outcome bySystem = OpenAndClose(row, true, filledAgain);
  EXPECT_EQ(bySystem.sent, own.sent);
  EXPECT_EQ(bySystem.state, own.state);
  EXPECT_EQ(bySystem.loaded, own.loaded);
  EXPECT_EQ(bySystem.shown, own.shown);
  EXPECT_EQ(filledAgain, filled);
  if (row.content) {
    EXPECT_FALSE(filled.isEmpty());
  }
  // Unloaded, its next opening starts empty.
  if (unloaded && row.content) {
    EXPECT_FALSE(row.holder->IsLoaded());
    platform::Form* again = row.window();
    EXPECT_NE(row.content(again), filled);
  }
}

// What the window manager is offered, which is all it has to go by: the
// window's close (the title bar's close button, Alt+F4) exactly when the
// window has a close of its own, and a window with a caption either drawn
// without a frame on purpose or with its caption in a title bar. A manager
// that obeys the offer gives a window without it no close of its own.
TEST_P(WindowClose, TheWindowSystemOffersItsCloseExactlyToAWindowWithACloseOfItsOwn) {
  const WindowRow& row = GetParam();
  QString filled;
  const Outcome o = OpenAndClose(row, !row.ownClose, filled);
  EXPECT_EQ(o.offered.testFlag(Qt::WindowCloseButtonHint), static_cast<bool>(row.ownClose))
      << std::hex << o.offered.toInt();
  if (!o.caption.isEmpty()) {
    EXPECT_TRUE(o.offered.testAnyFlags(Qt::WindowTitleHint | Qt::FramelessWindowHint))
        << o.caption.toStdString() << " " << std::hex << o.offered.toInt();
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, WindowClose, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<WindowRow>& info) {
                           QString name;
                           for (const QString& word : info.param.name.split(QRegularExpression("[ -]")))
                             name += word.left(1).toUpper() + word.mid(1);
                           return name.toStdString();
                         });

// The windows drawn without a frame, outside the table above: what the window
// manager is offered of their close follows the same rule.
struct FramelessWindow {
  const char* name;
  const char* type;
  std::function<void(CloseHarness&, std::function<void(QWidget*)>)> bringUp;  // calls back while it is up
  bool ownClose;
};

std::vector<FramelessWindow> FramelessWindows() {
  return {
      {"wait box", "frmSendWaitBox",
       [](CloseHarness& t, std::function<void(QWidget*)> up) {
         t.whileWaiting = [up] {
           up(SendWaitBoxIfLoaded());
           platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
           EXPECT_TRUE(testsupport::WaitUntil([] { return SendWaitBoxIfLoaded() == nullptr; }));
         };
         UserInfo().Get()->show();  // its profile request waits in the box
         t.Settle();
         UserInfo().Unload();
       },
       true},
      {"message box", "frmMsgBox",
       [](CloseHarness&, std::function<void(QWidget*)> up) {
         frmMsgBox box;
         box.show();
         up(&box);
       },
       false},
      {"race window", "frmHorseRun",
       [](CloseHarness&, std::function<void(QWidget*)> up) {
         HorseRun().Get()->show();
         up(HorseRun().IfLoaded());
         HorseRun().Unload();
       },
       true},
  };
}

class FramelessClose : public CloseHarness {};

TEST_F(FramelessClose, TheWindowSystemOffersItsCloseExactlyToAWindowWithACloseOfItsOwn) {
  for (const FramelessWindow& window : FramelessWindows()) {
    SCOPED_TRACE(window.name);
    std::optional<Qt::WindowFlags> offered;
    window.bringUp(*this, [&](QWidget* w) {
      ASSERT_NE(w, nullptr);
      ASSERT_NE(w->windowHandle(), nullptr);
      offered = w->windowHandle()->flags();
    });
    ASSERT_TRUE(offered.has_value());
    EXPECT_EQ(offered->testFlag(Qt::WindowCloseButtonHint), window.ownClose) << std::hex << offered->toInt();
  }
}

// Every window of the client is in one of the two lists, so none escapes the
// rule: a window class the code holds or declares and no list names fails here.
TEST(WindowLists, NameEveryWindowOfTheClient) {
  QStringList listed;
  for (const WindowRow& row : Rows()) listed << row.type;
  for (const FramelessWindow& window : FramelessWindows()) listed << QString::fromLatin1(window.type);
  const QRegularExpression window(
      QStringLiteral("FormHolder<(frm\\w+)>|MARVANE_FORM_HOLDER\\((frm\\w+)|class (frm\\w+) : public platform::Form"));
  QStringList found;
  for (const testsupport::SourceFile& source : testsupport::SourceFiles({"client", "common"}, {"*.cpp", "*.h"})) {
    for (auto match = window.globalMatch(source.text); match.hasNext();) {
      const QRegularExpressionMatch m = match.next();
      for (int i = 1; i <= 3; ++i)
        if (!m.captured(i).isEmpty() && !found.contains(m.captured(i))) found << m.captured(i);
    }
  }
  EXPECT_GE(found.size(), 40);  // the scan sees the client's windows at all
  for (const QString& type : found) EXPECT_TRUE(listed.contains(type)) << type.toStdString() << " is in no list";
}

// The waiting room closed by the window system while the join still waits:
// the member leaves the race, so the start that the server gives the
// entrants never comes to the member, and the race window never opens over
// the test run the member opens next.
class WaitingRoomClose : public CloseHarness {};

TEST_F(WaitingRoomClose, AWaitingRoomClosedDuringTheJoinLeavesTheRaceAndNoStartComesOverATestRun) {
  int connection = -1;
  bool left = false;
  server.OnRequest("RA6", [&](int c, const QString&) {
    connection = c;
    server.SendText(c, FakeServer::Reply(entrytest::WaitingRoomBody()));
  });
  server.OnRequest("RA7", [&](int, const QString&) { left = true; });
  int depthInRoom = 0;
  bool raceOverTestRun = false;
  otherWindow = [&](QWidget* w) {
    if (auto* room = qobject_cast<frmWaitRacing*>(w)) {
      depthInRoom = platform::ModalDepth();
      CloseByWindowSystem(room);
    } else if (auto* testRun = qobject_cast<frmTestHorse*>(w)) {
      // The start: the racing server starts the race for the members still entered.
      if (!left) {
        server.SendText(connection, FakeServer::Reply(entrytest::StartBody()));
        EXPECT_TRUE(testsupport::WaitUntil([] { return HorseRun().IsLoaded(); }));
      }
      EXPECT_TRUE(testsupport::WaitForQueuedEvents());
      raceOverTestRun = HorseRun().IsLoaded();
      testRun->cmdExit->Click();
    }
  };
  Main()->SelectRacecourse(5);  // the racecourse of the room's race
  Main()->picPreRun_Click();
  EXPECT_GE(depthInRoom, 2);  // the room was up inside the join's wait
  EXPECT_TRUE(testsupport::WaitUntil([&] { return left; }));
  EXPECT_EQ(server.Requests().filter("RA7"), QStringList{"RA7[^1[^12345[^"});
  EXPECT_FALSE(WaitRacing().IsLoaded());
  EXPECT_EQ(State().Card.Header.RaceNo, 0);
  ShowTestHorse();
  EXPECT_FALSE(raceOverTestRun);
  EXPECT_FALSE(HorseRun().IsLoaded());
  EXPECT_EQ(State().HorseRunOpen, 0);
}

}  // namespace
