/*
 * Formats a finishing gap in position units as a margin text in Japanese or English, and maps a
 * course position to a screen column; both depend only on their arguments.
 */
#include "race/engine/margins.h"

#include <array>

#include "race/engine/numeric.h"

namespace marvane::race {

std::string GetMarginText(int32_t gap, int16_t language) {
  const bool japanese = language == kLanguageJapanese;
  struct Row {
    int32_t upTo;
    const char* japanese;
    const char* english;
  };
  static constexpr std::array<Row, 9> kShortGaps{{{0, "同着", "Level"},
                                                  {3, "ハナ", "Nose"},
                                                  {10, "アタマ", "Short Head"},
                                                  {20, "アタマ", "Head"},
                                                  {30, "クビ", "Nick"},
                                                  {40, "1/4馬身", "1/4 Body"},
                                                  {65, "1/2馬身", "Half Body"},
                                                  {80, "3/4馬身", "3/4 Body"},
                                                  {110, "1馬身", "1 Body"}}};
  if (gap >= 0 && gap <= 110) {
    for (const Row& row : kShortGaps) {
      // The first row whose bound reaches the gap wins: a gap of 25 gives Nick and 70 gives 3/4
      // Body.
      if (gap <= row.upTo) return japanese ? row.japanese : row.english;
    }
  }
  if (gap >= 111 && gap <= 3200) {
    const int32_t rest = gap % 110;
    // Whole lengths of 110, with a fraction chosen by the remainder: 300 gives 2 lengths and a
    // rest of 80, so 2-3/4 Body. A rest of 30 or less adds nothing.
    const char* fraction = (rest >= 31 && rest <= 65) ? "-1/4" : (rest >= 66 && rest <= 109) ? "-3/4" : "";
    return std::to_string(gap / 110) + fraction + (japanese ? " 馬身" : " Body");
  }
  if (gap == kNoRecordGap) return japanese ? "記録無し" : "Nil";
  // Negative gaps and gaps above 3200 other than 9999 read 大差 in Japanese and Nil in English.
  return japanese ? "大差" : "Nil";
}

// Position 500 with viewBase 0 lands at x 300.
int16_t GetScreenX(int32_t position, int32_t viewBase) { return Narrow<int16_t>(800 - int64_t{position} + viewBase); }

}  // namespace marvane::race
