// The screen checks find what a member cannot read: each case builds a small
// window with one fault and expects the check to name it, and the same window
// without the fault to pass.

#include "tests/screen/screen_checks.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <functional>
#include <memory>

#include "common/picture_button.h"
#include "common/validation.h"
#include "common/window_style.h"
#include "tests/screen/long_values.h"

namespace screentest {
namespace {

// Each case gives two functions. build fills the window and adds the fault when faulty is true;
// check is the one screen check expected to catch that fault.
struct Case {
  const char* name;
  std::function<void(QWidget*, bool faulty)> build;
  std::function<QStringList(QWidget*)> check;
};

// The label is owned by its parent and placed by geometry alone, with no layout.
QLabel* Label(QWidget* parent, const QRect& r, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(r);
  return label;
}

// Makes a 300-wide bar with two menus under the given sheet. The caller chooses the height, so a
// bar too low for its items can be built.
QMenuBar* Menu(QWidget* parent, int height, const QString& style) {
  auto* bar = new QMenuBar(parent);
  bar->setStyleSheet(style);
  bar->setGeometry(0, 0, 300, height);
  bar->addAction(QStringLiteral("メッセージ"));
  bar->addAction(QStringLiteral("閉じる"));
  return bar;
}

// In every builder the two runs differ only by the fault, so the clean run shows the check finds
// nothing in the same controls.
const Case kCases[] = {
    {"label narrower than its text",
     [](QWidget* w, bool faulty) { Label(w, QRect(10, 10, faulty ? 30 : 200, 20), QStringLiteral("オープンレース")); },
     CutTexts},
    {"label lower than its font",
     [](QWidget* w, bool faulty) { Label(w, QRect(10, 10, 200, faulty ? 6 : 20), QStringLiteral("斤量")); }, CutTexts},
    {"label running out of its frame",
     [](QWidget* w, bool faulty) {
       auto* frame = new QWidget(w);
       // The frame is a plain widget. At 40 wide it cuts off the left-aligned text, while at 200
       // the whole text fits inside it.
       frame->setGeometry(10, 10, faulty ? 40 : 200, 30);
       Label(frame, QRect(0, 0, 180, 20), QStringLiteral("6-1/4 馬身"))->setAlignment(Qt::AlignLeft);
     },
     CutTexts},
    {"column header wider than its column",
     [](QWidget* w, bool faulty) {
       auto* table = new QTableWidget(2, 1, w);
       table->setGeometry(0, 0, 300, 100);
       table->setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("最終オッズ")));
       table->setColumnWidth(0, faulty ? 20 : 150);
     },
     CutTexts},
    {"cell wider than its column",
     [](QWidget* w, bool faulty) {
       auto* table = new QTableWidget(2, 1, w);
       table->setGeometry(0, 0, 300, 100);
       table->setItem(1, 0, new QTableWidgetItem(QStringLiteral("オープンレース")));
       table->setColumnWidth(0, faulty ? 30 : 150);
     },
     CutTexts},
    {"cell in the list's own font wider than its column",
     [](QWidget* w, bool faulty) {
       auto* table = new QTableWidget(2, 1, w);
       table->setGeometry(0, 0, 300, 100);
       // The cell has no font of its own, so the list's font decides its width. The case expects
       // 20012 at 24 points to need more than 60 pixels, and at 9 points to fit.
       QFont font = table->font();
       font.setPointSize(faulty ? 24 : 9);
       table->setFont(font);
       table->setItem(1, 0, new QTableWidgetItem(QStringLiteral("20012")));
       table->setColumnWidth(0, 60);
     },
     CutTexts},
    {"columns wider than their list",
     [](QWidget* w, bool faulty) {
       auto* table = new QTableWidget(2, 3, w);
       table->setGeometry(0, 0, 300, 100);
       const char* headers[] = {"番号", "内容", "終了"};
       for (int c = 0; c < 3; ++c) {
         table->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(headers[c])));
         // Three columns of 120 need 360, more than the 300-wide list can show. Three columns of
         // 90 need 270, which fits in its view.
         table->setColumnWidth(c, faulty ? 120 : 90);
       }
     },
     WideGrids},
    {"button under another",
     [](QWidget* w, bool faulty) {
       (new QPushButton(QStringLiteral("閉じる"), w))->setGeometry(10, 10, 80, 24);
       (new QPushButton(QStringLiteral("登録"), w))->setGeometry(faulty ? 50 : 100, 10, 80, 24);
     },
     Overlaps},
    {"note running under a text box",
     [](QWidget* w, bool faulty) {
       // The note is see-through and left-aligned, so only its text box counts. A button at x 120
       // lies on the text; at x 290 it starts where the label ends.
       Label(w, QRect(10, 10, 280, 20), QStringLiteral("パスワードは半角英数字で入力してください"))
           ->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
       (new QPushButton(QStringLiteral("変更"), w))->setGeometry(faulty ? 120 : 290, 8, 60, 24);
     },
     Overlaps},
    {"picture button without picture or caption",
     [](QWidget* w, bool faulty) {
       // Without a caption, the button has neither text nor pixmap, which BlankPictures always
       // reports.
       auto* button = new marvane::PictureButton(w);
       button->setGeometry(10, 10, 80, 24);
       if (!faulty) button->setText(QStringLiteral("閉じる"));
     },
     BlankPictures},
    {"background picture that did not load",
     [](QWidget* w, bool faulty) {
       // A see-through 200 by 100 label with no pixmap is large enough to count as a picture that
       // did not load.
       auto* back = new QLabel(w);
       back->setGeometry(0, 0, 200, 100);
       if (!faulty) {
         QPixmap picture(200, 100);
         picture.fill(Qt::darkGreen);
         back->setPixmap(picture);
       }
     },
     BlankPictures},
    {"menu bar with no size",
     [](QWidget* w, bool faulty) { Menu(w, 0, {})->setGeometry(0, 0, faulty ? 0 : 300, faulty ? 0 : 24); },
     HiddenMenus},
    {"menu bar lower than its styled items",
     [](QWidget* w, bool faulty) { Menu(w, faulty ? 12 : 30, QStringLiteral("QMenuBar::item { padding: 4px 8px }")); },
     HiddenMenus},
    {"menu text on its ground",
     [](QWidget* w, bool faulty) {
       // Black text on dark green is expected to fall below 4.5 to 1, while white on the same
       // green passes.
       Menu(w, 24,
            faulty ? QStringLiteral("QMenuBar { background: rgb(0,64,0); color: black }")
                   : QStringLiteral("QMenuBar { background: rgb(0,64,0); color: white }"));
     },
     LowContrast},
    {"label text on its ground",
     [](QWidget* w, bool faulty) {
       QLabel* label = Label(w, QRect(10, 10, 120, 20), QStringLiteral("単勝"));
       label->setAutoFillBackground(true);
       QPalette p = label->palette();
       p.setColor(QPalette::Window, Qt::white);
       // Yellow on white is below 1.2 to 1, as the ContrastRatio test shows; dark blue on white
       // passes.
       p.setColor(QPalette::WindowText, faulty ? QColor(255, 255, 0) : QColor(0, 0, 128));
       label->setPalette(p);
     },
     LowContrast},
    {"text of a box the member cannot change",
     [](QWidget* w, bool faulty) {
       auto* box = new QLineEdit(QStringLiteral("1,000,000"), w);
       box->setGeometry(10, 10, 120, 22);
       box->setEnabled(false);
       // A disabled box draws in the palette's Disabled text colour. The clean run relies on
       // KeepReadableWhenDisabled to bring that colour up to the needed contrast.
       if (!faulty) marvane::KeepReadableWhenDisabled(box);
     },
     LowContrast},
    {"cell text on its ground",
     [](QWidget* w, bool faulty) {
       auto* table = new QTableWidget(1, 1, w);
       table->setGeometry(0, 0, 300, 100);
       auto* item = new QTableWidgetItem(QStringLiteral("2.1"));
       item->setBackground(Qt::white);
       item->setForeground(faulty ? QColor(255, 255, 0) : QColor(0, 0, 0));
       table->setItem(0, 0, item);
     },
     LowContrast},
};

