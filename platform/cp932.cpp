#include "platform/cp932.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace platform {
namespace {

// A CP932 lead byte: the first of a double-byte character.
bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts one unit (a character); false when the target cannot hold it.
  bool Convert(const char* in, size_t inLen, std::string& out) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char buf[16];
    char* inPtr = const_cast<char*>(in);
    char* outPtr = buf;
    size_t outLeft = sizeof buf;
    if (iconv(cd_, &inPtr, &inLen, &outPtr, &outLeft) == static_cast<size_t>(-1)) return false;
    out.append(buf, sizeof buf - outLeft);
    return true;
  }

 private:
  iconv_t cd_;
};

Iconv& ToCp932() {
  thread_local Iconv cd("CP932", "UTF-8");
  return cd;
}
Iconv& FromCp932() {
  thread_local Iconv cd("UTF-8", "CP932");
  return cd;
}

}  // namespace

QByteArray EncodeCp932(const QString& text) {
  QByteArray out;
  out.reserve(text.size() * 2);
  std::string unit;
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c.unicode() < 0x80) {
      out.append(static_cast<char>(c.unicode()));
      continue;
    }
    const int len = (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ? 2 : 1;
    const QByteArray utf8 = text.mid(i, len).toUtf8();
    i += len - 1;
    unit.clear();
    if (ToCp932().ok() && ToCp932().Convert(utf8.constData(), utf8.size(), unit))
      out.append(unit.data(), static_cast<qsizetype>(unit.size()));
    else
      out.append('?');
  }
  return out;
}

int Cp932Length(const QString& text) { return static_cast<int>(EncodeCp932(text).size()); }

QString DecodeCp932(const QByteArray& bytes) {
  Cp932Decoder decoder;
  return decoder.Decode(bytes);
}

Cp932Decoder::Cp932Decoder() = default;
Cp932Decoder::~Cp932Decoder() = default;

QString Cp932Decoder::Decode(const QByteArray& bytes) {
  QByteArray data = pending_ + bytes;
  pending_.clear();
  std::string utf8;
  utf8.reserve(static_cast<size_t>(data.size()) * 2);
  const auto* p = reinterpret_cast<const unsigned char*>(data.constData());
  const qsizetype n = data.size();
  qsizetype i = 0;
  // Plain ASCII runs are copied straight; only the rest goes through iconv.
  while (i < n) {
    const unsigned char b = p[i];
    if (b < 0x80) {
      utf8.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    int len = IsLeadByte(b) ? 2 : 1;
    if (i + len > n) {
      pending_ = data.mid(i);
      break;
    }
    if (!FromCp932().ok() || !FromCp932().Convert(reinterpret_cast<const char*>(p + i), len, utf8)) {
      if (len == 2 && p[i + 1] < 0x40) len = 1;  // a stray lead byte does not swallow the next character
      utf8.push_back('?');
    }
    i += len;
  }
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace platform
