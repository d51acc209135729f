#pragma once
// The race header that the race card and the waiting room show alike: race
// number, class, points, distance, surface, start time, course record and
// standard time, the clock and the time left to the start; and how the fields
// of a race's card, detail and lists are read.

#include <QString>
#include <array>
#include <cstddef>
#include <optional>

#include "client/state/race_card.h"
#include "common/framing.h"

class QLabel;
class QWidget;

namespace marvane {

struct RaceHeaderLabels {
  QLabel *lblRaceNo = nullptr, *lblCupRace = nullptr, *lblRaceDesc = nullptr, *lblClass = nullptr, *lblPoint = nullptr,
         *lblDistance = nullptr, *lblRaceLand = nullptr, *lblRaceStartTime = nullptr, *lblRecordTime = nullptr,
         *lblStandTime = nullptr, *lblRecordTimeHorseName = nullptr, *lblRecordTimeUserName = nullptr,
         *lblTime = nullptr, *lblRemainTime = nullptr;
  // Builds the captions and labels in a band at the top of the window.
  void Build(QWidget* parent, int left);
};

// The race a card names, as the race session keeps it: the racecourse (0 for
// a practice race), class, class mark, distance in 0.1 m, course type and surface.
struct CardRace {
  qint16 RacecourseNo = 0, RaceClass = 0, RaceLand = 0;
  QString RaceClassMark, CourseType;
  qint32 RaceDistance = 0;
  // Into the race session; the distance and course type also go to the replay.
  void Store() const;
};

// The distance, course type and surface of a card's race, in that order.
void ReadCourseFields(FieldReader& message, CardRace& race);

// The next N fields of the message as sent; nullopt when it ends before them.
template <std::size_t N>
std::optional<std::array<QString, N>> NextFields(FieldReader& message);

// A card's race and its header as a reply carries them.
struct CardHead {
  CardRace Race;
  RaceCardHeader Header;
  // Into the race held (the race session and its header).
  void Store() const;
  // As the race card window keeps it, apart from the race held.
  RaceHeading Heading() const;
};
// Reads header fields 2 to 22 after the racecourse (field 1), whole or not at
// all: nullopt when the header is cut short, names no racecourse 1 to 20, or
// holds a field it cannot read (a fee that is no number or below 0, a class
// that has no name among them). Nothing is stored.
std::optional<CardHead> ReadCardHead(FieldReader& message, const QString& racecourseField);
// The race a waiting room, stand or race window holds, as its header shows it.
RaceHeading HeldRaceHeading();
// Writes the header labels from a race's heading (by default the race held).
void ShowRaceHeader(RaceHeaderLabels& labels, const RaceHeading& race = HeldRaceHeading());
// Empties the header labels of a race that could not be read; the clock runs on.
void ClearRaceHeader(RaceHeaderLabels& labels);
// The course record's section times (1..6) as its tool tip shows them, after
// the Japanese prefix the window uses.
QString RecordTimeTip(qint16 language, const std::array<qint32, 7>& sections, const char* japanesePrefix = "ハロン時:");
// The racecourse badge of a race window: the racecourse's short name and the
// picture of its button on the main window ("bRSCup.bmp" for the cup
// racecourse); a number without a button leaves the picture empty.
void ShowRacecourseBadge(QLabel* lblRaceCourse, QLabel* picRacecourse, qint16 n);
// Takes the server's time of day, the reply's next field, into the program's
// clock and shows the clock. The time only sets the clock beside what the reply
// does: one that is missing or no time leaves the clock as it was, and is no
// reason to tell the member that the reply could not be read.
void SetClockFromServer(FieldReader& message, QLabel* lblTime);

// One tick of a window's clock: the time now and the time left to the start;
// the seconds left, nullopt while either label is empty.
std::optional<qint32> TickRaceClock(RaceHeaderLabels& labels);

template <std::size_t N>
std::optional<std::array<QString, N>> NextFields(FieldReader& message) {
  std::array<QString, N> fields;
  const int faults = message.Faults();
  for (QString& field : fields) field = message.Next();
  if (message.Faults() != faults) return std::nullopt;
  return fields;
}

}  // namespace marvane
