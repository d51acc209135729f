/*
 * Builds the ranking grids. It keeps a table of thirteen column kinds, each with a width in twips,
 * an alignment and a header in both languages, and a static list of fifteen layouts that give each
 * reply code six columns and a money flag. FindRankingLayout picks the layout for a code, and
 * RankingCodes lists every code so that a handler can be installed for each. FillRanking heads the
 * grid from the layout, either through a kind or through the layout's own header, and widens the
 * last column to fill the table width. It then reads every whole row of the reply before it sizes
 * the grid once and writes the rows below a rank column.
 */
#include "client/records/ranking_layouts.h"

#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "client/dispatch/reply_steps.h"
#include "client/records/grid_fill.h"
#include "client/state/client_state.h"
#include "common/display_names.h"
#include "common/framing.h"
#include "common/numbers.h"
#include "common/selection.h"

namespace marvane {
namespace {

constexpr Qt::Alignment kCentred = Qt::AlignCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;

// One column kind; kind k sits at index k-1 of kKinds.
struct ColumnKind {
  int widthTwips;
  Qt::Alignment alignment;
  const char* japanese;
  const char* english;
};

// Kinds 1 to 13, in order.
constexpr std::array<ColumnKind, kRankingColumnKinds> kKinds = {{
    {500, kCentred, "順位", "No"},
    {2000, kCentred, "馬名", "Horse"},
    {2000, kCentred, "馬主", "Member"},
    {1500, kCentred, "ランク", "Grade"},
    {2650, kCentred, "所属組織", "Group"},  // sixteen half-width letters
    {1000, kCentred, "管理馬数", "No of horse"},
    {3200, kCentred, "出走レース成績", "Race record"},
    {2000, kCentred, "代表", "Leader"},
    {1000, kCentred, "会員人数", "No of member"},
    {3200, kCentred, "重賞勝利数", "G1,G2,Class1 record"},
    {1000, kRight, "勝率", "Win %"},
    {2000, kCentred, "騎手", "Jockey"},
    {3000, kRight, "騎手指数", "Jockey point"},
}};

// Kinds of the columns: horse, owner, group and jockey tables.
constexpr int kRank = 1, kHorse = 2, kOwner = 3, kGrade = 4, kGroup = 5, kHorses = 6, kRecord = 7, kLeader = 8,
              kMembers = 9, kGradedWins = 10, kWinRate = 11, kJockey = 12, kJockeyPoint = 13;

// Built once on the first call. Each layout lists the codes that share it, then six columns, each
// a kind number or an own header, then whether the fifth field is money. Every layout begins with
// the rank column.
const std::array<RankingLayout, 15>& Layouts() {
  static const std::array<RankingLayout, 15> layouts = {{
      {{"TR1"}, {kRank, kHorse, kOwner, kGrade, kGroup, OwnHeader{"賞金", kCentred}}, true},
      {{"TR2", "MT1"}, {kRank, kHorse, kOwner, kGrade, kGroup, kRecord}},
      {{"TR3", "MT2"}, {kRank, kOwner, kGrade, kGroup, kHorses, kRecord}},
      {{"TR4", "MT3"}, {kRank, kOwner, kGrade, kGroup, kHorses, OwnHeader{"着外数", kRight}}},
      {{"TR5"}, {kRank, kOwner, kGrade, kGroup, kHorses, OwnHeader{"総金額", kRight}}, true},
      {{"TR6"}, {kRank, kGroup, kLeader, kGrade, kMembers, OwnHeader{"累計成績", kRight}}},
      {{"TR7", "MT4"}, {kRank, kOwner, kGrade, kGroup, kHorses, kGradedWins}},
      {{"TR9", "MT5"}, {kRank, kGroup, kLeader, kGrade, kMembers, kRecord}},
      {{"TR10", "MT6"}, {kRank, kGroup, kLeader, kGrade, kMembers, kGradedWins}},
      {{"TR11", "MT7"}, {kRank, kOwner, kGrade, kGroup, kWinRate, kRecord}},
      {{"TR12"}, {kRank, kHorse, kOwner, kGrade, kGroup, OwnHeader{"指数", kRight}}},
      {{"TR13", "MT8"}, {kRank, kGroup, kLeader, kGrade, kMembers, kWinRate}},
      {{"TR14", "MT9"}, {kRank, kJockey, kGrade, kGroup, kHorses, kJockeyPoint}},
      {{"TR15", "MT10"}, {kRank, kGroup, kLeader, kGrade, kMembers, kJockeyPoint}},
      {{"MT11"},
       {kRank, kGroup, kLeader, kMembers, OwnHeader{"ホームページ", kLeft, 2200}, OwnHeader{"対外メッセージ", kLeft}}},
  }};
  return layouts;
}

}  // namespace

// Rounds to the nearest pixel: 500 twips / 15 = 33.3 gives 33, and 2650 / 15 = 176.7 gives 177.
int TwipsToPixels(int twips) { return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel)); }

