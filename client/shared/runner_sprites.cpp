/*
 * Composes a race's two runner strips, one of sprites and one of masks, each 14 runner rows by 15
 * frame columns. BuildRunnerSprites fills both afresh, then for each runner and frame
 * ComposeRunnerLayer lays the layers onto the sprite and ComposeRunnerMask builds the matching
 * mask from the same poses and shown layers. Owner names are ORed on only after a runner's frames
 * are composed.
 */
#include "client/shared/runner_sprites.h"

#include <QPainter>

#include "client/shared/frm_graph.h"
#include "common/resources.h"
#include "common/texts.h"
#include "common/window_style.h"
#include "platform/blit.h"
#include "platform/cp932.h"

namespace marvane {

using platform::BitBlt;
using platform::RasterOp;

// The sheet column of each layer in each frame; frame 7, for one, takes body column 5, head-gear
// and jockey column 6, cloth and cap column 3.
const std::array<FramePoses, kFrames + 1> kFramePoses = {{
    {0, 0, 0, 0, 0},
    {1, 1, 1, 1, 1},
    {2, 2, 2, 2, 1},
    {3, 3, 3, 3, 2},
    {4, 4, 4, 4, 1},
    {1, 1, 1, 1, 1},
    {2, 5, 5, 2, 2},
    {5, 6, 6, 3, 3},
    {4, 7, 7, 4, 1},
    {1, 1, 8, 1, 1},
    {2, 5, 9, 2, 2},
    {6, 6, 10, 3, 3},
    {4, 7, 11, 4, 1},
    {7, 8, 12, 2, 1},
    {8, 9, 2, 2, 1},
    {9, 10, 13, 2, 4},
}};

namespace {

// Layer places inside a frame.
constexpr QPoint kMarkerAt(70, 0), kHeadGearAt(0, 10), kJockeyAt(20, 0), kClothAt(40, 20), kCapAt(20, 0),
    kNameAt(60, 15);
// Each place plus its size stays inside the 110 x 70 frame: the name at (60, 15) with 50 x 17 ends
// at the frame's right edge, x 110.
constexpr QSize kMarker(20, 20), kHeadGear(60, 40), kJockey(70, 50), kCloth(30, 30), kCap(40, 40), kName(50, 17);

// One layer: AND its mask cell, then OR its picture cell, at its place in the frame.
void Layer(QImage& strip, QPoint frame, QPoint at, QSize size, const QImage& mask, QPoint maskCell,
           const QImage& picture, QPoint cell) {
  // AND comes first so the mask cuts the layer's outline out of what lies below; ORed after it,
  // the picture fills that outline, while the other order would let the mask cut into the picture
  // too.
  const QPoint to = frame + at;
  BitBlt(strip, to.x(), to.y(), size.width(), size.height(), mask, maskCell.x(), maskCell.y(), RasterOp::SrcAnd);
  BitBlt(strip, to.x(), to.y(), size.width(), size.height(), picture, cell.x(), cell.y(), RasterOp::SrcPaint);
}

// The cell (c, r) of a sheet with cells of the size.
QPoint CellAt(int c, int r, QSize size) { return {(c - 1) * size.width(), (r - 1) * size.height()}; }

// Which layers of a runner lie on their sheets. A picture number outside its
// sheet leaves that layer (picture and mask) out; the others are still drawn.
struct LayersShown {
  bool body, headGear, jockey, cap;
};

LayersShown LayersOf(const RunnerLook& look) {
  return {OnSheet(look.HRIndex, kBodyCount), OnSheet(look.HAIndex, kHeadGearCount), OnSheet(look.HCIndex, kSilksCount),
          OnSheet(look.CHIndex, kSilksCount)};
}

// Layers go on in this order, each later one over the earlier. The cloth has no sheet check and is
// always drawn from runner r's row of the number sheet.
void ComposeRunnerLayer(RunnerStrips& strips, const frmGraph& g, const RunnerLook& look, int r, int f, bool own) {
  const FramePoses& pose = kFramePoses[f];
  const LayersShown shown = LayersOf(look);
  const QPoint frame = CellAt(f, r, {kSpriteW, kSpriteH});
  QImage& strip = strips.picHorseRun;
  // The body is copied, not masked, so it replaces the whole frame; left out, the frame keeps the
  // strip's black fill.
  if (shown.body)
    BitBlt(strip, frame.x(), frame.y(), kSpriteW, kSpriteH, g.picHR, (pose.body - 1) * kSpriteW,
           (look.HRIndex - 1) * kSpriteH, RasterOp::SrcCopy);
  if (own) Layer(strip, frame, kMarkerAt, kMarker, g.picInvPlayer, {0, 0}, g.picPlayer, {0, 0});
  if (shown.headGear)
    Layer(strip, frame, kHeadGearAt, kHeadGear, g.picIHA, CellAt(pose.headGear, HeadGearMask[look.HAIndex], kHeadGear),
          g.picHA, CellAt(pose.headGear, look.HAIndex, kHeadGear));
  if (shown.jockey) {
    // The design's group picks the silks sheet, and its row there is its number less ten per
    // group.
    const int silks = GetPicGroup(look.HCIndex);
    Layer(strip, frame, kJockeyAt, kJockey, g.picIHC, CellAt(pose.jockey, 1, kJockey), g.picHC[silks],
          CellAt(pose.jockey, look.HCIndex - 10 * silks, kJockey));
  }
  Layer(strip, frame, kClothAt, kCloth, g.picINo, CellAt(pose.cloth, 1, kCloth), g.picNo,
        CellAt(pose.cloth, r, kCloth));
  if (shown.cap) {
    const int cap = GetPicGroup(look.CHIndex);
    Layer(strip, frame, kCapAt, kCap, g.picICH, CellAt(pose.cap, 1, kCap), g.picCH[cap],
          CellAt(pose.cap, look.CHIndex - 10 * cap, kCap));
  }
}

// The mask of the layers drawn: a layer left out covers nothing, so the track shows where it would have been.
void ComposeRunnerMask(RunnerStrips& strips, const frmGraph& g, const RunnerLook& look, int r, int f) {
  const FramePoses& pose = kFramePoses[f];
  const LayersShown shown = LayersOf(look);
  const QPoint frame = CellAt(f, r, {kSpriteW, kSpriteH});
  QImage& strip = strips.picInvHorseRun;
  // Left out, the body mask leaves the strip's white fill, which ANDed keeps the track; the other
  // layer masks still cut their shapes into it.
  if (shown.body) {
    const QPoint body = CellAt(pose.body, BodyMaskRow(look.HRIndex), {kSpriteW, kSpriteH});
    BitBlt(strip, frame.x(), frame.y(), kSpriteW, kSpriteH, g.picIHR, body.x(), body.y(), RasterOp::SrcCopy);
  }
  auto andMask = [&](QPoint at, QSize size, const QImage& mask, QPoint cell) {
    BitBlt(strip, frame.x() + at.x(), frame.y() + at.y(), size.width(), size.height(), mask, cell.x(), cell.y(),
           RasterOp::SrcAnd);
  };
  // Only cap, jockey and head gear add masks; the marker and cloth have none here.
  if (shown.cap) andMask(kCapAt, kCap, g.picICH, CellAt(pose.cap, 1, kCap));
  if (shown.jockey) andMask(kJockeyAt, kJockey, g.picIHC, CellAt(pose.jockey, 1, kJockey));
  if (shown.headGear)
    andMask(kHeadGearAt, kHeadGear, g.picIHA, CellAt(pose.headGear, HeadGearMask[look.HAIndex], kHeadGear));
}

}  // namespace

// Characters are added while the code-page length stays at most 8, and the first that would pass
// it ends the cut: seven single-byte characters and then a double-byte one make 9 bytes, so only
// the seven are kept.
QString CutJockeyName(const QString& name) {
  QString cut;
  for (QChar ch : name) {
    if (platform::Cp932Length(cut + ch) > 8) break;
    cut += ch;
  }
  return cut;
}

void DrawJockeyName(RunnerStrips& strips, int r, const QString& name) {
  if (r < 1 || r > kStripRunners) return;
  QImage picText = platform::MakePicture(kName.width(), kName.height());
  {
    QPainter p(&picText);
    p.setFont(GothicFont(8.25));
    p.setPen(Qt::white);
    p.drawText(QRect(QPoint(0, 0), kName), Qt::AlignLeft | Qt::AlignTop, CutJockeyName(name));
  }
  // The white text is ORed, adding to each frame's sprite without clearing it; the mask strip is
  // left as it is.
  for (int f = 1; f <= kFrames; ++f) {
    const QPoint to = CellAt(f, r, {kSpriteW, kSpriteH}) + kNameAt;
    BitBlt(strips.picHorseRun, to.x(), to.y(), kName.width(), kName.height(), picText, 0, 0, RasterOp::SrcPaint);
  }
}

void BuildRunnerSprites(RunnerStrips& strips, const frmGraph& store, const std::array<RunnerLook, 15>& looks,
                        int ownGateNo) {
  // Both strips start afresh, sprites black and masks white, so a spot no layer covers adds
  // nothing and masks nothing.
  strips.picHorseRun = platform::MakePicture(kFrames * kSpriteW, kStripRunners * kSpriteH, 0xFF000000);
  strips.picInvHorseRun = platform::MakePicture(kFrames * kSpriteW, kStripRunners * kSpriteH, 0xFFFFFFFF);
  for (int r = 1; r <= kStripRunners; ++r) {
    const RunnerLook& look = looks[r];
    for (int f = 1; f <= kFrames; ++f) {
      // Only the runner whose number equals ownGateNo gets the marker; a gate outside 1..14 gives
      // none.
      ComposeRunnerLayer(strips, store, look, r, f, r == ownGateNo);
      ComposeRunnerMask(strips, store, look, r, f);
    }
    // Only runners with an owner number above 0 get a name, with its surrounding whitespace
    // trimmed.
    if (look.OwnerNo > 0) DrawJockeyName(strips, r, look.OwnerName.trimmed());
  }
}

}  // namespace marvane
