/*
 * Turns the racer and directory code enums into their message words through two fixed tables, and
 * turns a racer message's first word back into a code. It also reads racer message fields
 * strictly. RacerText detects a missing field when the reader's fault count changes. The number
 * readers pass that text through ExactNumber and then narrow it to a width. A failed read throws
 * RunTimeError, so whoever catches it drops the whole message.
 */
#include "practice_server/practice_protocol.h"

#include <array>
#include <utility>

#include "common/numbers.h"

namespace marvane::practice {
namespace {

// Each code appears once, so the linear scans in WordOf and ParseRacerCode find at most one match;
// a code left out of a table would get an empty word.
constexpr std::array<std::pair<RacerCode, const char*>, 12> kRacerWords = {{{RacerCode::PR1, "PR1"},
                                                                            {RacerCode::PR2, "PR2"},
                                                                            {RacerCode::PR3, "PR3"},
                                                                            {RacerCode::RA5, "RA5"},
                                                                            {RacerCode::RA5A, "RA5A"},
                                                                            {RacerCode::RA8, "RA8"},
                                                                            {RacerCode::RA9, "RA9"},
                                                                            {RacerCode::RA10, "RA10"},
                                                                            {RacerCode::RA12, "RA12"},
                                                                            {RacerCode::RA14, "RA14"},
                                                                            {RacerCode::RA15, "RA15"},
                                                                            {RacerCode::RM1, "RM1"}}};

constexpr std::array<std::pair<DirectoryCode, const char*>, 4> kDirectoryWords = {{{DirectoryCode::PS1, "PS1"},
                                                                                   {DirectoryCode::PS2, "PS2"},
                                                                                   {DirectoryCode::PS3, "PS3"},
                                                                                   {DirectoryCode::PS4, "PS4"}}};

// Scans the table in order and returns the first word paired with the code, or an empty QString
// when none is.
template <typename Code, size_t N>
QString WordOf(const std::array<std::pair<Code, const char*>, N>& words, Code code) {
  for (const auto& [each, word] : words)
    if (each == code) return QString::fromLatin1(word);
  return {};
}

double RacerNumber(FieldReader& fields) {
  // An empty optional from ExactNumber becomes a throw, so a bad number stops the whole message
  // rather than reading as 0.
  const std::optional<double> value = ExactNumber(RacerText(fields));
  if (!value) throw RunTimeError("not a number");
  return *value;
}

}  // namespace

QString RacerText(FieldReader& fields) {
  // Next reports a missing field by raising the reader's fault count, so comparing the count
  // before and after tells whether this field was really there.
  const int before = fields.Faults();
  QString text = fields.Next();
  if (fields.Faults() != before) throw RunTimeError("missing field");
  return text;
}

qint16 RacerInt16(FieldReader& fields) { return ToInt16(RacerNumber(fields)); }
qint32 RacerInt32(FieldReader& fields) { return ToInt32(RacerNumber(fields)); }

QString CodeWord(RacerCode code) { return WordOf(kRacerWords, code); }

QString CodeWord(DirectoryCode code) { return WordOf(kDirectoryWords, code); }

std::optional<RacerCode> ParseRacerCode(const QString& word) {
  // The comparison is exact and case-sensitive: "PR1" gives PR1, while "pr1" or "PR1 " gives
  // nullopt.
  for (const auto& [code, text] : kRacerWords)
    if (word == QLatin1String(text)) return code;
  return std::nullopt;
}

}  // namespace marvane::practice
