// The horse dialogs' own rules: the improvement steps and their bounds, the
// rename's name box, the purchase and breeding limits, the breeding lists and
// the transfer's refusals. Nothing here reaches the server unless said.
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "client/stable/improve_parts.h"
#include "stable_harness.h"
#include "tests/support/edit_keys.h"

using namespace marvane;
using namespace stabletest;

namespace {

class HorseDialogs : public StableHarness {
 protected:
  // The improvement window for one horse, shown over the stable.
  frmImproveHorse* Improve(const HorseRecord& horse) {
    ImproveHorse().Unload();
    HorseInfo().Unload();
    Own({{1, horse}});
    OpenStable();
    return ImproveHorse().Get();
  }
  static void Click(frmImproveHorse* d, int part, bool up) {
    d->sliders[part]->triggerAction(up ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
  }
};

TEST_F(HorseDialogs, ImprovementBoundsByDistanceType) {
  struct Case {
    int type, part, min, max;
  };
  const Case cases[] = {{1, 4, 190, 195},   {3, 4, 188, 193},   {5, 5, 201, 206}, {2, 6, 81, 90},
                        {4, 7, 1800, 1900}, {5, 8, 2300, 2400}, {3, 1, 407, 588}, {3, 2, 1, 99}};
  for (const Case& c : cases) {
    const auto bounds = ImproveBounds(c.type);
    ASSERT_TRUE(bounds);
    EXPECT_EQ((*bounds)[c.part].min, c.min) << c.type << " " << c.part;
    EXPECT_EQ((*bounds)[c.part].max, c.max) << c.type << " " << c.part;
  }
  EXPECT_FALSE(ImproveBounds(0));
  EXPECT_FALSE(ImproveBounds(6));
}

TEST_F(HorseDialogs, ImprovementStepsAreCodedAndStopAtThree) {
  HorseRecord h = Horse(7, "ナナ");
  h.BasicSpeed = 193;  // the top of type 3
  frmImproveHorse* d = Improve(h);
  Click(d, 4, true);
  EXPECT_EQ(d->sliders[4]->value(), 193);
  EXPECT_EQ(d->ImproveCodes, "");
  Click(d, 4, false);
  EXPECT_EQ(d->ImproveCodes, "4R");
  EXPECT_EQ(d->lblChangeTime->text(), "改良可能 2 項目");
  Click(d, 6, true);
  EXPECT_EQ(d->sliders[6]->value(), 93);  // stamina steps by 2
  Click(d, 6, false);
  EXPECT_EQ(d->sliders[6]->value(), 91);
  EXPECT_EQ(d->ImproveCodes, "4R6A6R");
  EXPECT_EQ(d->lblChangeTime->text(), "改良可能 0 項目");
  Click(d, 8, true);  // a fourth step springs back
  EXPECT_EQ(d->sliders[8]->value(), 1700);
  EXPECT_EQ(d->ImproveCodes, "4R6A6R");
  d->cmdClear_Click();
  EXPECT_EQ(d->ImproveCodes, "");
  EXPECT_EQ(d->sliders[4]->value(), 193);
  EXPECT_EQ(d->lblChangeTime->text(), "改良は3度まで");
  for (int i = 0; i < 3; ++i) Click(d, 8, true);
  EXPECT_EQ(d->sliders[8]->value(), 1730);
  EXPECT_EQ(d->ImproveCodes, "8A8A8A");
}

// The server's values are the horse's: a value outside its band is offered as
// it is and stored unchanged unless a step moves it.
TEST_F(HorseDialogs, ImprovementNeverMovesAValueByItself) {
  HorseRecord h = Horse(7, "ナナ");
  h.BasicSpeed = 199;
  h.Stamina = 60;
  h.DistanceType = 9;  // no bounds: the bounded parts stay where they are
  frmImproveHorse* d = Improve(h);
  EXPECT_EQ(d->sliders[4]->value(), 199);
  EXPECT_EQ(d->sliders[6]->value(), 60);
  Click(d, 6, true);
  EXPECT_EQ(d->sliders[6]->value(), 60);
  Click(d, 2, true);  // start speed is bounded alike for every horse
  EXPECT_EQ(d->sliders[2]->value(), 43);
  EXPECT_EQ(d->ImproveValues[4], 199);
  h.DistanceType = 3;
  d = Improve(h);
  EXPECT_EQ(d->sliders[4]->minimum(), 188);
  EXPECT_EQ(d->sliders[4]->maximum(), 199);
  Click(d, 4, false);
  EXPECT_EQ(d->sliders[4]->value(), 198);
}

// Whatever the member does to a slider (its own menu, a middle click, a
// click on the track, the keys, the wheel), the value moves by one step at
// most and one code names it, so what is stored after the reply is what the
// server made of the codes. A step stops at the end of the range.
TEST_F(HorseDialogs, EveryInputOnASliderIsOneStep) {
  const auto menu = [](const char* action, double at) {
    return [action, at](QScrollBar* bar) {
      const QPoint point(static_cast<int>(bar->width() * at), bar->height() / 2);
      QTimer::singleShot(0, [action] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        for (QAction* a : popup->actions())
          if (a->text() == QLatin1String(action)) popup->setActiveAction(a);
        ASSERT_NE(popup->activeAction(), nullptr) << action;
        QTest::keyClick(popup, Qt::Key_Return);
      });
      QContextMenuEvent event(QContextMenuEvent::Mouse, point, bar->mapToGlobal(point));
      QCoreApplication::sendEvent(bar, &event);
    };
  };
  const auto click = [](Qt::MouseButton button, double at, Qt::KeyboardModifiers keys = {}) {
    return [button, at, keys](QScrollBar* bar) {
      QTest::mouseClick(bar, button, keys, QPoint(static_cast<int>(bar->width() * at), bar->height() / 2));
    };
  };
  const auto key = [](Qt::Key k) { return [k](QScrollBar* bar) { QTest::keyClick(bar, k); }; };
  const auto wheel = [](int delta) {
    return [delta](QScrollBar* bar) {
      const QPointF at(bar->width() / 2.0, bar->height() / 2.0);
      QWheelEvent event(at, bar->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(bar, &event);
    };
  };
  struct Case {
    const char* input;
    std::function<void(QScrollBar*)> act;
    int weight;  // from 480, one step being 10; 0 where the direction is the style's
  };
  const Case cases[] = {
      {"menu: right edge", menu("Right edge", 0.5), 490},
      {"menu: left edge", menu("Left edge", 0.5), 470},
      {"menu: scroll here, far right", menu("Scroll here", 0.95), 490},
      {"menu: scroll here, far left", menu("Scroll here", 0.05), 470},
      {"menu: page right", menu("Page right", 0.5), 490},
      {"menu: scroll left", menu("Scroll left", 0.5), 470},
      {"middle click, far right", click(Qt::MiddleButton, 0.9), 490},
      {"shift click, far left", click(Qt::LeftButton, 0.1, Qt::ShiftModifier), 470},
      {"click on the track, far right", click(Qt::LeftButton, 0.85), 490},
      {"click on the right arrow", click(Qt::LeftButton, 0.98), 490},
      {"key End", key(Qt::Key_End), 0},
      {"key Home", key(Qt::Key_Home), 0},
      {"key Page Down", key(Qt::Key_PageDown), 0},
      {"key Page Up", key(Qt::Key_PageUp), 0},
      {"key Right", key(Qt::Key_Right), 0},
      {"wheel down", wheel(-360), 0},
      {"wheel up", wheel(360), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    frmImproveHorse* d = Improve(Horse(7, "ナナ"));
    d->show();
    QScrollBar* weight = d->sliders[1];
    ASSERT_EQ(weight->value(), 480);
    c.act(weight);
    const int value = weight->value();
    if (c.weight != 0) {
      EXPECT_EQ(value, c.weight);
    }
    EXPECT_TRUE(value == 470 || value == 490) << value;
    EXPECT_EQ(d->ImproveValues[1], value);
    EXPECT_EQ(d->ImproveCodes, value > 480 ? "1A" : "1R");
    EXPECT_EQ(d->boxes[1]->text(), QString::number(value));
  }

  // Near the top of the range the step stops at the top, however far the input
  // reaches; at the top nothing moves further and no code is taken.
  HorseRecord high = Horse(7, "ナナ");
  high.BodyWeight = 585;
  frmImproveHorse* d = Improve(high);
  d->show();
  const std::function<void(QScrollBar*)> upwards[] = {menu("Right edge", 0.5), click(Qt::MiddleButton, 0.9),
                                                      click(Qt::LeftButton, 0.98)};
  for (const auto& act : upwards) act(d->sliders[1]);
  EXPECT_EQ(d->sliders[1]->value(), 588);
  EXPECT_EQ(d->ImproveCodes, "1A");
  menu("Left edge", 0.5)(d->sliders[1]);
  EXPECT_EQ(d->sliders[1]->value(), 578);
  EXPECT_EQ(d->ImproveCodes, "1A1R");
}

// A value short of a step from the end of its band moves to the end and takes
// one code; from the end itself it goes no further.
TEST_F(HorseDialogs, AStepAtTheEdgeOfTheBandStopsAtTheEdge) {
  struct Case {
    const char* name;
    int type, part, start;
    bool up;
    int reached;
    const char* codes;
    QString shown;  // the number box, or empty for a bar
  };
  const Case cases[] = {
      {"stamina 79 of 71..80", 1, 6, 79, true, 80, "6A", ""},
      {"stamina 92 of 91..100", 3, 6, 92, false, 91, "6R", ""},
      {"weight 585 of 407..588", 3, 1, 585, true, 588, "1A", "588"},
      {"weight 412 of 407..588", 3, 1, 412, false, 407, "1R", "407"},
      {"shortest 2195 of 2100..2200", 5, 7, 2195, true, 2200, "7A", "2200"},
      {"start speed 98 of 1..99", 3, 2, 98, true, 99, "2A", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HorseRecord h = Horse(7, "ナナ");
    h.DistanceType = static_cast<qint16>(c.type);
    *ImprovePartField(h, c.part) = static_cast<qint16>(c.start);
    frmImproveHorse* d = Improve(h);
    Click(d, c.part, c.up);
    EXPECT_EQ(d->sliders[c.part]->value(), c.reached);
    EXPECT_EQ(d->ImproveValues[c.part], c.reached);
    EXPECT_EQ(d->ImproveCodes, c.codes);
    EXPECT_EQ(d->lblChangeTime->text(), "改良可能 2 項目");
    if (!c.shown.isEmpty()) {
      EXPECT_EQ(d->boxes[c.part]->text(), c.shown);
    }
    Click(d, c.part, c.up);  // at the end: nothing more
    EXPECT_EQ(d->sliders[c.part]->value(), c.reached);
    EXPECT_EQ(d->ImproveCodes, c.codes);
  }
}

TEST_F(HorseDialogs, ImprovementConfirmNeedsAStep) {
  frmImproveHorse* d = Improve(Horse(7, "ナナ"));
  d->cmdConfirm_Click();
  EXPECT_EQ(shown, QStringList{"改良可能な項目がありません！"});
  Click(d, 1, true);
  answerYes = false;
  d->cmdConfirm_Click();
  EXPECT_EQ(shown.last(), "改良部分決定?");
  EXPECT_TRUE(server.Requests().isEmpty());
}

TEST_F(HorseDialogs, RenameNameBoxByStatus) {
  struct Case {
    QString name;
    qint16 status;
    bool enabled;
    QString sent;  // the name field sent, or "" with nothing sent when the name is refused
    bool goes;
  };
  const Case cases[] = {
      {"", 0, true, "", false},          // the placeholder must be replaced
      {"ナナ", 2, false, "ナナ", true},  // a named horse keeps its name
      {"", 1, false, "", true},          // an unnamed horse past its first race can still be changed
  };
  Answer("H02", Body("H02", {"OK"}));
  for (const Case& c : cases) {
    Own({{1, Horse(7, c.name, "M", c.status)}});
    HorseInfo().Unload();
    OpenStable();
    server.OnRequest("H02", QStringList{"H02[^OK[^"});
    const int before = Requests("H02").size();
    shown.clear();
    frmChangeHorse* d = ChangeHorse().Get();
    EXPECT_EQ(d->txtHorseName->isEnabled(), c.enabled);
    EXPECT_EQ(d->txtHorseName->text(), c.name.isEmpty() ? "未改名馬" : c.name);
    d->cmdConfirm_Click();
    if (c.goes) {
      ASSERT_EQ(Requests("H02").size(), before + 1);
      EXPECT_EQ(Requests("H02").last().split("[^")[5], c.sent);
    } else {
      EXPECT_EQ(Requests("H02").size(), before);
      EXPECT_EQ(shown.size(), 1);
    }
    ChangeHorse().Unload();
  }
}

// The message names the limit in force: the server's, but never more than the stable's 50 places.
TEST_F(HorseDialogs, BuyingAndBreedingStopAtTheLimit) {
  struct Case {
    qint16 serverLimit;
    int owned;
    QStringList texts;
  };
  const Case cases[] = {{2, 2, {"最大管理馬数 2 頭！", "最大管理馬数 2 頭", "Buy 2 horse only !"}},
                        {60, 50, {"最大管理馬数 50 頭！", "最大管理馬数 50 頭", "Buy 50 horse only !"}}};
  for (const Case& c : cases) {
    State().LanguageMode = 1;
    State().Member.MaxManagedHorses = c.serverLimit;
    std::vector<std::pair<int, HorseRecord>> horses;
    for (int i = 1; i <= c.owned; ++i) horses.push_back({i, Horse(i, "ウマ", i % 2 ? "M" : "F")});
    Own(horses);
    OpenStable();
    shown.clear();
    BuyHorse().Get()->cmdConfirm_Click();
    BornHorse().Get()->cmdConfirm_Click();
    State().LanguageMode = 0;
    BuyHorse().Get()->cmdConfirm_Click();
    EXPECT_EQ(shown, c.texts);
    EXPECT_TRUE(server.Requests().isEmpty());
    BuyHorse().Unload();
    BornHorse().Unload();
  }
}

TEST_F(HorseDialogs, BuyingStartsWithTheFirstChoicesAndKeepsSlidersInRange) {
  OpenStable();
  frmBuyHorse* d = BuyHorse().Get();
  EXPECT_EQ(d->lstDistance->currentRow(), 0);
  EXPECT_EQ(d->vslHR->value(), 1);
  EXPECT_EQ(d->vslHA->value(), 1);
  d->vslHR->setValue(7);
  d->vslHA->setValue(0);
  EXPECT_EQ(d->vslHR->value(), 6);
  EXPECT_EQ(d->vslHA->value(), 1);
}

TEST_F(HorseDialogs, BreedingListsMatureParentsSortedWithTheirIds) {
  Own({{1, Horse(11, "ベータ", "F")},
       {2, Horse(12, "アルファ", "F", 8)},
       {3, Horse(13, "アルファ", "F")},
       {4, Horse(14, "ガンマ", "X", 3)},
       {5, Horse(15, "オス", "M", 1)},
       {6, Horse(16, "オスニ", "M", 2)}});
  OpenStable();
  frmBornHorse* d = BornHorse().Get();
  ASSERT_EQ(d->lstFatherHorse->count(), 1);
  EXPECT_EQ(d->lstFatherHorse->item(0)->data(Qt::UserRole).toInt(), 16);
  ASSERT_EQ(d->lstMotherHorse->count(), 4);
  EXPECT_EQ(d->lstMotherHorse->item(0)->text(), "アルファ");
  EXPECT_EQ(d->lstMotherHorse->item(1)->text(), "アルファ");
  QList<int> alphas = {d->lstMotherHorse->item(0)->data(Qt::UserRole).toInt(),
                       d->lstMotherHorse->item(1)->data(Qt::UserRole).toInt()};
  std::sort(alphas.begin(), alphas.end());
  EXPECT_EQ(alphas, (QList<int>{12, 13}));
}

TEST_F(HorseDialogs, TransferRefusalsBeforeAnyQuestion) {
  Own({{1, Horse(7, "ナナ")}});
  OpenStable();
  struct Case {
    const char* typed;
    const char* text;
  };
  const Case cases[] = {{"", "MARVANE IDを入力してください！"},
                        {"taro", "MARVANE IDを選択してください！"},
                        {"ab", nullptr}};  // too short for a login ID: the check's own text
  for (const Case& c : cases) {
    shown.clear();
    frmTransferHorse* d = TransferHorse().Get();
    EXPECT_FALSE(d->lstMember->isEnabled());  // the member is in no lobby
    d->txtLoginID->setText(c.typed);
    d->cmdConfirm_Click();
    ASSERT_EQ(shown.size(), 1) << c.typed;
    if (c.text) {
      EXPECT_EQ(shown[0], QString::fromUtf8(c.text));
    }
    TransferHorse().Unload();
  }
  EXPECT_TRUE(server.Requests().isEmpty());
}

TEST_F(HorseDialogs, TransferByTypedIdNamesThatIdAndSendsNoMember) {
  Own({{1, Horse(7, "ナナ")}});
  OpenStable();
  Answer("UG11", Body("UG11", {"OK"}));
  frmTransferHorse* d = TransferHorse().Get();
  d->txtLoginID->setText("hanako");
  d->cmdConfirm_Click();
  EXPECT_EQ(server.Requests(), QStringList{"UG11[^1[^12345[^pw[^0[^hanako[^7[^"});
  EXPECT_EQ(shown.first(), "(ナナ) を hanako に移動させますか？");
}

// The horse given is the one chosen when the transfer window opened: another row chosen in the
// stable since (the stable stays usable under it) is neither asked about nor sent.
TEST_F(HorseDialogs, TheTransferGivesTheHorseChosenWhenItOpened) {
  Own({{1, Horse(7, "ナナ")}, {2, Horse(8, "ハチ")}});
  OpenStable();
  Answer("UG11", Body("UG11", {"OK"}));
  frmTransferHorse* d = TransferHorse().Get();
  HorseInfo().IfLoaded()->grdHorse->SetRow(2);
  d->txtLoginID->setText("hanako");
  d->cmdConfirm_Click();
  EXPECT_EQ(server.Requests(), QStringList{"UG11[^1[^12345[^pw[^0[^hanako[^7[^"});
  EXPECT_EQ(shown.first(), "(ナナ) を hanako に移動させますか？");
  EXPECT_NE(Slot(8), nullptr);
  EXPECT_EQ(Slot(7), nullptr);
}

// The Tab keys a box is sent, as Enter sends one to move the focus on.
class TabCounter : public QObject {
 public:
  explicit TabCounter(QWidget* box) : QObject(box) { box->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) ++tabs;
    return false;
  }
  int tabs = 0;
};

// A full box drops every key but Backspace, Enter too: the focus stays; with room Enter moves it on.
TEST_F(HorseDialogs, AFullRenameOrTransferBoxDropsEnter) {
  Own({{1, Horse(7, "", "M", 0)}});
  OpenStable();
  frmChangeHorse* rename = ChangeHorse().Get();
  frmTransferHorse* transfer = TransferHorse().Get();
  const struct {
    QLineEdit* box;
    QString full;
  } cases[] = {
      {rename->txtHorseName, QString::fromUtf8("アイウエオカキクケコ")},
      {rename->txtRemark, QString::fromUtf8("あいうえおかきくけこさしすせそたちつてと")},
      {transfer->txtLoginID, QString("abcdefghij123456")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.full.toStdString());
    c.box->setText(c.full);
    const auto* counter = new TabCounter(c.box);  // asked before the key filter, so it sees every Tab
    QTest::keyClick(c.box, Qt::Key_Return);
    QTest::keyClick(c.box, Qt::Key_A);
    EXPECT_EQ(counter->tabs, 0);
    EXPECT_EQ(c.box->text(), c.full);
    QTest::keyClick(c.box, Qt::Key_Backspace);
    EXPECT_EQ(c.box->text(), c.full.chopped(1));
    QTest::keyClick(c.box, Qt::Key_Return);
    EXPECT_EQ(counter->tabs, 1);
  }
}

// A paste goes around the boxes' keys: what they would not have let in is refused with a
// message before any question or request, and a typed text then goes.
TEST_F(HorseDialogs, APasteTheKeysWouldRefuseSendsNothing) {
  Own({{1, Horse(7, "", "M", 0)}});
  OpenStable();
  Answer("H02", Body("H02", {"OK"}));
  Answer("UG11", Body("UG11", {"OK"}));
  frmChangeHorse* rename = ChangeHorse().Get();
  frmTransferHorse* transfer = TransferHorse().Get();
  rename->txtHorseName->setText(QString::fromUtf8("ナナ"));
  const struct {
    QLineEdit* box;
    const char* pasted;
    const char* refusal;
    std::function<void()> confirm;
  } cases[] = {
      {rename->txtRemark, "よろしく\tね", "入力できない文字が含まれています！",
       [rename] { rename->cmdConfirm_Click(); }},
      {rename->txtHorseName, "アイウエオカキクケコサ", "馬名は全角カタカナ2文字以上9文字以内です！",
       [rename] { rename->cmdConfirm_Click(); }},
      {transfer->txtLoginID, "ab[^cd", "MARVANE IDは英数半角のみです！", [transfer] { transfer->cmdConfirm_Click(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pasted);
    shown.clear();
    const QString before = c.box->text();
    testsupport::Paste(c.box, QString::fromUtf8(c.pasted));
    ASSERT_EQ(c.box->text(), QString::fromUtf8(c.pasted));
    c.confirm();
    EXPECT_EQ(shown, QStringList{QString::fromUtf8(c.refusal)});
    c.box->setText(before);
  }
  EXPECT_TRUE(server.Requests().isEmpty());
  // Typed, the texts go.
  shown.clear();
  rename->txtRemark->clear();
  QTest::keyClicks(rename->txtRemark, "hi");
  rename->cmdConfirm_Click();
  ASSERT_EQ(Requests("H02").size(), 1);
  EXPECT_EQ(Requests("H02").first().split("[^")[8], "hi");
  transfer->txtLoginID->clear();
  QTest::keyClicks(transfer->txtLoginID, "ab[^cd");
  transfer->cmdConfirm_Click();
  EXPECT_EQ(Requests("UG11"), QStringList{"UG11[^1[^12345[^pw[^0[^abcd[^7[^"});
}

}  // namespace
