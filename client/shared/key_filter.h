#pragma once
// Key filters of the login and registration boxes. A box takes keys while it
// has room; backspace, Enter and Tab always get through, so a full box can
// still be left or confirmed, and so do select all, copy, cut and paste. Entering a box selects its whole text.

#include <QString>
#include <functional>

class QLineEdit;

namespace marvane {

struct BoxKeys {
  // True while another character may go in.
  std::function<bool(const QString& text)> hasRoom;
  // Only 0-9, A-Z and a-z; otherwise every character.
  bool alphanumericOnly = true;
  // What Enter does; when empty, Enter moves the focus on like Tab.
  std::function<void()> onEnter;
};

void FilterKeys(QLineEdit* box, BoxKeys keys);

// Room of a box that holds at most the given number of characters.
std::function<bool(const QString&)> CharacterRoom(int characters);

}  // namespace marvane
