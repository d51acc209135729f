/*
 * Finds what a member cannot read in a window at its own size. Each check walks Controls, which
 * keeps the shown widgets that belong to this window and are not drawn inside a list, combo box,
 * spin box or menu bar. Each finding is one line built by Name from the class, object name, up to
 * 30 characters of text and the rectangle in window coordinates. LabelTextRect is shared by the
 * cut-text check and by Footprint, so a see-through label counts only where its text lies. The
 * contrast checks grab the window once and compare a text colour with the commonest pixel under
 * it, and ScreenFindings shows the window and lets events run before joining all six checks.
 */
#include "tests/screen/screen_checks.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <iostream>

#include "common/picture_button.h"
#include "common/window_style.h"

namespace screentest {
namespace {

using marvane::ContrastRatio;

// Moves a rectangle from w's coordinates by w's origin as mapped into the window, so that every
// name and footprint is compared in one coordinate space.
QRect InWindow(const QWidget* w, const QWidget* window, const QRect& local) {
  return local.translated(w->mapTo(window, QPoint(0, 0)));
}

QRect InWindow(const QWidget* w, const QWidget* window) { return InWindow(w, window, w->rect()); }

// Text is taken only from these four kinds of widget, the first match winning, and is simplified
// and cut to 30 characters to keep the line short. Example: a QLabel named lblOdds showing 12.3 at
// 10,10, sized 80x20, gives QLabel lblOdds "12.3" at (10,10 80x20).
QString Name(const QWidget* w, const QWidget* window) {
  QString text;
  if (const auto* label = qobject_cast<const QLabel*>(w))
    text = label->text();
  else if (const auto* box = qobject_cast<const QLineEdit*>(w))
    text = box->text();
  else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
    text = button->text();
  else if (const auto* box = qobject_cast<const QGroupBox*>(w))
    text = box->title();
  const QRect r = InWindow(w, window);
  QString name = QString::fromLatin1(w->metaObject()->className());
  if (!w->objectName().isEmpty()) name += " " + w->objectName();
  if (!text.isEmpty()) name += " \"" + text.simplified().left(30) + "\"";
  return name + QStringLiteral(" at (%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Visible, and not wholly clipped away by a holder (a folded panel hides what lies below its edge).
bool Shown(const QWidget* w) {
  // A hidden widget, or one with no width or no height, is not shown.
  if (!w->isVisible() || w->width() <= 0 || w->height() <= 0) return false;
  QRect r = w->rect();
  // Walks up to the window, moving the rectangle into each holder's coordinates and cutting it to
  // the holder's rect. Example: a 50x20 label at y 90 in a 100-high panel keeps 10 rows, but at y
  // 110 it keeps none and is not shown.
  for (const QWidget* c = w; c->parentWidget() && !c->isWindow(); c = c->parentWidget()) {
    r = r.translated(c->pos()).intersected(c->parentWidget()->rect());
    if (r.isEmpty()) return false;
  }
  return true;
}

// Widgets that draw inner parts of their own (a list's scroll bars, a combo
// box's line edit): their children are not controls of the window.
bool IsComposite(const QWidget* w) {
  // A QTableWidget is a scroll area, so its viewport, headers and scroll bars are never checked as
  // controls of their own.
  return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QMenuBar*>(w);
}

bool InsideComposite(const QWidget* w, const QWidget* window) {
  // Only the holders between w and the window are looked at, so a window that is itself a
  // composite does not hide its own children.
  for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
    if (IsComposite(p)) return true;
  return false;
}

// The visible widgets of the window that are its own controls.
QList<QWidget*> Controls(QWidget* window) {
  QList<QWidget*> out;
  // Keeps a descendant only if it is shown, is not a top-level window, belongs to this window
  // rather than a nested one, and is not a part drawn inside a composite.
  for (QWidget* w : window->findChildren<QWidget*>())
    if (Shown(w) && !w->isWindow() && w->window() == window && !InsideComposite(w, window)) out << w;
  return out;
}

// A label holding a pixmap draws the picture instead of its text, so its text is not checked.
bool ShowsText(const QLabel* label) { return !label->text().isEmpty() && label->pixmap().isNull(); }

// The room the label's text needs and the place it is drawn at.
QRect LabelTextRect(const QLabel* label) {
  // The room is the contents rect less the margin on every side. The indent is taken from the left
  // only, and a negative indent counts as none.
  const QRect room =
      label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
  const int indent = std::max(label->indent(), 0);
  const QFontMetrics fm = label->fontMetrics();
  int flags = Qt::TextExpandTabs;
  if (label->wordWrap()) flags |= Qt::TextWordWrap;
  // Wrapped text is measured at the room's width less the indent, with a very tall limit so the
  // height grows with the lines. alignedRect then places a box of that size in the room as the
  // label's alignment would, so a centred text that is too wide starts left of the room.
  const QRect bound = label->wordWrap()
                          ? fm.boundingRect(QRect(0, 0, room.width() - indent, 100000), flags, label->text())
                          : fm.boundingRect(QRect(), flags, label->text());
  return QStyle::alignedRect(label->layoutDirection(), label->alignment(), bound.size(),
                             room.adjusted(indent, 0, 0, 0));
}

// The width of the widest line, to the next whole pixel: a fraction left off
// is enough to have the text elided.
int TextWidth(const QFont& font, const QString& text) {
  // Example: a widest line with an advance of 59.2 gives 60.
  const QFontMetricsF exact(font);
  qreal widest = 0;
  for (const QString& line : text.split('\n')) widest = std::max(widest, exact.horizontalAdvance(line));
  return static_cast<int>(std::ceil(widest));
}

void CheckLabel(const QLabel* label, const QWidget* window, QStringList& out) {
  if (!ShowsText(label)) return;
  // The same room as LabelTextRect uses, except that here the indent moves the left edge.
  const QRect room = label->contentsRect().adjusted(label->margin() + std::max(label->indent(), 0), label->margin(),
                                                    -label->margin(), -label->margin());
  const QRect text = LabelTextRect(label);
  // One pixel of the font's line gap may fall outside without cutting a glyph.
  if (text.width() > room.width() || text.height() > room.height() + 1)
    out << Name(label, window) + QStringLiteral(": text needs %1x%2, has %3x%4")
                                     .arg(text.width())
                                     .arg(text.height())
                                     .arg(room.width())
                                     .arg(room.height());
  // The text cut off by the control (a frame, a panel) that holds the label.
  const QWidget* parent = label->parentWidget();
  // The text box is first clipped to the label, then moved into the parent's coordinates. The
  // parent is given one extra pixel at the bottom, the same line-gap slack as above.
  const QRect drawn = text.intersected(label->rect()).translated(label->pos());
  if (parent && !parent->rect().adjusted(0, 0, 0, 1).contains(drawn))
    out << Name(label, window) + QStringLiteral(": text runs out of its ") +
               QString::fromLatin1(parent->metaObject()->className());
}

void CheckButton(const QAbstractButton* button, const QWidget* window, QStringList& out) {
  if (button->text().isEmpty()) return;
  const QFontMetrics fm = button->fontMetrics();
  // A plain button is given 8 pixels for its frame and padding. A check box or radio button uses
  // its size hint instead, because that includes the indicator. Height is compared with the font's
  // line height only.
  int need = TextWidth(button->font(), button->text()) + 8;
  if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button))
    need = button->sizeHint().width();
  if (need > button->width() || fm.height() > button->height())
    out << Name(button, window) + QStringLiteral(": text needs %1x%2").arg(need).arg(fm.height());
}

void CheckTable(const QTableWidget* table, const QWidget* window, QStringList& out) {
  // Header text is given the style's header margin on each side, and cell text the focus-frame
  // margin plus one on each side.
  const int margin = table->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, table);
  const int cellMargin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
  const QHeaderView* header = table->horizontalHeader();
  for (int c = 0; c < table->columnCount(); ++c) {
    // A hidden or zero-width column shows nothing, so its header and cells are both skipped.
    if (table->isColumnHidden(c) || table->columnWidth(c) <= 0) continue;
    const int width = table->columnWidth(c);
    if (header->isVisible())
      if (const QTableWidgetItem* item = table->horizontalHeaderItem(c)) {
        // A missing or empty header item gives no finding.
        const int need = TextWidth(header->font(), item->text()) + 2 * margin;
        if (!item->text().isEmpty() && need > width)
          out << Name(table, window) + QStringLiteral(": column %1 header \"%2\" needs %3, has %4")
                                           .arg(c)
                                           .arg(item->text())
                                           .arg(need)
                                           .arg(width);
      }
    for (int r = 0; r < table->rowCount(); ++r) {
      const QTableWidgetItem* item = table->item(r, c);
      if (!item || item->text().isEmpty() || table->isRowHidden(r)) continue;
      // A cell draws in the list's font unless the item has one of its own,
      // inside the text margins, and its grid line takes a pixel of the column.
      const QVariant own = item->data(Qt::FontRole);
      const QFont cellFont = own.isValid() ? own.value<QFont>() : table->font();
      // Example: with text 50 wide, a cell margin of 3 and the grid on, the cell needs 50 + 6 + 1
      // = 57, so a 56-wide column is reported.
      const int need = TextWidth(cellFont, item->text()) + 2 * cellMargin + (table->showGrid() ? 1 : 0);
      if (need > width)
        out << Name(table, window) + QStringLiteral(": row %1 column %2 \"%3\" needs %4, has %5")
                                         .arg(r)
                                         .arg(c)
                                         .arg(item->text())
                                         .arg(need)
                                         .arg(width);
    }
  }
}

// A label counts only when it shows text or is a PictureButton, so a blank background label is not
// paired with the controls that stand on it. Buttons of every kind count through QAbstractButton,
// and lists through the scroll area.
bool IsControl(const QWidget* w) {
  if (const auto* label = qobject_cast<const QLabel*>(w))
    return ShowsText(label) || qobject_cast<const marvane::PictureButton*>(w);
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QProgressBar*>(w) ||
         qobject_cast<const QMenuBar*>(w);
}

// Where a control paints: a see-through label only where its text is.
QRect Footprint(const QWidget* w, const QWidget* window) {
  // A label with a filled background or a frame paints its whole rect, as every other control
  // does. Only a see-through, frameless text label shrinks to its text box, so a long label whose
  // text ends early may sit beside a button without overlapping it.
  const auto* label = qobject_cast<const QLabel*>(w);
  if (label && ShowsText(label) && !label->autoFillBackground() && label->frameShape() == QFrame::NoFrame)
    return InWindow(w, window, LabelTextRect(label).intersected(label->rect()));
  return InWindow(w, window);
}

bool IsAncestor(const QWidget* a, const QWidget* b) {
  // True only for a strict ancestor; a widget is not its own ancestor.
  for (const QWidget* p = b->parentWidget(); p; p = p->parentWidget())
    if (p == a) return true;
  return false;
}

// The colour most of the area shows.
QColor Ground(const QImage& image, const QRect& area) {
  // Alpha is forced to opaque so that pixels differing only in alpha count as one colour. On a
  // tie, the colour met first in the hash's order wins. An area wholly outside the image has no
  // pixels and yields black.
  QHash<QRgb, int> counts;
  const QRect r = area.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) ++counts[image.pixel(x, y) | 0xff000000u];
  QRgb best = 0;
  int most = -1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > most) {
      most = it.value();
      best = it.key();
    }
  return QColor::fromRgb(best);
}

