// The runner sheets of the picture store: horse bodies, head gear, jockeys in
// their owners' silks, caps and number cloths, each with its mask. Every layer
// is drawn in the coordinates of the 110 x 70 runner frame and shifted into its
// own cell, so the layers of one frame line up when the strips are composed.

#include <QDir>
#include <QtMath>
#include <array>

#include "art.h"
#include "client/shared/body_mask_rows.h"

namespace {

// ---- Poses ---------------------------------------------------------------

// Leg angles in degrees from straight down, positive pointing forward (left):
// the upper bone from the shoulder or hip, the lower bone from the knee.
struct Leg {
  // Both angles are measured from straight down, not from each other: AddLeg turns the lower bone
  // by its own absolute angle from the knee.
  double upper, lower;
};

// A body pose is the horse's shape in one frame. dy moves the shoulder, hip, body, neck base and
// tail root together, with positive values moving them down. The jockey and the number cloth read
// the same dy, so they ride with the back.
struct BodyPose {
  double dy;  // bounce of the back
  Leg farFront, farHind, nearFront, nearHind;
  double neck;  // degrees above the horizontal, pointing left
  double head;  // degrees below the horizontal, poll to muzzle
  double tail;  // how far the tail streams back, 0..1
};

// Gallop (1-4), fast gallop and spurt strides (5, 6), moving outward, moving
// inward and held back (7-9).
constexpr std::array<BodyPose, 9> kBodyPoses = {{
    {0, {-10, -60}, {30, 15}, {5, -75}, {20, 0}, 45, 45, 0.3},
    {-2, {30, -20}, {15, 5}, {20, -60}, {-5, -10}, 40, 40, 0.4},
    {1, {50, 40}, {-40, -50}, {60, 70}, {-30, -65}, 30, 35, 0.6},
    {0, {10, 5}, {-25, -70}, {25, 15}, {-45, -40}, 35, 40, 0.5},
    {1, {60, 55}, {-50, -60}, {70, 85}, {-40, -75}, 25, 30, 0.8},
    {1, {70, 70}, {-55, -70}, {80, 95}, {-50, -85}, 25, 30, 0.9},
    {-2, {25, -10}, {10, 0}, {15, -50}, {-10, -15}, 30, 45, 0.4},
    {-2, {35, -30}, {20, 10}, {25, -70}, {0, -5}, 50, 35, 0.4},
    {-2, {25, 25}, {25, 10}, {35, 35}, {30, 20}, 65, 60, 0.1},
}};

// The body pose each pose of the other layers is drawn with (the frame table
// pairs them so), and the cap pose of each jockey pose.
constexpr std::array<int, 10> kHeadGearBody = {1, 2, 3, 4, 2, 5, 4, 7, 8, 9};
// Indexed by the layer's pose minus one, with 1-based values into kBodyPoses. For example, jockey
// pose 10 uses body pose 6, the spurt stride, and cap pose 3.
constexpr std::array<int, 13> kJockeyBody = {1, 2, 3, 4, 2, 5, 4, 1, 2, 6, 4, 7, 9};
// 1-based into kCapHead. JockeyOf places the face and shoulder from the same head point, so the
// cap and the face meet.
constexpr std::array<int, 13> kJockeyCap = {1, 1, 2, 1, 2, 3, 1, 1, 2, 3, 1, 1, 4};
// The four cloth poses reuse the four gallop body poses.
constexpr std::array<int, 4> kClothBody = {1, 2, 3, 4};
// Whip hand of the jockey poses: 0 hands on the neck, 1 raised, 2 halfway, 3 down.
constexpr std::array<int, 13> kJockeyWhip = {0, 0, 0, 0, 0, 0, 0, 1, 2, 0, 3, 0, 0};
// The jockey's head (the cap's centre) in each cap pose: crouched lower and
// further forward as the race quickens, upright when held back.
constexpr std::array<QPointF, 4> kCapHead = {QPointF(41, 9), QPointF(39, 11), QPointF(37, 13), QPointF(45, 7)};

// Steps length pixels from a point along an angle measured from straight down, turning forward
// (left) as the angle grows. 0 degrees gives (0, +length) and 90 gives (-length, 0). For example,
// from (46, 38) at 30 degrees for 14 px the point lands near (39, 50.1).
QPointF Along(QPointF from, double degrees, double length) {
  const double a = qDegreesToRadians(degrees);
  return from + QPointF(-std::sin(a) * length, std::cos(a) * length);
}

// ---- Horse -----------------------------------------------------------------

// Outline variants: the masks of picIHR rows 1..7.
struct Build {
  // bodyRy is the vertical radius of the barrel. legWidth scales every leg and hoof width, and
  // tailLength scales the tail's points out from its root. crest thickens the top of the neck and
  // the mane and raises the ear.
  double bodyRy, legWidth, tailLength, crest;
  // docked swaps the streaming tail for a short fixed stub, so the pose's tail value has no
  // effect.
  bool docked;
};
// Indexed by build minus one. The order fixes which mask row each outline lands in.
constexpr std::array<Build, 7> kBuilds = {{
    {11, 1.0, 1.0, 0, false},
    {11, 1.0, 1.4, 0, false},    // long flowing tail
    {12, 1.25, 1.0, 0, false},   // heavy
    {11, 1.0, 1.0, 3, false},    // high crest
    {11, 1.0, 0.5, 0, true},     // docked tail
    {11, 1.4, 1.1, 1.5, false},  // feathered legs
    {10, 0.85, 1.1, 0, false},   // slender
}};

struct Head {
  // poll and muzzle are the two ends of the head's axis. The eye, blaze, bands and hood are all
  // placed as fractions along it.
  QPointF poll, muzzle;
  QPainterPath path;  // head and ears
};

// The poll sits 19 px from a neck base at (40, 34 + dy) along the neck angle, and the muzzle 17 px
// further along the head angle. For pose 1 (both angles 45, dy 0) that gives a poll near (26.6,
// 20.6) and a muzzle near (14.6, 32.6).
Head HeadOf(const BodyPose& b, double crest) {
  Head h;
  const QPointF base(40, 34 + b.dy);
  h.poll = base + QPointF(-std::cos(qDegreesToRadians(b.neck)), -std::sin(qDegreesToRadians(b.neck))) * 19;
  h.muzzle = h.poll + QPointF(-std::cos(qDegreesToRadians(b.head)), std::sin(qDegreesToRadians(b.head))) * 17;
  // A 9 px limb over the first third of the axis forms the forehead and jaw. It is united with a
  // thinner 6.5 px limb along the whole axis for the nose.
  h.path = art::Limb({h.poll, (h.poll * 2 + h.muzzle) / 3}, 9).united(art::Limb({h.poll, h.muzzle}, 6.5));
  QPainterPath ears;
  // One ear triangle above the poll; its tip rises by 0.3 px per unit of crest, to 8.9 px with
  // crest 3.
  ears.addPolygon(
      QPolygonF({h.poll + QPointF(-1, -2), h.poll + QPointF(2, -8 - crest * 0.3), h.poll + QPointF(4, -1)}));
  h.path = h.path.united(ears);
  return h;
}

struct HorseParts {
  // Each part is kept as its own path so PaintHorse can layer the far side, the body and the near
  // side. lowerLegs gathers the cannons of all four legs and is only painted through a clip to one
  // side's legs.
  QPainterPath farLegs, farHooves, body, neck, mane, tail, nearLegs, nearHooves, lowerLegs;
  Head head;
};

// Adds one leg to the given paths: an upper bone from the joint to the knee, a 13 px cannon to the
// foot, and a 1.5 px hoof continuing the cannon's angle. All widths are scaled by width.
void AddLeg(QPainterPath& legs, QPainterPath& hooves, QPainterPath& lower, QPointF joint, Leg leg, double len,
            double width) {
  const QPointF knee = Along(joint, leg.upper, len);
  const QPointF foot = Along(knee, leg.lower, 13);
  const QPainterPath cannon = art::Limb({knee, foot}, 3.6 * width);
  legs = legs.united(art::Limb({joint, knee}, 7 * width)).united(cannon);
  // The cannon is also collected in lower, so points and socks can be painted below the knee only.
  lower = lower.united(cannon);
  hooves = hooves.united(art::Limb({foot, Along(foot, leg.lower, 1.5)}, 4.6 * width));
}

// Assembles a horse for a 1-based pose and build. The far legs hang from joints 3 px further back
// (right) than the near ones.
HorseParts HorseOf(int pose, int build) {
  const BodyPose& b = kBodyPoses[pose - 1];
  const Build& k = kBuilds[build - 1];
  HorseParts h;
  const QPointF shoulder(46, 38 + b.dy), hip(80, 36 + b.dy);
  AddLeg(h.farLegs, h.farHooves, h.lowerLegs, shoulder + QPointF(3, 0), b.farFront, 14, k.legWidth);
  AddLeg(h.farLegs, h.farHooves, h.lowerLegs, hip + QPointF(3, 0), b.farHind, 15, k.legWidth);
  AddLeg(h.nearLegs, h.nearHooves, h.lowerLegs, shoulder, b.nearFront, 14, k.legWidth);
  AddLeg(h.nearLegs, h.nearHooves, h.lowerLegs, hip, b.nearHind, 15, k.legWidth);
  // The barrel is an ellipse reaching 25 px each side of x 63, rounded out by a hindquarter circle
  // at x 80 and a shoulder circle at x 45.
  h.body.addEllipse(QPointF(63, 36 + b.dy), 25, k.bodyRy);
  for (auto [centre, r] : {std::pair{QPointF(80, 35 + b.dy), 10.0}, std::pair{QPointF(45, 37 + b.dy), 9.0}}) {
    QPainterPath round;
    round.addEllipse(centre, r, r);
    h.body = h.body.united(round);
  }
  h.head = HeadOf(b, k.crest);
  // A unit vector at right angles to the neck, pointing up and back; at 45 degrees it is about
  // (0.71, -0.71). The neck's edges and the mane are offset from the poll along it.
  const QPointF perp(std::sin(qDegreesToRadians(b.neck)), -std::cos(qDegreesToRadians(b.neck)));
  // A quadrilateral from the withers and chest to two points beside the poll: 4.5 px below the
  // neck line and 4 + crest px above it. A high crest therefore thickens the topline.
  h.neck.addPolygon(QPolygonF(
      {QPointF(50, 27 + b.dy), QPointF(37, 45 + b.dy), h.head.poll - perp * 4.5, h.head.poll + perp * (4 + k.crest)}));
  h.neck.closeSubpath();
  h.mane = art::Limb({QPointF(50, 27 + b.dy) + perp * 1.5, h.head.poll + perp * (4 + k.crest)}, 3 + k.crest);
  const QPointF root(87, 31 + b.dy);
  // At tail 0.3 the tail ends at (13, 17) from the root; at 0.9 it ends at (19, 11). Both are
  // scaled by tailLength, so faster strides carry the tail higher and further back.
  const double stream = b.tail * 10;
  const double len = k.tailLength;
  h.tail =
      k.docked
          ? art::Limb({root, root + QPointF(7, 4)}, 5)
          : art::Limb({root, root + QPointF(8 + stream * 0.4, 5) * len, root + QPointF(10 + stream, 20 - stream) * len},
                      4.5);
  return h;
}

struct Coat {
  // coat fills the body, neck, head and near legs. mane colours the mane and tail, and with
  // blackPoints the lower legs too.
  QRgb coat, mane;
  bool blackPoints, blaze, socks;
};

// Body pictures 1..21; rows 10, 16, 17, 19, 20 and 21 carry an outline of their own.
constexpr std::array<Coat, 21> kCoats = {{
    {0x8B4A22, 0x1A1010, true, false, false},  {0x6B3A1E, 0x140C0C, true, true, false},
    {0xA0522D, 0x7A3A18, false, true, true},   {0x3A2418, 0x0C0808, true, false, false},
    {0x2A2A2E, 0x101012, false, true, false},  {0xB8B8B8, 0x707070, false, false, false},
    {0xC89A4A, 0xF0E0B0, false, true, true},   {0x94501E, 0x5A2A10, false, false, true},
    {0x7A4428, 0x1A1010, true, true, true},    {0xD8D8D0, 0x9A9A90, false, false, false},
    {0x5A3020, 0x100808, true, false, true},   {0x9C6B3C, 0x2A1A10, true, false, false},
    {0x8A8A8E, 0x3A3A3E, false, true, false},  {0xB06030, 0xD09060, false, false, false},
    {0x4A2E20, 0x0A0606, true, true, false},   {0x7C4A2A, 0x201410, true, true, true},
    {0xA86838, 0x60381C, false, true, false},  {0x604030, 0x201510, true, false, false},
    {0xE8E4DC, 0xB0ACA4, false, false, false}, {0x1E1E22, 0x0A0A0C, false, true, true},
    {0xC07838, 0xF4ECD0, false, true, true},
}};

// Paints back to front: tail, far legs and hooves, body, neck, head, mane, near legs with their
// markings, eye, then near hooves. With a null coat every part is white, giving the silhouette
// used for the mask and shape layers.
void PaintHorse(QPainter& p, const HorseParts& h, const Coat* c) {
  const QColor coat = c ? QColor(c->coat) : Qt::white;
  const QColor mane = c ? QColor(c->mane) : Qt::white;
  const QColor hoof = c ? QColor(0x2A, 0x22, 0x1C) : Qt::white;
  art::Fill(p, h.tail, mane);
  art::Fill(p, h.farLegs, coat.darker(140));
  // The far side's points use the mane colour darkened. They are clipped to the far legs, since
  // lowerLegs also holds the near cannons.
  if (c && c->blackPoints) {
    p.save();
    p.setClipPath(h.farLegs);
    art::Fill(p, h.lowerLegs, QColor(c->mane).darker(120));
    p.restore();
  }
  art::Fill(p, h.farHooves, hoof);
  // The gradient spans fixed y 22 to 50 in frame coordinates, lighter at the top.
  QLinearGradient shade(0, 22, 0, 50);
  shade.setColorAt(0, coat.lighter(125));
  shade.setColorAt(1, coat.darker(125));
  art::Fill(p, h.body, c ? QBrush(shade) : QBrush(coat));
  art::Fill(p, h.neck, c ? QBrush(shade) : QBrush(coat));
  art::Fill(p, h.head.path, coat);
  art::Fill(p, h.mane, mane);
  art::Fill(p, h.nearLegs, coat);
  if (c) {
    p.save();
    p.setClipPath(h.nearLegs);
    if (c->blackPoints) art::Fill(p, h.lowerLegs, mane);
    // Socks are painted after black points, so a coat with both shows white below the near knees.
    if (c->socks) art::Fill(p, h.lowerLegs, QColor(0xF4, 0xF4, 0xF0));
    p.restore();
    if (c->blaze) {
      p.save();
      p.setClipPath(h.head.path);
      // The blaze runs from a quarter of the way down the head to the muzzle, clipped to the head
      // outline.
      art::Fill(p, art::Limb({(h.head.poll * 3 + h.head.muzzle) / 4, h.head.muzzle}, 2.5), QColor(0xF8, 0xF8, 0xF4));
      p.restore();
    }
    const QPointF eye = h.head.poll + (h.head.muzzle - h.head.poll) * 0.25 + QPointF(0, -1);
    QPainterPath eyePath;
    eyePath.addEllipse(eye, 1.2, 1.2);
    art::Fill(p, eyePath, Qt::black);
  }
  art::Fill(p, h.nearHooves, hoof);
}

// The mask sheet has one 110 x 70 cell per pose (column) and build (row). The picture sheet has
// one cell per pose and coat row.
void WriteHorses(const QString& dir) {
  QImage sheet = art::Sheet(990, 1487, 0xFF000000);
  QImage masks = art::Sheet(990, 490, 0xFFFFFFFF);
  for (int pose = 1; pose <= 9; ++pose) {
    for (int build = 1; build <= 7; ++build) {
      const HorseParts h = HorseOf(pose, build);
      art::Cell(
          nullptr, &masks, QRect((pose - 1) * 110, (build - 1) * 70, 110, 70),
          [&](QPainter& p) { PaintHorse(p, h, nullptr); }, [](QPainter&) {});
    }
    for (int row = 1; row <= 21; ++row) {
      // A coat row's build comes from BodyMaskRow, so the coloured body takes the outline of the
      // mask row it names rather than the row number itself.
      const HorseParts h = HorseOf(pose, marvane::BodyMaskRow(row));
      const Coat& c = kCoats[row - 1];
      art::Cell(
          &sheet, nullptr, QRect((pose - 1) * 110, (row - 1) * 70, 110, 70),
          [&](QPainter& p) { PaintHorse(p, h, nullptr); }, [&](QPainter& p) { PaintHorse(p, h, &c); });
    }
  }
  art::Save(sheet, dir + "HR.bmp");
  art::Save(masks, dir + "IHR.bmp");
}

// ---- Head gear -------------------------------------------------------------
// Gear under mask row 1 is pure white and lies inside the horse's head, so it
// shows by OR alone (the empty row 6 shares that all-white mask); the hoods of
// mask row 2 replace the head's colour under their own outline.

QPainterPath HoodOf(const Head& h) {
  // Keeps a box from 0.6 of the head's axis behind the poll to 0.55 along it, 14 px above and
  // below. Intersected with the head, this leaves the ear and upper face and drops the muzzle.
  QPainterPath keep;
  const QPointF axis = h.muzzle - h.poll;
  keep.addPolygon(QPolygonF({h.poll - axis * 0.6 + QPointF(0, -14), h.poll - axis * 0.6 + QPointF(0, 14),
                             h.poll + axis * 0.55 + QPointF(0, 14), h.poll + axis * 0.55 + QPointF(0, -14)}));
  return h.path.intersected(keep);
}

void PaintGear(QPainter& p, int row, const Head& h) {
  // Gear is placed by fractions of the poll-to-muzzle axis, so it follows the head's angle in
  // every pose.
  const QPointF axis = h.muzzle - h.poll;
  const QColor white(0xFF, 0xFF, 0xFF);
  auto band = [&](double at, double width) {
    p.save();
    p.setClipPath(h.path);
    const QPointF c = h.poll + axis * at;
    // n is the axis turned a quarter turn at the same length (about 17 px). The band line
    // therefore reaches past the head on both sides, and the clip trims it to the head's width.
    const QPointF n(-axis.y(), axis.x());
    art::Fill(p, art::Limb({c - n, c + n}, width), white);
    p.restore();
  };
  switch (row) {
    case 1:
      band(0.75, 2);
      break;  // noseband
    case 2:
      band(0.7, 4.5);
      break;  // shadow roll
    case 4:   // cheek pieces
      p.save();
      p.setClipPath(h.path);
      art::Fill(p, art::Limb({h.poll + axis * 0.35, h.poll + axis * 0.7}, 3), white);
      p.restore();
      break;
    case 5:
      // The bridle is two thin bands: one just below the poll and one across the nose.
      band(0.08, 1.5), band(0.75, 1.5);
      break;  // bridle
    case 3:
    case 7:
    case 8: {
      static const QRgb kHood[3][2] = {{0xC82020, 0xF0F0F0}, {0x2050C0, 0xF0D020}, {0xF0D020, 0x181818}};
      // Rows 3, 7 and 8 pick colour pairs 0, 1 and 2. The first colour fills the hood and the
      // second the round eye cup.
      const QRgb* colours = kHood[row == 3 ? 0 : row == 7 ? 1 : 2];
      const QPainterPath hood = HoodOf(h);
      art::Fill(p, hood, QColor(colours[0]));
      QPainterPath cup;
      cup.addEllipse(h.poll + axis * 0.3 + QPointF(0, -1.5), 2.6, 2.6);
      art::Fill(p, cup.intersected(hood), QColor(colours[1]));
      break;
    }
    default:
      break;  // row 6: no head gear
  }
}

// Cells are 60 x 40: ten head poses across and eight gear rows in the picture sheet. In the mask
// sheet only the second row is drawn, so the first row stays as art::Sheet created it.
void WriteHeadGear(const QString& dir) {
  QImage sheet = art::Sheet(600, 320, 0xFF000000);
  QImage masks = art::Sheet(600, 80, 0xFFFFFFFF);
  for (int pose = 1; pose <= 10; ++pose) {
    // Heads are built with crest 0, so the ear height is the same for every gear row.
    const Head h = HeadOf(kBodyPoses[kHeadGearBody[pose - 1] - 1], 0);
    const QRect hoodCell((pose - 1) * 60, 40, 60, 40);
    art::Cell(
        nullptr, &masks, hoodCell, [&](QPainter& p) { p.translate(0, -10), art::Fill(p, HoodOf(h), Qt::white); },
        [](QPainter&) {});
    for (int row = 1; row <= 8; ++row) {
      // Hood rows take their shape from the hood outline. Other rows take it from the gear itself,
      // which PaintGear draws in white.
      const bool hood = row == 3 || row == 7 || row == 8;
      art::Cell(
          &sheet, nullptr, QRect((pose - 1) * 60, (row - 1) * 40, 60, 40),
          [&](QPainter& p) {
            p.translate(0, -10);
            if (hood)
              art::Fill(p, HoodOf(h), Qt::white);
            else
              PaintGear(p, row, h);
          },
          [&](QPainter& p) { p.translate(0, -10), PaintGear(p, row, h); });
    }
  }
  art::Save(sheet, dir + "HA.bmp");
  art::Save(masks, dir + "IHA.bmp");
}

// ---- Silks -----------------------------------------------------------------

constexpr std::array<QRgb, 12> kSilkColours = {0xD01C1C, 0x1C3CC8, 0xF4D81C, 0x1C8C3C, 0xF8F8F8, 0x202020,
                                               0xF07AB4, 0xF0801C, 0x7C2CB4, 0x6CC4F0, 0x801C2C, 0x14205C};

struct Silks {
  int pattern;  // 0 plain, stripes, hoops, diamonds, halves, quarters, sash, cross-belts, spots, chevrons
  QColor main, second;
};

// With i = design - 1, the pattern is i % 10, the main colour i % 12 and the second (i + 5 + i /
// 10) % 12. Design 13 gives hoops, main index 0 and second (12 + 5 + 1) % 12 = 6. For designs 1 to
// 40 the second is 5 to 8 places after the main, so the two never coincide.
Silks SilksOf(int design) {
  const int i = design - 1;
  return {i % 10, QColor(kSilkColours[i % 12]), QColor(kSilkColours[(i + 5 + i / 10) % 12])};
}

// Paints the pattern around an anchor, clipped to the given part.
void PaintPattern(QPainter& p, const QPainterPath& part, const Silks& s, QPointF at) {
  // Fills the part in the main colour, then draws the second colour clipped to it. Repeating
  // patterns start 30 px before the anchor and step from there, so parts painted with the same
  // anchor, like the torso and arms, share one grid.
  p.save();
  p.setClipPath(part);
  art::Fill(p, part, s.main);
  p.setBrush(s.second);
  // The part's bounds grown by 2 px end the loops and give the rectangles their full height or
  // width.
  const QRectF box = part.boundingRect().adjusted(-2, -2, 2, 2);
  switch (s.pattern) {
    case 1:
      for (double x = at.x() - 30; x < box.right(); x += 6) p.drawRect(QRectF(x, box.top(), 3, box.height()));
      break;
    case 2:
      for (double y = at.y() - 30; y < box.bottom(); y += 6) p.drawRect(QRectF(box.left(), y, box.width(), 3));
      break;
    case 3:
      for (double x = at.x() - 30; x < box.right(); x += 8)
        for (double y = at.y() - 30; y < box.bottom(); y += 8)
          p.drawPolygon(QPolygonF({QPointF(x, y - 3), QPointF(x + 3, y), QPointF(x, y + 3), QPointF(x - 3, y)}));
      break;
    case 4:
      // Halves: the second colour covers everything right of the anchor.
      p.drawRect(QRectF(at.x(), box.top(), box.right() - at.x(), box.height()));
      break;
    case 5:
      // Quarters: the top-left and bottom-right quarters around the anchor.
      p.drawRect(QRectF(box.left(), box.top(), at.x() - box.left(), at.y() - box.top()));
      p.drawRect(QRectF(at.x(), at.y(), box.right() - at.x(), box.bottom() - at.y()));
      break;
    case 6:
      // Sash: one band 4 wide from 14 px left and 10 px above the anchor to the mirror point.
      // Cross-belts add the other diagonal at width 3.
      p.fillPath(art::Limb({at + QPointF(-14, -10), at + QPointF(14, 10)}, 4), s.second);
      break;
    case 7:
      p.fillPath(art::Limb({at + QPointF(-14, -10), at + QPointF(14, 10)}, 3), s.second);
      p.fillPath(art::Limb({at + QPointF(-14, 10), at + QPointF(14, -10)}, 3), s.second);
      break;
    case 8:
      for (double x = at.x() - 30; x < box.right(); x += 6)
        for (double y = at.y() - 30; y < box.bottom(); y += 6) p.drawEllipse(QPointF(x, y), 1.6, 1.6);
      break;
    case 9:
      for (double x = at.x() - 30; x < box.right(); x += 7)
        p.fillPath(art::Limb({QPointF(x, box.top()), QPointF(x + 4, at.y()), QPointF(x, box.bottom())}, 2.2), s.second);
      break;
    default:
      break;
  }
  p.restore();
}

struct Jockey {
  // chest, halfway from shoulder to hip, is the anchor for every silk pattern on the jockey.
  QPainterPath farArm, farLeg, farBoot, torso, nearLeg, nearBoot, nearArm, hands, face, whip;
  QPointF chest;
};

// The bounce comes from the paired body pose and the head from the cap pose, with the shoulder 6
// px right of and below the head. The hip, knee and foot are fixed points moved by dy. The far leg
// and boot sit 3 px further back, like the horse's far legs.
Jockey JockeyOf(int pose) {
  const double dy = kBodyPoses[kJockeyBody[pose - 1] - 1].dy;
  const QPointF head = kCapHead[kJockeyCap[pose - 1] - 1];
  const QPointF shoulder = head + QPointF(6, 6);
  const QPointF hip(64, 20 + dy), knee(53, 24 + dy), foot(58, 29 + dy);
  Jockey j;
  j.chest = (shoulder + hip) / 2;
  j.torso = art::Limb({shoulder, hip}, 8.5);
  j.farLeg = art::Limb({hip + QPointF(2, 0), knee + QPointF(3, 0)}, 5.5);
  j.farBoot = art::Limb({knee + QPointF(3, 0), foot + QPointF(3, 0)}, 4);
  j.nearLeg = art::Limb({hip, knee}, 6);
  j.nearBoot = art::Limb({knee, foot}, 4.2);
  const QPointF hand(36, 25 + dy);
  j.farArm = art::Limb({shoulder + QPointF(1, 0), shoulder + QPointF(-5, 9), hand + QPointF(1, 0)}, 3.5);
  QPointF nearHand = hand;
  // In pose 8 (whip raised, head (41, 9)) the shoulder is (47, 15), the near hand (56, 11) and the
  // whip ends at (66, 8). Without a whip pose, whip stays empty and the near hand stays with the
  // far one at (36, 25 + dy).
  switch (kJockeyWhip[pose - 1]) {
    case 1:
      nearHand = shoulder + QPointF(9, -4), j.whip = art::Limb({nearHand, nearHand + QPointF(10, -3)}, 1.3);
      break;
    case 2:
      nearHand = shoulder + QPointF(10, 3), j.whip = art::Limb({nearHand, nearHand + QPointF(12, 2)}, 1.3);
      break;
    case 3:
      nearHand = shoulder + QPointF(6, 10), j.whip = art::Limb({nearHand, nearHand + QPointF(9, 8)}, 1.3);
      break;
    default:
      break;
  }
  // With a whip the elbow bends back from the shoulder; with hands on the neck it points forward
  // and down.
  const QPointF elbow = kJockeyWhip[pose - 1] ? shoulder + QPointF(4, 4) : shoulder + QPointF(-4, 8);
  j.nearArm = art::Limb({shoulder, elbow, nearHand}, 3.8);
  j.hands.addEllipse(hand, 2, 2);
  QPainterPath other;
  other.addEllipse(nearHand, 2, 2);
  j.hands = j.hands.united(other);
  j.face.addEllipse(head + QPointF(-1, 2), 4.5, 4.5);
  return j;
}

// Paints back to front, with the whip first and the near arm and hands last, so the near arm
// covers the face and torso. With null silks every part is white.
void PaintJockey(QPainter& p, const Jockey& j, const Silks* s) {
  const QColor white = Qt::white;
  auto part = [&](const QPainterPath& path, QColor colour) { art::Fill(p, path, s ? colour : white); };
  // Silk-coloured parts: the pattern on a sheet of silks, white on the mask sheet.
  auto silk = [&](const QPainterPath& path, const Silks* silks) {
    if (silks)
      PaintPattern(p, path, *silks, j.chest);
    else
      part(path, white);
  };
  part(j.whip, QColor(0x3A, 0x2A, 0x1A));
  // The far arm wears the same pattern darkened by 130, so it reads as the shaded side.
  const Silks shaded = s ? Silks{s->pattern, s->main.darker(130), s->second.darker(130)} : Silks{};
  silk(j.farArm, s ? &shaded : nullptr);
  part(j.farLeg, QColor(0xD8, 0xD8, 0xD0));
  part(j.farBoot, QColor(0x10, 0x10, 0x10));
  silk(j.torso, s);
  part(j.nearLeg, QColor(0xF8, 0xF8, 0xF2));
  part(j.nearBoot, QColor(0x1C, 0x1C, 0x1C));
  part(j.face, QColor(0xF0, 0xC8, 0xA0));
  silk(j.nearArm, s);
  part(j.hands, QColor(0xF8, 0xF8, 0xF8));
}

// Writes one row of thirteen 70 x 50 mask cells. Then come four sheets of ten rows, where row box
// * 10 + row covers designs 1 to 40 across HC0 to HC3.
void WriteJockeys(const QString& dir) {
  QImage masks = art::Sheet(910, 50, 0xFFFFFFFF);
  for (int pose = 1; pose <= 13; ++pose) {
    const Jockey j = JockeyOf(pose);
    art::Cell(
        nullptr, &masks, QRect((pose - 1) * 70, 0, 70, 50),
        [&](QPainter& p) { p.translate(-20, 0), PaintJockey(p, j, nullptr); }, [](QPainter&) {});
  }
  art::Save(masks, dir + "IHC.bmp");
  for (int box = 0; box < 4; ++box) {
    QImage sheet = art::Sheet(910, 500, 0xFF000000);
    for (int row = 1; row <= 10; ++row) {
      const Silks s = SilksOf(box * 10 + row);
      for (int pose = 1; pose <= 13; ++pose) {
        const Jockey j = JockeyOf(pose);
        art::Cell(
            &sheet, nullptr, QRect((pose - 1) * 70, (row - 1) * 50, 70, 50),
            [&](QPainter& p) { p.translate(-20, 0), PaintJockey(p, j, nullptr); },
            [&](QPainter& p) { p.translate(-20, 0), PaintJockey(p, j, &s); });
      }
    }
    art::Save(sheet, dir + QStringLiteral("HC%1.bmp").arg(box));
  }
}

// ---- Caps ------------------------------------------------------------------

QPainterPath CapOf(int pose) {
  // A dome 5.5 by 5 px centred 1 px above the head, a band across its brim and a peak reaching 9
  // px forward.
  const QPointF head = kCapHead[pose - 1];
  QPainterPath dome, band, peak;
  dome.addEllipse(head + QPointF(0, -1), 5.5, 5);
  band.addRect(QRectF(head.x() - 5.5, head.y() - 1, 11, 2.5));
  peak.addPolygon(QPolygonF({head + QPointF(-4, -0.5), head + QPointF(-9, 1.5), head + QPointF(-4, 2)}));
  return dome.united(band).united(peak);
}

void PaintCap(QPainter& p, int pose, const Silks& s) {
  const QPainterPath cap = CapOf(pose);
  const QPointF head = kCapHead[pose - 1];
  p.save();
  p.setClipPath(cap);
  art::Fill(p, cap, s.main);
  p.setBrush(s.second);
  // Caps use pattern % 4, so designs share cap looks. Quarters (5) falls to case 1, two squares.
  // Patterns 0, 4 and 8 all colour a strip over the band and peak.
  switch (s.pattern % 4) {
    case 1:
      p.drawRect(QRectF(head.x(), head.y() - 7, 6, 6)), p.drawRect(QRectF(head.x() - 6, head.y() - 1, 6, 4));
      break;
    case 2:
      p.drawRect(QRectF(head.x() - 10, head.y() - 3, 20, 2));
      break;
    case 3:
      p.drawEllipse(head + QPointF(0, -2), 2, 2);
      break;
    default:
      p.drawRect(QRectF(head.x() - 10, head.y() + 0.5, 20, 3));
      break;  // peak in the second colour
  }
  p.restore();
}

// Four 40 x 40 cap masks, then CH0 to CH3, each with ten designs by four cap poses.
void WriteCaps(const QString& dir) {
  QImage masks = art::Sheet(160, 40, 0xFFFFFFFF);
  for (int pose = 1; pose <= 4; ++pose) {
    art::Cell(
        nullptr, &masks, QRect((pose - 1) * 40, 0, 40, 40),
        [&](QPainter& p) { p.translate(-20, 0), art::Fill(p, CapOf(pose), Qt::white); }, [](QPainter&) {});
  }
  art::Save(masks, dir + "ICH.bmp");
  for (int box = 0; box < 4; ++box) {
    QImage sheet = art::Sheet(160, 400, 0xFF000000);
    for (int row = 1; row <= 10; ++row) {
      const Silks s = SilksOf(box * 10 + row);
      for (int pose = 1; pose <= 4; ++pose)
        art::Cell(
            &sheet, nullptr, QRect((pose - 1) * 40, (row - 1) * 40, 40, 40),
            [&](QPainter& p) { p.translate(-20, 0), art::Fill(p, CapOf(pose), Qt::white); },
            [&](QPainter& p) { p.translate(-20, 0), PaintCap(p, pose, s); });
    }
    art::Save(sheet, dir + QStringLiteral("CH%1.bmp").arg(box));
  }
}

// ---- Number cloths and the own-runner marker -------------------------------

QPainterPath ClothOf(int pose) {
  // A 20 x 12 rounded rectangle on the shoulder, moved by the bounce of its paired gallop pose.
  const double dy = kBodyPoses[kClothBody[pose - 1] - 1].dy;
  QPainterPath cloth;
  cloth.addRoundedRect(QRectF(47, 31 + dy, 20, 12), 2, 2);
  return cloth;
}

void WriteCloths(const QString& dir) {
  QImage sheet = art::Sheet(120, 420, 0xFF000000);
  QImage masks = art::Sheet(120, 30, 0xFFFFFFFF);
  QFont font(QStringLiteral("DejaVu Sans Condensed"));
  font.setPixelSize(10);
  font.setBold(true);
  for (int pose = 1; pose <= 4; ++pose) {
    const QPainterPath cloth = ClothOf(pose);
    // translate(-40, -20) puts the cloth at (7, 11 + dy) in the 30 px cell. Both painters reuse
    // this lambda's shift so shape and number line up.
    auto shape = [&](QPainter& p) { p.translate(-40, -20), art::Fill(p, cloth, Qt::white); };
    art::Cell(nullptr, &masks, QRect((pose - 1) * 30, 0, 30, 30), shape, [](QPainter&) {});
    for (int number = 1; number <= 14; ++number)
      art::Cell(&sheet, nullptr, QRect((pose - 1) * 30, (number - 1) * 30, 30, 30), shape, [&](QPainter& p) {
        p.translate(-40, -20);
        art::Fill(p, cloth, QColor(0xF8, 0xF8, 0xF8));
        p.setFont(font);
        p.setPen(Qt::black);
        // The text box is the cloth's bounds plus 1 px below, and the number is centred in it.
        p.drawText(cloth.boundingRect().adjusted(0, 0, 0, 1), Qt::AlignCenter, QString::number(number));
      });
  }
  art::Save(sheet, dir + "No.bmp");
  art::Save(masks, dir + "INo.bmp");
}

// A single downward triangle, white as the shape and yellow as the colour, in one cell shared by
// the sheet and the mask.
void WriteMarker(const QString& dir) {
  QImage sheet = art::Sheet(20, 20, 0xFF000000);
  QImage mask = art::Sheet(20, 20, 0xFFFFFFFF);
  QPainterPath arrow;
  arrow.addPolygon(QPolygonF({QPointF(2, 3), QPointF(18, 3), QPointF(10, 17)}));
  arrow.closeSubpath();
  art::Cell(
      &sheet, &mask, QRect(0, 0, 20, 20), [&](QPainter& p) { art::Fill(p, arrow, Qt::white); },
      [&](QPainter& p) { art::Fill(p, arrow, QColor(0xFF, 0xE8, 0x20)); });
  art::Save(sheet, dir + "Player.bmp");
  art::Save(mask, dir + "InvPlayer.bmp");
}

}  // namespace

