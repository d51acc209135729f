#include "common/numbers.h"

#include <gtest/gtest.h>

namespace {

using marvane::RunTimeError;

TEST(Numbers, LeadingNumberOfAField) {
  const std::pair<const char*, double> cases[] = {
      {"42", 42}, {"-7", -7}, {"12abc", 12}, {"abc", 0}, {"", 0}, {"3.75kg", 3.75}, {"+5", 5}, {"-", 0}, {".5", 0.5},
  };
  for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(marvane::LeadingNumber(text), value) << text;
}

TEST(Numbers, WidthsRoundHalvesToEvenAndRefuseWhatDoesNotFit) {
  EXPECT_EQ(marvane::ToInt16(QString("2.5")), 2);
  EXPECT_EQ(marvane::ToInt16(QString("3.5")), 4);
  EXPECT_EQ(marvane::ToInt16(QString("-2.5")), -2);
  EXPECT_EQ(marvane::ToInt16(QString("32767")), 32767);
  EXPECT_THROW(marvane::ToInt16(QString("40000")), RunTimeError);
  EXPECT_THROW(marvane::ToInt16(QString("32767.5")), RunTimeError);  // rounds to 32768
  EXPECT_EQ(marvane::ToInt32(QString("-2147483648")), INT32_MIN);
  EXPECT_THROW(marvane::ToInt32(QString("2147483648")), RunTimeError);
  EXPECT_DOUBLE_EQ(marvane::ToDouble(QString("1234.5678")), 1234.5678);
}

}  // namespace
