#include "tests/race/fixtures.h"

#include <tuple>

#include "platform/blit.h"

namespace fixtures {

using platform::MakePicture;

void MakeNeutral(marvane::frmGraph& g) {
  g.picHR = MakePicture(990, 1487);
  // Each mask is filled with 0xFFFFFFFF, while every coloured sheet takes MakePicture's default
  // fill.
  g.picIHR = MakePicture(990, 490, 0xFFFFFFFF);
  g.picHA = MakePicture(600, 320);
  g.picIHA = MakePicture(600, 80, 0xFFFFFFFF);
  for (int s = 0; s < 4; ++s) g.picHC[s] = MakePicture(910, 500), g.picCH[s] = MakePicture(160, 400);
  g.picIHC = MakePicture(910, 50, 0xFFFFFFFF);
  g.picICH = MakePicture(160, 40, 0xFFFFFFFF);
  g.picNo = MakePicture(120, 420);
  g.picINo = MakePicture(120, 30, 0xFFFFFFFF);
  g.picPlayer = MakePicture(20, 20);
  g.picInvPlayer = MakePicture(20, 20, 0xFFFFFFFF);
}

// Each pixel gets the mark of its 1-based cell: with 10x10 cells, pixel (25, 3) gets Mark(3, 1,
// tag).
void MarkCells(QImage& sheet, QSize cell, int tag) {
  for (int y = 0; y < sheet.height(); ++y)
    for (int x = 0; x < sheet.width(); ++x)
      sheet.setPixel(x, y, Mark(x / cell.width() + 1, y / cell.height() + 1, tag));
}

marvane::RunnerStrips SolidStrips() {
  // Fifteen 110-wide frames by fourteen 70-high rows, under a mask filled with 0xFF000000.
  marvane::RunnerStrips strips{MakePicture(1650, 980), MakePicture(1650, 980, 0xFF000000)};
  for (int y = 0; y < 980; ++y)
    for (int x = 0; x < 1650; ++x) strips.picHorseRun.setPixel(x, y, RunnerColour(y / 70 + 1));
  return strips;
}

marvane::RacePictures MarkedPictures() {
  marvane::RacePictures p;
  // Each picture gets its own flat colour so that tests can tell the pictures apart by pixel
  // value.
  auto block = [](int w, int h, QRgb colour) { return MakePicture(w, h, colour); };
  p.picLast400 = block(10, 40, qRgb(1, 40, 0));
  p.picLast200 = block(10, 40, qRgb(1, 20, 0));
  p.picLast100 = block(10, 40, qRgb(1, 10, 0));
  p.picT1 = block(60, 80, qRgb(1, 99, 0));
  p.picIT1 = block(60, 80, 0xFF000000);
  // The gate shows only in its bottom band, clear of the runners, so the two
  // pictures can be told apart where the gate stands.
  auto gate = [](QRgb band) {
    QImage picture = MakePicture(110, 480), mask = MakePicture(110, 480, 0xFFFFFFFF);
    // kGateBand is in field coordinates; moving it by (-690, -40) puts it in the gate picture,
    // which the field draws at (690, 40).
    const QRect at = kGateBand.translated(-690, -40);
    for (int y = at.top(); y <= at.bottom(); ++y)
      for (int x = at.left(); x <= at.right(); ++x) picture.setPixel(x, y, band), mask.setPixel(x, y, 0xFF000000);
    return std::pair{picture, mask};
  };
  std::tie(p.picStartStand, p.picInvertStartStand) = gate(kClosedGate);
  std::tie(p.picStandOpen, p.picInvertStandOpen) = gate(kOpenGate);
  p.picSNo = MakePicture(140, 10);
  MarkCells(p.picSNo, {10, 10}, 1);
  p.picSFNo = MakePicture(140, 10);
  MarkCells(p.picSFNo, {10, 10}, 2);
  p.picISNo = block(10, 10, 0xFF000000);
  p.picSBG1 = block(430, 170, qRgb(5, 5, 5));
  p.picISBG = block(430, 170, 0xFF000000);
  p.picLPB = block(100, 30, qRgb(7, 7, 7));
  p.picILPB = block(100, 30, 0xFF000000);
  p.picPB = MakePicture(1900, 30);
  MarkCells(p.picPB, {100, 30}, 3);
  p.picSB = MakePicture(360, 40);
  MarkCells(p.picSB, {40, 40}, 4);
  p.picISB = block(40, 40, 0xFF000000);
  // The green channel carries the tile number, so all fifteen corner tiles differ.
  for (int n = 1; n <= 15; ++n) p.picRound1[n] = block(800, 550, qRgb(2, n, 2));
  p.picLand1 = block(800, 550, qRgb(0, 128, 0));
  return p;
}

marvane::RaceView StartingField(qint32 distance, const char* courseType, qint16 land) {
  marvane::RaceView race;
  race.RaceDistance = distance;
  race.CourseType = QString::fromLatin1(courseType);
  race.RaceLand = land;
  race.RaceMode = marvane::RaceWindowMode::OnePlay;
  // Lanes go 30 apart, from 40 for runner 1 to 430 for runner 14.
  for (int i = 1; i <= 14; ++i) race.Runners[i].Lane = qint16(i * 30 + 10);
  return race;
}

}  // namespace fixtures
