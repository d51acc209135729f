#pragma once
// Finds widgets that interpret text from a server, a peer or a member as
// markup: a label or a tooltip whose text, rendered as Qt renders it, no
// longer shows the markup it was given.

#include <QApplication>
#include <QLabel>
#include <QStringList>
#include <QTextDocument>
#include <QWidget>

namespace testsupport {

// Markup of three kinds around a word that marks where it went.
inline const QString kMarkupWord = QStringLiteral("MARKUPWORD");
inline const QString kMarkup =
    QStringLiteral("<img src=\"x.png\"><a href=\"http://x\">") + kMarkupWord + QStringLiteral("</a><b>!</b>");

// What the member sees of a text shown as rich text when Qt takes it for rich text.
inline QString Rendered(const QString& text, bool rich) {
  if (!rich) return text;
  QTextDocument document;
  document.setHtml(text);
  return document.toPlainText();
}

// Every visible text of every widget that holds the marked word but not the
// whole markup as it was sent: "objectName: text" for each.
inline QStringList WidgetsShowingMarkup() {
  QStringList found;
  const auto check = [&found](const QWidget* widget, const QString& text, bool rich) {
    const QString seen = Rendered(text, rich);
    if (seen.contains(kMarkupWord) && !seen.contains(kMarkup))
      found << widget->metaObject()->className() + QStringLiteral(" ") + widget->objectName() + ": " + text;
  };
  for (const QWidget* widget : QApplication::allWidgets()) {
    const QString tip = widget->toolTip();
    check(widget, tip, Qt::mightBeRichText(tip));
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
      const Qt::TextFormat format = label->textFormat();
      const bool rich = format == Qt::RichText || format == Qt::MarkdownText ||
                        (format == Qt::AutoText && Qt::mightBeRichText(label->text()));
      check(widget, label->text(), rich);
    }
  }
  return found;
}

}  // namespace testsupport
