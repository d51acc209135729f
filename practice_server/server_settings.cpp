#include "practice_server/server_settings.h"

#include <QtGlobal>

#include "common/framing.h"
#include "common/numbers.h"

namespace marvane::practice {
namespace {

// A number field of the command line; one that does not fit reads 0.
qint16 NumberField(const QString& text) {
  try {
    return ToInt16(text);
  } catch (const RunTimeError&) {
    return 0;
  }
}

}  // namespace

PracticeCommandLine ReadCommandLine(const QString& argumentText) {
  FieldReader reader(argumentText);
  PracticeCommandLine c;
  c.CourseName = reader.Next();
  c.RaceClass = NumberField(reader.Next());
  c.DistanceMetres = NumberField(reader.Next());
  c.RaceLand = NumberField(reader.Next());
  c.AnnouncedAddress = reader.Next();
  // A port is unsigned; one that does not fit reads 0.
  const double port = RoundHalfEven(LeadingNumber(reader.Next()));
  c.ListenPort = port >= 0 && port <= 65535 ? static_cast<quint16>(port) : 0;
  c.PreRunServerHost = reader.Next();
  return c;
}

DirectoryEndpoint DirectoryEndpointFor(const PracticeCommandLine& commandLine) {
  DirectoryEndpoint endpoint;
  endpoint.Host = commandLine.PreRunServerHost.trimmed();
  if (endpoint.Host.isEmpty()) endpoint.Host = QStringLiteral(MARVANE_DIRECTORY_HOST);
  const QString host = qEnvironmentVariable("MARVANE_DIRECTORY_HOST");
  if (!host.isEmpty()) endpoint.Host = host;
  endpoint.Port = EnvironmentPort("MARVANE_DIRECTORY_PORT", endpoint.Port);
  return endpoint;
}

RaceParams InitRaceParams(const PracticeCommandLine& commandLine, race::RaceState& race) {
  struct Course {
    int metres;
    const char* type;
    qint32 timeLimit;
  };
  static constexpr Course kCourses[] = {{1000, "S", 70000},  {1200, "R", 95000},  {1400, "R", 105000},
                                        {1600, "R", 120000}, {1800, "R", 130000}, {2000, "R", 160000},
                                        {2200, "R", 170000}, {2400, "R", 180000}};
  RaceParams params;
  race.RaceClass = commandLine.RaceClass;
  race.CourseType.clear();
  for (const Course& course : kCourses) {
    if (course.metres != commandLine.DistanceMetres) continue;
    race.CourseType = course.type;
    params.RaceTimeLimit = course.timeLimit;
  }
  race.RaceLand = commandLine.RaceLand;
  race.SectionTimes = {};
  race.SectionClocks = {};
  race.RaceDistance = commandLine.DistanceMetres * 10;
  race.CourseMarkers = race::ComputeCourseMarkers(race.RaceDistance);
  return params;
}

}  // namespace marvane::practice
