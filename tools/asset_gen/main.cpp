/*
 * Creates the output folder tree, then runs every picture and sound writer into it in turn. The
 * QGuiApplication must exist before any painting with fonts, and a missing folder argument ends
 * with exit code 2.
 */
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "art.h"
#include "assets.h"
#include "synth.h"

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: asset_gen <output folder>\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  // mkpath also creates any missing parent folders, so Graphics and the output folder itself are
  // made along the way.
  QDir().mkpath(out + "/Graphics/1");
  QDir().mkpath(out + "/Graphics/Race");
  QDir().mkpath(out + "/Sound");
  WritePictures(out);
  WriteSounds(out);
  WriteTrackPictures(out + "/Graphics/");
  WriteRunnerSheets(out + "/Graphics/Race/");
  WriteRaceWindowPictures(out + "/Graphics/Race/");
  WriteRaceSounds(out + "/Sound/");
  WriteRaceDialogPictures(out);
  WriteMainPictures(out);
  WriteMemberPictures(out);
  return 0;
}
