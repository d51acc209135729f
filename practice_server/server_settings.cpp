#include "practice_server/server_settings.h"

#include <QtGlobal>

#include "common/framing.h"
#include "common/numbers.h"
#include "race/engine/race_tick.h"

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
  RaceParams params;
  race.RaceClass = commandLine.RaceClass;
  // The courses run the distances that have a time limit: 1000 m straight, the rest round.
  params.RaceTimeLimit = race::RaceTimeLimit(commandLine.DistanceMetres);
  race.CourseType.clear();
  if (params.RaceTimeLimit != 0) race.CourseType.assign(1, commandLine.DistanceMetres == 1000 ? 'S' : 'R');
  race.RaceLand = commandLine.RaceLand;
  race.SectionTimes = {};
  race.SectionClocks = {};
  race.RaceDistance = commandLine.DistanceMetres * 10;
  race.CourseMarkers = race::ComputeCourseMarkers(race.RaceDistance);
  return params;
}

}  // namespace marvane::practice
