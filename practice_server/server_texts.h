#pragma once
// The texts this server shows its member and sends racers, each defined once.

#include <QString>

#include "practice_server/practice_protocol.h"

namespace marvane::practice {

// The caption of the server's window, which also names it in the error log.
QString ServerCaption();

// Refusals and failures, by the language flag of the request (1 Japanese).
QString RacingNowText(qint16 language);
QString DataFaultText(qint16 language);
QString RegisterFullText(qint16 language);
QString NoEntryText(qint16 language);
// The server's own message boxes are in Japanese only.
QString CommunicationErrorText();

// A refusal: the request's code, "E" and the text.
QString Refusal(RacerCode code, const QString& text);

}  // namespace marvane::practice
