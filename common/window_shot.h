#pragma once
// `--window-shot FILE` on a program's command line: a picture of its window
// once the window has stood for a moment, saved to FILE, and the program ends.

#include <QStringList>
#include <QWidget>

namespace marvane {

// Arms the picture when the switch is given; returns whether it was.
bool ShotWindowOnSwitch(QWidget* window, const QStringList& arguments);

}  // namespace marvane
