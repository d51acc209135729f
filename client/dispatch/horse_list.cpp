#include "client/dispatch/horse_list.h"

#include "client/dispatch/reply_steps.h"
#include "client/state/client_state.h"
#include "common/framing.h"

namespace marvane {

std::optional<HorseTable> ReadHorseList(FieldReader& message, const QString& countField) {
  // A list refused is a reply not read whole.
  const auto refused = [&message] {
    message.MarkFault();
    return std::nullopt;
  };
  const std::optional<int> count = RowCount(countField);
  if (!count) return std::nullopt;
  if (*count > kHorseSlots) return refused();
  HorseTable table = State().OwnedHorses;
  table.Clear();
  table.HorseCount = static_cast<qint16>(*count);
  for (int i = 1; i <= *count; ++i) {
    HorseRecord& horse = table.Horses[static_cast<size_t>(i)];
    if (!ReadHorseRecord(message, horse)) return std::nullopt;
    if (!IsRunningStyle(horse.RunningStyle)) return refused();
    // One horse twice would be two records of it, its stable row and its sale at odds.
    if (table.FindSlot(horse.ID) != i) return refused();
  }
  return table;
}

}  // namespace marvane