// The pixel of the area that stands out most from the ground.
QColor Strongest(const QImage& image, const QRect& area, const QColor& ground) {
  const QRect r = area.intersected(image.rect());
  QColor best = ground;
  // Starts at ratio 1, what the ground has against itself, so only a pixel that contrasts more can
  // replace it. If none does, the ground itself is returned.
  double most = 1;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor c = QColor::fromRgb(image.pixel(x, y));
      if (const double ratio = ContrastRatio(c, ground); ratio > most) {
        most = ratio;
        best = c;
      }
    }
  return best;
}

// The checks compare with less-than, so a ratio of 4.4 is reported and 4.5 is not.
constexpr double kMinContrast = 4.5;

// Example: black on white reads ": #000000 on #ffffff is 21.00 to 1".
QString ContrastText(const QColor& fore, const QColor& back) {
  return QStringLiteral(": %1 on %2 is %3 to 1")
      .arg(fore.name(), back.name())
      .arg(ContrastRatio(fore, back), 0, 'f', 2);
}

}  // namespace

// The casts are separate ifs, so a widget of several kinds gets every check that fits it. A group
// box title is given 10 pixels for its frame. Lying outside the window is judged by the footprint,
// so a see-through label may reach past the window's edge as long as its text does not.
QStringList CutTexts(QWidget* window) {
  QStringList out;
  for (QWidget* w : Controls(window)) {
    if (const auto* label = qobject_cast<const QLabel*>(w)) CheckLabel(label, window, out);
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) CheckButton(button, window, out);
    if (const auto* table = qobject_cast<const QTableWidget*>(w)) CheckTable(table, window, out);
    if (const auto* box = qobject_cast<const QGroupBox*>(w))
      if (box->fontMetrics().horizontalAdvance(box->title()) + 10 > box->width())
        out << Name(box, window) + QStringLiteral(": title cut");
    // A control that lies partly outside its window cannot be seen whole.
    if (IsControl(w) && !window->rect().contains(Footprint(w, window)))
      out << Name(w, window) + QStringLiteral(": outside the window");
  }
  return out;
}

