// The race field's pictures: the track of both qualities with its corner tiles,
// and the race window's posts, goal, gate, course map, gauges, countdown
// digits and course-map numbers. The straight wraps around every 800 pixels,
// because the renderer scrolls it as one endless band.

#include <QDir>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>

#include "art.h"
#include "assets.h"

namespace {

// The straight and the high-quality tiles are full field size; the low-quality corner tiles are
// only 80 rows tall.
constexpr int kFieldW = 800, kFieldH = 550;
const QColor kHedge(0x1E, 0x4A, 0x22), kTurfA(0x3C, 0x8C, 0x3A), kTurfB(0x34, 0x7E, 0x33), kDirt(0x9A, 0x6B, 0x3E);

// A deterministic hash for scattered detail that must repeat every 800 pixels.
quint32 Hash(quint32 x) {
  // Pure bit mixing with no state, so the same x gives the same detail on every tile and every
  // run.
  x ^= x >> 16, x *= 0x7FEB352D, x ^= x >> 15, x *= 0x846CA68B, x ^= x >> 16;
  return x;
}

// How far the view has turned into a corner (0 on the straight, 1 in it) and
// where the rail posts stand, for tile n (0 is the straight itself).
struct Turn {
  // Ranges from 0 to 1 and scales how far the rails bow and how many trees replace the crowd.
  double amount;
  // Multiplied by 16 to shift the rail posts and the mown stripes from tile to tile.
  int phase;
};
// Tiles 1–5 turn in (amount 0.2 to 1, phase = tile), tiles 6–10 are fully turned (phase 0 to 4),
// and tiles 11–15 turn out again, e.g. tile 13 gives amount 0.4 and phase 13.
Turn TurnOf(int tile) {
  if (tile == 0) return {0, 0};
  if (tile <= 5) return {tile / 5.0, tile};
  if (tile <= 10) return {1, tile - 6};
  return {1 - (tile - 10) / 5.0, tile};
}

// The outer rail's height at x: it bows down towards the left in a corner.
double RailY(double x, double amount, double base, double depth) {
  // t is 1 at x 0 and 0 at x 800, so the rail keeps base height at the right edge. For example
  // amount 1, depth 60 and base 32 give y 92 at x 0 and 47 at x 400.
  const double t = (kFieldW - x) / kFieldW;
  return base + amount * depth * t * t;
}

// Hedge and crowd behind the outer rail; in a corner the stands give way to trees.
void PaintScenery(QPainter& p, const Turn& turn, int height) {
  QLinearGradient sky(0, 0, 0, 30);
  sky.setColorAt(0, QColor(0x78, 0xA8, 0xD8));
  sky.setColorAt(1, QColor(0xB8, 0xD4, 0xEC));
  p.fillRect(0, 0, kFieldW, 14, sky);
  p.fillRect(0, 14, kFieldW, 18, kHedge);
  for (int x = 0; x < kFieldW; x += 2) {
    const quint32 h = Hash(quint32(x / 2));
    // The chance of a tree is about amount: none on the straight and all trees once fully turned,
    // since h % 100 is always below 100.
    const bool tree = (h % 100) < turn.amount * 100;
    if (tree) {
      p.setBrush(QColor(0x1A, 0x5C, 0x24 + int(h % 30)));
      p.setPen(Qt::NoPen);
      p.drawEllipse(QPointF(x, 12 + (h >> 8) % 5), 4, 5);
    } else {
      // Each 2-pixel column gets two stacked crowd figures whose colours and heights come from
      // different bits of the same hash.
      static const QRgb kCrowd[] = {0xE04040, 0x4060E0, 0xF0E060, 0xF0F0F0, 0x303030, 0xE08030};
      p.fillRect(QRect(x, 4 + int((h >> 4) % 4), 2, 3), QColor(kCrowd[h % 6]));
      p.fillRect(QRect(x, 8 + int((h >> 4) % 4), 2, 4), QColor(kCrowd[(h >> 12) % 6]).darker(140));
    }
  }
  // Outer rail with its posts every 80 pixels; in a corner they move along.
  const int offset = turn.phase * 16;
  QPainterPath rail;
  for (int x = 0; x <= kFieldW; x += 4) {
    // Tall images bow the rail by up to 60 pixels, and the 80-row low-quality tiles by only 20.
    const double y = RailY(x, turn.amount, 32, height > 100 ? 60 : 20);
    if (x == 0)
      rail.moveTo(x, y);
    else
      rail.lineTo(x, y);
  }
  p.setPen(QPen(Qt::white, 3));
  p.setBrush(Qt::NoBrush);
  p.drawPath(rail);
  p.setPen(QPen(QColor(0xE8, 0xE8, 0xE8), 2));
  // The first post sits at (phase × 16) mod 80, e.g. phase 13 gives 208 mod 80 = 48.
  for (int x = offset % 80; x < kFieldW; x += 80) {
    const double y = RailY(x, turn.amount, 32, height > 100 ? 60 : 20);
    p.drawLine(QPointF(x, y), QPointF(x, y + 9));
  }
}

// Turf with mown stripes (period 100, so it wraps), the inner rail and the
// dirt course inside it.
void PaintTurf(QPainter& p, const Turn& turn, bool stripes) {
  // The turf runs from y 34 to 520. Scenery is painted afterwards, so the bowed outer rail is
  // drawn over it.
  p.fillRect(0, 34, kFieldW, 486, kTurfA);
  // Each pass darkens the 50 pixels left of x, going up to 900 so the band that crosses the right
  // edge is drawn too. Phase 13 starts at 208 mod 100 = 8.
  if (stripes)
    for (int x = turn.phase * 16 % 100; x < kFieldW + 100; x += 100) p.fillRect(x - 50, 34, 50, 486, kTurfB);
  // Speckles, like stripes, appear only in high quality, and the stripes flag stops the loop at
  // once. The +77 offset keeps these hashes apart from the scenery's hashes.
  for (int i = 0; i < 900 && stripes; ++i) {
    const quint32 h = Hash(quint32(i) + 77);
    p.fillRect(QRect(int(h % kFieldW), 36 + int((h >> 10) % 480), 2, 1), QColor(0x2C, 0x6C, 0x2C));
  }
  QPainterPath inner;
  for (int x = 0; x <= kFieldW; x += 4) {
    // A negative depth bows the inner rail upwards, up to y 496 at the left edge in a full corner.
    const double y = RailY(x, turn.amount, 521, -25);
    if (x == 0)
      inner.moveTo(x, y);
    else
      inner.lineTo(x, y);
  }
  QPainterPath dirt = inner;
  // Closes the rail line along the bottom corners, so everything below the inner rail becomes
  // dirt.
  dirt.lineTo(kFieldW, kFieldH), dirt.lineTo(0, kFieldH), dirt.closeSubpath();
  p.fillPath(dirt, kDirt);
  p.setPen(QPen(QColor(0x86, 0x5A, 0x30), 1));
  // Furrow lines are drawn every 6 pixels from y 530 to the bottom.
  for (int y = 530; y < kFieldH; y += 6) p.drawLine(0, y, kFieldW, y);
  p.setPen(QPen(Qt::white, 3));
  p.drawPath(inner);
}

QImage Track(int tile, bool high) {
  const Turn turn = TurnOf(tile);
  // A low-quality straight still gets the full 550 rows. Other low tiles keep only the top 80 rows
  // of the same drawing.
  QImage image = art::Sheet(kFieldW, high || tile == 0 ? kFieldH : 80, 0xFF000000);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  PaintTurf(p, turn, high);
  PaintScenery(p, turn, image.height());
  return image;
}

void WriteTrack(const QString& graphics) {
  // The straight is saved as L1/LL1, and corner tile n as R1n/LR1n, e.g. n = 12 gives R112.bmp and
  // LR112.bmp.
  art::Save(Track(0, true), graphics + "L1.bmp");
  art::Save(Track(0, false), graphics + "LL1.bmp");
  for (int n = 1; n <= 15; ++n) {
    art::Save(Track(n, true), graphics + QStringLiteral("R1%1.bmp").arg(n));
    art::Save(Track(n, false), graphics + QStringLiteral("LR1%1.bmp").arg(n));
  }
}

// ---- Race window pictures ----------------------------------------------------

QImage Post(QColor band, const QString& label) {
  // The post is 10 × 40 on the hedge colour: a white pole at x 3–6 with a coloured band carrying a
  // 9-pixel label.
  QImage image = art::Sheet(10, 40, kHedge.rgb());
  QPainter p(&image);
  p.fillRect(3, 0, 4, 40, Qt::white);
  p.fillRect(0, 2, 10, 14, band);
  QFont font(QStringLiteral("DejaVu Sans Condensed"));
  font.setPixelSize(9);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 2, 10, 14), Qt::AlignCenter, label);
  return image;
}

