#include "client/records/frm_result_info.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <limits>
#include <vector>

#include "client/dispatch/reply_steps.h"
#include "client/records/grid_fill.h"
#include "client/records/ranking_layouts.h"
#include "client/records/records_window.h"
#include "client/state/client_state.h"
#include "common/display_names.h"
#include "common/framing.h"
#include "common/msg_box.h"
#include "common/numbers.h"
#include "common/racecourses.h"
#include "common/resources.h"
#include "common/selection.h"
#include "common/time_texts.h"
#include "common/window_style.h"
#include "platform/modal.h"

namespace marvane {
namespace {

const QString kListCode = QStringLiteral("RH1");
const QString kDetailCode = QStringLiteral("RH2");

struct ShownColumn {
  int column;
  int widthTwips;
  const char* header;
  Qt::Alignment alignment = Qt::AlignCenter;
};

// The columns on view; every other column keeps its field hidden.
std::vector<ShownColumn> ShownColumns(ResultWindow window) {
  const bool cup = window == ResultWindow::Cup;
  std::vector<ShownColumn> columns = {
      {0, 690, cup ? "番号" : "レース"},
      {1, 840, "距離"},
      {3, 690, "コース"},
      {4, 1290, "クラス"},
      {6, 1110, "指数"},
      {10, 1260, "発走時刻"},
      {12, 1140, "時間"},
  };
  if (cup) columns.push_back({8, 1710, "記念レース名", Qt::AlignLeft | Qt::AlignVCenter});
  return columns;
}

// A row whose race number is 0 (an empty one is 0) ends the list the server sends;
// what follows it is not read.
bool EndsList(const QString& raceNoField) { return WholeField(raceNoField, true) == 0; }

// A race number, of a list row or typed: a whole number above 0 that fits, never rounded from a fraction.
std::optional<qint32> RaceNumber(const QString& field) { return FitInt32(KindValue(field, IdKind())); }

using RaceRow = std::array<QString, kResultColumns>;

// The cells of one race of a list reply; none when a field is missing (a row
// cut short at the reply's end) or a number of the row cannot be read, the
// figures its detail reads included.
std::optional<RaceRow> ReadRaceRow(FieldReader& message, qint32 raceNo) {
  const qint16 language = State().LanguageMode;
  RaceRow cells;
  const bool whole = ReadsWhole(message, [&] {
    QStringList f{QString()};  // f[n] is field n + 1; field 1, the race number, is read
    while (f.size() < kResultColumns) f << message.Next();
    cells[0] = QString::number(raceNo);
    cells[1] = GetDistanceText(ToInt32(RequiredKindValue(f[1], DistanceKind()) * 10.0));
    cells[3] = GetSurfaceName(static_cast<qint16>(RequiredKindValue(f[3], SurfaceKind())), language);
    cells[4] = GetRaceClassName(static_cast<qint32>(RequiredKindValue(f[4], ClassKind())), f[5], language);
    cells[6] = GetPointRangeText(static_cast<qint32>(RequiredKindValue(f[6], CountKind())),
                                 static_cast<qint32>(RequiredKindValue(f[7], CountKind())), language);
    cells[8] = f[8];
    cells[9] = f[9];
    cells[10] = f[10] + ' ' + f[11];
    // The race's time is its winner's: minus 1 when no runner finished, shown as no time.
    cells[12] = ConvertTime(static_cast<double>(RequiredKindValue(f[12], SignedKind())));
    // The figures the result detail reads: section times, bet totals and pay-outs with decimals, 0
    // or above and no wider than the game's amounts, an empty one 0; and the gates of the pay-outs,
    // 0 where a row or line that may be hidden has none. Three texts nothing reads.
    for (int c = 13; c < kResultColumns; ++c) {
      const bool text = c >= 34 && c <= 36;
      const bool gate = c == 33 || c >= 37;
      const bool gateOrNone = c == 39 || c == 40 || c >= 43;
      const bool readable =
          text   ? true
          : gate ? KindValue(f[c], gateOrNone ? RangeKind(0, race::kRunnerCount) : GateKind()).has_value()
                 : MoneyFigure(f[c], true, false).has_value();
      if (!readable) message.MarkFault();
      cells[static_cast<size_t>(c)] = !text && f[c].isEmpty() ? QStringLiteral("0") : f[c];
    }
  });
  if (!whole) return std::nullopt;
  return cells;
}

}  // namespace

ResultListForm::ResultListForm(ResultWindow window) : window_(window) {
  const bool cup = window == ResultWindow::Cup;
  MakeRecordsWindow(this, cup ? "記念レース記録" : "レース記録", QColor(192, 192, 192));

  menuBar = MakeMenuBar(this);
  if (cup) {
    mnuCupRace = menuBar->addAction(QString::fromUtf8("記念レース情報"));
    connect(mnuCupRace, &QAction::triggered, this, [this] { AskList(kCupRacecourse, 0); });
  }
  mnuRaceDetail = menuBar->addAction(QString::fromUtf8(cup ? "レース詳細情報" : "レース結果詳細"));
  mnuExit = menuBar->addAction(QString::fromUtf8("閉じる"));
  connect(mnuRaceDetail, &QAction::triggered, this, &ResultListForm::mnuRaceDetail_Click);
  CloseWith([this] { Unload(); });
  connect(mnuExit, &QAction::triggered, this, &ResultListForm::Unload);
  const int menuHeight = menuBar->sizeHint().height();
  menuBar->setGeometry(0, 0, TwipsToPixels(9495), menuHeight);

  // Everything below the menu bar.
  auto* client = new QWidget(this);
  client->setGeometry(0, menuHeight, TwipsToPixels(9495), TwipsToPixels(3975));
  imgBack2 = new QLabel(client);
  imgBack2->setGeometry(client->rect());
  imgBack2->setScaledContents(true);
  imgBack2->setPixmap(LoadPicture(BackImagePath() + "Wait_Back2.bmp"));

  Label1 = MakePlainLabel(client, cup ? TwipsRect(240, 270, 4065, 255) : TwipsRect(6120, 525, 1545, 255), Qt::white, 9,
                          Qt::AlignLeft | Qt::AlignVCenter);
  Label1->setText(QString::fromUtf8(cup ? "記念レースの予選は直接入力が可能です" : "レース番号入力"));
  txtRaceNo = new QLineEdit(client);
  txtRaceNo->setGeometry(cup ? TwipsRect(4080, 240, 1335, 285) : TwipsRect(7680, 480, 1335, 285));
  txtRaceNo->setFont(GothicFont(11));
  txtRaceNo->setStyleSheet(QStringLiteral("background: rgb(192,255,192);"));
  txtRaceNo->installEventFilter(this);

  grdRace = new platform::Grid(client);
  grdRace->setGeometry(cup ? TwipsRect(240, 720, 9015, 3015) : TwipsRect(240, 840, 9015, 2895));
  connect(grdRace, &platform::Grid::DblClick, this, &ResultListForm::mnuRaceDetail_Click);
  setFixedSize(TwipsToPixels(9495), menuHeight + TwipsToPixels(3975));

  connection = new InfoConnection(this, {kListCode, kDetailCode}, [this]() -> std::optional<QString> {
    const qint16 language = State().LanguageMode;
    if (ResultSendCommand == kListCode)
      return MessageBuilder(kListCode)
          .Add(static_cast<int>(language))
          .Add(static_cast<int>(AskedRacecourseNo))
          .Add(static_cast<qint64>(ResultRaceNo))
          .Body();
    if (ResultSendCommand == kDetailCode) {
      const ResultDetailRequest* detail = State().Requests.Prepared<"RH2">();
      if (!detail) return std::nullopt;
      return MessageBuilder(kDetailCode)
          .Add(static_cast<int>(language))
          .Add(static_cast<int>(detail->RacecourseNo))
          .Add(static_cast<qint64>(detail->RaceNo))
          .Body();
    }
    return std::nullopt;
  });

  {
    GridFill fill(grdRace);
    SetGridHeader(grdRace);
    grdRace->SetRows(1);
    grdRace->SetCols(kResultColumns);
    grdRace->SetFixedCols(1);
    grdRace->SetRow(0);
    for (int c = 0; c < kResultColumns; ++c) grdRace->SetColWidth(c, 0);
    for (const ShownColumn& shown : ShownColumns(window)) {
      grdRace->SetColWidth(shown.column, TwipsToPixels(shown.widthTwips));
      grdRace->SetColAlignment(shown.column, shown.alignment);
      grdRace->SetTextMatrix(0, shown.column, QString::fromUtf8(shown.header));
    }
  }
  FirstActivation = true;
  CentreOnScreen(this);
}

void ResultListForm::Form_Activate() {
  State().ActiveFormName = FormName::ResultInfo;
  if (!FirstActivation) return;
  FirstActivation = false;
  if (window_ == ResultWindow::Racecourses) HighlightRacecourse(this, SelectedRacecourseNo());
}

qint16 ResultListForm::SelectedRacecourseNo() const {
  if (ShownRacecourseNo > 0) return ShownRacecourseNo;
  return State().Member.PaidMember == 1 ? 1 : 17;
}

void ResultListForm::AskList(qint16 racecourse, qint32 raceNo) {
  // The reply on its way is for the racecourse asked before: nothing here may move until it comes.
  if (!connection->WaitAgainForReply()) SendList(racecourse, raceNo);
}

void ResultListForm::SendList(qint16 racecourse, qint32 raceNo) {
  // The selection moves when the list comes: a list refused or not had leaves it with the list on view.
  ResultSendCommand = kListCode;
  ResultRaceNo = raceNo;
  AskedRacecourseNo = racecourse;
  connection->Ask();
}

void ResultListForm::mnuRaceDetail_Click() {
  // The detail on its way is shown with the row of the race it was asked for.
  if (connection->WaitAgainForReply()) return;
  const int r = ChosenRow(grdRace);
  if (r <= 0) return;
  const std::optional<qint32> raceNo = RaceNumber(grdRace->TextMatrix(r, 0));
  if (!raceNo) return;
  // The reply is shown with the race and racecourse asked for here, whatever is selected when it comes.
  State().Requests.Prepare<"RH2">(ResultDetailRequest{window_, ShownRacecourseNo, *raceNo});
  ResultSendCommand = kDetailCode;
  connection->Ask();
}

bool ResultListForm::txtRaceNo_KeyPress(int key, const QString& text) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    EnterRaceNo();
    return true;
  }
  if (key == Qt::Key_Backspace) return false;
  const bool digit = text.size() == 1 && text[0] >= '0' && text[0] <= '9';
  return !digit || txtRaceNo->text().size() >= kMaxRaceNoDigits;
}

