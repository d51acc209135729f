#pragma once
// Draws one frame of the 800 x 550 race field into the display page not in
// front, then flips the pages: track (scrolled straight or corner tile), the
// distance posts, the runners in depth order with their chat texts, the
// course map, the running-order strip, the own runner's gauges, the gate and
// the race clock. A runner's sprite stands at x = 800 + ViewBase - Position,
// y = Lane; the runners run from right to left.

#include <QImage>
#include <QString>
#include <array>

#include "client/shared/race_pictures.h"
#include "client/shared/runner_sprites.h"
#include "client/state/race_view.h"

namespace marvane {

inline constexpr int kFieldW = 800, kFieldH = 550;

// The time text: "記録無し" for 0, otherwise mm:ss:cc.c.
QString FormatRaceTime(qint32 ms);
// 1 + the runners ahead, ties going to the lower index.
int GetRunningRank(const RaceView& race, int runner);
// x of a runner's sprite.
inline int GetScreenX(qint16 viewBase, qint16 position) { return 800 + viewBase - position; }

class FrameRenderer {
 public:
  // Sizes and fixed places, for the graphics quality (1 high, 2 low).
  void InitRaceLayout(qint16 quality);
  // Prepares pages 0..2 and the tile surfaces for a race on the land.
  void PreparePages(const RacePictures& pictures, qint16 raceLand);
  // The camera back at the start, the corner tiles from the first, and the page flags cleared.
  void ResetForRace();
  // All three, as a race is prepared.
  void PrepareRace(const RacePictures& pictures, qint16 quality, qint16 raceLand);

  void DrawRaceFrame(RaceView& race, const RacePictures& pictures, const RunnerStrips& strips);
  void DrawCourseMapMarker(const RaceView& race, const RacePictures& pictures, int a, int b, int runner);

  // The page in front (after a frame, the one drawn on the call before).
  const QImage& FrontPage() const { return Pages[CurrentPage]; }

  std::array<QImage, 3> Pages;  // 0 the clean background, 1 and 2 the display pages
  qint16 CurrentPage = 1;
  qint16 ViewBase = -100;
  bool ClockRunning = false;
  std::array<qint32, 7> DisplaySectionClocks{};
  qint16 TileCounter = 0;
  qint16 TileIndex = 0;
  qint16 gi_race = 0;
  qint16 gi_aside = 0;
  int BandHeight = kFieldH;
  qint16 Quality = 1;

 private:
  struct PageMemory {
    std::array<QPoint, 15> sprite;
    std::array<QPoint, 15> marker;
    std::array<bool, 15> spriteDrawn{};
    std::array<bool, 15> markerDrawn{};
    int postX = 0;
    bool postDrawn = false;
    bool stripCleared = false;
    bool gateDrawn = false;
    bool gateCleared = false;
  };
  void Restore(QImage& page, QRect area);
  void ChooseTile(qint32 distance, const QString& courseType, qint16 v0);
  void DrawTrack(QImage& page, qint32 distance, const QString& courseType, int shift, qint16 v0);
  void DrawPost(QImage& page, PageMemory& memory, qint32 distance, const RacePictures& pictures);
  void RecordSectionTime(RaceView& race, qint32 distance, qint16 position);
  void DrawGate(QImage& page, PageMemory& memory, const RacePictures& pictures);
  void DrawRunningOrder(QImage& page, const RaceView& race, const RacePictures& pictures);
  void DrawGauges(QImage& page, const RaceView& race, const RacePictures& pictures);
  void DrawClock(QImage& page, qint32 distance, const RaceView& race);
  void PrintText(QImage& page, QPoint at, const QString& text);

  std::array<PageMemory, 3> memory_;
  std::array<QImage, 16> tiles_;
};

}  // namespace marvane
