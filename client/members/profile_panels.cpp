/*
 * Builds and fills the pieces the profile and group windows share. MakeResultsRows lays out nine
 * column headings and two rows of labels over a background, placing each counter at its screen
 * column. The Read functions take counts off a FieldReader in wire order. ShowResultsRow and
 * SetResultsRow copy texts onto labels. DrawSilks cuts one 32-by-40 cell out of a horizontal strip
 * image.
 */
#include "client/members/profile_panels.h"

#include <QLineEdit>
#include <QPainter>

#include "client/dispatch/reply_steps.h"
#include "common/framing.h"
#include "common/resources.h"
#include "common/window_style.h"

namespace marvane {
namespace {

constexpr int kCell = 48;
constexpr int kRowHeight = 20;
// The screen shows points first; the wire puts them fourth.
constexpr std::array<int, 9> kScreenColumn = {1, 2, 3, 0, 4, 5, 6, 7, 8};

ResultLabels MakeRow(QWidget* parent, int left, int top) {
  ResultLabels row{};
  for (size_t i = 0; i < row.size(); ++i) {
    // x is left + 72 + column × 48. Wire index 3 therefore sits at left + 72, just right of the
    // caption.
    row[i] = MakePlainLabel(parent, QRect(left + 72 + kScreenColumn[i] * kCell, top, kCell - 2, kRowHeight), Qt::white,
                            9, Qt::AlignRight | Qt::AlignVCenter);
  }
  return row;
}

}  // namespace

ResultsRows MakeResultsRows(QWidget* parent, int left, int top, const char* totalCaption) {
  // The background reaches 6 pixels left and 5 up of the rows. It is 72 + 9×48 + 16 = 520 wide and
  // 3×20 + 10 = 70 high.
  QLabel* back = MakeBackPicture(parent, QRect(left - 6, top - 5, 72 + 9 * kCell + 16, 3 * kRowHeight + 10),
                                 BackImagePath() + QStringLiteral("User_Back2.bmp"));
  const char* const headings[] = {"指数", "GⅠ勝", "GⅡ勝", "GⅢ勝", "1着", "2着", "3着", "4着", "着外"};
  // The headings are already in screen order, so they use the column index directly, with no
  // remapping.
  for (int i = 0; i < 9; ++i)
    MakePlainLabel(parent, QRect(left + 72 + i * kCell, top, kCell - 2, kRowHeight), Qt::yellow, 9)
        ->setText(QString::fromUtf8(headings[i]));
  MakeCaption(parent, QRect(left, top + kRowHeight, 70, kRowHeight), "今季成績");
  MakeCaption(parent, QRect(left, top + 2 * kRowHeight, 70, kRowHeight), totalCaption);
  // The season row sits under the headings and the total row below it; the braces follow the
  // struct's field order (season, total).
  return {MakeRow(parent, left, top + kRowHeight), MakeRow(parent, left, top + 2 * kRowHeight), back};
}

void ReadResultsRow(FieldReader& message, ResultTexts& row) {
  for (QString& count : row) ReadNumber(message, count, CountKind());
}

void ShowResultsRow(const ResultLabels& row, const ResultTexts& texts) {
  for (size_t i = 0; i < row.size(); ++i) row[i]->setText(texts[i]);
}

void ReadGroupStanding(FieldReader& message, GroupStanding& standing) {
  // The member count is added to by a recruitment: like the cup wins, a count shown as sent.
  for (QString* count : {&standing.members, &standing.cupWins}) ReadNumber(message, *count, CountKind());
  standing.cupRecord = message.Next();
  ReadResultsRow(message, standing.total);
  ReadResultsRow(message, standing.season);
}

void SetResultsRow(const ResultLabels& row, const QString& text) {
  for (QLabel* label : row) label->setText(text);
}

bool DrawSilks(QLabel* picShirt, int design) {
  // An out-of-range design returns false before anything in the picture changes.
  if (!IsSilksDesign(design)) return false;
  const QPixmap strip = LoadPicture(BackImagePath() + QStringLiteral("ShirtGroup.bmp"));
  QPixmap cell(32, 40);
  cell.fill(Qt::black);
  if (!strip.isNull()) {
    QPainter painter(&cell);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Design n starts at x = (n−1)×32; design 3 is cut from x 64. Source mode copies the strip's
    // pixels over the black fill, and a strip that fails to load leaves the cell black.
    painter.drawPixmap(0, 0, strip, (design - 1) * 32, 0, 32, 40);
  }
  picShirt->setPixmap(cell);
  // The design drawn is recorded on the label; ClearSilks resets it to an empty QVariant.
  picShirt->setProperty("Design", design);
  picShirt->hide();
  picShirt->show();
  return true;
}

void ClearSilks(QLabel* picShirt) {
  picShirt->clear();
  picShirt->setProperty("Design", QVariant());
}

QLineEdit* MakeShowBox(QWidget* parent, const QRect& geometry) {
  auto* box = new QLineEdit(parent);
  box->setGeometry(geometry);
  box->setReadOnly(true);
  box->setFont(GothicFont(9));
  box->setStyleSheet(QStringLiteral("QLineEdit { background: #606060; color: white; }"));
  return box;
}

QLabel* MakeCaption(QWidget* parent, const QRect& geometry, const char* text) {
  QLabel* label = MakePlainLabel(parent, geometry, Qt::white, 9, Qt::AlignLeft | Qt::AlignVCenter);
  label->setText(QString::fromUtf8(text));
  return label;
}

}  // namespace marvane
