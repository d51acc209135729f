#include "common/framing.h"

#include <gtest/gtest.h>

namespace {

using marvane::DecodeCharCodes;
using marvane::FieldReader;
using marvane::MessageBuffer;
using marvane::MessageBuilder;

QStringList TakeAll(MessageBuffer& buffer) {
  QStringList messages;
  while (auto m = buffer.TakeMessage()) messages << *m;
  return messages;
}

TEST(MessageBuffer, AMessageSplitAnywhereIsTakenOnlyWhenComplete) {
  const QString stream = QString::fromUtf8("L01[^馬[^{`RA9[^5[^{`");
  for (int cut = 0; cut <= stream.size(); ++cut) {
    MessageBuffer buffer;
    buffer.Append(stream.left(cut));
    QStringList got = TakeAll(buffer);
    buffer.Append(stream.mid(cut));
    got += TakeAll(buffer);
    EXPECT_EQ(got, (QStringList{QString::fromUtf8("L01[^馬[^"), "RA9[^5[^"})) << "cut at " << cut;
    EXPECT_EQ(buffer.Size(), 0);
  }
}

TEST(MessageBuffer, ThreeAndAHalfMessagesLeaveTheHalf) {
  MessageBuffer buffer;
  buffer.Append("A[^{`B[^{`C[^{`D[^1");
  EXPECT_EQ(TakeAll(buffer), (QStringList{"A[^", "B[^", "C[^"}));
  EXPECT_EQ(buffer.Text(), "D[^1");
  EXPECT_FALSE(buffer.HasMessage());
}

TEST(MessageBuffer, LeadingMarkersYieldEmptyMessages) {
  MessageBuffer buffer;
  buffer.Append("{`{`X[^{`");
  EXPECT_EQ(TakeAll(buffer), (QStringList{"", "", "X[^"}));
}

TEST(MessageBuffer, ManyMessagesStayIntactAcrossCompaction) {
  MessageBuffer buffer;
  QStringList sent;
  for (int i = 0; i < 5000; ++i) {
    sent << QString("M%1[^").arg(i);
    buffer.Append(sent.back() + "{`");
    if (i % 7 == 0) buffer.Append("");  // empty arrivals change nothing
  }
  EXPECT_EQ(TakeAll(buffer), sent);
}

TEST(FieldReader, ReadsFieldsInOrderAndEmptyPastTheEnd) {
  FieldReader reader("L01[^[^7[^");
  EXPECT_EQ(reader.Next(), "L01");
  EXPECT_EQ(reader.Next(), "");
  EXPECT_EQ(reader.Next(), "7");
  EXPECT_EQ(reader.Next(), "");
  EXPECT_EQ(reader.Next(), "");
}

TEST(FieldReader, AnUnterminatedRestIsNeverAFieldAndLosesOneCharacterPerCall) {
  FieldReader reader("abc");
  EXPECT_EQ(reader.Next(), "");
  EXPECT_EQ(reader.Rest(), "bc");
  EXPECT_EQ(reader.Next(), "");
  EXPECT_EQ(reader.Next(), "");
  EXPECT_TRUE(reader.IsEmpty());
}

TEST(FieldReader, ReadingAWholeMessageLooksAtEachCharacterAboutOnce) {
  const QString unterminated(100000, QChar('x'));
  const struct {
    QString message;
    QStringList fields;  // the fields that are not empty, in order
  } cases[] = {
      {unterminated, {}},
      {"a[^" + unterminated, {"a"}},
      {"[a[[^b[^[", {"[a[", "b"}},
      {QStringLiteral("12[^").repeated(25000), QStringList(25000, "12")},
  };
  for (const auto& c : cases) {
    FieldReader reader(c.message);
    QStringList fields;
    qsizetype calls = 0;
    while (!reader.IsEmpty()) {
      const QString field = reader.Next();
      if (!field.isEmpty()) fields << field;
      ++calls;
    }
    EXPECT_EQ(fields, c.fields) << c.message.left(20).toStdString();
    // An unterminated rest still loses one character per call...
    if (c.fields.isEmpty()) {
      EXPECT_EQ(calls, c.message.size());
    }
    // ...but is searched once, not once per call.
    EXPECT_LE(reader.Examined(), 2 * c.message.size()) << c.message.left(20).toStdString();
  }
}

TEST(DecodeCharCodes, TurnsCodesBackIntoTextAndKeepsTheTail) {
  EXPECT_EQ(DecodeCharCodes("76 48 49 91 94 {`"), "L01[^{`");
  // Double-byte characters come as one code, written unsigned or as a signed 16-bit value.
  EXPECT_EQ(DecodeCharCodes("33440 -32096 {`"), QString::fromUtf8("ああ{`"));
  // A part that is no number reads as 0.
  EXPECT_EQ(DecodeCharCodes("x 65 "), QString(QChar(0)) + "A");
}

// A code that is no character of the code page adds nothing, whether it is out
// of range, a lone lead byte, or two bytes that make no character together.
TEST(DecodeCharCodes, ACodeThatIsNoCharacterAddsNothing) {
  const std::pair<const char*, const char*> cases[] = {
      {"99999 65 ", "A"},     // beyond two bytes
      {"130 65 ", "A"},       // a lead byte alone
      {"-3 65 ", "A"},        // 0xFFFD written signed: neither byte begins a character
      {"65533 65 ", "A"},     // the same code unsigned
      {"33087 65 ", "A"},     // 0x813F: a lead byte with a trail byte it cannot take
      {"16191 65 ", "A"},     // 0x3F3F: two single-byte characters are not one code
      {"63 65 ", "?A"},       // a question mark sent as such stays
      {"-32096 65 ", "あA"},  // a real double-byte character beside them
  };
  for (const auto& [codes, text] : cases) EXPECT_EQ(DecodeCharCodes(codes), QString::fromUtf8(text)) << codes;
}

TEST(MessageBuilder, FramesFieldsAndRefusesFieldsThatHoldATerminator) {
  EXPECT_EQ(MessageBuilder("L01").Add(1).Add("1.12").Add(QString::fromUtf8("名")).Framed(),
            QString::fromUtf8("L01[^1[^1.12[^名[^{`"));
  EXPECT_EQ(MessageBuilder("R06").Body(), "R06[^");
  for (const char* bad : {"a[^b", "x{`", "{`"}) {
    MessageBuilder builder("A01");
    builder.Add(bad).Add("ok");
    EXPECT_FALSE(builder.Valid()) << bad;
    EXPECT_FALSE(builder.Framed().has_value()) << bad;
  }
  // The halves of a terminator are harmless on their own.
  EXPECT_TRUE(MessageBuilder("A01").Add("[").Add("^{").Add("`").Framed().has_value());
}

}  // namespace
