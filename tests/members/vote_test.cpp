// The questionnaire window against a scripted auctions-and-votes server: the
// bytes of the list and vote requests, the grid, and the votes refused.

#include <vector>

#include "client/members/frm_vote.h"
#include "common/picture_button.h"
#include "platform/grid.h"
#include "tests/members/members_harness.h"
#include "tests/support/choose_again.h"

namespace memberstest {
namespace {

class VoteTest : public MembersHarness {
 protected:
  void SetUp() override {
    MembersHarness::SetUp();
    ServeAuctions();
  }
  // The window with two questionnaires, the second closed.
  frmVote* Listed() {
    frmVote* w = Vote().Get();
    w->show();
    Answer("V01", Body("V01", {"0", "12", "<b>賞金増額</b>", "6/1", "6/30", "40", "10", "0", "13", "廃止", "5/1",
                               "5/31", "3", "90", "1"}));
    w->mnuRefresh_Click();
    return w;
  }
};

TEST_F(VoteTest, TheListFillsTheGridAndMarksClosedQuestionnaires) {
  frmVote* w = Listed();
  EXPECT_EQ(server.Requests(), QStringList{"V01[^1[^"});
  EXPECT_EQ(firstTicks, QList<qint16>{2000});
  ASSERT_EQ(w->grdVote->Rows(), 3);
  EXPECT_EQ(w->grdVote->TextMatrix(1, 1), "<b>賞金増額</b>");
  EXPECT_EQ(w->grdVote->TextMatrix(1, 6), "");
  EXPECT_EQ(w->grdVote->TextMatrix(2, 6), QString::fromUtf8("終了"));
  EXPECT_EQ(w->grdVote->Row(), 1);
}

// The closed mark is read whole as a number: every way of writing 1 closes the
// questionnaire and refuses votes, 0 (or empty) leaves it open; a questionnaire
// whose mark is no number, not even one that begins with 1, or another number,
// is not listed.
TEST_F(VoteTest, TheClosedMarkIsReadAsANumber) {
  enum class Mark { Closed, Open, Unlisted };
  struct Case {
    const char* mark;
    Mark shown;
  };
  const Case cases[] = {{"1", Mark::Closed},     {"01", Mark::Closed},     {"1.0", Mark::Closed},
                        {" 1", Mark::Unlisted},  {"1abc", Mark::Unlisted}, {"1e0", Mark::Unlisted},
                        {"0", Mark::Open},       {"2", Mark::Unlisted},    {"", Mark::Open},
                        {"abc", Mark::Unlisted}, {"10", Mark::Unlisted},   {"0.1", Mark::Unlisted},
                        {"5", Mark::Unlisted},   {"-1", Mark::Unlisted}};
  QStringList fields{"0"};
  std::vector<Case> listed;
  for (const Case& c : cases) {
    fields << QString::number(fields.size()) << "問"
           << "6/1"
           << "6/30"
           << "1"
           << "2" << c.mark;
    if (c.shown != Mark::Unlisted) listed.push_back(c);
  }
  frmVote* w = Vote().Get();
  w->show();
  Answer("V01", Body("V01", fields));
  w->mnuRefresh_Click();
  ASSERT_EQ(w->grdVote->Rows(), static_cast<int>(listed.size()) + 1);
  for (int row = 1; row < w->grdVote->Rows(); ++row) {
    const Case& c = listed[static_cast<size_t>(row - 1)];
    SCOPED_TRACE(c.mark);
    const bool closed = c.shown == Mark::Closed;
    EXPECT_EQ(w->grdVote->TextMatrix(row, 6), closed ? QString::fromUtf8("終了") : QString());
    w->grdVote->SetRow(row);
    shown.clear();
    answerYes = false;
    w->cmdY_Click();
    EXPECT_EQ(shown.value(0) == QString::fromUtf8("このアンケートは既に結果が出ています・投票できません！"), closed);
  }
}

// The yes and no figures are counts, shown as sent: a questionnaire whose figure is a fraction, below
// 0, or no number is not listed.
TEST_F(VoteTest, AQuestionnaireWhoseFiguresAreNoCountsIsNotListed) {
  QStringList fields{"0"};
  const QStringList figures = {"3.5", "-1", "abc", "1e3", "40", ""};
  for (int k = 0; k < figures.size(); ++k)
    fields << QString::number(20 + k) << "問"
           << "6/1"
           << "6/30" << figures[k] << "10"
           << "0";
  frmVote* w = Vote().Get();
  w->show();
  Answer("V01", Body("V01", fields));
  w->mnuRefresh_Click();
  ASSERT_EQ(w->grdVote->Rows(), 3);
  EXPECT_EQ(w->grdVote->TextMatrix(1, 0), "24");
  EXPECT_EQ(w->grdVote->TextMatrix(1, 4), "40");
  EXPECT_EQ(w->grdVote->TextMatrix(2, 0), "25");
  EXPECT_EQ(w->grdVote->TextMatrix(2, 4), "");
}

// A questionnaire cut short at the end of the list is not listed.
TEST_F(VoteTest, AQuestionnaireCutShortIsNotListed) {
  frmVote* w = Vote().Get();
  w->show();
  Answer("V01", Body("V01", {"0", "12", "賞金増額", "6/1", "6/30", "40", "10", "0", "13", "廃止", "5/1"}));
  w->mnuRefresh_Click();
  ASSERT_EQ(w->grdVote->Rows(), 2);
  EXPECT_EQ(w->grdVote->TextMatrix(1, 0), "12");
}

TEST_F(VoteTest, YesAndNoSendTheQuestionnaireAndTheVoter) {
  struct Case {
    bool yes;
    const char* sent;
    qint16 firstTick;
  };
  const Case cases[] = {{true, "V02[^1[^12[^12345[^馬主太郎[^1[^", 500},
                        {false, "V03[^1[^12[^12345[^馬主太郎[^2[^", 1000}};
  for (const Case& c : cases) {
    frmVote* w = Listed();
    Answer(c.yes ? "V02" : "V03", Body(c.yes ? "V02" : "V03", {"0"}));
    shown.clear();
    firstTicks.clear();
    c.yes ? w->cmdY_Click() : w->cmdN_Click();
    EXPECT_EQ(server.Requests().last(), QString::fromUtf8(c.sent));
    EXPECT_EQ(firstTicks, QList<qint16>{c.firstTick});
    EXPECT_EQ(shown.last(), QString::fromUtf8("投票完了　アンケート更新ボタンを押してください！"));
    EXPECT_TRUE(w->cmdY->isEnabled());
    Vote().Unload();
  }
}

TEST_F(VoteTest, VotesThatCannotGoSendNothing) {
  frmVote* w = Vote().Get();
  w->cmdY_Click();
  EXPECT_EQ(shown, QStringList{QString::fromUtf8("アンケートを選択してください！")});
  w = Listed();
  const qsizetype before = server.Requests().size();
  w->grdVote->SetRow(2);
  shown.clear();
  w->cmdN_Click();
  EXPECT_EQ(shown, QStringList{QString::fromUtf8("このアンケートは既に結果が出ています・投票できません！")});
  w->grdVote->SetRow(1);
  answerYes = false;
  w->cmdY_Click();
  EXPECT_EQ(server.Requests().size(), before);
}

TEST_F(VoteTest, ARefusalIsShownUnchangedAndTheGridKept) {
  frmVote* w = Listed();
  Answer("V01", Body("V01", {"E", "<i>集計中</i>"}));
  w->mnuRefresh_Click();
  EXPECT_EQ(shown.last(), "<i>集計中</i>");
  EXPECT_EQ(w->grdVote->Rows(), 3);
}

// The questionnaires when a late list rewrites the grid: the member chose another questionnaire
// meanwhile, and the vote asks about and sends that one; one no longer listed leaves none chosen.
class VoteChooseAgain : public VoteTest, public ::testing::WithParamInterface<const char*> {
 protected:
  std::vector<testsupport::ChooseAgainCase> ChooseAgainCases();

