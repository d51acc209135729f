// The pictures of the profile and member-group windows: their backgrounds,
// their buttons and the silks strip.

#include "art.h"
#include "assets.h"

namespace {

struct Caption {
  const char* file;
  const char* text;
};

}  // namespace

void WriteMemberPictures(const QString& out) {
  const QString graphics = out + "/Graphics/";
  Panel(560, 120, QColor(0x1C, 0x50, 0x2C), QColor(0x08, 0x20, 0x10)).save(graphics + "User_Back1.bmp", "BMP");
  Panel(480, 70, QColor(0x24, 0x40, 0x30), QColor(0x0C, 0x18, 0x10)).save(graphics + "User_Back2.bmp", "BMP");
  const QColor green(0x2E, 0x7D, 0x32), brown(0x8A, 0x5A, 0x20);
  const Caption wide[] = {{"bChangeUserInfo.bmp", "馬主情報変更"},
                          {"bExchangeCoin.bmp", "eチケット交換"},
                          {"bOpenGroup.bmp", "組織設立"},
                          {"bChangeGroup.bmp", "組織情報変更"}};
  for (const Caption& c : wide) Button(120, 25, QString::fromUtf8(c.text), green).save(graphics + "1/" + c.file, "BMP");
  Button(40, 22, QStringLiteral("GO"), brown).save(graphics + "1/bGo.bmp", "BMP");
  WriteSilksStrip(graphics);
}
