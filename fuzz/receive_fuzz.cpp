// The receive path: bytes arrive in one to eight pieces, go through the
// stateful CP932 decoder into a receive buffer, messages are taken off it and
// read field by field. The result must equal a plain split of the whole text
// at the end marker, and the fields built back into a request must frame the
// same message. The decimal character-code form of each message reads back as
// the message.
//
// Input: the first byte gives the number of arrivals (1 to 8); each arrival but
// the last takes its length from one of the next bytes; the rest are the bytes.

#include <QStringList>
#include <cstddef>
#include <cstdint>

#include "common/framing.h"
#include "fuzz/check.h"
#include "platform/cp932.h"

using marvane::FieldReader;
using marvane::FieldTerminator;
using marvane::MessageBuffer;
using marvane::MessageBuilder;
using marvane::MessageTerminator;

namespace {

// The fields a message holds when split plainly: an unterminated rest is a
// field cut off by the message's end, read as one missing (empty) field.
QStringList PlainFields(const QString& message) {
  QStringList parts = message.split(FieldTerminator);
  const QString rest = parts.takeLast();
  if (!rest.isEmpty()) parts << QString();
  return parts;
}

void CheckFields(const QString& message) {
  FieldReader reader(message);
  QStringList fields;
  while (!reader.IsEmpty()) fields << reader.Next();
  FUZZ_CHECK(fields == PlainFields(message));
  // Only the cut field, if any, was missing.
  FUZZ_CHECK(reader.Faults() == (message.endsWith(FieldTerminator) || message.isEmpty() ? 0 : 1));
  FUZZ_CHECK(reader.Next().isEmpty());

  // The terminated fields, built back into a request, give the terminated part of the message.
  QStringList terminated = message.split(FieldTerminator);
  const QString rest = terminated.takeLast();
  if (terminated.isEmpty()) return;
  MessageBuilder builder(terminated.first());
  for (qsizetype i = 1; i < terminated.size(); ++i) builder.Add(terminated[i]);
  const auto framed = builder.Framed();
  FUZZ_CHECK(framed.has_value());
  FUZZ_CHECK(*framed == message.left(message.size() - rest.size()) + MessageTerminator);
  MessageBuffer again;
  again.Append(*framed);
  FUZZ_CHECK(again.TakeMessage() == message.left(message.size() - rest.size()));
  FUZZ_CHECK(again.Size() == 0);

  // A field that holds a terminator is refused, wherever it stands.
  MessageBuilder refused(terminated.first());
  refused.Add(message + MessageTerminator);
  FUZZ_CHECK(!refused.Valid() && !refused.Framed().has_value());
  if (message.contains(FieldTerminator)) FUZZ_CHECK(!MessageBuilder(message).Body().has_value());
}

// The decimal character-code form of a text: each CP932 character as its code
// and a space, double-byte codes written now unsigned, now as signed 16-bit values.
QString CharCodeForm(const QString& text) {
  const QByteArray bytes = platform::EncodeCp932(text);
  QString form;
  bool signedForm = false;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    int code = static_cast<unsigned char>(bytes[i]);
    const bool lead = (code >= 0x81 && code <= 0x9F) || (code >= 0xE0 && code <= 0xFC);
    if (lead && i + 1 < bytes.size()) {
      code = code << 8 | static_cast<unsigned char>(bytes[++i]);
      if (signedForm) code -= 0x10000;
      signedForm = !signedForm;
    }
    form += QString::number(code) + ' ';
  }
  return form;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t arrivals = (data[0] & 7u) + 1;
  if (size < arrivals) return 0;
  const QByteArray bytes(reinterpret_cast<const char*>(data + arrivals), static_cast<qsizetype>(size - arrivals));

  platform::Cp932Decoder decoder;
  MessageBuffer buffer;
  QStringList messages;
  QString received;
  qsizetype at = 0;
  for (std::size_t i = 0; i < arrivals; ++i) {
    const qsizetype length = i + 1 < arrivals ? std::min<qsizetype>(data[1 + i], bytes.size() - at) : bytes.size() - at;
    const QString text = decoder.Decode(bytes.mid(at, length));
    at += length;
    received += text;
    buffer.Append(text);
    while (auto message = buffer.TakeMessage()) messages << *message;
    FUZZ_CHECK(!buffer.HasMessage());
  }

  // The same bytes decoded at once and split plainly at the end marker.
  const QString whole = platform::DecodeCp932(bytes);
  FUZZ_CHECK(received == whole);
  QStringList expected = whole.split(MessageTerminator);
  const QString unfinished = expected.takeLast();
  FUZZ_CHECK(messages == expected);
  FUZZ_CHECK(buffer.Text() == unfinished);
  FUZZ_CHECK(buffer.Size() == unfinished.size());

  for (const QString& message : messages) {
    CheckFields(message);
    // The decimal character-code form never fails and keeps what follows its last space.
    const QString decoded = marvane::DecodeCharCodes(message);
    const qsizetype lastSpace = message.lastIndexOf(' ');
    FUZZ_CHECK(decoded.endsWith(message.mid(lastSpace + 1)));
    // Received text written in that form and read back is the same text.
    FUZZ_CHECK(marvane::DecodeCharCodes(CharCodeForm(message) + "tail") == message + "tail");
  }

  // A closed connection keeps no unfinished message.
  buffer.DropUnfinished();
  FUZZ_CHECK(buffer.Size() == 0);
  return 0;
}