// The sheet starts black and the mask white, so everything outside the shape keeps those colours
// after Cell has run.
void WriteMasked(const QString& dir, const QString& name, const QString& maskName, QSize size, const art::Paint& shape,
                 const art::Paint& colour) {
  QImage sheet = art::Sheet(size.width(), size.height(), 0xFF000000);
  QImage mask = art::Sheet(size.width(), size.height(), 0xFFFFFFFF);
  art::Cell(&sheet, &mask, QRect(QPoint(0, 0), size), shape, colour);
  art::Save(sheet, dir + name);
  art::Save(mask, dir + maskName);
}

// The shape pass paints every part white so the mask covers the pole and the disc. The colour pass
// adds the red ring, its white centre and the red bar.
void PaintGoal(QPainter& p, bool colour) {
  const QColor white = Qt::white;
  p.fillRect(QRectF(27, 20, 6, 60), colour ? QColor(0xF0, 0xF0, 0xF0) : white);
  QPainterPath disc;
  disc.addEllipse(QPointF(30, 14), 13, 13);
  p.fillPath(disc, colour ? QColor(0xD0, 0x20, 0x20) : white);
  if (colour) {
    QPainterPath inner;
    inner.addEllipse(QPointF(30, 14), 9, 9);
    p.fillPath(inner, Qt::white);
    p.fillRect(QRectF(21, 12, 18, 4), QColor(0xD0, 0x20, 0x20));
  }
}

