// The runner strips built from small marked sheets: which cell of which sheet
// lands in each frame, the mask rows, the silks sheet, the own-runner marker
// and the jockey name.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/race/fixtures.h"

using namespace marvane;
using fixtures::Mark;

namespace {

// Frames run left to right, 110 pixels each, and runners run top to bottom, 70 pixels each, both
// counted from 1. For example, frame 3, runner 2 at (5, 5) reads pixel (225, 75).
struct Built {
  RunnerStrips strips;
  QRgb Sprite(int f, int r, QPoint at) const {
    return strips.picHorseRun.pixel((f - 1) * 110 + at.x(), (r - 1) * 70 + at.y());
  }
  QRgb Mask(int f, int r, QPoint at) const {
    return strips.picInvHorseRun.pixel((f - 1) * 110 + at.x(), (r - 1) * 70 + at.y());
  }
};

// Slot 0 is left default, since runners are numbered 1 to 14. Each runner's values are derived
// from r, so different runners pick different cells. The tweak runs after those defaults and can
// override any field.
std::array<RunnerLook, 15> Looks(std::function<void(int, RunnerLook&)> tweak = {}) {
  std::array<RunnerLook, 15> looks;
  for (int r = 1; r <= 14; ++r) {
    looks[r] = {qint16(r), qint16(r % 8 + 1), qint16(r * 2), qint16((r * 3 - 1) % 40 + 1), 0, {}};
    if (tweak) tweak(r, looks[r]);
  }
  return looks;
}

// The neutral store is set up first and the test's marks are applied over it, so only the marked
// sheets carry tags. The own value 0 marks no runner, as the own-runner test checks.
Built Build(const std::function<void(frmGraph&)>& mark, const std::array<RunnerLook, 15>& looks, int own = 0) {
  frmGraph store;
  fixtures::MakeNeutral(store);
  mark(store);
  Built b;
  BuildRunnerSprites(b.strips, store, looks, own);
  return b;
}

// Each layer's sheet is tagged cell by cell. For runners 1, 7 and 14 in every frame, the pixel at
// the layer's place must carry the tag of the pose column and look row. Jockey and cap rows wrap
// every 10, so index 25 gives (24 % 10) + 1 = 5. The number cloth's row is the runner number.
TEST(RunnerSprites, EachLayerTakesItsPoseAndRow) {
  const auto looks = Looks();
  struct Layer {
    const char* name;
    int tag;
    std::function<void(frmGraph&)> mark;
    QPoint place;  // a pixel inside the layer's place in the frame
    std::function<int(const FramePoses&)> pose;
    std::function<int(const RunnerLook&, int r)> row;
  };
  const Layer layers[] = {
      {"body",
       1,
       [](frmGraph& g) {
         fixtures::MarkCells(g.picHR, {110, 70}, 1);
       },
       {100, 5},
       [](const FramePoses& p) { return p.body; },
       [](const RunnerLook& l, int) { return l.HRIndex; }},
      {"head gear",
       2,
       [](frmGraph& g) {
         fixtures::MarkCells(g.picHA, {60, 40}, 2);
       },
       {1, 11},
       [](const FramePoses& p) { return p.headGear; },
       [](const RunnerLook& l, int) { return l.HAIndex; }},
      {"jockey",
       3,
       [](frmGraph& g) {
         for (auto& s : g.picHC) fixtures::MarkCells(s, {70, 50}, 3);
       },
       {89, 1},
       [](const FramePoses& p) { return p.jockey; },
       [](const RunnerLook& l, int) { return (l.HCIndex - 1) % 10 + 1; }},
      {"number cloth",
       4,
       [](frmGraph& g) {
         fixtures::MarkCells(g.picNo, {30, 30}, 4);
       },
       {41, 49},
       [](const FramePoses& p) { return p.cloth; },
       [](const RunnerLook&, int r) { return r; }},
      {"cap",
       5,
       [](frmGraph& g) {
         for (auto& s : g.picCH) fixtures::MarkCells(s, {40, 40}, 5);
       },
       {21, 1},
       [](const FramePoses& p) { return p.cap; },
       [](const RunnerLook& l, int) { return (l.CHIndex - 1) % 10 + 1; }},
  };
  for (const Layer& layer : layers) {
    const Built b = Build(layer.mark, looks);
    for (int r : {1, 7, 14})
      for (int f = 1; f <= 15; ++f)
        EXPECT_EQ(b.Sprite(f, r, layer.place), Mark(layer.pose(kFramePoses[f]), layer.row(looks[r], r), layer.tag))
            << layer.name << " runner " << r << " frame " << f;
  }
}

TEST(RunnerSprites, PoseTableMatchesTheGallopCycles) {
  // Spot checks against the table: frame 7 shows body 5, frame 11 body 6, frame 15 body 9 with cap 4.
  EXPECT_EQ(kFramePoses[7].body, 5);
  EXPECT_EQ(kFramePoses[11].body, 6);
  EXPECT_EQ(kFramePoses[14].jockey, 2);
  EXPECT_EQ(kFramePoses[15].cap, 4);
  EXPECT_EQ(kFramePoses[13].cloth, 2);
}

TEST(RunnerSprites, MaskRowsFollowTheBody) {
  // Runner 1 uses body 20, runner 2 uses body 5, runner 3 uses body 10, and runners 4 to 14 use
  // body 21. The expected mask rows for these are 6, 1, 2 and 7.
  const auto looks = Looks([](int r, RunnerLook& l) { l.HRIndex = r == 1 ? 20 : r == 2 ? 5 : r == 3 ? 10 : 21; });
  const Built b = Build([](frmGraph& g) { fixtures::MarkCells(g.picIHR, {110, 70}, 9); }, looks);
  // Entry 0 is unused, because runners are indexed from 1.
  const int expected[] = {0, 6, 1, 2, 7};
  for (int r = 1; r <= 4; ++r)
    for (int f : {1, 7, 15})
      EXPECT_EQ(b.Mask(f, r, {100, 60}), Mark(kFramePoses[f].body, expected[r], 9)) << r << " " << f;
}

TEST(RunnerSprites, HeadGearMaskRowAndLayerMasksAreAndedIn) {
  // Head gear 3 uses mask row 2; the cap and jockey masks sit at (20, 0), the head gear's at (0, 10).
  const auto looks = Looks([](int r, RunnerLook& l) { l.HAIndex = r == 1 ? 3 : 1; });
  const Built b = Build(
      [](frmGraph& g) {
        fixtures::MarkCells(g.picIHA, {60, 40}, 8);
        // Both masks share the red byte, so ANDing them keeps only 0xFF, 0x0F, 0x0F where both
        // apply. Where only the jockey mask applies, its own colour shows.
        g.picICH.fill(qRgb(0xFF, 0xFF, 0x0F));
        g.picIHC.fill(qRgb(0xFF, 0x0F, 0xFF));
      },
      looks);
  // Frame 6 uses pose column 5. Runner 1 (head gear 3) reads mask row 2, and runner 2 (head gear
  // 1) reads mask row 1.
  EXPECT_EQ(b.Mask(6, 1, {1, 45}), Mark(5, 2, 8));
  EXPECT_EQ(b.Mask(6, 2, {1, 45}), Mark(5, 1, 8));
  EXPECT_EQ(b.Mask(1, 3, {25, 5}), qRgb(0xFF, 0x0F, 0x0F));   // cap AND jockey
  EXPECT_EQ(b.Mask(1, 3, {75, 45}), qRgb(0xFF, 0x0F, 0xFF));  // jockey only
  EXPECT_EQ(b.Mask(1, 3, {100, 60}), qRgb(0xFF, 0xFF, 0xFF));
}

// The silks index picks both sheet and row: sheet (i - 1) / 10 and row (i - 1) % 10 + 1. For
// example, 25 gives sheet 2, row 5 (tag 102), 40 gives sheet 3, row 10, and 1 gives sheet 0, row
// 1.
TEST(RunnerSprites, SilksDesignChoosesSheetAndRow) {
  const auto looks = Looks([](int r, RunnerLook& l) { l.HCIndex = l.CHIndex = r == 1 ? 25 : r == 2 ? 40 : 1; });
  const Built b = Build(
      [](frmGraph& g) {
        for (int s = 0; s < 4; ++s) fixtures::MarkCells(g.picHC[s], {70, 50}, 100 + s);
      },
      looks);
  EXPECT_EQ(b.Sprite(1, 1, {89, 1}), Mark(1, 5, 102));
  EXPECT_EQ(b.Sprite(1, 2, {89, 1}), Mark(1, 10, 103));
  EXPECT_EQ(b.Sprite(1, 3, {89, 1}), Mark(1, 1, 100));
}

// With own 0 no runner shows the marker colour. With own 5 only runner 5 does. Alpha is masked off
// before comparing.
TEST(RunnerSprites, OnlyTheOwnRunnerCarriesTheMarker) {
  for (int own : {0, 5}) {
    const Built b = Build([](frmGraph& g) { g.picPlayer.fill(qRgb(0xFF, 0xE0, 0x20)); }, Looks(), own);
    for (int r = 1; r <= 14; ++r)
      for (int f : {1, 9, 15})
        EXPECT_EQ(b.Sprite(f, r, {80, 10}) & 0xFFFFFF, r == own ? 0xFFE020u : 0u) << own << " " << r;
  }
}

TEST(RunnerSprites, ALayerOffItsSheetIsLeftOutAndTheOthersAreDrawn) {
  // Every layer opaque and marked, so the pixel at each layer's place shows the
  // top-most layer drawn there, or the track where none is.
  enum Layer { kBody, kHeadGear, kJockey, kCloth, kCap };
  struct Probe {
    QPoint at;
    std::vector<Layer> stack;  // the layers drawn at this place, top first
  };
  const Probe probes[] = {{{100, 5}, {kBody}},
                          {{1, 11}, {kHeadGear, kBody}},
                          {{89, 1}, {kJockey, kBody}},
                          {{41, 49}, {kCloth, kJockey, kHeadGear, kBody}},
                          {{21, 1}, {kCap, kJockey, kBody}}};
  struct Case {
    const char* name;
    std::function<void(RunnerLook&)> spoil;
    Layer missing;
  };
  // Each case sets one index just outside its sheet, both below and above. Only that layer may be
  // left out of the frame.
  const Case cases[] = {
      {"body 22", [](RunnerLook& l) { l.HRIndex = 22; }, kBody},
      {"body 0", [](RunnerLook& l) { l.HRIndex = 0; }, kBody},
      {"head gear 0", [](RunnerLook& l) { l.HAIndex = 0; }, kHeadGear},
      {"head gear 9", [](RunnerLook& l) { l.HAIndex = 9; }, kHeadGear},
      {"silks 41", [](RunnerLook& l) { l.HCIndex = 41; }, kJockey},
      {"silks 0", [](RunnerLook& l) { l.HCIndex = 0; }, kJockey},
      {"cap -1", [](RunnerLook& l) { l.CHIndex = -1; }, kCap},
      {"cap 41", [](RunnerLook& l) { l.CHIndex = 41; }, kCap},
  };
  // There are 8 cases, so runners 9 to 14 stay whole and check that the other runners are
  // unaffected.
  constexpr int kCases = int(std::size(cases));
  // Runner c + 1 carries case c; the runners after them are whole.
  const auto looks = Looks([&](int r, RunnerLook& l) {
    if (r <= kCases) cases[r - 1].spoil(l);
  });
  const Built b = Build(
      [](frmGraph& g) {
        fixtures::MarkCells(g.picHR, {110, 70}, 1);
        fixtures::MarkCells(g.picHA, {60, 40}, 2);
        for (auto& s : g.picHC) fixtures::MarkCells(s, {70, 50}, 3);
        fixtures::MarkCells(g.picNo, {30, 30}, 4);
        for (auto& s : g.picCH) fixtures::MarkCells(s, {40, 40}, 5);
        // The masks are black, so any mask that is applied clears the track under it. A left-out
        // layer must leave its mask out too, or its place would show black instead of the track or
        // the layer beneath.
        for (QImage* mask : {&g.picIHR, &g.picIHA, &g.picIHC, &g.picINo, &g.picICH}) mask->fill(0xFF000000);
      },
      looks);
  const QRgb track = qRgb(0x30, 0x90, 0x30);
  auto markOf = [&](Layer layer, int f, int r) {
    const FramePoses& pose = kFramePoses[f];
    const RunnerLook& l = looks[r];
    switch (layer) {
      case kBody:
        return Mark(pose.body, l.HRIndex, 1);
      case kHeadGear:
        return Mark(pose.headGear, l.HAIndex, 2);
      case kJockey:
        return Mark(pose.jockey, (l.HCIndex - 1) % 10 + 1, 3);
      case kCloth:
        return Mark(pose.cloth, r, 4);
      case kCap:
        return Mark(pose.cap, (l.CHIndex - 1) % 10 + 1, 5);
    }
    // The switch covers every Layer value, so this return only satisfies the compiler.
    return track;
  };
  for (int r = 1; r <= 14; ++r) {
    const int missing = r <= kCases ? cases[r - 1].missing : -1;  // -1: the runner is whole
    for (int f : {1, 7, 11, 15})
      for (const Probe& probe : probes) {
        // The stack is walked top first, and the first layer that is not missing is the one
        // expected to show. If every layer in the stack is missing, the track colour is expected.
        QRgb expected = track;
        for (Layer layer : probe.stack)
          if (int(layer) != missing) {
            expected = markOf(layer, f, r);
            break;
          }
        // What the field shows: the track ANDed with the mask, the sprite ORed over it.
        const QRgb shown = (track & b.Mask(f, r, probe.at)) | b.Sprite(f, r, probe.at);
        EXPECT_EQ(shown, expected) << (r <= kCases ? cases[r - 1].name : "whole") << ", runner " << r << " frame " << f
                                   << " at " << probe.at.x() << "," << probe.at.y();
      }
  }
}

// The name is cut to at most 8 bytes without splitting a character. Full-width characters count
// two bytes and half-width kana count one. So four kanji fill the limit exactly, and あ after seven
// letters is dropped whole.
TEST(RunnerSprites, NameCutAtEightBytes) {
  const std::pair<const char*, const char*> cases[] = {{"六文字の名前", "六文字の"},
                                                       {"abcdefghij", "abcdefgh"},
                                                       {"abcdefgあ", "abcdefg"},
                                                       {"ｱｲｳｴｵｶｷｸｹ", "ｱｲｳｴｵｶｷｸ"},
                                                       {"", ""}};
  for (auto [name, cut] : cases) EXPECT_EQ(CutJockeyName(QString::fromUtf8(name)), QString::fromUtf8(cut)) << name;
}

TEST(RunnerSprites, NameOnlyOnMembersHorses) {
  // Only runner 2 has an owner number, and every runner has the same space-padded name. The name
  // is therefore drawn on runner 2 alone.
  const auto looks = Looks([](int r, RunnerLook& l) {
    l.OwnerNo = r == 2 ? 1234 : 0;
    l.OwnerName = QStringLiteral("  馬主太郎  ");
  });
  const Built b = Build([](frmGraph&) {}, looks);
  // This counts pixels that are not black in columns 60 to 109 and rows 15 to 31 of one frame. No
  // sheet is marked, so only the name can light them.
  auto lit = [&](int r, int f) {
    int count = 0;
    for (int y = 15; y < 32; ++y)
      for (int x = 60; x < 110; ++x) count += (b.Sprite(f, r, {x, y}) & 0xFFFFFF) != 0;
    return count;
  };
  for (int f : {1, 8, 15}) {
    EXPECT_GT(lit(2, f), 10) << f;
    EXPECT_EQ(lit(1, f), 0) << f;
  }
}

}  // namespace
