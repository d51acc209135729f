#pragma once
// Select all, copy, cut and paste, pressed as a keyboard sends them (the key
// with Ctrl and its control character as text) into a text box that holds a
// given text, often a full one: which of the four did not do their work; and
// a paste of a text, as a member makes one.

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>

namespace testsupport {

inline void PressCtrl(QWidget* box, Qt::Key key) {
  const QString text(QChar(static_cast<char16_t>(key - Qt::Key_A + 1)));
  QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier, text);
  QCoreApplication::sendEvent(box, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier, text);
  QCoreApplication::sendEvent(box, &release);
}

// Puts the text into the box as a member's paste does (Ctrl+V, around the key filter), in
// place of what it held.
inline void Paste(QWidget* box, const QString& text) {
  QApplication::clipboard()->setText(text);
  box->setFocus();
  PressCtrl(box, Qt::Key_A);
  PressCtrl(box, Qt::Key_V);
}

// The names of the keys that failed, in the order tried: Ctrl+A selects the
// whole text, Ctrl+C copies it, Ctrl+X takes it out, Ctrl+V puts it back.
inline QStringList BrokenEditKeys(QWidget* box, const QString& text) {
  auto* line = qobject_cast<QLineEdit*>(box);
  auto* plain = qobject_cast<QPlainTextEdit*>(box);
  if (!line && !plain) return {"not a text box"};
  const auto content = [&] { return line ? line->text() : plain->toPlainText(); };
  const auto selected = [&] { return line ? line->selectedText() : plain->textCursor().selectedText(); };
  if (line)
    line->setText(text), line->deselect();
  else
    plain->setPlainText(text), plain->moveCursor(QTextCursor::End);
  box->setFocus();
  QStringList broken;
  QApplication::clipboard()->setText(QStringLiteral("(clipboard before)"));
  PressCtrl(box, Qt::Key_A);
  if (selected() != text) broken << "Ctrl+A";
  PressCtrl(box, Qt::Key_C);
  if (QApplication::clipboard()->text() != text) broken << "Ctrl+C";
  QApplication::clipboard()->setText(QStringLiteral("(clipboard before)"));
  PressCtrl(box, Qt::Key_A);
  PressCtrl(box, Qt::Key_X);
  if (!content().isEmpty() || QApplication::clipboard()->text() != text) broken << "Ctrl+X";
  QApplication::clipboard()->setText(text);
  if (line)
    line->clear();
  else
    plain->clear();
  PressCtrl(box, Qt::Key_V);
  if (content() != text) broken << "Ctrl+V";
  return broken;
}

}  // namespace testsupport
