/*
 * Checks the texts members type, by field kind. CheckInputText walks the ordered steps that
 * StepsOf builds for a kind and returns the message of the first step that fails, so the step
 * order decides which fault is reported. Character-set steps go through CheckInputChars to the
 * Mode functions, which call the banned-word checks; those checks read the lists that BannedWords
 * loads once from files, on first use. Lengths are counted either in characters, where a surrogate
 * pair counts as one, or in CP932 bytes. CheckBoxText applies a box's key filter and room again to
 * text that arrived by paste.
 */
#include "common/validation.h"

#include <QFile>
#include <algorithm>
#include <functional>
#include <vector>

#include "common/error_log.h"
#include "common/program_names.h"
#include "common/resources.h"
#include "common/texts.h"
#include "platform/cp932.h"

namespace marvane {
namespace {

// The text split into characters (a surrogate pair is one character).
QStringList Characters(const QString& text) {
  QStringList out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A high surrogate with no low one after it stays an entry of one unit. Example: a letter
    // followed by an emoji gives two entries from three UTF-16 units.
    const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
    out << text.mid(i, pair ? 2 : 1);
    if (pair) ++i;
  }
  return out;
}

int CharCount(const QString& text) { return static_cast<int>(Characters(text).size()); }

// The character's code in CP932: a double-byte character as lead x 256 + trail;
// an unencodable one has the code of "?".
quint32 CharCode(const QString& character) {
  const QByteArray bytes = platform::EncodeCp932(character);
  // Only the first two bytes count; empty input gives 0.
  if (bytes.size() >= 2) return static_cast<quint8>(bytes[0]) * 256u + static_cast<quint8>(bytes[1]);
  return bytes.isEmpty() ? 0u : static_cast<quint8>(bytes[0]);
}

bool HoldsAnyOf(const QString& text, const QString& characters) {
  for (const QChar c : characters)
    if (text.contains(c)) return true;
  return false;
}

bool ContainsAny(const QString& text, const QStringList& phrases) {
  for (const QString& p : phrases)
    if (!p.isEmpty() && text.contains(p)) return true;
  return false;
}

const QString kDoubleQuote = QStringLiteral("\"");
// Tilde, plus, grave accent, colon, question mark, bar, semicolon, apostrophe, comma, braces, brackets.
const QString kNameSymbols = QStringLiteral("~+`:?|;',{}[]");
// Grave accent, bar, semicolon, apostrophe, comma, braces, brackets.
const QString kPhraseSymbols = QStringLiteral("`|;',{}[]");

bool Mode1(const QString& text) {
  for (const QChar c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  return true;
}

bool Mode3(const QString& text, CheckRules rules) {
  // The brace and the grave accent are refused only as the two-character run "{`"; each one alone
  // passes here.
  if (HoldsAnyOf(text, QStringLiteral("'[^")) || text.contains(QStringLiteral("{`"))) return false;
  return rules != CheckRules::PracticeServer || CheckBannedWords(text);
}

bool Mode4(const QString& text) {
  if (HoldsAnyOf(text, kNameSymbols) || text.contains(kDoubleQuote)) return false;
  // These two phrases are matched as typed, so their lower-case forms pass this line; the next
  // list is matched on the upper-cased text.
  if (ContainsAny(text, {QStringLiteral("PLEASE CHANGE HORSE NAME"), QStringLiteral("NEW HORSE")})) return false;
  if (ContainsAny(text.toUpper(),
                  {QStringLiteral("COMPUTER HORSE"), QStringLiteral("WEB MASTER"), QStringLiteral("OTHER LANGUAGE"),
                   QStringLiteral("OSTREL"), QStringLiteral("MARVANE")}))
    return false;
  return CheckBannedHorseWords(text);
}

bool Mode5(const QString& text) {
  if (HoldsAnyOf(text, kNameSymbols) || text.contains(kDoubleQuote)) return false;
  if (text.contains(QStringLiteral("NEW HORSE"))) return false;
  const QStringList& english = BannedWords().english;
  if (ContainsAny(text.toUpper(), {QStringLiteral("COMPUTER HORSE"), QStringLiteral("WEB MASTER"),
                                   english.isEmpty() ? QString() : english.first(), QStringLiteral("OTHER LANGUAGE"),
                                   QStringLiteral("OSTREL"), QStringLiteral("MARVANE"), QStringLiteral("GAME MASTER")}))
    return false;
  return CheckBannedWords(text);
}

bool Mode6(const QString& text, CheckRules rules) {
  const QString refused = rules == CheckRules::PracticeServer ? kPhraseSymbols + '~' : kPhraseSymbols;
  if (HoldsAnyOf(text, refused) || text.contains(kDoubleQuote)) return false;
  return CheckBannedWords(text);
}

// One check of a field kind: fails returns true when the text is refused, and the pair holds the
// message shown then.
struct Step {
  std::function<bool(const QString&)> fails;
  const char* japanese;
  const char* english;
};

// Order within a kind matters, because only the first failing step is reported. Example: the Login
// ID "ab" passes the empty check, then fails chars(4, 16) because 2 < 4, so the length message is
// shown and not the character one.
std::vector<Step> StepsOf(qint16 kind, CheckRules rules) {
  const auto empty = [](const QString& t) { return t.isEmpty(); };
  const auto chars = [](int from, int to) {
    return [=](const QString& t) { return CharCount(t) < from || CharCount(t) > to; };
  };
  const auto bytesAbove = [](int limit) { return [=](const QString& t) { return GetAnsiLength(t) > limit; }; };
  const auto modeFails = [rules](qint16 mode) {
    return [=](const QString& t) { return !CheckInputChars(t, mode, rules); };
  };
  // The practice racecourse server holds free texts to the stricter race-chat rules.
  const qint16 freeTextMode = rules == CheckRules::PracticeServer ? 6 : 3;
  const char* banned = "入力した単語に禁止語句が含まれています！」";
  switch (kind) {
    case kLoginId:
      return {{empty, "MARVANE IDを入力してください！", "Input Login ID !"},
              {chars(4, 16), "MARVANE IDは英数半角4文字以上16文字以下です！", "Login ID - Maximum 16 digit !"},
              {modeFails(1), "MARVANE IDは英数半角のみです！", "Login ID - character or number only !"}};
    case kOwnerName:
      return {{empty, "馬主名を入力してください！", "Input member name !"},
              {[](const QString& t) { return !IsNameChars(t); },
               "馬主名は英数半角、全角カタカナ、ひらがな、漢字が使用できます！",
               "Member Name contains invalid symbol or words !"},
              {[](const QString& t) { return !CheckBannedWords(t); }, banned, banned},
              {bytesAbove(10), "馬主名は全角5文字以内です！", "Member Name - maximum 5 digit !"}};
    case kPassword:
      return {{empty, "パスワードを入力してください！", "Input password !"},
              {modeFails(1), "パスワードは半角英数のみです！", "Password - character or number Only !"},
              {chars(4, 8), "パスワードは半角英数4文字以上8文字以下です！", "Password - minimum 3 digit !"}};
    case kEmail:
      return {{empty, "メールアドレスを入力してください！", "Input email address !"},
              {chars(0, 50), "メールアドレスは５０文字以内です！", "Email address - maximum 50 digit !"},
              {[](const QString& t) { return !t.contains('.') || !t.contains('@'); }, "正確に入力してください！",
               "Invalid email address format !"},
              {modeFails(3), "メールアドレスに禁止された記号が含まれています！",
               "Email address contains invalid symbol !"}};
    case kHorseName:
      return {
          {empty, "馬名を入力してください！", "Input horse name !"},
          {modeFails(4), "入力した単語に禁止語句が含まれています！", "Horse Name contains invalid symbol or words !"},
          {[](const QString& t) { return !IsAllKatakana(t) || CharCount(t) < 2 || CharCount(t) > 9; },
           "馬名は全角カタカナ2文字以上9文字以内です！", "Horse Name - maximum 9 digit !"}};
    case kGroupName:
      return {{empty, "組織名を入力してください！", "Input group name !"},
              {modeFails(5), "組織名に禁止された文字または記号が含まれています！",
               "Group Name contains invalid symbol or words !"},
              {bytesAbove(16), "組織名は半角英数、全角カタカナ、ひらがな、漢字1文字以上8文字以下です！",
               "Group Name - maximum 10 digit !"}};
    case kMessageText:
      return {{modeFails(freeTextMode), "入力したメッセージに禁止された文字または記号が含まれています！",
               "Input contents contains invalid symbol or words !"},
              {bytesAbove(kMaxMessageBytes), "メッセージは半角２５０文字（全角１２５文字）以内です！",
               "Input contents - maximum 250 digit !"}};
    case kComment:
      return {{modeFails(freeTextMode), "コメントに禁止された文字または記号が含まれています！",
               "Input contents contains invalid symbol or words !"},
              {bytesAbove(20), "コメントは全角10文字以内です！", "Input contents - maximum 10 digit !"}};
    case kRaceTip:
      return {{modeFails(freeTextMode), "レース前コメントに禁止された文字または記号が含まれています！",
               "Race tips contains invalid symbol or words !"},
              {bytesAbove(50), "レース前コメントは全角５０文字以内です！", "Race tips - maximum 50 digit !"}};
    case kRaceChatPhrase:
      return {
          {modeFails(6), "禁止された文字または記号が含まれています！", "Race tips contains invalid symbol or words !"},
          // Every character must be double-byte: a half-width one anywhere is refused.
          {[](const QString& t) { return GetAnsiLength(t) > 10 || GetAnsiLength(t) != 2 * CharCount(t); },
           "１０文字以内です！", "Race tips - maximum 10 digit !"}};
    default:
      return {};
  }
}

QStringList ReadWordFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    WriteErrorLog("Err_BannedWords - " + path + " cannot be read");
    return {};
  }
  QStringList words;
  // Lines are split on LF and a trailing CR is dropped, so CRLF files read the same. The '#' is
  // tested before trimming, so only an unindented one marks a comment line.
  for (QString line : QString::fromUtf8(file.readAll()).split('\n')) {
    if (line.endsWith('\r')) line.chop(1);
    if (!line.trimmed().isEmpty() && !line.startsWith('#')) words << line.trimmed();
  }
  return words;
}

}  // namespace

