#pragma once
// The widest values a window is ever filled with, in one place: the longest
// names members may choose and the largest numbers the servers send. Every
// screen check fills its window with these, so a column or a label that real
// data does not fit fails here and not on a member's screen.

#include <QString>
#include <QStringList>

#include "common/display_names.h"

namespace screentest {

// Owner names: at most five full-width characters, kanji the widest of them.
inline const QString kLongOwnerName = QStringLiteral("長谷川太郎");
// Group names: at most eight full-width characters.
inline const QString kLongGroupName = QStringLiteral("東京馬主倶楽部会");
// Horse names: 2 to 9 full-width katakana, this one among the widest.
inline const QString kLongHorseName = QStringLiteral("サクラバクシンオー");
// Race numbers as the information server numbers them: racecourse x 1000 + race.
inline const QString kLongRaceNo = QStringLiteral("20012");
// The largest money the money format draws whole ("999,999,990,000"), in units of 10,000 yen.
inline const QString kLargestMoney = QStringLiteral("99999999");
// Counts of a long career: races, places, points, e-tickets.
inline const QString kLargestCount = QStringLiteral("9999");

inline QString LargestMoneyText() { return marvane::FormatMoney(kLargestMoney.toDouble()); }

}  // namespace screentest
