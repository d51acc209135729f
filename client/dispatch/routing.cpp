#include "client/dispatch/routing.h"

#include "client/dispatch/received_message.h"
#include "client/dispatch/reply_steps.h"
#include "client/dispatch/send_wait_box.h"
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

// Once a race is over its window stays loaded for the replay while the main and lobby windows
// are shown again: from then on the member works in them and their replies must reach them.
bool RaceRunning() { return RaceWindowOpen() && State().RaceMode != RaceWindowMode::Replay; }

const std::vector<Route>& RoutingChain() {
  // Replies that move the member's money, e-tickets, horses, bids, votes, password or group
  // are taken also while the race window is loaded (its replay runs on after every race
  // while the member goes on in the other windows): what the server did is applied and the
  // request's boxes close; the handlers write into a window only where it may take it.
  // Replies that only fill a window wait while the race runs, and reach their windows again
  // once the race is replayed.
  static const std::vector<Route> chain = {
      {{"U01", "U04"}, Gate::RaceRunning},
      {{"U02", "U03"}, Gate::Never},
      {{"H01"}, Gate::Never},
      {{"H02", "H03", "H04", "H05", "H06"}, Gate::Never},
      {{"UG4", "UG6", "UG12"}, Gate::RaceRunning},
      {{"UG1", "UG2", "UG3", "UG5", "UG7", "UG8", "UG9", "UG10"}, Gate::Never},
      {{"UG11"}, Gate::Never},
      {Numbered("BI", 1, 6) + QStringList{"V01", "V02", "V03"}, Gate::Never},
      {{"L01"}, Gate::Never},
      {{"L01A"}, Gate::Never},
      {{"RA1"}, Gate::Never},
      {{"RA2"}, Gate::Never},
      {{"RA3"}, Gate::Never},
      {{"RA4"}, Gate::Never},
      {{"RA5", "RA5A"}, Gate::Never},
      {{"RA6", "PR1"}, Gate::RaceRunningUnlessPreRun},
      {{"RA8"}, Gate::RaceWindowOpen},
      {{"RA9"}, Gate::NotStreamed},
      {{"OR1"}, Gate::Never},
      {{"OR2"}, Gate::Never},
      {{"OR3"}, Gate::Never},
      {{"OR4"}, Gate::Never},
      {{"VE1"}, Gate::RaceRunning},
      {{"RA10"}, Gate::Never},
      {{"RA11"}, Gate::Never},
      {{"RA12"}, Gate::NotStreamed},
      {{"RA13"}, Gate::NotStreamed},
      {{"RA15"}, Gate::NotOnline},
      {{"RM1"}, Gate::NotStreamed},
      {{"RA16", "PR3"}, Gate::Never},
      {{"RA18"}, Gate::Never},
      {{"RA19"}, Gate::Never},
      {{"RA17"}, Gate::Never},
      {Numbered("TR", 1, 7) + Numbered("TR", 9, 15), Gate::RaceRunning},
      {Numbered("MT", 1, 11) + QStringList{"TF1", "RH1", "RH2"}, Gate::RaceRunning},
      // The lobby is the member's own: the server moves the member in and out of it whatever runs,
      // so the replies to the member's lobby requests apply while a race runs too, into the lobby
      // window hidden behind the race, and end their waits. The lines pushed to the lobby wait.
      {{"R01", "R02", "R03", "R04", "R06", "R07", "R10"}, Gate::Never},
      {{"R08", "R09"}, Gate::RaceRunning},
      {{"BE1"}, Gate::RaceRunning},
      {{"BE3", "BE2"}, Gate::Never},
      {{"CP1", "CP2", "CP4", "CP5"}, Gate::RaceRunning},
      {{"CP3"}, Gate::Never},
      {{"A01"}, Gate::Never},
      {{"PR4"}, Gate::NotPreRun},
      {{"99"}, Gate::Never},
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
    case Gate::RaceRunning:
      return RaceRunning();
    case Gate::RaceRunningUnlessPreRun:
      return RaceRunning() && State().ActiveFormName != FormName::PreRun;
    case Gate::NotOnline:
      return State().RaceMode != RaceWindowMode::Online;
    case Gate::NotStreamed:
      return !IsStreamedMode(State().RaceMode);
    case Gate::NotPreRun:
      return State().ActiveFormName != FormName::PreRun;
  }
  return false;
}

void RunReplyHandler(const QString& code, ReceivedMessage& message) {
  const auto it = Hooks().Replies.find(code);
  if (it == Hooks().Replies.end() || !it->second) return;
  const ReplyHandler handler = it->second;  // a handler may install another while it runs
  // The first reply of the code on the connection a request of it went out on answers it; its
  // wait is found now, before the handler can start another on the connection.
  if (std::optional<RequestNotes::Value> request = State().Requests.TakeAny(code, message.Socket()))
    message.Answers(std::move(*request), WaitOn(message.Socket()));
  const ReplyInHand inHand(message);
  if (!Step([&] { handler(message); })) message.Clear();
  ReplyRead();
}

}  // namespace marvane