// Each pair of controls is compared once. A pair where one holds the other, or where either has
// the overlay property, is skipped. Rectangles that only touch, or share a strip one pixel thick,
// pass the 2 by 2 test.
QStringList Overlaps(QWidget* window) {
  QStringList out;
  QList<QWidget*> controls;
  for (QWidget* w : Controls(window))
    if (IsControl(w)) controls << w;
  for (qsizetype i = 0; i < controls.size(); ++i)
    for (qsizetype j = i + 1; j < controls.size(); ++j) {
      const QWidget *a = controls[i], *b = controls[j];
      // A box that stands over other controls by design, as a tip does, hides nothing for good.
      if (IsAncestor(a, b) || IsAncestor(b, a) || a->property("overlay").toBool() || b->property("overlay").toBool())
        continue;
      const QRect common = Footprint(a, window).intersected(Footprint(b, window));
      if (common.width() >= 2 && common.height() >= 2)
        out << Name(a, window) + " and " + Name(b, window) + QStringLiteral(" overlap");
    }
  return out;
}

// length() is the sum of the shown columns' widths. The viewport leaves out the frame and any
// vertical scroll bar.
QStringList WideGrids(QWidget* window) {
  QStringList out;
  for (QWidget* w : Controls(window)) {
    const auto* table = qobject_cast<const QTableWidget*>(w);
    if (!table) continue;
    // The columns together against the room the view gives them: what lies
    // past it is seen only by scrolling sideways.
    const int columns = table->horizontalHeader()->length();
    const int room = table->viewport()->width();
    if (columns > room)
      out << Name(table, window) + QStringLiteral(": columns need %1, view has %2").arg(columns).arg(room);
  }
  return out;
}

