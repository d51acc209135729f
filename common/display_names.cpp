/*
 * Turns the game's codes and counters into the texts windows show. Most names come from small
 * tables of Japanese and English pairs that FromTable reads by code, with Text choosing the member
 * of the pair for the language. A record string is cut into two-digit counters by RecordCounter,
 * which CareerWins and GetRecordText build on. DecimalText and FormatMoney format the numbers the
 * other functions and callers print.
 */
#include "common/display_names.h"

#include <cmath>
#include <iterator>

#include "common/numbers.h"

namespace marvane {
namespace {

struct Pair {
  const char* japanese;
  const char* english;
};

// Looks a code up in a table that starts at code `first`; outside the table gives "".
template <size_t N>
QString FromTable(const Pair (&table)[N], qint64 code, qint16 language, qint64 first = 1) {
  // The code is shifted by `first`: the running styles start at 1, so style 1 gives "Front", and 0
  // or 5 give "".
  if (code < first || code >= first + static_cast<qint64>(N)) return {};
  const Pair& p = table[code - first];
  return Text(language, p.japanese, p.english);
}

}  // namespace

int RecordCounter(const QString& record, int index) {
  // Counter 3 reads characters 6 and 7. A record too short to hold them gives a shorter piece,
  // which counts 0.
  const QString pair = record.mid(index * 2, 2);
  const auto digit = [](QChar c) { return c >= '0' && c <= '9'; };
  if (pair.size() != 2 || !digit(pair[0]) || !digit(pair[1])) return 0;
  return (pair[0].unicode() - '0') * 10 + (pair[1].unicode() - '0');
}

int CareerWins(const QString& record) { return RecordCounter(record, 3); }

QString GetRunningStyleName(qint32 style, qint16 language) {
  static const Pair kStyles[] = {{"逃げ", "Front"}, {"先行", "Near Front"}, {"差し", "Middle"}, {"追込", "Back"}};
  return FromTable(kStyles, style, language);
}

namespace {

const Pair kPlainClasses[] = {
    {"新馬", "New Horse"}, {"A", "Class 1"},  {"B1", "Class 2"}, {"B2", "Class 3"}, {"C1", "Class 4"},
    {"C2", "Class 5"},     {"GⅢ", "Class 1"}, {"GⅡ", "Group 2"}, {"GⅠ", "Group 1"}, {"オープンレース", "Public"}};

}  // namespace

// The plain table has ten entries, so codes 0 to 9 have a name.
bool IsRaceClass(qint64 classCode) { return classCode >= 0 && classCode < std::ssize(kPlainClasses); }

QString GetRaceClassName(qint32 classCode, const QString& classMark, qint16 language) {
  static const Pair kRestricted[] = {{"新馬", "New Horse (R)"},   {"Aレース", "Class 1 (R)"},
                                     {"B1レース", "Class 2 (R)"}, {"B2レース", "Class 3 (R)"},
                                     {"C1レース", "Class 4 (R)"}, {"C2レース", "Class 5 (R)"}};
  // The mark must match exactly, so "r" counts as unmarked. For example, code 2 marked "R" gives
  // "Class 2 (R)", while code 7 marked "R" falls through to the plain "Group 2".
  const bool marked = classMark == QStringLiteral("R") || classMark == QStringLiteral("M");
  if (marked && classCode >= 0 && classCode <= 5) return FromTable(kRestricted, classCode, language, 0);
  return FromTable(kPlainClasses, classCode, language, 0);
}

QString GetEntryStateName(qint16 entryState, qint16 language) {
  static const Pair kStates[] = {{"登録", "Standby"}, {"準備", "Ready"}};
  return FromTable(kStates, entryState, language);
}

QString GetDistanceText(qint32 distance) { return DecimalText(distance / 10.0) + 'M'; }

QString GetSurfaceName(qint16 surface, qint16 language) {
  static const Pair kSurfaces[] = {{"芝", "Green"}, {"ダート", "Dirt"}};
  return FromTable(kSurfaces, surface, language);
}

QString GetPointRangeText(qint32 lower, qint32 upper, qint16 language) {
  const QString lo = QString::number(lower);
  const QString up = QString::number(upper);
  const bool japanese = language == 1;
  // The checks go in this order. A negative bound, or two positive bounds, reaches the last line:
  // 500 and 900 give "Point 500 to 900".
  if (lower == 0 && upper == 0) return Text(language, "設定無し", "No point");
  if (lower > 0 && upper == 0) return japanese ? lo + QStringLiteral(" ～") : "Up to " + lo;
  if (lower == 0 && upper > 0) return japanese ? QStringLiteral("0 ～ ") + up : "Below " + up;
  return japanese ? lo + QStringLiteral(" ～ ") + up : "Point " + lo + " to " + up;
}

QString GetMemberTitle(qint32 cupWins, qint32 g1Wins, qint32 g2Wins, qint32 g3Wins, qint32 totalWins, qint16) {
  // Any other negative count matches no band and gets the empty title back at the next check.
  if (totalWins == -1) return {};
  static const std::pair<qint32, const char*> kBands[] = {
      {20, "新人"},         {100, "馬乗り"},    {200, "見習騎手"},  {400, "騎手"},
      {700, "トップ騎手"},  {1000, "国際騎手"}, {1300, "副調教師"}, {1600, "調教師"},
      {2000, "国際調教師"}, {2400, "競馬名人"}, {3000, "競馬達人"},
  };
  QString title;
  if (totalWins >= 0) {
    title = QStringLiteral("競馬王");
    // The bands rise, so the first bound not below the count wins: 350 gives "騎手". Anything past
    // 3000 keeps "競馬王".
    for (const auto& [upTo, name] : kBands) {
      if (totalWins <= upTo) {
        title = QString::fromUtf8(name);
        break;
      }
    }
  }
  if (totalWins <= 200) return title;
  // Only one grade prefix is added, with GⅠ checked first. The cup prefix goes in front of it: 500
  // wins, 120 GⅠ wins and 3 cup wins give "記念GⅠ トップ騎手".
  if (g1Wins >= 100)
    title = QStringLiteral("GⅠ ") + title;
  else if (g2Wins >= 100)
    title = QStringLiteral("GⅡ ") + title;
  else if (g3Wins >= 500)
    title = QStringLiteral("GⅢ ") + title;
  if (cupWins >= 3) title = QStringLiteral("記念") + title;
  return title;
}

QString GetRecordText(const QString& record, qint16 unplaced, qint16 language) {
  int counters[7];
  for (int i = 0; i < 7; ++i) counters[i] = RecordCounter(record, i);
  const bool japanese = language == 1;
  // Japanese puts each label before its number, English after it with a blank.
  const auto item = [japanese](const char* japaneseLabel, const char* englishLabel, int count) {
    const QString n = QString::number(count);
    return japanese ? QString::fromUtf8(japaneseLabel) + n : n + QString::fromUtf8(englishLabel);
  };
  static const Pair kGrades[] = {{"(GⅠ)", "(G1) "}, {"(GⅡ)", "(G2) "}, {"(GⅢ)", "(C1) "}};
  static const Pair kPlaces[] = {{"勝", "W "}, {"二", "Q "}, {"三", "P "}, {"四", "F "}};
  QString text;
  // Grade counts appear only when positive, while place counts always appear. For record
  // "01000003020100" with 5 unplaced, English gives "1(G1) 3W 2Q 1P 0F 5L ".
  for (int i = 0; i < 3; ++i)
    if (counters[i] > 0) text += item(kGrades[i].japanese, kGrades[i].english, counters[i]);
  for (int i = 0; i < 4; ++i) text += item(kPlaces[i].japanese, kPlaces[i].english, counters[3 + i]);
  return text + item("外", "L ", unplaced);
}

QString GetWinPlaceText(qint16 wins, qint16 places) {
  return QStringLiteral("勝") + QString::number(wins) + QStringLiteral(" 入賞") + QString::number(places);
}

QString GetOwnerOrAI(const QString& name, qint16 kind, qint16) {
  if (!name.isEmpty()) return name;
  return kind == 1 ? QStringLiteral("AI") : QStringLiteral("AI馬");
}

QString GetOddsText(double value, qint16 language, qint16 scale) {
  // Both cases are exact values. 0 shows no English text at all.
  if (value == 0) return Text(language, "投票無し", "");
  if (value == 1) return Text(language, "不成立", "Return");
  // A pay-out of 2.5 with scale 0 gives "25".
  return DecimalText(scale == 1 ? value : value * 10);
}

QString DecimalText(double value) {
  // -0.0 compares equal to 0, so it lands here.
  if (value == 0) return QStringLiteral("0");  // no "-0"
  // Trailing zeros go: 1600.0 gives "1600".
  return QString::number(value, 'g', 15);
}

QString FormatMoney(double units) {
  const double yen = RoundHalfEven(units * 10000);
  // The digits are grouped without a sign, so a comma never lands next to "-". For example,
  // -12.34567 units gives -123457 yen, then "123,457", then "-123,457".
  QString digits = QString::number(std::fabs(yen), 'f', 0);
  for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, ',');
  return yen < 0 ? '-' + digits : digits;
}

// A control without a "text" property yields an invalid variant, which is null, so it also gives
// "".
QString NullToEmpty(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

QString NullToEmpty(const QObject* control) { return control ? NullToEmpty(control->property("text")) : QString(); }

}  // namespace marvane
