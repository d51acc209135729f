#pragma once
// A message body as a server or a peer writes it: the code, then each field,
// each followed by the field terminator (no end marker).

#include <QString>
#include <QStringList>

#include "common/framing.h"

namespace testsupport {

inline QString Body(const QString& code, const QStringList& fields) {
  QString text = code + marvane::FieldTerminator;
  for (const QString& field : fields) text += field + marvane::FieldTerminator;
  return text;
}

}  // namespace testsupport
