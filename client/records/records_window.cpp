/*
 * Gives the records windows their look: TwipsRect turns a rectangle given in twips into pixels
 * through TwipsToPixels. MakeRecordsWindow sets the caption, makes the window a tool window with a
 * title bar, and fills its background with the given colour.
 */
#include "client/records/records_window.h"

#include <QWidget>

#include "client/records/ranking_layouts.h"

namespace marvane {

QRect TwipsRect(int left, int top, int width, int height) {
  return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

void MakeRecordsWindow(QWidget* window, const char* caption, QColor back) {
  window->setWindowTitle(QString::fromUtf8(caption));
  window->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  window->setAutoFillBackground(true);
  QPalette palette = window->palette();
  palette.setColor(QPalette::Window, back);
  window->setPalette(palette);
}

}  // namespace marvane
