#pragma once
// Message framing shared by every program: a command code, then each field
// followed by "[^", then the end marker "{`". No length field, no escaping.

#include <QString>
#include <QStringList>
#include <optional>

namespace marvane {

inline const QString FieldTerminator = QStringLiteral("[^");
inline const QString MessageTerminator = QStringLiteral("{`");

// Builds a request. A field that holds a terminator would break the framing:
// the builder refuses it and the request is not sent.
class MessageBuilder {
 public:
  explicit MessageBuilder(const QString& code) { Add(code); }
  MessageBuilder& Add(const QString& field);
  MessageBuilder& Add(const char* field) { return Add(QString::fromUtf8(field)); }
  MessageBuilder& Add(qint64 number) { return Add(QString::number(number)); }
  MessageBuilder& Add(int number) { return Add(QString::number(number)); }
  MessageBuilder& Add(double number);
  bool Valid() const { return valid_; }
  // Code and fields with their terminators, without the end marker.
  std::optional<QString> Body() const;
  // The whole message with its end marker.
  std::optional<QString> Framed() const;

 private:
  QString text_;
  bool valid_ = true;
};

// Takes one field off the front of a message, the way the dispatcher and every
// reply handler read: "" for an empty field and for every call past the end.
// A field is there only with its terminator: a rest without one is a field cut
// off by the message's end, so it is missing ("", a fault) and the message ends
// there, and a handler that reads until nothing is left stops at it.
// Each call costs only the field it returns.
class FieldReader {
 public:
  FieldReader() = default;
  explicit FieldReader(QString message) : text_(std::move(message)) {}
  void Set(QString message) {
    text_ = std::move(message);
    pos_ = 0;
    faults_ = 0;
  }
  QString Next();
  QString Rest() const { return text_.mid(pos_); }
  bool IsEmpty() const { return pos_ >= text_.size(); }
  void Clear() { Set({}); }
  // Characters looked at in the search for terminators over the reader's
  // whole life: reading a message costs about its length, however it ends.
  qint64 Examined() const { return examined_; }
  // Fields asked for that the message did not hold, and fields a reader found
  // unreadable (MarkFault), since the message was set: a block read between two
  // looks at it is whole when the count did not move.
  int Faults() const { return faults_; }
  void MarkFault() { ++faults_; }

 private:
  QString text_;
  qsizetype pos_ = 0;
  qint64 examined_ = 0;
  int faults_ = 0;
};

// Text received on one connection and not yet taken off as messages.
// Taking a message off the front costs only that message: the buffer keeps a
// read position and remembers how far it has looked for the end marker.
class MessageBuffer {
 public:
  void Append(const QString& text) { data_ += text; }
  bool HasMessage() const;
  // The text before the first end marker, removed with the marker; nullopt when none.
  std::optional<QString> TakeMessage();
  qsizetype Size() const { return data_.size() - head_; }
  bool StartsWith(const QString& prefix) const;
  QString Text() const { return data_.mid(head_); }
  void SetText(const QString& text);
  void Clear() { SetText({}); }
  // Drops the unfinished message after the last end marker; complete messages stay.
  void DropUnfinished();

 private:
  qsizetype FindMarker() const;
  QString data_;
  qsizetype head_ = 0;
  mutable qsizetype scanned_ = 0;  // no marker starts before this offset
};

// Undoes the decimal character-code form: each space-terminated decimal code
// becomes one character of code page 932; what follows the last space stays.
QString DecodeCharCodes(const QString& text);

// Splits a whole message body into its fields (used by tools and tests).
QStringList SplitFields(const QString& body);

}  // namespace marvane
