#pragma once
// The owned-horse list that the login and the stable's refresh both send: a
// count, then that many horses of 43 fields each in wire order.

#include <QString>
#include <optional>

#include "client/state/horse_table.h"

namespace marvane {

class FieldReader;

// Reads the list whose count field is given into a new table, based on the
// owned horses of now: the horses fill slots 1 to the count and every other
// slot is free. nullopt, and the owned horses are to stay as they are, when
// the count is no whole number of horses the table holds, a horse is cut
// short or has a field that cannot be read, a horse's ID is no whole number
// above 0 (ReadHorseField), a horse has no running style 1 to 4, or one ID
// comes twice: such a list is not whole.
std::optional<HorseTable> ReadHorseList(FieldReader& message, const QString& countField);

}  // namespace marvane
