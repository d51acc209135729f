/*
 * Loads the race window's images into a RacePictures. The fixed pictures are loaded by name
 * through LoadRacePicture; the track tiles and the straight come from the back-image folder, with
 * file names chosen by quality.
 */
#include "client/shared/race_pictures.h"

#include "client/shared/frm_graph.h"
#include "common/resources.h"

namespace marvane {

void LoadRaceWindowPictures(RacePictures& p) {
  struct Entry {
    QImage* image;
    const char* name;
  };
  // Each row pairs a field with its picture name, so a new picture needs one field and one row
  // here.
  const Entry entries[] = {
      {&p.picLast400, "Last400"},
      {&p.picLast200, "Last200"},
      {&p.picLast100, "Last100"},
      {&p.picT1, "T1"},
      {&p.picIT1, "IT1"},
      {&p.picStartStand, "StartStand"},
      {&p.picInvertStartStand, "InvertStartStand"},
      {&p.picStandOpen, "StandOpen"},
      {&p.picInvertStandOpen, "InvertStandOpen"},
      {&p.picSNo, "SNo"},
      {&p.picSFNo, "SFNo"},
      {&p.picISNo, "ISNo"},
      {&p.picSBG1, "SBG1"},
      {&p.picISBG, "ISBG"},
      {&p.picLPB, "LPB"},
      {&p.picILPB, "ILPB"},
      {&p.picPB, "PB"},
      {&p.picSB, "SB"},
      {&p.picISB, "ISB"},
      {&p.picCD, "CD"},
      {&p.picTopBar, "TopBar"},
  };
  for (const Entry& e : entries) *e.image = LoadRacePicture(QString::fromLatin1(e.name));
}

void LoadTrackPictures(RacePictures& p, qint16 quality) {
  // Quality 1 picks the R1 and L1 files, and any other value the LR1 and LL1 files. For example,
  // tile 3 is R13.bmp at quality 1 and LR13.bmp at quality 2.
  const QString prefix = quality == 1 ? QStringLiteral("R1") : QStringLiteral("LR1");
  auto load = [](const QString& file) { return LoadBitmap(BackImagePath() + file); };
  // Fills tiles 1 to 15; index 0 is never loaded.
  for (int n = 1; n <= 15; ++n) p.picRound1[n] = load(prefix + QString::number(n) + ".bmp");
  p.picLand1 = load(quality == 1 ? QStringLiteral("L1.bmp") : QStringLiteral("LL1.bmp"));
}

void LoadRaceGraphics(RacePictures& pictures, qint16 quality) {
  LoadRaceWindowPictures(pictures);
  LoadTrackPictures(pictures, quality);
}

}  // namespace marvane
