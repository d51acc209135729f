/*
 * Builds the "出走予約" window for entering a horse in a race at another racecourse or cancelling the
 * entry: racecourse buttons ask for a race list (OR1), a list row asks for a race's detail (OR2),
 * and the menus send an entry (OR3) or a cancel (OR4). Every request goes through Ask, which
 * points the one socket at the racecourse concerned, records the request as pending in the client
 * state and waits with the command menus off. When the socket connects, the pending request is
 * turned into text by OtherRaceRequestText and sent, and arriving data is passed to ReceiveData.
 * The entrant rows keep horse IDs and owner numbers in HorseTag and UserTag, which FreeRow, OwnRow
 * and ColourEntrant read.
 */
#include "client/race_entry/frm_other_race.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>

#include "client/dispatch/connection_codes.h"
#include "client/dispatch/receive.h"
#include "client/dispatch/send_wait_box.h"
#include "client/dispatch/services.h"
#include "client/race_entry/entry_windows.h"
#include "client/race_entry/race_dialogs.h"
#include "client/settings/settings_files.h"
#include "client/shared/entry_rows.h"
#include "client/shared/race_connections.h"
#include "client/state/client_state.h"
#include "common/framing.h"
#include "common/msg_box.h"
#include "common/numbers.h"
#include "common/picture_button.h"
#include "common/racecourses.h"
#include "common/resources.h"
#include "common/selection.h"
#include "common/window_style.h"
#include "platform/grid.h"
#include "platform/winsock.h"

namespace marvane {

namespace {

// Entrant rows start 196 pixels down and are 17 pixels apart.
constexpr int kRowTop = 196;
constexpr int kRowHeight = 17;

// The number a text begins with, 0 when it begins with none or the number is too large.
qint32 NumberIn(const QString& text) {
  // ToInt32 throws RunTimeError on text it cannot read; the callers take the 0 returned then as no
  // race or no owner, so "" and "abc" both count as none.
  try {
    return ToInt32(text);
  } catch (const RunTimeError&) {
    return 0;
  }
}

struct Column {
  const char* header;
  int twips;
  Qt::Alignment alignment;
};
// Widths are in twips and become pixels by dividing by 15 in the constructor, 690 giving 46; the
// four columns of width 0 are hidden from view.
constexpr std::array<Column, kOtherRaceColumns> kColumns{{{"レース", 690, Qt::AlignCenter},
                                                          {"クラス", 1350, Qt::AlignCenter},
                                                          {"指数", 870, Qt::AlignCenter},
                                                          {"距離", 720, Qt::AlignCenter},
                                                          {"コース", 630, Qt::AlignCenter},
                                                          {"発走時間", 840, Qt::AlignCenter},
                                                          {"登録数", 630, Qt::AlignCenter},
                                                          {"登録馬", 1680, Qt::AlignCenter},
                                                          {"", 0, Qt::AlignLeft | Qt::AlignVCenter},
                                                          {"", 0, Qt::AlignLeft | Qt::AlignVCenter},
                                                          {"", 0, Qt::AlignLeft | Qt::AlignVCenter},
                                                          {"", 0, Qt::AlignLeft | Qt::AlignVCenter}}};

QLabel* Caption(QWidget* parent, const QRect& at, const char* text) {
  QLabel* label = MakePlainLabel(parent, at, Qt::white, 9);
  label->setText(QString::fromUtf8(text));
  return label;
}

QLabel* Value(QWidget* parent, const QRect& at) { return MakePlainLabel(parent, at, QColor(255, 255, 0), 9); }

// Keeps the window's command menus off while a request waits for its reply.
class MenusOff {
 public:
  // The menus go off on construction and back on when the object leaves scope, so every return
  // path of Ask turns them on again; the QPointer makes it do nothing once the window is gone.
  explicit MenusOff(frmOtherRace* window) : window_(window) { Set(false); }
  ~MenusOff() { Set(true); }
  MenusOff(const MenusOff&) = delete;
  MenusOff& operator=(const MenusOff&) = delete;

