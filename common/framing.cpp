#include "common/framing.h"

#include "platform/cp932.h"

namespace marvane {
namespace {

// The first place at or after from where the two-character marker stands, -1
// when none. The search for its first character is the library's vectorised one.
qsizetype FindMarkerText(const QString& text, qsizetype from, const QString& marker) {
  const QChar first = marker.at(0);
  const QChar second = marker.at(1);
  const qsizetype last = text.size() - 1;
  for (qsizetype at = from; (at = text.indexOf(first, at)) >= 0 && at < last; ++at)
    if (text.at(at + 1) == second) return at;
  return -1;
}

}  // namespace

MessageBuilder& MessageBuilder::Add(const QString& field) {
  if (field.contains(FieldTerminator) || field.contains(MessageTerminator)) valid_ = false;
  text_ += field;
  text_ += FieldTerminator;
  return *this;
}

MessageBuilder& MessageBuilder::Add(double number) { return Add(QString::number(number, 'g', 15)); }

std::optional<QString> MessageBuilder::Body() const {
  if (!valid_) return std::nullopt;
  return text_;
}

std::optional<QString> MessageBuilder::Framed() const {
  auto body = Body();
  if (!body) return std::nullopt;
  return *body + MessageTerminator;
}

QString FieldReader::Next() {
  if (pos_ >= text_.size()) {
    text_.clear();
    pos_ = 0;
    unterminated_ = false;
    ++faults_;
    return {};
  }
  const qsizetype at = unterminated_ ? -1 : FindMarkerText(text_, pos_, FieldTerminator);
  examined_ += unterminated_ ? 1 : (at < 0 ? text_.size() : at + FieldTerminator.size()) - pos_;
  if (at < 0) {
    unterminated_ = true;
    ++faults_;
    ++pos_;  // an unterminated rest loses one character per call
    return {};
  }
  QString field = text_.mid(pos_, at - pos_);
  pos_ = at + FieldTerminator.size();
  return field;
}

qsizetype MessageBuffer::FindMarker() const {
  const qsizetype from = std::max(head_, scanned_);
  const qsizetype at = FindMarkerText(data_, from, MessageTerminator);
  // The last character may be the first half of a marker still to come.
  scanned_ = at >= 0 ? at : std::max(from, data_.size() - 1);
  return at;
}

bool MessageBuffer::HasMessage() const { return FindMarker() >= 0; }

std::optional<QString> MessageBuffer::TakeMessage() {
  const qsizetype at = FindMarker();
  if (at < 0) return std::nullopt;
  QString message = data_.mid(head_, at - head_);
  head_ = at + MessageTerminator.size();
  scanned_ = head_;
  if (head_ > 4096 && head_ * 2 > data_.size()) {
    data_.remove(0, head_);
    scanned_ -= head_;
    head_ = 0;
  }
  return message;
}

bool MessageBuffer::StartsWith(const QString& prefix) const { return QStringView(data_).mid(head_).startsWith(prefix); }

void MessageBuffer::DropUnfinished() {
  const qsizetype last = data_.lastIndexOf(MessageTerminator);
  if (last < head_) {
    Clear();
    return;
  }
  data_.truncate(last + MessageTerminator.size());
  scanned_ = std::min(scanned_, data_.size());
}

void MessageBuffer::SetText(const QString& text) {
  data_ = text;
  head_ = 0;
  scanned_ = 0;
}

QString DecodeCharCodes(const QString& text) {
  QString result;
  qsizetype pos = 0;
  for (qsizetype space; (space = text.indexOf(' ', pos)) >= 0; pos = space + 1) {
    // The leading decimal number of the part (0 when there is none).
    qsizetype i = pos;
    const bool negative = i < space && text.at(i) == '-';
    if (negative) ++i;
    qint64 code = 0;
    for (; i < space && text.at(i) >= '0' && text.at(i) <= '9' && code < 0x1000000; ++i)
      code = code * 10 + (text.at(i).unicode() - '0');
    if (negative) code = -code;
    if (code < 0) code += 0x10000;            // a double-byte code written as a signed 16-bit value
    if (code < 0 || code > 0xFFFF) continue;  // no character of the code page
    QByteArray bytes;
    if (code > 0xFF) bytes.append(static_cast<char>(code >> 8));
    bytes.append(static_cast<char>(code & 0xFF));
    const QString character = platform::DecodeCp932(bytes);
    // A code stands for one character: bytes that decode to anything else
    // (the "?" that marks no character, once per stray byte) add nothing.
    if (character.size() == 1 && (character != "?" || bytes == "?")) result += character;
  }
  return result + text.mid(pos);
}

QStringList SplitFields(const QString& body) {
  FieldReader reader(body);
  QStringList fields;
  while (!reader.IsEmpty()) fields << reader.Next();
  return fields;
}

}  // namespace marvane
