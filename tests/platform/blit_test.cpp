/*
 * Tests the raster operations of BitBlt and StretchBlt on small pictures, checking single pixels
 * after each blit.
 */
#include "platform/blit.h"

#include <gtest/gtest.h>

namespace {

using platform::BitBlt;
using platform::RasterOp;

TEST(Blit, MaskAndThenSpriteOrLeavesNoFringe) {
  QImage back = platform::MakePicture(4, 1, 0xFF336699);
  // Mask: black where the sprite stands, white where the background shows.
  QImage mask = platform::MakePicture(4, 1, 0xFFFFFFFF);
  mask.setPixel(1, 0, 0xFF000000);
  mask.setPixel(2, 0, 0xFF000000);
  // Sprite: black outside its shape, colour inside.
  QImage sprite = platform::MakePicture(4, 1, 0xFF000000);
  sprite.setPixel(1, 0, 0xFFFF0000);
  sprite.setPixel(2, 0, 0xFF00FF00);
  // SrcAnd keeps the background under white mask pixels and blackens it under black ones: pixel 1
  // becomes 0xFF336699 AND 0xFF000000 = 0xFF000000.
  BitBlt(back, 0, 0, 4, 1, mask, 0, 0, RasterOp::SrcAnd);
  // SrcPaint ORs the sprite in, so black sprite pixels leave the background as it is and the
  // blackened pixels take the sprite's colour: 0xFF000000 OR 0xFFFF0000 = 0xFFFF0000.
  BitBlt(back, 0, 0, 4, 1, sprite, 0, 0, RasterOp::SrcPaint);
  EXPECT_EQ(back.pixel(0, 0), 0xFF336699u);
  EXPECT_EQ(back.pixel(1, 0), 0xFFFF0000u);
  EXPECT_EQ(back.pixel(2, 0), 0xFF00FF00u);
  EXPECT_EQ(back.pixel(3, 0), 0xFF336699u);
}

TEST(Blit, CopyAndStretchTakeTheSourceRectangle) {
  QImage src = platform::MakePicture(2, 1);
  src.setPixel(1, 0, 0xFF0000FF);
  QImage dst = platform::MakePicture(4, 2, 0xFFFFFFFF);
  // The source rectangle is the single pixel at (1,0), so every destination pixel comes out blue.
  platform::StretchBlt(dst, 0, 0, 4, 2, src, 1, 0, 1, 1, RasterOp::SrcCopy);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(dst.pixel(x, 1), 0xFF0000FFu);
  platform::BitBlt(dst, 3, 0, 5, 5, src, 0, 0, RasterOp::SrcCopy);  // clipped, no overrun
  // Pixel (3,0) receives source pixel (0,0), which is left at MakePicture's default fill that this
  // test expects to be opaque black.
  EXPECT_EQ(dst.pixel(3, 0), 0xFF000000u);
}

}  // namespace
