/*
 * Builds the ranking window's menu bar from a fixed table of menus, where each item carries the
 * request code it sends. Choosing an item stores that code in RankingSendCommand and asks the
 * information connection, whose request builder answers only for a code that has a ranking layout.
 * ShowRanking fills the one grid by the layout of the reply's code and keeps ShownRankingCode
 * empty while it fills. ShownRankingCode, not the last request, then decides what a double-click
 * does: only on the group web-page list does it open a page. The window is a single holder-owned
 * instance, unloaded by its close item or by closing the window.
 */
#include "client/records/frm_race_record.h"

#include <QLabel>

#include "client/records/ranking_layouts.h"
#include "client/records/records_window.h"
#include "client/shared/web_link.h"
#include "client/state/client_state.h"
#include "common/framing.h"
#include "common/selection.h"
#include "common/window_style.h"
#include "platform/launch.h"
#include "platform/modal.h"

namespace marvane {
namespace {

// One menu entry. Its name becomes the action's object name and its key in menuItems, and its code
// is the request sent when it is chosen. A false visible builds the action but hides it, as for
// BestJockeyGroup.
struct MenuItem {
  const char* name;
  const char* caption;
  const char* code;  // nullptr: a rule between items
  bool visible = true;
};

struct Menu {
  const char* caption;
  std::vector<MenuItem> items;
};

// Built once, on the first call, in the order the menus appear on the bar; each null-code entry
// becomes a rule between groups of items.
const std::vector<Menu>& Menus() {
  static const std::vector<Menu> menus = {
      {"今季ランキング",
       {{"MMaxClass1WinUser", "重賞勝利ランキング", "MT4"},
        {"MBestJockey", "馬主指数ランキング", "MT9"},
        {"MMaxClass1WinGroup", "組織重賞勝利ランキング", "MT6"},
        {"MMaxClass1WinHorse", "優秀馬ランキング", "MT1"}}},
      {"組織ホームページ", {{"mnuGroupWeb", "組織ホームページ", "MT11"}}},
      {"今季その他ランキング",
       {{"MMaxWinUser", "馬主ランキング（勝利数）", "MT2"},
        {"MMaxWinPerUser", "馬主ランキング（勝率）", "MT7"},
        {"MMaxLostUser", "馬主ランキング（着外）", "MT3"},
        {"", "", nullptr},
        {"MMaxWinGroup", "組織ランキング（勝利数）", "MT5"},
        {"MMaxPerUserGroup", "組織ランキング（勝率）", "MT8"},
        {"MBestJockeyGroup", "組織ランキング（優秀騎手）", "MT10"}}},
      {"各累計記録",
       {{"MaxClass1WinUser", "馬主ランキング（重賞勝利数）", "TR7"},
        {"MaxWinUser", "馬主ランキング（勝利数）", "TR3"},
        {"MaxWinPerUser", "馬主ランキング（勝率）", "TR11"},
        {"MaxPriceUser", "馬主ランキング（ゲーム内資金）", "TR5"},
        {"MaxLostUser", "馬主ランキング（着外）", "TR4"},
        {"", "", nullptr},
        {"BestJockey", "騎手ランキング", "TR14"},
        {"MaxClass1WinGroup", "組織ランキング（重賞勝利数）", "TR10"},
        {"MaxWinGroup", "組織ランキング（勝利数）", "TR9"},
        {"MaxPerUserGroup", "組織ランキング（勝率）", "TR13"},
        {"BestJockeyGroup", "騎手ランキング", "TR15", false},
        {"MaxMemberGroup", "組織ランキング（会員数）", "TR6"},
        {"", "", nullptr},
        {"MaxClass1WinHorse", "馬ランキング（勝利数）", "TR2"},
        {"MaxPriceHorse", "馬ランキング（獲得賞金）", "TR1"},
        {"MaxPointHorse", "馬ランキング（指数）", "TR12"}}},
  };
  return menus;
}

// The web-page column of the group list.
constexpr int kWebColumn = 4;
// Both a menu code in the table and the only layout on which a double-click opens a page.
const QString kGroupWebCode = QStringLiteral("MT11");

}  // namespace

platform::FormHolder<frmRaceRecord>& RaceRecord() {
  static platform::FormHolder<frmRaceRecord> holder;
  return holder;
}

frmRaceRecord::frmRaceRecord() {
  MakeRecordsWindow(this, "ランキング", QColor(0x00, 0x40, 0x00));
  setFont(GothicFont(8.25));

  menuBar = MakeMenuBar(this);
  for (const Menu& menu : Menus()) {
    QMenu* m = menuBar->addMenu(QString::fromUtf8(menu.caption));
    for (const MenuItem& item : menu.items) {
      // A rule has no action, so it is neither connected nor stored in menuItems.
      if (!item.code) {
        m->addSeparator();
        continue;
      }
      QAction* action = m->addAction(QString::fromUtf8(item.caption));
      action->setObjectName(QString::fromUtf8(item.name));
      action->setVisible(item.visible);
      // Copied into the lambda, so each action asks for its own code.
      const QString code = QString::fromLatin1(item.code);
      connect(action, &QAction::triggered, this, [this, code] { AskRanking(code); });
      // A repeated name would replace the earlier action in the map, but every name in the table
      // differs.
      menuItems[action->objectName()] = action;
    }
  }
  // The close item sits on the bar itself rather than inside a menu, and it is stored as mExit.
  QAction* exit = menuBar->addAction(QString::fromUtf8("閉じる"));
  exit->setObjectName(QStringLiteral("mExit"));
  menuItems[exit->objectName()] = exit;
  const auto unload = [] { RaceRecord().Unload(); };
  CloseWith(unload);
  connect(exit, &QAction::triggered, this, unload);
  // The bar's own height places the label and the grid below it and is added to the window height.
  const int menuHeight = menuBar->sizeHint().height();
  menuBar->setGeometry(0, 0, TwipsToPixels(11670), menuHeight);

  Label1 = MakePlainLabel(this, QRect(0, menuHeight, TwipsToPixels(11655), TwipsToPixels(255)), Qt::white, 9.75);
  Label1->setText(QString::fromUtf8("ランキングは約1時間ごとに更新されます"));
  Label1->setFrameStyle(QFrame::Box | QFrame::Plain);
  SetBackColor(Label1, QColor(0x00, 0x80, 0x00));

  grdRecord = new platform::Grid(this);
  grdRecord->setGeometry(0, menuHeight + TwipsToPixels(360), TwipsToPixels(11655), TwipsToPixels(5895));
  connect(grdRecord, &platform::Grid::DblClick, this, &frmRaceRecord::grdRecord_DblClick);
  // The grid's top of 360 twips plus its height of 5895 makes 6255, so the grid ends at the
  // window's bottom edge.
  setFixedSize(TwipsToPixels(11670), menuHeight + TwipsToPixels(6255));

  // No request goes out while RankingSendCommand names no ranking layout.
  connection = new InfoConnection(this, RankingCodes(), [this]() -> std::optional<QString> {
    if (!FindRankingLayout(RankingSendCommand)) return std::nullopt;
    return MessageBuilder(RankingSendCommand).Add(static_cast<int>(State().LanguageMode)).Body();
  });

  // Nothing is asked yet: the grid waits for the member's choice.
  SetGridHeader(grdRecord);
  grdRecord->SetRows(1);
  // Column 0 is narrowed to next to nothing.
  grdRecord->SetColWidth(0, TwipsToPixels(1));
  CentreOnScreen(this);
}

void frmRaceRecord::Form_Activate() { State().ActiveFormName = FormName::RaceRecord; }

// A choice made while WaitAgainForReply reports true is dropped, and RankingSendCommand keeps the
// code already asked for.
void frmRaceRecord::AskRanking(const QString& code) {
  // The ranking on its way is the one chosen last until it comes.
  if (connection->WaitAgainForReply()) return;
  // Set before Ask, because the connection's request builder reads it.
  RankingSendCommand = code;
  connection->Ask();
}

void frmRaceRecord::ShowRanking(FieldReader& message, const QString& code) {
  const RankingLayout* layout = FindRankingLayout(code);
  // A reply whose code has no layout leaves the grid and ShownRankingCode as they were.
  if (!layout) return;
  // The same ranking read again keeps the horse, owner, group or jockey the member chose, or none
  // once it is no longer listed; another ranking starts at its first row.
  const QString chosen = code == ShownRankingCode ? ChosenKey(grdRecord, kRankingSubjectColumn) : QString();
  // Until the rows are in, the grid holds no layout whose cells could be opened.
  ShownRankingCode.clear();
  FillRanking(message, grdRecord, *layout);
  // The earlier subject is looked up again by the key in the subject column, not by its row
  // number, because the rows may have moved.
  if (!chosen.isEmpty()) ChooseKey(grdRecord, kRankingSubjectColumn, chosen);
  ShownRankingCode = code;
}

void frmRaceRecord::grdRecord_DblClick() {
  // The layout on view decides, not the last request, which may have failed.
  if (ShownRankingCode != kGroupWebCode) return;
  const int row = ChosenRow(grdRecord);
  // A row below 1 means that only the header row, or nothing, is chosen.
  if (row < 1) return;
  const QString cell = grdRecord->TextMatrix(row, kWebColumn).trimmed();
  // A blank cell opens nothing; other text is turned into an address by WebLinkAddress.
  if (!cell.isEmpty()) platform::OpenWebAddress(WebLinkAddress(cell));
  grdRecord->setFocus();
}

// Shows the single holder-owned window modally.
void ShowRaceRecord() { platform::ShowModal(RaceRecord().Get()); }

}  // namespace marvane
