#include "common/window_style.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

#include "common/display_names.h"
#include "common/resources.h"

namespace marvane {

void CentreOnScreen(QWidget* window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

void MakeBorderlessBox(QWidget* window, int width, int height, QColor back, const QString& picture) {
  window->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  window->setFixedSize(width, height);
  QPalette palette = window->palette();
  palette.setColor(QPalette::Window, back);
  const QPixmap pixmap = LoadPicture(picture);
  if (!pixmap.isNull()) palette.setBrush(QPalette::Window, QBrush(pixmap.scaled(width, height)));
  window->setPalette(palette);
  window->setAutoFillBackground(true);
  CentreOnScreen(window);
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

void SetFormPicture(QWidget* window, const QString& path) {
  const QPixmap picture = LoadPicture(path);
  if (picture.isNull()) return;
  QPalette palette = window->palette();
  // Stretched, not tiled: a picture drawn for another window's size shows no seams.
  palette.setBrush(QPalette::Window, QBrush(picture.scaled(window->size())));
  window->setPalette(palette);
  window->setAutoFillBackground(true);
}

QLabel* MakeBackPicture(QWidget* parent, const QRect& geometry, const QString& path) {
  auto* picture = new QLabel(parent);
  picture->setGeometry(geometry);
  picture->setScaledContents(true);
  picture->setPixmap(LoadPicture(path));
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