 private:
  void Set(bool on) {
    if (!window_) return;
    for (QAction* menu : {window_->mnuOtherRaceList, window_->mnuRegisterOtherRace, window_->mnuQuitRace})
      menu->setEnabled(on);
  }
  QPointer<frmOtherRace> window_;
};

}  // namespace

platform::FormHolder<frmOtherRace>& OtherRace() {
  static platform::FormHolder<frmOtherRace> holder;
  return holder;
}

// Every request begins with its code and the language mode; any code other than the four gives no
// text. Example: OR3 for racecourse 5 adds member number, password, horse ID and race number,
// while OR3 for the cup racecourse leaves the horse ID out.
std::optional<QString> OtherRaceRequestText(const OtherRaceRequest& request) {
  const MemberRecord& member = State().Member;
  MessageBuilder text(request.Code);
  text.Add(State().LanguageMode);
  if (request.Code == QLatin1String("OR1")) return text.Add(member.UserNo).Body();
  if (request.Code == QLatin1String("OR2")) return text.Add(request.RaceNoText).Body();
  if (request.Code != QLatin1String("OR3") && request.Code != QLatin1String("OR4")) return std::nullopt;
  text.Add(member.UserNo).Add(member.UserPassword);
  // On the cup racecourse the horse is the one entered for the cup: the server knows it.
  if (request.Code == QLatin1String("OR3") && request.Race.RacecourseNo != kCupRacecourse) text.Add(request.HorseID);
  return text.Add(request.RaceNoText).Body();
}

// The selected racecourse starts at 1 for a paid member and 17 otherwise, and the shown race
// number, listed racecourse and pending request are cleared so nothing from an earlier window
// counts as current.
frmOtherRace::frmOtherRace() {
  UnloadOnClose();
  setCursor(Qt::WaitCursor);
  setWindowTitle(QStringLiteral("出走予約"));
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(787, 540);
  setAutoFillBackground(true);
  SetBackColor(this, Qt::black);
  imgBack1 = new QLabel(this);
  imgBack1->setGeometry(0, 22, width(), 150);
  imgBack1->setScaledContents(true);
  imgBack1->setPixmap(LoadPicture(BackImagePath() + "Wait_Back1.bmp"));
  imgBack2 = new QLabel(this);
  imgBack2->setGeometry(0, 172, width(), 368);
  imgBack2->setScaledContents(true);
  imgBack2->setPixmap(LoadPicture(BackImagePath() + "Wait_Back2.bmp"));

  auto* menu = MakeMenuBar(this);
  mnuOtherRaceList = menu->addAction(QStringLiteral("レースリスト"));
  mnuRegisterOtherRace = menu->addAction(QStringLiteral("出走登録"));
  mnuQuitRace = menu->addAction(QStringLiteral("登録キャンセル"));
  mnuExit = menu->addAction(QStringLiteral("閉じる"));
  connect(mnuOtherRaceList, &QAction::triggered, this, &frmOtherRace::mnuOtherRaceList_Click);
  connect(mnuRegisterOtherRace, &QAction::triggered, this, &frmOtherRace::mnuRegisterOtherRace_Click);
  connect(mnuQuitRace, &QAction::triggered, this, &frmOtherRace::mnuQuitRace_Click);
  connect(mnuExit, &QAction::triggered, this, [this] { close(); });

  // 17 to 19 larger at the left, 1 to 16 in one row, the cup racecourse larger at the right,
  // at the size of its own picture.
  for (int i = 1; i <= kRacecourseCount; ++i) {
    // Racecourse 17 sits at x 4, 18 at 44 and 19 at 84; an ordinary racecourse i sits at 128 + (i
    // - 1) * 34, so 16 is at 638.
    const QRect at = IsFreeRacecourse(i)   ? QRect(4 + (i - 17) * 40, 28, 38, 30)
                     : i == kCupRacecourse ? QRect(684, 31, 38, 24)
                                           : QRect(128 + (i - 1) * 34, 32, 32, 24);
    cmdRacecourse[i] = MakePictureButton(this, at, i == kCupRacecourse ? RacecoursePictureFile(i) : QString());
    cmdRacecourse[i]->setObjectName(QStringLiteral("cmdRacecourse(%1)").arg(i));
    // The main window's pictures, fitted to this window's narrower buttons.
    if (i != kCupRacecourse) cmdRacecourse[i]->setPixmap(LoadPicture(ButtonImagePath() + RacecoursePictureFile(i)));
    // A button with no picture shows a caption instead: "記念" for the cup, "F1" for 17, "F2" for
    // 18, and the number for the others.
    if (cmdRacecourse[i]->pixmap().isNull())
      cmdRacecourse[i]->ShowCaption(i == kCupRacecourse   ? QStringLiteral("記念")
                                    : IsFreeRacecourse(i) ? QStringLiteral("F%1").arg(i - 16)
                                                          : QString::number(i));
    connect(cmdRacecourse[i], &PictureButton::clicked, this, [this, i] { cmdRacecourse_Click(i); });
  }

  Caption(this, QRect(4, 64, 50, 18), "レース");
  lblRaceNo = Value(this, QRect(54, 64, 50, 18));
  Caption(this, QRect(108, 64, 50, 18), "コース");
  lblRaceLand = Value(this, QRect(158, 64, 50, 18));
  Caption(this, QRect(212, 64, 50, 18), "クラス");
  lblClass = Value(this, QRect(262, 64, 80, 18));
  Caption(this, QRect(346, 64, 40, 18), "指数");
  lblPoint = Value(this, QRect(386, 64, 110, 18));
  Caption(this, QRect(500, 64, 40, 18), "距離");
  lblDistance = Value(this, QRect(540, 64, 80, 18));
  Caption(this, QRect(4, 86, 60, 18), "総賞金");
  lblTotalPrize = Value(this, QRect(64, 86, 120, 18));
  Caption(this, QRect(188, 86, 60, 18), "登録料");
  lblApplyFee = Value(this, QRect(248, 86, 120, 18));
  static const char* const kPlaces[] = {"", "1着", "2着", "3着", "4着", "5着"};
  // The prize labels are indexed from 1, slot 0 unused; place p sits at x 4 + (p - 1) * 150, so
  // place 5 is at 604.
  for (int place = 1; place <= 5; ++place) {
    const int x = 4 + (place - 1) * 150;
    Caption(this, QRect(x, 108, 34, 18), kPlaces[place]);
    lblPrize[place] = Value(this, QRect(x + 34, 108, 112, 18));
  }
  Caption(this, QRect(4, 132, 752, 18), "レース登録後発走3分半前に指定の本場馬に集合しなければレース出走資格を失います")
      ->setObjectName(QStringLiteral("lblRemark(8)"));
  Caption(this, QRect(4, 152, 752, 18),
          "選択した馬がレース発走時刻3分前に登録しなかった場合は予備登録馬がレースに参加します")
      ->setObjectName(QStringLiteral("lblRemark(0)"));

  grdRecord = new platform::Grid(this);
  grdRecord->setGeometry(4, 176, 502, 324);
  // Redraw stays off while the grid is set up, and the SelChange handler below acts only while
  // redraw is on, so selections made in code with redraw off do not clear the detail.
  grdRecord->SetRedraw(false);
  SetGridHeader(grdRecord);
  grdRecord->SetRows(1);
  grdRecord->SetCols(kOtherRaceColumns);
  grdRecord->SetRow(0);
  for (int c = 0; c < kOtherRaceColumns; ++c) {
    grdRecord->SetColWidth(c, kColumns[c].twips / 15);
    grdRecord->SetColAlignment(c, kColumns[c].alignment);
    grdRecord->SetTextMatrix(0, c, QString::fromUtf8(kColumns[c].header));
    grdRecord->setColumnHidden(c, kColumns[c].twips == 0);
  }
  grdRecord->SetRedraw(true);
  connect(grdRecord, &platform::Grid::SelChange, this, [this] {
    if (grdRecord->Redraw()) grdRecord_SelChange();
  });
  connect(grdRecord, &platform::Grid::DblClick, this, &frmOtherRace::cmdSelRace_Click);
  cmdSelRace = MakePictureButton(this, QRect(4, 508, 89, 25), QStringLiteral("bSelectRace.bmp"));
  if (cmdSelRace->pixmap().isNull()) cmdSelRace->setText(QStringLiteral("レース情報"));
  connect(cmdSelRace, &PictureButton::clicked, this, &frmOtherRace::cmdSelRace_Click);

  Caption(this, QRect(510, 176, 50, 18), "登録済み");
  Caption(this, QRect(562, 176, 100, 18), "馬名");
  // Owners at their longest, ten half-width letters.
  Caption(this, QRect(666, 176, 116, 18), "馬主");
  Caption(this, QRect(510, kRowTop + kOtherRaceStarters * kRowHeight, 120, 18), "予備登録馬");
  for (int i = 1; i <= kOtherRaceRows; ++i) {
    // Rows after the starters move down 18 pixels to leave room for the reserve caption placed
    // under the starter rows.
    const int y = kRowTop + (i - 1) * kRowHeight + (i > kOtherRaceStarters ? 18 : 0);
    lblHorse[i] = MakeFilledLabel(this, QRect(562, y, 100, kRowHeight - 1), QColor(255, 255, 0), Qt::black, 9);
    lblUser[i] = MakeFilledLabel(this, QRect(666, y, 116, kRowHeight - 1), QColor(255, 255, 0), Qt::black, 9);
  }

  // One socket serves every request; its codes and service kind are set once here, and Ask points
  // it at a racecourse before each request.
  RegisterWinsock = new platform::Winsock(this);
  SetConnectionCodes(*RegisterWinsock, QStringList{"OR1", "OR2", "OR3", "OR4", "99"});
  SetService(*RegisterWinsock, ServiceKind::OtherRace);
  connect(RegisterWinsock, &platform::Winsock::Connected, this, &frmOtherRace::RegisterWinsock_Connect);
  connect(RegisterWinsock, &platform::Winsock::DataArrival, this, [this] { ReceiveData(*RegisterWinsock); });
  connect(RegisterWinsock, &platform::Winsock::Error, this, &frmOtherRace::RegisterWinsock_Error);

  State().Card.SelectedRacecourseNo = static_cast<qint16>(IsPaidMember() ? 1 : 17);
  HighlightRacecourse(this, SelectedRacecourse());
  State().Card.Header.RaceNo = 0;
  State().OtherRace.ListRacecourseNo = 0;
  State().OtherRace.Pending = {};
  CentreOnScreen(this);
  unsetCursor();
}

void frmOtherRace::Form_Activate() { State().ActiveFormName = FormName::OtherRace; }

// Closing clears the race number in the shared card header, so it no longer names this window's
// race.
void frmOtherRace::Form_Closing() { State().Card.Header.RaceNo = 0; }

OtherRaceKey frmOtherRace::ShownRace() const {
  // An empty or unreadable race label gives race number 0.
  return {State().OtherRace.ListRacecourseNo, NumberIn(lblRaceNo->text())};
}

int frmOtherRace::ListRowOf(const OtherRaceKey& race) const {
  // Returns 0 for race 0, for a race of another racecourse than the one listed, and for a number
  // not in the list; row 0 is the header, so a found row is at least 1.
  if (race.RaceNo == 0 || race.RacecourseNo != State().OtherRace.ListRacecourseNo) return 0;
  for (int row = 1; row < grdRecord->Rows(); ++row)
    if (NumberIn(grdRecord->TextMatrix(row, kColRaceNo)) == race.RaceNo) return row;
  return 0;
}

void frmOtherRace::SelectListedRace(const OtherRaceKey& race) {
  const int row = ListRowOf(race);
  if (row == 0) return;
  // Redraw is off while the row is selected so the SelChange handler skips it, and
  // grdRecord_SelChange is then called once directly.
  grdRecord->SetRedraw(false);
  SelectGridRow(grdRecord, row);
  grdRecord->SetRedraw(true);
  grdRecord_SelChange();
}

void frmOtherRace::ColourEntrant(int row) {
  // A row is the member's own only when its owner number is not 0 and equals OwnMemberNo: brown
  // with white text, otherwise black with yellow.
  const qint32 owner = NumberIn(UserTag[row]);
  const bool own = owner != 0 && owner == OwnMemberNo();
  for (QLabel* label : {lblHorse[row], lblUser[row]}) {
    SetBackColor(label, own ? QColor(128, 64, 0) : QColor(Qt::black));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, own ? QColor(Qt::white) : QColor(255, 255, 0));
    label->setPalette(palette);
  }
}

