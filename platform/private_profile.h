#pragma once
// Ini files with private-profile semantics: section and key names compare
// without case, a write changes one key and keeps every other line byte for
// byte, and the file is CP932 on disk. A missing file reads as empty.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

class PrivateProfile {
 public:
  explicit PrivateProfile(QString path) : path_(std::move(path)) {}

  // The value, or fallback when the key is missing. maxBytes > 0 cuts the
  // value to fewer than maxBytes CP932 bytes, as a fixed read buffer does.
  QString ReadString(const QString& section, const QString& key, const QString& fallback = {}, int maxBytes = 0) const;
  std::optional<QString> Find(const QString& section, const QString& key) const;
  // Writes one key, creating the section or the file when needed.
  bool WriteString(const QString& section, const QString& key, const QString& value) const;
  bool DeleteKey(const QString& section, const QString& key) const;
  const QString& Path() const { return path_; }

 private:
  bool Write(const QString& section, const QString& key, const QString* value) const;
  QString path_;
};

// Cuts text to fewer than maxBytes bytes of its CP932 form, never inside a character.
QString CutToBytes(const QString& text, int maxBytes);

}  // namespace platform
