#pragma once
// The small modal dialogs of race entry: the horse chooser "馬選択", the
// rider choice "騎手変更" and the pre-race comment "レース前コメント". None
// talks to a server; each hands its choice back to the window that asked.

#include <QString>
#include <functional>
#include <optional>

#include "client/state/horse_table.h"
#include "platform/form.h"

class QLineEdit;
class QListWidget;
class QLabel;

namespace platform {
class Grid;
}

namespace marvane {

class PictureButton;

// Whether an owned horse may run in a race of this class, mark and point range.
bool MayEnterRace(const HorseRecord& horse, qint16 raceClass, const QString& classMark, qint16 pointFrom,
                  qint16 pointTo);

// What a race admits: its class, class mark and point range.
struct RaceAdmission {
  qint16 RaceClass = 0;
  QString ClassMark;
  qint16 PointFrom = 0, PointTo = 0;
};
// A horse the member chose: its ID as decimal text and its name.
struct ChosenHorse {
  QString ID;
  QString Name;
};

// What the race in hand admits (the shared race header): the race of the cup card or other lobby's detail shown.
RaceAdmission RaceInHand();

class frmSelectHorse : public platform::Form {
  Q_OBJECT
 public:
  // Lists the horses that may run the race in hand.
  frmSelectHorse();
  platform::Grid* grdHorse;
  PictureButton* cmdConfirm;
  PictureButton* cmdExit;
  // Lists, in place of any earlier list, the horses that may run the race.
  void ListHorses(const RaceAdmission& race);
  // The horse of the chosen row goes to Chosen; nothing when no row is chosen.
  void cmdConfirm_Click();
  std::function<void(const ChosenHorse&)> Chosen;
};
platform::FormHolder<frmSelectHorse>& SelectHorse();
// Lists the horses that may run the race and lets the member choose; with none
// listed it says so. The horse chosen; nullopt when none was.
std::optional<ChosenHorse> ChooseRaceHorse(const RaceAdmission& race = RaceInHand());
// On the cup racecourse the server enters the member's horse with a cup entry:
// the first such horse; nullopt when the member has none.
std::optional<ChosenHorse> CupEntrantChoice();
// The owned horse of this ID (decimal text) is entered in the race; no horse is marked for an ID that names none.
void MarkEnteredHorse(const QString& horseID, qint16 racecourseNo, qint32 raceNo);

// A rider of the lobby, as the member chose them.
struct ChosenRider {
  qint32 MemberNo = 0;
  QString Name;
};

class frmChangeControl : public platform::Form {
  Q_OBJECT
 public:
  frmChangeControl();
  QLabel* Label1;
  QListWidget* lstMember;  // the lobby's members in the one member order
  PictureButton* cmdConfirm;
  PictureButton* cmdExit;
  void cmdConfirm_Click();

 protected:
  void Form_Activate() override;

 private:
  // Lists the lobby's members as they are now; the chosen member stays chosen while listed.
  void ShowMembers();
};
platform::FormHolder<frmChangeControl>& ChangeControl();
// Lets the member pick a rider of the lobby; nullopt when none was chosen. Nothing is stored: the
// rider is what the request about to go out sends.
std::optional<ChosenRider> ChooseJockey();

class frmRaceTip : public platform::Form {
  Q_OBJECT
 public:
  frmRaceTip();
  QLineEdit* txtRemark;
  PictureButton* cmdConfirm;
  PictureButton* cmdExit;
  void cmdConfirm_Click();
};
platform::FormHolder<frmRaceTip>& RaceTip();
// Lets the member edit the comment, starting from the current one: the comment confirmed, or the
// current one when none was. Nothing is stored: the comment is what the request about to go out sends.
QString EditRaceTip(const QString& current);

}  // namespace marvane
