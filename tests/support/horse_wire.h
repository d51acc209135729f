#pragma once
// A horse as the servers' horse lists carry it.

#include <QString>
#include <QStringList>
#include <type_traits>
#include <variant>

#include "client/state/horse_table.h"
#include "common/display_names.h"

namespace testsupport {

// The 43 fields of a horse as a horse list sends them.
inline QStringList HorseWireTexts(const marvane::HorseRecord& horse) {
  QStringList fields;
  for (const marvane::HorseField& field : marvane::HorseWireFields())
    std::visit(
        [&](auto member) {
          const auto& value = horse.*member;
          if constexpr (std::is_same_v<std::decay_t<decltype(value)>, QString>)
            fields << value;
          else
            fields << marvane::DecimalText(value);
        },
        field);
  return fields;
}

}  // namespace testsupport