void ResultListForm::EnterRaceNo() {
  if (connection->WaitAgainForReply()) return;
  // The whole text counts, pasted or typed: only digits, a number above 0 that fits.
  const QString text = txtRaceNo->text().trimmed();
  bool whole = !text.isEmpty();
  for (const QChar c : text) whole = whole && c >= '0' && c <= '9';
  const std::optional<qint32> raceNo = whole ? RaceNumber(text) : std::nullopt;
  if (!raceNo) {
    ShowMsgBox(Text("レース番号を入力してください！", "Please input race no !"), 0);
    return;
  }
  SendList(window_ == ResultWindow::Cup ? kCupRacecourse : SelectedRacecourseNo(), *raceNo);
}

bool ResultListForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched != txtRaceNo) return platform::Form::eventFilter(watched, event);
  if (event->type() == QEvent::FocusIn) QTimer::singleShot(0, txtRaceNo, [box = txtRaceNo] { SelectAllText(box); });
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (IsEditShortcut(*key)) return false;
  const bool typing = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Backspace ||
                      !key->text().isEmpty();
  return typing && txtRaceNo_KeyPress(key->key(), key->text());
}

void ResultListForm::ShowResultList(FieldReader& message) {
  std::vector<RaceRow> rows;
  bool refused = false;
  // A race listed again is not listed twice: its detail would be asked for one of two rows.
  OnceEach raceNos;
  while (!message.IsEmpty()) {
    const QString first = message.Next();
    if (EndsList(first)) break;
    const std::optional<qint32> raceNo = RaceNumber(first);
    if (!raceNo) {
      refused = true;
      break;
    }
    const int faults = message.Faults();
    raceNos.Take(message, *raceNo);
    const bool repeated = message.Faults() != faults;
    const std::optional<RaceRow> row = ReadRaceRow(message, *raceNo);
    if (row && !repeated) rows.push_back(*row);
    refused = refused || !row || repeated;
  }
  // The member hears of rows that could not be read; a reply that ends inside
  // its rows before any of them came whole leaves the list and its racecourse
  // as they were, for another try.
  const bool cut = message.Faults() > 0;
  if (refused) message.MarkFault();
  if (cut && rows.empty()) return;
  platform::Grid* grid = grdRace;
  // The same list read again keeps the race the member chose, or none once it is no longer listed;
  // another list starts at its first race.
  const bool again = AskedRacecourseNo > 0 && AskedRacecourseNo == ShownRacecourseNo && ResultRaceNo == ShownRaceNo;
  const QString chosen = again ? ChosenKey(grid, 0) : QString();
  {
    GridFill fill(grid);
    grid->SetFixedCols(1);
    grid->SetRows(1);
    for (const RaceRow& row : rows) {
      const int r = grid->Rows();
      grid->SetRows(r + 1);
      grid->SetRow(r);
      for (int c = 0; c < kResultColumns; ++c) grid->SetTextMatrix(r, c, row[static_cast<size_t>(c)]);
    }
    // The list on view is the selection, framed, and a typed race number is asked on its racecourse.
    if (AskedRacecourseNo > 0) {
      ShownRacecourseNo = AskedRacecourseNo;
      ShownRaceNo = ResultRaceNo;
      if (window_ == ResultWindow::Racecourses) HighlightRacecourse(this, ShownRacecourseNo);
    }
    grid->SetRow(grid->Rows() > 1 ? 1 : 0);
    if (chosen.isEmpty())
      SelectGridRow(grid, 1);
    else
      ChooseKey(grid, 0, chosen);
  }
  grid->setFocus();
}

