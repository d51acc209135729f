#pragma once
// The runner strips of one race: every runner's 15 animation frames of
// 110 x 70, composed layer by layer from the picture store's sheets, and the
// matching masks. The renderer draws a runner with the mask ANDed and the
// sprite ORed.

#include <QImage>
#include <QString>
#include <array>

#include "client/shared/body_mask_rows.h"

namespace marvane {

class frmGraph;

inline constexpr int kSpriteW = 110, kSpriteH = 70;
inline constexpr int kFrames = 15, kStripRunners = 14;

// Picture numbers the sheets hold: bodies 1..21, head gears 1..8, silks designs 1..40.
inline constexpr int kBodyCount = 21, kHeadGearCount = 8, kSilksCount = 40;
inline constexpr bool OnSheet(qint32 n, int last) { return n >= 1 && n <= last; }

// Head-gear mask row of head gears 1..8 (index 0 unused).
inline constexpr std::array<qint16, 9> HeadGearMask = {0, 1, 1, 2, 1, 1, 1, 2, 2};

// Pose of each layer in frames 1..15 (index 0 unused).
struct FramePoses {
  int body, headGear, jockey, cloth, cap;
};
extern const std::array<FramePoses, kFrames + 1> kFramePoses;

// Sprite layers and owner of one runner, as the race-start messages or the
// offline preparation set them.
struct RunnerLook {
  qint16 HRIndex = 0, HAIndex = 0, HCIndex = 0, CHIndex = 0;
  qint32 OwnerNo = 0;
  QString OwnerName;
};

struct RunnerStrips {
  QImage picHorseRun;     // 1650 x 980 sprites
  QImage picInvHorseRun;  // 1650 x 980 masks
};

// Builds both strips for runners 1..14 (looks index 0 unused). A layer whose
// picture number lies outside its sheet is left out of the sprite and the mask,
// and the runner's other layers are still drawn; the own-runner marker goes
// into the frames of ownGateNo alone.
void BuildRunnerSprites(RunnerStrips& strips, const frmGraph& store, const std::array<RunnerLook, 15>& looks,
                        int ownGateNo);

// The name as it fits on the sprite: its longest start of at most 8 bytes in
// the system code page, never half a double-byte character.
QString CutJockeyName(const QString& name);
// Prints the (cut) name on every frame of runner r, at (60, 15) of each frame.
void DrawJockeyName(RunnerStrips& strips, int r, const QString& name);

}  // namespace marvane
