#include <QFontMetrics>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <algorithm>

#include "assets.h"
#include "common/picture_list.h"

namespace {

QImage Canvas(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::black);
  return image;
}

}  // namespace

// A dark panel with a soft vertical gradient and a thin gilt rim.
QImage Panel(int w, int h, QColor top, QColor bottom) {
  QImage image = Canvas(w, h);
  QPainter p(&image);
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.fillRect(image.rect(), g);
  p.setPen(QPen(QColor(0xC8, 0xA8, 0x50), 2));
  p.drawRect(1, 1, w - 3, h - 3);
  return image;
}

// A rounded button face with its caption: as large as the face allows, with a
// dark outline so that it reads on the light top of the face as well.
QImage Button(int w, int h, const QString& caption, QColor face) {
  QImage image = Canvas(w, h);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, face.lighter(150));
  g.setColorAt(1, face.darker(130));
  QPainterPath path;
  path.addRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 5, 5);
  p.fillPath(path, g);
  p.setPen(QPen(face.darker(200), 1));
  p.drawPath(path);
  QFont font(QStringLiteral("IPAPGothic"));
  font.setBold(true);
  const QRect room = image.rect().adjusted(3, 1, -3, -1);
  // Small faces give their caption all the height they can spare.
  const int largest = std::min(h <= 20 ? h - 5 : h * 11 / 20, 18);
  for (int px = largest; px >= 8; --px) {
    font.setPixelSize(px);
    if (QFontMetrics(font).horizontalAdvance(caption) <= room.width()) break;
  }
  p.setFont(font);
  QPainterPath text;
  const QFontMetrics metrics(font);
  const QPointF origin((w - metrics.horizontalAdvance(caption)) / 2.0, (h - metrics.height()) / 2.0 + metrics.ascent());
  text.addText(origin, font, caption);
  const double outline = font.pixelSize() >= 12 ? 2.5 : 1.2;
  p.strokePath(text, QPen(face.darker(300), outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.fillPath(text, Qt::white);
  return image;
}

namespace {

// The login screen: evening sky over a rail and a distant grandstand.
QImage LoginBack() {
  const int w = 372, h = 189;
  QImage image = Canvas(w, h);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, h);
  sky.setColorAt(0, QColor(0x1A, 0x23, 0x4A));
  sky.setColorAt(0.6, QColor(0x8A, 0x4B, 0x3A));
  sky.setColorAt(1, QColor(0x2E, 0x5E, 0x2A));
  p.fillRect(image.rect(), sky);
  p.setBrush(QColor(0x22, 0x22, 0x2A));
  p.setPen(Qt::NoPen);
  p.drawRect(30, 95, 150, 30);
  p.drawPolygon(QPolygon({{25, 95}, {105, 75}, {185, 95}}));
  p.fillRect(0, 125, w, h - 125, QColor(0x2E, 0x6B, 0x2E));
  p.setPen(QPen(Qt::white, 2));
  p.drawLine(0, 132, w, 132);
  for (int x = 6; x < w; x += 24) p.drawLine(x, 132, x, 142);
  QFont font(QStringLiteral("IPAPGothic"));
  font.setPixelSize(30);
  font.setBold(true);
  p.setFont(font);
  p.setPen(QColor(0xF0, 0xD0, 0x70));
  p.drawText(QRect(0, 12, w, 40), Qt::AlignCenter, QStringLiteral("MARVANE"));
  return image;
}

// The launcher: a night sky over a paddock rail.
QImage StartBack() {
  const int w = 372, h = 189;
  QImage image = Panel(w, h, QColor(0x14, 0x1E, 0x3C), QColor(0x24, 0x3C, 0x64));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 40; ++i) {  // a fixed scatter of stars
    const int x = (i * 97) % (w - 8) + 4, y = (i * 53) % 90 + 4;
    p.setBrush(QColor(0xFF, 0xFF, 0xE0, 90 + (i * 37) % 160));
    p.drawEllipse(QPointF(x, y), 0.9, 0.9);
  }
  p.setBrush(QColor(0xF4, 0xEE, 0xC8));
  p.drawEllipse(QPointF(40, 32), 12, 12);
  p.setPen(QPen(QColor(0xC8, 0xA8, 0x50), 2));
  p.drawLine(0, 178, w, 178);
  for (int x = 10; x < w; x += 30) p.drawLine(x, 172, x, 186);
  return image;
}

// The face colour of a button picture: go-ahead green, refusing red, closing
// grey, money and the cup brown, everything else blue.
QColor ButtonFace(const QString& file) {
  const QColor green(0x2E, 0x7D, 0x32), red(0xB0, 0x30, 0x30), blue(0x28, 0x50, 0x90), grey(0x60, 0x60, 0x60),
      brown(0x8A, 0x5A, 0x20);
  static const QStringList greens = {
      "bYes.bmp",        "bEnter.bmp",       "bRegister2.bmp", "bConfirm.bmp",        "bRun.bmp",
      "bRefreshBet.bmp", "bConfirmBet.bmp",  "bBetInfo.bmp",   "bChangeUserInfo.bmp", "bExchangeCoin.bmp",
      "bOpenGroup.bmp",  "bChangeGroup.bmp", "bAgree.bmp",     "bCheck.bmp",          "bBitPrice.bmp"};
  static const QStringList reds = {"bNo.bmp", "bDisagree.bmp"};
  static const QStringList greys = {"bExit.bmp", "bClose.bmp", "bMin.bmp", "bLQuality.bmp", "bHQuality.bmp"};
  static const QStringList browns = {"bCharge.bmp", "bRCup.bmp",        "bRSCup.bmp",
                                     "bGo.bmp",     "Login_charge.bmp", "Main_Site.bmp"};
  if (greens.contains(file)) return green;
  if (reds.contains(file)) return red;
  if (greys.contains(file)) return grey;
  if (browns.contains(file)) return brown;
  // Racecourse buttons: the paid ones green, the free ones blue.
  static const QRegularExpression paid(QStringLiteral("^bRC([1-9]|1[0-6])\\.bmp$"));
  if (paid.match(file).hasMatch()) return green;
  return blue;
}

}  // namespace

void WritePictures(const QString& out) {
  const QString graphics = out + "/Graphics/";
  Panel(453, 130, QColor(0x30, 0x38, 0x48), QColor(0x10, 0x14, 0x20)).save(graphics + "DialogBox_back.bmp", "BMP");
  Panel(453, 84, QColor(0x38, 0x38, 0x40), QColor(0x14, 0x14, 0x18)).save(graphics + "Msgbox_back.bmp", "BMP");
  LoginBack().save(graphics + "Login_back.bmp", "BMP");
  StartBack().save(graphics + "Start_back.bmp", "BMP");
  // Only the Japanese button folder: the programs never choose another language.
  for (const marvane::ButtonPictureFile& b : marvane::ButtonPictureFiles())
    Button(b.size.width(), b.size.height(), b.caption, ButtonFace(b.file)).save(graphics + "1/" + b.file, "BMP");
  // The pictures of the background folder that serve as buttons: the payment and site links.
  for (const marvane::BackPictureFile& b : marvane::BackPictureFiles())
    if (!b.caption.isEmpty())
      Button(b.size.width(), b.size.height(), b.caption, ButtonFace(b.file)).save(graphics + b.file, "BMP");
}
