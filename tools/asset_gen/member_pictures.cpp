// The backgrounds of the profile, member-group, stable, auction and record
// windows, and the silks strip.

#include "art.h"
#include "assets.h"

void WriteMemberPictures(const QString& out) {
  const QString graphics = out + "/Graphics/";
  Panel(449, 422, QColor(0x1C, 0x3A, 0x22), QColor(0x08, 0x16, 0x0C)).save(graphics + "User_Back1.bmp", "BMP");
  Panel(520, 70, QColor(0x24, 0x40, 0x30), QColor(0x0C, 0x18, 0x10)).save(graphics + "User_Back2.bmp", "BMP");
  WriteSilksStrip(graphics);
}
