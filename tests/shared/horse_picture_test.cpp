// The horse picture over a made-up picture store whose every cell is one plain
// colour that names its sheet and row, and whose masks are either black (cut
// out) or white (keep): a probe pixel in each layer tells which cell was used.
#include "client/shared/horse_picture.h"

#include <gtest/gtest.h>

#include "client/shared/frm_graph.h"

using namespace marvane;

namespace {

// A sheet of one column: row r of cell height h has colour make(r).
template <typename F>
QImage Sheet(int w, int h, int rows, F make) {
  QImage image(w, h * rows, QImage::Format_RGB32);
  for (int r = 1; r <= rows; ++r)
    for (int y = (r - 1) * h; y < r * h; ++y)
      for (int x = 0; x < w; ++x) image.setPixel(x, y, make(r));
  return image;
}

constexpr QRgb kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

class HorsePicture : public ::testing::Test {
 protected:
  void SetUp() override {
    store.picHR = Sheet(110, 70, 21, [](int r) { return qRgb(0x80, r, 0); });
    // Head-gear mask row 1 cuts the head gear's place out, row 2 keeps what is under it.
    store.picIHA = Sheet(60, 40, 2, [](int r) { return r == 1 ? kBlack : kWhite; });
    store.picHA = Sheet(60, 40, 8, [](int r) { return qRgb(0, 0x40, r); });
    store.picINo = Sheet(30, 30, 1, [](int) { return kBlack; });
    store.picNo = Sheet(30, 30, 14, [](int r) { return qRgb(0x20, 0x20, r); });
    store.picIHC = Sheet(70, 50, 1, [](int) { return kBlack; });
    store.picICH = Sheet(40, 40, 1, [](int) { return kBlack; });
    for (int g = 0; g < 4; ++g) {
      store.picHC[g] = Sheet(70, 50, 10, [g](int r) { return qRgb(0x10 + g, r, 0x33); });
      store.picCH[g] = Sheet(40, 40, 10, [g](int r) { return qRgb(0x50 + g, r, 0x44); });
    }
  }

  QImage Draw(HorseLook look) {
    DrawHorsePicture(picture, store, look);
    return picture;
  }

  frmGraph store;
  QImage picture;
};

// Probe pixels that only one layer covers.
const QPoint kBodyOnly(100, 65), kHeadGearOnly(5, 45), kSilksOnly(80, 5), kCapOnly(25, 5), kClothOnly(45, 55);

TEST_F(HorsePicture, EachLayerComesFromItsRow) {
  const QImage p = Draw({4, 2, 7});
  EXPECT_EQ(p.size(), QSize(110, 70));
  EXPECT_EQ(p.pixel(kBodyOnly), qRgb(0x80, 4, 0));
  EXPECT_EQ(p.pixel(kHeadGearOnly), qRgb(0, 0x40, 2));
  EXPECT_EQ(p.pixel(kSilksOnly), qRgb(0x10, 7, 0x33));
  EXPECT_EQ(p.pixel(kCapOnly), qRgb(0x50, 7, 0x44));
  EXPECT_EQ(p.pixel(kClothOnly), qRgb(0x80, 4, 0));         // below the cloth's 30 x 30 at (40, 20)
  EXPECT_EQ(p.pixel(QPoint(45, 49)), qRgb(0x10, 7, 0x33));  // the silks lie over the cloth
}

TEST_F(HorsePicture, SilksPickSheetAndRowByTens) {
  struct Case {
    int silks, sheet, row;
  };
  for (const Case c : {Case{1, 0, 1}, Case{10, 0, 10}, Case{11, 1, 1}, Case{25, 2, 5}, Case{40, 3, 10}}) {
    const QImage p = Draw({1, 1, c.silks});
    EXPECT_EQ(p.pixel(kSilksOnly), qRgb(0x10 + c.sheet, c.row, 0x33)) << c.silks;
    EXPECT_EQ(p.pixel(kCapOnly), qRgb(0x50 + c.sheet, c.row, 0x44)) << c.silks;
  }
}

TEST_F(HorsePicture, HeadGearsThreeSevenEightUseTheSecondMaskRow) {
  for (int ha = 1; ha <= 8; ++ha) {
    const bool secondRow = ha == 3 || ha == 7 || ha == 8;
    const QRgb expected = secondRow ? (qRgb(0x80, 5, 0) | qRgb(0, 0x40, ha)) : qRgb(0, 0x40, ha);
    EXPECT_EQ(Draw({5, ha, 1}).pixel(kHeadGearOnly), expected) << ha;
  }
}

TEST_F(HorsePicture, SecondDrawingLeavesNoTraceOfTheFirst) {
  for (const HorseLook second : {HorseLook{3, 1, 12}, HorseLook{0, 1, 12}, HorseLook{22, 0, 0}}) {
    picture = QImage();
    const QImage fresh = Draw(second);
    Draw({6, 8, 33});
    EXPECT_EQ(Draw(second), fresh) << second.body;
    EXPECT_NE(picture.pixel(kBodyOnly), qRgb(0x80, 6, 0)) << second.body;
  }
}

// Numbers from a server or a grid cell may lie outside the sheets: that layer
// is left out, the others are drawn, nothing reads outside a sheet.
TEST_F(HorsePicture, NumbersOutsideTheSheetsLeaveOnlyThatLayerOut) {
  struct Case {
    HorseLook look;
    bool body, headGear, silks;
  };
  const Case cases[] = {{{0, 2, 7}, false, true, true},       {{22, 2, 7}, false, true, true},
                        {{4, 0, 7}, true, false, true},       {{4, 9, 7}, true, false, true},
                        {{4, 2, 0}, true, true, false},       {{4, 2, 41}, true, true, false},
                        {{-5, -1, -100}, false, false, false}};
  for (const Case& c : cases) {
    picture = QImage();
    const QImage p = Draw(c.look);
    ASSERT_EQ(p.size(), QSize(110, 70));
    EXPECT_EQ(p.pixel(kBodyOnly) == qRgb(0x80, 4, 0), c.body);
    EXPECT_EQ(p.pixel(kHeadGearOnly) == qRgb(0, 0x40, 2), c.headGear);
    EXPECT_EQ(p.pixel(kSilksOnly) == qRgb(0x10, 7, 0x33), c.silks);
  }
}

TEST_F(HorsePicture, MissingSheetsDrawNothingAndDoNotFail) {
  frmGraph empty;
  empty.picHR = QImage();
  QImage target;
  DrawHorsePicture(target, empty, {1, 1, 1});
  EXPECT_EQ(target.size(), QSize(110, 70));
}

TEST_F(HorsePicture, PictureBoxKeepsAndShowsItsDrawing) {
  HorsePictureBox box;
  box.Draw({2, 3, 15}, store);
  EXPECT_EQ(box.Picture().pixel(kBodyOnly), qRgb(0x80, 2, 0));
  EXPECT_EQ(box.pixmap().toImage().convertToFormat(QImage::Format_RGB32).pixel(kBodyOnly), qRgb(0x80, 2, 0));
  EXPECT_EQ(box.size(), QSize(110, 70));
}

}  // namespace