void frmOtherRace::ClearEntrant(int row) { SetEntrant(row, {}, {}, {}, {}); }

void frmOtherRace::SetEntrant(int row, const QString& horseID, const QString& horseName, const QString& userNo,
                              const QString& userName) {
  HorseTag[row] = horseID;
  lblHorse[row]->setText(horseName);
  UserTag[row] = userNo;
  lblUser[row]->setText(userName);
  ColourEntrant(row);
}

// Returns the first row up to last whose owner number reads as 0, or 0 when every row is taken;
// for the cup, last is the starter count, so reserve rows are not counted.
int frmOtherRace::FreeRow(int last) const {
  for (int row = 1; row <= last; ++row)
    if (NumberIn(UserTag[row]) == 0) return row;
  return 0;
}

int frmOtherRace::OwnRow(int last) const {
  const qint32 own = OwnMemberNo();
  for (int row = 1; row <= last; ++row)
    if (own != 0 && NumberIn(UserTag[row]) == own) return row;
  return 0;
}

// The rows after the own one each move up one, keeping the reserves in order, and the last row is
// cleared. Example: own row 3 of 5 moves rows 4 and 5 to 3 and 4 and clears row 5.
void frmOtherRace::RemoveOwnEntrant() {
  const int own = OwnRow(kOtherRaceRows);
  if (own == 0) return;
  for (int row = own; row < kOtherRaceRows; ++row)
    SetEntrant(row, HorseTag[row + 1], lblHorse[row + 1]->text(), UserTag[row + 1], lblUser[row + 1]->text());
  ClearEntrant(kOtherRaceRows);
}

