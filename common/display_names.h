#pragma once
// The game's vocabulary: the texts that windows show for codes and numbers.
// Language 1 gives the Japanese text, any other value the English twin.

#include <QObject>
#include <QString>
#include <QVariant>

#include "common/texts.h"

namespace marvane {

QString GetRunningStyleName(qint32 style, qint16 language);
// Classes 0 to 5 take their restricted form when the mark is exactly "R" or "M".
QString GetRaceClassName(qint32 classCode, const QString& classMark, qint16 language);
// Whether a class code has a name: a class outside them names no class.
bool IsRaceClass(qint64 classCode);
QString GetEntryStateName(qint16 entryState, qint16 language);
// Distance in tenths of a metre: 16000 gives "1600M", 16005 "1600.5M".
QString GetDistanceText(qint32 distance);
QString GetSurfaceName(qint16 surface, qint16 language);
QString GetPointRangeText(qint32 lower, qint32 upper, qint16 language);
// Always Japanese: the language has no effect.
QString GetMemberTitle(qint32 cupWins, qint32 g1Wins, qint32 g2Wins, qint32 g3Wins, qint32 totalWins, qint16 language);
// A record is seven two-digit counters: GⅠ, GⅡ, GⅢ wins, firsts, seconds, thirds, fourths.
// Counter index (0 to 6) of a record; a counter cut short or holding any
// character but a digit counts 0.
int RecordCounter(const QString& record, int index);
// A horse's career wins, its firsts: what its record text shows and what
// decides whether it may run a race for horses without a win.
int CareerWins(const QString& record);
QString GetRecordText(const QString& record, qint16 unplaced, qint16 language);
// Japanese only.
QString GetWinPlaceText(qint16 wins, qint16 places);
// Kind 1 names a person ("AI" when empty), any other kind a horse ("AI馬").
QString GetOwnerOrAI(const QString& name, qint16 kind, qint16 language);
// Scale flag 1 shows the value (odds), any other flag the value times 10 (pay-outs).
QString GetOddsText(double value, qint16 language, qint16 scale);

// The shortest decimal text of a number with up to 15 significant digits.
QString DecimalText(double value);
// Money (units of 10,000 yen) in yen: "###,###,###,##0" of the rounded value times 10000.
QString FormatMoney(double units);

// "" for a null value, else the value as text.
QString NullToEmpty(const QVariant& value);
// A control's default text (a label's or a text box's "text").
QString NullToEmpty(const QObject* control);

}  // namespace marvane
