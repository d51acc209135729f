/*
 * Tests GetMarginText, which turns a gap between finishers into a margin label, and GetScreenX,
 * which places a course position on screen relative to a reference position.
 */
#include "race/engine/margins.h"

#include <gtest/gtest.h>

#include <vector>

namespace marvane::race {
namespace {

TEST(MarginText, BothLanguages) {
  struct Case {
    int32_t gap;
    const char* japanese;
    const char* english;
  };
  // Each band is tested at both of its ends. Gaps of 111 and up use a spaced form of the lengths
  // label. A gap above 3200, or a negative one, reads as a wide margin, and 9999 has its own
  // label.
  const std::vector<Case> cases{
      {0, "同着", "Level"},
      {1, "ハナ", "Nose"},
      {3, "ハナ", "Nose"},
      {4, "アタマ", "Short Head"},
      {10, "アタマ", "Short Head"},
      {11, "アタマ", "Head"},
      {20, "アタマ", "Head"},
      {21, "クビ", "Nick"},
      {30, "クビ", "Nick"},
      {31, "1/4馬身", "1/4 Body"},
      {40, "1/4馬身", "1/4 Body"},
      {41, "1/2馬身", "Half Body"},
      {65, "1/2馬身", "Half Body"},
      {66, "3/4馬身", "3/4 Body"},
      {80, "3/4馬身", "3/4 Body"},
      {81, "1馬身", "1 Body"},
      {110, "1馬身", "1 Body"},
      {111, "1 馬身", "1 Body"},
      {250, "2 馬身", "2 Body"},
      {250 + 10, "2-1/4 馬身", "2-1/4 Body"},
      {285, "2-1/4 馬身", "2-1/4 Body"},
      {286, "2-3/4 馬身", "2-3/4 Body"},
      {300, "2-3/4 馬身", "2-3/4 Body"},
      {329, "2-3/4 馬身", "2-3/4 Body"},
      {330, "3 馬身", "3 Body"},
      {3200, "29 馬身", "29 Body"},
      {3201, "大差", "Nil"},
      {9999, "記録無し", "Nil"},
      {-1, "大差", "Nil"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetMarginText(c.gap, 1), c.japanese) << c.gap;
    EXPECT_EQ(GetMarginText(c.gap, 0), c.english) << c.gap;
    EXPECT_EQ(GetMarginText(c.gap, 2), c.english) << c.gap;  // only flag 1 is Japanese
  }
}

TEST(ScreenX, FurtherAlongIsFurtherLeft) {
  // The results fit x = 800 - (position - reference). For example, 0 against -100 gives 800 - 100
  // = 700. Case -40000 would give 40800, which is clamped to the int16 limit.
  EXPECT_EQ(GetScreenX(0, -100), 700);
  EXPECT_EQ(GetScreenX(500, -100), 200);
  EXPECT_EQ(GetScreenX(25000, 24000), -200);
  EXPECT_EQ(GetScreenX(-40000, 0), 32767);  // far outside the screen, without overflow
}

}  // namespace
}  // namespace marvane::race
