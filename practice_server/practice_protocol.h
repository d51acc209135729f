#pragma once
// The words of the practice racecourse's two protocols: the codes racers'
// clients and this server exchange, and the codes the directory hears. Inside
// the server they are enums; they turn into words only where a message is
// read or built.

#include <QString>
#include <optional>

#include "common/framing.h"

namespace marvane::practice {

enum class RacerCode { PR1, PR2, PR3, RA5, RA5A, RA8, RA9, RA10, RA12, RA14, RA15, RM1 };

enum class DirectoryCode { PS1, PS2, PS3, PS4 };

QString CodeWord(RacerCode code);
QString CodeWord(DirectoryCode code);
// The code a racer's message begins with; nullopt for any other word.
std::optional<RacerCode> ParseRacerCode(const QString& word);

// The fields of a racer's message, read whole: a field the message does not
// hold, or a number field that is not one decimal number of its width (an
// empty field, digits with text after them, an exponent), throws RunTimeError,
// and the message it came in is refused.
QString RacerText(FieldReader& fields);
qint16 RacerInt16(FieldReader& fields);
qint32 RacerInt32(FieldReader& fields);

// A message to a racer, begun with its code.
inline MessageBuilder RacerMessage(RacerCode code) { return MessageBuilder(CodeWord(code)); }

// EntryState of a lane: entered (also every computer runner), or withdrawn by its entrant.
inline constexpr qint16 kEntered = 2;
inline constexpr qint16 kWithdrawn = 1;

// The table kind of every lane record this server sends: a starter.
inline constexpr int kStarterTable = 1;

}  // namespace marvane::practice
