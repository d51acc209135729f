#pragma once
// A race card's fields at their widest, for the windows that show a race's
// header and entrants: the race card, the waiting room and the spectator stand.

#include "tests/race_entry/entry_harness.h"
#include "tests/screen/long_values.h"

namespace screentest {

// An open race (the widest class name) on racecourse 5, with a long race
// number, the largest fee and the longest record holder's names.
inline QStringList LongRaceHeader(const LongNames& names) {
  QStringList header = entrytest::HeaderFields("5", kLargestMoney);
  header[1] = kLongRaceNo;
  header[3] = "9";
  header[20] = kLongHorseName;
  header[21] = names.owner;
  return header;
}

// An entrant of another owner with the longest names, ridden by its owner.
inline entrytest::Entry LongEntrant(int owner, const LongNames& names) {
  entrytest::Entry entrant{QString::number(owner), names.owner, "0", "", kLongHorseName};
  entrant.group = names.group;
  return entrant;
}

// The usual starters (the member's own horse, one it rides, another owner's)
// with the other gates but the last two taken by entrants with the longest
// names, and a rider with the longest name.
inline std::vector<entrytest::Entry> LongStarters(const LongNames& names) {
  std::vector<entrytest::Entry> starters = entrytest::Starters();
  for (size_t i = 0; i + 2 < starters.size(); ++i)
    if (starters[i].owner == "0") starters[i] = LongEntrant(600 + static_cast<int>(i), names);
  starters[4].controllerName = names.owner;
  return starters;
}

inline std::vector<entrytest::Entry> LongReserves(const LongNames& names) {
  std::vector<entrytest::Entry> reserves;
  for (int i = 0; i < 5; ++i) reserves.push_back(LongEntrant(900 + i, names));
  return reserves;
}

}  // namespace screentest
