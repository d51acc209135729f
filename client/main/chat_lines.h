#pragma once
// Lines that members say to each other outside a race: chat and system lines
// of the lobby server and direct messages, appended to the main window's
// notice list as "sender  :  text" with continuation lines indented under
// the text.

#include <QString>
#include <QStringList>

namespace marvane {

// The notice list keeps at most this many lines; the oldest go first.
inline constexpr int kMaxNoticeLines = 1000;

// A text as it may be shown: line breaks become LF (CR LF, LF and a lone CR
// each count as one), every other control character is dropped.
QString CleanMessageText(const QString& text);

// The lines of one message: the first with the sender's prefix, the others
// indented by twice the sender's length plus 5 in Japanese, else the length
// plus 5. A final line break adds no empty line.
QStringList MessageLines(const QString& sender, const QString& text, qint16 language);

// Appends the lines to the main window's notice list (when it is loaded) and
// selects the last line.
void AddMessageLines(const QString& sender, const QString& text);

// A typed text as it goes out: every line break as CR LF.
QString WithCrLf(const QString& typed);

}  // namespace marvane
