/*
 * Gives each line box a key filter, kept as a child object of the box so it is destroyed with it.
 * The filter drops or passes each key press by the box's rule and selects all text when the box
 * takes focus. PastedRefusal finds that same filter again among the box's children and checks
 * whole texts with its rule, for text that arrived by paste.
 */
#include "client/shared/key_filter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "client/state/client_state.h"
#include "common/msg_box.h"
#include "common/selection.h"

namespace marvane {
namespace {

class KeyFilter : public QObject {
 public:
  KeyFilter(QLineEdit* box, BoxKeys keys) : QObject(box), box_(box), keys_(std::move(keys)) {}

  const BoxRule& Rule() const { return keys_.rule; }

  // Returning true drops the event; returning false lets the box handle it as usual.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) {
      SelectAllText(box_);
      // False, so the box still takes the focus.
      return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Edit shortcuts pass before the room check, so a full box can still be copied from or pasted
    // into.
    if (IsEditShortcut(*key)) return false;
    switch (key->key()) {
      case Qt::Key_Backspace:
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
        return false;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        // Enter never reaches the box; it acts only when the box has room or enterWhenFull is set.
        if (keys_.enterWhenFull || BoxHasRoom(keys_.rule, box_->text())) Enter();
        return true;
      default:
        break;
    }
    const QString text = key->text();
    if (text.isEmpty()) return false;  // moving keys type nothing
    // A key is dropped when the box is full, or when any character of its text is one the rule
    // refuses; every character must pass, even when one key types several.
    return !BoxHasRoom(keys_.rule, box_->text()) ||
           !std::all_of(text.begin(), text.end(), [this](QChar c) { return BoxTakes(keys_.rule.chars, c); });
  }

 private:
  void Enter() {
    if (keys_.onEnter) {
      keys_.onEnter();
      return;
    }
    if (!keys_.enterMovesOn) return;
    // The Tab sent here passes through this same filter, which lets Tab through, so the box moves
    // the focus on.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(box_, &tab);
  }

  QLineEdit* box_;
  BoxKeys keys_;
};

// Returns the first filter among the box's children; nullptr when FilterKeys was never called for
// this box.
const KeyFilter* FilterOf(const QLineEdit* box) {
  for (const QObject* child : box->children())
    if (const auto* filter = dynamic_cast<const KeyFilter*>(child)) return filter;
  return nullptr;
}

}  // namespace

void FilterKeys(QLineEdit* box, BoxKeys keys) { box->installEventFilter(new KeyFilter(box, std::move(keys))); }

QString PastedRefusal(const QLineEdit* box, const QString& text) {
  const KeyFilter* filter = FilterOf(box);
  return filter ? CheckBoxText(text, filter->Rule(), State().LanguageMode) : QString();
}

QString FirstPastedRefusal(std::initializer_list<QLineEdit*> boxes) {
  for (QLineEdit* box : boxes) {
    if (QString refusal = PastedRefusal(box, box->text()); !refusal.isEmpty()) {
      // Only the first failing box gets the focus; the boxes after it are not checked.
      box->setFocus();
      return refusal;
    }
  }
  return {};
}

bool RefusePasted(std::initializer_list<QLineEdit*> boxes) {
  const QString refusal = FirstPastedRefusal(boxes);
  if (refusal.isEmpty()) return false;
  ShowMsgBox(refusal, 0);
  return true;
}

}  // namespace marvane
