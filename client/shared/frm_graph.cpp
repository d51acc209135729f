/*
 * Loads the race folder's sprite sheets into one hidden window and keeps them for the rest of the
 * run. Decoded files are cached by the key PictureFileKey derives from their path, so a second
 * load of the same file returns the first decoded copy. The single holder gives the program one
 * store, and LoadGraphStore makes its first use show and hide the window once.
 */
#include "client/shared/frm_graph.h"

#include <QCoreApplication>
#include <QHash>
#include <QLabel>

#include "common/resources.h"
#include "common/window_style.h"

namespace marvane {

QImage LoadBitmap(const QString& path) {
  // Lives for the whole run; a null image is stored too, so a file that failed to load is not read
  // again.
  static QHash<QString, QImage> decoded;
  const QString key = PictureFileKey(path);
  if (key.isEmpty()) return {};
  if (const auto known = decoded.constFind(key); known != decoded.cend()) return *known;
  QImage image(path);
  // Converting here means every cached sheet already holds RGB32 pixels when it is copied out.
  if (!image.isNull()) image = image.convertToFormat(QImage::Format_RGB32);
  return decoded[key] = image;
}

QImage LoadRacePicture(const QString& name) { return LoadBitmap(BackImagePath() + "Race/" + name + ".bmp"); }

frmGraph::frmGraph() {
  MakeBorderlessBox(this, 455, 84, QColor(0xC0, 0xC0, 0xC0), BackImagePath() + "Msgbox_back.bmp");
  lblMsg = MakePlainLabel(this, QRect(0, 30, 455, 24), Qt::white, 12);
  lblMsg->setText(QStringLiteral("アクセス中･･･"));
  picHR = LoadRacePicture("HR");
  picIHR = LoadRacePicture("IHR");
  picHA = LoadRacePicture("HA");
  picIHA = LoadRacePicture("IHA");
  // Silks and caps come in four sheets each, named with a suffix 0..3.
  for (int s = 0; s < 4; ++s) {
    picHC[s] = LoadRacePicture(QStringLiteral("HC%1").arg(s));
    picCH[s] = LoadRacePicture(QStringLiteral("CH%1").arg(s));
  }
  picIHC = LoadRacePicture("IHC");
  picICH = LoadRacePicture("ICH");
  picNo = LoadRacePicture("No");
  picINo = LoadRacePicture("INo");
  picPlayer = LoadRacePicture("Player");
  picInvPlayer = LoadRacePicture("InvPlayer");
}

void frmGraph::FormLoad() {
  show();
  QCoreApplication::processEvents();
  hide();
}

platform::FormHolder<frmGraph>& GraphStore() {
  static platform::FormHolder<frmGraph> holder;
  return holder;
}

frmGraph* LoadGraphStore() {
  // IsLoaded is checked before Get(), because Get() itself loads the store, and FormLoad should
  // run only for that first load.
  if (!GraphStore().IsLoaded()) GraphStore().Get()->FormLoad();
  return GraphStore().Get();
}

}  // namespace marvane
