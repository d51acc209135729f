#include "private_profile.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cstdio>
#include <vector>

#include "platform/cp932.h"
#include "platform/links.h"

namespace platform {
namespace {

std::function<bool(const QString&)>& ReplaceCheck() {
  static std::function<bool(const QString&)> check;
  return check;
}

struct Line {
  QByteArray raw;   // without its line break
  QString section;  // set on a section header
  QString key;      // set on a key line
  QString value;
};

struct IniFile {
  std::vector<Line> lines;
  QByteArray eol = "\r\n";
  bool endsWithBreak = true;
};

QString Unquote(QString v) {
  v = v.trimmed();
  if (v.size() >= 2 && ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\'')))
    v = v.mid(1, v.size() - 2);
  return v;
}

IniFile Load(const QString& path) {
  IniFile ini;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return ini;
  const QByteArray data = f.readAll();
  if (data.isEmpty()) return ini;
  if (!data.contains("\r\n") && data.contains('\n')) ini.eol = "\n";
  ini.endsWithBreak = data.endsWith('\n');
  QList<QByteArray> raws = data.split('\n');
  if (ini.endsWithBreak) raws.removeLast();
  for (QByteArray raw : raws) {
    if (raw.endsWith('\r')) raw.chop(1);
    Line line{raw, {}, {}, {}};
    const QString text = DecodeCp932(raw).trimmed();
    if (text.startsWith('[')) {
      const int close = text.indexOf(']');
      line.section = (close > 0 ? text.mid(1, close - 1) : text.mid(1)).trimmed();
      if (line.section.isEmpty()) line.section = QStringLiteral(" ");
    } else if (const int eq = text.indexOf('='); eq > 0 && !text.startsWith(';')) {
      line.key = text.left(eq).trimmed();
      line.value = Unquote(text.mid(eq + 1));
    }
    ini.lines.push_back(std::move(line));
  }
  return ini;
}

// A write's new copy is made beside the file under a name that only these
// programs give: a member's own copies (a backup beside the file, say) never
// match it, so the clean-up of killed writes can take every match.
const QString kNewCopyPrefix = QStringLiteral(".marvane-new-");
constexpr int kNewCopyTag = 6;  // letters or digits that tell copies apart

QString NewCopyName(const QString& fileName) {
  static const QString kTagCharacters =
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
  QString tag;
  for (int i = 0; i < kNewCopyTag; ++i)
    tag += kTagCharacters.at(QRandomGenerator::global()->bounded(static_cast<int>(kTagCharacters.size())));
  return kNewCopyPrefix + fileName + '.' + tag;
}

// Opens a new copy of the file, never one that exists (nor a link planted under its name).
bool OpenNewCopy(const QString& path, QFile& copy) {
  const QFileInfo target(path);
  for (int attempt = 0; attempt < 100; ++attempt) {
    copy.setFileName(target.dir().filePath(NewCopyName(target.fileName())));
    if (copy.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      if (target.exists()) copy.setPermissions(QFile::permissions(path));
      return true;
    }
    if (!QFileInfo::exists(copy.fileName()) && !QFileInfo(copy.fileName()).isSymLink()) return false;
  }
  return false;
}

