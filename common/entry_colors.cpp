/*
 * Picks the colours for a race-card entry by comparing the horse's owner and controller numbers
 * with the member's own number, and paints them onto a label.
 */
#include "common/entry_colors.h"

#include <QLabel>
#include <QPalette>

namespace marvane {

EntryColors EntryColorsOf(const QString& ownNumber, qint32 owner, qint32 controller) {
  const QColor white(255, 255, 255), black(0, 0, 0), yellow(255, 255, 0), brown(128, 64, 0), teal(0, 128, 128);
  // Text that doesn't parse as a number gives 0. The owner-0 test comes first, so an empty row
  // keeps its colours either way.
  const qint64 own = ownNumber.trimmed().toLongLong();
  if (owner == 0) return {white, black};
  if (owner == own) return {white, brown};
  if (controller == own) return {white, teal};
  return {yellow, black};
}

void SetEntryColor(QLabel* label, const QString& ownNumber, qint32 owner, qint32 controller) {
  const EntryColors colors = EntryColorsOf(ownNumber, owner, controller);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colors.fore);
  palette.setColor(QPalette::Window, colors.back);
  label->setPalette(palette);
  // Without filling, the label would not paint its Window colour.
  label->setAutoFillBackground(true);
}

}  // namespace marvane
