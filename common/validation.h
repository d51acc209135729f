#pragma once
// Checks of every text a member types before it is sent or kept: framing
// characters, reserved phrases, banned words and field lengths (in characters
// or in bytes of the CP932 form). Shared by the client and the practice
// racecourse server, whose rules are stricter in three places; the rules in
// force are chosen by CheckRules, never by a copy of the checks.

#include <QString>
#include <QStringList>

namespace marvane {

enum class CheckRules {
  Client,
  // Mode 3 also runs the banned-word check, mode 6 also refuses "~", and
  // messages, comments and race tips are checked with mode 6.
  PracticeServer,
};

// Field kinds of CheckInputText; any other kind is accepted unchecked.
enum InputKind : qint16 {
  kLoginId = 1,
  kOwnerName = 2,
  kPassword = 3,
  kEmail = 4,
  kHorseName = 5,
  kGroupName = 6,
  kMessageText = 7,
  kComment = 8,
  kRaceTip = 9,
  kRaceChatPhrase = 10,
};

// The longest message text (kind 7), in bytes of the CP932 form with line breaks as CR LF.
inline constexpr int kMaxMessageBytes = 250;

// "" when the text is acceptable for the kind, else the message to show (language 1 Japanese).
QString CheckInputText(const QString& text, qint16 kind, qint16 language, CheckRules rules = CheckRules::Client);
// Modes 1 (letters and digits), 3 (free text), 4 (horse names), 5 (group names), 6 (race-chat phrases).
bool CheckInputChars(const QString& text, qint16 mode, CheckRules rules = CheckRules::Client);
// True when the text holds no banned word.
bool CheckBannedWords(const QString& text);
// True when the text is none of the banned horse names.
bool CheckBannedHorseWords(const QString& text);
bool IsAllKatakana(const QString& text);
bool IsNameChars(const QString& text);
// Bytes of the CP932 form (unencodable characters count as the one byte of "?").
int GetAnsiLength(const QString& text);

// What a box's key filter lets in, so that the text a paste put there can be
// refused the same way before it is sent: a paste goes around key filters.
enum class BoxChars {
  Any,           // every printable character
  Alphanumeric,  // 0-9, A-Z, a-z
  Amount,        // 0-9 and "."
};
struct BoxRule {
  int room = 0;  // a key goes in only while the text is shorter than this
  BoxChars chars = BoxChars::Any;
  bool roomInBytes = false;  // room counted in bytes of the CP932 form, not in characters
  // The field kind whose messages name what is wrong with the box's text; 0 for none.
  qint16 kind = 0;
};
bool BoxTakes(BoxChars chars, QChar c);
// True while one more key may go into a box that holds the text.
bool BoxHasRoom(const BoxRule& rule, const QString& text);
// "" when the box's key filter could have let the whole text in, key by key; else the message
// to show: the field kind's own message where it names the fault, else one of the box's.
QString CheckBoxText(const QString& text, const BoxRule& rule, qint16 language);

// The moderation lists, read once from the "Data" folder beside the program.
struct BannedWordLists {
  QStringList english;  // ordered; upper-case, matched anywhere in the upper-cased text
  QStringList exact;    // matched against the whole text as typed
  QStringList upper;    // matched against the whole upper-cased text
  QStringList horse;    // katakana, matched against the whole horse name as typed
};
const BannedWordLists& BannedWords();
// Reads the four list files of a folder; a missing file gives an empty list and an error-log entry.
BannedWordLists LoadBannedWordLists(const QString& folder);

}  // namespace marvane
