// Shared window helpers: entry colours, the owner's money, racecourse buttons,
// closed-racecourse notices, picture strips, grid rows and the tray icon.
#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSystemTrayIcon>
#include <QTemporaryDir>

#include "common/entry_colors.h"
#include "common/msg_box.h"
#include "common/racecourses.h"
#include "common/resources.h"
#include "common/selection.h"
#include "common/texts.h"
#include "common/window_style.h"
#include "platform/grid.h"
#include "platform/modal.h"
#include "platform/tray_icon.h"
#include "tests/support/wait_until.h"

using namespace marvane;

// Member "77" is compared with each row's owner and rider. An owner of 0 is an empty row, shown
// white on black. The member as owner gives brown whoever rides. Another owner with the member
// riding gives teal. Any other row is yellow on black.
TEST(WindowHelpers, EntryColoursByOwnerThenRider) {
  const QColor white(255, 255, 255), black(0, 0, 0), yellow(255, 255, 0), brown(128, 64, 0), teal(0, 128, 128);
  struct Row {
    qint32 owner, controller;
    QColor fore, back;
  };
  const Row rows[] = {
      {0, 0, white, black},   {0, 77, white, black},   // an empty row, even with the member as rider
      {77, 0, white, brown},  {77, 77, white, brown},  // the member's own horse
      {12, 77, white, teal},                           // ridden by the member for another owner
      {12, 0, yellow, black}, {12, 13, yellow, black},
  };
  for (const Row& r : rows) {
    const EntryColors c = EntryColorsOf("77", r.owner, r.controller);
    EXPECT_EQ(c.fore, r.fore) << r.owner << "/" << r.controller;
    EXPECT_EQ(c.back, r.back) << r.owner << "/" << r.controller;
  }
  // SetEntryColor applies the same colours through the palette. The Window colour is painted only
  // because autoFillBackground is turned on.
  QLabel label;
  SetEntryColor(&label, "77", 12, 77);
  EXPECT_EQ(label.palette().color(QPalette::WindowText), white);
  EXPECT_EQ(label.palette().color(QPalette::Window), teal);
  EXPECT_TRUE(label.autoFillBackground());
}

TEST(WindowHelpers, UserAmountShowsNameAndRoundedMoneyAsPlainText) {
  QLabel user, amount;
  // The name is shown as plain text, so its tags are not read as markup. The amount is multiplied
  // by 10,000 and grouped with commas: 1234 becomes 12,340,000.
  ShowUserAmount(&user, &amount, "<b>Taro</b>", 1234);
  EXPECT_EQ(user.text(), "<b>Taro</b>");
  EXPECT_EQ(user.textFormat(), Qt::PlainText);
  EXPECT_EQ(amount.text(), "12,340,000");
  ShowUserAmount(&user, &amount, "Taro", 0);
  EXPECT_EQ(amount.text(), "0");
  ShowUserAmount(&user, &amount, "Taro", 0.12345);
  EXPECT_EQ(amount.text(), "1,234");  // rounded, not cut after the fraction
}

TEST(WindowHelpers, HighlightFramesOnlyTheChosenRacecourse) {
  QWidget window;
  std::vector<QFrame*> buttons;
  // Buttons are found by the object name "cmdRacecourse(n)". Number 7 is left out to show that a
  // window without the chosen button is handled.
  for (int i = 1; i <= 20; ++i) {
    if (i == 7) continue;  // a window without this button
    auto* b = new QLabel(&window);
    b->setObjectName(QStringLiteral("cmdRacecourse(%1)").arg(i));
    b->setFrameStyle(QFrame::Box);
    buttons.push_back(b);
  }
  HighlightRacecourse(&window, 3);
  for (QFrame* b : buttons)
    EXPECT_EQ(b->frameShape(), b->objectName() == "cmdRacecourse(3)" ? QFrame::Box : QFrame::NoFrame)
        << b->objectName().toStdString();
  // Choosing the absent number 7 still clears the frame from every button that is present.
  HighlightRacecourse(&window, 7);
  for (QFrame* b : buttons) EXPECT_EQ(b->frameShape(), QFrame::NoFrame);
}

TEST(WindowHelpers, TheChosenRacecourseStandsOutOnItsDarkButton) {
  // Racecourse buttons as the windows show them: a dark green picture on a dark window.
  QWidget window;
  // A dark window and a dark green picture make the check realistic. The ring lambda averages the
  // grey level of the top two and bottom two pixel rows.
  window.setStyleSheet(QStringLiteral("background: #10201a"));
  QPixmap green(40, 24);
  green.fill(QColor(40, 140, 60));
  std::vector<QLabel*> buttons;
  for (int i = 1; i <= 3; ++i) {
    auto* b = new QLabel(&window);
    b->setObjectName(QStringLiteral("cmdRacecourse(%1)").arg(i));
    b->setScaledContents(true);
    b->setPixmap(green);
    b->setGeometry(10 + 50 * (i - 1), 10, 40, 24);
    buttons.push_back(b);
  }
  const QColor text = buttons[0]->palette().color(QPalette::WindowText);
  // How bright the button's outer ring is, as the member sees it.
  const auto ring = [](QLabel* b) {
    const QImage image = b->grab().toImage();
    double sum = 0;
    int n = 0;
    for (int x = 0; x < image.width(); ++x)
      for (int y : {0, 1, image.height() - 2, image.height() - 1}) {
        sum += qGray(image.pixel(x, y));
        ++n;
      }
    return sum / n;
  };
  HighlightRacecourse(&window, 2);
  // The chosen ring must be more than 60 grey levels brighter than the others. After the choice
  // moves on, the previous button must return to within one level and get its caption colour back.
  EXPECT_GT(ring(buttons[1]), ring(buttons[0]) + 60) << "the chosen racecourse is not told from the others";
  HighlightRacecourse(&window, 3);
  EXPECT_NEAR(ring(buttons[1]), ring(buttons[0]), 1) << "racecourse 2 still looks chosen";
  EXPECT_GT(ring(buttons[2]), ring(buttons[1]) + 60);
  EXPECT_EQ(buttons[1]->palette().color(QPalette::WindowText), text) << "its caption's colour is not given back";
}

