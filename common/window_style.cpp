/*
 * Builds and styles windows and widgets: fixed tool windows and borderless boxes centred on the
 * primary screen, a menu bar kept across the top of its window, password boxes, plain or filled
 * labels, escaped tooltips, background pictures, and text colours adjusted for contrast.
 * TopMenuBar watches its window's resize and show events through an event filter, and refits
 * itself when those events come or its own actions change. ReadableOn relies on ContrastRatio to
 * step a text colour until it can be read on its background.
 */
#include "common/window_style.h"

#include <QActionEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "common/display_names.h"
#include "common/resources.h"

namespace marvane {

void CentreOnScreen(QWidget* window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen the window stays where it is. Otherwise its centre is put on the
  // centre of the available area, which leaves out the areas the desktop reserves.
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

void MakeFixedToolWindow(QWidget* window, const QString& caption, int width, int height) {
  window->setWindowTitle(caption);
  // CustomizeWindowHint with only the title hint gives a title bar without minimise, maximise or
  // close buttons.
  window->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  window->setFixedSize(width, height);
  CentreOnScreen(window);
}

void MakeBorderlessBox(QWidget* window, int width, int height, QColor back, const QString& picture) {
  window->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  window->setFixedSize(width, height);
  QPalette palette = window->palette();
  palette.setColor(QPalette::Window, back);
  const QPixmap pixmap = LoadPicture(picture);
  // The colour stays as the background when the picture does not load; a picture that loads is
  // stretched to the exact size, with its aspect ignored.
  if (!pixmap.isNull()) palette.setBrush(QPalette::Window, QBrush(pixmap.scaled(width, height)));
  window->setPalette(palette);
  window->setAutoFillBackground(true);
  CentreOnScreen(window);
}

namespace {

// Keeps the bar across the top of its window: it follows the window's width
// and the height its items need (which a style sheet's padding may raise).
class TopMenuBar : public QMenuBar {
 public:
  explicit TopMenuBar(QWidget* window) : QMenuBar(window) {
    // The bar is not native, so it stays inside the window on platforms with a global menu. The
    // filter makes the window's events reach eventFilter.
    setNativeMenuBar(false);
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parent() && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) Fit();
    // No event is ever consumed here: each one is passed on after any refit.
    return QMenuBar::eventFilter(watched, event);
  }
  void actionEvent(QActionEvent* event) override {
    // Adding or removing an item can change the height the bar needs.
    QMenuBar::actionEvent(event);
    Fit();
  }

 private:
  void Fit() {
    const QWidget* window = parentWidget();
    const QRect wanted(0, 0, window->width(), sizeHint().height());
    if (geometry() != wanted) setGeometry(wanted);
  }
};

}  // namespace

QMenuBar* MakeMenuBar(QWidget* window, MenuLook look) {
  // The window is the bar's Qt parent and deletes it.
  auto* bar = new TopMenuBar(window);
  if (look == MenuLook::Dark) {
    bar->setStyleSheet(QStringLiteral("QMenuBar { background: rgb(48,48,48); color: white }"));
  } else {
    QPalette menus = bar->palette();
    for (const auto role : {QPalette::Window, QPalette::Button}) menus.setColor(role, QColor(212, 208, 200));
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText}) menus.setColor(role, Qt::black);
    bar->setPalette(menus);
    bar->setAutoFillBackground(true);
  }
  return bar;
}

void MakePasswordBox(QLineEdit* box) {
  box->setEchoMode(QLineEdit::Password);
  // The echo character is the style's; only a style sheet names it.
  box->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: %1; }").arg(int{'*'}));
}

QFont GothicFont(double points) {
  QFont font(QStringLiteral("IPAPGothic"));
  font.setPointSizeF(points);
  return font;
}

