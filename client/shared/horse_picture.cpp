/*
 * Composes one horse picture from the picture store's sheets in a fixed order: the body is copied
 * in, then head gear, number cloth, silks and cap are each laid over it. For every layer after the
 * body, a mask cell is ANDed in and the layer's cell is ORed over it, so a later layer covers an
 * earlier one. HorsePictureBox keeps the composed image and sets it as its pixmap after each draw.
 */
#include "client/shared/horse_picture.h"

#include <QPixmap>

#include "client/shared/frm_graph.h"
#include "client/shared/runner_sprites.h"
#include "common/resources.h"
#include "platform/blit.h"

namespace marvane {
namespace {

using platform::BitBlt;
using platform::RasterOp;

// A mask ANDed in, then its layer ORed over it; rows counted from 1.
void DrawLayer(QImage& target, QPoint at, QSize cell, const QImage& mask, int maskRow, const QImage& layer, int row) {
  // Sheets stack their cells vertically, so a 1-based row becomes a y offset: with 40-pixel cells,
  // row 3 starts at y = 80.
  BitBlt(target, at.x(), at.y(), cell.width(), cell.height(), mask, 0, (maskRow - 1) * cell.height(), RasterOp::SrcAnd);
  BitBlt(target, at.x(), at.y(), cell.width(), cell.height(), layer, 0, (row - 1) * cell.height(), RasterOp::SrcPaint);
}

}  // namespace

void DrawHorsePicture(QImage& target, const frmGraph& g, const HorseLook& look) {
  // The body replaces the whole picture; without one the picture starts blank, so no earlier horse shows.
  const bool body = OnSheet(look.body, kBodyCount);
  // A wrong size or format is replaced as well, so the body copy always fills a 110 x 70 RGB32
  // image.
  if (!body || target.size() != QSize(kHorsePictureW, kHorsePictureH) || target.format() != QImage::Format_RGB32)
    target = platform::MakePicture(kHorsePictureW, kHorsePictureH);
  if (body)
    BitBlt(target, 0, 0, kHorsePictureW, kHorsePictureH, g.picHR, 0, (look.body - 1) * kHorsePictureH,
           RasterOp::SrcCopy);
  if (OnSheet(look.headGear, kHeadGearCount))
    DrawLayer(target, {0, 10}, {60, 40}, g.picIHA, HeadGearMask[look.headGear], g.picHA, look.headGear);
  // The number cloth is always drawn, from the first cell of its sheet and its mask.
  DrawLayer(target, {40, 20}, {30, 30}, g.picINo, 1, g.picNo, 1);
  if (OnSheet(look.silks, kSilksCount)) {
    const int group = GetPicGroup(look.silks);
    // The group picks one of the four silks and cap sheets, and what is left after subtracting ten
    // per group is the row on that sheet.
    const int row = look.silks - 10 * group;
    DrawLayer(target, {20, 0}, {70, 50}, g.picIHC, 1, g.picHC[group], row);
    // The cap goes in after the silks, with the same row and the same top-left corner, so it
    // covers the top-left 40 x 40 of the silks.
    DrawLayer(target, {20, 0}, {40, 40}, g.picICH, 1, g.picCH[group], row);
  }
}

void DrawHorsePicture(QImage& target, const HorseLook& look) { DrawHorsePicture(target, *GraphStore().Get(), look); }

HorsePictureBox::HorsePictureBox(QWidget* parent) : QLabel(parent) {
  setObjectName(QStringLiteral("picHorse"));
  setFixedSize(kHorsePictureW, kHorsePictureH);
  // The box starts on a blank picture, so it shows something before its first Draw.
  picture_ = platform::MakePicture(kHorsePictureW, kHorsePictureH);
  Show();
}

void HorsePictureBox::Draw(const HorseLook& look) { Draw(look, *GraphStore().Get()); }

void HorsePictureBox::Draw(const HorseLook& look, const frmGraph& store) {
  DrawHorsePicture(picture_, store, look);
  Show();
}

void HorsePictureBox::Show() { setPixmap(QPixmap::fromImage(picture_)); }

}  // namespace marvane