// Only labels with neither text nor pixmap are looked at. A PictureButton in that state is always
// reported. Any other label is reported only when it is at least 32 by 32, see-through, unstyled
// and has no children, since a styled or filled label, or one holding other widgets, can be blank
// on purpose.
QStringList BlankPictures(QWidget* window) {
  QStringList out;
  for (QWidget* w : Controls(window)) {
    const auto* label = qobject_cast<const QLabel*>(w);
    if (!label || !label->text().isEmpty() || !label->pixmap().isNull()) continue;
    const bool button = qobject_cast<const marvane::PictureButton*>(w) != nullptr;
    // A large empty see-through label is a picture that did not load.
    const bool picture = w->width() >= 32 && w->height() >= 32 && !w->autoFillBackground() &&
                         w->styleSheet().isEmpty() && w->findChildren<QWidget*>().isEmpty();
    if (button || picture) out << Name(w, window) + QStringLiteral(": blank picture");
  }
  return out;
}

QStringList HiddenMenus(QWidget* window) {
  QStringList out;
  for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
    // A hidden bar with no menus is ignored. A hidden bar with menus is reported once, and its
    // items are not looked at.
    if (!Shown(bar) && bar->actions().isEmpty()) continue;
    if (!Shown(bar)) {
      out << Name(bar, window) + QStringLiteral(": menu bar not shown");
      continue;
    }
    for (QAction* action : bar->actions()) {
      if (!action->isVisible()) continue;
      // An empty geometry, or one that reaches past the bar, means the menu is not drawn whole.
      const QRect r = bar->actionGeometry(action);
      if (r.isEmpty() || !bar->rect().contains(r))
        out << Name(bar, window) + " menu \"" + action->text() + QStringLiteral("\" not drawn");
    }
    // Qt names the menu bar's overflow button qt_menubar_ext_button and shows it when the menus do
    // not all fit.
    if (const auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button")))
      if (more->isVisible()) out << Name(bar, window) + QStringLiteral(": menus folded behind the overflow button");
    if (!window->rect().contains(InWindow(bar, window)))
      out << Name(bar, window) + QStringLiteral(": outside the window");
  }
  return out;
}

