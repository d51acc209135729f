// The generated pictures and sounds: names and sizes, masks that match their
// sheets so the composed runners have no fringe, and seamless gallop loops.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <cmath>

#include "client/race/frame_renderer.h"
#include "client/race/frm_graph.h"
#include "common/resources.h"

using namespace marvane;

namespace {

TEST(RaceAssets, EveryPictureHasItsNameAndSize) {
  struct Picture {
    QString file;
    int w, h;
  };
  std::vector<Picture> pictures = {
      {"L1.bmp", 800, 550},
      {"LL1.bmp", 800, 550},
      {"Race/HR.bmp", 990, 1487},
      {"Race/IHR.bmp", 990, 490},
      {"Race/HA.bmp", 600, 320},
      {"Race/IHA.bmp", 600, 80},
      {"Race/IHC.bmp", 910, 50},
      {"Race/ICH.bmp", 160, 40},
      {"Race/No.bmp", 120, 420},
      {"Race/INo.bmp", 120, 30},
      {"Race/Player.bmp", 20, 20},
      {"Race/InvPlayer.bmp", 20, 20},
      {"Race/Last400.bmp", 10, 40},
      {"Race/Last200.bmp", 10, 40},
      {"Race/Last100.bmp", 10, 40},
      {"Race/T1.bmp", 60, 80},
      {"Race/IT1.bmp", 60, 80},
      {"Race/StartStand.bmp", 110, 480},
      {"Race/InvertStartStand.bmp", 110, 480},
      {"Race/StandOpen.bmp", 110, 480},
      {"Race/InvertStandOpen.bmp", 110, 480},
      {"Race/SNo.bmp", 140, 10},
      {"Race/SFNo.bmp", 140, 10},
      {"Race/ISNo.bmp", 10, 10},
      {"Race/SBG1.bmp", 430, 170},
      {"Race/ISBG.bmp", 430, 170},
      {"Race/LPB.bmp", 100, 30},
      {"Race/ILPB.bmp", 100, 30},
      {"Race/PB.bmp", 1900, 30},
      {"Race/SB.bmp", 360, 40},
      {"Race/ISB.bmp", 40, 40},
      {"Race/CD.bmp", 500, 100},
      {"Race/TopBar.bmp", 800, 50},
  };
  for (int s = 0; s < 4; ++s) {
    pictures.push_back({QStringLiteral("Race/HC%1.bmp").arg(s), 910, 500});
    pictures.push_back({QStringLiteral("Race/CH%1.bmp").arg(s), 160, 400});
  }
  // arg(n) is appended after the literal "1", so n = 10 gives "R110.bmp" and "LR110.bmp".
  for (int n = 1; n <= 15; ++n) {
    pictures.push_back({QStringLiteral("R1%1.bmp").arg(n), 800, 550});
    pictures.push_back({QStringLiteral("LR1%1.bmp").arg(n), 800, 80});
  }
  for (const Picture& p : pictures) {
    // The listed names carry their own subfolder, so each is appended directly to the base picture
    // path; a file that fails to load gives a null image of size 0×0 and fails here.
    const QImage image(BackImagePath() + p.file);
    EXPECT_EQ(image.size(), QSize(p.w, p.h)) << p.file.toStdString();
  }
}

// Sprite pixels must lie inside their mask: a lit pixel under a white mask
// would be ORed over the track.
int Fringe(const QImage& sprite, QRect cell, const QImage& mask, QPoint maskAt) {
  // Counts the cell's pixels where both the sprite and the mask are non-black, comparing only the
  // low 24 colour bits so alpha is ignored; the mask region starts at maskAt and has the cell's
  // size.
  int bad = 0;
  for (int y = 0; y < cell.height(); ++y)
    for (int x = 0; x < cell.width(); ++x)
      if ((sprite.pixel(cell.x() + x, cell.y() + y) & 0xFFFFFF) != 0 &&
          (mask.pixel(maskAt.x() + x, maskAt.y() + y) & 0xFFFFFF) != 0)
        ++bad;
  return bad;
}

TEST(RaceAssets, SheetsLieInsideTheirMasks) {
  frmGraph g;
  // Nine 110×70 poses across, 21 body rows down; the mask row comes from BodyMaskRow(r) rather
  // than r, while the mask column follows the pose.
  for (int c = 0; c < 9; ++c)
    for (int r = 1; r <= 21; ++r)
      EXPECT_EQ(Fringe(g.picHR, {c * 110, (r - 1) * 70, 110, 70}, g.picIHR, {c * 110, (BodyMaskRow(r) - 1) * 70}), 0)
          << "body " << r << " pose " << c + 1;
  // Every one of the ten rows in each of the four silk sheets is checked against the single mask
  // row at y = 0 in the same column.
  for (int s = 0; s < 4; ++s)
    for (int c = 0; c < 13; ++c)
      for (int r = 0; r < 10; ++r)
        EXPECT_EQ(Fringe(g.picHC[s], {c * 70, r * 50, 70, 50}, g.picIHC, {c * 70, 0}), 0) << "silks " << s << r;
  for (int s = 0; s < 4; ++s)
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 10; ++r)
        EXPECT_EQ(Fringe(g.picCH[s], {c * 40, r * 40, 40, 40}, g.picICH, {c * 40, 0}), 0) << "cap " << s << r;
  // Fourteen 30×30 cloths per column share one mask row, one mask cell per column.
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 14; ++r)
      EXPECT_EQ(Fringe(g.picNo, {c * 30, r * 30, 30, 30}, g.picINo, {c * 30, 0}), 0) << "cloth " << r;
  // Hoods replace the head's colour under their own outline; the other gear is
  // white inside the head and shows by OR alone (see the composed runners).
  for (int c = 0; c < 10; ++c)
    for (int r : {3, 7, 8})
      EXPECT_EQ(Fringe(g.picHA, {c * 60, (r - 1) * 40, 60, 40}, g.picIHA, {c * 60, (HeadGearMask[r] - 1) * 40}), 0)
          << "head gear " << r;
}