void WriteRunnerSheets(const QString& dir) {
  WriteHorses(dir);
  WriteHeadGear(dir);
  WriteJockeys(dir);
  WriteCaps(dir);
  WriteCloths(dir);
  WriteMarker(dir);
}

// Paints with its own painter rather than through art::Cell. Antialiasing is on and there is no
// pen, so PaintPattern's rectangles, lozenges and spots fill without outlines.
void WriteSilksStrip(const QString& graphics) {
  // The forty designs side by side, 32 x 40 each, in the patterns and colours the jockeys wear.
  QImage strip = art::Sheet(32 * 40, 40, qRgb(0, 0, 0));
  QPainter p(&strip);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  for (int design = 1; design <= 40; ++design) {
    const double x = (design - 1) * 32;
    QPainterPath shirt;
    // A ten-point shirt with sleeves. The pattern is anchored at the shirt's centre (x + 16, 20),
    // so each design's grid sits the same way on its shirt.
    shirt.moveTo(x + 10, 4);
    shirt.lineTo(x + 22, 4);
    shirt.lineTo(x + 31, 12);
    shirt.lineTo(x + 27, 18);
    shirt.lineTo(x + 24, 15);
    shirt.lineTo(x + 24, 37);
    shirt.lineTo(x + 8, 37);
    shirt.lineTo(x + 8, 15);
    shirt.lineTo(x + 5, 18);
    shirt.lineTo(x + 1, 12);
    shirt.closeSubpath();
    PaintPattern(p, shirt, SilksOf(design), QPointF(x + 16, 20));
  }
  p.end();
  art::Save(strip, graphics + "ShirtGroup.bmp");
}