QStringList LowContrast(QWidget* window) {
  QStringList out;
  // One grab serves every control, so colours are read as painted, with stylesheets and the
  // parents' backgrounds included.
  const QImage image = window->grab().toImage();
  for (QWidget* w : Controls(window)) {
    if (auto* label = qobject_cast<QLabel*>(w); label && ShowsText(label)) {
      // The text colour comes from the palette group that matches the enabled state. The ground is
      // the commonest pixel over the whole label, which for short text on a plain fill is the
      // fill.
      const QPalette::ColorGroup group = label->isEnabled() ? QPalette::Active : QPalette::Disabled;
      const QColor fore = label->palette().color(group, label->foregroundRole());
      const QRect area = InWindow(label, window);
      const QColor back = Ground(image, area);
      if (ContrastRatio(fore, back) < kMinContrast) out << Name(label, window) + ContrastText(fore, back);
    } else if (auto* box = qobject_cast<QLineEdit*>(w); box && !box->text().isEmpty()) {
      const QColor fore =
          box->palette().color(box->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text);
      // The ground is read 2 pixels in from each edge so that the frame does not decide it.
      const QColor back = Ground(image, InWindow(box, window).adjusted(2, 2, -2, -2));
      if (ContrastRatio(fore, back) < kMinContrast) out << Name(box, window) + ContrastText(fore, back);
    } else if (auto* bar = qobject_cast<QMenuBar*>(w)) {
      // A stylesheet can colour menu text without the palette showing it, so the text colour is
      // read from pixels. It is the pixel in each menu's rect that stands out most from the
      // commonest colour of the whole bar.
      const QColor back = Ground(image, InWindow(bar, window));
      for (QAction* action : bar->actions()) {
        const QRect r = bar->actionGeometry(action);
        if (!action->isVisible() || r.isEmpty()) continue;
        const QColor fore = Strongest(image, InWindow(bar, window, r), back);
        if (ContrastRatio(fore, back) < kMinContrast)
          out << Name(bar, window) + " menu \"" + action->text() + "\"" + ContrastText(fore, back);
      }
    } else if (auto* table = qobject_cast<QTableWidget*>(w)) {
      for (int r = 0; r < table->rowCount(); ++r)
        for (int c = 0; c < table->columnCount(); ++c) {
          const QTableWidgetItem* item = table->item(r, c);
          if (!item || item->text().isEmpty() || table->columnWidth(c) <= 0 || table->isRowHidden(r)) continue;
          // Cell colours come from the item's brushes, falling back to the list palette's Text and
          // Base. No pixels are read, so a cell scrolled out of view is still checked.
          const QBrush foreBrush = item->foreground(), backBrush = item->background();
          const QColor fore =
              foreBrush.style() != Qt::NoBrush ? foreBrush.color() : table->palette().color(QPalette::Text);
          const QColor back =
              backBrush.style() != Qt::NoBrush ? backBrush.color() : table->palette().color(QPalette::Base);
          if (ContrastRatio(fore, back) < kMinContrast)
            out << Name(table, window) + QStringLiteral(" row %1 column %2 \"%3\"").arg(r).arg(c).arg(item->text()) +
                       ContrastText(fore, back);
        }
    }
  }
  return out;
}

QStringList ScreenFindings(QWidget* window) {
  // Showing the window and running events lets layouts and posted resize and polish events settle
  // before any geometry is read.
  window->show();
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  return CutTexts(window) + Overlaps(window) + WideGrids(window) + BlankPictures(window) + HiddenMenus(window) +
         LowContrast(window);
}

void ExpectReadable(QWidget* window) {
  const QString title = QString::fromLatin1(window->metaObject()->className()) + " " + window->windowTitle();
  // MARVANE_SCREEN_SHOTS=folder keeps a picture of every window checked, to look at.
  if (const QString folder = qEnvironmentVariable("MARVANE_SCREEN_SHOTS"); !folder.isEmpty()) {
    // Example: test Rankings/0 on class marvane::frmRaceRecord saves Rankings_0_frmRaceRecord.png,
    // since slashes become underscores and only the class name after its last colon is kept.
    window->show();
    QApplication::processEvents();
    const QString name = QString::fromStdString(::testing::UnitTest::GetInstance()->current_test_info()->name());
    window->grab().save(folder + "/" + QString(name).replace('/', '_') + "_" +
                        QString::fromLatin1(window->metaObject()->className()).section(':', -1) + ".png");
  }
  const QStringList findings = ScreenFindings(window);
  // All findings go into one failure message, each on its own indented line under the class name
  // and window title.
  EXPECT_TRUE(findings.isEmpty()) << title.toStdString() << ":\n  " << findings.join("\n  ").toStdString();
}

// gtest accepts only letters, digits and underscores in parameter names. Example: label lower than
// its font becomes label_lower_than_its_font.
std::string CaseName(const char* name) {
  std::string out;
  for (const char c : std::string(name)) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return out;
}

}  // namespace screentest
