#include "platform/cp932.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>

namespace {

using platform::Cp932Decoder;
using platform::DecodeCp932;
using platform::EncodeCp932;

TEST(Cp932, RoundTripsCharactersOnlyCp932Has) {
  // Ⅰ and ～ are CP932 characters that plain Shift-JIS lacks.
  const QString text = QString::fromUtf8("GⅠ勝利～ｱｲｳ abc");
  const QByteArray bytes = EncodeCp932(text);
  EXPECT_EQ(bytes.left(3), QByteArray("G\x87\x54", 3));
  EXPECT_EQ(DecodeCp932(bytes), text);
  EXPECT_EQ(platform::Cp932Length(text), bytes.size());
  EXPECT_EQ(platform::Cp932Length(QString::fromUtf8("ｱ")), 1);  // half-width katakana is one byte
}

TEST(Cp932, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(EncodeCp932(QString::fromUtf8("a😀b€")), QByteArray("a?b?"));
}

TEST(Cp932, DecoderKeepsADoubleByteCharacterSplitAcrossArrivals) {
  const QByteArray whole = EncodeCp932(QString::fromUtf8("馬[^名{`"));
  for (int cut = 0; cut <= whole.size(); ++cut) {
    Cp932Decoder decoder;
    QString text = decoder.Decode(whole.left(cut));
    text += decoder.Decode(whole.mid(cut));
    EXPECT_EQ(text, QString::fromUtf8("馬[^名{`")) << "cut at " << cut;
    EXPECT_FALSE(decoder.HasPendingByte());
  }
}

TEST(Cp932, InvalidBytesDecodeToQuestionMarksWithoutSwallowingText) {
  // 0x81 followed by a control character is no character; the control stays.
  EXPECT_EQ(DecodeCp932(QByteArray("\x81\x0A"
                                   "a",
                                   3)),
            QString("?\na"));
  EXPECT_EQ(DecodeCp932(QByteArray("\xFF"
                                   "a",
                                   2)),
            QString("?a"));
}

// What iconv itself makes of one unit of the code page; nullopt when it is no character.
std::optional<QString> IconvUnit(const QByteArray& unit) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  char out[16];
  char* in = const_cast<char*>(unit.constData());
  size_t inLeft = static_cast<size_t>(unit.size());
  char* outPtr = out;
  size_t outLeft = sizeof out;
  const bool ok = iconv(cd, &in, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1);
  iconv_close(cd);
  if (!ok) return std::nullopt;
  return QString::fromUtf8(out, static_cast<qsizetype>(sizeof out - outLeft));
}

TEST(Cp932, EveryOneAndTwoByteSequenceDecodesAsIconvDecodesIt) {
  int checked = 0;
  for (int first = 0x80; first <= 0xFF; ++first) {
    const bool lead = (first >= 0x81 && first <= 0x9F) || (first >= 0xE0 && first <= 0xFC);
    if (!lead) {
      const QByteArray unit(1, static_cast<char>(first));
      EXPECT_EQ(DecodeCp932(unit), IconvUnit(unit).value_or(QStringLiteral("?"))) << first;
      ++checked;
      continue;
    }
    for (int trail = 0; trail <= 0xFF; ++trail) {
      const QByteArray unit = QByteArray(1, static_cast<char>(first)) + QByteArray(1, static_cast<char>(trail));
      // A pair that is no character is one "?"; a trail byte below 0x40 then stands on its own.
      const QString expected =
          IconvUnit(unit).value_or(trail < 0x40 ? QStringLiteral("?") + QChar(trail) : QStringLiteral("?"));
      // Twice: the second decoding of a character must give what the first gave.
      EXPECT_EQ(DecodeCp932(unit), expected) << first << " " << trail;
      EXPECT_EQ(DecodeCp932(unit + unit), expected + expected) << first << " " << trail;
      ++checked;
    }
  }
  EXPECT_EQ(checked, 68 + 60 * 256);
}

}  // namespace
