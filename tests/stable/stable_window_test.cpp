// The stable window over the owned-horse table: the grid's column layout that
// the dialogs and other windows read, the detail panel, the menus' states and
// the checks the menus make before they open a dialog.
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include "client/race_entry/race_dialogs.h"
#include "stable_harness.h"

using namespace marvane;
using namespace stabletest;

namespace {

// This fixture adds nothing to StableHarness. All the setup and helpers come from there.
class StableWindow : public StableHarness {};

// The button opens the stable modally, so the test acts on it inside the otherWindow hook. The
// hook counts rows without the header and exits, which lets Click return. Afterwards the stable is
// no longer loaded.
TEST_F(StableWindow, TheMainWindowsStableButtonOpensItModally) {
  Own({{1, Horse(11, "イチ")}, {2, Horse(22, "ニ")}});
  int rows = 0;
  otherWindow = [&](QWidget* window) {
    if (auto* stable = qobject_cast<frmHorseInfo*>(window)) {
      rows = stable->grdHorse->Rows() - 1;
      EXPECT_EQ(State().ActiveFormName, FormName::HorseInfo);
      stable->mnuExit->trigger();
    }
  };
  Main()->picHorseInfo->Click();
  EXPECT_EQ(rows, 2);
  EXPECT_FALSE(HorseInfo().IsLoaded());
}

// Slots 1, 4 and 9 become rows 1 to 3 in slot order, with no rows for the empty slots between
// them. Rows() is 4 because it includes the header row.
TEST_F(StableWindow, RowsFollowTheSlotsAndRowOneIsShown) {
  Own({{1, Horse(11, "イチ")}, {4, Horse(44, "ヨン")}, {9, Horse(99, "キュウ")}});
  frmHorseInfo* stable = OpenStable();
  const platform::Grid* g = stable->grdHorse;
  ASSERT_EQ(g->Rows(), 4);
  EXPECT_EQ(g->TextMatrix(1, C::ID), "11");
  EXPECT_EQ(g->TextMatrix(2, C::ID), "44");
  EXPECT_EQ(g->TextMatrix(3, C::ID), "99");
  EXPECT_EQ(g->Row(), 1);
  // The remark comes from Horse's default, which shows that row 1 is the row whose details fill
  // the panel.
  EXPECT_EQ(stable->txtRemark->text(), QString::fromUtf8("よく走る"));
}

// Other windows read a horse from its row by column number.
TEST_F(StableWindow, ColumnLayoutThatOtherWindowsRead) {
  // An empty name is given so the grid shows its placeholder for an unnamed horse. Each other
  // field is set to a value that Horse does not already use.
  HorseRecord h = Horse(7, "");
  h.EntryRacecourseNo = 3;
  h.EntryRaceNo = 12;
  h.CupRaceID = 5;
  h.CupPoints = 8;
  h.CupRecordText = "rec";
  h.CupRaceText = "time";
  h.PeakAge = 4;
  h.CupWins = 1;
  h.CupPlaces = 2;
  h.RecentResults = "1-2";
  h.SireName = "父";
  h.TotalUnplaced = 6;
  h.SeasonUnplaced = 3;
  // The fractional prize appears in the grid as 12.5, unrounded.
  h.EarnedPrize = 12.5;
  Own({{1, h}});
  const platform::Grid* g = OpenStable()->grdHorse;
  const std::vector<std::pair<int, QString>> cells = {
      {C::ID, "7"},
      {C::Name, "未改名馬"},
      {C::EntryRacecourseNo, "3"},
      {C::EntryRaceNo, "12"},
      {C::CupRaceID, "5"},
      {C::CupPoints, "8"},
      {C::CupRecordText, "rec"},
      {C::CupRaceText, "time"},
      {C::Point, "50"},
      {C::ClassName, GetRaceClassName(2, {}, 1)},
      {C::Age, "3"},
      {C::Sex, "M"},
      {C::GrowthStatus, "成長期"},
      {C::BodyWeight, "480"},
      {C::StartSpeed, "40"},
      {C::Cornering, "55"},
      {C::BreedingValue, "30"},
      {C::BasicSpeed, "190"},
      {C::MaxSpeed, "205"},
      {C::Stamina, "91"},
      {C::RunningStyle, "2"},
      {C::MinDistance, "1550"},
      {C::MaxDistance, "1700"},
      {C::BodyColor, "2"},
      {C::HeadGear, "3"},
      {C::Price, "1000"},
      {C::EarnedPrize, "12.5"},
      {C::CurrentValue, "337"},
      {C::CupWins, "1"},
      {C::CupPlaces, "2"},
      {C::TotalRecord, "00000000000000"},
      {C::SeasonRecord, "00000000000000"},
      {C::RecentResults, "1-2"},
      {C::Comment, "よく走る"},
      {C::SireName, "父"},
      {C::DamName, "不明"},
      {C::Status, "2"},
      {C::PeakAge, "4"},
      {C::DistanceType, "3"},
      {C::TotalUnplaced, "6"},
      {C::SeasonUnplaced, "3"},
      {C::Class, "2"},
  };
  // Of the 42 columns, 2 are fixed. Only the name, point, class name and comment columns have any
  // width; all the others are hidden but still hold the data other windows read.
  ASSERT_EQ(g->Cols(), 42);
  EXPECT_EQ(g->FixedCols(), 2);
  for (const auto& cell : cells) EXPECT_EQ(g->TextMatrix(1, cell.first), cell.second) << cell.first;
  for (int c = 0; c < g->Cols(); ++c) {
    const bool shown = c == C::Name || c == C::Point || c == C::ClassName || c == C::Comment;
    EXPECT_EQ(g->ColWidth(c) > 0, shown) << c;
  }
  EXPECT_EQ(g->TextMatrix(0, C::Name), "馬名");
  EXPECT_EQ(g->TextMatrix(0, C::Comment), "コメント");
}

TEST_F(StableWindow, EnglishNamesForUnnamedHorseAndUnknownParents) {
  // LanguageMode 0 selects the English texts: one for an unnamed horse and one for an unknown
  // sire.
  State().LanguageMode = 0;
  Own({{1, Horse(7, "")}});
  const platform::Grid* g = OpenStable()->grdHorse;
  EXPECT_EQ(g->TextMatrix(1, C::Name), "Please change horse name");
  EXPECT_EQ(g->TextMatrix(1, C::SireName), "Null");
}

TEST_F(StableWindow, PanelShowsMoneyValuesAndBars) {
  State().Member.UserMoney = 1234.5;  // a fraction of 10,000 yen is not cut
  HorseRecord h = Horse(7, "ナナ");
  h.BasicSpeed = 140;  // below the bar's zero: an empty bar
  h.BreedingValue = 0;
  Own({{1, h}});
  frmHorseInfo* s = OpenStable();
  // The money fields are in units of 10,000 yen. For example, 1234.5 becomes 12,345,000, Price
  // 1000 becomes 10,000,000 and EarnedPrize 501 becomes 5,010,000.
  EXPECT_EQ(s->txtUserAmount->text(), "12,345,000");
  EXPECT_EQ(s->txtCoin->text(), "2");
  EXPECT_EQ(s->txtPrice->text(), "10,000,000");
  EXPECT_EQ(s->txtWinAmount->text(), "5,010,000");
  EXPECT_EQ(s->txtSellAmount->text(), "5,000,000");
  EXPECT_EQ(s->shaMinSpeed->width(), 0);
  EXPECT_EQ(s->shaClick->width(), 0);
  EXPECT_EQ(s->shaMaxSpeed->width(), 85);
  EXPECT_EQ(s->shaMaxPower->width(), 41);
  // The sex "M" is shown as its display character, not as the raw field value.
  EXPECT_EQ(s->lblSex->text(), "牡");
  EXPECT_EQ(s->txtAge->text(), "3");
  EXPECT_EQ(s->txtFather->text(), "不明");
  // The total-record box is expected to equal GetRecordText's result for the same record string.
  EXPECT_EQ(s->txtMRecord->text(), GetRecordText("00000000000000", 0, 1));
  EXPECT_FALSE(s->picHorse->Picture().isNull());
}

// The stable's record text and the horse chooser of a race for horses without
// a win read the wins alike, whatever shape the record arrives in.
TEST_F(StableWindow, TheMaidenRaceChooserReadsTheWinsTheStableShows) {
  // Each entry gives a TotalRecord string, the text the stable shows for it, and whether the
  // chooser lists the horse. For example, "00000001" reads as one win and is not listed, while the
  // shorter "0000001" reads as no wins and is listed.
  const struct {
    const char* record;
    const char* shown;
    bool listed;
  } cases[] = {
      {"0000001", "勝0二0三0四0外0", true},  // the firsts cut short after one digit
      {"000000 1", "勝0二0三0四0外0", true},
      {"000000-1", "勝0二0三0四0外0", true},
      {"00000001", "勝1二0三0四0外0", false},
      {"00000001000000", "勝1二0三0四0外0", false},
      {"00000300020000", "(GⅢ)3勝0二2三0四0外0", true},
  };
  // The held race is set once, before any chooser opens, so each SelectHorse below is built for
  // that race.
  HeldRace().Race.RaceClass = 9;
  HeldRace().RaceClassMark = "R";
  for (const auto& c : cases) {
    HorseRecord h = Horse(7, "ナナ");
    h.TotalRecord = c.record;
    Own({{1, h}});
    EXPECT_EQ(OpenStable()->txtRecord->text(), QString::fromUtf8(c.shown)) << c.record;
    // The stable is unloaded before the chooser opens, and the chooser is unloaded after, so each
    // case builds both windows from its own table.
    HorseInfo().Unload();
    EXPECT_EQ(SelectHorse().Get()->grdHorse->Rows() - 1, c.listed ? 1 : 0) << c.record;
    SelectHorse().Unload();
  }
}

// The label depends on status, growth, sex and cup entry together. Status 8 gives different texts
// for a male and a female, and a nonzero CupRaceID overrides status 2.
TEST_F(StableWindow, StatusTexts) {
  struct Case {
    qint16 status;
    const char* growth;
    const char* sex;
    qint32 cup;
    const char* text;
  };
  const Case cases[] = {{0, "成長期", "M", 0, "未出走"}, {1, "成長期", "M", 0, "成長中"},
                        {2, "幼年期", "F", 0, "成長中"}, {1, "古馬", "M", 0, "成熟"},
                        {3, "古馬", "M", 0, "改良済み"}, {8, "古馬", "M", 0, "種付馬"},
                        {8, "古馬", "F", 0, "母馬"},     {2, "古馬", "M", 9, "エントリー中"}};
  for (const Case& c : cases) {
    HorseRecord h = Horse(7, "ナナ", c.sex, c.status);
    h.GrowthStatus = QString::fromUtf8(c.growth);
    h.CupRaceID = c.cup;
    Own({{1, h}});
    // Unloading first makes OpenStable build a new window from this case's table rather than
    // showing the one loaded before.
    HorseInfo().Unload();
    EXPECT_EQ(OpenStable()->lblHorseStatus->text(), QString::fromUtf8(c.text)) << c.status << c.growth;
  }
}

// With no coins, only improvement is disabled. Without a paid membership, transfer, improvement
// and breeding are all disabled. The sale menu stays enabled in every case.
TEST_F(StableWindow, MenusFollowMembershipAndTickets) {
  struct Case {
    qint16 paid;
    qint32 coins;
    bool horses, transfer, improve, born;
  };
  const Case cases[] = {{1, 2, true, true, true, true},
                        {1, 0, true, true, false, true},
                        {0, 2, true, false, false, false},
                        {1, 2, false, true, true, true}};  // no horse: the menus keep their state at load
  for (const Case& c : cases) {
    State().Member.PaidMember = c.paid;
    State().Member.UserCoin = c.coins;
    if (c.horses)
      Own({{1, Horse(7, "ナナ")}});
    else
      Own({});
    HorseInfo().Unload();
    frmHorseInfo* s = OpenStable();
    EXPECT_EQ(s->mnuTransferHorse->isEnabled(), c.transfer) << c.paid << c.coins;
    EXPECT_EQ(s->mnuImproveHorse->isEnabled(), c.improve) << c.paid << c.coins;
    EXPECT_EQ(s->mnuBorn->isEnabled(), c.born);
    EXPECT_TRUE(s->mnuSellHorse->isEnabled());
  }
}

TEST_F(StableWindow, ImproveAndBreedRefusals) {
  struct Case {
    std::vector<std::pair<int, HorseRecord>> horses;
    void (frmHorseInfo::*menu)();
    const char* text;
  };
  HorseRecord cup = Horse(1, "カップ");
  cup.CupRaceID = 4;
  const Case cases[] = {
      {{{1, cup}}, &frmHorseInfo::mnuImproveHorse_Click, "記念レースエントリー中は改良できません！"},
      {{{1, Horse(1, "若", "M", 1)}}, &frmHorseInfo::mnuImproveHorse_Click, "成熟しなければ改良できません！"},
      {{{1, Horse(1, "済", "M", 3)}}, &frmHorseInfo::mnuImproveHorse_Click, "馬は1度しか改良ができません！"},
      {{{1, Horse(1, "種", "M", 8)}}, &frmHorseInfo::mnuImproveHorse_Click, "馬は1度しか改良ができません！"},
      {{{1, Horse(1, "牝", "F", 2)}},
       &frmHorseInfo::mnuBorn_Click,
       "厩舎内に牡馬がいないか、牡馬が成熟期に達していません！"},
      {{{1, Horse(1, "牡", "M", 2)}, {2, Horse(2, "若牝", "F", 1)}},
       &frmHorseInfo::mnuBorn_Click,
       "厩舎内に牝馬がいないか、牝馬が成熟期に達していません！"},
      {{}, &frmHorseInfo::mnuChangeHorse_Click, "馬を選択してください！"},
      {{}, &frmHorseInfo::mnuSellHorse_Click, "売却する馬を選択してください！"},
  };
  for (const Case& c : cases) {
    Own(c.horses);
    HorseInfo().Unload();
    shown.clear();
    frmHorseInfo* s = OpenStable();
    (s->*c.menu)();
    EXPECT_EQ(shown, QStringList{QString::fromUtf8(c.text)});
  }
  // Across every refusal above, not one request reached the server.
  EXPECT_TRUE(server.Requests().isEmpty());
}

TEST_F(StableWindow, AnsweringNoToTheSaleSendsNothing) {
  Own({{1, Horse(7, "ナナ")}});
  // With answerYes false, the scripted confirmation box answers no. Only the question is shown and
  // nothing is sent.
  answerYes = false;
  OpenStable()->mnuSellHorse_Click();
  EXPECT_EQ(shown, QStringList{"(ナナ) を売却しますか？"});
  EXPECT_TRUE(server.Requests().isEmpty());
}

}  // namespace
