// Every list an action reads, with its row chosen by the member's click and
// then taken away by a ctrl+click: the row stays current, yet it is no choice,
// so the action sends nothing, starts nothing and races nothing. Chosen, the
// same row still acts. Each window starts where the fault would show: a filled
// list, the last card's values left behind, a free member.

#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTest>

#include "client/members/frm_other_user_info.h"
#include "client/members/membership_dialogs.h"
#include "client/race/frm_horse_run.h"
#include "client/race/frm_test_horse.h"
#include "client/race_entry/frm_open_pre_run.h"
#include "client/race_entry/frm_pre_run.h"
#include "client/shared/race_connections.h"
#include "client/state/lobby_members.h"
#include "common/selection.h"
#include "platform/grid.h"
#include "tests/race_entry/entry_harness.h"
#include "tests/stable/stable_harness.h"

namespace {

using namespace marvane;

// The member's click on a row of a list, with or without Ctrl held.
void ClickRow(QListWidget* list, int row, Qt::KeyboardModifiers keys) {
  list->scrollToItem(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, keys, list->visualItemRect(list->item(row)).center());
}

// The member's double click on a grid row below the header.
void DoubleClickGridRow(platform::Grid* grid, int row) {
  const QRect cell = grid->visualRect(grid->model()->index(row - 1, 0));
  // A double click is a press and release, then the second press that the window system reports as double.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

// One list an action reads.
struct Scene {
  std::function<QListWidget*()> list;  // the list, while its window is loaded
  int row = 0;                         // the row the member chooses, and then takes away
  std::function<void()> act;           // what the member does: a button, a double click, a key
  std::function<void()> open = {};     // for a modal dialog: what opens it; the choice and act run inside
};

// A window whose confirm button acts on one of its lists.
template <typename Window>
Scene Confirming(Window* w, QListWidget* Window::*list, int row) {
  w->show();
  return Scene{[w, list] { return w->*list; }, row, [w] { w->cmdConfirm->Click(); }};
}

class ChosenRows : public entrytest::EntryHarness {
 public:
  void SetUp() override {
    EntryHarness::SetUp();
    ServerDirectory& s = State().Servers;
    s.HorseServerHost = s.GroupServerHost = s.InfoServerHost = "127.0.0.1";
    s.HorseServerPort = s.GroupServerPort = s.InfoServerPort = server.Port();
    State().Member.MaxManagedHorses = 10;
    State().Member.LoginID = "taro";
    platform::SetLaunchHooks({[this](const QString& program, const QStringList&, const QString&) {
                                done << "start " + program.section('/', -1);
                                return true;
                              },
                              {}});
    // While the member acts, a request that went out is all that counts: its wait ends there.
    const std::function<void()> replyEnds = whileWaiting;
    whileWaiting = [this, replyEnds] {
      if (!acting) return replyEnds();
      platform::ProgramClock::Advance(State().Wait.WaitFirstTick);
      EXPECT_TRUE(testsupport::WaitUntil([this] { return server.Requests().size() > requestsBefore; }));
      UnloadSendWaitBox();
    };
    otherWindow = [this](QWidget* w) {
      if (qobject_cast<frmHorseRun*>(w)) {
        const race::RaceState& race = HeldRace().Race;
        done << QString("race class %1 %2 m").arg(race.RaceClass).arg(race.RaceDistance / 10);
        HorseRun().Unload();
      } else if (inDialog) {
        inDialog(w);
      }
    };
  }

  frmRacingInfo* Card() { return CardWindow(); }

  // Another owner in the lobby beside the member.
  static void InLobbyWithHanako() {
    LobbyMembers().Enter("3", "ロビー", {{"花子", "", "1", 777}, {"馬主太郎", "", "1", 12345}});
  }
  static int RowOf(QListWidget* list, const QString& text) {
    return list->row(list->findItems(text, Qt::MatchExactly).value(0));
  }

  void Own(const std::vector<std::pair<int, HorseRecord>>& horses) {
    HorseTable& t = State().OwnedHorses;
    t.Clear();
    for (const auto& [slot, horse] : horses) t.Horses[slot] = horse;
    t.HorseCount = static_cast<qint16>(horses.size());
  }

  frmHorseInfo* OpenStable() {
    frmHorseInfo* stable = HorseInfo().Get();
    stable->show();
    return stable;
  }

  // The practice list with two horses and one course on the fake server.
  frmPreRun* PracticeList() {
    Own({{1, stabletest::Horse(91, "ツバサ")}, {2, stabletest::Horse(92, "ハヤテ")}});
    Main();
    frmPreRun* window = PreRun().Get();
    window->FormLoad();
    window->show();
    window->ShowCourses(
        {{"東トレセン", "GⅠ", "1200M", "芝", "127.0.0.1", QString::number(server.Port()), "登録受付中"}}, true,
        window->JoinTarget());
    return window;
  }

  // The test run where the last race card left class 0 over 2400 m, for a free member.
  frmTestHorse* TestRun() {
    State().Member.PaidMember = 0;
    HeldRace().Race.RaceClass = 0;
    HeldRace().Race.RaceDistance = 24000;
    frmTestHorse* window = TestHorse().Get();
    window->show();
    return window;
  }

  frmOpenPreRun* CourseOpening() {
    frmOpenPreRun* window = OpenPreRun().Get();
    window->txtIPAddress->setText("127.0.0.1");
    window->show();
    return window;
  }

  // The member chooses the row, takes it away by ctrl+click when asked, and acts.
  void ChooseAndAct(const Scene& scene, bool takeAway) {
    QListWidget* list = scene.list();
    ASSERT_NE(list, nullptr);
    ClickRow(list, scene.row, Qt::NoModifier);
    ASSERT_TRUE(list->item(scene.row)->isSelected());
    if (takeAway) {
      ClickRow(list, scene.row, Qt::ControlModifier);
      ASSERT_TRUE(list->selectedItems().isEmpty());
      ASSERT_EQ(list->currentRow(), scene.row);  // still current: the state the fault reads
    }
    scene.act();
  }

  // What the action did after the scene was set.
  QStringList Run(const Scene& scene, bool takeAway) {
    done.clear();
    requestsBefore = server.Requests().size();
    acting = true;
    if (scene.open) {
      inDialog = [&](QWidget* w) {
        QListWidget* list = scene.list();
        if (!list || list->window() != w) return;
        ChooseAndAct(scene, takeAway);
        if (scene.list()) platform::UnloadForm(static_cast<platform::Form*>(w));
      };
      scene.open();
      inDialog = nullptr;
    } else {
      ChooseAndAct(scene, takeAway);
    }
    acting = false;
    for (const QString& request : server.Requests().mid(requestsBefore)) done << request.section("[^", 0, 0);
    return done;
  }

  bool acting = false;
  qsizetype requestsBefore = 0;
  QStringList done;
  std::function<void(QWidget*)> inDialog;
};

struct Case {
  const char* name;
  std::function<Scene(ChosenRows*)> scene;
  QStringList chosenDoes;       // what the same action does with the row chosen
  QStringList takenAwaySays{};  // what the member is told without a choice (nothing: the action is dimmed)
};

const Case kCases[] = {
    {"practice join, its button: the horse",
     [](ChosenRows* t) {
       frmPreRun* w = t->PracticeList();
       return Scene{[] { return PreRun().IfLoaded() ? PreRun().IfLoaded()->lstHorse : nullptr; }, 0,
                    [w] { w->cmdConfirm->Click(); }};
     },
     {"PR1"}},
    {"practice join, a double click on a course: the horse",
     [](ChosenRows* t) {
       frmPreRun* w = t->PracticeList();
       return Scene{[] { return PreRun().IfLoaded() ? PreRun().IfLoaded()->lstHorse : nullptr; }, 1,
                    [w] { DoubleClickGridRow(w->grdPreRun, 1); }};
     },
     {"PR1"}},
    {"practice course opening: the class",
     [](ChosenRows* t) { return Confirming(t->CourseOpening(), &frmOpenPreRun::lstClass, 0); },
     {"start MarvaneServer"}},
    {"practice course opening: the distance",
     [](ChosenRows* t) { return Confirming(t->CourseOpening(), &frmOpenPreRun::lstDistance, 0); },
     {"start MarvaneServer"}},
    {"practice course opening: the surface",
     [](ChosenRows* t) { return Confirming(t->CourseOpening(), &frmOpenPreRun::lstLand, 0); },
     {"start MarvaneServer"}},
    {"test run: the class",
     [](ChosenRows* t) { return Confirming(t->TestRun(), &frmTestHorse::lstClass, 0); },
     {"race class 8 1000 m"}},
    {"test run: the distance",
     [](ChosenRows* t) { return Confirming(t->TestRun(), &frmTestHorse::lstDistance, 2); },
     {"race class 8 1400 m"}},
    {"test run: the surface",
     [](ChosenRows* t) { return Confirming(t->TestRun(), &frmTestHorse::lstLand, 0); },
     {"race class 8 1000 m"}},
    {"test run: the horse",
     [](ChosenRows* t) { return Confirming(t->TestRun(), &frmTestHorse::lstHorse, 0); },
     {"race class 8 1000 m"}},
    {"rider change: the member",
     [](ChosenRows* t) {
       frmRacingInfo* card = t->Card();
       LobbyMembers().Enter("3", "ロビー", {{"騎手花子(GⅠ)", "10.0.0.8", "4", 777}, {"馬主太郎", "", "1", 12345}});
       return Scene{[] { return ChangeControl().IfLoaded() ? ChangeControl().IfLoaded()->lstMember : nullptr; }, 0,
                    [] { ChangeControl().IfLoaded()->cmdConfirm->Click(); },
                    [card] { card->mnuChangeControl->trigger(); }};
     },
     {"RA4"}},
    {"horse transfer, no ID typed: the lobby owner",
     [](ChosenRows* t) {
       t->Own({{1, stabletest::Horse(7, "ナナ")}});
       t->OpenStable();
       ChosenRows::InLobbyWithHanako();
       return Confirming(TransferHorse().Get(), &frmTransferHorse::lstMember, 0);
     },
     {"UG11"},
     {"馬主を選択してください！"}},
    {"horse purchase: the distance type",
     [](ChosenRows* t) {
       t->OpenStable();
       return Confirming(BuyHorse().Get(), &frmBuyHorse::lstDistance, 2);
     },
     {"H03"}},
    {"breeding: the sire",
     [](ChosenRows* t) {
       t->Own({{1, stabletest::Horse(16, "オス", "M")}, {2, stabletest::Horse(17, "メス", "F")}});
       t->OpenStable();
       return Confirming(BornHorse().Get(), &frmBornHorse::lstFatherHorse, 0);
     },
     {"H06"}},
    {"breeding: the dam",
     [](ChosenRows* t) {
       t->Own({{1, stabletest::Horse(16, "オス", "M")}, {2, stabletest::Horse(17, "メス", "F")}});
       t->OpenStable();
       return Confirming(BornHorse().Get(), &frmBornHorse::lstMotherHorse, 0);
     },
     {"H06"}},
    {"horse change: the running style",
     [](ChosenRows* t) {
       t->Own({{1, stabletest::Horse(7, "ナナ")}});
       t->OpenStable();
       return Confirming(ChangeHorse().Get(), &frmChangeHorse::lstRunningMethod, 3);
     },
     {"H02"}},
    {"owner profile, Enter on the list: the owner",
     [](ChosenRows*) {
       ChosenRows::InLobbyWithHanako();
       frmOtherUserInfo* w = OtherUserInfo().Get();
       w->show();
       return Scene{[w] { return w->lstMember; }, ChosenRows::RowOf(w->lstMember, "花子"),
                    [w] { QTest::keyClick(w->lstMember, Qt::Key_Return); }};
     },
     {"U04"}},
    {"group recruiting: the member",
     [](ChosenRows*) {
       ChosenRows::InLobbyWithHanako();
       frmUserEnter* w = UserEnter().Get();
       w->show();
       return Scene{[w] { return w->lstMember; }, ChosenRows::RowOf(w->lstMember, "花子"),
                    [w] { w->cmdConfirm->Click(); }};
     },
     {"UG2"},
     {"馬主を選択してください！"}},
};

// Without any horse the join is dimmed, and a double click on a course is no way around it.
TEST_F(ChosenRows, WithoutAHorseADoubleClickOnACourseJoinsNothing) {
  Own({});
  Main();
  frmPreRun* window = PreRun().Get();
  window->FormLoad();
  window->show();
  EXPECT_EQ(shown, QStringList{"あなたの馬がいません！"});
  EXPECT_FALSE(window->cmdConfirm->isEnabled());
  window->ShowCourses({{"東トレセン", "GⅠ", "1200M", "芝", "127.0.0.1", QString::number(server.Port()), "登録受付中"}},
                      true, window->JoinTarget());
  shown.clear();
  const int connections = server.ConnectionCount();
  acting = true;
  DoubleClickGridRow(window->grdPreRun, 1);
  window->cmdConfirm->Click();
  testsupport::Drain();
  EXPECT_EQ(shown, QStringList{});
  EXPECT_EQ(server.ConnectionCount(), connections);
  EXPECT_EQ(RaceRequestOn(SharedConnections()->RacingWinsock), nullptr);
}

// A grid keeps its current row within its selection, so a ctrl+click on a course leaves it chosen
// and the grid's row is a choice to act on.
TEST_F(ChosenRows, ACtrlClickOnAGridRowLeavesItChosen) {
  frmPreRun* window = PracticeList();
  platform::Grid* grid = window->grdPreRun;
  const QRect cell = grid->visualRect(grid->model()->index(0, 0));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, cell.center());
  EXPECT_EQ(ChosenRow(grid), 1);
  EXPECT_TRUE(grid->selectionModel()->rowIntersectsSelection(0, {}));
}

class ChosenRowTable : public ChosenRows, public ::testing::WithParamInterface<std::tuple<size_t, bool>> {};

TEST_P(ChosenRowTable, OnlyAChosenRowActs) {
  const auto [index, takeAway] = GetParam();
  const Case& c = kCases[index];
  SCOPED_TRACE(c.name);
  const Scene scene = c.scene(this);
  shown.clear();
  EXPECT_EQ(Run(scene, takeAway), takeAway ? QStringList{} : c.chosenDoes);
  if (takeAway) {
    EXPECT_EQ(shown, c.takenAwaySays);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryList, ChosenRowTable,
                         ::testing::Combine(::testing::Range(size_t{0}, std::size(kCases)), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<size_t, bool>>& info) {
                           QString name = QString::fromUtf8(kCases[std::get<0>(info.param)].name);
                           name.replace(QRegularExpression("[^A-Za-z0-9]+"), "_");
                           return (name + (std::get<1>(info.param) ? "_TakenAway" : "_Chosen")).toStdString();
                         });

}  // namespace
