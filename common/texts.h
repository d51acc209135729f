#pragma once
// Texts come in pairs chosen by the language flag (1 = Japanese). Each program
// keeps its own language and passes it in.

#include <QString>

namespace marvane {

inline QString Text(qint16 language, const char* japanese, const char* english) {
  return QString::fromUtf8(language == 1 ? japanese : english);
}

}  // namespace marvane
