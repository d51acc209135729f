/*
 * Window routines the windows share: selecting text and grid rows, restyling a grid header,
 * colouring race-card entries, framing the chosen racecourse button, showing the owner's name and
 * money, background pictures, closed-racecourse notices, picture strips and instance counts. Each
 * routine acts at once on the widgets passed in, and none keeps state between calls.
 */
#include "common/window_helpers.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include "common/display_names.h"
#include "common/msg_box.h"
#include "common/program_names.h"
#include "common/resources.h"
#include "common/texts.h"
#include "common/window_style.h"
#include "platform/grid.h"
#include "platform/instance_lock.h"

namespace marvane {

void SelectAllText(QLineEdit* box) { box->setSelection(0, static_cast<int>(box->text().size())); }

void SelectGridRow(platform::Grid* grid, qint16 row) {
  if (grid->Rows() <= 1) {
    grid->SetRow(0);
    return;
  }
  grid->SetRow(row);
  grid->SetCol(grid->FixedCols());
  grid->SetColSel(grid->Cols() - 1);
}

void SetGridHeader(platform::Grid* grid) {
  // The current cell and the selection are read before the height and font change, and written
  // back after.
  const int row = grid->Row();
  const int col = grid->Col();
  const int rowSel = grid->RowSel();
  const int colSel = grid->ColSel();
  // At 15 twips a pixel, 350 / 15 = 23.33, which is truncated to 23.
  constexpr int kHeaderHeight = 350 / 15;  // 350 twips
  grid->SetRowHeight(0, kHeaderHeight);
  QFont font = grid->font();
  font.setFamily(GothicFont(9).family());
  grid->setFont(font);
  grid->horizontalHeader()->setFont(font);
  grid->SetRow(row);
  grid->SetCol(col);
  grid->SetRowSel(rowSel);
  grid->SetColSel(colSel);
}

EntryColors EntryColorsOf(const QString& ownNumber, qint32 owner, qint32 controller) {
  const QColor white(255, 255, 255), black(0, 0, 0), yellow(255, 255, 0), brown(128, 64, 0), teal(0, 128, 128);
  // A text that is not a number reads as 0. Owner 0 is tested first, so an empty row never takes
  // the member's colours. The owner test comes before the controller test, so a horse that the
  // member both owns and rides is shown on brown.
  const qint64 own = ownNumber.trimmed().toLongLong();
  if (owner == 0) return {white, black};
  if (owner == own) return {white, brown};
  if (controller == own) return {white, teal};
  return {yellow, black};
}

void SetEntryColor(QLabel* label, const QString& ownNumber, qint32 owner, qint32 controller) {
  const EntryColors colors = EntryColorsOf(ownNumber, owner, controller);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colors.fore);
  palette.setColor(QPalette::Window, colors.back);
  label->setPalette(palette);
  label->setAutoFillBackground(true);
}

void HighlightRacecourse(QWidget* window, qint16 n) {
  for (int i = 1; i <= 20; ++i) {
    auto* button = window->findChild<QFrame*>(QStringLiteral("cmdRacecourse(%1)").arg(i));
    if (!button) continue;
    // Exactly button n is framed; an n outside 1 to 20 unframes them all.
    button->setFrameStyle(i == n ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
  }
}

void ShowUserAmount(QLabel* lblUser, QLabel* lblAmount, const QString& userName, double userMoney) {
  // Plain text, so a name that looks like markup is shown as typed.
  lblUser->setTextFormat(Qt::PlainText);
  lblUser->setText(userName);
  lblAmount->setTextFormat(Qt::PlainText);
  lblAmount->setText(FormatMoney(userMoney));
}

void SetFormPicture(QWidget* window, const QString& path) {
  const QPixmap picture = LoadPicture(path);
  if (picture.isNull()) return;
  QPalette palette = window->palette();
  palette.setBrush(QPalette::Window, QBrush(picture));
  window->setPalette(palette);
  window->setAutoFillBackground(true);
}

bool ShowRacecourseClosed(qint16 n, qint16 language) {
  QString text;
  // Racecourses 17 to 19 share the free-racecourse notice and 20 has the cup one; any other n is
  // named by its number.
  if (n >= 17 && n <= 19)
    text = Text(language, "無料馬場をしばらく停止します！", "Free racecourse closed !");
  else if (n == 20)
    text = Text(language, "記念レース場をしばらく停止します！", "Cup racecourse closed !");
  else
    text = language == 1 ? QStringLiteral("馬場 (%1) しばらく停止します！").arg(n)
                         : QStringLiteral("Racecourse (%1) closed !").arg(n);
  return ShowMsgBox(text, 0);
}

qint16 GetPicGroup(double n) {
  for (qint16 strip = 0; strip < 10; ++strip)
    if (n >= strip * 10 + 1 && n <= strip * 10 + 10) return strip;
  return 0;
}

// Gives 1 while the lock for that title is held, else 0.
qint16 CountClientWindows() { return platform::InstanceLock::IsRunning(kClientTitle) ? 1 : 0; }
qint16 CountServerWindows() { return platform::InstanceLock::IsRunning(kServerTitle) ? 1 : 0; }

}  // namespace marvane
