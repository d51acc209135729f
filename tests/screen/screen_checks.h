#pragma once
// Checks that read a window as the member sees it, at the window's own size:
// every text shows whole in its control, no visible control lies under
// another, no list's columns run past its view (the last ones hidden behind a
// scroll bar), no picture control is blank, every menu of a menu bar is drawn
// (none folded behind the overflow button), and text stands out from its
// ground by a contrast of 4.5 to 1 or more. Each check returns one line per
// finding, naming the control by its text or class and place.

#include <QColor>
#include <QStringList>
#include <QWidget>
#include <string>

namespace screentest {

QStringList CutTexts(QWidget* window);
QStringList Overlaps(QWidget* window);
QStringList WideGrids(QWidget* window);
QStringList BlankPictures(QWidget* window);
QStringList HiddenMenus(QWidget* window);
QStringList LowContrast(QWidget* window);

// Every finding of every check; the window is shown and laid out first.
QStringList ScreenFindings(QWidget* window);

// Expects no finding on the window.
void ExpectReadable(QWidget* window);

// A test name made of the case's name (letters and digits, the rest "_").
std::string CaseName(const char* name);

}  // namespace screentest
