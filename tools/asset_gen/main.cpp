#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "assets.h"

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: asset_gen <output folder>\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(out + "/Graphics/1");
  QDir().mkpath(out + "/Sound");
  WritePictures(out);
  WriteSounds(out);
  return 0;
}