void frmOtherRace::ClearRaceDetail() {
  // The shared race number is cleared along with the labels and entrant rows.
  State().Card.Header.RaceNo = 0;
  for (QLabel* label : {lblRaceNo, lblClass, lblPoint, lblDistance, lblRaceLand, lblTotalPrize, lblApplyFee})
    label->clear();
  for (int place = 1; place <= 5; ++place) lblPrize[place]->clear();
  for (int row = 1; row <= kOtherRaceRows; ++row) ClearEntrant(row);
}

void frmOtherRace::grdRecord_SelChange() {
  const int row = grdRecord->Row();
  // With the header row or no row chosen, only the five list labels are cleared and the shared
  // header keeps its values.
  if (row < 1 || row >= grdRecord->Rows()) {
    for (QLabel* label : {lblRaceNo, lblRaceLand, lblClass, lblPoint, lblDistance}) label->clear();
    return;
  }
  auto cell = [&](int col) { return grdRecord->TextMatrix(row, col); };
  lblRaceNo->setText(cell(kColRaceNo));
  lblRaceLand->setText(cell(4));
  lblClass->setText(cell(1));
  lblPoint->setText(cell(2));
  lblDistance->setText(cell(3));
  // What the horse chooser admits: the race shown, its class mark included.
  RaceCardHeader& header = State().Card.Header;
  header.RaceNo = NumberIn(lblRaceNo->text());
  // ToInt16 throws on an unreadable cell, so the assignments before it stand and the rest keep
  // their earlier values: if the point-from cell fails, the class is set but both point bounds
  // stay as before.
  try {
    HeldRace().Race.RaceClass = ToInt16(cell(kColClassCode));
    header.RacePointFrom = ToInt16(cell(kColPointFrom));
    header.RacePointTo = ToInt16(cell(kColPointTo));
  } catch (const RunTimeError&) {
    // The hidden columns hold what the list reply could read; a cell it could not is skipped.
  }
  HeldRace().RaceClassMark = cell(kColClassMark);
  // Prizes, fee and entrants described the race shown before and are cleared.
  for (QLabel* label : {lblTotalPrize, lblApplyFee}) label->clear();
  for (int place = 1; place <= 5; ++place) lblPrize[place]->clear();
  for (int entrant = 1; entrant <= kOtherRaceRows; ++entrant) ClearEntrant(entrant);
}

