/*
 * Tests the numeric helpers through case tables that print the failing input. LeadingNumber reads
 * a number from the start of a text. ToInt16, ToInt32 and FitInt32 round halves to even and then
 * refuse results that do not fit. WholeNumber and ExactNumber accept only a complete plain
 * decimal. EnvironmentPort reads a port from the environment and otherwise falls back.
 * TakeQueueValue removes one terminated value at a time from a queue string.
 */
#include "common/numbers.h"

#include <gtest/gtest.h>

namespace {

using marvane::RunTimeError;

TEST(Numbers, LeadingNumberOfAField) {
  // A text with no leading digits gives 0, so "abc", "" and a lone "-" all read as 0, while ".5"
  // still counts as a number.
  const std::pair<const char*, double> cases[] = {
      {"42", 42}, {"-7", -7}, {"12abc", 12}, {"abc", 0}, {"", 0}, {"3.75kg", 3.75}, {"+5", 5}, {"-", 0}, {".5", 0.5},
  };
  for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(marvane::LeadingNumber(text), value) << text;
}

TEST(Numbers, WidthsRoundHalvesToEvenAndRefuseWhatDoesNotFit) {
  // Half-way values go to the even neighbour, so 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
  EXPECT_EQ(marvane::ToInt16(QString("2.5")), 2);
  EXPECT_EQ(marvane::ToInt16(QString("3.5")), 4);
  EXPECT_EQ(marvane::ToInt16(QString("-2.5")), -2);
  EXPECT_EQ(marvane::ToInt16(QString("32767")), 32767);
  EXPECT_THROW(marvane::ToInt16(QString("40000")), RunTimeError);
  EXPECT_THROW(marvane::ToInt16(QString("32767.5")), RunTimeError);  // rounds to 32768
  EXPECT_EQ(marvane::ToInt32(QString("-2147483648")), INT32_MIN);
  EXPECT_THROW(marvane::ToInt32(QString("2147483648")), RunTimeError);
  EXPECT_DOUBLE_EQ(marvane::ToDouble(QString("1234.5678")), 1234.5678);
  EXPECT_EQ(marvane::FitInt32(2.5), 2);
  // FitInt32 reports a value that does not fit as nullopt instead of throwing, and an absent input
  // stays absent.
  EXPECT_EQ(marvane::FitInt32(2147483648.0), std::nullopt);
  EXPECT_EQ(marvane::FitInt32(std::nullopt), std::nullopt);
}

TEST(Numbers, WholeNumberTakesOnlyAWholeFiniteNumber) {
  EXPECT_DOUBLE_EQ(marvane::WholeNumber(" 12.5 "), 12.5);
  EXPECT_DOUBLE_EQ(marvane::WholeNumber("-3"), -3);
  // Surrounding spaces are allowed, as " 12.5 " shows, but exponents, hex, thousands separators
  // and the words inf and nan all throw.
  for (const char* bad : {"", "12abc", "abc", "1.2.3", "inf", "nan", "1e400", "1e3", "0x10", "1,000"})
    EXPECT_THROW(marvane::WholeNumber(bad), RunTimeError) << bad;
}

TEST(Numbers, AnExactNumberIsASignDigitsAndOnePointAndNothingElse) {
  const std::pair<const char*, double> numbers[] = {{"42", 42},  {"-5", -5}, {"+7", 7},  {"1234.5", 1234.5},
                                                    {".5", 0.5}, {"5.", 5},  {"007", 7}, {"-0.25", -0.25}};
  for (const auto& [text, value] : numbers) {
    ASSERT_TRUE(marvane::ExactNumber(text).has_value()) << text;
    EXPECT_DOUBLE_EQ(*marvane::ExactNumber(text), value) << text;
  }
  // Four hundred nines are all digits but are still refused because of their length.
  const QString tooLong(400, '9');
  EXPECT_FALSE(marvane::ExactNumber(tooLong).has_value());
  // ExactNumber is stricter than WholeNumber: any leading or trailing space, a bare sign or point,
  // or full-width digits give no value.
  for (const char* bad :
       {"", "abc", "1e3", "1E3", "12x", " 12", "12 ", "1.2.3", "-", "+", ".", "--5", "inf", "nan", "１２"})
    EXPECT_FALSE(marvane::ExactNumber(QString::fromUtf8(bad)).has_value()) << bad;
}

TEST(Numbers, EnvironmentPortFallsBackOnAnythingButAPort) {
  struct Case {
    const char* value;
    bool allowZero;
    quint16 port;
  };
  // The fallback here is 9. "0" is accepted only when allowZero is set, and 65536 falls back
  // because it does not fit in 16 bits.
  const Case cases[] = {{"5000", false, 5000}, {"65535", false, 65535}, {"65536", false, 9}, {"0", false, 9},
                        {"0", true, 0},        {"-1", true, 9},         {"12x", false, 9},   {"", false, 9}};
  for (const Case& c : cases) {
    qputenv("MARVANE_TEST_PORT", c.value);
    EXPECT_EQ(marvane::EnvironmentPort("MARVANE_TEST_PORT", 9, c.allowZero), c.port) << c.value;
  }
  // All the cases share one variable, which is removed afterwards so that no later test sees it.
  qunsetenv("MARVANE_TEST_PORT");
}

TEST(Numbers, QueueValuesComeOffOneAtATimeAndOnlyWhole) {
  // Values are separated by "[^". The final "7" has no terminator after it, so it is never taken.
  QString queue = QStringLiteral("12[^x[^12abc[^1e3[^70000[^-4[^[^7");
  qint16 target = 99;
  // Each call removes one terminated entry whatever it holds. The target changes only for a whole
  // number that fits, and an empty entry reads as 0.
  const std::pair<qint16, const char*> taken[] = {
      {12, "a number"},
      {12, "no number: the value stays"},
      {12, "a number with text after it is no number"},
      {12, "nor is one with an exponent"},
      {12, "too wide for 16 bits: kept, and the value is gone"},
      {-4, "a number"},
      {0, "an empty value reads as 0"},
      {0, "\"7\" is not complete yet"},
  };
  for (const auto& [value, why] : taken) {
    marvane::TakeQueueValue(queue, QStringLiteral("[^"), target);
    EXPECT_EQ(target, value) << why;
  }
  EXPECT_EQ(queue, QStringLiteral("7"));
  // A 32-bit target takes the 70000 that the 16-bit one refused, and with "|" as the terminator
  // the queue is left empty.
  qint32 wide = 0;
  QString bars = QStringLiteral("70000|");
  marvane::TakeQueueValue(bars, QStringLiteral("|"), wide);
  EXPECT_EQ(wide, 70000);
  EXPECT_TRUE(bars.isEmpty());
}

}  // namespace
