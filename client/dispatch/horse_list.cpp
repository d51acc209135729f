#include "client/dispatch/horse_list.h"

#include "client/dispatch/reply_steps.h"
#include "client/state/client_state.h"
#include "common/framing.h"

namespace marvane {

std::optional<HorseTable> ReadHorseList(FieldReader& message, const QString& countField) {
  const std::optional<int> count = RowCount(countField);
  if (!count || *count > kHorseSlots) return std::nullopt;
  HorseTable table = State().OwnedHorses;
  table.Clear();
  table.HorseCount = static_cast<qint16>(*count);
  for (int i = 1; i <= *count; ++i) {
    HorseRecord& horse = table.Horses[static_cast<size_t>(i)];
    if (!ReadHorseRecord(message, horse) || horse.ID <= 0 || !IsRunningStyle(horse.RunningStyle)) return std::nullopt;
    // One horse twice would be two records of it, its stable row and its sale at odds.
    if (table.FindSlot(horse.ID) != i) return std::nullopt;
  }
  return table;
}

}  // namespace marvane