// The starting gate seen from the side: fourteen stalls of 30 pixels, front
// doors on the left (the runners run left), a frame over the top.
void PaintGate(QPainter& p, bool open, bool colour) {
  // In the shape pass every part is white, so the mask follows the frame and the doors exactly.
  const QColor steel = colour ? QColor(0x2E, 0x8A, 0x4A) : Qt::white;
  const QColor door = colour ? QColor(0xF0, 0xF0, 0xF0) : Qt::white;
  p.fillRect(QRectF(0, 0, 110, 6), steel);
  p.fillRect(QRectF(100, 0, 8, 480), steel);
  QFont font(QStringLiteral("DejaVu Sans Condensed"));
  font.setPixelSize(9);
  font.setBold(true);
  // Stall tops are 30 pixels apart. Closed doors are 9 × 21 panels, numbered 1–14 in the colour
  // pass, while open doors are 3-pixel strips at the front edge.
  for (int stall = 0; stall < 16; ++stall) {
    const double y = stall * 30.0;
    p.fillRect(QRectF(8, y + 26, 94, 3), steel);
    if (!open) {
      p.fillRect(QRectF(2, y + 6, 9, 21), door);
      if (colour && stall < 14) {
        p.setFont(font);
        p.setPen(QColor(0x20, 0x20, 0x20));
        p.drawText(QRectF(2, y + 6, 9, 21), Qt::AlignCenter, QString::number(stall + 1));
      }
    } else {
      p.fillRect(QRectF(0, y + 8, 3, 18), door);
    }
  }
  // The front upright is drawn last, so it lies over the closed doors.
  p.fillRect(QRectF(6, 0, 3, 480), steel);
}

// The course map: the oval with its home straight chute on the right and the
// back straight chute on the left, finishing post at map x 125.
void PaintCourseMap(QPainter& p, bool colour) {
  QPainterPath panel;
  panel.addRoundedRect(QRectF(1, 1, 428, 168), 10, 10);
  // The shape pass fills only the rounded panel, so the mask cuts out the whole map. Returning the
  // void call also ends the function.
  if (!colour) return p.fillPath(panel, Qt::white);
  p.fillPath(panel, QColor(0x10, 0x28, 0x18));
  // Both loops have half-circle ends of radius 77 outside and 34 inside, centred at x 125 and 225
  // on this line. The band between them is 43 pixels wide.
  const double c = 76.15;  // the turns' centre line
  QPainterPath oval, inner, home, back;
  oval.addRoundedRect(QRectF(125 - 77, c - 77, 100 + 154, 154), 77, 77);
  inner.addRoundedRect(QRectF(125 - 34, c - 34, 100 + 68, 68), 34, 34);
  home.addRect(QRectF(225, c + 34, 185, 43));
  back.addRect(QRectF(22, c - 77, 110, 43));
  // The home chute extends the lower band right to x 410, and the back chute extends the upper
  // band left to x 22. Subtracting the inner loop leaves only the track.
  const QPainterPath band = oval.united(home).united(back).subtracted(inner);
  p.fillPath(band, QColor(0x3C, 0x8C, 0x3A));
  p.setPen(QPen(QColor(0xE8, 0xE8, 0xE8), 1));
  p.drawPath(band);
  p.fillPath(inner, QColor(0x1C, 0x44, 0x24));
  p.setPen(QPen(QColor(0xE0, 0x30, 0x30), 2));
  // The finishing line crosses the lower band at x 125.
  p.drawLine(QPointF(125, c + 34), QPointF(125, c + 77));
}