// gtest prints a parameter by the case's name.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ScreenChecks : public ::testing::TestWithParam<Case> {};

// A new 400 by 300 window for each run keeps the faulty controls out of the clean check. On
// failure, the clean run prints what it found.
TEST_P(ScreenChecks, FindTheFaultAndPassWithoutIt) {
  for (const bool faulty : {true, false}) {
    auto window = std::make_unique<QWidget>();
    window->setFixedSize(400, 300);
    GetParam().build(window.get(), faulty);
    window->show();
    QApplication::processEvents();
    const QStringList found = GetParam().check(window.get());
    if (faulty)
      EXPECT_FALSE(found.isEmpty()) << GetParam().name;
    else
      EXPECT_TRUE(found.isEmpty()) << GetParam().name << ": " << found.join("; ").toStdString();
  }
}

// Each case's description is turned by CaseName into a legal test name.
INSTANTIATE_TEST_SUITE_P(Faults, ScreenChecks, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return CaseName(info.param.name); });

using marvane::ContrastRatio;

// Black on white gives the greatest ratio, 21, and a colour on itself the least, 1.
TEST(ContrastRatio, MatchesKnownPairs) {
  EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 0.01);
  EXPECT_NEAR(ContrastRatio(Qt::white, Qt::white), 1.0, 0.01);
  EXPECT_LT(ContrastRatio(QColor(255, 255, 0), Qt::white), 1.2);
}

// The names the windows are checked with are names a member may choose, and
// none of the same length in the game's font is wider.
TEST(LongNames, AreTheWidestNamesMembersMayChoose) {
  // Each long owner and group name must get CheckInputText's empty answer, the same as a member's
  // name, so the windows are tested only with names that can really be entered.
  for (const LongNames& names : kLongNameForms) {
    SCOPED_TRACE(names.form);
    EXPECT_EQ(marvane::CheckInputText(names.owner, marvane::kOwnerName, 0), QString());
    EXPECT_EQ(marvane::CheckInputText(names.group, marvane::kGroupName, 0), QString());
  }
  // In the 9-point gothic font, ten of any printable ASCII character must be no wider than the
  // wide owner name, and each wide name must be wider than the long name of its kind.
  const QFontMetrics metrics(marvane::GothicFont(9));
  for (char c = 0x21; c < 0x7f; ++c)
    EXPECT_LE(metrics.horizontalAdvance(QString(10, QLatin1Char(c))), metrics.horizontalAdvance(kWideOwnerName)) << c;
  EXPECT_GT(metrics.horizontalAdvance(kWideOwnerName), metrics.horizontalAdvance(kLongOwnerName));
  EXPECT_GT(metrics.horizontalAdvance(kWideGroupName), metrics.horizontalAdvance(kLongGroupName));
}

}  // namespace
}  // namespace screentest
