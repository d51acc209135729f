#pragma once
// The start reservation window "出走予約": the races a racecourse's entry
// server offers for other lobbies, one race's prizes, fee and entrants, and
// the member's registration and its cancellation. Every request goes to the
// entry server on the window's own socket, one request per connection.

#include <QString>
#include <array>
#include <optional>

#include "client/state/other_race_state.h"
#include "platform/form.h"

class QAction;
class QLabel;

namespace platform {
class Grid;
class Winsock;
}  // namespace platform

namespace marvane {

class PictureButton;

// Entrant rows: 1 to 14 the starters, 15 to 19 the reserves.
inline constexpr int kOtherRaceRows = 19;
inline constexpr int kOtherRaceStarters = 14;

// The list's columns: race number, class, points, distance, surface, start
// time, entrants, the member's horse; hidden: class code, lowest and highest
// points, class mark.
enum OtherRaceColumn {
  kColRaceNo = 0,
  kColEntrants = 6,
  kColOwnHorse = 7,
  kColClassCode = 8,
  kColPointFrom = 9,
  kColPointTo = 10,
  kColClassMark = 11,
  kOtherRaceColumns = 12
};

class frmOtherRace : public platform::Form {
  Q_OBJECT
 public:
  frmOtherRace();

  std::array<PictureButton*, 21> cmdRacecourse{};  // 1..20
  QLabel *lblRaceNo, *lblRaceLand, *lblClass, *lblPoint, *lblDistance;
  QLabel *lblTotalPrize, *lblApplyFee;
  std::array<QLabel*, 6> lblPrize{};  // places 1..5
  platform::Grid* grdRecord;
  PictureButton* cmdSelRace;
  // Entrant rows 1..19; the tags hold the horse ID and the owner's member number.
  std::array<QLabel*, kOtherRaceRows + 1> lblHorse{}, lblUser{};
  std::array<QString, kOtherRaceRows + 1> HorseTag, UserTag;
  QLabel* imgBack1;
  QLabel* imgBack2;
  QAction *mnuOtherRaceList, *mnuRegisterOtherRace, *mnuQuitRace, *mnuExit;
  platform::Winsock* RegisterWinsock;
  // What the next connection of RegisterWinsock sends: "OR1" to "OR4".
  QString OtherRaceSendCommand;
  // The racecourse chosen here, framed: its list is the one shown (or asked for by レースリスト).
  qint16 SelectedRacecourseNo = 0;

  void cmdRacecourse_Click(int index);
  void grdRecord_SelChange();
  // A double-click on the list and the detail button: the selected race's detail.
  void cmdSelRace_Click();
  void mnuOtherRaceList_Click();
  void mnuRegisterOtherRace_Click();
  void mnuQuitRace_Click();

  // The list of a racecourse has come: that racecourse becomes the selection, framed.
  void SelectListedRacecourse(qint16 racecourse);
  // Shows no race: its labels, prizes, fee and entrants emptied.
  void ClearRaceDetail();
  // The race the labels and entrant rows show (RaceNo 0: none).
  OtherRaceKey ShownRace() const;
  // The list row of a race of the listed racecourse; 0 when the list has none.
  int ListRowOf(const OtherRaceKey& race) const;
  // Selects the list row of the race and shows that race (its detail still to be read); nothing
  // changes when the list has no such race.
  void SelectListedRace(const OtherRaceKey& race);
  // Entrant rows: emptied (yellow on black), filled, coloured by whose entry it is.
  void ClearEntrant(int row);
  void SetEntrant(int row, const QString& horseID, const QString& horseName, const QString& userNo,
                  const QString& userName);
  // The first free row, and the first row of the member's own entry, among rows 1..last; 0 when none.
  int FreeRow(int last) const;
  int OwnRow(int last) const;
  // Empties the member's row and moves the rows below it up one.
  void RemoveOwnEntrant();

 protected:
  void Form_Activate() override;
  void Form_Closing() override;

 private:
  void RegisterWinsock_Connect();
  void RegisterWinsock_Error();
  void ColourEntrant(int row);
  // The race of a list row, as a request names it.
  OtherRaceRequest RequestFor(int listRow) const;
  // Sends the request and waits for its reply, with the command menus off meanwhile.
  void Ask(OtherRaceRequest request, qint16 firstTick);
  // The fee of the shown race is known, or a paid member's detail is read first; false when it still is not.
  bool KnowFee(const OtherRaceRequest& request);
};

platform::FormHolder<frmOtherRace>& OtherRace();

// The requests as the socket sends them (code and fields, no end marker); nullopt for any other code.
std::optional<QString> OtherRaceRequestText(const OtherRaceRequest& request);

}  // namespace marvane
