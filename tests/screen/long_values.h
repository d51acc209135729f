#pragma once
// The widest values a window is ever filled with, in one place: the longest
// names members may choose and the largest numbers the servers send. Every
// screen check fills its window with these, so a column or a label that real
// data does not fit fails here and not on a member's screen.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <ostream>

#include "common/display_names.h"
#include "tests/screen/screen_checks.h"

namespace screentest {

// Owner names: at most ten bytes, so five full-width characters (kanji the
// widest of them) or ten half-width ones. "W" is the widest letter of the
// game's gothic font: ten of them are wider on screen than five kanji.
inline const QString kLongOwnerName = QStringLiteral("長谷川太郎");
inline const QString kWideOwnerName = QString(10, QLatin1Char('W'));
// Group names: at most sixteen bytes, eight full-width characters or sixteen half-width.
inline const QString kLongGroupName = QStringLiteral("東京馬主倶楽部会");
inline const QString kWideGroupName = QString(16, QLatin1Char('W'));
// Horse names: 2 to 9 full-width katakana, this one among the widest.
inline const QString kLongHorseName = QStringLiteral("サクラバクシンオー");
// Race numbers as the information server numbers them: racecourse x 1000 + race.
inline const QString kLongRaceNo = QStringLiteral("20012");
// The largest money the money format draws whole ("999,999,990,000"), in units of 10,000 yen.
inline const QString kLargestMoney = QStringLiteral("99999999");
// Counts of a long career: races, places, points, e-tickets.
inline const QString kLargestCount = QStringLiteral("9999");

// The longest owner and group names in one of their forms; a window that
// shows either is checked once with each form.
struct LongNames {
  const char* form;
  QString owner;
  QString group;
};
inline const LongNames kLongNameForms[] = {{"full-width", kLongOwnerName, kLongGroupName},
                                           {"half-width", kWideOwnerName, kWideGroupName}};

inline void PrintTo(const LongNames& names, std::ostream* os) { *os << names.form; }

// A screen check run once with each form of the longest names.
class EachNameForm : public ::testing::WithParamInterface<LongNames> {
 protected:
  const QString& Owner() const { return GetParam().owner; }
  const QString& Group() const { return GetParam().group; }
};

// The test name of a form: "full_width", "half_width".
inline std::string NameFormCase(const ::testing::TestParamInfo<LongNames>& info) { return CaseName(info.param.form); }

inline QString LargestMoneyText() { return marvane::FormatMoney(kLargestMoney.toDouble()); }

}  // namespace screentest
