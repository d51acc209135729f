#pragma once
// The race as the renderer sees it: the race window fills it from the engine
// or from the streamed progress, the renderer draws it.

#include <QString>
#include <array>

namespace marvane {

// The race window's modes: not yet started, a race run here (single play or
// a test run), a streamed race (a rider's or a spectator's), and the replay of
// the last streamed race.
enum class RaceWindowMode { None, Prepare, OnePlay, TestHorse, Online, Viewer, Replay };

// What the renderer reads of one runner (and, for the chat, changes).
struct RunnerView {
  qint16 Position = 0;
  qint16 Lane = 0;
  qint16 Frame = 1;
  qint16 Speed = 0;
  std::array<qint16, 12> SpeedLevels{};  // levels 1..11
  qint32 Stamina = 0;
  qint32 StaminaMax = 0;
  QString ChatText;
  qint16 ChatCountdown = 0;
};

// The race as the renderer sees it; the race window fills it from the engine
// or from the streamed progress. Section times are recorded into it.
struct RaceView {
  qint32 RaceDistance = 10000;
  QString CourseType = QStringLiteral("S");
  qint16 RaceLand = 1;                   // 1 turf, 2 dirt
  std::array<RunnerView, 15> Runners;    // runners 1..14
  std::array<qint32, 7> SectionTimes{};  // entries 1..6
  qint16 OwnGateNo = 0;
  qint16 FollowRunner = 0;
  RaceWindowMode RaceMode = RaceWindowMode::None;
  qint32 ReplayDistance = 10000;
  QString ReplayCourseType = QStringLiteral("S");
};

}  // namespace marvane
