// Display names in both languages, and race times and countdowns.
#include "common/display_names.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include "common/error_log.h"
#include "common/time_texts.h"
#include "platform/cp932.h"

using namespace marvane;

namespace {

// Pairs a computed display text with the UTF-8 literal it must equal, so a whole table of cases is
// checked in one pass.
struct Named {
  QString actual;
  const char* expected;
};

// Streams the index of each failing case, because the table rows carry no name of their own in the
// failure output.
void ExpectAll(const std::vector<Named>& cases) {
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(cases[i].actual, QString::fromUtf8(cases[i].expected)) << "case " << i;
}

}  // namespace

// Language 1 gives the Japanese name and 2 the English one; running style 3 with language 0 still
// gives the English name, and codes outside each table give empty text.
TEST(DisplayNames, CodeTablesInBothLanguages) {
  ExpectAll({
      {GetRunningStyleName(1, 1), "逃げ"}, {GetRunningStyleName(1, 2), "Front"},
      {GetRunningStyleName(2, 1), "先行"}, {GetRunningStyleName(2, 2), "Near Front"},
      {GetRunningStyleName(3, 1), "差し"}, {GetRunningStyleName(3, 0), "Middle"},
      {GetRunningStyleName(4, 1), "追込"}, {GetRunningStyleName(4, 2), "Back"},
      {GetRunningStyleName(0, 1), ""},     {GetRunningStyleName(5, 2), ""},
      {GetEntryStateName(1, 1), "登録"},   {GetEntryStateName(1, 2), "Standby"},
      {GetEntryStateName(2, 1), "準備"},   {GetEntryStateName(2, 2), "Ready"},
      {GetEntryStateName(3, 1), ""},       {GetEntryStateName(0, 2), ""},
      {GetSurfaceName(1, 1), "芝"},        {GetSurfaceName(1, 2), "Green"},
      {GetSurfaceName(2, 1), "ダート"},    {GetSurfaceName(2, 2), "Dirt"},
      {GetSurfaceName(3, 1), ""},          {GetSurfaceName(0, 2), ""},
  });
}

// Codes 0 and 6 to 9 read the same with or without a restriction mark; 10 and -1 give empty text
// in every column.
TEST(DisplayNames, RaceClassesPlainAndRestricted) {
  struct Row {
    int code;
    const char *ja, *jaR, *en, *enR;
  };
  const Row rows[] = {
      {0, "新馬", "新馬", "New Horse", "New Horse (R)"},
      {1, "A", "Aレース", "Class 1", "Class 1 (R)"},
      {2, "B1", "B1レース", "Class 2", "Class 2 (R)"},
      {3, "B2", "B2レース", "Class 3", "Class 3 (R)"},
      {4, "C1", "C1レース", "Class 4", "Class 4 (R)"},
      {5, "C2", "C2レース", "Class 5", "Class 5 (R)"},
      {6, "GⅢ", "GⅢ", "Class 1", "Class 1"},
      {7, "GⅡ", "GⅡ", "Group 2", "Group 2"},
      {8, "GⅠ", "GⅠ", "Group 1", "Group 1"},
      {9, "オープンレース", "オープンレース", "Public", "Public"},
      {10, "", "", "", ""},
      {-1, "", "", "", ""},
  };
  for (const Row& r : rows) {
    // The rows treat mark "R" as restricted in Japanese and "M" as restricted in English, while ""
    // and "X" read as plain.
    EXPECT_EQ(GetRaceClassName(r.code, "", 1), QString::fromUtf8(r.ja)) << r.code;
    EXPECT_EQ(GetRaceClassName(r.code, "R", 1), QString::fromUtf8(r.jaR)) << r.code;
    EXPECT_EQ(GetRaceClassName(r.code, "M", 2), QString::fromUtf8(r.enR)) << r.code;
    EXPECT_EQ(GetRaceClassName(r.code, "X", 2), QString::fromUtf8(r.en)) << r.code;
  }
  EXPECT_EQ(GetRaceClassName(3, "r", 1), "B2");  // the mark is case-sensitive
}

