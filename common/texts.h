#pragma once
// Texts come in pairs chosen by the language flag (1 = Japanese).

#include <QString>

namespace marvane {

// The language flag of the client's own texts and requests.
inline qint16 LanguageMode = 1;

inline QString Text(qint16 language, const char* japanese, const char* english) {
  return QString::fromUtf8(language == 1 ? japanese : english);
}
inline QString Text(const char* japanese, const char* english) { return Text(LanguageMode, japanese, english); }

}  // namespace marvane
