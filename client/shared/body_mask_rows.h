#pragma once
// Horse bodies come in seven builds; each body colour row of the sheet is drawn
// in one of them, and the mask sheet holds one row per build. The asset
// generator draws by this table and the sprite builder masks by it, so the two
// cannot drift apart.

namespace marvane {

constexpr int BodyMaskRow(int hrIndex) {
  switch (hrIndex) {
    case 10:
      return 2;
    case 16:
      return 3;
    case 17:
      return 4;
    case 19:
      return 5;
    case 20:
      return 6;
    case 21:
      return 7;
    default:
      return 1;
  }
}

}  // namespace marvane
