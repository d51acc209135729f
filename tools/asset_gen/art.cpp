/*
 * Builds the race sprites and tiles from a few painting helpers, and saves each picture as a BMP.
 * Cell paints a caller's outline and coloured picture into two scratch images, then thresholds the
 * outline's alpha to write an opaque picture on black and a black-on-white mask into the same cell
 * of each sheet. Fill, Limb and TinyNumber are meant to be called inside those painters to build
 * shapes.
 */
#include "art.h"

#include <QPainterPathStroker>

namespace art {

QImage Sheet(int w, int h, QRgb fill) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(fill);
  return image;
}

// Either sheet or mask may be null, so one call can write only a picture sheet or only a mask. The
// cell must lie inside each image that is given.
void Cell(QImage* sheet, QImage* mask, QRect cell, const Paint& shape, const Paint& colour) {
  QImage outline(cell.size(), QImage::Format_ARGB32_Premultiplied);
  QImage picture(cell.size(), QImage::Format_ARGB32_Premultiplied);
  outline.fill(Qt::transparent);
  picture.fill(Qt::black);
  // Each painter runs on a fresh antialiased QPainter with no pen, so only brush fills mark the
  // outline.
  for (auto [image, paint] : {std::pair{&outline, &shape}, std::pair{&picture, &colour}}) {
    QPainter p(image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    (*paint)(p);
  }
  for (int y = 0; y < cell.height(); ++y) {
    const QRgb* in = reinterpret_cast<const QRgb*>(outline.constScanLine(y));
    const QRgb* col = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    QRgb* out = sheet ? reinterpret_cast<QRgb*>(sheet->scanLine(cell.y() + y)) + cell.x() : nullptr;
    QRgb* m = mask ? reinterpret_cast<QRgb*>(mask->scanLine(cell.y() + y)) + cell.x() : nullptr;
    for (int x = 0; x < cell.width(); ++x) {
      // A pixel counts as inside when its outline alpha is at least 128, so half-covered edge
      // pixels go in and quarter-covered ones stay out.
      const bool inside = qAlpha(in[x]) >= 128;
      // OR-ing in 0xFF000000 forces full alpha on the picture's colour.
      if (out) out[x] = inside ? (col[x] | 0xFF000000) : 0xFF000000;
      if (m) m[x] = inside ? 0xFF000000 : 0xFFFFFFFF;
    }
  }
}

void Fill(QPainter& p, const QPainterPath& path, const QBrush& brush) { p.fillPath(path, brush); }

QPainterPath Limb(std::initializer_list<QPointF> points, double width) {
  QPainterPath line;
  bool first = true;
  for (const QPointF& pt : points) {
    if (first)
      line.moveTo(pt);
    else
      line.lineTo(pt);
    first = false;
  }
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setCapStyle(Qt::RoundCap);
  stroker.setJoinStyle(Qt::RoundJoin);
  // Returns the stroke's outline rather than the line, so the result can be filled like any other
  // shape. With no points the path is empty.
  return stroker.createStroke(line);
}

void TinyNumber(QPainter& p, QPoint centre, int number, const QColor& colour) {
  // Rows of each digit, three bits a row, top first.
  static constexpr int kGlyphs[10][5] = {
      {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
      {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
  };
  const QString digits = QString::number(number);
  // Each glyph is 3 wide with a 1-pixel gap, e.g. 14 gives 2 × 4 − 1 = 7 pixels, starting at
  // centre.x − 3.
  const int width = int(digits.size()) * 4 - 1;
  int x0 = centre.x() - width / 2;
  for (QChar ch : digits) {
    const int d = ch.digitValue();
    // Rows run from centre.y − 2 to centre.y + 2, and bit 0 tests mask 4, the leftmost column.
    for (int row = 0; row < 5; ++row)
      for (int bit = 0; bit < 3; ++bit)
        if (kGlyphs[d][row] & (4 >> bit)) p.fillRect(QRect(x0 + bit, centre.y() - 2 + row, 1, 1), colour);
    x0 += 4;
  }
}

void Save(const QImage& image, const QString& path) { image.save(path, "BMP"); }

}  // namespace art
