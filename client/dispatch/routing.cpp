#include "client/dispatch/routing.h"

#include "client/dispatch/receive.h"
#include "client/dispatch/reply_steps.h"
#include "client/state/client_state.h"

namespace marvane {
namespace {

// "UG1" to "UG12" and the like.
QStringList Numbered(const QString& prefix, int from, int to) {
  QStringList codes;
  for (int i = from; i <= to; ++i) codes << prefix + QString::number(i);
  return codes;
}

bool RaceWindowOpen() { return State().HorseRunOpen != 0; }

}  // namespace

const std::vector<Route>& RoutingChain() {
  // Replies that move the member's money, e-tickets, horses, bids, votes, password or group
  // are taken also while the race window is loaded (its replay runs on after every race
  // while the member goes on in the other windows): what the server did is applied and the
  // request's boxes close; the handlers write into a window only where it may take it.
  static const std::vector<Route> chain = {
      {{"U01", "U04"}, Gate::RaceWindowOpen, Reply::UserReply},
      {{"U02", "U03"}, Gate::Never, Reply::UserReply},
      {{"H01"}, Gate::Never, Reply::InfoReply},
      {{"H02", "H03", "H04", "H05", "H06"}, Gate::Never, Reply::HorseReply},
      {{"UG4", "UG6", "UG12"}, Gate::RaceWindowOpen, Reply::GroupReply},
      {{"UG1", "UG2", "UG3", "UG5", "UG7", "UG8", "UG9", "UG10"}, Gate::Never, Reply::GroupReply},
      {{"UG11"}, Gate::Never, Reply::HorseTransfer},
      {Numbered("BI", 1, 6) + QStringList{"V01", "V02", "V03"}, Gate::Never, Reply::BidVoteReply},
      {{"L01"}, Gate::Never, Reply::Login},
      {{"L01A"}, Gate::Never, Reply::LoginHorses},
      {{"RA1"}, Gate::Never, Reply::RaceCard},
      {{"RA2"}, Gate::Never, Reply::EntryDone},
      {{"RA3"}, Gate::Never, Reply::StandByDone},
      {{"RA4"}, Gate::Never, Reply::RiderChangeDone},
      {{"RA5", "RA5A"}, Gate::Never, Reply::RaceTipDone},
      {{"RA6", "PR1"}, Gate::RaceWindowOpenUnlessPreRun, Reply::WaitingRoom},
      {{"RA8"}, Gate::RaceWindowOpen, Reply::WaitingRoomUpdate},
      {{"RA9"}, Gate::Never, Reply::StartCountdown},
      {{"OR1"}, Gate::Never, Reply::OtherRaceList},
      {{"OR2"}, Gate::Never, Reply::OtherRaceDetail},
      {{"OR3"}, Gate::Never, Reply::OtherRaceEntryDone},
      {{"OR4"}, Gate::Never, Reply::OtherRaceEntryCancelled},
      {{"VE1"}, Gate::RaceWindowOpen, Reply::SpectatorStand},
      {{"RA10"}, Gate::Never, Reply::RaceStartRider},
      {{"RA11"}, Gate::Never, Reply::RaceStartSpectator},
      {{"RA12"}, Gate::Never, Reply::RaceProgressRider},
      {{"RA13"}, Gate::Never, Reply::RaceProgressSpectator},
      {{"RA15"}, Gate::NotOnline, Reply::RunningStyleConfirmed},
      {{"RM1"}, Gate::Never, Reply::RiderPhrase},
      {{"RA16", "PR3"}, Gate::Never, Reply::OwnRaceResult},
      {{"RA18"}, Gate::Never, Reply::OwnRaceResultRA18},
      {{"RA19"}, Gate::Never, Reply::OwnCupRaceResult},
      {{"RA17"}, Gate::Never, Reply::WatchedRaceResult},
      {Numbered("TR", 1, 7) + Numbered("TR", 9, 15), Gate::RaceWindowOpen, Reply::InfoReply},
      {Numbered("MT", 1, 11) + QStringList{"TF1", "RH1", "RH2"}, Gate::RaceWindowOpen, Reply::InfoReply},
      {{"R01", "R02", "R03", "R04", "R06", "R07", "R08", "R09", "R10"}, Gate::RaceWindowOpen, Reply::RoomBetReply},
      {{"BE1"}, Gate::RaceWindowOpen, Reply::BetReply},
      {{"BE3", "BE2"}, Gate::Never, Reply::BetReply},
      {{"CP1", "CP2", "CP4", "CP5"}, Gate::RaceWindowOpen, Reply::CupReply},
      {{"CP3"}, Gate::Never, Reply::CupReply},
      {{"A01"}, Gate::Never, Reply::Registration},
      {{"PR4"}, Gate::NotPreRun, Reply::PracticeCourses},
      {{"99"}, Gate::Never, Reply::Consumed},
  };
  return chain;
}

const Route* FindRoute(const QString& code) {
  for (const Route& route : RoutingChain())
    if (route.codes.contains(code, Qt::CaseSensitive)) return &route;
  return nullptr;
}

bool GateDrops(Gate gate) {
  switch (gate) {
    case Gate::Never:
      return false;
    case Gate::RaceWindowOpen:
      return RaceWindowOpen();
    case Gate::RaceWindowOpenUnlessPreRun:
      return RaceWindowOpen() && State().ActiveFormName != FormName::PreRun;
    case Gate::NotOnline:
      return State().RaceMode != RaceWindowMode::Online;
    case Gate::NotPreRun:
      return State().ActiveFormName != FormName::PreRun;
  }
  return false;
}

void RunReplyHandler(Reply reply, const QString& code, FieldReader& message) {
  const auto it = Hooks().Replies.find(reply);
  if (it == Hooks().Replies.end() || !it->second) return;
  const ReplyHandler handler = it->second;  // a handler may install another while it runs
  if (!Step([&] { handler(code, message); })) message.Clear();
}

}  // namespace marvane
