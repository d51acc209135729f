#pragma once
// The recording of the client's last streamed race, in chunks of text (see
// client/race/replay.h for how it is written and played back).

#include <QString>
#include <array>

namespace marvane {

inline constexpr int kReplayChunks = 24;

struct ReplayChunks {
  using Texts = std::array<QString, kReplayChunks + 1>;  // chunks 1..24
  Texts RecordedPositions, RecordedLanes, RecordedFrames;
  Texts ReplayPositions, ReplayLanes, ReplayFrames;
  qint16 ReplayChunkIndex = 1;
  qint32 ReplayDistance = 10000;
  QString ReplayCourseType = QStringLiteral("S");
};

}  // namespace marvane
