// Entries (PR1), withdrawals (PR2), pre-race comments (RA5, RA5A) and the
// lane record and race information that tell the entrants about the field.
#include "common/numbers.h"
#include "common/texts.h"
#include "common/validation.h"
#include "platform/clock.h"
#include "practice_server/practice_server.h"
#include "race/engine/field_preparation.h"

namespace marvane::practice {
namespace {

QString RacingNowText(qint16 language) {
  return Text(language, "レース進行中　しばらくお待ちください！", "Racing now, please wait a minute !");
}
QString DataFaultText(qint16 language) {
  return Text(language, "通信エラー･再試行してください！", "Data transfer fault, please login again !");
}
QString RegisterFullText(qint16 language) {
  return Text(language, "このレースの出走登録は定数に達しました！", "Register full !");
}
QString NoEntryText(qint16 language) {
  return Text(language, "あなたは現在このレースへの参加資格のある馬を持っていません！",
              "You have not horse registered this race !");
}

QString Refusal(const QString& code, const QString& text) {
  return MessageBuilder(code).Add(QStringLiteral("E")).Add(text).Framed().value_or(QString());
}

// The fields of an entry as the racer's client sends them.
struct EntryRequest {
  qint16 language = 0;
  qint32 memberNo = 0;
  race::RunnerRecord horse;  // the entry and horse fields only
  qint16 stamina = 0;
  qint16 basicSpeed = 0;
  qint16 maxSpeed = 0;
};

std::string Std(const QString& text) { return text.toStdString(); }

// Fills the request field by field, so what was read before a field that
// fails (the language above all) is there for the refusal.
void ReadEntry(FieldReader& f, EntryRequest& e) {
  race::RunnerRecord& h = e.horse;
  e.language = ToInt16(f.Next());
  e.memberNo = ToInt32(f.Next());
  h.OwnerName = Std(f.Next());
  h.JockeyPoint = ToInt32(f.Next());
  h.OwnerG1Wins = ToInt32(f.Next());
  h.OwnerG2Wins = ToInt32(f.Next());
  h.OwnerG3Wins = ToInt32(f.Next());
  h.OwnerWins = ToInt32(f.Next());
  h.OwnerGroupName = Std(f.Next());
  h.HCIndex = ToInt16(f.Next());
  h.CHIndex = ToInt16(f.Next());
  h.HorseName = Std(f.Next());
  h.HorseClass = ToInt16(f.Next());
  h.AgeUnits = ToInt16(f.Next());
  h.HorseSex = Std(f.Next());
  h.GrowthCode = Std(f.Next());
  h.BodyWeight = ToInt16(f.Next());
  h.StartSpeed = ToInt16(f.Next());
  h.Cornering = ToInt16(f.Next());
  h.BreedingValue = ToInt16(f.Next());
  h.SpurtCode = Std(f.Next());
  h.DistanceType = ToInt16(f.Next());
  h.TotalRecord = Std(f.Next());
  h.TotalUnplaced = ToInt16(f.Next());
  h.SeasonRecord = Std(f.Next());
  h.SeasonUnplaced = ToInt16(f.Next());
  h.HRIndex = ToInt16(f.Next());
  h.HAIndex = ToInt16(f.Next());
  h.HorsePoint = ToInt16(f.Next());
  h.Land1Aptitude = ToInt16(f.Next());
  h.Land2Aptitude = ToInt16(f.Next());
  h.RunningStyle = ToInt16(f.Next());
  h.RecentResults = Std(f.Next());
  h.MinDistance = ToInt16(f.Next());
  h.MaxDistance = ToInt16(f.Next());
  e.stamina = ToInt16(f.Next());
  e.basicSpeed = ToInt16(f.Next());
  e.maxSpeed = ToInt16(f.Next());
}

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// Numbers that pick sprites or drive the engine, against the game's ranges.
bool NumbersInRange(const EntryRequest& e) {
  const race::RunnerRecord& h = e.horse;
  return InRange(h.HCIndex, 1, 40) && InRange(h.CHIndex, 1, 40) && InRange(h.HRIndex, 1, 21) &&
         InRange(h.HAIndex, 1, 8) && InRange(h.RunningStyle, 1, 4) && InRange(h.DistanceType, 1, 5) &&
         InRange(h.Land1Aptitude, 1, 5) && InRange(h.Land2Aptitude, 1, 5) && InRange(h.StartSpeed, 0, 999) &&
         InRange(h.BodyWeight, 1, 999) && InRange(h.AgeUnits, 0, 999) && InRange(h.MinDistance, 0, 9999) &&
         InRange(h.MaxDistance, h.MinDistance, 9999) && InRange(e.stamina, 1, 999) && InRange(e.basicSpeed, 1, 999) &&
         InRange(e.maxSpeed, 1, 999);
}

// The texts the other racers will see: names pass the client's own checks,
// the rest only a length cap.
QString CheckEntryTexts(const EntryRequest& e, int cap) {
  const race::RunnerRecord& h = e.horse;
  const auto name = [&e](const std::string& text, qint16 kind) {
    return CheckInputText(QString::fromStdString(text), kind, e.language, CheckRules::PracticeServer);
  };
  if (QString owner = name(h.OwnerName, kOwnerName); !owner.isEmpty()) return owner;
  if (QString horse = name(h.HorseName, kHorseName); !horse.isEmpty()) return horse;
  if (!h.OwnerGroupName.empty())
    if (QString group = name(h.OwnerGroupName, kGroupName); !group.isEmpty()) return group;
  for (const std::string* text :
       {&h.HorseSex, &h.GrowthCode, &h.SpurtCode, &h.TotalRecord, &h.SeasonRecord, &h.RecentResults})
    if (QString::fromStdString(*text).size() > cap) return DataFaultText(e.language);
  return {};
}

void StoreEntry(race::RunnerRecord& lane, const EntryRequest& e) {
  const race::RunnerRecord& h = e.horse;
  lane.IsComputer = race::kRidden;
  lane.EntrantLanguage = e.language;
  lane.OwnerNo = lane.ControllerNo = e.memberNo;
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

// The name, or "Other language" for a client in language 2 when the name
// holds characters it could not show.
QString MaskOtherLanguage(const std::string& name, qint16 language) {
  const QString text = QString::fromStdString(name);
  if (language == 2 && GetAnsiLength(text) != text.size()) return QStringLiteral("Other language");
  return text;
}

}  // namespace

int PracticeServer::LaneOfMember(qint32 memberNo) const {
  for (int lane = 1; lane <= race::kRunnerCount; ++lane)
    if (race_.Runners[lane].OwnerNo == memberNo) return lane;
  return 0;
}

int PracticeServer::ChooseFreeLane() {
  std::vector<int> free;
  for (int lane = 1; lane <= race::kRunnerCount; ++lane)
    if (race_.Runners[lane].OwnerNo == 0) free.push_back(lane);
  if (free.empty()) return 0;
  const auto pick = static_cast<size_t>(random_->NextDouble() * static_cast<double>(free.size()));
  return free[std::min(pick, free.size() - 1)];
}

// Why the member may not take the lane from this connection; "" when it may.
QString PracticeServer::EntryRefusal(int slot, qint32 memberNo, int lane, qint16 language) const {
  const SlotData& here = slots_[slot];
  // One connection rides one horse.
  if (!here.MemberNo.isEmpty() && here.MemberNo != QString::number(memberNo) && SlotHoldsLane(slot))
    return DataFaultText(language);
  if (lane != 0) {
    // Member numbers stand in every lane record: a lane is taken again only from
    // the computer that entered it, also after that connection dropped.
    if (QString::fromStdString(race_.Runners[lane].OwnerHost) != here.Address) return DataFaultText(language);
    // An entry sent again and again would send the whole field to everyone each time.
    const std::optional<qint64> last = lastEntryMs_[lane];
    if (last && platform::ProgramClock::ElapsedMs() - *last < options_.limits.reEntryIntervalMs)
      return DataFaultText(language);
  }
  int fromAddress = 0;
  for (int other = 1; other <= race::kRunnerCount; ++other) {
    const race::RunnerRecord& runner = race_.Runners[other];
    fromAddress += other != lane && runner.OwnerNo != 0 && QString::fromStdString(runner.OwnerHost) == here.Address;
  }
  return fromAddress >= options_.limits.lanesPerAddress ? RegisterFullText(language) : QString();
}

std::optional<QString> PracticeServer::RegisterEntry(FieldReader& fields, int slot) {
  const QString code = QStringLiteral("PR1");
  EntryRequest e;
  try {
    ReadEntry(fields, e);
  } catch (const RunTimeError&) {
    return Refusal(code, DataFaultText(e.language));
  }
  if (PracticeRaceState_ != QStringLiteral("StandBy")) return Refusal(code, RacingNowText(e.language));
  if (e.memberNo == 0) return Refusal(code, DataFaultText(e.language));
  if (!NumbersInRange(e)) return Refusal(code, DataFaultText(e.language));
  if (const QString bad = CheckEntryTexts(e, options_.limits.relayedTextChars); !bad.isEmpty())
    return Refusal(code, bad);

  int lane = LaneOfMember(e.memberNo);
  if (const QString refusal = EntryRefusal(slot, e.memberNo, lane, e.language); !refusal.isEmpty())
    return Refusal(code, refusal);
  if (lane == 0) lane = ChooseFreeLane();
  if (lane == 0) return Refusal(code, RegisterFullText(e.language));

  // The new entry is prepared beside the race and replaces the lane only when complete.
  race::RaceState scratch = race_;
  race::RunnerRecord& runner = scratch.Runners[lane];
  StoreEntry(runner, e);
  runner.CarriedWeight = static_cast<qint16>(race::GetCarriedWeight(scratch, lane));
  runner.StartDashEnd = race::GetStartDashEnd(runner.StartSpeed);
  race::SetSpurtRange(scratch, lane);
  race::CalcStamina(scratch, lane, e.stamina, runner.BodyWeight, runner.CarriedWeight, runner.Land2Aptitude,
                    runner.DistanceType, runner.MinDistance, runner.MaxDistance, runner.GrowthCode, runner.AgeUnits);
  race::BuildSpeedLevels(scratch, lane, e.basicSpeed, e.maxSpeed, runner.CarriedWeight, runner.Land2Aptitude,
                         runner.MinDistance, runner.MaxDistance);
  runner.OwnerHost = slots_[slot].Address.toStdString();
  runner.EntryState = 2;
  runner.SocketIndex = static_cast<qint16>(slot);
  race_.Runners[lane] = std::move(runner);

  for (int other = 1; other <= race::kRunnerCount; ++other)
    if (other != lane && race_.Runners[other].SocketIndex == slot) race_.Runners[other].SocketIndex = 0;
  slots_[slot].MemberNo = QString::number(e.memberNo);
  slots_[slot].EnterTimer->SetInterval(0);
  lastEntryMs_[lane] = platform::ProgramClock::ElapsedMs();
  ScheduleRaceInfo();
  return std::nullopt;
}

void PracticeServer::CancelEntry(FieldReader& fields, int slot) {
  ToInt16(fields.Next());
  const qint32 memberNo = ToInt32(fields.Next());
  if (PracticeRaceState_ != QStringLiteral("StandBy") || memberNo == 0) return;
  const int lane = LaneOfMember(memberNo);
  if (lane == 0 || BoundSlot(lane) != slot) return;
  race_.Runners[lane].EntryState = 1;
  BroadcastLaneRecord(lane);
}

QString PracticeServer::RaceTip(FieldReader& fields, int slot, const QString& code) {
  qint16 language = 0;
  try {
    language = ToInt16(fields.Next());
    const qint32 memberNo = ToInt32(fields.Next());
    const QString comment = fields.Next();
    if (PracticeRaceState_ != QStringLiteral("StandBy")) return Refusal(code, RacingNowText(language));
    if (memberNo == 0) return Refusal(code, DataFaultText(language));
    if (const QString bad = CheckInputText(comment, kRaceTip, language, CheckRules::PracticeServer); !bad.isEmpty())
      return Refusal(code, bad);
    const int lane = LaneOfMember(memberNo);
    if (lane == 0 || BoundSlot(lane) != slot) return Refusal(code, NoEntryText(language));
    race_.Runners[lane].RaceTipText = comment.toStdString();
    BroadcastLaneRecord(lane);
    return MessageBuilder(code).Add(QStringLiteral("1")).Add(lane).Framed().value_or(QString());
  } catch (const RunTimeError& error) {
    LogError(QStringLiteral("Err_RaceTip - "), QString::fromUtf8(error.what()));
    return Refusal(code, DataFaultText(language));
  }
}

void PracticeServer::AddLaneRecord(MessageBuilder& m, int lane, int tableKind, qint16 language) const {
  const race::RunnerRecord& r = race_.Runners[lane];
  m.Add(tableKind).Add(lane).Add(r.OwnerNo).Add(QString::fromStdString(r.OwnerHost).trimmed());
  m.Add(MaskOtherLanguage(r.OwnerName, language))
      .Add(r.ControllerNo)
      .Add(MaskOtherLanguage(r.ControllerName, language));
  m.Add(r.JockeyPoint).Add(r.OwnerCupWins).Add(r.OwnerG1Wins).Add(r.OwnerG2Wins).Add(r.OwnerG3Wins).Add(r.OwnerWins);
  m.Add(MaskOtherLanguage(r.OwnerGroupName, language)).Add(MaskOtherLanguage(r.HorseName, language));
  m.Add(r.RunningStyle).Add(r.CarriedWeight).Add(MaskOtherLanguage(r.RaceTipText, language));
  m.Add(QString::fromStdString(r.RecentResults)).Add(QString::fromStdString(r.TotalRecord)).Add(r.TotalUnplaced);
  m.Add(QString::fromStdString(r.SeasonRecord)).Add(r.SeasonUnplaced).Add(r.EntryState);
}

QString PracticeServer::BuildRaceInfo(qint16 language) const {
  MessageBuilder pr1(QStringLiteral("PR1"));
  pr1.Add(race_.RaceClass).Add(params_.RaceClassMark).Add(race_.RaceDistance);
  pr1.Add(QString::fromStdString(race_.CourseType)).Add(race_.RaceLand);
  for (int lane = 1; lane <= race::kRunnerCount; ++lane) AddLaneRecord(pr1, lane, 1, language);
  return pr1.Framed().value_or(QString());
}

}  // namespace marvane::practice