QString CheckInputText(const QString& text, qint16 kind, qint16 language, CheckRules rules) {
  // Kinds without steps, kind 0 among them, pass with "".
  for (const Step& step : StepsOf(kind, rules))
    if (step.fails(text)) return Text(language, step.japanese, step.english);
  return {};
}

bool BoxTakes(BoxChars chars, QChar c) {
  switch (chars) {
    case BoxChars::Any:
      // isPrint refuses control characters, so a pasted tab or line break fails.
      return c.isPrint();
    case BoxChars::Alphanumeric:
      return Mode1(QString(c));
    case BoxChars::Amount:
      return (c >= u'0' && c <= u'9') || c == u'.';
  }
  return false;
}

bool BoxHasRoom(const BoxRule& rule, const QString& text) {
  // The test is strictly less than: with room 8 counted in characters, a text of 7 may take one
  // more key, and a text of 8 may not.
  return (rule.roomInBytes ? GetAnsiLength(text) : CharCount(text)) < rule.room;
}

QString CheckBoxText(const QString& text, const BoxRule& rule, qint16 language) {
  const bool charsTaken = std::all_of(text.begin(), text.end(), [&rule](QChar c) { return BoxTakes(rule.chars, c); });
  // Typed key by key, the text had room before its last character went in.
  QStringList characters = Characters(text);
  // Example with room 8 in characters: a text of 8 leaves 7 once its last character is dropped,
  // and 7 < 8, so it fits. A text of 9 leaves 8, which is not below 8, so it is refused. An empty
  // text always fits.
  if (!characters.isEmpty()) characters.removeLast();
  const bool fits = text.isEmpty() || BoxHasRoom(rule, characters.join(QString()));
  if (charsTaken && fits) return {};
  // The field kind's own steps run first, so their more specific message wins; a kind with no
  // steps gives "", and the box's own messages follow.
  if (QString message = CheckInputText(text, rule.kind, language); !message.isEmpty()) return message;
  if (!charsTaken) {
    switch (rule.chars) {
      case BoxChars::Alphanumeric:
        return Text(language, "半角英数のみ入力できます！", "Character or number only !");
      case BoxChars::Amount:
        return Text(language, "半角数字と「.」のみ入力できます！", "Number only !");
      case BoxChars::Any:
        return Text(language, "入力できない文字が含まれています！", "Input contents contains invalid symbol !");
    }
  }
  // A room in bytes is shown halved, as double-byte characters: room 20 is reported as 10.
  const QString room = QString::number(rule.roomInBytes ? rule.room / 2 : rule.room);
  return rule.roomInBytes
             ? Text(language, "全角%1文字以内で入力してください！", "Input contents - maximum %1 digit !").arg(room)
             : Text(language, "%1文字以内で入力してください！", "Input contents - maximum %1 digit !").arg(room);
}

