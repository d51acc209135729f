// The pictures the race window's replay controls, the result box, the race
// card and the waiting room name, and the arrow keys of the riding-key help.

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

// A key cap with an arrow pointing `degrees` clockwise from up.
QImage ArrowKey(qreal degrees) {
  QImage image(24, 24, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1));
  p.setBrush(QColor(0xE8, 0xE8, 0xE8));
  p.drawRoundedRect(QRectF(0.5, 0.5, 23, 23), 4, 4);
  p.translate(12, 12);
  p.rotate(degrees);
  QPainterPath arrow;
  arrow.moveTo(0, -8);
  arrow.lineTo(7, 0);
  arrow.lineTo(2.5, 0);
  arrow.lineTo(2.5, 8);
  arrow.lineTo(-2.5, 8);
  arrow.lineTo(-2.5, 0);
  arrow.lineTo(-7, 0);
  arrow.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawPath(arrow);
  return image;
}

}  // namespace

void WriteRaceDialogPictures(const QString& out) {
  const QString graphics = out + "/Graphics/";
  Panel(690, 290, QColor(0x18, 0x30, 0x20), QColor(0x08, 0x10, 0x0C)).save(graphics + "Wait_Back1.bmp", "BMP");
  Panel(690, 180, QColor(0x20, 0x20, 0x30), QColor(0x08, 0x08, 0x10)).save(graphics + "Wait_Back2.bmp", "BMP");
  // The race card: the header band over the entry rows.
  Panel(860, 120, QColor(0x18, 0x2C, 0x40), QColor(0x08, 0x10, 0x18)).save(graphics + "Wait_Reg1.bmp", "BMP");
  Panel(860, 382, QColor(0x10, 0x18, 0x20), QColor(0x04, 0x08, 0x0C)).save(graphics + "Wait_Reg2.bmp", "BMP");
  // The waiting room: the same layout in the colours of the track.
  Panel(860, 120, QColor(0x18, 0x38, 0x20), QColor(0x08, 0x14, 0x0C)).save(graphics + "Wait_Run1.bmp", "BMP");
  Panel(860, 290, QColor(0x10, 0x20, 0x14), QColor(0x04, 0x0A, 0x06)).save(graphics + "Wait_Run2.bmp", "BMP");
  const std::pair<const char*, qreal> keys[] = {
      {"Key_Up.bmp", 0}, {"Key_Right.bmp", 90}, {"Key_Down.bmp", 180}, {"Key_Left.bmp", 270}};
  for (const auto& [file, degrees] : keys) ArrowKey(degrees).save(graphics + file, "BMP");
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
