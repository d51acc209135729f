#pragma once
// Key filters of the boxes a member types into. A box takes the characters of
// its rule while it has room; Backspace, Tab, select all, copy, cut and paste
// always get through. Entering a box selects its whole text. A paste goes
// around the filter, so a send path refuses what the filter would not have
// let in (RefusePasted) before anything is built or sent.

#include <QString>
#include <functional>
#include <initializer_list>

#include "common/validation.h"

class QLineEdit;

namespace marvane {

struct BoxKeys {
  BoxRule rule;
  // What Enter does; when empty, Enter moves the focus on like Tab (or nothing, without enterMovesOn).
  std::function<void()> onEnter = {};
  bool enterMovesOn = true;
  // Enter works in a full box too, so a full box can still be left or confirmed; otherwise a
  // full box drops every key but Backspace.
  bool enterWhenFull = false;
};

void FilterKeys(QLineEdit* box, BoxKeys keys);

// The message for a text of the box (its own, or the trimmed one that is sent) that the box's key
// filter would not have let in; "" when it would, or when the box has no filter.
QString PastedRefusal(const QLineEdit* box, const QString& text);
// The message of the first box whose text its filter would not have let in, with the focus put into
// that box; "" when every box holds what its filter could have let in.
QString FirstPastedRefusal(std::initializer_list<QLineEdit*> boxes);
// Shows the first refusal as FirstPastedRefusal finds it; true when one was shown.
bool RefusePasted(std::initializer_list<QLineEdit*> boxes);

}  // namespace marvane
