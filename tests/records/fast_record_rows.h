/*
 * Builds course-record replies for tests: Record holds one record's defaults, Fields lays it out
 * as 21 fields, and Reply puts status "0" before the records.
 */
#pragma once
// The records of the course-record replies the records tests send.

#include <QString>
#include <QStringList>
#include <initializer_list>

namespace recordstest {

struct Record {
  QString classCode = "8", distance = "1800", surface = "1", time = "95432";
  QStringList sections{"12345", "11000", "11500", "0", "0", "0"};
  QString owner = "馬主A", horse = "速い馬", weight = "57";
  QString body = "3", headGear = "2", silks = "11";
};

// The literals x, y, 東京, 1234 and z fill slots that no Record member sets.
inline QStringList Fields(const Record& r) {
  return QStringList{r.classCode, r.distance, "x", r.surface, r.time} + r.sections +
         QStringList{r.owner, r.horse, r.body, r.headGear, r.silks, "y", "東京", "1234", r.weight, "z"};
}

inline QStringList Reply(std::initializer_list<Record> records) {
  QStringList f{"0"};
  for (const Record& r : records) f += Fields(r);
  return f;
}

}  // namespace recordstest
