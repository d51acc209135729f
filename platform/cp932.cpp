#include "platform/cp932.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <string>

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

// A CP932 character as the UTF-16 unit it decodes to, asked of iconv once per
// unit and remembered: decoding then costs a table look-up per character.
constexpr char16_t kNotLookedUp = 0xFFFF;
constexpr char16_t kNoCharacter = 0xFFFE;  // no character of the code page

class UnitTable {
 public:
  UnitTable() {
    singles_.fill(kNotLookedUp);
    pairs_.fill(kNotLookedUp);
  }
  char16_t Single(unsigned char b) {
    const char unit[1] = {static_cast<char>(b)};
    return Cached(singles_[b], unit, 1);
  }
  // lead must be a lead byte.
  char16_t Pair(unsigned char lead, unsigned char trail) {
    const char unit[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    const size_t row = lead <= 0x9F ? lead - 0x81u : lead - 0xE0u + 31u;
    return Cached(pairs_[row * 256 + trail], unit, 2);
  }

 private:
  static char16_t Cached(char16_t& slot, const char* unit, size_t length) {
    if (slot == kNotLookedUp) slot = LookUp(unit, length);
    return slot;
  }
  static char16_t LookUp(const char* unit, size_t length);

  std::array<char16_t, 256> singles_;
  std::array<char16_t, 60 * 256> pairs_;  // 60 lead bytes by every trail byte
};

char16_t UnitTable::LookUp(const char* unit, size_t length) {
  std::string utf8;
  if (!FromCp932().ok() || !FromCp932().Convert(unit, length, utf8)) return kNoCharacter;
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  // Every character of the code page is one unit of the basic plane.
  return text.size() == 1 && text.at(0).unicode() < kNoCharacter ? text.at(0).unicode() : kNoCharacter;
}

UnitTable& Units() {
  thread_local UnitTable table;
  return table;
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
  if (!pending_.isEmpty()) {
    const QByteArray joined = pending_ + bytes;
    pending_.clear();
    return Decode(joined);
  }
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
  const qsizetype n = bytes.size();
  QString text(n, Qt::Uninitialized);  // never more characters than bytes
  char16_t* const begin = reinterpret_cast<char16_t*>(text.data());
  char16_t* out = begin;
  UnitTable& table = Units();
  qsizetype i = 0;
  while (i < n) {
    // Plain ASCII runs are copied straight.
    while (i < n && p[i] < 0x80) *out++ = p[i++];
    if (i >= n) break;
    const unsigned char b = p[i];
    if (!IsLeadByte(b)) {
      const char16_t c = table.Single(b);
      *out++ = c == kNoCharacter ? u'?' : c;
      ++i;
      continue;
    }
    if (i + 1 >= n) {
      pending_ = bytes.mid(i);
      break;
    }
    const char16_t c = table.Pair(b, p[i + 1]);
    if (c == kNoCharacter) {
      *out++ = u'?';
      i += p[i + 1] < 0x40 ? 1 : 2;  // a stray lead byte does not swallow the next character
    } else {
      *out++ = c;
      i += 2;
    }
  }
  text.truncate(out - begin);
  return text;
}

}  // namespace platform
