#pragma once
// The terms of membership shown before registration, one list line per entry.

#include <QStringList>

namespace marvane {

inline constexpr int kMemberTermsArticles = 24;

// The whole text in the language (1 Japanese, otherwise English), wrapped to the list's width.
QStringList MemberTermsLines(qint16 language);

}  // namespace marvane