TEST(DisplayNames, NumbersAndRanges) {
  // Distances are in tenths of a metre, so 16005 reads 1600.5M. FormatMoney scales by 10000 and
  // rounds, so 1.23456 becomes 12,346. With a third argument of 2, odds are shown times ten, so
  // 2.5 becomes 25.
  ExpectAll({
      {GetDistanceText(16000), "1600M"},
      {GetDistanceText(16005), "1600.5M"},
      {GetDistanceText(10000), "1000M"},
      {GetDistanceText(24000), "2400M"},
      {GetDistanceText(0), "0M"},
      {GetPointRangeText(0, 0, 1), "設定無し"},
      {GetPointRangeText(0, 0, 2), "No point"},
      {GetPointRangeText(50, 0, 1), "50 ～"},
      {GetPointRangeText(50, 0, 2), "Up to 50"},
      {GetPointRangeText(0, 50, 1), "0 ～ 50"},
      {GetPointRangeText(0, 50, 2), "Below 50"},
      {GetPointRangeText(30, 80, 1), "30 ～ 80"},
      {GetPointRangeText(30, 80, 2), "Point 30 to 80"},
      {GetPointRangeText(-5, 0, 2), "Point -5 to 0"},
      {GetWinPlaceText(12, 30), "勝12 入賞30"},
      {GetOwnerOrAI("Taro", 1, 1), "Taro"},
      {GetOwnerOrAI("", 1, 2), "AI"},
      {GetOwnerOrAI("", 2, 1), "AI馬"},
      {GetOwnerOrAI("", 2, 2), "AI馬"},
      {GetOddsText(0, 1, 1), "投票無し"},
      {GetOddsText(0, 2, 1), ""},
      {GetOddsText(1, 1, 1), "不成立"},
      {GetOddsText(1, 2, 1), "Return"},
      {GetOddsText(2.5, 1, 1), "2.5"},
      {GetOddsText(2.5, 1, 2), "25"},
      {GetOddsText(1.1, 2, 2), "11"},
      {GetOddsText(12, 1, 1), "12"},
      {GetOddsText(123.4, 1, 1), "123.4"},
      {FormatMoney(0), "0"},
      {FormatMoney(1234), "12,340,000"},
      {FormatMoney(1.23456), "12,346"},
      {FormatMoney(-12.5), "-125,000"},
      {FormatMoney(123456789), "1,234,567,890,000"},
  });
}

// Totals up to 200 give a bare title whatever the other counts are. From 201 upward, these rows
// show a prefix when cup is at least 3, G1 at least 100, G2 at least 100 or G3 at least 500.
// Negative totals give empty text.
TEST(DisplayNames, MemberTitles) {
  struct Row {
    qint32 cup, g1, g2, g3, total;
    const char* title;
  };
  const Row rows[] = {
      {0, 0, 0, 0, -1, ""},
      {0, 0, 0, 0, -2, ""},
      {0, 0, 0, 0, 0, "新人"},
      {0, 0, 0, 0, 20, "新人"},
      {0, 0, 0, 0, 21, "馬乗り"},
      {0, 0, 0, 0, 100, "馬乗り"},
      {0, 0, 0, 0, 101, "見習騎手"},
      {9, 150, 0, 0, 200, "見習騎手"},
      {0, 150, 0, 0, 201, "GⅠ 騎手"},
      {0, 0, 0, 0, 400, "騎手"},
      {0, 0, 0, 0, 401, "トップ騎手"},
      {0, 0, 0, 0, 701, "国際騎手"},
      {0, 0, 0, 0, 1001, "副調教師"},
      {0, 0, 0, 0, 1301, "調教師"},
      {0, 0, 0, 0, 1601, "国際調教師"},
      {0, 0, 0, 0, 2001, "競馬名人"},
      {0, 0, 0, 0, 2401, "競馬達人"},
      {0, 0, 0, 0, 3000, "競馬達人"},
      {0, 0, 0, 0, 3001, "競馬王"},
      {5, 0, 0, 0, 201, "記念騎手"},
      {2, 0, 0, 0, 201, "騎手"},
      {3, 120, 0, 0, 450, "記念GⅠ トップ騎手"},
      {0, 99, 100, 0, 500, "GⅡ トップ騎手"},
      {0, 0, 99, 500, 500, "GⅢ トップ騎手"},
      {0, 0, 0, 499, 500, "トップ騎手"},
      {3, 100, 100, 500, 201, "記念GⅠ 騎手"},
  };
  for (const Row& r : rows)
    EXPECT_EQ(GetMemberTitle(r.cup, r.g1, r.g2, r.g3, r.total, 1), QString::fromUtf8(r.title)) << r.total;
  // Language 2 still returns the Japanese title for the top total.
  EXPECT_EQ(GetMemberTitle(0, 0, 0, 0, 3001, 2), QString::fromUtf8("競馬王"));
}

