// Member registration: the terms, the checks, the A01 request and its reply;
// and the practice-course list the directory sends.
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QtTest/QTest>

#include "client/state/client_state.h"
#include "client/state/practice_courses.h"
#include "common/display_names.h"
#include "common/validation.h"
#include "login_harness.h"
#include "tests/support/asked.h"
#include "tests/support/edit_keys.h"

using namespace marvane;

namespace {

class Registration : public logintest::LoginHarness {
 protected:
  frmAddUser* Fill(const QString& id, const QString& name, const QString& password, const QString& confirm,
                   const QString& email) {
    LoginScr().Get();  // the login window sets the endpoint
    frmAddUser* form = AddUser().Get();
    form->txtLoginID->setText(id);
    form->txtName->setText(name);
    form->txtPassword->setText(password);
    form->txtConfirmPassword->setText(confirm);
    form->txtEmail->setText(email);
    return form;
  }
  frmAddUser* FillValid() {
    return Fill("newid12", QString::fromUtf8("馬主花子"), "abcd1234", "abcd1234", "hanako@mail.example");
  }
};

TEST_F(Registration, TheTermsHaveTwentyFourArticlesAndTheButtonAppearsOnceScrolled) {
  for (qint16 language : {1, 2}) {
    State().LanguageMode = language;
    frmAddReg* terms = AddReg().Get();
    QStringList lines;
    for (int i = 0; i < terms->lstInfo->count(); ++i) lines << terms->lstInfo->item(i)->text();
    EXPECT_EQ(lines.count(QString()), 25);
    const QString articleMark = language == 1 ? QString::fromUtf8("^第\\d+条") : QString("^Article \\d+ ");
    EXPECT_EQ(lines.filter(QRegularExpression(articleMark)).size(), 24);
    EXPECT_FALSE(terms->cmdRegister->isVisible());
    terms->show();
    EXPECT_FALSE(terms->cmdRegister->isVisible());
    terms->lstInfo->verticalScrollBar()->setValue(3);
    EXPECT_TRUE(terms->cmdRegister->isVisible());
    AddReg().Unload();
    testsupport::Drain();
  }
  State().LanguageMode = 1;
}

TEST_F(Registration, TheRequestCarriesTheUpperCaseIdAndTheReplyLeadsBackToTheLogin) {
  frmLoginScr* login = LoginScr().Get();
  State().ISPID = 7;
  server.OnRequest("A01", QStringList{QString::fromUtf8("A01[^登録が完了しました[^")});
  QPointer<frmAddUser> form = FillValid();
  form->cmdConfirm_Click();
  ASSERT_EQ(server.Requests().size(), 1);
  EXPECT_EQ(server.Requests().front(),
            QString::fromUtf8("A01[^1[^1.12[^7[^NEWID12[^馬主花子[^abcd1234[^hanako@mail.example[^"));
  EXPECT_EQ(shown, (QStringList{QString::fromUtf8("会員情報登録はこれでよろしいですか？"),
                                QString::fromUtf8("登録が完了しました")}));
  EXPECT_TRUE(form.isNull() || form->IsUnloaded());
  EXPECT_EQ(login->txtUserID->text(), "newid12");
  EXPECT_EQ(login->focusWidget(), login->txtPassword);
}

TEST_F(Registration, ARefusalLeavesTheWindowAsTypedAndNoSendsNothing) {
  server.OnRequest("A01", QStringList{QString::fromUtf8("A01[^E[^そのIDは使われています[^")});
  QPointer<frmAddUser> form = FillValid();
  form->cmdConfirm_Click();
  EXPECT_EQ(shown.last(), QString::fromUtf8("そのIDは使われています"));
  ASSERT_TRUE(form && !form->IsUnloaded());
  EXPECT_EQ(form->txtLoginID->text(), "newid12");

  shown.clear();
  answerYes = false;
  form->cmdConfirm_Click();
  EXPECT_EQ(shown, QStringList{QString::fromUtf8("会員情報登録はこれでよろしいですか？")});
  EXPECT_EQ(server.Requests().size(), 1);
  EXPECT_FALSE(form->IsUnloaded());
}

// The server's message is its word on the registration: an empty one registers nothing. The
// member is told the answer could not be read, the window stays as typed and the login ID is not
// copied to the login window.
TEST_F(Registration, AnEmptyAnswerIsNoRegistration) {
  frmLoginScr* login = LoginScr().Get();
  login->txtUserID->setText("before");
  server.OnRequest("A01", QStringList{QString::fromUtf8("A01[^[^")});
  QPointer<frmAddUser> form = FillValid();
  form->cmdConfirm_Click();
  EXPECT_EQ(shown, (QStringList{QString::fromUtf8("会員情報登録はこれでよろしいですか？"),
                                QString::fromUtf8("通信エラー・再試行してください！")}));
  ASSERT_TRUE(form && !form->IsUnloaded());
  EXPECT_EQ(form->txtLoginID->text(), "newid12");
  EXPECT_EQ(login->txtUserID->text(), "before");
}

// The first reply answers the registration; a second one that comes with it
// was not asked for: it shows nothing and moves nothing.
TEST_F(Registration, OnlyTheFirstOfTwoRepliesInOneArrivalCounts) {
  struct Case {
    const char* name;
    QString first;
    bool registered;
    QString told;
  };
  const Case cases[] = {
      {"success", QString::fromUtf8("A01[^登録が完了しました[^"), true, QString::fromUtf8("登録が完了しました")},
      {"refusal", QString::fromUtf8("A01[^E[^そのIDは使われています[^"), false,
       QString::fromUtf8("そのIDは使われています")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shown.clear();
    frmLoginScr* login = LoginScr().Get();
    login->txtUserID->setText("before");
    server.OnRequest("A01", [&](int connection, const QString&) {
      server.SendText(connection, testsupport::FakeServer::Reply(c.first) +
                                      testsupport::FakeServer::Reply(QString::fromUtf8("A01[^二通目です[^")));
    });
    QPointer<frmAddUser> form = FillValid();
    form->cmdConfirm_Click();
    EXPECT_TRUE(testsupport::WaitForQueuedEvents());
    EXPECT_EQ(shown, (QStringList{QString::fromUtf8("会員情報登録はこれでよろしいですか？"), c.told}));
    EXPECT_EQ(form.isNull() || form->IsUnloaded(), c.registered);
    EXPECT_EQ(login->txtUserID->text(), c.registered ? "newid12" : "before");
    AddUser().Unload();
    testsupport::Drain();
  }
}

// A reply cut short before the server's message, or an error mark cut off
// from its text, is no registration: the window stays as typed for another
// try, and the member is told the registration failed as when the wait runs out.
TEST_F(Registration, AReplyCutShortIsNoSuccess) {
  for (const char* reply : {"A01[^", "A01[^E", "A01[^E[^", "A01[^E[^Bus"}) {
    SCOPED_TRACE(reply);
    shown.clear();
    frmLoginScr* login = LoginScr().Get();
    login->txtUserID->setText("before");
    server.OnRequest("A01", QStringList{QString::fromLatin1(reply)});
    QPointer<frmAddUser> form = FillValid();
    form->cmdConfirm_Click();
    EXPECT_EQ(shown, (QStringList{QString::fromUtf8("会員情報登録はこれでよろしいですか？"),
                                  QString::fromUtf8("通信エラー　　再試行してください！")}));
    ASSERT_TRUE(form && !form->IsUnloaded());
    EXPECT_EQ(form->txtLoginID->text(), "newid12");
    EXPECT_EQ(login->txtUserID->text(), "before");
    AddUser().Unload();
    testsupport::Drain();
  }
}

TEST_F(Registration, TheChecksRunInOrderAndTheFirstFailureKeepsTheFocus) {
  struct Case {
    const char* name;
    QStringList typed;  // id, name, password, confirmation, e-mail
    int focus;          // index of the box that gets the focus
  };
  const QString owner = QString::fromUtf8("馬主花子");
  const Case cases[] = {
      {"login ID", {"", "", "", "", ""}, 0},
      {"owner name", {"newid12", "", "x", "", ""}, 1},
      {"password", {"newid12", owner, "ab", "abcd1234", "x"}, 2},
      {"password of nine", {"newid12", owner, "abcd12345", "abcd1234", "x"}, 2},
      {"confirmation", {"newid12", owner, "abcd1234", "", "x"}, 3},
      {"different passwords", {"newid12", owner, "abcd1234", "abcd1235", "x"}, 2},
      {"e-mail", {"newid12", owner, "abcd1234", "abcd1234", "x"}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shown.clear();
    frmAddUser* form = Fill(c.typed[0], c.typed[1], c.typed[2], c.typed[3], c.typed[4]);
    QLineEdit* boxes[] = {form->txtLoginID, form->txtName, form->txtPassword, form->txtConfirmPassword, form->txtEmail};
    const qint16 kinds[] = {kLoginId, kOwnerName, kPassword, kPassword, kEmail};
    form->cmdConfirm_Click();
    const QString expected = QString(c.name) == "different passwords"
                                 ? QString::fromUtf8("パスワードがちがいます！")
                                 : CheckInputText(c.typed[c.focus], kinds[c.focus], 1);
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(shown, QStringList{expected});
    EXPECT_EQ(form->focusWidget(), boxes[c.focus]);
  }
  EXPECT_TRUE(server.Requests().isEmpty());
}

// A paste goes around the boxes' keys: what they would not have let in is refused with a message
// and the focus in that box, before the question; typed, the registration goes.
TEST_F(Registration, APasteTheBoxesWouldRefuseIsRefusedBeforeTheQuestion) {
  const struct {
    int box;  // id, name, password, confirmation, e-mail
    const char* pasted;
    const char* refusal;
  } cases[] = {
      {0, "new[^id", "MARVANE IDは英数半角のみです！"},
      {2, "abcd{`12", "パスワードは半角英数のみです！"},
      {4, "hanako\t@mail.example", "入力できない文字が含まれています！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pasted);
    shown.clear();
    frmAddUser* form = FillValid();
    QLineEdit* boxes[] = {form->txtLoginID, form->txtName, form->txtPassword, form->txtConfirmPassword, form->txtEmail};
    testsupport::Paste(boxes[c.box], QString::fromUtf8(c.pasted));
    ASSERT_EQ(boxes[c.box]->text(), QString::fromUtf8(c.pasted));
    form->cmdConfirm_Click();
    EXPECT_EQ(shown, QStringList{QString::fromUtf8(c.refusal)});
    EXPECT_EQ(form->focusWidget(), boxes[c.box]);
  }
  EXPECT_EQ(server.ConnectionCount(), 0);
  server.OnRequest("A01", QStringList{QString::fromUtf8("A01[^登録が完了しました[^")});
  frmAddUser* form = FillValid();
  form->txtEmail->clear();
  QTest::keyClicks(form->txtEmail, "hanako@mail.example");
  form->cmdConfirm_Click();
  ASSERT_EQ(server.Requests().size(), 1);
  EXPECT_TRUE(server.Requests().front().endsWith("[^hanako@mail.example[^"));
}

TEST_F(Registration, TheBoxesTakeKeysWhileTheyHaveRoom) {
  frmAddUser* form = Fill("", "", "", "", "");
  logintest::Type(form->txtName, QString::fromUtf8("馬主花子太郎"));
  EXPECT_EQ(form->txtName->text(), QString::fromUtf8("馬主花子太"));  // ten bytes
  QTest::keyClicks(form->txtConfirmPassword, "abcd12345");
  EXPECT_EQ(form->txtConfirmPassword->text(), "abcd1234");
  QTest::keyClicks(form->txtPassword, "abcd1234abcd1234abcd1234");
  EXPECT_EQ(form->txtPassword->text(), "abcd1234abcd1234abcd");
  QTest::keyClicks(form->txtEmail, "a-b_c@d.example");
  EXPECT_EQ(form->txtEmail->text(), "a-b_c@d.example");
}

TEST_F(Registration, AStrayRegistrationReplyIsIgnored) {
  platform::Winsock* socket = AddUser().Get()->LoginWinsock;
  socket->Connect("127.0.0.1", server.Port());
  ASSERT_TRUE(testsupport::WaitUntil([&] { return server.IsConnected(0); }));
  LoginScr().Get()->txtUserID->setText("mine");
  testsupport::ArrivalCounter arrivals(socket);
  server.SendText(0, "A01[^ok[^{`");
  ASSERT_TRUE(testsupport::WaitUntil([&] { return arrivals.count > 0; }));
  testsupport::Drain();
  EXPECT_TRUE(shown.isEmpty());
  EXPECT_TRUE(AddUser().IsLoaded());
  EXPECT_EQ(LoginScr().IfLoaded()->txtUserID->text(), "mine");
}

class PracticeCourseList : public logintest::LoginHarness {
 protected:
  void SetUp() override {
    LoginHarness::SetUp();
    // The rows the dispatcher hands to the practice-course window that asked.
    marvane::Hooks().PracticeCoursesRead = [this](std::vector<PracticeCourseRow> rows, bool, PracticeListRequest) {
      courses = std::move(rows);
      ++lists;
    };
  }
  // The list, asked for by the practice-course window.
  void Arrive(const QString& text) {
    testsupport::Asked<"PR4">({});
    buffer.Append(text);
    DispatchServerMessages(buffer, nullptr);
  }
  MessageBuffer buffer;
  std::vector<PracticeCourseRow> courses;
  int lists = 0;
};

TEST_F(PracticeCourseList, RowsAreStoredOnlyForThePracticeCourseWindow) {
  const QString list = QString::fromUtf8(
      "PR4[^ok[^朝の調教[^3[^1800[^1[^10.0.0.5[^5000[^0[^夜の調教[^2[^1200[^2[^10.0.0.6[^5001[^3[^{`");
  State().ActiveFormName = marvane::FormName::OtherRace;
  Arrive(list);
  EXPECT_EQ(lists, 0);

  State().ActiveFormName = marvane::FormName::PreRun;
  Arrive(list);
  ASSERT_EQ(courses.size(), 2u);
  const PracticeCourseRow first = {QString::fromUtf8("朝の調教"),
                                   GetRaceClassName(3, "", 1),
                                   GetDistanceText(18000),
                                   GetSurfaceName(1, 1),
                                   "10.0.0.5",
                                   "5000",
                                   QString::fromUtf8("登録受付中")};
  EXPECT_EQ(courses[0], first);
  EXPECT_EQ(courses[1][2], GetDistanceText(12000));
  EXPECT_EQ(courses[1][6], QString::fromUtf8("レース中"));

  EXPECT_EQ(shown, QStringList{});

  // A last course cut short, here before its address and port, is not listed, and the member who
  // asked hears that the list could not be read whole.
  Arrive(QString::fromUtf8("PR4[^ok[^朝の調教[^3[^1800[^1[^10.0.0.5[^5000[^0[^途中[^2[^1200[^2[^{`"));
  ASSERT_EQ(courses.size(), 1u);
  EXPECT_EQ(courses[0], first);
  EXPECT_EQ(shown, QStringList{QString::fromUtf8("通信エラー・再試行してください！")});

  shown.clear();
  Arrive(QString::fromUtf8("PR4[^E[^一覧を取得できません[^{`"));
  EXPECT_EQ(lists, 3);
  EXPECT_TRUE(courses.empty());
  EXPECT_EQ(shown, QStringList{QString::fromUtf8("一覧を取得できません")});
}

}  // namespace
