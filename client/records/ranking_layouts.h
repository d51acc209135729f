#pragma once
// The ranking tables: thirteen column kinds (width, alignment and a header in
// both languages), the fifteen layouts that the 25 ranking codes share, and
// the filling of the ranking grid from a reply.

#include <QString>
#include <QStringList>
#include <array>
#include <variant>

#include "platform/grid.h"

namespace marvane {

class FieldReader;

// Twips per pixel of the window layouts.
inline constexpr int kTwipsPerPixel = 15;
int TwipsToPixels(int twips);

// The columns of a ranking table add up to this width.
inline constexpr int kRecordTableTwips = 11200;
// Column kinds 1 to 13.
inline constexpr int kRankingColumnKinds = 13;

// Sets width, alignment and header (in the current row) of a column of kind 1 to 13; any other kind changes nothing.
void SetRankingColumn(platform::Grid* grid, int column, int kind);
// Gives the last column what is left of the table width.
void FitRecordColumn(platform::Grid* grid);

// A column that the layout heads itself, the same text in both languages.
struct OwnHeader {
  const char* header;
  Qt::Alignment alignment;
  int widthTwips = 0;  // 0: as the kinds leave it
};
using RankingColumn = std::variant<int, OwnHeader>;

struct RankingLayout {
  QStringList codes;
  std::array<RankingColumn, 6> columns;
  bool money = false;  // the fifth field is an amount of money
};

inline constexpr int kRankingColumns = 6;
// The column naming what a row ranks (the horse, owner, group or jockey), after the rank.
inline constexpr int kRankingSubjectColumn = 1;

// The layout of a ranking code; nullptr for any other code.
const RankingLayout* FindRankingLayout(const QString& code);
// Every ranking code, in the order of the layouts.
QStringList RankingCodes();

// Fills the grid from the rows left in the message (five fields each).
void FillRanking(FieldReader& message, platform::Grid* grid, const RankingLayout& layout);

}  // namespace marvane
