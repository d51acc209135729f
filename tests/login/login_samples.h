#pragma once
// The login server's replies as the login tests send them: a whole member
// record with its server directory, and owned horses with known fields.

#include <QString>
#include <QStringList>

#include "client/state/horse_table.h"

namespace logintest {

inline constexpr int kLoginFields = 248;

// An L01 reply, fields numbered from 1 as the login server sends them.
struct LoginReplyFields {
  QStringList fields;
  LoginReplyFields() {
    fields = QStringList(kLoginFields);
    const char* member[] = {"12345", "馬主太郎", "1", "7", "新人", "3", "チームA", "8", "123.5", "40", "12",
                            "1",     "2",        "3", "4", "5",    "6", "7",       "8", "9",     "50"};
    for (int i = 0; i < 21; ++i) fields[i] = QString::fromUtf8(member[i]);
    const char* services[] = {"info", "lobby", nullptr, "horse", "group", "prerun", "auction", "cup"};
    int n = 22;
    for (const char* service : services) {
      if (!service) {
        Set(n++, "5");  // the number after the lobby port
        continue;
      }
      Set(n, QString(service) + ".example");
      Set(n + 1, QString::number(7000 + n));
      n += 2;
    }
    for (int r = 1; r <= 20; ++r) {
      const int block = 37 + (r - 1) * 10;
      const char* kinds[] = {"card", "view", "race", "bet", "other"};
      for (int k = 0; k < 5; ++k) {
        Set(block + 2 * k, QString("%1%2.example").arg(kinds[k]).arg(r));
        Set(block + 2 * k + 1, QString::number(8000 + r * 10 + k));
      }
    }
    Set(37 + 4 * 10 + 2, "S");   // racecourse 5's viewing host
    Set(37 + 4 * 10 + 4, "s");   // its racing host: not the rule's letter
    Set(37 + 4 * 10 + 6, "S ");  // its betting host: nor this
    Set(237, "n1");
    Set(238, "");
    Set(239, QString::fromUtf8("メンテナンスのお知らせ"));
    Set(240, "");
    Set(241, "Welcome back");
    Set(242, "21:30:15");
    Set(243, "unused");
    Set(244, "https://www.marvane.example/");
    Set(245, "https://pay.marvane.example/charge");
    Set(248, "12345");
  }
  void Set(int n, const QString& value) { fields[n - 1] = value; }
  QString Message() const { return "L01[^" + fields.join("[^") + "[^{`"; }
};

// Horse i's field k (1 to 43) on the wire; numbers stay inside 16 bits.
inline QString HorseWireValue(int i, int k) {
  switch (k) {
    case 2:
      return QString::fromUtf8("ハヤテ%1").arg(i);
    case 7:
    case 8:
    case 12:
    case 13:
    case 19:
    case 35:
    case 37:
    case 39:
    case 40:
    case 41:
    case 42:
      return QString("h%1f%2").arg(i).arg(k);
    case 10:  // the class, 0 to 9
      return QString::number(i % 10);
    case 3:  // the racecourse of its entry, 0 to 20
      return QString::number(i % 21);
    case 23:  // the running style, 1 to 4
      return QString::number(1 + i % 4);
    case 24:  // the distance type and the aptitudes, 1 to 5
    case 27:
    case 28:
      return QString::number(1 + (i + k) % 5);
    case 29:  // the body picture, 1 to 6
      return QString::number(1 + i % 6);
    case 30:  // the head gear, 1 to 8
      return QString::number(1 + i % 8);
    case 43: {  // the status
      const int statuses[] = {0, 1, 2, 3, 8};
      return QString::number(statuses[i % 5]);
    }
    case 32:
      return QString("%1.25").arg(i * 1000);
    default:
      return QString::number(i * 100 + k);
  }
}

// The 43 fields of horse i on the wire.
inline QStringList HorseWireFieldsOf(int i) {
  QStringList fields;
  for (int k = 1; k <= marvane::kHorseFieldCount; ++k) fields << HorseWireValue(i, k);
  return fields;
}

inline QString HorsesMessage(int count, int sent = -1) {
  QString text = "L01A[^" + QString::number(count) + "[^";
  for (int i = 1; i <= (sent < 0 ? count : sent); ++i)
    for (int k = 1; k <= marvane::kHorseFieldCount; ++k) text += HorseWireValue(i, k) + "[^";
  return text + "{`";
}

}  // namespace logintest
