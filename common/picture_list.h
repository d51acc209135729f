#pragma once
// Every picture file the programs load, with the size its window draws it at.
// Button pictures lie in the language's button folder ("Graphics/1/") and show
// their caption; the others lie in "Graphics/" (the race sheets in its "Race/"
// folder). The picture generator draws the button pictures from this list, and
// a picture button whose picture cannot be loaded shows the caption instead.
// Header only: the generator includes it without linking the programs' code.

#include <QSize>
#include <QString>
#include <vector>

namespace marvane {

struct ButtonPictureFile {
  QString file;
  QString caption;
  QSize size;
};

struct BackPictureFile {
  QString file;  // relative to "Graphics/"
  QSize size;
  QString caption = {};  // for a picture used as a button
};

inline const std::vector<ButtonPictureFile>& ButtonPictureFiles() {
  static const std::vector<ButtonPictureFile> files = [] {
    const QSize common(89, 25), side(140, 25), racecourse(38, 24), wide(120, 25), group(140, 25);
    std::vector<ButtonPictureFile> list = {
        // The message box, the login screen and registration.
        {"bYes.bmp", "はい", common},
        {"bNo.bmp", "いいえ", common},
        {"bExit.bmp", "閉じる", common},
        {"bConfirm.bmp", "確認", common},
        {"bClose.bmp", "閉じる", common},
        {"bEnter.bmp", "ログイン", common},
        {"bRegister1.bmp", "新規登録", common},
        {"bRegister2.bmp", "登録する", common},
        {"bOnePlay.bmp", "一人で遊ぶ", common},
        {"bLQuality.bmp", "画質:低", {44, 16}},
        {"bHQuality.bmp", "画質:高", {44, 16}},
        // The main window.
        {"bRegister.bmp", "出走登録", side},
        {"bPreRun.bmp", "本馬場入場", side},
        {"bViewer.bmp", "観戦", side},
        {"bOtherRace.bmp", "他ロビー", side},
        {"bHorseInfo.bmp", "厩舎", side},
        {"bUserInfo.bmp", "馬主情報", side},
        {"bUserGroup.bmp", "組織", side},
        {"bRecord.bmp", "レース記録", side},
        {"bCharge.bmp", "入金", {132, 22}},
        {"bMin.bmp", "最小化", common},
        {"bRefreshBet.bmp", "更新", common},
        {"bConfirmBet.bmp", "投票確定", common},
        {"bBetInfo.bmp", "払戻", common},
        {"bRCup.bmp", "記念", racecourse},
        // The cup racecourse's badge of the waiting room and the spectator stand.
        {"bRSCup.bmp", "記念", racecourse},
        // Single play, test runs, other lobbies.
        {"bRun.bmp", "スタート", common},
        {"bSelectRace.bmp", "レース情報", common},
        // The stable, the auctions and the course records.
        {"bReselect.bmp", "やり直し", common},
        {"bBitPrice.bmp", "入札", {70, 30}},
        {"bCheck.bmp", "更新", common},
        // Profiles, groups and questionnaires.
        {"bChangeUserInfo.bmp", "馬主情報変更", wide},
        {"bExchangeCoin.bmp", "eチケット交換", wide},
        {"bOpenGroup.bmp", "組織設立", group},
        {"bChangeGroup.bmp", "組織情報変更", group},
        {"bGo.bmp", "GO", {40, 22}},
        {"bAgree.bmp", "賛成", {100, 32}},
        {"bDisagree.bmp", "反対", {100, 32}},
    };
    for (int n = 1; n <= 19; ++n)
      list.push_back({QStringLiteral("bRC%1.bmp").arg(n),
                      n <= 16 ? QString::number(n) : QStringLiteral("F%1").arg(n - 16), racecourse});
    return list;
  }();
  return files;
}

inline const std::vector<BackPictureFile>& BackPictureFiles() {
  static const std::vector<BackPictureFile> files = [] {
    std::vector<BackPictureFile> list = {
        {"DialogBox_back.bmp", {453, 130}},
        {"Msgbox_back.bmp", {453, 84}},
        {"Login_back.bmp", {372, 189}},
        {"Login_charge.bmp", {40, 16}, "¥"},
        {"Start_back.bmp", {372, 189}},
        {"Main_back.bmp", {1000, 720}},
        {"Main_Menu.bmp", {140, 395}},
        {"Main_Site.bmp", {120, 22}, "MARVANE"},
        {"User_Back1.bmp", {449, 422}},
        {"User_Back2.bmp", {520, 70}},
        {"ShirtGroup.bmp", {1280, 40}},
        {"Wait_Back1.bmp", {690, 290}},
        {"Wait_Back2.bmp", {690, 180}},
        {"Wait_Reg1.bmp", {860, 120}},
        {"Wait_Reg2.bmp", {860, 382}},
        {"Wait_Run1.bmp", {860, 120}},
        {"Wait_Run2.bmp", {860, 290}},
        {"Key_Up.bmp", {24, 24}},
        {"Key_Down.bmp", {24, 24}},
        {"Key_Left.bmp", {24, 24}},
        {"Key_Right.bmp", {24, 24}},
        {"L1.bmp", {800, 550}},
        {"LL1.bmp", {800, 550}},
        {"Race/Play.bmp", {40, 40}},
        {"Race/Stop.bmp", {40, 40}},
        {"Race/HR.bmp", {990, 1487}},
        {"Race/IHR.bmp", {990, 490}},
        {"Race/HA.bmp", {600, 320}},
        {"Race/IHA.bmp", {600, 80}},
        {"Race/IHC.bmp", {910, 50}},
        {"Race/ICH.bmp", {160, 40}},
        {"Race/No.bmp", {120, 420}},
        {"Race/INo.bmp", {120, 30}},
        {"Race/Player.bmp", {20, 20}},
        {"Race/InvPlayer.bmp", {20, 20}},
        {"Race/Last400.bmp", {10, 40}},
        {"Race/Last200.bmp", {10, 40}},
        {"Race/Last100.bmp", {10, 40}},
        {"Race/T1.bmp", {60, 80}},
        {"Race/IT1.bmp", {60, 80}},
        {"Race/StartStand.bmp", {110, 480}},
        {"Race/InvertStartStand.bmp", {110, 480}},
        {"Race/StandOpen.bmp", {110, 480}},
        {"Race/InvertStandOpen.bmp", {110, 480}},
        {"Race/SNo.bmp", {140, 10}},
        {"Race/SFNo.bmp", {140, 10}},
        {"Race/ISNo.bmp", {10, 10}},
        {"Race/SBG1.bmp", {430, 170}},
        {"Race/ISBG.bmp", {430, 170}},
        {"Race/LPB.bmp", {100, 30}},
        {"Race/ILPB.bmp", {100, 30}},
        {"Race/PB.bmp", {1900, 30}},
        {"Race/SB.bmp", {360, 40}},
        {"Race/ISB.bmp", {40, 40}},
        {"Race/CD.bmp", {500, 100}},
        {"Race/TopBar.bmp", {800, 50}},
    };
    for (int s = 0; s < 4; ++s) {
      list.push_back({QStringLiteral("Race/HC%1.bmp").arg(s), {910, 500}});
      list.push_back({QStringLiteral("Race/CH%1.bmp").arg(s), {160, 400}});
    }
    for (int n = 1; n <= 15; ++n) {
      list.push_back({QStringLiteral("R1%1.bmp").arg(n), {800, 550}});
      list.push_back({QStringLiteral("LR1%1.bmp").arg(n), {800, 80}});
    }
    return list;
  }();
  return files;
}

// The caption of a picture file used as a button ("" for any other file).
inline QString ButtonPictureCaption(const QString& file) {
  for (const ButtonPictureFile& b : ButtonPictureFiles())
    if (b.file.compare(file, Qt::CaseInsensitive) == 0) return b.caption;
  for (const BackPictureFile& b : BackPictureFiles())
    if (b.file.compare(file, Qt::CaseInsensitive) == 0) return b.caption;
  return {};
}

}  // namespace marvane