// Every composed runner, away from its name and marker, shows nothing outside its strip mask.
TEST(RaceAssets, ComposedRunnersHaveNoFringe) {
  frmGraph g;
  for (int round = 0; round < 3; ++round) {
    std::array<RunnerLook, 15> looks;
    // Slot 0 is left default; the first field shifts by 14 each round, so round 0 gives bodies 1
    // to 14, round 1 gives 15 to 21 then 1 to 7, and round 2 gives 8 to 21, which together cover
    // all 21.
    for (int r = 1; r <= 14; ++r)
      looks[r] = {qint16((r + 14 * round - 1) % 21 + 1),
                  qint16((r + round) % 8 + 1),
                  qint16((r * 3 + round) % 40 + 1),
                  qint16((r * 3 + round) % 40 + 1),
                  0,
                  {}};
    RunnerStrips strips;
    BuildRunnerSprites(strips, g, looks, 0);
    for (int r = 1; r <= 14; ++r)
      for (int f = 1; f <= 15; ++f) {
        // Each runner's strip row holds 15 frames of 110×70, and its mask sits at the same
        // position in picInvHorseRun.
        const QRect cell((f - 1) * 110, (r - 1) * 70, 110, 70);
        EXPECT_EQ(Fringe(strips.picHorseRun, cell, strips.picInvHorseRun, cell.topLeft()), 0) << r << " " << f;
      }
  }
}

// 16-bit mono samples of a wave file.
std::vector<int> Samples(const QString& file) {
  QFile f(SoundPath(file));
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray data = f.readAll();
  std::vector<int> out;
  // Skips a 44-byte header and joins byte pairs little-endian into signed values, e.g. 0xFF 0x7F
  // gives 32767 and 0x00 0x80 gives -32768; an odd trailing byte is dropped, and an unopenable
  // file returns an empty vector.
  for (qsizetype i = 44; i + 1 < data.size(); i += 2)
    out.push_back(qint16(quint8(data[i]) | (quint8(data[i + 1]) << 8)));
  return out;
}

TEST(RaceAssets, SoundsExistAndGallopsLoopWithoutASeam) {
  for (const char* file : {"standopen.wav", "horserun1.wav", "last400run.wav", "ding.wav"})
    EXPECT_GT(Samples(QString::fromLatin1(file)).size(), 5000u) << file;
  for (const char* file : {"horserun1.wav", "last400run.wav"}) {
    const std::vector<int> s = Samples(QString::fromLatin1(file));
    // Guarantees front() and back() exist; a failure ends the whole test, so the second file is
    // then not checked.
    ASSERT_GT(s.size(), 1000u);
    int largestStep = 0;
    // The jump from the last sample back to the first must be no larger than any step inside the
    // file, and under 2000, for the loop to replay without a click.
    for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep) << file;
    EXPECT_LT(std::abs(s.front() - s.back()), 2000) << file;
  }
}

}  // namespace
