/*
 * Builds the texts that describe lanes to racer clients. AddLaneRecord appends one lane's 24
 * fields, masking names for language 2 clients. BuildRaceInfo puts the race header before all
 * fourteen lane records, so the message has to be built separately for each language.
 */
#include "practice_server/lane_records.h"

#include "common/validation.h"
#include "practice_server/practice_protocol.h"

namespace marvane::practice {

QString MaskOtherLanguage(const std::string& name, qint16 language) {
  const QString text = QString::fromStdString(name);
  // An ANSI length that differs from the character count marks a name that a language 2 client is
  // given as Other language; every other language gets the name as stored.
  if (language == 2 && GetAnsiLength(text) != text.size()) return QStringLiteral("Other language");
  return text;
}

void AddLaneRecord(MessageBuilder& m, const race::RaceState& race, int lane, qint16 language) {
  const race::RunnerRecord& r = race.Runners[lane];
  m.Add(kStarterTable).Add(lane).Add(r.OwnerNo).Add(QString::fromStdString(r.OwnerHost).trimmed());
  m.Add(MaskOtherLanguage(r.OwnerName, language))
      .Add(r.ControllerNo)
      .Add(MaskOtherLanguage(r.ControllerName, language));
  m.Add(r.JockeyPoint).Add(r.OwnerCupWins).Add(r.OwnerG1Wins).Add(r.OwnerG2Wins).Add(r.OwnerG3Wins).Add(r.OwnerWins);
  m.Add(MaskOtherLanguage(r.OwnerGroupName, language)).Add(MaskOtherLanguage(r.HorseName, language));
  m.Add(r.RunningStyle).Add(r.CarriedWeight).Add(MaskOtherLanguage(r.RaceTipText, language));
  // Records and counts are sent as stored, without masking.
  m.Add(QString::fromStdString(r.RecentResults)).Add(QString::fromStdString(r.TotalRecord)).Add(r.TotalUnplaced);
  m.Add(QString::fromStdString(r.SeasonRecord)).Add(r.SeasonUnplaced).Add(r.EntryState);
}

QString BuildRaceInfo(const race::RaceState& race, const RaceParams& params, qint16 language) {
  MessageBuilder pr1 = RacerMessage(RacerCode::PR1);
  pr1.Add(race.RaceClass).Add(params.RaceClassMark).Add(race.RaceDistance);
  pr1.Add(QString::fromStdString(race.CourseType)).Add(race.RaceLand);
  for (int lane = 1; lane <= race::kRunnerCount; ++lane) AddLaneRecord(pr1, race, lane, language);
  // The message is five header fields followed by 14 records of 24 fields each, or empty if
  // framing fails.
  return pr1.Framed().value_or(QString());
}

}  // namespace marvane::practice
