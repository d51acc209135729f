#pragma once
// Ini files with private-profile semantics: section and key names compare
// without case, a write changes its keys and keeps every other line byte for
// byte, and the file is CP932 on disk. A missing file reads as empty. Each
// write replaces the whole file at once (a new file beside it, renamed over
// it), so a reader or a kill mid-write finds the old file or the new one, and
// a file that is a link is never written through.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

class PrivateProfile {
 public:
  explicit PrivateProfile(QString path) : path_(std::move(path)) {}

  // The value, or fallback when the key is missing. maxBytes > 0 cuts the
  // value to fewer than maxBytes CP932 bytes, as a fixed read buffer does.
  QString ReadString(const QString& section, const QString& key, const QString& fallback = {}, int maxBytes = 0) const;
  std::optional<QString> Find(const QString& section, const QString& key) const;
  // Writes one key, creating the section or the file when needed. False when
  // the file could not be replaced; it then stays as it was.
  bool WriteString(const QString& section, const QString& key, const QString& value) const;
  // Writes several keys of one section in one replacement of the file.
  bool WriteStrings(const QString& section, const std::vector<std::pair<QString, QString>>& values) const;
  bool DeleteKey(const QString& section, const QString& key) const;
  // Removes the new copies that writes killed before their replacement left
  // beside the file. Nothing else goes: not the member's own copies of the
  // file, not a link of that name, nor its target.
  void RemoveWriteLeftovers() const;
  const QString& Path() const { return path_; }

 private:
  // A key and its new value; no value deletes the key.
  using Edit = std::pair<QString, std::optional<QString>>;
  bool Write(const QString& section, const std::vector<Edit>& edits) const;
  QString path_;
};

// Test seam: asked with the file's path just before a written file replaces the
// old one; false fails the write there, as a full disk or a kill would. Empty
// (the default) lets every replacement through.
void SetProfileReplaceCheck(std::function<bool(const QString& path)> check);

// Cuts text to fewer than maxBytes bytes of its CP932 form, never inside a character.
QString CutToBytes(const QString& text, int maxBytes);

}  // namespace platform
