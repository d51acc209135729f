/*
 * Takes a racer's entry from its fields, checks it and places it into a lane of the shared Course
 * race. RegisterEntry refuses the entry while a race runs or when a number, text or connection
 * rule fails; otherwise it reuses the member's own lane or draws a free one at random. The record
 * is built on a copy of the race, copied into the lane and bound to the connection slot and its
 * address, and the race information is then scheduled for every entrant. CancelEntry and RaceTip
 * act only on a lane whose bound slot is the asking connection, and each change is broadcast as
 * that lane's record.
 */
#include "practice_server/entries.h"

#include "common/numbers.h"
#include "common/validation.h"
#include "platform/clock.h"
#include "practice_server/server_texts.h"
#include "race/engine/field_preparation.h"

namespace marvane::practice {
namespace {

// The fields of an entry as the racer's client sends them.
struct EntryRequest {
  qint16 Language = 0;
  qint32 MemberNo = 0;
  race::RunnerRecord Horse;  // the entry and horse fields only
  qint16 Stamina = 0;
  qint16 BasicSpeed = 0;
  qint16 MaxSpeed = 0;
};

std::string Std(const QString& text) { return text.toStdString(); }

// Fills the request field by field, so what was read before a field that
// fails (the language above all) is there for the refusal.
void ReadEntry(FieldReader& f, EntryRequest& e) {
  race::RunnerRecord& h = e.Horse;
  e.Language = RacerInt16(f);
  e.MemberNo = RacerInt32(f);
  h.OwnerName = Std(RacerText(f));
  h.JockeyPoint = RacerInt32(f);
  h.OwnerG1Wins = RacerInt32(f);
  h.OwnerG2Wins = RacerInt32(f);
  h.OwnerG3Wins = RacerInt32(f);
  h.OwnerWins = RacerInt32(f);
  h.OwnerGroupName = Std(RacerText(f));
  h.HCIndex = RacerInt16(f);
  h.CHIndex = RacerInt16(f);
  h.HorseName = Std(RacerText(f));
  h.HorseClass = RacerInt16(f);
  h.AgeUnits = RacerInt16(f);
  h.HorseSex = Std(RacerText(f));
  h.GrowthCode = Std(RacerText(f));
  h.BodyWeight = RacerInt16(f);
  h.StartSpeed = RacerInt16(f);
  h.Cornering = RacerInt16(f);
  h.BreedingValue = RacerInt16(f);
  h.SpurtCode = Std(RacerText(f));
  h.DistanceType = RacerInt16(f);
  h.TotalRecord = Std(RacerText(f));
  h.TotalUnplaced = RacerInt16(f);
  h.SeasonRecord = Std(RacerText(f));
  h.SeasonUnplaced = RacerInt16(f);
  h.HRIndex = RacerInt16(f);
  h.HAIndex = RacerInt16(f);
  h.HorsePoint = RacerInt16(f);
  h.Land1Aptitude = RacerInt16(f);
  h.Land2Aptitude = RacerInt16(f);
  h.RunningStyle = RacerInt16(f);
  h.RecentResults = Std(RacerText(f));
  h.MinDistance = RacerInt16(f);
  h.MaxDistance = RacerInt16(f);
  e.Stamina = RacerInt16(f);
  e.BasicSpeed = RacerInt16(f);
  e.MaxSpeed = RacerInt16(f);
}

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// Numbers that pick sprites or drive the engine, against the game's ranges.
bool NumbersInRange(const EntryRequest& e) {
  const race::RunnerRecord& h = e.Horse;
  return InRange(h.HCIndex, 1, 40) && InRange(h.CHIndex, 1, 40) && InRange(h.HRIndex, 1, 21) &&
         InRange(h.HAIndex, 1, 8) && InRange(h.RunningStyle, 1, 4) && InRange(h.DistanceType, 1, 5) &&
         InRange(h.Land1Aptitude, 1, 5) && InRange(h.Land2Aptitude, 1, 5) && InRange(h.StartSpeed, 0, 999) &&
         InRange(h.BodyWeight, 1, 999) && InRange(h.AgeUnits, 0, 999) && InRange(h.MinDistance, 0, 9999) &&
         InRange(h.MaxDistance, h.MinDistance, 9999) && InRange(e.Stamina, 1, 999) && InRange(e.BasicSpeed, 1, 999) &&
         InRange(e.MaxSpeed, 1, 999);
}

// The texts the other racers will see: names pass the client's own checks,
// the rest only a length cap.
QString CheckEntryTexts(const EntryRequest& e, int cap) {
  const race::RunnerRecord& h = e.Horse;
  const auto name = [&e](const std::string& text, qint16 kind) {
    return CheckInputText(QString::fromStdString(text), kind, e.Language, CheckRules::PracticeServer);
  };
  if (QString owner = name(h.OwnerName, kOwnerName); !owner.isEmpty()) return owner;
  if (QString horse = name(h.HorseName, kHorseName); !horse.isEmpty()) return horse;
  if (!h.OwnerGroupName.empty())
    if (QString group = name(h.OwnerGroupName, kGroupName); !group.isEmpty()) return group;
  for (const std::string* text :
       {&h.HorseSex, &h.GrowthCode, &h.SpurtCode, &h.TotalRecord, &h.SeasonRecord, &h.RecentResults})
    if (QString::fromStdString(*text).size() > cap) return DataFaultText(e.Language);
  return {};
}

// Both owner and controller become the entrant. Cup wins restart at 0 and any earlier comment is
// cleared, so a re-entry shows none. GateNo and the fields the engine computes are left to the
// caller.
void StoreEntry(race::RunnerRecord& lane, const EntryRequest& e) {
  const race::RunnerRecord& h = e.Horse;
  lane.IsComputer = race::kRidden;
  lane.EntrantLanguage = e.Language;
  lane.OwnerNo = lane.ControllerNo = e.MemberNo;
  lane.OwnerName = lane.ControllerName = h.OwnerName;
  lane.JockeyPoint = h.JockeyPoint;
  lane.OwnerG1Wins = h.OwnerG1Wins;
  lane.OwnerG2Wins = h.OwnerG2Wins;
  lane.OwnerG3Wins = h.OwnerG3Wins;
  lane.OwnerWins = h.OwnerWins;
  lane.OwnerGroupName = h.OwnerGroupName;
  lane.HCIndex = h.HCIndex;
  lane.CHIndex = h.CHIndex;
  lane.HorseName = h.HorseName;
  lane.HorseClass = h.HorseClass;
  lane.AgeUnits = h.AgeUnits;
  lane.HorseSex = h.HorseSex;
  lane.GrowthCode = h.GrowthCode;
  lane.BodyWeight = h.BodyWeight;
  lane.StartSpeed = h.StartSpeed;
  lane.Cornering = h.Cornering;
  lane.BreedingValue = h.BreedingValue;
  lane.SpurtCode = h.SpurtCode;
  lane.DistanceType = h.DistanceType;
  lane.TotalRecord = h.TotalRecord;
  lane.TotalUnplaced = h.TotalUnplaced;
  lane.SeasonRecord = h.SeasonRecord;
  lane.SeasonUnplaced = h.SeasonUnplaced;
  lane.HRIndex = h.HRIndex;
  lane.HAIndex = h.HAIndex;
  lane.HorsePoint = h.HorsePoint;
  lane.Land1Aptitude = h.Land1Aptitude;
  lane.Land2Aptitude = h.Land2Aptitude;
  lane.RunningStyle = h.RunningStyle;
  lane.RecentResults = h.RecentResults;
  lane.MinDistance = h.MinDistance;
  lane.MaxDistance = h.MaxDistance;
  lane.OwnerCupWins = 0;
  lane.RaceTipText.clear();
}

}  // namespace

Entries::Entries(Course& course, RacerConnections& connections, Broadcaster& broadcaster)
    : course_(course), connections_(connections), broadcaster_(broadcaster) {}

// Every caller refuses member 0 before it gets here, so empty lanes, whose OwnerNo is 0, never
// match.
int Entries::LaneOfMember(qint32 memberNo) const {
  for (int lane = 1; lane <= race::kRunnerCount; ++lane)
    if (course_.Race.Runners[lane].OwnerNo == memberNo) return lane;
  return 0;
}

// Lanes with OwnerNo 0 are free; a withdrawn lane keeps its owner and stays taken. With 3 free
// lanes and a draw of 0.7, pick is 2 and the third free lane is chosen; min keeps a draw of
// exactly 1 inside the list.
int Entries::ChooseFreeLane() {
  std::vector<int> free;
  for (int lane = 1; lane <= race::kRunnerCount; ++lane)
    if (course_.Race.Runners[lane].OwnerNo == 0) free.push_back(lane);
  if (free.empty()) return 0;
  const auto pick = static_cast<size_t>(course_.Random->NextDouble() * static_cast<double>(free.size()));
  return free[std::min(pick, free.size() - 1)];
}

// Why the member may not take the lane from this connection; "" when it may.
QString Entries::EntryRefusal(int slot, qint32 memberNo, int lane, qint16 language) const {
  const QString& carried = connections_.MemberOf(slot);
  const QString& address = connections_.AddressOf(slot);
  // One connection rides one horse.
  if (!carried.isEmpty() && carried != QString::number(memberNo) && broadcaster_.SlotHoldsLane(slot))
    return DataFaultText(language);
  if (lane != 0) {
    // Member numbers stand in every lane record: a lane is taken again only from
    // the computer that entered it, also after that connection dropped.
    if (QString::fromStdString(course_.Race.Runners[lane].OwnerHost) != address) return DataFaultText(language);
    // An entry sent again and again would send the whole field to everyone each time.
    const std::optional<qint64> last = lastEntryMs_[lane];
    if (last && platform::ProgramClock::ElapsedMs() - *last < course_.Limits.ReEntryIntervalMs)
      return DataFaultText(language);
  }
  // Counts the other taken lanes entered from this address; the member's own lane is left out, so
  // re-entering it does not count against the limit. With LanesPerAddress 2 and two other lanes
  // from the address, the entry is refused as full.
  int fromAddress = 0;
  for (int other = 1; other <= race::kRunnerCount; ++other) {
    const race::RunnerRecord& runner = course_.Race.Runners[other];
    fromAddress += other != lane && runner.OwnerNo != 0 && QString::fromStdString(runner.OwnerHost) == address;
  }
  return fromAddress >= course_.Limits.LanesPerAddress ? RegisterFullText(language) : QString();
}

std::optional<QString> Entries::RegisterEntry(FieldReader& fields, int slot) {
  const RacerCode code = RacerCode::PR1;
  EntryRequest e;
  try {
    ReadEntry(fields, e);
  } catch (const RunTimeError&) {
    return Refusal(code, DataFaultText(e.Language));
  }
  // The checks run in this order, so a running race is reported before any fault in the data.
  if (course_.State != PracticeRaceState::StandBy) return Refusal(code, RacingNowText(e.Language));
  if (e.MemberNo == 0) return Refusal(code, DataFaultText(e.Language));
  if (!NumbersInRange(e)) return Refusal(code, DataFaultText(e.Language));
  if (const QString bad = CheckEntryTexts(e, course_.Limits.RelayedTextChars); !bad.isEmpty())
    return Refusal(code, bad);

  int lane = LaneOfMember(e.MemberNo);
  if (const QString refusal = EntryRefusal(slot, e.MemberNo, lane, e.Language); !refusal.isEmpty())
    return Refusal(code, refusal);
  // A member already in a lane keeps it; only a new member is drawn a free lane.
  if (lane == 0) lane = ChooseFreeLane();
  if (lane == 0) return Refusal(code, RegisterFullText(e.Language));

  // The new entry is prepared beside the race and replaces the lane only when complete.
  race::RaceState scratch = course_.Race;
  race::RunnerRecord& runner = scratch.Runners[lane];
  StoreEntry(runner, e);
  // Carried weight is set first because the stamina and speed-level calls take it as an argument.
  runner.CarriedWeight = static_cast<qint16>(race::GetCarriedWeight(scratch, lane));
  runner.StartDashEnd = race::GetStartDashEnd(runner.StartSpeed);
  race::SetSpurtRange(scratch, lane);
  race::CalcStamina(scratch, lane, e.Stamina, runner.BodyWeight, runner.CarriedWeight, runner.Land2Aptitude,
                    runner.DistanceType, runner.MinDistance, runner.MaxDistance, runner.GrowthCode, runner.AgeUnits);
  race::BuildSpeedLevels(scratch, lane, e.BasicSpeed, e.MaxSpeed, runner.CarriedWeight, runner.Land2Aptitude,
                         runner.MinDistance, runner.MaxDistance);
  runner.OwnerHost = connections_.AddressOf(slot).toStdString();
  runner.EntryState = kEntered;
  runner.SocketIndex = static_cast<qint16>(slot);
  // Only the lane's record is moved back, so anything the engine calls changed elsewhere in the
  // copy is dropped.
  course_.Race.Runners[lane] = std::move(runner);

  // A connection drives one lane: any other lane that named this slot is released.
  for (int other = 1; other <= race::kRunnerCount; ++other)
    if (other != lane && course_.Race.Runners[other].SocketIndex == slot) course_.Race.Runners[other].SocketIndex = 0;
  // The connection now carries this member, which EntryRefusal checks on its next entry.
  connections_.Carry(slot, QString::number(e.MemberNo));
  // Starts the re-entry interval for this lane.
  lastEntryMs_[lane] = platform::ProgramClock::ElapsedMs();
  broadcaster_.ScheduleRaceInfo();
  return std::nullopt;
}

// The first field is read and dropped, and nothing is ever answered: a running race, member 0, no
// lane, or a lane bound to another connection each ends it silently. The lane keeps its owner, so
// the member can enter it again later.
void Entries::CancelEntry(FieldReader& fields, int slot) {
  RacerInt16(fields);
  const qint32 memberNo = RacerInt32(fields);
  if (course_.State != PracticeRaceState::StandBy || memberNo == 0) return;
  const int lane = LaneOfMember(memberNo);
  if (lane == 0 || broadcaster_.BoundSlot(lane) != slot) return;
  course_.Race.Runners[lane].EntryState = kWithdrawn;
  broadcaster_.BroadcastLaneRecord(lane);
}

// language stays 0 when the first field cannot be read, so that refusal goes out in language 0. On
// success the answer is 1 and the lane number, or empty if the message cannot be framed, and every
// entrant gets the lane's record with the new comment.
QString Entries::RaceTip(FieldReader& fields, int slot, RacerCode code) {
  qint16 language = 0;
  try {
    language = RacerInt16(fields);
    const qint32 memberNo = RacerInt32(fields);
    const QString comment = RacerText(fields);
    if (course_.State != PracticeRaceState::StandBy) return Refusal(code, RacingNowText(language));
    if (memberNo == 0) return Refusal(code, DataFaultText(language));
    if (const QString bad = CheckInputText(comment, kRaceTip, language, CheckRules::PracticeServer); !bad.isEmpty())
      return Refusal(code, bad);
    const int lane = LaneOfMember(memberNo);
    if (lane == 0 || broadcaster_.BoundSlot(lane) != slot) return Refusal(code, NoEntryText(language));
    course_.Race.Runners[lane].RaceTipText = comment.toStdString();
    broadcaster_.BroadcastLaneRecord(lane);
    return RacerMessage(code).Add(QStringLiteral("1")).Add(lane).Framed().value_or(QString());
  } catch (const RunTimeError& error) {
    LogServerError(course_, QStringLiteral("Err_RaceTip - "), QString::fromUtf8(error.what()));
    return Refusal(code, DataFaultText(language));
  }
}

}  // namespace marvane::practice
