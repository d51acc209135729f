// The pictures the main window names: its background, the menu panel, the
// picture buttons, the racecourse buttons and the betting board's request buttons.

#include <QPainter>

#include "assets.h"

namespace {

struct Caption {
  const char* file;
  const char* text;
};

}  // namespace

void WriteMainPictures(const QString& out) {
  const QString graphics = out + "/Graphics/";
  Panel(1000, 720, QColor(0x14, 0x2A, 0x1A), QColor(0x06, 0x10, 0x0A)).save(graphics + "Main_back.bmp", "BMP");
  Panel(140, 395, QColor(0x20, 0x30, 0x48), QColor(0x0C, 0x14, 0x20)).save(graphics + "Main_Menu.bmp", "BMP");

  const QColor green(0x2E, 0x7D, 0x32), blue(0x28, 0x50, 0x90), brown(0x8A, 0x5A, 0x20), grey(0x60, 0x60, 0x60);
  const Caption side[] = {{"bRegister.bmp", "出走登録"},  {"bPreRun.bmp", "本馬場入場"}, {"bViewer.bmp", "観戦"},
                          {"bOtherRace.bmp", "他ロビー"}, {"bHorseInfo.bmp", "厩舎"},    {"bUserInfo.bmp", "馬主情報"},
                          {"bUserGroup.bmp", "組織"},     {"bRecord.bmp", "レース記録"}};
  for (const Caption& c : side) Button(140, 25, QString::fromUtf8(c.text), blue).save(graphics + "1/" + c.file, "BMP");
  Button(132, 22, QStringLiteral("入金"), brown).save(graphics + "1/bCharge.bmp", "BMP");
  Button(89, 25, QStringLiteral("最小化"), grey).save(graphics + "1/bMin.bmp", "BMP");
  const Caption bets[] = {{"bRefreshBet.bmp", "更新"}, {"bConfirmBet.bmp", "投票確定"}, {"bBetInfo.bmp", "払戻"}};
  for (const Caption& c : bets) Button(89, 25, QString::fromUtf8(c.text), green).save(graphics + "1/" + c.file, "BMP");
  for (int n = 1; n <= 19; ++n) {
    const QString text = n <= 16 ? QString::number(n) : QStringLiteral("F%1").arg(n - 16);
    Button(38, 24, text, n <= 16 ? green : blue).save(graphics + QStringLiteral("1/bRC%1.bmp").arg(n), "BMP");
  }
  Button(38, 24, QStringLiteral("記念"), brown).save(graphics + "1/bRCup.bmp", "BMP");
}
