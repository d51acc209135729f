#pragma once
// Block transfers between picture buffers (QImage, RGB32), with the raster
// operations that sprite drawing uses: a mask is ANDed in, the sprite ORed over it.

#include <QImage>

namespace platform {

enum class RasterOp { SrcCopy, SrcAnd, SrcPaint };

// A picture box's back buffer.
QImage MakePicture(int width, int height, QRgb fill = 0xFF000000);

void BitBlt(QImage& dst, int x, int y, int w, int h, const QImage& src, int sx, int sy, RasterOp op);
void StretchBlt(QImage& dst, int x, int y, int w, int h, const QImage& src, int sx, int sy, int sw, int sh,
                RasterOp op);

}  // namespace platform
