// The pictures the race window's replay controls, the single-play and
// test-run windows, the result box and the start reservation window name.

#include <QPainter>
#include <QPainterPath>
#include <functional>

#include "assets.h"

namespace {

// A round black button with a white symbol drawn by `symbol`.
QImage RoundButton(const std::function<void(QPainter&)>& symbol) {
  QImage image(40, 40, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0xC8, 0xA8, 0x50), 2));
  p.setBrush(QColor(0x30, 0x30, 0x38));
  p.drawEllipse(QRectF(2, 2, 36, 36));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  symbol(p);
  return image;
}

}  // namespace

void WriteRaceDialogPictures(const QString& out) {
  const QString graphics = out + "/Graphics/";
  Button(89, 25, QStringLiteral("スタート"), QColor(0x2E, 0x7D, 0x32)).save(graphics + "1/bRun.bmp", "BMP");
  Button(89, 25, QStringLiteral("トレセン"), QColor(0x28, 0x50, 0x90)).save(graphics + "1/bTestHorse.bmp", "BMP");
  Button(89, 25, QStringLiteral("レース情報"), QColor(0x28, 0x50, 0x90)).save(graphics + "1/bSelectRace.bmp", "BMP");
  Panel(690, 290, QColor(0x18, 0x30, 0x20), QColor(0x08, 0x10, 0x0C)).save(graphics + "Wait_Back1.bmp", "BMP");
  Panel(690, 180, QColor(0x20, 0x20, 0x30), QColor(0x08, 0x08, 0x10)).save(graphics + "Wait_Back2.bmp", "BMP");
  RoundButton([](QPainter& p) {
    QPainterPath play;
    play.moveTo(15, 11);
    play.lineTo(29, 20);
    play.lineTo(15, 29);
    play.closeSubpath();
    p.drawPath(play);
  }).save(graphics + "Race/Play.bmp", "BMP");
  RoundButton([](QPainter& p) {
    p.drawRect(QRectF(13, 12, 5, 16));
    p.drawRect(QRectF(22, 12, 5, 16));
  }).save(graphics + "Race/Stop.bmp", "BMP");
}