void WriteNumbers(const QString& dir) {
  auto shape = [](QPainter& p) { p.drawRoundedRect(QRectF(0, 0, 10, 10), 2.5, 2.5); };
  QImage mask = art::Sheet(10, 10, 0xFFFFFFFF);
  auto outline = [&](QPainter& p) { p.setBrush(Qt::white), shape(p); };
  // Writes the number mask only, so the colour painter does nothing.
  art::Cell(nullptr, &mask, QRect(0, 0, 10, 10), outline, [](QPainter&) {});
  art::Save(mask, dir + "ISNo.bmp");
  // Two 140 × 10 sheets of 14 cells are written: white digits on blue, and yellow on red. Cell n
  // starts at x (n − 1) × 10, e.g. 130 for 14.
  for (auto [name, back, digits] : {std::tuple{"SNo.bmp", QColor(0x20, 0x30, 0x90), QColor(Qt::white)},
                                    std::tuple{"SFNo.bmp", QColor(0xD0, 0x20, 0x20), QColor(0xFF, 0xF0, 0x40)}}) {
    QImage sheet = art::Sheet(140, 10, 0xFF000000);
    for (int n = 1; n <= 14; ++n)
      art::Cell(&sheet, nullptr, QRect((n - 1) * 10, 0, 10, 10), outline,
                [&, back = back, digits = digits](QPainter& p) {
                  p.setBrush(back), shape(p);
                  // Centred at (5, 5), so 14 spans x 2–8 and y 3–7.
                  art::TinyNumber(p, QPoint(5, 5), n, digits);
                });
    art::Save(sheet, dir + name);
  }
}

void WriteGauges(const QString& dir) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(12);
  font.setBold(true);
  // The label panel leaves its top 4 rows outside the shape, so the mask shows whatever lies
  // behind them.
  WriteMasked(
      dir, "LPB.bmp", "ILPB.bmp", QSize(100, 30),
      [](QPainter& p) { p.setBrush(Qt::white), p.drawRoundedRect(QRectF(0, 4, 100, 26), 6, 6); },
      [&](QPainter& p) {
        p.setBrush(QColor(0x18, 0x20, 0x40)), p.drawRoundedRect(QRectF(0, 4, 100, 26), 6, 6);
        p.setFont(font), p.setPen(QColor(0xF0, 0xD0, 0x70));
        p.drawText(QRect(0, 4, 100, 26), Qt::AlignCenter, QStringLiteral("STAMINA"));
      });
  // Cell 1 is the full bar, cell 19 the empty gauge.
  QImage bar = art::Sheet(1900, 30, 0xFF000000);
  QPainter p(&bar);
  for (int c = 1; c <= 19; ++c) {
    const QRect cell((c - 1) * 100, 0, 100, 30);
    p.fillRect(cell.adjusted(0, 0, 0, -4), QColor(0x30, 0x30, 0x38));
    // The fill is 96 × (19 − c) / 18 pixels: c 1 gives 96, c 10 gives 48 and c 19 gives none. The
    // gradient spans a fixed 96 pixels, so short bars show only its red end.
    const double share = (19 - c) / 18.0;
    QLinearGradient g(cell.left(), 0, cell.left() + 96, 0);
    g.setColorAt(0, QColor(0xE0, 0x30, 0x20));
    g.setColorAt(0.5, QColor(0xF0, 0xD0, 0x20));
    g.setColorAt(1, QColor(0x30, 0xC0, 0x40));
    p.fillRect(QRectF(cell.left() + 2, 2, 96 * share, 22), g);
    p.setPen(QColor(0xC0, 0xC0, 0xC8));
    p.drawRect(cell.adjusted(0, 0, -1, -5));
  }
  // Painting must end before the image is saved.
  p.end();
  art::Save(bar, dir + "PB.bmp");
  // The speed dial: nine lit steps round the dial.
  auto dial = [](QPainter& p) { p.drawEllipse(QPointF(20, 20), 19.5, 19.5); };
  QImage mask = art::Sheet(40, 40, 0xFFFFFFFF);
  art::Cell(
      nullptr, &mask, QRect(0, 0, 40, 40), [&](QPainter& q) { q.setBrush(Qt::white), dial(q); }, [](QPainter&) {});
  art::Save(mask, dir + "ISB.bmp");
  QImage speed = art::Sheet(360, 40, 0xFF000000);
  for (int step = 1; step <= 9; ++step)
    art::Cell(
        &speed, nullptr, QRect((step - 1) * 40, 0, 40, 40), [&](QPainter& q) { q.setBrush(Qt::white), dial(q); },
        [&](QPainter& q) {
          q.setBrush(QColor(0x14, 0x14, 0x20)), dial(q);
          for (int k = 1; k <= 9; ++k) {
            // Step k sits at 225° − (k − 1) × 33.75°, sweeping 270° clockwise from lower left (k
            // 1) to lower right (k 9). Sine is negated because image y grows downwards.
            const double a = qDegreesToRadians(225.0 - (k - 1) * 33.75);
            const QPointF dir(std::cos(a), -std::sin(a));
            // Hue falls by 15 per step, from green (120) at step 1 to red (0) at step 9.
            const QColor lit = QColor::fromHsv(120 - (k - 1) * 15, 230, 240);
            q.setPen(QPen(k <= step ? lit : QColor(0x40, 0x40, 0x48), 3.5, Qt::SolidLine, Qt::RoundCap));
            q.drawLine(QPointF(20, 20) + dir * 11, QPointF(20, 20) + dir * 16);
          }
          // The white needle points at the highest lit step.
          const double a = qDegreesToRadians(225.0 - (step - 1) * 33.75);
          q.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
          q.drawLine(QPointF(20, 20), QPointF(20, 20) + QPointF(std::cos(a), -std::sin(a)) * 12);
        });
  art::Save(speed, dir + "SB.bmp");
}

