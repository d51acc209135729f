/*
 * Limits what a line edit accepts, by installing on the box a filter that it parents, so the
 * filter lives as long as the box. The filter sees each key press before the box does. It selects
 * the whole text on focus, lets edit shortcuts, Backspace and Tab through, drops any typed key
 * once the text is at the limit, turns Enter into a Tab press where allowed, and drops a key whose
 * text holds any character outside the box's kind.
 */
#include "client/shared/box_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "common/selection.h"

namespace marvane {
namespace {

bool Takes(BoxChars chars, QChar c) {
  switch (chars) {
    case BoxChars::Any:
      return c.isPrint();
    case BoxChars::Alphanumeric:
      return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    case BoxChars::Amount:
      return (c >= u'0' && c <= u'9') || c == u'.';
  }
  return false;
}

class LimitFilter : public QObject {
 public:
  LimitFilter(QLineEdit* box, int limit, BoxChars chars, bool enterMovesOn)
      : QObject(box), box_(box), limit_(limit), chars_(chars), enterMovesOn_(enterMovesOn) {}

  bool eventFilter(QObject*, QEvent* event) override {
    // Falls through and returns false, so the box still takes its focus.
    if (event->type() == QEvent::FocusIn) SelectAllText(box_);
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (IsEditShortcut(*key)) return false;
    if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const QString text = key->text();
    if (!enter && text.isEmpty()) return false;  // moving keys type nothing
    // Counts the whole text, not the selection: at the limit, typing over selected text is dropped
    // as well.
    if (box_->text().size() >= limit_) return true;
    if (enter) {
      if (enterMovesOn_) {
        // The Tab sent to the box passes through this same filter, which lets Tab through, so the
        // box's focus moves on.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(box_, &tab);
      }
      return true;
    }
    // True drops the key: in an Amount box, text "1a" fails on "a" and neither character is typed.
    return !std::all_of(text.begin(), text.end(), [this](QChar c) { return Takes(chars_, c); });
  }

 private:
  QLineEdit* box_;
  int limit_;
  BoxChars chars_;
  bool enterMovesOn_;
};

}  // namespace

void LimitKeys(QLineEdit* box, int limit, BoxChars chars, bool enterMovesOn) {
  box->installEventFilter(new LimitFilter(box, limit, chars, enterMovesOn));
}

}  // namespace marvane
