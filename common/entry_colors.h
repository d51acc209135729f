#pragma once
// Colours of a race-card entry: an empty row (owner 0) white on black, the
// member's own horse white on brown, a horse the member rides for another
// owner white on teal, any other yellow on black.

#include <QColor>
#include <QString>

class QLabel;

namespace marvane {

struct EntryColors {
  QColor fore;
  QColor back;
};
EntryColors EntryColorsOf(const QString& ownNumber, qint32 owner, qint32 controller);
void SetEntryColor(QLabel* label, const QString& ownNumber, qint32 owner, qint32 controller);

}  // namespace marvane
