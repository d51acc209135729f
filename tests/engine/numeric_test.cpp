// The engine's whole-number helpers give what the race rules' fractions give.
#include "race/engine/numeric.h"

#include <gtest/gtest.h>

namespace {

using marvane::race::RoundHalfEven;
using marvane::race::RoundHalfEvenQuotient;

TEST(Numeric, AQuotientRoundsHalvesToEvenAsItsFractionDoes) {
  // Halves above and below zero, on odd and even neighbours, and stamina-sized numbers.
  for (const int64_t denominator : {1, 2, 3, 18}) {
    for (int64_t numerator = -200; numerator <= 200; ++numerator)
      EXPECT_EQ(RoundHalfEvenQuotient(numerator, denominator),
                RoundHalfEven(static_cast<double>(numerator) / static_cast<double>(denominator)))
          << numerator << " / " << denominator;
    for (const int64_t numerator : {2147483647LL, -2147483648LL, 1000009LL, 999999LL, 27LL * 18 + 9, 28LL * 18 + 9})
      EXPECT_EQ(RoundHalfEvenQuotient(numerator, denominator),
                RoundHalfEven(static_cast<double>(numerator) / static_cast<double>(denominator)))
          << numerator << " / " << denominator;
  }
  EXPECT_EQ(RoundHalfEvenQuotient(9, 18), 0);   // 0.5 to the even 0
  EXPECT_EQ(RoundHalfEvenQuotient(27, 18), 2);  // 1.5 to the even 2
  EXPECT_EQ(RoundHalfEvenQuotient(-9, 18), 0);  // -0.5 to the even 0
}

}  // namespace
