#pragma once
// Key filters of the profile and member-group boxes. While a box holds fewer
// characters than its limit it takes the characters of its kind, and Enter
// moves the focus on where the box allows it; at the limit every key but
// Backspace, select all, copy, cut and paste is dropped, Enter too. Entering a box selects its whole text.

class QLineEdit;

namespace marvane {

enum class BoxChars {
  Any,           // every character
  Alphanumeric,  // 0-9, A-Z, a-z
  Amount,        // 0-9 and "."
};

void LimitKeys(QLineEdit* box, int limit, BoxChars chars, bool enterMovesOn = true);

}  // namespace marvane
