#include "client/records/frm_fast_record.h"

#include <QLabel>
#include <QLineEdit>
#include <array>
#include <optional>
#include <vector>

#include "client/dispatch/reply_steps.h"
#include "client/dispatch/services.h"
#include "client/records/grid_fill.h"
#include "client/records/ranking_layouts.h"
#include "client/records/records_window.h"
#include "client/shared/runner_sprites.h"
#include "client/state/client_state.h"
#include "common/display_names.h"
#include "common/framing.h"
#include "common/numbers.h"
#include "common/resources.h"
#include "common/selection.h"
#include "common/time_texts.h"
#include "common/window_style.h"
#include "platform/modal.h"

namespace marvane {
namespace {

using namespace fast_record;

const QString kRecordCode = QStringLiteral("TF1");

QLineEdit* MakeDisplayBox(QWidget* parent, int left, int top) {
  auto* box = new QLineEdit(parent);
  box->setGeometry(TwipsRect(left, top, 1455, 285));
  box->setAlignment(Qt::AlignCenter);
  box->setEnabled(false);
  box->setStyleSheet(QStringLiteral("background: rgb(224,224,224); color: black;"));
  return box;
}

void MakeCaption(QWidget* parent, int right, int top, const char* caption) {
  QLabel* label =
      MakePlainLabel(parent, TwipsRect(right - 1200, top, 1140, 285), Qt::white, 9, Qt::AlignRight | Qt::AlignVCenter);
  label->setText(QString::fromUtf8(caption));
}

// A picture number of a listed record, read whole when the record was.
qint32 PictureNumber(const QString& field) { return static_cast<qint32>(WholeField(field, false).value_or(0)); }

// A time of the record; nothing for one that is no number.
QString TimeText(const QString& milliseconds) {
  const std::optional<double> value = FieldNumber(milliseconds);
  return value ? ConvertTime(*value) : QString();
}

using RecordRow = std::array<QString, kColumns>;

// The cells of one record; none when a field is missing (a record cut short at
// the reply's end) or its class, distance, surface or times cannot be read.
std::optional<RecordRow> ReadRecord(FieldReader& message) {
  RecordRow cells;
  const bool whole = ReadsWhole(message, [&] {
    qint16 classCode = 0;
    qint32 distance = 0;
    qint16 surface = 0;
    ReadClassField(message, classCode);
    ReadNumber(message, distance, DistanceKind());
    message.Next();  // not used by the client
    ReadNumber(message, surface, SurfaceKind());
    // The time is the record, and its sections are what the detail shows of it.
    for (int c = kTotalTime; c < kTotalTime + 7; ++c)
      ReadNumberText(message, cells[static_cast<size_t>(c)], CountKind());
    for (const int c : {kOwner, kHorse}) ReadField(message, cells[static_cast<size_t>(c)]);
    // The portrait's pictures each name one of their sheet: another number would draw another, or none.
    ReadNumber(message, cells[kBody], RangeKind(1, kBodyCount));
    ReadNumber(message, cells[kHeadGear], RangeKind(1, kHeadGearCount));
    ReadNumber(message, cells[kSilks], SilksKind());
    for (int c = kSilks + 1; c < kColumns; ++c) cells[static_cast<size_t>(c)] = message.Next();
    cells[kClass] = GetRaceClassName(classCode, QString(), State().LanguageMode);
    cells[kDistance] = GetDistanceText(ToInt32(distance * 10.0));
    cells[kSurface] = GetSurfaceName(surface, State().LanguageMode);
  });
  if (!whole) return std::nullopt;
  return cells;
}

// Cells of column 0 whose text equals the one above show as one merged cell.
void MergeDistanceColumn(platform::Grid* grid) {
  grid->clearSpans();
  int first = 1;
  for (int r = 2; r <= grid->Rows(); ++r) {
    if (r < grid->Rows() && grid->TextMatrix(r, kDistance) == grid->TextMatrix(first, kDistance)) continue;
    // The grid's own rows start below its header row.
    if (r - first > 1) grid->setSpan(first - 1, kDistance, r - first, 1);
    first = r;
  }
}

// What a row is the record of: its distance, class and course. A new record of the same race
// kind is the same row's subject.
QString RecordKind(const platform::Grid* grid, int row) {
  if (row < 1 || row >= grid->Rows()) return {};
  return QStringList{grid->TextMatrix(row, kDistance), grid->TextMatrix(row, kClass), grid->TextMatrix(row, kSurface)}
      .join(QChar(0x1f));
}

}  // namespace

platform::FormHolder<frmFastRecord>& FastRecord() {
  static platform::FormHolder<frmFastRecord> holder;
  return holder;
}

frmFastRecord::frmFastRecord() {
  DeferActivate();  // asking shows the wait box modally
  MakeRecordsWindow(this, "レコード", QColor(0, 64, 0));
  setFixedSize(TwipsToPixels(10230), TwipsToPixels(6045));

  grdFastRecord = new platform::Grid(this);
  grdFastRecord->setGeometry(TwipsRect(120, 120, 4335, 5775));
  imgBack1 = new QLabel(this);
  imgBack1->setGeometry(TwipsRect(4560, 120, 5610, 5085));
  imgBack1->setScaledContents(true);
  imgBack1->setPixmap(LoadPicture(BackImagePath() + "User_Back1.bmp"));

  txtHORName = MakeDisplayBox(this, 5760, 405);
  MakeCaption(this, 5760, 405, "馬名");
  txtWeight = MakeDisplayBox(this, 5760, 765);
  MakeCaption(this, 5760, 765, "KG");
  txtUSRName = MakeDisplayBox(this, 5760, 1125);
  MakeCaption(this, 5760, 1125, "馬主");
  txtRacecourse = MakeDisplayBox(this, 5760, 1605);
  MakeCaption(this, 5760, 1605, "馬場");
  txtRaceNo = MakeDisplayBox(this, 8520, 1605);
  MakeCaption(this, 8520, 1605, "レース番号");
  txtTotalTime = MakeDisplayBox(this, 5760, 2205);
  MakeCaption(this, 5760, 2205, "総走行時間");
  for (int k = 1; k <= 6; ++k) txtTime[k] = MakeDisplayBox(this, 5760, 2565 + 360 * (k - 1));
  MakeCaption(this, 5760, 2565, "ハロン時");
  for (int k = 4; k <= 6; ++k) txtTime[k]->hide();

  picHorse = new HorsePictureBox(this);
  picHorse->move(TwipsToPixels(8325), TwipsToPixels(405));

  cmdConfirm = MakePictureButton(this, TwipsRect(5880, 5400, 1335, 375), "bCheck.bmp");
  cmdExit = MakePictureButton(this, TwipsRect(7920, 5400, 1335, 375), "bExit.bmp");
  connect(cmdConfirm, &PictureButton::clicked, this, &frmFastRecord::cmdConfirm_Click);
  const auto unload = [] { FastRecord().Unload(); };
  CloseWith(unload);
  connect(cmdExit, &PictureButton::clicked, this, unload);
  connect(grdFastRecord, &platform::Grid::RowColChange, this, &frmFastRecord::grdFastrecord_RowColChange);

  connection = new InfoConnection(this, {kRecordCode}, [this]() -> std::optional<QString> {
    if (RecordSendCommand != kRecordCode) return std::nullopt;
    return MessageBuilder(kRecordCode).Add(static_cast<int>(State().LanguageMode)).Body();
  });

  {
    GridFill fill(grdFastRecord);
    SetGridHeader(grdFastRecord);
    grdFastRecord->SetRows(1);
    grdFastRecord->SetCols(kColumns);
    grdFastRecord->SetFixedCols(1);
    grdFastRecord->SetRow(0);
    for (int c = 0; c < kColumns; ++c) grdFastRecord->SetColWidth(c, 0);
    const std::pair<int, const char*> shown[] = {{kDistance, "距離"}, {kClass, "クラス"}, {kSurface, "コース"}};
    for (const auto& [column, header] : shown) {
      // The class column takes the longest class name, "オープンレース".
      grdFastRecord->SetColWidth(column, TwipsToPixels(column == kClass ? 1500 : 1200));
      grdFastRecord->SetColAlignment(column, Qt::AlignCenter);
      grdFastRecord->SetTextMatrix(0, column, QString::fromUtf8(header));
    }
  }
  FirstActivation = true;
  CentreOnScreen(this);
}

void frmFastRecord::Form_Activate() {
  State().ActiveFormName = FormName::FastRecord;
  if (!FirstActivation) return;
  // Cleared before asking: the wait box's closing activates the window again.
  FirstActivation = false;
  AskInServiceTurn(*connection->CheckWinsock, *this, [this] { cmdConfirm_Click(); });
}

void frmFastRecord::cmdConfirm_Click() {
  RecordSendCommand = kRecordCode;
  connection->Ask();
}

void frmFastRecord::ShowRecords(FieldReader& message) {
  // A record that cannot be read is not listed; a reply none of whose records
  // can be read leaves the list and its detail as they were.
  const bool sent = !message.IsEmpty();
  std::vector<RecordRow> records;
  while (!message.IsEmpty())
    if (std::optional<RecordRow> record = ReadRecord(message)) records.push_back(std::move(*record));
  if (sent && records.empty()) return;
  platform::Grid* grid = grdFastRecord;
  // The record the member chose stays chosen, or none once its kind is no longer listed; a first
  // list starts at its first record.
  const QString chosen = RecordKind(grid, ChosenRow(grid));
  {
    GridFill fill(grid);
    grid->clearSpans();
    grid->SetRows(static_cast<int>(records.size()) + 1);
    for (int r = 1; r < grid->Rows(); ++r) {
      grid->SetRow(r);
      for (int c = 0; c < kColumns; ++c)
        grid->SetTextMatrix(r, c, records[static_cast<size_t>(r - 1)][static_cast<size_t>(c)]);
    }
    if (grid->Rows() <= 1) return;
    grid->SetRow(1);
    MergeDistanceColumn(grid);
    int row = 1;
    if (!chosen.isEmpty())
      for (row = grid->Rows() - 1; row > 0 && RecordKind(grid, row) != chosen;) --row;
    if (row == 0) {
      // Nothing chosen shows no record beside the list.
      grid->SetRow(0);
      for (QLineEdit* box : {txtHORName, txtWeight, txtUSRName, txtRacecourse, txtRaceNo, txtTotalTime}) box->clear();
      for (int k = 1; k <= 6; ++k) txtTime[k]->clear();
      picHorse->clear();
      return;
    }
    SelectGridRow(grid, static_cast<qint16>(row));
  }
  grdFastrecord_RowColChange();
  grid->setFocus();
}

void frmFastRecord::grdFastrecord_RowColChange() {
  platform::Grid* grid = grdFastRecord;
  const int r = grid->Row();
  if (r <= 0 || r >= grid->Rows() || !grid->Redraw()) return;
  txtHORName->setText(grid->TextMatrix(r, kHorse));
  txtWeight->setText(grid->TextMatrix(r, kWeight));
  txtUSRName->setText(grid->TextMatrix(r, kOwner));
  txtRacecourse->setText(grid->TextMatrix(r, kRacecourse));
  txtRaceNo->setText(grid->TextMatrix(r, kRaceNo));
  txtTotalTime->setText(TimeText(grid->TextMatrix(r, kTotalTime)));
  for (int k = 1; k <= 6; ++k) {
    const QString section = grid->TextMatrix(r, kFirstSection + k - 1);
    if (k <= 3 || FieldNumber(section).value_or(0) > 0) {
      txtTime[k]->setText(TimeText(section));
      txtTime[k]->setVisible(true);
    } else {
      txtTime[k]->hide();
    }
  }
  DrawHorsePicture();
}

void frmFastRecord::DrawHorsePicture() {
  const int r = grdFastRecord->Row();
  picHorse->Draw({PictureNumber(grdFastRecord->TextMatrix(r, kBody)),
                  PictureNumber(grdFastRecord->TextMatrix(r, kHeadGear)),
                  PictureNumber(grdFastRecord->TextMatrix(r, kSilks))});
}

void ShowFastRecord() { platform::ShowModal(FastRecord().Get()); }

}  // namespace marvane
