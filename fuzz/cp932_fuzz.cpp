// Code page 932: decoding split at any point equals decoding the whole; decode,
// encode, decode gives the same text; byte lengths agree with the encoding.
//
// Input: the first two bytes give a cut position; the rest are CP932 bytes,
// and the same bytes read as UTF-16 are the text to encode.

#include <QString>
#include <cstddef>
#include <cstdint>

#include "fuzz/check.h"
#include "platform/cp932.h"

using platform::Cp932Length;
using platform::DecodeCp932;
using platform::EncodeCp932;

namespace {

void CheckDecoding(const QByteArray& bytes, qsizetype cut) {
  const QString whole = DecodeCp932(bytes);
  platform::Cp932Decoder decoder;
  QString split = decoder.Decode(bytes.left(cut));
  split += decoder.Decode(bytes.mid(cut));
  FUZZ_CHECK(split == whole);
  // Byte by byte, the hardest split of all.
  platform::Cp932Decoder bytewise;
  QString pieces;
  for (char b : bytes) pieces += bytewise.Decode(QByteArray(1, b));
  FUZZ_CHECK(pieces == whole);

  // What was decoded encodes to bytes that decode to the same text.
  const QByteArray encoded = EncodeCp932(whole);
  FUZZ_CHECK(DecodeCp932(encoded) == whole);
  FUZZ_CHECK(Cp932Length(whole) == encoded.size());
  // Every character decoded stands for one or two bytes.
  FUZZ_CHECK(encoded.size() >= whole.size() && encoded.size() <= 2 * whole.size());
}

void CheckEncoding(const QString& text) {
  const QByteArray encoded = EncodeCp932(text);
  FUZZ_CHECK(Cp932Length(text) == encoded.size());
  // The encoding is per character: the parts' lengths add up to the whole.
  qsizetype sum = 0;
  qsizetype characters = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
    const QString character = text.mid(i, n);
    i += n - 1;
    const QByteArray one = EncodeCp932(character);
    FUZZ_CHECK(one.size() == 1 || one.size() == 2);
    FUZZ_CHECK(Cp932Length(character) == one.size());
    sum += one.size();
    ++characters;
  }
  FUZZ_CHECK(sum == encoded.size());
  // One character back per character sent, and a second round changes nothing.
  const QString decoded = DecodeCp932(encoded);
  FUZZ_CHECK(decoded.size() == characters);
  FUZZ_CHECK(EncodeCp932(decoded) == encoded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const QByteArray bytes(reinterpret_cast<const char*>(data + 2), static_cast<qsizetype>(size - 2));
  const qsizetype cut = bytes.isEmpty() ? 0 : ((data[0] << 8) | data[1]) % (bytes.size() + 1);
  CheckDecoding(bytes, cut);
  CheckEncoding(QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2));
  return 0;
}