frmResultInfo::frmResultInfo() : ResultListForm(ResultWindow::Racecourses) {
  QWidget* client = grdRace->parentWidget();
  for (int n = 1; n <= 19; ++n) {
    const QRect place =
        n >= 17 ? TwipsRect(240 + 600 * (n - 17), 240, 465, 240) : TwipsRect(240 + 360 * (n - 1), 525, 315, 225);
    auto* button = new PictureButton(client);
    button->setGeometry(place);
    button->setObjectName(QStringLiteral("cmdRacecourse(%1)").arg(n));
    button->setPixmap(LoadPicture(ButtonImagePath() + RacecoursePictureFile(n)));
    button->setScaledContents(true);
    connect(button, &PictureButton::clicked, this, [this, n] { cmdRacecourse_Click(n); });
    cmdRacecourse[static_cast<size_t>(n)] = button;
  }
}

void frmResultInfo::cmdRacecourse_Click(int n) { AskList(static_cast<qint16>(n), 0); }

frmCupResultInfo::frmCupResultInfo() : ResultListForm(ResultWindow::Cup) {}

platform::FormHolder<frmResultInfo>& ResultInfo() {
  static platform::FormHolder<frmResultInfo> holder;
  return holder;
}

platform::FormHolder<frmCupResultInfo>& CupResultInfo() {
  static platform::FormHolder<frmCupResultInfo> holder;
  return holder;
}

void ResultListForm::Unload() {
  if (window_ == ResultWindow::Cup)
    CupResultInfo().Unload();
  else
    ResultInfo().Unload();
}

ResultListForm* LoadedResultWindow(ResultWindow window) {
  if (window == ResultWindow::Racecourses) return ResultInfo().IfLoaded();
  return CupResultInfo().IfLoaded();
}

void ShowResultInfo() { platform::ShowModal(ResultInfo().Get()); }
void ShowCupResultInfo() { platform::ShowModal(CupResultInfo().Get()); }

}  // namespace marvane
