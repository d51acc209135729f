#include "platform/cp932.h"

#include <gtest/gtest.h>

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

}  // namespace
