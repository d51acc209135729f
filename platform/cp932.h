#pragma once
// Code page 932 conversion. The wire, the ini files and the error log are
// CP932; inside the programs every text is a QString.

#include <QByteArray>
#include <QString>
#include <memory>

namespace platform {

// Characters that CP932 cannot hold become "?".
QByteArray EncodeCp932(const QString& text);
// A whole buffer at once; an incomplete trailing lead byte is dropped.
QString DecodeCp932(const QByteArray& bytes);
// Byte count of the CP932 form.
int Cp932Length(const QString& text);

// Decodes a byte stream that may split a double-byte character across
// two arrivals: the lead byte is held back until its trail byte comes.
class Cp932Decoder {
 public:
  Cp932Decoder();
  ~Cp932Decoder();
  Cp932Decoder(const Cp932Decoder&) = delete;
  Cp932Decoder& operator=(const Cp932Decoder&) = delete;

  QString Decode(const QByteArray& bytes);
  bool HasPendingByte() const { return !pending_.isEmpty(); }
  void Reset() { pending_.clear(); }

 private:
  QByteArray pending_;
};

}  // namespace platform
