/*
 * Draws race frames onto two pages that take turns, with Pages[0] kept as the clean background
 * that Restore copies from to erase earlier drawings. PrepareRace must run first, since
 * DrawRaceFrame returns at once until the pages exist. Each frame erases what that page drew last
 * time (kept per page in memory_) and scrolls the camera as the runners in view require. It then
 * draws the track, posts, runners in lane order, course-map markers, gate, running order, gauges
 * and clock, and flips to the other page.
 */
#include "client/race/frame_renderer.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "common/numbers.h"
#include "common/window_style.h"
#include "platform/blit.h"

namespace marvane {

using platform::BitBlt;
using platform::RasterOp;

namespace {

// Fixed places of the field.
constexpr QRect kGate(690, 40, 110, 480);
constexpr QRect kOrderStrip(0, 360, 250, 40);
constexpr QPoint kCourseMapAt(0, 372);
constexpr QSize kCourseMap(430, 170);
constexpr int kPostY = 2, kGoalY = 6;
constexpr QSize kPost(10, 40), kGoal(60, 80);
constexpr int kMarkerSize = 10;

// The distance and course type the frame is drawn for: a replay keeps the
// course of the race it recorded.
std::pair<qint32, QString> CourseOf(const RaceView& race) {
  if (race.RaceMode == RaceWindowMode::Replay) return {race.ReplayDistance, race.ReplayCourseType};
  return {race.RaceDistance, race.CourseType};
}

// Runners are numbered 1 to 14; index 0 of the runner arrays is no runner.
bool IsRunner(int i) { return i >= 1 && i <= 14; }

// AND the mask, then OR the picture cell, at (x, y).
void MaskedDraw(QImage& page, int x, int y, QSize size, const QImage& mask, QPoint maskAt, const QImage& picture,
                QPoint pictureAt) {
  BitBlt(page, x, y, size.width(), size.height(), mask, maskAt.x(), maskAt.y(), RasterOp::SrcAnd);
  BitBlt(page, x, y, size.width(), size.height(), picture, pictureAt.x(), pictureAt.y(), RasterOp::SrcPaint);
}

// Speed step of the gauge (0..9) from the speed and the runner's levels.
int SpeedStep(const RunnerView& r) {
  // Levels 4 and 10 set no bound, and the last test is L[11]-1, so a speed of L[11]-1 is step 8
  // and L[11] is step 9. Example: with L[2] at 10 and L[3] at 20, a speed of 15 gives step 2.
  const qint16 s = r.Speed;
  const auto& L = r.SpeedLevels;
  if (s < L[1]) return 0;
  if (s <= L[2]) return 1;
  if (s <= L[3]) return 2;
  if (s <= L[5]) return 3;
  if (s <= L[6]) return 4;
  if (s <= L[7]) return 5;
  if (s <= L[8]) return 6;
  if (s <= L[9]) return 7;
  if (s <= L[11] - 1) return 8;
  return 9;
}

}  // namespace

// Zero gives the no-record text. Otherwise the output is minutes, seconds, then the first two
// digits of the milliseconds, a dot and the third digit: 83456 ms gives 01:23:45.6.
QString FormatRaceTime(qint32 ms) {
  if (ms == 0) return QStringLiteral("記録無し");
  const QString milli = QStringLiteral("%1").arg(ms % 1000, 3, 10, QLatin1Char('0'));
  return QStringLiteral("%1:%2:%3.%4")
      .arg(ms / 60000, 2, 10, QLatin1Char('0'))
      .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
      .arg(milli.left(2), milli.mid(2));
}

// Counts the runners further along, or level with a lower number, so ties go to the lower number.
// Example: with runner 3 at 500, runner 1 at 500 and runner 5 at 600, runner 3 is third.
int GetRunningRank(const RaceView& race, int runner) {
  if (!IsRunner(runner)) return 0;
  const qint16 own = race.Runners[runner].Position;
  int rank = 1;
  for (int j = 1; j <= 14; ++j) {
    const qint16 other = race.Runners[j].Position;
    if (other > own || (other == own && j < runner)) ++rank;
  }
  return rank;
}

void FrameRenderer::InitRaceLayout(qint16 quality) {
  Quality = quality;
  // Quality 1 scrolls and restores the full field height; any other value affects only the top 80
  // rows.
  BandHeight = quality == 1 ? kFieldH : 80;
}

// Pages start white and take the land picture on land 1, where only page 2 also gets the
// course-map backdrop; Pages[0], copied from page 1, has none. Off land 1 the tiles are null, so
// DrawTrack always scrolls the straight.
void FrameRenderer::PreparePages(const RacePictures& pictures, qint16 raceLand) {
  const bool turf = raceLand == 1;
  for (int n : {1, 2}) {
    Pages[n] = platform::MakePicture(kFieldW, kFieldH, 0xFFFFFFFF);
    if (turf) BitBlt(Pages[n], 0, 0, kFieldW, kFieldH, pictures.picLand1, 0, 0, RasterOp::SrcCopy);
  }
  if (turf)
    MaskedDraw(Pages[2], kCourseMapAt.x(), kCourseMapAt.y(), kCourseMap, pictures.picISBG, {0, 0}, pictures.picSBG1,
               {0, 0});
  Pages[0] = Pages[1].copy();
  for (int n = 1; n <= 15; ++n) tiles_[n] = turf ? pictures.picRound1[n] : QImage();
  CurrentPage = 1;
}

void FrameRenderer::ResetForRace() {
  // DrawGate reads a camera below 0 as the gate still open; clearing memory_ keeps a page from
  // erasing the drawings of a previous race.
  ViewBase = -100;
  // A race starts on the straight: its first corner plays in from the first tile,
  // whatever corner the window showed before.
  TileCounter = 0;
  TileIndex = 0;
  memory_ = {};
}

void FrameRenderer::PrepareRace(const RacePictures& pictures, qint16 quality, qint16 raceLand) {
  InitRaceLayout(quality);
  PreparePages(pictures, raceLand);
  ResetForRace();
}

void FrameRenderer::Restore(QImage& page, QRect area) {
  BitBlt(page, area.x(), area.y(), area.width(), area.height(), Pages[0], area.x(), area.y(), RasterOp::SrcCopy);
}

// Only course type R has corner tiles, and its windows are measured back from the finish d.
// Distances 20000, 22000 and 24000 have an extra corner running from d-20000 out to d-15000, and
// every R race turns in from d-10000 and out until d-4000. Example: with d 18000, a camera at 9000
// lies in 8000..12500 and turns in.
void FrameRenderer::ChooseTile(qint32 d, const QString& courseType, qint16 v0) {
  if (courseType != QLatin1String("R")) {
    TileIndex = 0;
    return;
  }
  const bool twoCorners = d == 20000 || d == 22000 || d == 24000;
  auto in = [v0](qint32 from, qint32 to) { return v0 >= from && v0 <= to; };
  // Into the corner: 1..10, with 6..10 repeating while in it. A counter past the
  // way-out tiles is a corner already left: the next one turns in from its first tile.
  auto turnIn = [this] {
    if (TileCounter > 15) TileCounter = 0;
    if (++TileCounter > 10) TileCounter = 6;
    TileIndex = TileCounter;
  };
  // Out of the corner: 11..15, then the straight again.
  auto turnOut = [this] {
    ++TileCounter;
    TileIndex = TileCounter > 15 ? 0 : TileCounter;
  };
  if (in(d - 20000, d - 16500)) {
    if (twoCorners)
      turnIn();
    else
      TileCounter = 0, TileIndex = 0;
  } else if (in(d - 16500, d - 15000)) {
    if (twoCorners)
      turnOut();
    else
      TileCounter = 0;
  } else if (in(d - 10000, d - 5500)) {
    turnIn();
  } else if (in(d - 5500, d - 4000)) {
    turnOut();
  }
}

// Within 600 of the finish the band is restored every frame, and a shift of 0 or less leaves
// everything alone. A corner tile replaces the band; otherwise the straight shifts right by shift
// modulo the field width and becomes the new Pages[0].
void FrameRenderer::DrawTrack(QImage& page, qint32 d, const QString& courseType, int shift, qint16 v0) {
  if (v0 + 600 >= d) {  // the finish is in view: the camera has stopped for good
    Restore(page, QRect(0, 0, kFieldW, BandHeight));
    return;
  }
  if (shift <= 0) return;
  ViewBase = qint16(ViewBase + shift);
  ChooseTile(d, courseType, v0);
  if (TileIndex >= 1 && TileIndex <= 15 && !tiles_[TileIndex].isNull()) {
    BitBlt(page, 0, 0, kFieldW, BandHeight, tiles_[TileIndex], 0, 0, RasterOp::SrcCopy);
    return;
  }
  // Scroll the straight; the scenery wraps around.
  const int s = shift % kFieldW;
  BitBlt(page, s, 0, kFieldW - s, BandHeight, Pages[0], 0, 0, RasterOp::SrcCopy);
  BitBlt(page, 0, 0, s, BandHeight, Pages[0], kFieldW - s, 0, RasterOp::SrcCopy);
  BitBlt(Pages[0], 0, 0, kFieldW, BandHeight, page, 0, 0, RasterOp::SrcCopy);
}

// The posts at d-4000, d-2000 and d-1000 and the goal at d are tried in that order. Only the first
// within ViewBase-100..ViewBase+900 is drawn, after erasing the one this page drew last. Its x is
// 800 + ViewBase - at, so a post at 14000 with ViewBase 13500 lands at 300.
void FrameRenderer::DrawPost(QImage& page, PageMemory& memory, qint32 d, const RacePictures& pictures) {
  struct Post {
    qint32 at;
    const QImage* picture;
  };
  const Post posts[] = {{d - 4000, &pictures.picLast400},
                        {d - 2000, &pictures.picLast200},
                        {d - 1000, &pictures.picLast100},
                        {d, nullptr}};
  for (const Post& post : posts) {
    if (post.at < ViewBase - 100 || post.at > ViewBase + 900) continue;
    const bool goal = post.picture == nullptr;
    const QSize size = goal ? kGoal : kPost;
    const int y = goal ? kGoalY : kPostY;
    if (memory.postDrawn) Restore(page, QRect(QPoint(memory.postX, y), size));
    const int x = 800 + ViewBase - post.at;
    if (goal)
      MaskedDraw(page, x, y, size, pictures.picIT1, {0, 0}, pictures.picT1, {0, 0});
    else
      BitBlt(page, x, y, size.width(), size.height(), *post.picture, 0, 0, RasterOp::SrcCopy);
    memory.postX = x;
    memory.postDrawn = true;
    return;
  }
}

// Section k of a listed distance ends at first + 4000(k-1). The first section whose end both this
// runner and d have reached, and that has no time yet, takes the running clock, at most one per
// call. Example: with d 14000 and section 1 set, a runner at 6500 fills section 2 (end 6000).
void FrameRenderer::RecordSectionTime(RaceView& race, qint32 d, qint16 position) {
  int first;
  if (d == 10000 || d == 14000 || d == 18000 || d == 22000)
    first = 2000;
  else if (d == 12000 || d == 16000 || d == 20000 || d == 24000)
    first = 4000;
  else
    return;
  for (int k = 1; k <= 6; ++k) {
    const qint32 end = first + 4000 * (k - 1);
    if (position >= end && d >= end && race.SectionTimes[k] == 0) {
      race.SectionTimes[k] = DisplaySectionClocks[k];
      return;
    }
  }
}

void FrameRenderer::PrintText(QImage& page, QPoint at, const QString& text) {
  QPainter p(&page);
  p.setFont(GothicFont(8.25));
  p.setPen(Qt::red);
  p.setBackgroundMode(Qt::OpaqueMode);
  p.setBackground(Qt::white);
  p.drawText(QRect(at, QSize(kFieldW, 40)), Qt::AlignLeft | Qt::AlignTop, text);
}

// Places position a and lane b on the course map and remembers the spot for erasing. On R courses
// from 12000 to 24000 in steps of 2000, g offsets the 400 lap (d 16000 gives 180), and m stays in
// 0..399 even for negative sums. R laps use straights and half circles of radius 100/3.14 plus
// lane; S courses run leftward from a start set by distance.
void FrameRenderer::DrawCourseMapMarker(const RaceView& race, const RacePictures& pictures, int a, int b, int runner) {
  if (!IsRunner(runner)) return;
  const auto [d, type] = CourseOf(race);
  int g = 0;
  if (type == QLatin1String("R") && d >= 12000 && d <= 24000 && d % 2000 == 0) g = (2500 - d / 10) / 5;
  const int m = ((a + g) % 400 + 400) % 400;
  double X = 0, Y = 0;
  if (type == QLatin1String("S")) {
    X = d == 10000 ? 325 - m : d == 12000 ? 365 - m : d == 14000 ? 405 - m : 0;
    Y = b + 480;
  } else {
    constexpr double kRadius = 100 / 3.14;
    const double r = b + kRadius;
    const double theta = (m - 100) / kRadius;
    if (m <= 100) {
      X = 225 - m, Y = b + 480;
    } else if (m < 200) {
      if (d == 16000 || d == 18000)
        X = m - 75, Y = 416.30573248407643 - b;
      else
        X = 125 - r * std::sin(theta), Y = 448.1528662420382 + r * std::cos(theta);
    } else if (m <= 300) {
      X = m - 75, Y = 416.30573248407643 - b;
    } else {
      X = 225 + r * std::sin(theta), Y = 448.1528662420382 - r * std::cos(theta);
    }
  }
  const QPoint at(int(std::floor(X)), int(std::floor(Y)));
  PageMemory& memory = memory_[CurrentPage];
  memory.marker[runner] = at;
  memory.markerDrawn[runner] = true;
  const QImage& numbers = runner == race.OwnGateNo ? pictures.picSFNo : pictures.picSNo;
  MaskedDraw(Pages[CurrentPage], at.x(), at.y(), {kMarkerSize, kMarkerSize}, pictures.picISNo, {0, 0}, numbers,
             {(runner - 1) * kMarkerSize, 0});
}

// On its first frame each page draws the start stand, then the open stand while ViewBase is
// negative. Once the camera passes 0, the gate area is erased once and not drawn again during this
// race.
void FrameRenderer::DrawGate(QImage& page, PageMemory& memory, const RacePictures& pictures) {
  if (!memory.gateDrawn) {
    MaskedDraw(page, kGate.x(), kGate.y(), kGate.size(), pictures.picInvertStartStand, {0, 0}, pictures.picStartStand,
               {0, 0});
    memory.gateDrawn = true;
  } else if (ViewBase < 0) {
    MaskedDraw(page, kGate.x(), kGate.y(), kGate.size(), pictures.picInvertStandOpen, {0, 0}, pictures.picStandOpen,
               {0, 0});
  } else if (!memory.gateCleared) {
    Restore(page, kGate);
    memory.gateCleared = true;
  }
}

void FrameRenderer::DrawRunningOrder(QImage& page, const RaceView& race, const RacePictures& pictures) {
  for (int i = 1; i <= 14; ++i) {
    const int x = 40 + 12 * GetRunningRank(race, i);
    const QImage& numbers = i == race.OwnGateNo ? pictures.picSFNo : pictures.picSNo;
    MaskedDraw(page, x, kOrderStrip.y(), {kMarkerSize, kMarkerSize}, pictures.picISNo, {0, 0}, numbers,
               {(i - 1) * kMarkerSize, 0});
  }
}

// Gauges show only when the member rides, not in replay or viewer mode. Stamina cells run from 1
// (full) to 19 (empty): a maximum of 1800 with stamina 900 gives unit 100 and cell 10.
// Out-of-range cells and a zero unit show 19.
void FrameRenderer::DrawGauges(QImage& page, const RaceView& race, const RacePictures& pictures) {
  if (race.RaceMode == RaceWindowMode::Replay || race.RaceMode == RaceWindowMode::Viewer) return;
  if (!IsRunner(race.OwnGateNo)) return;
  const RunnerView& own = race.Runners[race.OwnGateNo];
  const double unit = RoundHalfEven(own.StaminaMax / 18.0);
  int cell = unit == 0 ? 19 : 19 - int(RoundHalfEven(own.Stamina / unit));
  if (cell < 1 || cell > 19) cell = 19;
  MaskedDraw(page, 145, 420, {100, 30}, pictures.picILPB, {0, 0}, pictures.picLPB, {0, 0});
  BitBlt(page, 145, 450, 100, 30, pictures.picPB, (cell - 1) * 100, 0, RasterOp::SrcCopy);
  BitBlt(page, 105, 435, 40, 40, pictures.picISB, 0, 0, RasterOp::SrcAnd);
  const int step = SpeedStep(own);
  if (step > 0) BitBlt(page, 105, 435, 40, 40, pictures.picSB, (step - 1) * 40, 0, RasterOp::SrcPaint);
}

// The first call only zeroes the clocks. Each later call adds 201 ms to the first section without
// a recorded time, so the clock stops once all six are set. Sections 4 to 6 show only beyond
// 12000, 16000 and 20000, and right(7) turns 00:03:01.5 into 03:01.5.
void FrameRenderer::DrawClock(QImage& page, qint32 d, const RaceView& race) {
  if (!ClockRunning) {
    DisplaySectionClocks = {};
    ClockRunning = true;
    return;
  }
  for (int k = 1; k <= 6; ++k)
    if (race.SectionTimes[k] == 0) {
      DisplaySectionClocks[k] += 201;
      break;
    }
  qint32 total = 0;
  for (int k = 1; k <= 6; ++k) total += DisplaySectionClocks[k];
  PrintText(page, {10, 5}, " " + FormatRaceTime(total) + " ");
  for (int k = 1; k <= 6; ++k) {
    const bool shown = k <= 3 || (k == 4 && d > 12000) || (k == 5 && d > 16000) || (k == 6 && d > 20000);
    if (DisplaySectionClocks[k] > 0 && shown)
      PrintText(page, {80 + 50 * (k - 1), 5}, " " + FormatRaceTime(DisplaySectionClocks[k]).right(7) + " ");
  }
}

void FrameRenderer::DrawRaceFrame(RaceView& race, const RacePictures& pictures, const RunnerStrips& strips) {
  if (Pages[0].isNull()) return;
  const auto [d, type] = CourseOf(race);
  QImage& page = Pages[CurrentPage];
  PageMemory& memory = memory_[CurrentPage];
  std::array<int, 15> order;
  for (int i = 0; i <= 14; ++i) order[i] = i;
  const qint16 v0 = ViewBase;
  int shift = 0;
  // A runner within 900 ahead of the camera whose screen x is under 300 asks for a shift of 300 -
  // x; the largest request wins.
  auto candidate = [&](int i) {
    const qint16 position = race.Runners[i].Position;
    if (position < v0 || position > v0 + 900) return;
    const int x = GetScreenX(v0, position);
    if (x < 300) shift = std::max(shift, 300 - x);
  };

  for (int i = 1; i <= 14; ++i) {
    if (v0 <= 500 || Quality == 2) {
      if (memory.spriteDrawn[i]) Restore(page, QRect(memory.sprite[i], QSize(kSpriteW, kSpriteH)));
      if (memory.markerDrawn[i]) Restore(page, QRect(memory.marker[i], QSize(kMarkerSize, kMarkerSize)));
    }
    if (race.FollowRunner == 0) candidate(i);
    // One bubble-sort pass per runner: after all 14, order[1..14] runs by ascending lane, so
    // higher lanes are drawn later, over lower ones.
    for (int k = 1; k < 15 - i; ++k)
      if (race.Runners[order[k + 1]].Lane < race.Runners[order[k]].Lane) std::swap(order[k], order[k + 1]);
  }
  if (IsRunner(race.FollowRunner)) candidate(race.FollowRunner);

  DrawTrack(page, d, type, shift, v0);
  DrawPost(page, memory, d, pictures);

  bool drawOrder = false;
  if (!memory.stripCleared) {
    // The running order shows until the camera's right edge, ViewBase + 800, reaches d - 1000;
    // then the strip is erased once for this page.
    if (ViewBase + 800 < d - 1000) {
      drawOrder = true;
    } else {
      Restore(page, kOrderStrip);
      memory.stripCleared = true;
    }
  }
  // Pages[0] has no course map, so the backdrop is drawn again each frame over the erased markers.
  if (race.RaceLand == 1)
    MaskedDraw(page, kCourseMapAt.x(), kCourseMapAt.y(), kCourseMap, pictures.picISBG, {0, 0}, pictures.picSBG1,
               {0, 0});

  for (int n = 1; n <= 14; ++n) {
    const int i = order[n];
    RunnerView& runner = race.Runners[i];
    const QPoint at(GetScreenX(ViewBase, runner.Position), runner.Lane);
    memory.sprite[i] = at;
    memory.spriteDrawn[i] = true;
    if (runner.Frame >= 1 && runner.Frame <= kFrames) {
      const QPoint cell((runner.Frame - 1) * kSpriteW, (i - 1) * kSpriteH);
      MaskedDraw(page, at.x(), at.y(), {kSpriteW, kSpriteH}, strips.picInvHorseRun, cell, strips.picHorseRun, cell);
    }
    // The own runner's marker is drawn after the loop, over the others; runners past d get no
    // marker.
    if (runner.Position <= d && i != race.OwnGateNo)
      DrawCourseMapMarker(race, pictures, int(std::floor(runner.Position / 50.0)), int(std::floor(runner.Lane / 10.0)),
                          i);
    RecordSectionTime(race, d, runner.Position);
    if (runner.ChatCountdown > 0 && !runner.ChatText.isEmpty()) {
      PrintText(page, at, runner.ChatText);
      --runner.ChatCountdown;
    }
  }
  if (IsRunner(race.OwnGateNo)) {
    const RunnerView& own = race.Runners[race.OwnGateNo];
    if (own.Position <= d)
      DrawCourseMapMarker(race, pictures, int(std::floor(own.Position / 50.0)), int(std::floor(own.Lane / 10.0)),
                          race.OwnGateNo);
  }
  DrawGate(page, memory, pictures);
  if (drawOrder) DrawRunningOrder(page, race, pictures);
  DrawGauges(page, race, pictures);
  DrawClock(page, d, race);
  CurrentPage = CurrentPage == 1 ? 2 : 1;
}

}  // namespace marvane