// The record string holds two-digit pairs for G1, G2 and G3 wins, then first to fourth places, and
// the second argument is the last count. Grade counts of zero are left out. In "01000003020100"
// the pairs read G1 1, wins 3, seconds 2, thirds 1 and fourths 0.
TEST(DisplayNames, RecordTexts) {
  ExpectAll({
      {GetRecordText("00000000000000", 0, 1), "勝0二0三0四0外0"},
      {GetRecordText("00000000000000", 0, 2), "0W 0Q 0P 0F 0L "},
      {GetRecordText("01000003020100", 4, 1), "(GⅠ)1勝3二2三1四0外4"},
      {GetRecordText("01000003020100", 4, 2), "1(G1) 3W 2Q 1P 0F 4L "},
      {GetRecordText("00020312345678", 9, 1), "(GⅡ)2(GⅢ)3勝12二34三56四78外9"},
      {GetRecordText("00020312345678", 9, 2), "2(G2) 3(C1) 12W 34Q 56P 78F 9L "},
      {GetRecordText("", 1, 1), "勝0二0三0四0外1"},
      // A pair that is not two digits counts 0, never its leading digit.
      {GetRecordText("0x1a", 0, 2), "0W 0Q 0P 0F 0L "},
      {GetRecordText("0000003b0201", 0, 1), "勝0二2三1四0外0"},
      {GetRecordText("0000000102035", 0, 1), "勝1二2三3四0外0"},
  });
}

// Times are milliseconds shown as minutes, seconds, hundredths and a last digit: 83456 is 1 min
// 23.456 s and is written 01:23:45.6. Minutes wrap past 99, so 6005432 shows 00:05:43.2. Zero and
// negative times give a dash, and FormatMinSec also wraps at 100 minutes.
TEST(TimeTexts, RaceTimes) {
  ExpectAll({
      {ConvertTime(0), " - "},
      {ConvertTime(-1), " - "},
      {ConvertTime(-5), " - "},
      {ConvertTime(1), "00:00:00.1"},
      {ConvertTime(999), "00:00:99.9"},
      {ConvertTime(58000), "00:58:00.0"},
      {ConvertTime(83456), "01:23:45.6"},
      {ConvertTime(QString("83456")), "01:23:45.6"},
      {ConvertTime(6000000 + 5432), "00:05:43.2"},
      {FormatMinSec(0), "00:00"},
      {FormatMinSec(59), "00:59"},
      {FormatMinSec(61), "01:01"},
      {FormatMinSec(5999), "99:59"},
      {FormatMinSec(6000), "00:00"},
  });
}

TEST(TimeTexts, ConvertTimeLogsWhatIsNoNumber) {
  QTemporaryDir dir;
  // The log path is assignable, so the test points it into its own temporary folder before
  // anything is logged.
  ErrorLogPath() = dir.filePath("Error.log");
  // Text that is no number and an empty variant both give empty text, and each writes one entry;
  // the second argument, 7, appears inside the entry.
  EXPECT_EQ(ConvertTime(QString("abc"), 7), "");
  EXPECT_EQ(ConvertTime(QVariant()), "");
  QFile log(ErrorLogPath());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString text = platform::DecodeCp932(log.readAll());
  EXPECT_TRUE(text.contains(" - Err_ConvertTime - 7 ")) << text.toStdString();
  EXPECT_EQ(text.count("Err_ConvertTime"), 2);
}

// An earlier end wraps past midnight for the late-evening starts in these rows but gives 0 for the
// midday ones. An unreadable or empty start counts as 00:00:00, so "ab:cd:ef" to 00:01:00 gives
// 60.
TEST(TimeTexts, SecondsBetweenClockTexts) {
  struct Row {
    const char *start, *end;
    qint32 seconds;
  };
  const Row rows[] = {{"12:00:00", "12:01:30", 90},   {"12:00:10", "12:00:00", 0},    {"23:59:30", "00:00:30", 60},
                      {"22:59:30", "00:00:30", 3660}, {"23:50:00", "01:10:00", 4800}, {"12:00:00", "11:00:00", 0},
                      {"00:00:00", "00:00:00", 0},    {"ab:cd:ef", "00:01:00", 60},   {"", "00:00:05", 5}};
  for (const Row& r : rows) EXPECT_EQ(GetSecondsBetween(r.start, r.end), r.seconds) << r.start << " " << r.end;
}

// NullToEmpty reads a variant as text and a control through its shown text; a null object pointer
// gives empty text.
TEST(DisplayNames, NullToEmptyReadsValuesAndControls) {
  EXPECT_EQ(NullToEmpty(QVariant()), "");
  EXPECT_EQ(NullToEmpty(QVariant(12)), "12");
  EXPECT_EQ(NullToEmpty(QVariant(QString("x"))), "x");
  QLabel label("shown");
  EXPECT_EQ(NullToEmpty(&label), "shown");
  EXPECT_EQ(NullToEmpty(static_cast<const QObject*>(nullptr)), "");
}
