/*
 * Turns received texts into lines for the main window's notice list, and outgoing texts into CR LF
 * form. CleanMessageText normalises breaks and strips control characters, MessageLines splits the
 * result and indents continuation lines, and AddMessageLines appends them and trims the list to
 * kMaxNoticeLines.
 */
#include "client/main/chat_lines.h"

#include <QListWidget>

#include "client/main/frm_main_scr.h"
#include "client/state/client_state.h"
#include "common/texts.h"

namespace marvane {

QString CleanMessageText(const QString& text) {
  QString clean;
  clean.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\r') {
      clean += u'\n';
      // A CR directly followed by LF yields one break, not two.
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else if (c == u'\n') {
      clean += u'\n';
    } else if (c.category() != QChar::Other_Control && c != QChar::LineSeparator && c != QChar::ParagraphSeparator) {
      clean += c;
    }
  }
  return clean;
}

QStringList MessageLines(const QString& sender, const QString& text, qint16 language) {
  const QString name = CleanMessageText(sender).remove(u'\n');
  // Five is the length of "  :  "; with sender "Taro" in mode 0, continuation lines start at
  // column 9, under the text.
  const qsizetype indent = (language == 1 ? 2 * name.size() : name.size()) + 5;
  QStringList parts = CleanMessageText(text).split(u'\n');
  if (parts.size() > 1 && parts.back().isEmpty()) parts.removeLast();
  QStringList lines{name + QStringLiteral("  :  ") + parts.front()};
  for (qsizetype i = 1; i < parts.size(); ++i) lines << QString(indent, u' ') + parts[i];
  return lines;
}

void AddMessageLines(const QString& sender, const QString& text) {
  frmMainScr* main = MainScr().IfLoaded();
  if (!main) return;
  QListWidget* list = main->lstMsgBox;
  list->addItems(MessageLines(sender, text, State().LanguageMode));
  while (list->count() > kMaxNoticeLines) delete list->takeItem(0);
  list->setCurrentRow(list->count() - 1);
}

QString WithCrLf(const QString& typed) {
  QString text = typed;
  // Breaks become LF first so an existing CR LF does not turn into CR CR LF; "a\r\nb\rc" ends as
  // "a\r\nb\r\nc".
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  return text.replace(u'\n', QStringLiteral("\r\n"));
}

}  // namespace marvane
