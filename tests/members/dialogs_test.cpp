// The membership dialogs (UG2, UG6, UG8, UG9), the fund payment (UG7) and the
// money and e-ticket transfer (UG10): the member chosen is the member sent.

#include <QKeyEvent>
#include <QTest>

#include "tests/members/members_harness.h"
#include "tests/support/closed_port.h"
#include "tests/support/edit_keys.h"

namespace memberstest {
namespace {

class DialogsTest : public MembersHarness {
 protected:
  void SetUp() override {
    MembersHarness::SetUp();
    State().Member.UserGroupNo = 3;
    State().Member.UserGroupRole = 9;
    // Two members with one name; the member's own entry among them.
    InLobby({Member("同名", 502), Member("馬主太郎", 12345), Member("同名", 501), Member("Zed", 900)});
  }

  // The group window, showing the member's group as read, with this member count.
  static frmUserGroup* GroupShown(const char* members) {
    frmUserGroup* group = UserGroup().Get();
    Deliver(Body("UG4", OwnGroup()));
    group->txtMember->setText(members);
    return group;
  }

  // The row of the member with this number.
  static int RowOf(const MemberPicker* picker, qint32 number) {
    for (size_t i = 0; i < picker->Members().size(); ++i)
      if (picker->Members()[i].MemberNo == number) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(DialogsTest, RecruitGoesToTheMemberChosenWithTheRankChosen) {
  frmUserGroup* group = GroupShown("4");
  frmUserEnter* w = UserEnter().Get();
  for (int i = 0; i < w->lstMember->count(); ++i) EXPECT_FALSE(w->lstMember->item(i)->text().contains("10.0.0.9"));
  w->lstMember->setCurrentRow(RowOf(w->lstMember, 502));
  w->optSelect[2]->setChecked(true);
  Answer("UG2", Body("UG2", {"OK"}));
  w->cmdConfirm_Click();
  EXPECT_EQ(server.Requests(), QStringList{"UG2[^1[^12345[^pw1234[^502[^8[^"});
  EXPECT_EQ(group->txtMember->text(), "5");
  EXPECT_EQ(shown, QStringList{"新会員募集に成功しました！"});
  EXPECT_FALSE(UserEnter().IsLoaded());
}

TEST_F(DialogsTest, OwnEntryOrNoSelectionSendsNothing) {
  frmUserEnter* recruit = UserEnter().Get();
  recruit->lstMember->setCurrentRow(RowOf(recruit->lstMember, 12345));
  recruit->cmdConfirm_Click();
  frmChangeLeader* leader = ChangeLeader().Get();
  leader->lstMember->setCurrentRow(RowOf(leader->lstMember, 12345));
  leader->cmdConfirm_Click();
  EXPECT_EQ(shown, (QStringList{"その他の馬主を選択してください！", "他の会員を選択してください！"}));
  // With nothing selected the member is told so.
  leader->lstMember->clearSelection();
  leader->cmdConfirm_Click();
  EXPECT_EQ(shown.size(), 3);
  EXPECT_EQ(shown.value(2), "馬主を選択してください！");
  EXPECT_EQ(waits, 0);
}

TEST_F(DialogsTest, LeaderChangeMakesTheMemberDeputyAndShowsTheNewLeadersNameOnly) {
  frmUserGroup* group = GroupShown("4");
  frmChangeLeader* w = ChangeLeader().Get();
  w->lstMember->setCurrentRow(RowOf(w->lstMember, 501));
  Answer("UG8", Body("UG8", {"OK"}));
  w->cmdConfirm_Click();
  EXPECT_EQ(server.Requests(), QStringList{"UG8[^1[^12345[^pw1234[^501[^"});
  EXPECT_EQ(State().Member.UserGroupRole, 8);
  EXPECT_EQ(group->txtLeader->text(), "同名");
  EXPECT_FALSE(group->mnuLeaderFunc->menuAction()->isVisible());
  EXPECT_TRUE(group->mnuSubLeaderFunc->menuAction()->isVisible());
  EXPECT_FALSE(ChangeLeader().IsLoaded());
}

TEST_F(DialogsTest, DismissalListsTheGroupOnceAndClosesWhenItsListIsEmpty) {
  frmUserGroup* group = GroupShown("5");
  Answer("UG6", Body("UG6", {"2", "乙", "701", "甲", "702"}));
  frmLeaderUserQuit* w = LeaderUserQuit().Get();
  w->Form_Activate();
  w->Form_Activate();
  EXPECT_EQ(server.Requests(), QStringList{"UG6[^1[^12345[^pw1234[^"});
  EXPECT_EQ(firstTicks, QList<qint16>{500});
  ASSERT_EQ(w->lstMember->count(), 2);
  Answer("UG9", Body("UG9", {"OK"}));
  for (int left = 1; left >= 0; --left) {
    ASSERT_NE(w->lstMember->Selected(), nullptr);
    const LobbyMember chosen = *w->lstMember->Selected();
    w->cmdConfirm_Click();
    EXPECT_EQ(server.Requests().last(), "UG9[^1[^12345[^pw1234[^" + QString::number(chosen.MemberNo) + "[^");
    EXPECT_EQ(shown[shown.size() - 2], "(" + chosen.Name + ") を解雇しますか？?");
    EXPECT_EQ(group->txtMember->text(), QString::number(4 - (1 - left)));
    if (left > 0) {
      EXPECT_EQ(w->lstMember->count(), left);
      // The member dismissed leaves none chosen, never the next: the member chooses the next.
      EXPECT_EQ(w->lstMember->Selected(), nullptr);
      w->lstMember->setCurrentRow(0);
    }
  }
  EXPECT_FALSE(LeaderUserQuit().IsLoaded());
}

TEST_F(DialogsTest, AnErrorReplyToTheMemberListClosesTheDismissalWindow) {
  Answer("UG6", Body("UG6", {"E", "権限がありません"}));
  LeaderUserQuit().Get()->Form_Activate();
  EXPECT_EQ(shown, QStringList{"権限がありません"});
  EXPECT_FALSE(LeaderUserQuit().IsLoaded());
}

// A member list that ends inside a row's last field lists that row not at all:
// no member 0 to dismiss, and the member hears the list could not be read whole.
TEST_F(DialogsTest, AMemberListCutInsideItsLastFieldListsOnlyWholeRows) {
  frmUserGroup* group = GroupShown("5");
  const QString cut = Body("UG6", {"2", "乙", "701", "甲"}) + "70";
  for (const QString& reply : {cut, Body("UG6", {"2", "乙", "701", "甲"})}) {
    SCOPED_TRACE(reply.toStdString());
    LeaderUserQuit().Unload();
    shown.clear();
    Answer("UG6", reply);
    frmLeaderUserQuit* w = LeaderUserQuit().Get();
    w->Form_Activate();
    ASSERT_EQ(w->lstMember->count(), 1);
    EXPECT_EQ(w->lstMember->item(0)->text(), "乙");
    EXPECT_EQ(shown, QStringList{"通信エラー・再試行してください！"});
    Answer("UG9", Body("UG9", {"OK"}));
    w->lstMember->setCurrentRow(0);
    w->cmdConfirm_Click();
    EXPECT_EQ(server.Requests().last(), "UG9[^1[^12345[^pw1234[^701[^");
    EXPECT_EQ(group->txtMember->text(), "4");
    group->txtMember->setText("5");
  }
}

// A member list whose count is not wholly a number is refused: the list on view stays.
TEST_F(DialogsTest, AMemberListWithoutACountLeavesTheListOnView) {
  Answer("UG6", Body("UG6", {"2", "乙", "701", "甲", "702"}));
  frmLeaderUserQuit* w = LeaderUserQuit().Get();
  w->Form_Activate();
  ASSERT_EQ(w->lstMember->count(), 2);
  for (const char* count : {"abc", "", "-1", "1x"}) {
    SCOPED_TRACE(count);
    Deliver(Body("UG6", {count, "丙", "703"}));
    ASSERT_EQ(w->lstMember->count(), 2);
    EXPECT_EQ(w->lstMember->item(0)->text(), "乙");
    EXPECT_EQ(w->lstMember->item(1)->text(), "甲");
  }
  EXPECT_TRUE(LeaderUserQuit().IsLoaded());
}

// A member number is what a dismissal sends: a list with a row whose number is
// no member's own is refused whole, so nobody else can be dismissed by it.
TEST_F(DialogsTest, AMemberListWithANumberThatIsNoMembersLeavesTheListOnView) {
  GroupShown("5");
  Answer("UG6", Body("UG6", {"2", "乙", "701", "甲", "702"}));
  frmLeaderUserQuit* w = LeaderUserQuit().Get();
  w->Form_Activate();
  ASSERT_EQ(w->lstMember->count(), 2);
  const QStringList bad[] = {{"2", "丙", "501.5", "丁", "703"},
                             {"2", "丙", "703", "丁", "0"},
                             {"1", "丙", "-3"},
                             {"1", "丙", ""},
                             {"2", "丙", "703", "丁", "703"},
                             {"1", "丙", "+703"}};
  for (const QStringList& fields : bad) {
    SCOPED_TRACE(fields.join(' ').toStdString());
    Deliver(Body("UG6", fields));
    ASSERT_EQ(w->lstMember->count(), 2);
    EXPECT_EQ(w->lstMember->item(0)->text(), "乙");
    EXPECT_EQ(w->lstMember->item(1)->text(), "甲");
  }
  // The members still on view are the only ones a dismissal can name.
  Answer("UG9", Body("UG9", {"OK"}));
  for (int row = 1; row >= 0; --row) {
    w->lstMember->setCurrentRow(row);
    w->cmdConfirm_Click();
  }
  EXPECT_EQ(server.Requests().filter("UG9"),
            (QStringList{"UG9[^1[^12345[^pw1234[^702[^", "UG9[^1[^12345[^pw1234[^701[^"}));
}

TEST_F(DialogsTest, FundPaymentIsCheckedWholeAgainstTheFundAndGoesToTheMemberChosen) {
  State().Group.GroupFund = 1234;
  frmUserGroup* group = UserGroup().Get();
  group->ShowsGroup = true;  // the group window shows the group as read
  group->ShowFund();
  frmTakeMoney* w = TakeMoney().Get();
  w->lstMember->setCurrentRow(RowOf(w->lstMember, 900));
  const struct {
    const char* typed;
    const char* refusal;
  } refused[] = {{"", "金額を入力してください！"},
                 {".", "金額を入力してください！"},
                 {"0.0", "金額を入力してください！"},
                 {"1.2.3", "金額を入力してください！"},
                 {"1[^2", "半角数字と「.」のみ入力できます！"},  // pasted: the box takes no such keys
                 {"00000012", "7文字以内で入力してください！"},
                 {"1235", "組織銀行にあるお金が不足しています (12,340,000)"}};
  for (const auto& c : refused) {
    w->txtAmount->setText(c.typed);
    w->cmdConfirm_Click();
    EXPECT_EQ(shown.last(), QString::fromUtf8(c.refusal)) << c.typed;
  }
  EXPECT_EQ(waits, 0);
  Answer("UG7", Body("UG7", {"OK"}));
  w->txtAmount->setText("0012");
  w->cmdConfirm_Click();
  EXPECT_EQ(server.Requests(), QStringList{"UG7[^1[^12345[^pw1234[^900[^0012[^"});
  EXPECT_DOUBLE_EQ(State().Group.GroupFund, 1222);
  EXPECT_EQ(group->txtAmount->text(), "12,220,000");
  EXPECT_EQ(shown.last(), "資金を提供しました！");
  EXPECT_TRUE(TakeMoney().IsLoaded());
  EXPECT_TRUE(w->cmdConfirm->isEnabled());
}

// The fund is divided into the amount's unit, not cut to whole units: what is
// left after paying part of a unit can be paid out to the last yen.
TEST_F(DialogsTest, TheRestOfTheFundAfterPartOfAUnitCanBePaidWhole) {
  const struct {
    double fund;
    const char *first, *rest, *shown;
  } cases[] = {{10, "1.5", "8.5", "85,000"}, {2, "1.1", "0.9", "9,000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    State().Group.GroupFund = c.fund;
    frmUserGroup* group = UserGroup().Get();
    group->ShowsGroup = true;  // the group window shows the group as read
    group->ShowFund();
    frmTakeMoney* w = TakeMoney().Get();
    w->lstMember->setCurrentRow(RowOf(w->lstMember, 900));
    Answer("UG7", Body("UG7", {"OK"}));
    w->txtAmount->setText(c.first);
    w->cmdConfirm_Click();
    ASSERT_EQ(group->txtAmount->text(), c.shown);
    // A yen more than is left is refused with the fund as its box shows it.
    w->txtAmount->setText(QString(c.rest) + "001");
    w->cmdConfirm_Click();
    EXPECT_EQ(shown.last(), QString("組織銀行にあるお金が不足しています (%1)").arg(c.shown));
    const qsizetype sent = server.Requests().size();
    w->txtAmount->setText(c.rest);
    w->cmdConfirm_Click();
    ASSERT_EQ(server.Requests().size(), sent + 1);
    EXPECT_EQ(server.Requests().last(), QString("UG7[^1[^12345[^pw1234[^900[^%1[^").arg(c.rest));
    EXPECT_EQ(group->txtAmount->text(), "0");
    EXPECT_EQ(shown.last(), "資金を提供しました！");
    TakeMoney().Unload();
  }
}

// Small amounts go out as typed: printed as a number they would take exponent
// form ("1e-05"), and a service reading its leading digits would pay 10,000 yen.
TEST_F(DialogsTest, APaymentGoesOutAsTypedNeverInExponentForm) {
  State().Group.GroupFund = 1234;
  UserGroup().Get()->ShowFund();
  frmTakeMoney* w = TakeMoney().Get();
  w->lstMember->setCurrentRow(RowOf(w->lstMember, 900));
  for (const char* typed : {"0.00001", ".00005", "1.50", "1234."}) {
    Answer("UG7", Body("UG7", {"OK"}));
    w->txtAmount->setText(typed);
    w->cmdConfirm_Click();
    EXPECT_EQ(server.Requests().last(), QString("UG7[^1[^12345[^pw1234[^900[^%1[^").arg(typed));
    State().Group.GroupFund = 1234;
  }
  EXPECT_EQ(server.Requests().size(), 4);
}

TEST_F(DialogsTest, ConfirmStaysDisabledWhileThePaymentWaitsSoNothingGoesTwice) {
  State().Group.GroupFund = 100;
  frmTakeMoney* w = TakeMoney().Get();
  w->lstMember->setCurrentRow(RowOf(w->lstMember, 900));
  Answer("UG7", Body("UG7", {"OK"}));
  bool disabled = false;
  whileWaiting = [&] {
    disabled = !w->cmdConfirm->isEnabled();
    w->cmdConfirm->Click();  // a second press during the wait
  };
  w->cmdConfirm_Click();
  whileWaiting = nullptr;
  EXPECT_TRUE(disabled);
  EXPECT_EQ(server.Requests().size(), 1);
  EXPECT_DOUBLE_EQ(State().Group.GroupFund, 99);
}

TEST_F(DialogsTest, TransferListsTheOthersAndSendsWholeAmountsToTheMemberChosen) {
  frmTransferMoney* w = TransferMoney().Get();
  EXPECT_EQ(RowOf(w->lstMember, 12345), -1);
  w->lstMember->setCurrentRow(RowOf(w->lstMember, 502));
  w->txtAmount->setText("1.9");
  w->txtCoin->setText("1");
  Answer("UG10", Body("UG10", {"998.1", "2"}));
  w->cmdConfirm_Click();
  EXPECT_EQ(server.Requests(), QStringList{"UG10[^1[^12345[^pw1234[^502[^[^1[^1[^"});
  EXPECT_DOUBLE_EQ(State().Member.UserMoney, 998.1);
  EXPECT_EQ(State().Member.UserCoin, 2);
  EXPECT_EQ(shown.last(), "資金及びeチケットは指定の口座に移動しました！");
  EXPECT_TRUE(TransferMoney().IsLoaded());
}

// A transfer whose money or e-tickets cannot be read was done all the same: the member is told so
// once and never to try again, which would move the money twice; the money and e-tickets stay as
// they were for the next check, and the window stays open.
TEST_F(DialogsTest, ATransferWhoseMoneyCannotBeReadIsToldDoneOnceWithTheFiguresKept) {
  frmTransferMoney* w = TransferMoney().Get();
  const QString done = QString::fromUtf8("資金及びeチケットは指定の口座に移動しました！");
  const QStringList unreadable[] = {{"99x8", "2"}, {"998.1", "2x"}, {"998.1", ""}, {"998.1"}, {"9e2", "2"}};
  for (const QStringList& reply : unreadable) {
    SCOPED_TRACE(reply.join('|').toStdString());
    shown.clear();
    w->lstMember->setCurrentRow(RowOf(w->lstMember, 502));
    w->txtAmount->setText("1000");
    w->txtCoin->setText("3");
    Answer("UG10", Body("UG10", reply));
    w->cmdConfirm_Click();
    EXPECT_DOUBLE_EQ(State().Member.UserMoney, 1000);
    EXPECT_EQ(State().Member.UserCoin, 3);
    EXPECT_EQ(shown, QStringList{done});
    EXPECT_TRUE(TransferMoney().IsLoaded());
    EXPECT_TRUE(w->cmdConfirm->isEnabled());
  }
  // The figures kept are the ones the next transfer is checked against, and it goes.
  shown.clear();
  Answer("UG10", Body("UG10", {"0", "0"}));
  w->cmdConfirm_Click();
  EXPECT_EQ(shown, QStringList{done});
  EXPECT_DOUBLE_EQ(State().Member.UserMoney, 0);
  EXPECT_EQ(server.Requests().last(), "UG10[^1[^12345[^pw1234[^502[^[^1000[^3[^");
}

// With members listed, none selected and no ID typed, the member is told to choose.
TEST_F(DialogsTest, TransferWithoutARecipientSaysSoAndSendsNothing) {
  frmTransferMoney* w = TransferMoney().Get();
  w->lstMember->clearSelection();
  w->lstMember->setCurrentRow(-1);
  w->txtAmount->setText("1");
  for (const qint16 language : {1, 2}) {
    State().LanguageMode = language;
    w->cmdConfirm_Click();
  }
  EXPECT_EQ(shown, (QStringList{"移動先の馬主を選択するかMARVANE IDを入力してください！",
                                "Please select member or input login ID !"}));
  EXPECT_EQ(waits, 0);
  // A typed ID names the recipient without a selection.
  Answer("UG10", Body("UG10", {"999", "3"}));
  w->txtLoginID->setText("hanako");
  w->cmdConfirm_Click();
  EXPECT_EQ(server.Requests(), QStringList{"UG10[^2[^12345[^pw1234[^0[^hanako[^1[^0[^"});
}

TEST_F(DialogsTest, TransferRefusalsComeBeforeAnythingIsSent) {
  LobbyMembers().Leave();
  frmTransferMoney* w = TransferMoney().Get();
  EXPECT_FALSE(w->lstMember->isEnabled());
  const struct {
    const char* id;
    const char* money;
    const char* coins;
    const char* refusal;
  } cases[] = {
      {"", "1", "0", "MARVANE IDを入力してください！"},
      {"taro01", "1", "0", "その他のMARVANE IDを選択してください！"},
      {"hanako", "0", "0", "金額・eチケットを入力してください！"},
      {"hanako", "0.5", "0", "金額・eチケットを入力してください！"},
      {"hanako", "1.2.3", "0", "金額・eチケットを入力してください！"},
      {"hanako", "1001", "0", "資金が足りません！"},
      {"hanako", "0", "4", "eチケットが足りません！"},
  };
  for (const auto& c : cases) {
    w->txtLoginID->setText(c.id);
    w->txtAmount->setText(c.money);
    w->txtCoin->setText(c.coins);
    w->cmdConfirm_Click();
    EXPECT_EQ(shown.last(), QString::fromUtf8(c.refusal)) << c.id << " " << c.money << " " << c.coins;
  }
  EXPECT_EQ(waits, 0);
  Answer("UG10", Body("UG10", {"1000", "0"}));
  w->txtLoginID->setText("hanako");
  w->txtAmount->setText("0");
  w->txtCoin->setText("3");
  w->cmdConfirm_Click();
  EXPECT_EQ(server.Requests(), QStringList{"UG10[^1[^12345[^pw1234[^0[^hanako[^0[^3[^"});
}

// A paste goes around the transfer boxes' keys: what they would not have let in is refused
// with a message before anything is sent; typed, the same keys make a transfer that goes.
TEST_F(DialogsTest, APasteTheTransferBoxesWouldRefuseSendsNothing) {
  LobbyMembers().Leave();
  frmTransferMoney* w = TransferMoney().Get();
  const struct {
    QLineEdit* box;
    const char* pasted;
    const char* refusal;
  } cases[] = {
      {w->txtLoginID, "hana[^ko", "MARVANE IDは英数半角のみです！"},
      {w->txtAmount, "00000001", "7文字以内で入力してください！"},
      {w->txtAmount, "1e2", "半角数字と「.」のみ入力できます！"},
      {w->txtCoin, "00001", "4文字以内で入力してください！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pasted);
    shown.clear();
    w->txtLoginID->setText("hanako");
    w->txtAmount->setText("1");
    w->txtCoin->setText("0");
    testsupport::Paste(c.box, QString::fromUtf8(c.pasted));
    ASSERT_EQ(c.box->text(), QString::fromUtf8(c.pasted));
    w->cmdConfirm_Click();
    EXPECT_EQ(shown, QStringList{QString::fromUtf8(c.refusal)});
  }
  EXPECT_EQ(waits, 0);
  Answer("UG10", Body("UG10", {"999", "3"}));
  for (QLineEdit* box : {w->txtLoginID, w->txtAmount, w->txtCoin}) box->clear();
  QTest::keyClicks(w->txtLoginID, "hana[^ko");
  QTest::keyClicks(w->txtAmount, "00000012");  // the box takes seven: one unit of money
  QTest::keyClicks(w->txtCoin, "00001");
  w->cmdConfirm_Click();
  EXPECT_EQ(server.Requests(), QStringList{"UG10[^1[^12345[^pw1234[^0[^hanako[^1[^0[^"});
}

void Type(QWidget* box, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(box, &press);
}

TEST_F(DialogsTest, TransferBoxesTakeOnlyTheirCharactersUpToTheirLength) {
  frmTransferMoney* w = TransferMoney().Get();
  for (QLineEdit* box : {w->txtAmount, w->txtCoin}) box->clear();
  for (const char* key : {"1", "a", ".", "5", "-", "9", "9", "9", "9", "9"}) {
    Type(w->txtAmount, 0, QString::fromUtf8(key));
    Type(w->txtCoin, 0, QString::fromUtf8(key));
  }
  Type(w->txtAmount, Qt::Key_Return, "\r");
  EXPECT_EQ(w->txtAmount->text(), "1.59999");
  EXPECT_EQ(w->txtCoin->text(), "1.59");
  Type(w->txtCoin, Qt::Key_Backspace, "\b");
  EXPECT_EQ(w->txtCoin->text(), "1.5");
  for (const QChar c : QString("ab!c-defghijklmnopqrs")) Type(w->txtLoginID, 0, c);
  Type(w->txtLoginID, Qt::Key_Return, "\r");
  EXPECT_EQ(w->txtLoginID->text(), "abcdefghijklmnop");
}

// Select all, copy, cut and paste work in the limited boxes, full or not.
TEST_F(DialogsTest, TheEditKeysWorkInTheTransferBoxes) {
  frmTransferMoney* w = TransferMoney().Get();
  for (const auto& [box, text] : {std::pair{w->txtLoginID, QString("abcdefghijklmnop")},
                                  {w->txtLoginID, QString("ab")},
                                  {w->txtAmount, QString("1.59999")},
                                  {w->txtCoin, QString("1.59")}})
    EXPECT_EQ(testsupport::BrokenEditKeys(box, text), QStringList{}) << text.toStdString();
}

TEST_F(DialogsTest, AFailedConnectionClosesOnlyTheWindowsThatHaveNothingToShowWithoutTheirReply) {
  testsupport::ClosedPort closed;
  ASSERT_TRUE(closed.IsHeld());
  State().Servers.InfoServerPort = State().Servers.GroupServerPort = closed.Port();
  const QString fault = "通信エラー・再試行してください！";
  UserGroup().Get()->Form_Activate();
  EXPECT_FALSE(UserGroup().IsLoaded());
  LeaderUserQuit().Get()->Form_Activate();
  EXPECT_FALSE(LeaderUserQuit().IsLoaded());
  UserInfo().Get()->Form_Activate();
  EXPECT_FALSE(UserInfo().IsLoaded());
  frmOtherUserGroup* other = OtherUserGroup().Get();
  other->txtGroupName->setText("チームB");
  other->cmdConfirm_Click();
  EXPECT_TRUE(OtherUserGroup().IsLoaded());
  frmOtherUserInfo* owner = OtherUserInfo().Get();
  owner->lstMember->setCurrentRow(0);
  owner->lstMember_DblClick();
  EXPECT_TRUE(OtherUserInfo().IsLoaded());
  frmTakeMoney* pay = TakeMoney().Get();
  State().Group.GroupFund = 10;
  pay->lstMember->setCurrentRow(RowOf(pay->lstMember, 900));
  pay->cmdConfirm_Click();
  EXPECT_TRUE(TakeMoney().IsLoaded());
  EXPECT_TRUE(pay->cmdConfirm->isEnabled());
  EXPECT_EQ(shown, (QStringList{fault, fault, fault, fault, "馬主情報はしばらく停止します！", fault}));
  EXPECT_TRUE(server.Requests().isEmpty());
}

}  // namespace
}  // namespace memberstest
