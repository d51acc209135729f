#pragma once
// The look the records windows share: places given in twips, and a fixed
// tool window without control box over a plain background colour.

#include <QColor>
#include <QRect>

class QWidget;

namespace marvane {

QRect TwipsRect(int left, int top, int width, int height);
void MakeRecordsWindow(QWidget* window, const char* caption, QColor back);

}  // namespace marvane
