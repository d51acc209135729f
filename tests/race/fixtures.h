#pragma once
// Small marked sheets: every cell of a marked sheet is filled with a colour
// that names its column and row, so a test can tell which cell went where.

#include <QImage>
#include <array>

#include "client/race/frame_renderer.h"
#include "client/shared/frm_graph.h"
#include "client/shared/runner_sprites.h"

namespace fixtures {

// Sheets of the right sizes that add nothing: pictures black, masks white.
void MakeNeutral(marvane::frmGraph& store);
// Fills every cell (c, r) of the sheet with Mark(c, r, tag).
void MarkCells(QImage& sheet, QSize cell, int tag);
inline QRgb Mark(int c, int r, int tag) { return qRgb(c * 10, r * 10, tag); }

// Strips where runner r's every frame is a solid colour and its mask black.
marvane::RunnerStrips SolidStrips();
inline QRgb RunnerColour(int r) { return qRgb(200, r * 15, 40); }

// The race window's pictures as plain marked blocks. The closed and the open
// gate each paint the band of the field in their own colour.
marvane::RacePictures MarkedPictures();
inline constexpr QRect kGateBand(690, 510, 110, 10);
inline constexpr QRgb kClosedGate = 0xFF030100, kOpenGate = 0xFF030200;

// A race of 14 runners standing at the start in their gates.
marvane::RaceView StartingField(qint32 distance, const char* courseType, qint16 land);

}  // namespace fixtures