OtherRaceRequest frmOtherRace::RequestFor(int listRow) const {
  OtherRaceRequest request;
  // The code is left for the caller to set; the racecourse is always the one listed.
  request.RaceNoText = grdRecord->TextMatrix(listRow, kColRaceNo).trimmed();
  request.Race = {State().OtherRace.ListRacecourseNo, NumberIn(request.RaceNoText)};
  return request;
}

void frmOtherRace::Ask(OtherRaceRequest request, qint16 firstTick) {
  // A list goes to the racecourse asked for; the rest go to the racecourse of the race they name.
  const qint16 n = request.Race.RacecourseNo;
  ServeRacecourse(*RegisterWinsock, n);
  // One request at a time to that racecourse's server: while another waits, from this window or one
  // closed before, this one is not made, and a request still answered after "X" is waited for again.
  if (WaitUnderWay() || WaitAgainForPendingReply(*RegisterWinsock)) return;
  // RegisterWinsock_Connect sends only when the pending request's code equals this command.
  OtherRaceSendCommand = request.Code;
  // An entry and its cancel move the fee: their replies act once, for the request sent.
  if (request.Code == QLatin1String("OR3")) State().Requests.Prepare<"OR3">(request);
  if (request.Code == QLatin1String("OR4")) State().Requests.Prepare<"OR4">(request);
  State().OtherRace.Pending = std::move(request);
  const MenusOff off(this);
  const ServerDirectory& d = State().Servers;
  // A number that is no racecourse, or a connection that fails to start, shows the
  // racecourse-closed message; the menus come back when off leaves scope at the end.
  if (!IsRacecourse(n) || ConnectAndWait(*RegisterWinsock, d.OtherRaceServerHosts[n], d.OtherRaceServerPorts[n], {},
                                         firstTick) == WaitStart::Failed)
    ShowRacecourseClosed(n, State().LanguageMode);
  // A request whose wait ended without its reply is forgotten: nothing may answer it later. One that
  // went out before "X" is still answered.
  if (!ReplyPendingOn(*RegisterWinsock)) State().OtherRace.Pending = {};
}

