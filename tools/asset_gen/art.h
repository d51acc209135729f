#pragma once
// Helpers of the race pictures: every sprite is drawn once as a shape, and its
// picture (on black) and its mask (black on white) are both cut from that one
// drawing, so the AND/OR composition leaves no fringe.

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <functional>

namespace art {

using Paint = std::function<void(QPainter&)>;

// An RGB32 sheet filled with one colour.
QImage Sheet(int w, int h, QRgb fill);

// Draws one cell into the sheet and/or the mask: `shape` paints the outline
// (any opaque colour), `colour` the coloured picture. Pixels covered at least
// half by the outline take the colour, all others stay black; the mask is
// black exactly there and white elsewhere.
void Cell(QImage* sheet, QImage* mask, QRect cell, const Paint& shape, const Paint& colour);

// Fills a path in both the outline and the picture: the common case.
void Fill(QPainter& p, const QPainterPath& path, const QBrush& brush);

// A thick line with round ends, as a fillable outline.
QPainterPath Limb(std::initializer_list<QPointF> points, double width);

// A tiny 3 x 5 pixel digit font for the course-map numbers.
void TinyNumber(QPainter& p, QPoint centre, int number, const QColor& colour);

void Save(const QImage& image, const QString& path);

}  // namespace art

// The race pictures: track tiles, sprite sheets and the race window's pictures.
void WriteTrackPictures(const QString& graphics);
void WriteRunnerSheets(const QString& raceFolder);
// The strip of the forty silks designs that the profile windows show.
void WriteSilksStrip(const QString& graphics);
void WriteRaceWindowPictures(const QString& raceFolder);