TEST(WindowHelpers, RacecourseClosedNotices) {
  QStringList shown;
  // The script records each message box's text and closes it, so each ShowRacecourseClosed call
  // returns. Drain then handles the events left over after the script is removed.
  platform::SetModalScript([&](QWidget* w) {
    if (auto* box = qobject_cast<frmMsgBox*>(w)) {
      shown << box->lblMsg->text();
      UnloadMsgBox();
    }
  });
  // Language 1 gives Japanese and 2 gives English. Numbers 17 and 19 give the free racecourse
  // notice, 20 gives the cup notice, and any other number is named in the text.
  const std::pair<qint16, qint16> cases[] = {{17, 1}, {19, 2}, {20, 1}, {20, 2}, {5, 1}, {5, 2}};
  for (const auto& [n, language] : cases) ShowRacecourseClosed(n, language);
  platform::SetModalScript(nullptr);
  testsupport::Drain();
  const QStringList expected = {QString::fromUtf8("無料馬場をしばらく停止します！"),     "Free racecourse closed !",
                                QString::fromUtf8("記念レース場をしばらく停止します！"), "Cup racecourse closed !",
                                QString::fromUtf8("馬場 (5) しばらく停止します！"),      "Racecourse (5) closed !"};
  EXPECT_EQ(shown, expected);
}

TEST(WindowHelpers, PictureStrips) {
  // Numbers 1–10 give strip 0, 11–20 give strip 1, and so on up to 91–100 giving strip 9. Numbers
  // outside 1–100 give 0, and 10.5 gives 0 while 15.5 gives 1.
  const std::pair<double, qint16> cases[] = {{1, 0},   {10, 0}, {11, 1},  {20, 1}, {55, 5},   {91, 9},
                                             {100, 9}, {0, 0},  {101, 0}, {-3, 0}, {10.5, 0}, {15.5, 1}};
  for (const auto& [n, strip] : cases) EXPECT_EQ(GetPicGroup(n), strip) << n;
}

TEST(WindowHelpers, SelectAllTextSelectsTheWholeBox) {
  QLineEdit box(QString::fromUtf8("馬名テキスト"));
  box.setCursorPosition(2);
  SelectAllText(&box);
  EXPECT_EQ(box.selectedText(), box.text());
}

TEST(WindowHelpers, SelectGridRowSpansTheNonFixedCells) {
  platform::Grid grid;
  // With one fixed column, the selection runs from column 1 to the last column. Grid row numbers
  // count the header as row 0, so Row 3 appears as table row 2.
  grid.SetCols(5);
  grid.SetFixedCols(1);
  grid.SetRows(6);
  SelectGridRow(&grid, 3);
  EXPECT_EQ(grid.Row(), 3);
  EXPECT_EQ(grid.Col(), 1);
  EXPECT_EQ(grid.RowSel(), 3);
  EXPECT_EQ(grid.ColSel(), 4);
  const QList<QTableWidgetSelectionRange> ranges = grid.selectedRanges();
  ASSERT_EQ(ranges.size(), 1);
  EXPECT_EQ(ranges[0].topRow(), 2);  // the header row is not a table row
  EXPECT_EQ(ranges[0].leftColumn(), 1);
  EXPECT_EQ(ranges[0].rightColumn(), 4);

  // When only the header row is left, row 3 does not exist: the current row drops to 0 and nothing
  // is selected.
  grid.SetRows(1);
  SelectGridRow(&grid, 3);
  EXPECT_EQ(grid.Row(), 0);
  EXPECT_TRUE(grid.selectedRanges().isEmpty());
}

TEST(WindowHelpers, GridHeaderKeepsTheCurrentCell) {
  platform::Grid grid;
  grid.SetCols(4);
  grid.SetRows(10);
  grid.SetRow(5);
  grid.SetCol(2);
  // SetGridHeader sets row 0 to a height of 23 without moving the current cell at row 5, column 2.
  SetGridHeader(&grid);
  EXPECT_EQ(grid.RowHeight(0), 23);
  EXPECT_EQ(grid.Row(), 5);
  EXPECT_EQ(grid.Col(), 2);
}

TEST(TrayIcon, AddsWithItsTipAndRemovesByIdentifier) {
  QWidget window;
  // Icons are registered under an identifier. FindTrayIcon returns nullptr once the icon is
  // removed, and removing it again does nothing.
  QSystemTrayIcon* tray = platform::AddTrayIcon(&window, 42, QIcon(), "MARVANE");
  ASSERT_NE(tray, nullptr);
  EXPECT_EQ(tray->toolTip(), "MARVANE");
  EXPECT_EQ(platform::FindTrayIcon(42), tray);
  platform::RemoveTrayIcon(42);
  EXPECT_EQ(platform::FindTrayIcon(42), nullptr);
  platform::RemoveTrayIcon(42);  // twice does nothing

  // Each あ counts as two bytes, so 40 of them are 80 bytes. The tip is cut to 31 characters, which
  // is 62 bytes.
  const QString longTip = QString(40, QChar(0x3042));  // 80 bytes
  platform::AddTrayIcon(&window, 1, QIcon(), longTip);
  EXPECT_EQ(platform::FindTrayIcon(1)->toolTip(), QString(31, QChar(0x3042)));
  platform::RemoveTrayIcon(1);
}
