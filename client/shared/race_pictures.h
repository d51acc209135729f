#pragma once
// The race window's own pictures (posts, goal, gate, course map, gauges,
// countdown digits, course-map numbers) and the track pictures of the chosen
// graphics quality.

#include <QImage>
#include <array>

namespace marvane {

struct RacePictures {
  QImage picLast400, picLast200, picLast100;  // 10 x 40
  QImage picT1, picIT1;                       // goal post 60 x 80 with its mask
  QImage picStartStand, picInvertStartStand;  // closed gate 110 x 480
  QImage picStandOpen, picInvertStandOpen;    // open gate
  QImage picSNo, picSFNo, picISNo;            // course-map numbers: 14 cells of 10 x 10; mask 10 x 10
  QImage picSBG1, picISBG;                    // course-map panel 430 x 170
  QImage picLPB, picILPB;                     // stamina gauge frame 100 x 30
  QImage picPB;                               // stamina bar: 19 cells of 100 x 30, cell 1 full
  QImage picSB, picISB;                       // speed dial: 9 cells of 40 x 40; mask 40 x 40
  QImage picCD;                               // countdown digits 1..5, cells of 100 x 100
  QImage picTopBar;                           // 800 x 50
  // Track: tiles 1..15 (800 x 550, or the top 800 x 80 band in low quality)
  // and the straight (800 x 550). Index 0 of the tiles is not used.
  std::array<QImage, 16> picRound1;
  QImage picLand1;
};

// Loads the window's fixed pictures.
void LoadRaceWindowPictures(RacePictures& pictures);
// Loads the track pictures of the quality (1 high, anything else low); a
// missing file leaves its picture empty.
void LoadTrackPictures(RacePictures& pictures, qint16 quality);
// Both.
void LoadRaceGraphics(RacePictures& pictures, qint16 quality);

}  // namespace marvane
