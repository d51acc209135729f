#include "client/shared/key_filter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "common/selection.h"
#include "common/texts.h"

namespace marvane {
namespace {

bool IsAlphanumeric(QChar c) {
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

class KeyFilter : public QObject {
 public:
  KeyFilter(QLineEdit* box, BoxKeys keys) : QObject(box), box_(box), keys_(std::move(keys)) {}

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) {
      SelectAllText(box_);
      return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (IsEditShortcut(*key)) return false;
    switch (key->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        Enter();
        return true;
      case Qt::Key_Backspace:
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
        return false;
      default:
        break;
    }
    const QString text = key->text();
    if (text.isEmpty()) return false;  // moving keys type nothing
    return !Accepts(text);
  }

 private:
  bool Accepts(const QString& text) const {
    if (!keys_.hasRoom(box_->text())) return false;
    for (const QChar c : text)
      if (!c.isPrint() || (keys_.alphanumericOnly && !IsAlphanumeric(c))) return false;
    return true;
  }

  void Enter() {
    if (keys_.onEnter) {
      keys_.onEnter();
      return;
    }
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(box_, &tab);
  }

  QLineEdit* box_;
  BoxKeys keys_;
};

}  // namespace

void FilterKeys(QLineEdit* box, BoxKeys keys) { box->installEventFilter(new KeyFilter(box, std::move(keys))); }

std::function<bool(const QString&)> CharacterRoom(int characters) {
  return [characters](const QString& text) { return text.size() < characters; };
}

}  // namespace marvane
