#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "assets.h"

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

// A rounded button face with its caption.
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
  font.setPixelSize(h * 11 / 20);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(image.rect(), Qt::AlignCenter, caption);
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

struct ButtonSpec {
  const char* file;
  const char* caption;
  QColor face;
};

}  // namespace

void WritePictures(const QString& out) {
  const QString graphics = out + "/Graphics/";
  Panel(453, 130, QColor(0x30, 0x38, 0x48), QColor(0x10, 0x14, 0x20)).save(graphics + "DialogBox_back.bmp", "BMP");
  Panel(453, 84, QColor(0x38, 0x38, 0x40), QColor(0x14, 0x14, 0x18)).save(graphics + "Msgbox_back.bmp", "BMP");
  LoginBack().save(graphics + "Login_back.bmp", "BMP");
  StartBack().save(graphics + "Start_back.bmp", "BMP");
  Button(40, 16, QStringLiteral("¥"), QColor(0xB0, 0x80, 0x20)).save(graphics + "Login_charge.bmp", "BMP");

  const QColor green(0x2E, 0x7D, 0x32), red(0xB0, 0x30, 0x30), blue(0x28, 0x50, 0x90), grey(0x60, 0x60, 0x60);
  const ButtonSpec buttons[] = {
      {"bYes.bmp", "はい", green},        {"bNo.bmp", "いいえ", red},           {"bExit.bmp", "閉じる", grey},
      {"bEnter.bmp", "ログイン", green},  {"bRegister1.bmp", "新規登録", blue}, {"bOnePlay.bmp", "一人で遊ぶ", blue},
      {"bLQuality.bmp", "画質:低", grey}, {"bHQuality.bmp", "画質:高", grey},   {"bRegister2.bmp", "登録する", green},
      {"bConfirm.bmp", "確認", green},
  };
  for (const auto& b : buttons)
    Button(89, 25, QString::fromUtf8(b.caption), b.face).save(graphics + "1/" + b.file, "BMP");
}