QLabel* MakePlainLabel(QWidget* parent, const QRect& geometry, QColor fore, double points, Qt::Alignment align) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setGeometry(geometry);
  label->setAlignment(align);
  label->setWordWrap(true);
  label->setFont(GothicFont(points));
  // The background is translucent so the parent's background shows through; SetBackColor turns
  // this off again.
  label->setAttribute(Qt::WA_TranslucentBackground);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, fore);
  label->setPalette(palette);
  return label;
}

void SetBackColor(QWidget* widget, QColor back) {
  widget->setAttribute(Qt::WA_TranslucentBackground, false);
  widget->setAttribute(Qt::WA_NoSystemBackground, false);
  widget->setAutoFillBackground(true);
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, back);
  widget->setPalette(palette);
}

QLabel* MakeFilledLabel(QWidget* parent, const QRect& geometry, QColor fore, QColor back, double points,
                        Qt::Alignment align) {
  QLabel* label = MakePlainLabel(parent, geometry, fore, points, align);
  SetBackColor(label, back);
  return label;
}

void SetPlainToolTip(QWidget* widget, const QString& text) {
  // A tooltip is shown as rich text whenever it looks like markup; such a text goes escaped, its spaces kept.
  if (!Qt::mightBeRichText(text)) return widget->setToolTip(text);
  widget->setToolTip(QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>"));
}

double ContrastRatio(const QColor& a, const QColor& b) {
  const auto luminance = [](const QColor& c) {
    // Relative luminance and contrast ratio as WCAG defines them. Ratios run from 1 to 21; black
    // on white gives (1 + 0.05) / (0 + 0.05) = 21.
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& text, const QColor& back) {
  constexpr double kReadable = 4.5;
  // On a light ground, each step keeps 15/16 of every channel and darkens the colour toward black.
  // On a dark ground, it keeps 15/16 of each channel's distance from 255. Example: a channel of
  // 200 becomes 187 or 204. After 64 steps the colour is returned even if its ratio is still below
  // 4.5.
  const bool lightGround = ContrastRatio(back, Qt::black) > ContrastRatio(back, Qt::white);
  QColor c = text;
  for (int step = 0; step < 64 && ContrastRatio(c, back) < kReadable; ++step)
    c = lightGround ? QColor(c.red() * 15 / 16, c.green() * 15 / 16, c.blue() * 15 / 16)
                    : QColor(255 - (255 - c.red()) * 15 / 16, 255 - (255 - c.green()) * 15 / 16,
                             255 - (255 - c.blue()) * 15 / 16);
  return c;
}

void KeepReadableWhenDisabled(QWidget* box) {
  QPalette palette = box->palette();
  for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
    palette.setColor(QPalette::Disabled, role, QColor(0x50, 0x50, 0x50));
  box->setPalette(palette);
}

void SetFormPicture(QWidget* window, const QString& path) {
  const QPixmap picture = LoadPicture(path);
  if (picture.isNull()) return;
  QPalette palette = window->palette();
  // One picture over the whole window: a smaller one tiled would run its frame through the controls.
  const QSize size = window->size();
  palette.setBrush(QPalette::Window,
                   QBrush(size.isEmpty() || picture.size() == size
                              ? picture
                              : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
  window->setPalette(palette);
  window->setAutoFillBackground(true);
}

QLabel* MakeBackPicture(QWidget* parent, const QRect& geometry, const QString& path) {
  auto* picture = new QLabel(parent);
  picture->setGeometry(geometry);
  picture->setScaledContents(true);
  picture->setPixmap(LoadPicture(path));
  // The label is lowered beneath its siblings so that the sibling controls draw over it.
  picture->lower();
  return picture;
}

void ShowUserAmount(QLabel* lblUser, QLabel* lblAmount, const QString& userName, double userMoney) {
  lblUser->setTextFormat(Qt::PlainText);
  lblUser->setText(userName);
  lblAmount->setTextFormat(Qt::PlainText);
  lblAmount->setText(FormatMoney(userMoney));
}

}  // namespace marvane