bool CheckInputChars(const QString& text, qint16 mode, CheckRules rules) {
  switch (mode) {
    case 1:
      return Mode1(text);
    case 3:
      return Mode3(text, rules);
    case 4:
      return Mode4(text);
    case 5:
      return Mode5(text);
    case 6:
      return Mode6(text, rules);
    default:
      return true;
  }
}

bool CheckBannedWords(const QString& text) {
  // A double quote anywhere counts as banned before any list is looked at.
  if (text.contains(kDoubleQuote)) return false;
  const BannedWordLists& lists = BannedWords();
  const QString upper = text.toUpper();
  return !ContainsAny(upper, lists.english) && !lists.exact.contains(text) && !lists.upper.contains(upper);
}

bool CheckBannedHorseWords(const QString& text) { return !BannedWords().horse.contains(text); }

bool IsAllKatakana(const QString& text) {
  if (text.isEmpty()) return false;
  // Empty text is not katakana. Each character must be "ー" or have a CP932 code inside the
  // inclusive range below.
  for (const QString& c : Characters(text)) {
    const quint32 code = CharCode(c);
    if (c != QStringLiteral("ー") && (code < 0x8340 || code > 0x839F)) return false;
  }
  return true;
}

bool IsNameChars(const QString& text) {
  // A character is refused when its CP932 code lies in any of these inclusive ranges. An
  // unencodable character takes the code of "?", 0x3F, which falls in the second range, so it is
  // refused; empty text has no characters and passes.
  static constexpr std::pair<quint32, quint32> kRefused[] = {
      {0x00, 0x2F}, {0x3A, 0x40}, {0x5B, 0x60}, {0x8140, 0x815A}, {0x815C, 0x829E}, {0x82F2, 0x833F}, {0x8397, 0x879F},
  };
  for (const QString& c : Characters(text)) {
    const quint32 code = CharCode(c);
    for (const auto& [from, to] : kRefused)
      if (code >= from && code <= to) return false;
  }
  return true;
}

int GetAnsiLength(const QString& text) { return platform::Cp932Length(text); }

BannedWordLists LoadBannedWordLists(const QString& folder) {
  return {ReadWordFile(folder + "/BannedWordsEnglish.txt"), ReadWordFile(folder + "/BannedWordsExact.txt"),
          ReadWordFile(folder + "/BannedWordsUpper.txt"), ReadWordFile(folder + "/BannedHorseWords.txt")};
}

const BannedWordLists& BannedWords() {
  // The files are read on the first call only, since this is a function-local static, so later
  // edits to them take effect only after a restart.
  static const BannedWordLists lists = LoadBannedWordLists(ProgramFolder() + kDataFolder);
  return lists;
}

}  // namespace marvane
