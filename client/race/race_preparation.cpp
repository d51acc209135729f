/*
 * Fills the session's race state before a race plays. For an offline race it sets the conditions,
 * copies the chosen horse into the own gate, makes a computer horse for every other gate and puts
 * all of them at the start. For a streamed race it resets the counters, finish flags and bubbles,
 * then starts the replay recording from the prepared view.
 */
#include "client/race/race_preparation.h"

#include <algorithm>

#include "client/race/engine_view.h"
#include "client/race/replay.h"
#include "client/state/client_state.h"
#include "client/state/horse_table.h"
#include "common/texts.h"
#include "platform/clock.h"
#include "race/engine/computer_horse.h"
#include "race/engine/field_preparation.h"
#include "race/engine/race_setup.h"

namespace marvane {

namespace {

// The fixed silks of an offline race's own runner.
constexpr qint16 kOfflineSilks = 4;

// Works on the gate's existing record, so owner, history and tip fields are emptied rather than
// left from the last race's runner at this gate. The horse's values are copied before the derived
// values that read them.
void PrepareOwnRunner(race::RaceState& race, int i, const OwnHorse& h, qint16 style) {
  race::RunnerRecord& r = race.Runners[i];
  r.IsComputer = race::kRidden;
  r.OwnerHost.clear();
  r.ControllerName.clear();
  r.OwnerGroupName.clear();
  r.ControllerNo = r.ControllerListNo = r.JockeyPoint = 0;
  r.OwnerCupWins = r.OwnerG1Wins = r.OwnerG2Wins = r.OwnerG3Wins = r.OwnerWins = r.OwnerListNo = 0;
  r.HCIndex = r.CHIndex = kOfflineSilks;
  r.OwnerNo = h.OwnerNo;
  r.OwnerName = h.OwnerName.toStdString();
  r.HorseID = h.HorseID;
  r.HorseName = h.HorseName.toStdString();
  r.HorseClass = h.HorseClass;
  r.AgeUnits = h.AgeUnits;
  r.HorseSex = h.HorseSex.toStdString();
  r.GrowthCode = h.GrowthCode.toStdString();
  r.BodyWeight = h.BodyWeight;
  r.StartSpeed = h.StartSpeed;
  r.Cornering = h.Cornering;
  r.BreedingValue = h.BreedingValue;
  r.SpurtCode = h.SpurtCode.toStdString();
  r.DistanceType = h.DistanceType;
  r.HRIndex = h.HRIndex;
  r.HAIndex = h.HAIndex;
  r.HorsePoint = h.HorsePoint;
  r.Land1Aptitude = h.Land1Aptitude;
  r.Land2Aptitude = h.Land2Aptitude;
  r.MinDistance = h.MinDistance;
  r.MaxDistance = h.MaxDistance;
  // Derived from StartSpeed, so it must follow that copy.
  r.StartDashEnd = race::GetStartDashEnd(r.StartSpeed);
  race::SetSpurtRange(race, i);
  r.TotalRecord.clear();
  r.SeasonRecord.clear();
  r.RaceTipText.clear();
  r.RecentResults.clear();
  r.TotalUnplaced = r.SeasonUnplaced = 0;
  r.RunningStyle = style;
  // Carried weight comes before stamina and speed levels because both take it as an argument.
  // Stamina ability, basic speed and max speed go in straight from the horse.
  r.CarriedWeight = static_cast<int16_t>(race::GetCarriedWeight(race, i));
  race::CalcStamina(race, i, h.StaminaAbility, r.BodyWeight, r.CarriedWeight, r.Land2Aptitude, r.DistanceType,
                    r.MinDistance, r.MaxDistance, r.GrowthCode, r.AgeUnits);
  race::BuildSpeedLevels(race, i, h.BasicSpeed, h.MaxSpeed, r.CarriedWeight, r.Land2Aptitude, r.MinDistance,
                         r.MaxDistance);
}

void PrepareComputerRunner(race::RaceState& race, int i, race::RandomSource& random, RaceWindowMode mode,
                           qint16 language) {
  race::RunnerRecord& r = race.Runners[i];
  // The record is marked as a computer before MakeComputerHorse fills it. The owner and horse
  // names are then set to fixed captions for the chosen language, and only the horse's Japanese
  // caption differs by mode.
  r.IsComputer = race::kComputer;
  race::MakeComputerHorse(race, i, random);
  r.OwnerName = Text(language, "AI", "Computer Control").toStdString();
  const bool onePlay = mode == RaceWindowMode::OnePlay;
  r.HorseName = Text(language, onePlay ? "AI馬" : "AI", "Computer Horse").toStdString();
}

}  // namespace

// The same horse for every single play, with owner and horse number 1. Only the two names follow
// the language.
OwnHorse SinglePlayHorse(qint16 language) {
  OwnHorse h;
  h.OwnerNo = 1;
  h.OwnerName = Text(language, "騎手", "Jockey");
  h.HorseID = 1;
  h.HorseName = Text(language, "Horse", "Racing Horse");
  h.HorseClass = 8;
  h.AgeUnits = 60;
  h.HorseSex = QStringLiteral("M");
  h.GrowthCode = QStringLiteral("0210100506");
  h.BodyWeight = 588;
  h.StartSpeed = 99;
  h.Cornering = 78;
  h.BreedingValue = 9999;
  h.SpurtCode = QStringLiteral("960999");
  h.DistanceType = 1;
  h.HRIndex = h.HAIndex = 1;
  h.HorsePoint = 90;
  h.Land1Aptitude = h.Land2Aptitude = 5;
  h.MinDistance = 1000;
  h.MaxDistance = 1200;
  h.StaminaAbility = 70;
  h.BasicSpeed = 195;
  h.MaxSpeed = 210;
  return h;
}

// Copies a stable record field by field. The horse's BodyColor and HeadGear become the runner's
// HRIndex and HAIndex.
OwnHorse StableHorse(const HorseRecord& horse, qint32 ownerNo, const QString& ownerName) {
  OwnHorse h;
  h.OwnerNo = ownerNo;
  h.OwnerName = ownerName;
  h.HorseID = horse.ID;
  h.HorseName = horse.Name;
  h.HorseClass = horse.Class;
  h.AgeUnits = horse.AgeUnits;
  h.HorseSex = horse.Sex;
  h.GrowthCode = horse.GrowthStatus;
  h.BodyWeight = horse.BodyWeight;
  h.StartSpeed = horse.StartSpeed;
  h.Cornering = horse.Cornering;
  h.BreedingValue = horse.BreedingValue;
  h.SpurtCode = horse.SpurtCode;
  h.DistanceType = horse.DistanceType;
  h.HRIndex = horse.BodyColor;
  h.HAIndex = horse.HeadGear;
  h.HorsePoint = horse.Point;
  h.Land1Aptitude = horse.Land1Aptitude;
  h.Land2Aptitude = horse.Land2Aptitude;
  h.MinDistance = horse.MinDistance;
  h.MaxDistance = horse.MaxDistance;
  h.StaminaAbility = horse.Stamina;
  h.BasicSpeed = horse.BasicSpeed;
  h.MaxSpeed = horse.MaxSpeed;
  return h;
}

void PrepareOfflineField(RaceSession& session, const OfflineRace& offline, race::RandomSource& random,
                         qint16 language) {
  race::RaceState& race = session.Race;
  race::RaceConditions conditions;
  conditions.RaceClass = offline.raceClass;
  // The form's metres are multiplied by ten. 1000 metres becomes 10000, the only distance that
  // gives course type "S"; 1200 metres becomes 12000 and gives "R".
  conditions.RaceDistance = offline.metres * 10;
  conditions.CourseType = conditions.RaceDistance == 10000 ? "S" : "R";
  conditions.RaceLand = offline.land;
  conditions.RacecourseNo = race.RacecourseNo;  // the last race card's, as it was
  race::SetRaceConditions(race, conditions);
  session.RaceClassMark.clear();
  session.OwnGateNo = offline.gate;
  // The camera starts on the own gate, not on the leader.
  session.FollowRunner = offline.gate;
  for (int i = 1; i <= race::kRunnerCount; ++i) {
    if (i == offline.gate)
      PrepareOwnRunner(race, i, offline.horse, offline.runningStyle);
    else
      PrepareComputerRunner(race, i, random, offline.mode, language);
    // Every gate, own or computer, leaves from the start with no bubble, whatever the last race
    // left in the view.
    race::PlaceRunnerAtStart(race, i);
    session.View.Runners[i].ChatText.clear();
    session.View.Runners[i].ChatCountdown = 0;
  }
  session.View.SectionTimes = {};
}

// Milliseconds of the program clock, so two calls in the same millisecond return the same seed.
uint64_t OfflineSeed() { return static_cast<uint64_t>(platform::ProgramClock::Now().toMSecsSinceEpoch()); }

void PrepareStreamedRace(RaceSession& session) {
  race::RaceState& race = session.Race;
  // Ticks, finishes and course markers are reset from this race's distance, so no count from the
  // last race carries over.
  race.TickCount = 0;
  race.FinishedCount = 0;
  race.CourseMarkers = race::ComputeCourseMarkers(race.RaceDistance);
  for (int i = 1; i <= race::kRunnerCount; ++i) {
    race.Runners[i].Finished = 0;
    // A bubble left from an earlier race (or one whose text was empty) must
    // not hold back the rider's phrases in this one.
    session.View.Runners[i].ChatText.clear();
    session.View.Runners[i].ChatCountdown = 0;
  }
  session.View.SectionTimes = {};
  // StartRecording takes the view's runners, so the view is filled first.
  FillRaceView(race, session.View);
  StartRecording(HeldRace().Replay, session.View.Runners);
}

}  // namespace marvane
