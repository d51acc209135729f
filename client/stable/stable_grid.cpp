/*
 * Turns one owned-horse record into the stable grid's row of texts, indexed by the column
 * constants. Most numbers are printed as they are. A few cells are derived: names have fallbacks
 * in the client's language, age is in whole years, and current value is computed from the price.
 * The class is stored twice, as its display name and as its raw number.
 */
#include "client/stable/stable_grid.h"

#include <cmath>

#include "common/display_names.h"
#include "common/texts.h"

namespace marvane {
namespace {

// An empty sire or dam name shows "不明", or "Null" in English.
QString KnownOr(const QString& text, qint16 language) { return text.isEmpty() ? Text(language, "不明", "Null") : text; }

}  // namespace

QString UnnamedHorseText(qint16 language) { return Text(language, "未改名馬", "Please change horse name"); }

StableRow MakeStableRow(const HorseRecord& h, qint16 language) {
  namespace C = StableGridColumns;
  const auto n = [](auto value) { return QString::number(value); };
  StableRow row;
  row[C::ID] = n(h.ID);
  // An empty name shows the unnamed-horse text instead of a blank cell.
  row[C::Name] = h.Name.isEmpty() ? UnnamedHorseText(language) : h.Name;
  row[C::EntryRacecourseNo] = n(h.EntryRacecourseNo);
  row[C::EntryRaceNo] = n(h.EntryRaceNo);
  row[C::CupRaceID] = n(h.CupRaceID);
  row[C::CupPoints] = n(h.CupPoints);
  row[C::CupRecordText] = h.CupRecordText;
  row[C::CupRaceText] = h.CupRaceText;
  row[C::Point] = n(h.Point);
  row[C::ClassName] = GetRaceClassName(h.Class, {}, language);
  // Age units are floored to whole years of 20 units each; 65 units shows 3.
  row[C::Age] = DecimalText(std::floor(h.AgeUnits / 20.0));
  row[C::Sex] = h.Sex;
  row[C::GrowthStatus] = h.GrowthStatus;
  row[C::BodyWeight] = n(h.BodyWeight);
  row[C::StartSpeed] = n(h.StartSpeed);
  row[C::Cornering] = n(h.Cornering);
  row[C::BreedingValue] = n(h.BreedingValue);
  row[C::BasicSpeed] = n(h.BasicSpeed);
  row[C::MaxSpeed] = n(h.MaxSpeed);
  row[C::Stamina] = n(h.Stamina);
  row[C::RunningStyle] = n(h.RunningStyle);
  row[C::MinDistance] = n(h.MinDistance);
  row[C::MaxDistance] = n(h.MaxDistance);
  row[C::BodyColor] = n(h.BodyColor);
  row[C::HeadGear] = n(h.HeadGear);
  row[C::Price] = n(h.Price);
  row[C::EarnedPrize] = DecimalText(h.EarnedPrize);
  // Price 1000 with prize 200 shows 400; the result is floored.
  row[C::CurrentValue] = DecimalText(std::floor((h.Price + h.EarnedPrize) / 3));
  row[C::CupWins] = n(h.CupWins);
  row[C::CupPlaces] = n(h.CupPlaces);
  row[C::TotalRecord] = h.TotalRecord;
  row[C::SeasonRecord] = h.SeasonRecord;
  row[C::RecentResults] = h.RecentResults;
  row[C::Comment] = h.Comment;
  row[C::SireName] = KnownOr(h.SireName, language);
  row[C::DamName] = KnownOr(h.DamName, language);
  row[C::Status] = n(h.Status);
  row[C::PeakAge] = n(h.PeakAge);
  row[C::DistanceType] = n(h.DistanceType);
  row[C::TotalUnplaced] = n(h.TotalUnplaced);
  row[C::SeasonUnplaced] = n(h.SeasonUnplaced);
  // The raw class number sits here, in addition to the ClassName cell.
  row[C::Class] = n(h.Class);
  return row;
}

}  // namespace marvane
