// Chat lines, pushed lines, member messages (R06) and the owner search (R07).
#include <QKeyEvent>
#include <QLineEdit>
#include <QtTest/QTest>

#include "client/main/chat_lines.h"
#include "common/validation.h"
#include "lobby_harness.h"
#include "tests/support/edit_keys.h"
#include "tests/support/plain_text.h"

using namespace marvane;
using lobbytest::Rec;

namespace {

// The continuation indent equals the width of the sender plus "  :  ". For language 2, 馬主太 gives 3
// + 5 = 8. For language 1 the same sender gives 11, that is 3 × 2 + 5. For "A", 1 + 5 = 6.
TEST(ChatLines, SplitIndentAndClean) {
  const struct {
    const char* name;
    qint16 language;
    QString sender;
    QString text;
    QStringList lines;
  } cases[] = {
      {"one line", 1, "ABC", "hello", {"ABC  :  hello"}},
      {"CR LF in Japanese",
       1,
       QString::fromUtf8("馬主太"),
       "one\r\ntwo",
       {QString::fromUtf8("馬主太  :  one"), QString(11, ' ') + "two"}},
      {"CR LF in English",
       2,
       QString::fromUtf8("馬主太"),
       "one\r\ntwo",
       {QString::fromUtf8("馬主太  :  one"), QString(8, ' ') + "two"}},
      {"final CR LF adds no line", 2, "A", "one\r\n", {"A  :  one"}},
      {"empty middle line", 2, "A", "one\r\n\r\nthree", {"A  :  one", QString(6, ' '), QString(6, ' ') + "three"}},
      {"lone LF", 2, "A", "one\ntwo", {"A  :  one", QString(6, ' ') + "two"}},
      {"lone CR eats nothing", 2, "A", "one\rtwo", {"A  :  one", QString(6, ' ') + "two"}},
      {"controls dropped", 2, QString("A\x07"), QString("o\x01ne\tx\x1b"), {"A  :  onex"}},
      {"empty text", 2, "A", "", {"A  :  "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MessageLines(c.sender, c.text, c.language), c.lines);
  }
  // LF, CR LF and lone CR all become CR LF.
  EXPECT_EQ(WithCrLf("a\nb\r\nc\rd"), "a\r\nb\r\nc\r\nd");
}

class Messages : public lobbytest::LobbyHarness {
 protected:
  // In lobby 7 with five members.
  frmMemberList* EnterFive() {
    // The members enter out of order, with ids 1 to 5 and ports 11 to 55.
    return Enter({{"e", "5", "127.0.0.1", "55"},
                  {"a", "1", "127.0.0.1", "11"},
                  {"d", "4", "127.0.0.1", "44"},
                  {"b", "2", "127.0.0.1", "22"},
                  {"c", "3", "127.0.0.1", "33"}});
  }
  // Opens the message window for every member, unticks the rows given, types the text and presses send.
  void Write(frmMemberList* w, const QString& text, std::vector<int> untick, int presses = 1) {
    // Selecting every row makes the double-click open the message window for all five members.
    w->lstMember->selectAll();
    // Runs while the message window is open. Send is pressed at most presses times and stops once
    // the box closes. typedAfter keeps the text left in the box, or "<closed>".
    inMessageWindow = [=, this](frmSendMsgBox* box) {
      for (int row : untick) box->lstMember->item(row)->setCheckState(Qt::Unchecked);
      box->txtSendMsgBox->setPlainText(text);
      for (int i = 0; i < presses && SendMsgBox().IfLoaded() == box; ++i) box->cmdSend_Click();
      typedAfter = SendMsgBox().IfLoaded() == box ? box->txtSendMsgBox->toPlainText() : QString("<closed>");
    };
    w->lstMember_DblClick();
  }
  QString typedAfter;
};

TEST_F(Messages, PushedChatAndSystemLinesGoToTheNoticeListWithTheirSounds) {
  EnterFive();
  // A chat line (R08) plays Message.wav and a system line (R09) plays SysMessage.wav. Each break
  // in the text adds an indented line.
  Push("R08[^ABC[^hello[^");
  Push("R09[^MARVANE[^line1\r\nline2[^");
  // The 19 spaces are the width MARVANE gets when its seven characters count two columns each,
  // plus five.
  EXPECT_EQ(Notices(), (QStringList{"ABC  :  hello", "MARVANE  :  line1", QString(19, ' ') + "line2"}));
  // The selected row follows the newest line.
  EXPECT_EQ(MainScr().IfLoaded()->lstMsgBox->currentRow(), 2);
  EXPECT_EQ(SoundsPlayed(), (QStringList{"Message.wav", "SysMessage.wav"}));
  // A chat line from sender "E" shows its text in a message box instead of adding a notice line.
  Push("R08[^E[^chat closed[^");
  EXPECT_EQ(shown, QStringList{"chat closed"});
  // While the race window is open the dispatcher drops them.
  State().HorseRunOpen = -1;
  Push("R09[^MARVANE[^during the race[^");
  State().HorseRunOpen = 0;
  EXPECT_EQ(Notices().size(), 3);
  Push("R06[^anything[^");
  EXPECT_EQ(Notices().size(), 3);
  EXPECT_TRUE(shown.size() == 1);
}

// A pushed line cut short before its text, or with none, adds nothing and sounds nothing.
TEST_F(Messages, APushedLineWithoutTextIsDropped) {
  EnterFive();
  Push("R08[^ABC[^hello[^");
  // The bodies are cut before the text, or carry an empty text.
  for (const char* body : {"R08[^ABC[^", "R08[^ABC[^[^", "R09[^MARVANE[^", "R08[^"}) Push(body);
  EXPECT_EQ(Notices(), QStringList{"ABC  :  hello"});
  EXPECT_EQ(SoundsPlayed(), QStringList{"Message.wav"});
  EXPECT_TRUE(shown.isEmpty());
}

// Chat, system lines and direct messages carry member and server text into the
// notice list; a click puts the line into the list's tooltip, as it was written.
TEST_F(Messages, NoticeLinesAndTheirTooltipShowMarkupAsWritten) {
  using testsupport::kMarkup;
  // The markup is used as a member name too, so it also reaches the lines as a sender.
  Enter({{kMarkup, "1", "127.0.0.1", "11"}, {"b", "2", "127.0.0.1", "22"}});
  Push("R08[^" + kMarkup + "[^" + kMarkup + "[^");
  Push("R09[^MARVANE[^" + kMarkup + "[^");
  ASSERT_TRUE(TakeDirectMessage(kMarkup, kMarkup, "127.0.0.1"));
  QListWidget* list = MainScr().IfLoaded()->lstMsgBox;
  ASSERT_EQ(list->count(), 3);
  for (int row = 0; row < list->count(); ++row) {
    SCOPED_TRACE(row);
    // A click copies the line into the list's tooltip. Rendering that tooltip must give back the
    // line's own text, so markup appears as written.
    emit list->itemClicked(list->item(row));
    const QString tip = list->toolTip();
    EXPECT_EQ(testsupport::Rendered(tip, Qt::mightBeRichText(tip)), list->item(row)->text());
    EXPECT_TRUE(list->item(row)->text().contains(kMarkup));
    EXPECT_EQ(testsupport::WidgetsShowingMarkup(), QStringList{});
  }
}

// A line pushed while a message box is up arrives inside the box's own loop.
TEST_F(Messages, ALinePushedWhileAMessageBoxIsUpIsShownAtOnce) {
  EnterFive();
  QStringList seenInside;
  // The harness runs this while the "closed for now" box is up. The line pushed here is already in
  // the list before that box closes.
  whileMessageBoxUp = [&] {
    Push("R08[^ABC[^inside[^");
    seenInside = Notices();
  };
  Push("R08[^E[^closed for now[^");
  EXPECT_EQ(seenInside, QStringList{"ABC  :  inside"});
  EXPECT_EQ(shown, QStringList{"closed for now"});
}

TEST_F(Messages, TheNoticeListKeepsItsNewestLines) {
  for (int i = 0; i < kMaxNoticeLines + 5; ++i) AddMessageLines("A", QString::number(i));
  const QStringList lines = Notices();
  ASSERT_EQ(lines.size(), kMaxNoticeLines);
  EXPECT_EQ(lines.front(), "A  :  5");
  EXPECT_EQ(lines.back(), QString("A  :  %1").arg(kMaxNoticeLines + 4));
}

TEST_F(Messages, AMessageGoesToTheTickedMembersInListOrderWithCrLfLineBreaks) {
  frmMemberList* w = EnterFive();
  // The expected ports 11, 33 and 55 show that the box lists the members as a to e, whatever order
  // they entered in. Rows 1 and 3 are b and d.
  Write(w, "hi\nthere", {1, 3});
  ASSERT_TRUE(testsupport::WaitUntil([&] { return server.Requests().last().startsWith("R06"); }));
  // The LF typed is sent as CR LF.
  EXPECT_EQ(server.Requests().last(), QString::fromUtf8("R06[^hi\r\nthere[^3[^馬主太郎[^11[^33[^55[^[^"));
  EXPECT_EQ(typedAfter, "<closed>");
  EXPECT_TRUE(shown.isEmpty());
}

TEST_F(Messages, EmptyTextOrNoRecipientSendsNothing) {
  frmMemberList* w = EnterFive();
  const auto before = server.Requests().size();
  // Empty text keeps the window open. Unticking everyone closes it, and neither sends a request.
  Write(w, "", {});
  EXPECT_EQ(typedAfter, "");  // still open, nothing sent
  Write(w, "hello", {0, 1, 2, 3, 4});
  EXPECT_EQ(typedAfter, "<closed>");
  testsupport::Drain();
  EXPECT_EQ(server.Requests().size(), before);
}

// A refused or failed send keeps the typed text and says why.
TEST_F(Messages, ARefusedOrFailedSendKeepsTheTextAndSaysWhy) {
  frmMemberList* w = EnterFive();
  const auto before = server.Requests().size();
  // Each refusal must leave the typed text in the box and show its reason.
  const struct {
    const char* name;
    QString text;
    QString why;
  } refused[] = {
      {"field separator", "a[^b", QString::fromUtf8("入力したメッセージに禁止された文字または記号が含まれています！")},
      {"end marker", "a{`b", QString::fromUtf8("入力したメッセージに禁止された文字または記号が含まれています！")},
      {"apostrophe", "it's", QString::fromUtf8("入力したメッセージに禁止された文字または記号が含まれています！")},
      {"above 250 bytes", QString(126, QChar(0x3042)),
       QString::fromUtf8("メッセージは半角２５０文字（全角１２５文字）以内です！")},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    shown.clear();
    Write(w, c.text, {});
    EXPECT_EQ(shown, QStringList{c.why});
    EXPECT_EQ(typedAfter, c.text);
  }
  testsupport::Drain();
  EXPECT_EQ(server.Requests().size(), before);

  // The lobby connection is gone.
  w->RoomWinsock1->Close();
  shown.clear();
  Write(w, "hello", {});
  EXPECT_EQ(shown, QStringList{QString::fromUtf8("通信エラー・再試行してください！")});
  EXPECT_EQ(typedAfter, "hello");
}

// The box takes what may be sent and no more: 250 bytes, a full-width
// character two and a line break two (it goes as CR LF); backspace still works.
TEST_F(Messages, TheMessageBoxTakesWhatMayBeSentAndBackspaceStillWorks) {
  const QString a = QString::fromUtf8("あ");
  struct Case {
    const char* name;
    QString before;
    QString typed;  // one key each; "\n" is Enter
    QString after;
  };
  // 248 + 2 = 250 takes "yz" and drops "w". 124 × 2 + 2 = 250 takes one more full-width character.
  // 249 + 2 = 251 refuses it. A line break counts two, like a full-width character.
  const Case cases[] = {
      {"half-width up to the limit", QString(248, 'x'), "yzw", QString(248, 'x') + "yz"},
      {"full-width up to the limit", a.repeated(124), a + a, a.repeated(125)},
      {"full-width one byte short", QString(249, 'x'), a, QString(249, 'x')},
      {"line break at the limit", QString(248, 'x'), "\nz", QString(248, 'x') + "\n"},
      {"line break one byte short", QString(249, 'x'), "\n", QString(249, 'x')},
  };
  frmSendMsgBox* box = SendMsgBox().Get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    box->txtSendMsgBox->setPlainText(c.before);
    box->txtSendMsgBox->moveCursor(QTextCursor::End);
    for (const QChar key : c.typed) {
      if (key == '\n')
        QTest::keyClick(box->txtSendMsgBox, Qt::Key_Return);
      else
        QTest::sendKeyEvent(QTest::Click, box->txtSendMsgBox, Qt::Key_unknown, QString(key), Qt::NoModifier);
    }
    EXPECT_EQ(box->txtSendMsgBox->toPlainText(), c.after);
    // The send check must accept whatever the box took, once converted to CR LF.
    EXPECT_EQ(CheckInputText(WithCrLf(c.after), kMessageText, 1), "");
    // Backspace must still work even when the box is full.
    QTest::keyClick(box->txtSendMsgBox, Qt::Key_Backspace);
    EXPECT_EQ(box->txtSendMsgBox->toPlainText(), c.after.chopped(1));
  }
}

// Select all, copy, cut and paste work in the message and owner-search boxes, full or not.
TEST_F(Messages, TheEditKeysWorkInTheMessageAndSearchBoxes) {
  // An empty result means every edit key worked, both on short text and on text at the limit.
  for (const QString& text : {QString("hello"), QString(250, 'x')})
    EXPECT_EQ(testsupport::BrokenEditKeys(SendMsgBox().Get()->txtSendMsgBox, text), QStringList{}) << text.size();
  for (const QString& text : {QString("hana"), QString(kMaxSearchName, 'x')})
    EXPECT_EQ(testsupport::BrokenEditKeys(FindUser().Get()->txtName, text), QStringList{}) << text.size();
  // The search window is unloaded so later tests start without it.
  FindUser().Unload();
}

// A full box sends what it holds: the box and the message check agree.
TEST_F(Messages, AFullMessageBoxIsSent) {
  frmMemberList* w = EnterFive();
  const auto before = server.Requests().size();
  w->lstMember->selectAll();
  inMessageWindow = [this](frmSendMsgBox* box) {
    box->txtSendMsgBox->setPlainText(QString(240, 'x'));
    box->txtSendMsgBox->moveCursor(QTextCursor::End);
    // Only 10 of the 20 typed characters fit: 240 + 10 = 250.
    QTest::keyClicks(box->txtSendMsgBox, QString(20, 'y'));
    typedAfter = box->txtSendMsgBox->toPlainText();
    box->cmdSend_Click();
  };
  w->lstMember_DblClick();
  EXPECT_EQ(typedAfter, QString(240, 'x') + QString(10, 'y'));
  EXPECT_EQ(shown, QStringList{});
  ASSERT_TRUE(testsupport::WaitUntil([&] { return server.Requests().size() > before; }));
  EXPECT_TRUE(server.Requests().last().startsWith("R06[^" + typedAfter + "[^"));
}

TEST_F(Messages, ARaceStartClosesTheMessageWindow) {
  SendMsgBox().Get();
  // These hooks run when a race starts. The message window must be unloaded after them.
  CallEach(Hooks().UnloadMessageWindows);
  EXPECT_FALSE(SendMsgBox().IsLoaded());
}

TEST_F(Messages, TheOwnerSearchChecksTheNameSendsItAndShowsTheAnswer) {
  frmMemberList* w = Open();
  server.OnRequest("R07", QStringList{QString::fromUtf8("R07[^花子さんはロビー3にいます[^")});
  QStringList steps;
  // The request count is taken between the two confirms. "a b" is refused with the name rules
  // message, and the later checks show that only 花子 went out as R07.
  inFindUser = [&](frmFindUser* find) {
    find->txtName->setText("a b");
    find->cmdConfirm_Click();
    steps << QString::number(server.Requests().size());
    find->txtName->setText(QString::fromUtf8("花子"));
    find->cmdConfirm_Click();
  };
  w->cmdFindUser_Click();
  EXPECT_EQ(steps, QStringList{"1"});
  EXPECT_EQ(server.Requests().last(), QString::fromUtf8("R07[^花子[^"));
  EXPECT_EQ(shown, (QStringList{QString::fromUtf8("馬主名は英数半角、全角カタカナ、ひらがな、漢字が使用できます！"),
                                QString::fromUtf8("花子さんはロビー3にいます")}));
  // The answer arrived before any timeout.
  EXPECT_EQ(timeOuts, 0);
}

// A search answered with nothing readable says it failed, never shows an empty
// box, and the window takes the next search.
TEST_F(Messages, AnOwnerSearchCutBeforeItsAnswerShowsNoEmptyBox) {
  frmMemberList* w = Open();
  const QString found = QString::fromUtf8("花子さんはロビー3にいます");
  const QString cut[] = {"R07", "R07[^E[^", "R07[^E"};
  for (const QString& reply : cut) {
    SCOPED_TRACE(reply.toStdString());
    shown.clear();
    int searches = 0;
    // The first search in each round gets the cut reply and the second gets a full answer.
    server.OnRequest("R07", [&](int connection, const QString&) {
      server.SendText(connection, testsupport::FakeServer::Reply(searches++ == 0 ? reply : "R07[^" + found + "[^"));
    });
    inFindUser = [](frmFindUser* find) {
      find->txtName->setText(QString::fromUtf8("花子"));
      find->cmdConfirm_Click();
      find->cmdConfirm_Click();
    };
    w->cmdFindUser_Click();
    // Both confirms were sent, so the window took the second search after the failed one.
    EXPECT_EQ(searches, 2);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_FALSE(shown.contains(QString()));
    EXPECT_EQ(shown.last(), found);
  }
}

TEST_F(Messages, AnOwnerSearchWithoutAConnectionReconnectsFirst) {
  frmMemberList* w = Open();
  // With the lobby connection closed, the expected counts are two R10 requests and no R07.
  w->RoomWinsock1->Close();
  inFindUser = [&](frmFindUser* find) {
    find->txtName->setText("hanako");
    find->cmdConfirm_Click();
  };
  w->cmdFindUser_Click();
  EXPECT_EQ(server.Requests().filter("R10").size(), 2);
  EXPECT_EQ(server.Requests().filter("R07").size(), 0);
}

}  // namespace
