#pragma once
// Modal display. A modal window runs a nested event loop that lets socket
// events and timers go on; hiding or closing the window ends the loop.
// Every modal window and message box of the programs goes through ShowModal,
// so tests can script what happens while a window is up. The depth is
// deliberately process-wide: it follows the nested loops and is back at 0 once
// they have ended; the script is a test's, which clears it in its tear-down.

#include <QWidget>
#include <functional>

namespace platform {

// Shows the window and returns once it is hidden or destroyed.
void ShowModal(QWidget* window);

// Lets waiting events run once (socket arrivals, timers).
void DoEvents();

// Test seam: called inside the nested loop, just after a modal window is shown.
using ModalScript = std::function<void(QWidget* window)>;
void SetModalScript(ModalScript script);
// Number of modal windows up right now.
int ModalDepth();

}  // namespace platform