// Writes the data to a new copy and renames it over the file, so a reader or
// a kill mid-write finds the old file or the new one, never half of it.
bool ReplaceFile(const QString& path, const QByteArray& data) {
  QFile copy;
  if (!OpenNewCopy(path, copy)) return false;
  const bool written = copy.write(data) == data.size() && copy.flush() && ::fsync(copy.handle()) == 0;
  copy.close();
  const auto& check = ReplaceCheck();
  if (!written || (check && !check(path)) ||
      std::rename(QFile::encodeName(copy.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
    copy.remove();
    return false;
  }
  return true;
}

bool Same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Index range [begin, end) of the section's lines after its header; begin = -1 when absent.
std::pair<int, int> SectionRange(const IniFile& ini, const QString& section) {
  const int n = static_cast<int>(ini.lines.size());
  for (int i = 0; i < n; ++i) {
    if (!Same(ini.lines[i].section, section)) continue;
    int end = i + 1;
    while (end < n && ini.lines[end].section.isEmpty()) ++end;
    return {i + 1, end};
  }
  return {-1, -1};
}

// Sets the key of the section to the value (adding the section or the key
// when missing) or, with no value, deletes it. False when nothing changed.
bool Apply(IniFile& ini, const QString& section, const QString& key, const std::optional<QString>& value) {
  auto [begin, end] = SectionRange(ini, section);
  for (int i = begin; begin >= 0 && i < end; ++i) {
    if (!Same(ini.lines[i].key, key)) continue;
    if (value)
      ini.lines[i] = Line{EncodeCp932(key + '=' + *value), {}, key, *value};
    else
      ini.lines.erase(ini.lines.begin() + i);
    return true;
  }
  if (!value) return false;
  if (begin < 0) {
    ini.lines.push_back(Line{EncodeCp932('[' + section + ']'), section, {}, {}});
    begin = end = static_cast<int>(ini.lines.size());
  }
  int at = end;
  while (at > begin && ini.lines[at - 1].raw.trimmed().isEmpty()) --at;  // before trailing blank lines
  ini.lines.insert(ini.lines.begin() + at, Line{EncodeCp932(key + '=' + *value), {}, key, *value});
  return true;
}

}  // namespace

QString CutToBytes(const QString& text, int maxBytes) {
  if (maxBytes <= 0) return text;
  QString out;
  int bytes = 0;
  for (int i = 0; i < text.size(); ++i) {
    const int len = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
    const QString unit = text.mid(i, len);
    const int ub = Cp932Length(unit);
    if (bytes + ub > maxBytes - 1) break;
    bytes += ub;
    out += unit;
    i += len - 1;
  }
  return out;
}

std::optional<QString> PrivateProfile::Find(const QString& section, const QString& key) const {
  const IniFile ini = Load(path_);
  const auto [begin, end] = SectionRange(ini, section);
  for (int i = begin; begin >= 0 && i < end; ++i)
    if (Same(ini.lines[i].key, key)) return ini.lines[i].value;
  return std::nullopt;
}

QString PrivateProfile::ReadString(const QString& section, const QString& key, const QString& fallback,
                                   int maxBytes) const {
  return CutToBytes(Find(section, key).value_or(fallback), maxBytes);
}

bool PrivateProfile::WriteString(const QString& section, const QString& key, const QString& value) const {
  return Write(section, {{key, value}});
}

bool PrivateProfile::WriteStrings(const QString& section,
                                  const std::vector<std::pair<QString, QString>>& values) const {
  std::vector<Edit> edits;
  for (const auto& [key, value] : values) edits.emplace_back(key, value);
  return Write(section, edits);
}

bool PrivateProfile::DeleteKey(const QString& section, const QString& key) const {
  return Write(section, {{key, std::nullopt}});
}

bool PrivateProfile::Write(const QString& section, const std::vector<Edit>& edits) const {
  if (IsLink(path_)) return false;
  IniFile ini = Load(path_);
  bool changed = false;
  for (const auto& [key, value] : edits) changed = Apply(ini, section, key, value) || changed;
  if (!changed) return true;  // deleting keys that are not there
  QByteArray out;
  for (size_t i = 0; i < ini.lines.size(); ++i) {
    out += ini.lines[i].raw;
    if (i + 1 < ini.lines.size() || ini.endsWithBreak) out += ini.eol;
  }
  return ReplaceFile(path_, out);
}

void PrivateProfile::RemoveWriteLeftovers() const {
  const QFileInfo file(path_);
  const QRegularExpression leftover('^' + QRegularExpression::escape(kNewCopyPrefix + file.fileName()) +
                                    QStringLiteral("\\.[A-Za-z0-9]{%1}$").arg(kNewCopyTag));
  const QFileInfoList entries = file.dir().entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
  for (const QFileInfo& entry : entries)
    if (leftover.match(entry.fileName()).hasMatch() && !IsLink(entry.filePath())) QFile::remove(entry.filePath());
}

void SetProfileReplaceCheck(std::function<bool(const QString& path)> check) { ReplaceCheck() = std::move(check); }

}  // namespace platform
