#pragma once
// The cup race window "記念レース出走登録": looks up the cup race being held,
// shows its qualifying standings and enters one owned horse for it, each
// request over a connection of its own to the cup race server.

#include <QString>
#include <array>

#include "client/shared/member_window.h"

class QAction;
class QLabel;

namespace platform {
class Grid;
}

namespace marvane {

class FieldReader;

// The cup race card as the server sends it.
struct CupRaceCard {
  qint32 RaceNo = 0;
  qint32 Distance = 0;  // metres
  QString CourseType;
  qint16 Land = 0;
  qint16 RaceClass = 0;
  QString ClassMark;
  qint16 PointFrom = 0, PointTo = 0;
  QString ExtraText;
  QString Title;
  qint32 Registered = 0;
  // The two texts of each date joined by two spaces.
  QString QualifyingStart, QualifyingEnd, Final;
  std::array<QString, 5> Prizes;  // e-tickets, places 1 to 5, as sent
  qint32 ApplyFee = 0;            // units of 10,000 yen
  qint32 Status = 0;
};

namespace CupStatus {
enum : qint32 { Qualifying = 1, Final = 2, NotOpen = 8 };
}

class frmCupRegister : public MemberWindow {
  Q_OBJECT
 public:
  frmCupRegister();

  void mnuCupSch_Click();
  void mnuRegister_Click();
  void mnuBeginResult_Click();
  void Form_Activate() override;

  // The reply branches: the card of the race being held, an entry accepted
  // for a race, the standings (read off the message).
  void ShowCupRace(const CupRaceCard& card);
  // No race shown: its card, its standings and the menus that act on it go.
  void ClearCupRace();
  void EntryAccepted(qint32 raceNo);
  void ShowStandings(FieldReader& message);

  // The card shown; its race number is 0 and lblRaceNo empty before the first.
  const CupRaceCard& ShownRace() const { return shown_; }
  qint32 RegisteredCount() const { return registered_; }

  QAction* mnuCupSch;
  QAction* mnuRegister;
  QAction* mnuBeginResult;
  QAction* mnuExit;
  QLabel* imgBack1;
  QLabel* imgBack2;
  QLabel* lblRaceNo;
  QLabel* lblRaceDesc;
  QLabel* lblRaceLand;
  QLabel* lblClass;
  QLabel* lblDistance;
  QLabel* lblPoint;
  std::array<QLabel*, 5> lblPrize;  // lblFirstPrize to lblFifthPrize
  QLabel* lblApplyFee;
  QLabel* lblRegHorse;
  QLabel* lblStatus;
  QLabel* lblBCupStartDate;
  QLabel* lblBCupEndDate;
  QLabel* lblCupDate;
  platform::Grid* grdRecord;

 protected:
  std::optional<MessageBuilder> Request(const QString& code) override;
  QString SocketErrorText() const override;

 private:
  // Runs a command that may send, with every menu that sends disabled until
  // its wait has ended; a command while one runs does nothing.
  void Command(void (frmCupRegister::*command)());
  void AskCupRace();
  void Register();
  void AskStandings();
  void Ask(const QString& code, qint16 firstTick);
  // The first owned horse already entered for the race shown, 0 when none.
  int EnteredSlot() const;

  CupRaceCard shown_;
  qint32 registered_ = 0;
};

platform::FormHolder<frmCupRegister>& CupRegister();
void ShowCupRegister();

}  // namespace marvane