void SetRankingColumn(platform::Grid* grid, int column, int kind) {
  // A kind of 0 or 14 leaves the column untouched.
  if (kind < 1 || kind > kRankingColumnKinds) return;
  const ColumnKind& k = kKinds[static_cast<size_t>(kind - 1)];
  grid->SetColWidth(column, TwipsToPixels(k.widthTwips));
  grid->SetColAlignment(column, k.alignment);
  // The header goes into whichever row is current, so callers make row 0 current first, as
  // FillRanking does.
  grid->SetTextMatrix(grid->Row(), column, Text(k.japanese, k.english));
}

// Sums the pixel widths of every column but the last and gives the last what is left of 11200
// twips (747 pixels). For TR2 that is 33+133+133+100+177 = 576, which leaves 171 for the
// race-record column and overrides its kind width.
void FitRecordColumn(platform::Grid* grid) {
  const int last = grid->Cols() - 1;
  int used = 0;
  for (int c = 0; c < last; ++c) used += grid->ColWidth(c);
  grid->SetColWidth(last, TwipsToPixels(kRecordTableTwips) - used);
}

// A case-sensitive linear search in which the first layout listing the code wins; the pointer is
// into the static array, so it stays valid.
const RankingLayout* FindRankingLayout(const QString& code) {
  for (const RankingLayout& layout : Layouts())
    if (layout.codes.contains(code, Qt::CaseSensitive)) return &layout;
  return nullptr;
}

// A layout's codes come out together, so TR2 is followed by MT1.
QStringList RankingCodes() {
  QStringList codes;
  for (const RankingLayout& layout : Layouts()) codes += layout.codes;
  return codes;
}

void FillRanking(FieldReader& message, platform::Grid* grid, const RankingLayout& layout) {
  GridFill fill(grid);
  // Cutting the grid to its header row drops the rows of the ranking shown before.
  grid->SetRows(1);
  grid->SetCols(kRankingColumns);
  // Column 0 is fixed and holds the rank number.
  grid->SetFixedCols(1);
  grid->SetRow(0);
  for (int c = 0; c < kRankingColumns; ++c) {
    const RankingColumn& column = layout.columns[static_cast<size_t>(c)];
    if (const int* kind = std::get_if<int>(&column)) {
      SetRankingColumn(grid, c, *kind);
      continue;
    }
    const OwnHeader& own = std::get<OwnHeader>(column);
    grid->SetColAlignment(c, own.alignment);
    // In every layout shown, an own header without a width is in the last column, whose width
    // FitRecordColumn sets next.
    if (own.widthTwips > 0) grid->SetColWidth(c, TwipsToPixels(own.widthTwips));
    grid->SetTextMatrix(0, c, QString::fromUtf8(own.header));
  }
  // Runs after every column width is set, since it measures them.
  FitRecordColumn(grid);

  // The rows are read first and the grid grows once: a long reply costs no
  // row-by-row growth. Each row is still made current in turn as it is written.
  const int textColumns = layout.money ? kRankingColumns - 2 : kRankingColumns - 1;
  std::vector<std::array<QString, kRankingColumns>> rows;
  // A row cut short at the end of the reply is not listed. A row whose amount is
  // no number keeps its place with the amount left empty: the rank shown is the
  // row's place, so dropping it would move every later owner up a rank.
  while (!message.IsEmpty()) {
    std::array<QString, kRankingColumns> row;
    const bool whole = ReadsWhole(message, [&] {
      for (int c = 1; c <= textColumns; ++c) ReadField(message, row[static_cast<size_t>(c)]);
      if (!layout.money) return;
      // An amount below 0, or wider than the game's amounts, is none either.
      if (const std::optional<double> amount = MoneyFigure(message.Next(), true, false))
        row[kRankingColumns - 1] = FormatMoney(*amount);
    });
    if (whole) rows.push_back(row);
  }
  // An empty reply leaves only the header row.
  grid->SetRows(static_cast<int>(rows.size()) + 1);
  for (int r = 1; r < grid->Rows(); ++r) {
    grid->SetRow(r);
    // The rank is the row's place in the reply, not a value read from it.
    grid->SetTextMatrix(r, 0, QString::number(r));
    const std::array<QString, kRankingColumns>& row = rows[static_cast<size_t>(r - 1)];
    for (int c = 1; c < kRankingColumns; ++c) grid->SetTextMatrix(r, c, row[static_cast<size_t>(c)]);
  }
  // The first data row is selected and the grid takes the focus, so keys act on the top of the
  // ranking.
  SelectGridRow(grid, 1);
  grid->setFocus();
}

}  // namespace marvane
