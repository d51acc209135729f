// The generated pictures and sounds: every picture the programs load drawn at
// its size, button captions that can be read, masks that match their sheets so
// the composed runners have no fringe, and seamless gallop loops.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <cmath>

#include "client/race/frame_renderer.h"
#include "client/shared/frm_graph.h"
#include "common/picture_list.h"
#include "common/resources.h"

using namespace marvane;

namespace {

// Every picture the programs load is drawn, not a flat area, at the size its window draws it at.
TEST(Pictures, EveryListedPictureIsDrawnAtItsSize) {
  std::vector<std::pair<QString, QSize>> files;
  for (const ButtonPictureFile& b : ButtonPictureFiles()) files.emplace_back(ButtonImagePath() + b.file, b.size);
  for (const BackPictureFile& b : BackPictureFiles()) files.emplace_back(BackImagePath() + b.file, b.size);
  for (const auto& [path, size] : files) {
    SCOPED_TRACE(path.toStdString());
    const QImage image(path);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), size);
    const QRgb first = image.pixel(0, 0);
    bool drawn = false;
    for (int y = 0; y < image.height() && !drawn; ++y)
      for (int x = 0; x < image.width() && !drawn; ++x) drawn = image.pixel(x, y) != first;
    EXPECT_TRUE(drawn);
  }
}

// Every picture file the code names is on the list, so none escapes the test above.
TEST(Pictures, EveryPictureFileTheCodeNamesIsOnTheList) {
  QStringList listed;
  for (const ButtonPictureFile& b : ButtonPictureFiles()) listed << b.file;
  for (const BackPictureFile& b : BackPictureFiles()) listed << b.file;
  const QRegularExpression literal(QStringLiteral("\"([A-Za-z0-9_/%]+\\.bmp)\""));
  int named = 0;
  for (const char* folder : {"client", "common", "platform", "launcher", "practice_server"}) {
    QDirIterator it(QStringLiteral(MARVANE_SOURCE_DIR "/") + folder, {"*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      if (path.endsWith(QStringLiteral("picture_list.h"))) continue;
      QFile source(path);
      ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << path.toStdString();
      const QString text = QString::fromUtf8(source.readAll());
      for (auto match = literal.globalMatch(text); match.hasNext();) {
        const QString name = match.next().captured(1);
        ++named;
        // "bRC%1.bmp": some listed file of that form.
        const QRegularExpression form(QRegularExpression::anchoredPattern(
            QRegularExpression::escape(name).replace(QStringLiteral("\\%1"), QStringLiteral("[0-9]+"))));
        EXPECT_FALSE(listed.filter(form).isEmpty()) << name.toStdString() << " in " << path.toStdString();
      }
    }
  }
  EXPECT_GT(named, 40);
}

// A button picture shows its whole caption, clear of the edges, large enough to read.
TEST(Pictures, ButtonCaptionsAreWholeAndReadable) {
  QStringList buttons;
  for (const ButtonPictureFile& b : ButtonPictureFiles()) buttons << ButtonImagePath() + b.file;
  for (const BackPictureFile& b : BackPictureFiles())
    if (!b.caption.isEmpty()) buttons << BackImagePath() + b.file;
  for (const QString& path : buttons) {
    SCOPED_TRACE(path.toStdString());
    const QImage image(path);
    ASSERT_FALSE(image.isNull());
    QRect caption;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qRed(image.pixel(x, y)) > 230 && qGreen(image.pixel(x, y)) > 230 && qBlue(image.pixel(x, y)) > 230)
          caption |= QRect(x, y, 1, 1);
    ASSERT_FALSE(caption.isEmpty());
    EXPECT_TRUE(image.rect().adjusted(1, 1, -1, -1).contains(caption)) << caption.x() << "," << caption.width();
    EXPECT_GE(caption.height(), 7);
  }
}

// Sprite pixels must lie inside their mask: a lit pixel under a white mask
// would be ORed over the track.
int Fringe(const QImage& sprite, QRect cell, const QImage& mask, QPoint maskAt) {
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
  for (int c = 0; c < 9; ++c)
    for (int r = 1; r <= 21; ++r)
      EXPECT_EQ(Fringe(g.picHR, {c * 110, (r - 1) * 70, 110, 70}, g.picIHR, {c * 110, (BodyMaskRow(r) - 1) * 70}), 0)
          << "body " << r << " pose " << c + 1;
  for (int s = 0; s < 4; ++s)
    for (int c = 0; c < 13; ++c)
      for (int r = 0; r < 10; ++r)
        EXPECT_EQ(Fringe(g.picHC[s], {c * 70, r * 50, 70, 50}, g.picIHC, {c * 70, 0}), 0) << "silks " << s << r;
  for (int s = 0; s < 4; ++s)
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 10; ++r)
        EXPECT_EQ(Fringe(g.picCH[s], {c * 40, r * 40, 40, 40}, g.picICH, {c * 40, 0}), 0) << "cap " << s << r;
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
        const QRect cell((f - 1) * 110, (r - 1) * 70, 110, 70);
        EXPECT_EQ(Fringe(strips.picHorseRun, cell, strips.picInvHorseRun, cell.topLeft()), 0) << r << " " << f;
      }
  }
}

// The gate over the track as the field shows it: the closed and the open gate
// must look different, or a gate that never opens would go unseen.
TEST(RaceAssets, TheOpenGateLooksOpen) {
  RacePictures p;
  LoadRaceGraphics(p, 1);
  auto over = [&](const QImage& picture, const QImage& mask) {
    QImage field = p.picLand1.copy(690, 40, 110, 480).convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < field.height(); ++y)
      for (int x = 0; x < field.width(); ++x)
        field.setPixel(x, y, (field.pixel(x, y) & mask.pixel(x, y)) | picture.pixel(x, y));
    return field;
  };
  const QImage closed = over(p.picStartStand, p.picInvertStartStand);
  const QImage open = over(p.picStandOpen, p.picInvertStandOpen);
  int differ = 0;
  for (int y = 0; y < closed.height(); ++y)
    for (int x = 0; x < closed.width(); ++x) differ += closed.pixel(x, y) != open.pixel(x, y);
  EXPECT_GT(differ, 1000);
}

// 16-bit mono samples of a wave file.
std::vector<int> Samples(const QString& file) {
  QFile f(SoundPath(file));
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray data = f.readAll();
  std::vector<int> out;
  for (qsizetype i = 44; i + 1 < data.size(); i += 2)
    out.push_back(qint16(quint8(data[i]) | (quint8(data[i + 1]) << 8)));
  return out;
}

TEST(RaceAssets, SoundsExistAndGallopsLoopWithoutASeam) {
  for (const char* file : {"standopen.wav", "horserun1.wav", "last400run.wav", "ding.wav"})
    EXPECT_GT(Samples(QString::fromLatin1(file)).size(), 5000u) << file;
  for (const char* file : {"horserun1.wav", "last400run.wav"}) {
    const std::vector<int> s = Samples(QString::fromLatin1(file));
    ASSERT_GT(s.size(), 1000u);
    int largestStep = 0;
    for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep) << file;
    EXPECT_LT(std::abs(s.front() - s.back()), 2000) << file;
  }
}

}  // namespace
