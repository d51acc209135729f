#pragma once
// Race times and countdowns as the windows show them.

#include <QString>
#include <QVariant>

namespace marvane {

// Race time in milliseconds as MM:SS:CC.C; 0 or less gives " - ". A value that
// is not a number is written to the error log (with the racecourse it came
// from) and gives "".
QString ConvertTime(const QVariant& milliseconds, qint16 racecourseNo = 0);
// Seconds as MM:SS, minutes keeping their last two digits.
QString FormatMinSec(qint32 seconds);
// Seconds from one "hh:mm:ss" text to another, never negative. An end more
// than half a day before the start lies after midnight: a day is added.
qint32 GetSecondsBetween(const QString& start, const QString& end);

}  // namespace marvane
