/*
 * Lays out, fills and clears the race header band that the race card and the waiting room share,
 * and reads a card header from a reply. ReadCardHead parses every field inside ReadsWhole, so a
 * cut-short or unreadable message yields nullopt with nothing stored. CardHead::Store writes the
 * race into the held race session and the header into the card state; HeldRaceHeading reads them
 * back for ShowRaceHeader. TickRaceClock then derives the clock and the time left from the labels
 * ShowRaceHeader filled.
 */
#include "client/shared/race_header.h"

#include <QLabel>
#include <utility>

#include "client/dispatch/reply_steps.h"
#include "client/state/client_state.h"
#include "client/state/server_directory.h"
#include "common/display_names.h"
#include "common/framing.h"
#include "common/numbers.h"
#include "common/picture_button.h"
#include "common/racecourses.h"
#include "common/resources.h"
#include "common/texts.h"
#include "common/time_texts.h"
#include "common/window_style.h"
#include "platform/clock.h"

namespace marvane {

namespace {

// Value labels are yellow and captions white, both 18 px high. Value returns its label so the
// caller can fill it later, while a caption is set once and not kept.
QLabel* Value(QWidget* parent, int x, int y, int w) {
  return MakePlainLabel(parent, QRect(x, y, w, 18), QColor(255, 255, 0), 9);
}

void Caption(QWidget* parent, int x, int y, int w, const char* text) {
  MakePlainLabel(parent, QRect(x, y, w, 18), Qt::white, 9)->setText(QString::fromUtf8(text));
}

// Keeps only the last seven characters of ConvertTime's text, so a longer text loses its leading
// characters.
QString Section(qint32 ms) { return ConvertTime(QVariant(ms)).right(7); }

}  // namespace

// Three rows at y 30, 50 and 70, with a record block starting at x+470. Every position is relative
// to left, so the whole band moves with it.
void RaceHeaderLabels::Build(QWidget* parent, int left) {
  const int x = left;
  Caption(parent, x, 30, 50, "レース");
  lblRaceNo = Value(parent, x + 50, 30, 40);
  lblCupRace = Value(parent, x + 94, 30, 70);
  // Fixed Japanese text that does not change with the language mode.
  lblCupRace->setText(QStringLiteral("記念レース"));
  lblRaceDesc = Value(parent, x + 168, 30, 200);
  Caption(parent, x, 50, 50, "クラス");
  // Wide enough for the longest class name, "オープンレース".
  lblClass = Value(parent, x + 50, 50, 100);
  Caption(parent, x + 154, 50, 40, "指数");
  lblPoint = Value(parent, x + 194, 50, 70);
  Caption(parent, x + 268, 50, 40, "距離");
  lblDistance = Value(parent, x + 308, 50, 60);
  Caption(parent, x + 372, 50, 40, "コース");
  lblRaceLand = Value(parent, x + 412, 50, 50);
  Caption(parent, x, 70, 60, "発走時刻");
  lblRaceStartTime = Value(parent, x + 60, 70, 70);
  Caption(parent, x + 134, 70, 60, "現在時刻");
  lblTime = Value(parent, x + 194, 70, 70);
  Caption(parent, x + 268, 70, 60, "残り時間");
  lblRemainTime = Value(parent, x + 328, 70, 60);
  Caption(parent, x + 470, 30, 60, "レコード");
  lblRecordTime = Value(parent, x + 530, 30, 90);
  Caption(parent, x + 470, 50, 40, "馬名");
  lblRecordTimeHorseName = Value(parent, x + 510, 50, 120);
  Caption(parent, x + 634, 50, 40, "馬主");
  // The record holder's name at its longest, ten half-width letters.
  lblRecordTimeUserName = Value(parent, x + 674, 50, 118);
  Caption(parent, x + 470, 70, 80, "平均タイム");
  lblStandTime = Value(parent, x + 550, 70, 90);
  // Both cup labels start hidden, and ShowRaceHeader shows them only for racecourse 20.
  lblCupRace->hide();
  lblRaceDesc->hide();
}

// The session keeps CourseType as a std::string, while the replay keeps it as a QString.
void CardRace::Store() const {
  RaceSession& s = HeldRace();
  s.Race.RacecourseNo = RacecourseNo;
  s.Race.RaceClass = RaceClass;
  s.RaceClassMark = RaceClassMark;
  s.Race.RaceDistance = RaceDistance;
  s.Race.CourseType = CourseType.toStdString();
  s.Race.RaceLand = RaceLand;
  s.Replay.ReplayDistance = RaceDistance;
  s.Replay.ReplayCourseType = CourseType;
}

// The reader takes the next three fields in turn, so the order of these calls is the message's
// order.
void ReadCourseFields(FieldReader& message, CardRace& race) {
  ReadNumber(message, race.RaceDistance, DistanceKind());
  ReadField(message, race.CourseType);
  ReadNumber(message, race.RaceLand, SurfaceKind());
}

std::optional<CardHead> ReadCardHead(FieldReader& message, const QString& racecourseField) {
  CardHead head;
  CardRace& race = head.Race;
  RaceCardHeader& h = head.Header;
  // Every read happens inside ReadsWhole, and the head is returned only when that reports the
  // whole header read, so a caller gets either a complete head or nothing.
  const bool whole = ReadsWhole(message, [&] {
    // A live race is run on one of the racecourses: any other number has no badge, server or address.
    TakeNumber(message, racecourseField, race.RacecourseNo, RacecourseKind());
    // The race number goes back out with every entry, bet and order: a fraction or 0 names another race.
    ReadNumber(message, h.RaceNo, IdKind());
    ReadField(message, h.RaceDesc);
    ReadClassField(message, race.RaceClass);
    ReadField(message, race.RaceClassMark);
    ReadNumber(message, h.RacePointFrom, CountKind());
    ReadNumber(message, h.RacePointTo, CountKind());
    ReadCourseFields(message, race);
    ReadPaymentField(message, h.ApplyFee);
    ReadField(message, h.RaceStartTime);
    ReadNumber(message, h.RecordTime, CountKind());
    // Six section times fill indices 1 to 6; index 0 of RecordSectionTimes is not written.
    for (int k = 1; k <= 6; ++k) ReadNumber(message, h.RecordSectionTimes[k], CountKind());
    ReadNumber(message, h.StandardTime, CountKind());
    ReadField(message, h.RecordHorseName);
    ReadField(message, h.RecordUserName);
  });
  if (!whole) return std::nullopt;
  return head;
}

void CardHead::Store() const {
  // Writes both the session and the card header, so HeldRaceHeading afterwards reads back exactly
  // this head.
  Race.Store();
  State().Card.Header = Header;
}

// Carries the same fields as HeldRaceHeading, but from this head rather than from state, so the
// card window can show a race that is not the one held.
RaceHeading CardHead::Heading() const {
  return {Race.RacecourseNo, Race.RaceClass, Race.RaceClassMark, Race.RaceDistance, Race.CourseType,
          Race.RaceLand,     Header};
}

QString RecordTimeTip(qint16 language, const std::array<qint32, 7>& sections, const char* japanesePrefix) {
  // Sections 1 to 3 are always listed, and 4 to 6 only when above 0. For example, with sections 4
  // to 6 all 0, the tip holds three comma-separated times after the prefix.
  QString tip = Text(language, japanesePrefix, "Time : ") + Section(sections[1]);
  for (int k = 2; k <= 6; ++k)
    if (k <= 3 || sections[k] > 0) tip += QStringLiteral(",") + Section(sections[k]);
  return tip;
}

RaceHeading HeldRaceHeading() {
  const RaceSession& s = HeldRace();
  return {s.Race.RacecourseNo,
          s.Race.RaceClass,
          s.RaceClassMark,
          s.Race.RaceDistance,
          QString::fromStdString(s.Race.CourseType),
          s.Race.RaceLand,
          State().Card.Header};
}

void ShowRaceHeader(RaceHeaderLabels& l, const RaceHeading& race) {
  const RaceCardHeader& h = race.Header;
  const qint16 language = State().LanguageMode;
  l.lblRaceNo->setText(QString::number(h.RaceNo));
  // Racecourse 20 is the cup course, and only its races show the cup caption and description.
  const bool cup = race.RacecourseNo == 20;
  l.lblCupRace->setVisible(cup);
  l.lblRaceDesc->setVisible(cup);
  // The description is set only for a cup race, so any other race leaves the old text in the
  // hidden label.
  if (cup) l.lblRaceDesc->setText(h.RaceDesc);
  l.lblClass->setText(GetRaceClassName(race.RaceClass, race.RaceClassMark, language));
  l.lblPoint->setText(GetPointRangeText(h.RacePointFrom, h.RacePointTo, language));
  l.lblDistance->setText(GetDistanceText(race.RaceDistance));
  l.lblRaceLand->setText(GetSurfaceName(race.RaceLand, language));
  l.lblRaceStartTime->setText(h.RaceStartTime);
  l.lblRecordTime->setText(ConvertTime(QVariant(h.RecordTime)));
  l.lblRecordTime->setToolTip(RecordTimeTip(language, h.RecordSectionTimes));
  l.lblStandTime->setText(ConvertTime(QVariant(h.StandardTime)));
  l.lblRecordTimeHorseName->setText(h.RecordHorseName);
  l.lblRecordTimeUserName->setText(h.RecordUserName);
}

void ClearRaceHeader(RaceHeaderLabels& l) {
  // lblTime is not in this list, so the clock keeps showing, and lblCupRace keeps its fixed text.
  for (QLabel* label :
       {l.lblRaceNo, l.lblRaceDesc, l.lblClass, l.lblPoint, l.lblDistance, l.lblRaceLand, l.lblRaceStartTime,
        l.lblRecordTime, l.lblStandTime, l.lblRecordTimeHorseName, l.lblRecordTimeUserName, l.lblRemainTime})
    label->clear();
  l.lblRecordTime->setToolTip(QString());
  l.lblCupRace->hide();
  l.lblRaceDesc->hide();
}

void ShowRacecourseBadge(QLabel* lblRaceCourse, QLabel* picRacecourse, qint16 n) {
  // 17 to 19 show as F1 to F3 and 20 as the cup; any other number shows as its digits.
  QString name = n == 17   ? QStringLiteral("F1")
                 : n == 18 ? QStringLiteral("F2")
                 : n == 19 ? QStringLiteral("F3")
                 : n == 20 ? Text("記念", "Cup")
                           : QString::number(n);
  lblRaceCourse->setText(name);
  lblRaceCourse->show();
  QPixmap picture;
  // 20 loads the cup picture and 1 to 19 the racecourse's own file. Any other number sets an empty
  // pixmap, which clears the previous badge.
  if (n == 20)
    picture = LoadPicture(ButtonImagePath() + "bRSCup.bmp");
  else if (n >= 1 && n < 20)
    picture = LoadPicture(ButtonImagePath() + RacecoursePictureFile(n));
  picRacecourse->setPixmap(picture);
}

void SetClockFromServer(FieldReader& message, QLabel* lblTime) {
  ShownOnly([&] { SetClockTimeOfDay(ParseTimeOfDay(message.Next())); });
  // The label is set from the program clock whether or not the server's time was taken, and only
  // when a label is given.
  if (lblTime) lblTime->setText(platform::ProgramClock::Now().time().toString(QStringLiteral("hh:mm:ss")));
}

std::optional<qint32> TickRaceClock(RaceHeaderLabels& l) {
  l.lblTime->setText(platform::ProgramClock::Now().time().toString(QStringLiteral("hh:mm:ss")));
  if (l.lblRaceStartTime->text().isEmpty() || l.lblTime->text().isEmpty()) return std::nullopt;
  // GetSecondsBetween works on the two label texts, now and the start time. The result is shown in
  // minutes and seconds, and returned so that the caller can act on the start.
  const qint32 seconds = GetSecondsBetween(l.lblTime->text(), l.lblRaceStartTime->text());
  l.lblRemainTime->setText(FormatMinSec(seconds));
  return seconds;
}

}  // namespace marvane
