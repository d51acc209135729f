// The command line as the client writes it, the race it gives, and where the directory is.
#include <gtest/gtest.h>

#include "practice_server/server_settings.h"

namespace {

using marvane::practice::DirectoryEndpointFor;
using marvane::practice::InitRaceParams;
using marvane::practice::ReadCommandLine;

// Fields are name, class, distance, land, address, port and host. In "a[^b[^3…", the class is read
// from "b" and gives 0, the distance becomes 3, the port is read from "h" and gives 0, and the
// host becomes "2020".
TEST(CommandLineTest, FieldsAreReadInOrderAndANameHoldingTheSeparatorShiftsThem) {
  const auto c = ReadCommandLine(QString::fromUtf8("練習場[^3[^1600[^1[^192.0.2.7[^2020[^dir.example[^1234[^"));
  EXPECT_EQ(c.CourseName, QString::fromUtf8("練習場"));
  EXPECT_EQ(c.RaceClass, 3);
  EXPECT_EQ(c.DistanceMetres, 1600);
  EXPECT_EQ(c.RaceLand, 1);
  EXPECT_EQ(c.AnnouncedAddress, "192.0.2.7");
  EXPECT_EQ(c.ListenPort, 2020);
  EXPECT_EQ(c.PreRunServerHost, "dir.example");

  const auto shifted = ReadCommandLine("a[^b[^3[^1600[^1[^h[^2020[^d[^9905[^");
  EXPECT_EQ(shifted.CourseName, "a");
  EXPECT_EQ(shifted.RaceClass, 0);
  EXPECT_EQ(shifted.DistanceMetres, 3);
  EXPECT_EQ(shifted.ListenPort, 0);
  EXPECT_EQ(shifted.PreRunServerHost, "2020");

  // Ports above the signed range still listen; a short command line reads empties and zeros.
  EXPECT_EQ(ReadCommandLine("a[^1[^1000[^1[^h[^50000[^d[^").ListenPort, 50000);
  // With only two fields, the missing distance reads 0 and the missing host reads empty.
  const auto shortLine = ReadCommandLine("a[^1[^");
  EXPECT_EQ(shortLine.DistanceMetres, 0);
  EXPECT_EQ(shortLine.PreRunServerHost, "");
}

TEST(CommandLineTest, TheDirectoryIsReachedOnItsOwnPortWhateverTheLastFieldSays) {
  // The variables are cleared first, so the command-line host and fixed port are seen rather than
  // any override.
  qunsetenv("MARVANE_DIRECTORY_HOST");
  qunsetenv("MARVANE_DIRECTORY_PORT");
  const auto c = ReadCommandLine("a[^1[^1000[^1[^h[^2020[^dir.example[^1234[^");
  EXPECT_EQ(DirectoryEndpointFor(c).Host, "dir.example");
  // The port is 9905 even though the line's last field says 1234.
  EXPECT_EQ(DirectoryEndpointFor(c).Port, 9905);
  // An empty host field falls back to the MARVANE_DIRECTORY_HOST default.
  EXPECT_EQ(DirectoryEndpointFor(ReadCommandLine("a[^1[^1000[^1[^h[^2020[^[^")).Host, MARVANE_DIRECTORY_HOST);
  qputenv("MARVANE_DIRECTORY_HOST", "127.0.0.1");
  qputenv("MARVANE_DIRECTORY_PORT", "4321");
  EXPECT_EQ(DirectoryEndpointFor(c).Host, "127.0.0.1");
  EXPECT_EQ(DirectoryEndpointFor(c).Port, 4321);
  qunsetenv("MARVANE_DIRECTORY_HOST");
  qunsetenv("MARVANE_DIRECTORY_PORT");
}

TEST(InitRaceParamsTest, DistanceGivesCourseTypeMarkersAndTimeLimit) {
  struct Case {
    qint16 metres;
    const char* courseType;
    qint32 raceDistance;
    qint32 timeLimit;
  };
  // RaceDistance is always metres times 10, so 2400 gives 24000. 1000 gives type "S" and a 70000
  // limit, while 1100 matches no type and gets a 0 limit.
  for (const Case& c : {Case{1000, "S", 10000, 70000}, Case{1200, "R", 12000, 95000}, Case{2400, "R", 24000, 180000},
                        Case{1100, "", 11000, 0}}) {
    marvane::practice::PracticeCommandLine commandLine;
    commandLine.RaceClass = 6;
    commandLine.DistanceMetres = c.metres;
    commandLine.RaceLand = 1;
    marvane::race::RaceState race;
    // The section time is preset to 5 to show that InitRaceParams clears it.
    race.SectionTimes[2] = 5;
    const auto params = InitRaceParams(commandLine, race);
    EXPECT_EQ(race.CourseType, c.courseType) << c.metres;
    EXPECT_EQ(race.RaceDistance, c.raceDistance) << c.metres;
    EXPECT_EQ(params.RaceTimeLimit, c.timeLimit) << c.metres;
    EXPECT_EQ(params.RaceClassMark, "");
    EXPECT_EQ(race.RaceClass, 6);
    EXPECT_EQ(race.SectionTimes[2], 0);
  }
  marvane::practice::PracticeCommandLine oneThousand;
  oneThousand.DistanceMetres = 1000;
  marvane::race::RaceState race;
  InitRaceParams(oneThousand, race);
  // Index 0 is skipped. A 1000 m course yields these ten markers, the fifth of which is 0.
  const std::vector<int> markers(race.CourseMarkers.begin() + 1, race.CourseMarkers.end());
  EXPECT_EQ(markers, (std::vector<int>{1000, 1750, 2500, 3250, 0, 4000, 5000, 6000, 8000, 9000}));
}

}  // namespace