bool frmOtherRace::KnowFee(const OtherRaceRequest& request) {
  // Only a paid member may ask for a race's detail. A free member enters and
  // cancels at the fee last read, and the next reply that states the member's
  // money sets it right.
  if (!IsPaidMember() || State().OtherRace.Detail.Race == request.Race) return true;
  OtherRaceRequest detail;
  detail.Code = QStringLiteral("OR2");
  detail.Race = request.Race;
  detail.RaceNoText = request.RaceNoText;
  Ask(detail, 500);
  if (State().OtherRace.Detail.Race == request.Race) return true;
  Say("レース情報を読み込めませんでした　再試行してください！", "Race detail unreadable, try again !");
  return false;
}

void frmOtherRace::cmdRacecourse_Click(int index) {
  // Numbers outside 1 to the racecourse count are ignored.
  if (index < 1 || index > kRacecourseCount) return;
  if (!IsPaidMember() && !IsFreeRacecourse(index)) {
    // The list shown stays, and so does the racecourse it belongs to.
    Say("この馬場は有料会員のみ利用可能です　　無料馬場を選択してください！", "Please select free racecourse !");
    return;
  }
  // The selection and its frame move when the list comes (the list reply).
  OtherRaceRequest list;
  list.Code = QStringLiteral("OR1");
  list.Race.RacecourseNo = static_cast<qint16>(index);
  // A free member's wait starts with 2000 as its first tick, a paid member's with 500.
  Ask(list, IsPaidMember() ? 500 : 2000);
}

void frmOtherRace::SelectListedRacecourse(qint16 racecourse) {
  // A race of another racecourse is no race of the new list.
  if (racecourse != State().OtherRace.ListRacecourseNo) ClearRaceDetail();
  State().Card.SelectedRacecourseNo = racecourse;
  HighlightRacecourse(this, racecourse);
}

void frmOtherRace::mnuOtherRaceList_Click() {
  // With no racecourse selected nothing is sent.
  if (SelectedRacecourse() <= 0) return;
  OtherRaceRequest list;
  list.Code = QStringLiteral("OR1");
  list.Race.RacecourseNo = SelectedRacecourse();
  Ask(list, 1000);
}

void frmOtherRace::cmdSelRace_Click() {
  // A free member gets a message and the pay page instead of a request, and with no row chosen
  // nothing is sent.
  if (!IsPaidMember()) {
    Say("レース情報の閲覧は有料会員のみ可能です！", "For paid member only !");
    OpenPayPage();
    return;
  }
  const int row = ChosenRow(grdRecord);
  if (row < 1) return;
  OtherRaceRequest detail = RequestFor(row);
  detail.Code = QStringLiteral("OR2");
  Ask(detail, 500);
}

