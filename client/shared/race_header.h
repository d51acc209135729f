#pragma once
// The race header that the race card and the waiting room show alike: race
// number, class, points, distance, surface, start time, course record and
// standard time, the clock and the time left to the start.

#include <QString>
#include <optional>

class QLabel;
class QWidget;

namespace marvane {

class FieldReader;

struct RaceHeaderLabels {
  QLabel *lblRaceNo = nullptr, *lblCupRace = nullptr, *lblRaceDesc = nullptr, *lblClass = nullptr, *lblPoint = nullptr,
         *lblDistance = nullptr, *lblRaceLand = nullptr, *lblRaceStartTime = nullptr, *lblRecordTime = nullptr,
         *lblStandTime = nullptr, *lblRecordTimeHorseName = nullptr, *lblRecordTimeUserName = nullptr,
         *lblTime = nullptr, *lblRemainTime = nullptr;
  // Builds the captions and labels in a band at the top of the window.
  void Build(QWidget* parent, int left);
};

// Reads header fields 2 to 22 after the racecourse (field 1) into the race
// session and the card; the distance and course type also go to the replay.
void ReadRaceCardHeader(FieldReader& message, const QString& racecourseField);
// Writes the header labels from the stored header.
void ShowRaceHeader(RaceHeaderLabels& labels);
// The course record's section times as its tool tip shows them, after the
// Japanese prefix the window uses.
QString RecordTimeTip(qint16 language, const char* japanesePrefix = "ハロン時:");
// The racecourse badge of a race window: the racecourse's short name and the
// picture of its button on the main window ("bRSCup.bmp" for the cup
// racecourse); a number without a button leaves the picture empty.
void ShowRacecourseBadge(QLabel* lblRaceCourse, QLabel* picRacecourse, qint16 n);
// Sets the program's clock from a server's time of day (under the error rule)
// and shows it.
void SetClockFromServer(const QString& timeOfDay, QLabel* lblTime);

// One tick of a window's clock: the time now and the time left to the start;
// the seconds left, nullopt while either label is empty.
std::optional<qint32> TickRaceClock(RaceHeaderLabels& labels);

}  // namespace marvane
