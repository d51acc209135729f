/*
 * Block transfers on QImage buffers, done with QPainter. BitBlt is StretchBlt with equal source
 * and destination sizes, and each RasterOp maps to one composition mode.
 */
#include "blit.h"

#include <QPainter>

namespace platform {
namespace {

QPainter::CompositionMode Mode(RasterOp op) {
  switch (op) {
    case RasterOp::SrcAnd:
      return QPainter::RasterOp_SourceAndDestination;
    case RasterOp::SrcPaint:
      return QPainter::RasterOp_SourceOrDestination;
    case RasterOp::SrcCopy:
      break;
  }
  // SrcCopy, and any value outside the switch, replace the destination pixels with the source.
  return QPainter::CompositionMode_Source;
}

}  // namespace

QImage MakePicture(int width, int height, QRgb fill) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(fill);
  return image;
}

void BitBlt(QImage& dst, int x, int y, int w, int h, const QImage& src, int sx, int sy, RasterOp op) {
  StretchBlt(dst, x, y, w, h, src, sx, sy, w, h, op);
}

void StretchBlt(QImage& dst, int x, int y, int w, int h, const QImage& src, int sx, int sy, int sw, int sh,
                RasterOp op) {
  // An empty rectangle on either side, or a null image, draws nothing.
  if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0 || dst.isNull() || src.isNull()) return;
  QPainter p(&dst);
  p.setCompositionMode(Mode(op));
  p.drawImage(QRect(x, y, w, h), src, QRect(sx, sy, sw, sh));
}

}  // namespace platform