void WriteCountdown(const QString& dir) {
  QImage image = art::Sheet(500, 100, 0xFF000000);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(78);
  font.setBold(true);
  p.setFont(font);
  for (int n = 1; n <= 5; ++n) {
    const QRectF cell((n - 1) * 100, 0, 100, 100);
    // The gradient is centred on each cell in turn, so every badge is shaded alike.
    QRadialGradient g(cell.center(), 60);
    g.setColorAt(0, QColor(0xF0, 0x80, 0x20));
    g.setColorAt(1, QColor(0x90, 0x20, 0x10));
    p.setBrush(g);
    p.setPen(QPen(QColor(0xF8, 0xE0, 0x80), 4));
    p.drawRoundedRect(cell.adjusted(4, 4, -4, -4), 18, 18);
    p.setPen(Qt::white);
    p.drawText(cell, Qt::AlignCenter, QString::number(n));
  }
  p.end();
  art::Save(image, dir + "CD.bmp");
}

QImage TopBar() {
  QImage image = art::Sheet(800, 50, 0xFF000000);
  QPainter p(&image);
  QLinearGradient g(0, 0, 0, 50);
  g.setColorAt(0, QColor(0x26, 0x2E, 0x48));
  g.setColorAt(1, QColor(0x0C, 0x10, 0x1C));
  p.fillRect(image.rect(), g);
  p.setPen(QPen(QColor(0xC8, 0xA8, 0x50), 2));
  p.drawLine(0, 48, 800, 48);
  return image;
}

}  // namespace

void WriteTrackPictures(const QString& graphics) { WriteTrack(graphics); }

void WriteRaceWindowPictures(const QString& dir) {
  art::Save(Post(QColor(0xD0, 0x20, 0x20), QStringLiteral("4")), dir + "Last400.bmp");
  art::Save(Post(QColor(0x20, 0x80, 0x30), QStringLiteral("2")), dir + "Last200.bmp");
  art::Save(Post(QColor(0x20, 0x40, 0xC0), QStringLiteral("1")), dir + "Last100.bmp");
  WriteMasked(
      dir, "T1.bmp", "IT1.bmp", QSize(60, 80), [](QPainter& p) { PaintGoal(p, false); },
      [](QPainter& p) { PaintGoal(p, true); });
  // Writes the closed gate and the open gate, each with its own mask.
  for (bool open : {false, true})
    WriteMasked(
        dir, open ? "StandOpen.bmp" : "StartStand.bmp", open ? "InvertStandOpen.bmp" : "InvertStartStand.bmp",
        QSize(110, 480), [open](QPainter& p) { PaintGate(p, open, false); },
        [open](QPainter& p) { PaintGate(p, open, true); });
  WriteMasked(
      dir, "SBG1.bmp", "ISBG.bmp", QSize(430, 170), [](QPainter& p) { PaintCourseMap(p, false); },
      [](QPainter& p) { PaintCourseMap(p, true); });
  WriteNumbers(dir);
  WriteGauges(dir);
  WriteCountdown(dir);
  art::Save(TopBar(), dir + "TopBar.bmp");
}
