#include "assets.h"

// The stable's panel background and the improvement window's start-again button.
void WriteStablePictures(const QString& out) {
  const QString graphics = out + "/Graphics/";
  Panel(449, 422, QColor(0x1C, 0x3A, 0x22), QColor(0x08, 0x16, 0x0C)).save(graphics + "User_Back1.bmp", "BMP");
  Button(89, 25, QStringLiteral("やり直し"), QColor(0x28, 0x50, 0x90)).save(graphics + "1/bReselect.bmp", "BMP");
}
