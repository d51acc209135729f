// The pictures the main window names beside its buttons: its background and
// the menu panel.

#include <QPainter>

#include "assets.h"

void WriteMainPictures(const QString& out) {
  const QString graphics = out + "/Graphics/";
  Panel(1000, 720, QColor(0x14, 0x2A, 0x1A), QColor(0x06, 0x10, 0x0A)).save(graphics + "Main_back.bmp", "BMP");
  Panel(140, 395, QColor(0x20, 0x30, 0x48), QColor(0x0C, 0x14, 0x20)).save(graphics + "Main_Menu.bmp", "BMP");
}