  // Questionnaires 12 and 13 listed, the list asked again, 13 chosen, and "yes" voted.
  testsupport::ChooseAgainCase VoteCase(std::string name, const QStringList& rewritten, QStringList asked,
                                        const QString& sent) {
    QStringList fields{"0"};
    for (const QString& number : rewritten)
      fields << number << "問"
             << "6/1"
             << "6/30"
             << "1"
             << "2"
             << "0";
    return {.name = std::move(name),
            .sources = {"client/members/frm_vote.cpp"},
            .code = "V01",
            .answer = Body("V01", fields),
            .open =
                [this] {
                  Answer("V01", Body("V01", {"0", "12", "賞金増額", "6/1", "6/30", "40", "10", "0", "13", "廃止", "5/1",
                                             "5/31", "3", "90", "0"}));
                  Vote().Get()->show();
                  Vote().Get()->mnuRefresh_Click();
                },
            .ask = [] { Vote().Get()->mnuRefresh_Click(); },
            .choose = [] { Vote().Get()->grdVote->SetRow(2); },
            .act = [] { Vote().Get()->cmdY_Click(); },
            .asked = std::move(asked),
            .actCode = "V02",
            .sent = sent,
            .actAnswer = Body("V02", {"0"})};
  }
};

std::vector<testsupport::ChooseAgainCase> VoteChooseAgain::ChooseAgainCases() {
  return {
      // The list comes with questionnaire 14 on top: 13 stays chosen.
      VoteCase("V01_vote", {"14", "12", "13"},
               {QString::fromUtf8("「はい」最終投票 13 票?"),
                QString::fromUtf8("投票完了　アンケート更新ボタンを押してください！")},
               QString::fromUtf8("V02[^1[^13[^12345[^馬主太郎[^1[^")),
      // Questionnaire 13 is no longer listed: none is chosen, and no vote goes.
      VoteCase("V01_questionnaire_gone", {"14", "12"}, {QString::fromUtf8("アンケートを選択してください！")}, {}),
  };
}

CHOOSE_AGAIN_TEST(VoteChooseAgain, "vote", "V01_vote", "V01_questionnaire_gone");

}  // namespace
}  // namespace memberstest
