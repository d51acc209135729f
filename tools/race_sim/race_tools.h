#pragma once
// What the race tools share: whole-number arguments, and a race of fourteen
// computer horses set up from the command line's conditions and seed.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "race/engine/race_setup.h"
#include "race/engine/random_source.h"

namespace marvane::race_tools {

// The whole text must be the number.
inline bool ParseInt(std::string_view text, long long& value) {
  const std::string copy(text);
  char* end = nullptr;
  value = std::strtoll(copy.c_str(), &end, 10);
  return !copy.empty() && end != nullptr && *end == '\0';
}

// "--surface turf|dirt" (land 1 or 2) and "--course S|R"; false for any other value.
inline bool ParseSurface(std::string_view value, int16_t& land) {
  land = value == "dirt" ? 2 : 1;
  return value == "turf" || value == "dirt";
}
inline bool ParseCourse(std::string_view value, std::string& course) {
  course = value;
  return value == "S" || value == "R";
}

// An empty course runs 1000 m straight and every other distance round.
inline void PrepareSeededField(race::RaceState& race, long long metres, const std::string& course, int16_t land,
                               long long raceClass, long long seed) {
  race::RaceConditions conditions;
  conditions.RaceDistance = static_cast<int32_t>(metres * 10);
  conditions.CourseType = course.empty() ? (metres == 1000 ? "S" : "R") : course;
  conditions.RaceLand = land;
  conditions.RaceClass = static_cast<int16_t>(raceClass);
  race::SetRaceConditions(race, conditions);
  race::SeededRandom random(static_cast<uint64_t>(seed));
  race::PrepareComputerField(race, random);
}

}  // namespace marvane::race_tools