void frmOtherRace::mnuRegisterOtherRace_Click() {
  // The entrants shown wait for a reply still to come: the member waits for it, not chooses again.
  if (WaitAgainForPendingReply(*RegisterWinsock)) return;
  // The checks run in order: a race shown, its fee known, a free row, no own row, then a horse.
  // Example: a cup race whose starter rows are all taken refuses with "記念レースの申し込みは終了しました！" even
  // when reserve rows are free.
  if (lblRaceNo->text().isEmpty())
    return Say("先に馬場及びレース番号を選択してください！", "Please select racecourse !");
  OtherRaceRequest entry;
  entry.Code = QStringLiteral("OR3");
  entry.Race = ShownRace();
  entry.RaceNoText = lblRaceNo->text().trimmed();
  if (!KnowFee(entry)) return;
  entry.Fee = State().OtherRace.Detail.ApplyFee;
  const bool cup = entry.Race.RacecourseNo == kCupRacecourse;
  const int rows = cup ? kOtherRaceStarters : kOtherRaceRows;
  const qint16 language = State().LanguageMode;
  if (FreeRow(rows) == 0) {
    ShowMsgBox(language != 1 ? QStringLiteral("Register full !")
               : cup         ? QStringLiteral("記念レースの申し込みは終了しました！")
                             : QStringLiteral("このレースの申し込みは締め切りました！"),
               0);
    return;
  }
  if (const int own = OwnRow(rows)) {
    const QString horse = lblHorse[own]->text();
    ShowMsgBox(language != 1 ? (cup ? QStringLiteral("Your horse (%1) registered this cup race !")
                                    : QStringLiteral("Your horse (%1) registered this race !"))
                                   .arg(horse)
               : cup ? QStringLiteral("既にあなたの馬 (%1) は記念レースに登録されています！").arg(horse)
                     : QStringLiteral("既にあなたの馬 (%1) は登録されています！").arg(horse),
               0);
    return;
  }
  RaceCardState& card = State().Card;
  if (cup) {
    // Only a horse with a cup entry is remembered: an earlier choice is no horse of the cup.
    entry.HorseID = CupEntrantChoice();
    if (!entry.HorseID.isEmpty()) entry.HorseName = card.SelectedHorseName;
  } else {
    // Cancelling the horse chooser stops the entry with nothing sent.
    if (!ChooseRaceHorse()) return;
    entry.HorseID = card.SelectedHorseID;
    entry.HorseName = card.SelectedHorseName;
  }
  Ask(entry, 100);
}

void frmOtherRace::mnuQuitRace_Click() {
  if (WaitAgainForPendingReply(*RegisterWinsock)) return;
  if (lblRaceNo->text().isEmpty()) return Say("出走登録済のレースを選択してください！", "Please select racecourse !");
  const int row = ChosenRow(grdRecord);
  // A cancel needs a list row chosen whose own-horse cell is not blank.
  if (row < 1 || grdRecord->TextMatrix(row, kColOwnHorse).trimmed().isEmpty())
    return Say("このレースにあなたの馬は登録されていません！", "No horse register !");
  OtherRaceRequest quit;
  quit.Code = QStringLiteral("OR4");
  quit.Race = ShownRace();
  quit.RaceNoText = lblRaceNo->text().trimmed();
  if (!KnowFee(quit)) return;
  quit.Fee = State().OtherRace.Detail.ApplyFee;
  Ask(quit, 200);
}

void frmOtherRace::RegisterWinsock_Connect() {
  const OtherRaceRequest& request = State().OtherRace.Pending;
  // A connect with no command set, or for a request whose code differs from the one Ask set, sends
  // nothing.
  if (OtherRaceSendCommand.isEmpty() || request.Code != OtherRaceSendCommand) return;
  SendRequest(*RegisterWinsock, OtherRaceRequestText(request));
}

void frmOtherRace::RegisterWinsock_Error() {
  // The socket is closed before the message is shown.
  CloseAfterSocketError(*RegisterWinsock);
  // The racecourse that failed is the one asked, not the one shown.
  const qint16 asked = State().OtherRace.Pending.Race.RacecourseNo;
  // A pending racecourse of 0, as after a forgotten request, falls back to the selected
  // racecourse.
  ShowRacecourseClosed(asked > 0 ? asked : SelectedRacecourse(), State().LanguageMode);
}

}  // namespace marvane
