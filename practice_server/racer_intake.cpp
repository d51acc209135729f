// Racer connections, the intake of their messages and the in-race messages.
#include "common/numbers.h"
#include "common/validation.h"
#include "platform/clock.h"
#include "practice_server/practice_server.h"

namespace marvane::practice {
namespace {

const QString kOrderDigits = QStringLiteral("12345");

}  // namespace

// Slot 0 is the listening socket, so a racer slot counts as open only from 1 up to the end of the
// socket list and while its socket reports connected; the 0 that BoundSlot returns for no binding
// therefore reads as closed.
bool PracticeServer::IsOpen(int slot) const {
  return slot >= 1 && slot < static_cast<int>(RacingWinsock1.size()) &&
         RacingWinsock1[slot]->State() == platform::Winsock::sckConnected;
}

// Reuses the lowest racer slot whose socket is not connected. Only when every slot is in use does
// the list grow by one socket and one slot record, wired once so that arrival, close and error
// reach the slot by its index. For example, with sockets 0..3 where slot 2 is not connected, slot
// 2 is reused; with 1..3 all open, slot 4 is created.
void PracticeServer::ConnectionRequest(qintptr requestId) {
  if (ended_) return;
  int slot = 1;
  while (slot < static_cast<int>(RacingWinsock1.size()) && IsOpen(slot)) ++slot;
  if (slot == static_cast<int>(RacingWinsock1.size())) {
    RacingWinsock1.push_back(std::make_unique<platform::Winsock>(this));
    slots_.emplace_back();
    platform::Winsock* socket = RacingWinsock1.back().get();
    connect(socket, &platform::Winsock::DataArrival, this, [this, slot] { DataArrival(slot); });
    connect(socket, &platform::Winsock::Closed, this, [this, slot] { CloseSlot(slot); });
    connect(socket, &platform::Winsock::Error, this, [this, slot] { CloseSlot(slot); });
    slots_.back().EnterTimer = std::make_unique<platform::Timer>();
    // The enter timer fires once and stops itself, then drops the connection unless it holds a
    // lane by then, so a newcomer must take a lane within the configured time.
    connect(slots_.back().EnterTimer.get(), &platform::Timer::Tick, this, [this, slot] {
      slots_[slot].EnterTimer->SetInterval(0);
      if (!SlotHoldsLane(slot)) CloseSlot(slot);
    });
  }
  platform::Winsock& socket = *RacingWinsock1[slot];
  // Closing first lets a reused socket take the new request whatever state it was left in.
  socket.Close();
  socket.LocalPort = 0;
  // If the accept fails, the listener is restarted and the slot stays unused.
  if (!socket.Accept(requestId)) return AcceptFailed(QStringLiteral("the connection could not be accepted"));
  SlotData& data = slots_[slot];
  data.RacerBuffer.Clear();
  data.MemberNo.clear();
  data.Address = options_.peerAddress(socket);
  // The running count gives each accept a distinct order, so MakeRoomForNewcomer can find the
  // connection that has waited longest.
  data.AcceptedOrder = ++acceptedCount_;
  data.WindowStartMs = platform::ProgramClock::ElapsedMs();
  data.WindowBytes = 0;
  // Lanes still pointing at this reused slot are unbound, so the new peer inherits none of the
  // previous peer's lanes.
  for (int lane = 1; lane <= race::kRunnerCount; ++lane)
    if (race_.Runners[lane].SocketIndex == slot) race_.Runners[lane].SocketIndex = 0;
  // Checked after the address is stored, so the count includes this connection; the timer below is
  // armed only for a connection that was kept.
  if (TooManyFromAddress(slot)) return CloseSlot(slot);
  MakeRoomForNewcomer();
  slots_[slot].EnterTimer->SetInterval(options_.limits.enterWithinMs);
}

// Logs the failure, then closes the listener on slot 0 and reopens it on the command-line port and
// the configured address.
void PracticeServer::AcceptFailed(const QString& description) {
  LogError(QStringLiteral(" Err_RacingWinsock1_ConnectionRequest - "), description);
  platform::Winsock& listener = *RacingWinsock1[0];
  listener.Close();
  listener.LocalPort = commandLine_.ListenPort;
  listener.Listen(options_.listenAddress);
}

// Counts the open racer slots sharing the slot's address, the new one included; with a limit of 2,
// a third connection from one address makes the count 3 and is refused.
bool PracticeServer::TooManyFromAddress(int slot) const {
  int sameAddress = 0;
  for (int k = 1; k < static_cast<int>(RacingWinsock1.size()); ++k)
    sameAddress += IsOpen(k) && slots_[k].Address == slots_[slot].Address;
  return sameAddress > options_.limits.connectionsPerAddress;
}

// Connections that hold no lane are bounded; when they are too many the one
// waiting longest goes, so nobody can keep newcomers out by holding them all.
void PracticeServer::MakeRoomForNewcomer() {
  int withoutLane = 0;
  int oldest = 0;
  for (int k = 1; k < static_cast<int>(RacingWinsock1.size()); ++k) {
    if (!IsOpen(k) || SlotHoldsLane(k)) continue;
    ++withoutLane;
    // Accept orders never repeat, so the lowest one is the connection accepted earliest.
    if (oldest == 0 || slots_[k].AcceptedOrder < slots_[oldest].AcceptedOrder) oldest = k;
  }
  // One close is enough, because each accept adds at most one connection without a lane.
  if (withoutLane > options_.limits.connectionsWithoutLane) CloseSlot(oldest);
}

// Empties the buffer and stops the timer, so nothing left by the old peer reaches the slot's next
// one.
void PracticeServer::CloseSlot(int slot) {
  RacingWinsock1[slot]->Close();
  SlotData& data = slots_[slot];
  data.RacerBuffer.Clear();
  data.EnterTimer->SetInterval(0);
  data.DispatchPosted = false;
  // A new generation makes any dispatch already queued for the old peer return without handling
  // anything.
  ++data.Generation;
}

void PracticeServer::CloseRacerSockets() {
  // Slot 0, the listener, stays open.
  for (int k = 1; k < static_cast<int>(RacingWinsock1.size()); ++k) CloseSlot(k);
}

// Counts what the connection sent in the current second; false once that is more than a racer's client sends.
bool PracticeServer::WithinReceiveRate(int slot, qint64 bytes) {
  SlotData& data = slots_[slot];
  const qint64 now = platform::ProgramClock::ElapsedMs();
  // The window is a fixed one-second span, not a sliding one. For example, 600 bytes at 0 ms and
  // 600 at 900 ms add up to 1200 in one window, while the second 600 arriving at 1000 ms starts a
  // fresh window at 600.
  if (now - data.WindowStartMs >= 1000) {
    data.WindowStartMs = now;
    data.WindowBytes = 0;
  }
  data.WindowBytes += bytes;
  return data.WindowBytes <= options_.limits.receivedBytesPerSecond;
}

void PracticeServer::DataArrival(int slot) {
  if (ended_) return;
  platform::Winsock& socket = *RacingWinsock1[slot];
  // A flood is cut off before any of it is decoded; an entrant's lane runs on as for a lost connection.
  if (!WithinReceiveRate(slot, socket.BytesReceived())) return CloseSlot(slot);
  QString text;
  socket.GetData(text);
  slots_[slot].RacerBuffer.Append(text);
  // While a dispatch is queued, new text only waits in the buffer for that turn, so messages stay
  // in order.
  if (!slots_[slot].DispatchPosted) DispatchRacerMessages(slot);
  // A peer that keeps sending without ever ending a message is cut off.
  if (slots_[slot].RacerBuffer.Size() > options_.limits.unterminatedChars) CloseSlot(slot);
}

// Handles a bounded number of the slot's messages; the rest wait for a later
// turn of the event loop, so the race frames and the other racers are not held up.
void PracticeServer::DispatchRacerMessages(int slot) {
  // Stops as soon as the server ends or the slot closes, which a handled message may itself cause.
  for (int handled = 0; !ended_ && IsOpen(slot); ++handled) {
    // With a limit of 10 and 25 messages waiting, 10 are handled now, then 10 and 5 on two later
    // turns.
    if (handled == options_.limits.messagesPerTurn) {
      if (slots_[slot].RacerBuffer.HasMessage()) PostDispatch(slot);
      return;
    }
    const std::optional<QString> message = slots_[slot].RacerBuffer.TakeMessage();
    if (!message) return;
    // Messages without a field terminator, or longer than the unterminated limit, are skipped
    // without a reply.
    if (!message->contains(FieldTerminator) || message->size() > options_.limits.unterminatedChars) continue;
    RouteRacerMessage(*message, slot);
  }
}

void PracticeServer::PostDispatch(int slot) {
  // The flag keeps DataArrival from dispatching ahead of the queued turn.
  slots_[slot].DispatchPosted = true;
  const quint64 generation = slots_[slot].Generation;
  QMetaObject::invokeMethod(
      this,
      [this, slot, generation] {
        // A close since posting changed the generation, and CloseSlot has already cleared the flag
        // for any new peer.
        if (slots_[slot].Generation != generation) return;
        slots_[slot].DispatchPosted = false;
        DispatchRacerMessages(slot);
      },
      Qt::QueuedConnection);
}

// Entry, cancellation and tip requests are served at any time; the other codes only while the race
// state reads "Running", and unknown codes are ignored.
void PracticeServer::RouteRacerMessage(const QString& message, int slot) {
  FieldReader fields(message);
  const QString code = fields.Next();
  try {
    if (code == QStringLiteral("PR1")) {
      if (const auto refusal = RegisterEntry(fields, slot)) SendToRacer(*refusal, slot);
    } else if (code == QStringLiteral("PR2")) {
      CancelEntry(fields, slot);
    } else if (code == QStringLiteral("RA5") || code == QStringLiteral("RA5A")) {
      SendToRacer(RaceTip(fields, slot, code), slot);
    } else if (PracticeRaceState_ != QStringLiteral("Running")) {
      return;
    } else if (code == QStringLiteral("RA14")) {
      RidingOrder(fields, slot);
    } else if (code == QStringLiteral("RA15")) {
      StyleChange(fields, slot);
    } else if (code == QStringLiteral("RM1")) {
      Chat(fields, slot);
    }
  } catch (const RunTimeError&) {
    // A number that does not fit: the message is dropped like any other bad one.
  }
}

bool PracticeServer::SendToRacer(const QString& text, int slot) {
  // Whatever goes out after an accepted entry finds the field it changed already told.
  FlushRaceInfo();
  // Returns false for empty text, a closed slot, or a send dropped for its backlog.
  if (text.isEmpty() || !IsOpen(slot)) return false;
  // A racer that does not read what it is sent is dropped before its backlog grows without end.
  if (RacingWinsock1[slot]->BytesToWrite() > options_.limits.unsentBytes) {
    CloseSlot(slot);
    return false;
  }
  return RacingWinsock1[slot]->SendData(text);
}

// A lane is bound only when its socket index names a racer slot, it has an owner, and that slot's
// member number equals the owner number as text. A reused slot now held by another member
// therefore gets none of the lane's messages.
int PracticeServer::BoundSlot(int lane) const {
  const race::RunnerRecord& runner = race_.Runners[lane];
  const int slot = runner.SocketIndex;
  if (slot < 1 || slot >= static_cast<int>(slots_.size()) || runner.OwnerNo == 0) return 0;
  return slots_[slot].MemberNo == QString::number(runner.OwnerNo) ? slot : 0;
}

int PracticeServer::LiveSlot(int lane) const {
  const int slot = BoundSlot(lane);
  return IsOpen(slot) ? slot : 0;
}

bool PracticeServer::SlotHoldsLane(int slot) const {
  for (int lane = 1; lane <= race::kRunnerCount; ++lane)
    if (BoundSlot(lane) == slot) return true;
  return false;
}

// Sends only to ridden lanes in entry state 2 with a live slot, and builds the text once per
// language; five Japanese entrants and two English ones cost two builds.
void PracticeServer::BroadcastToEntrants(const LanguageBuilder& build) {
  std::map<qint16, QString> built;
  for (int lane = 1; lane <= race::kRunnerCount; ++lane) {
    const race::RunnerRecord& runner = race_.Runners[lane];
    const int slot = LiveSlot(lane);
    if (runner.EntryState != 2 || runner.IsComputer != race::kRidden || slot == 0) continue;
    auto it = built.find(runner.EntrantLanguage);
    if (it == built.end()) it = built.emplace(runner.EntrantLanguage, build(runner.EntrantLanguage)).first;
    SendToRacer(it->second, slot);
  }
}

// Entries accepted close together share one race information to every entrant.
void PracticeServer::ScheduleRaceInfo() {
  // At most one flush is queued, and it serves every entry accepted before it runs; SendToRacer
  // may flush it sooner.
  if (raceInfoPending_) return;
  raceInfoPending_ = true;
  QMetaObject::invokeMethod(this, &PracticeServer::FlushRaceInfo, Qt::QueuedConnection);
}

void PracticeServer::FlushRaceInfo() {
  if (!raceInfoPending_ || ended_) return;
  // Cleared before broadcasting, because each SendToRacer in the broadcast calls FlushRaceInfo
  // again and must find nothing pending.
  raceInfoPending_ = false;
  BroadcastToEntrants([this](qint16 language) { return BuildRaceInfo(language); });
}

void PracticeServer::BroadcastLaneRecord(int lane) {
  BroadcastToEntrants([this, lane](qint16 language) {
    MessageBuilder ra8(QStringLiteral("RA8"));
    AddLaneRecord(ra8, lane, 1, language);
    // A record that cannot be framed becomes empty text, which SendToRacer does not send.
    return ra8.Framed().value_or(QString());
  });
}

// A lane field counts only when it names a runner bound to the sending slot, so a racer acts for
// its own lane only; a number that does not fit throws, and RouteRacerMessage drops the message.
int PracticeServer::SenderLane(const QString& laneField, int slot) const {
  const int lane = ToInt16(laneField);
  return race::RunnerTable::IsRunner(lane) && BoundSlot(lane) == slot ? lane : 0;
}

void PracticeServer::RidingOrder(FieldReader& fields, int slot) {
  const int lane = SenderLane(fields.Next(), slot);
  const QString order = fields.Next();
  // The size check is needed because contains would also match a substring such as "23".
  if (lane == 0 || order.size() != 1 || !kOrderDigits.contains(order)) return;
  std::string& queue = race_.Runners[lane].OrderQueue;
  // Orders beyond the queue limit are dropped silently.
  if (static_cast<int>(queue.size()) < options_.limits.queuedOrders) queue += order.toStdString();
}

void PracticeServer::StyleChange(FieldReader& fields, int slot) {
  const int lane = SenderLane(fields.Next(), slot);
  const qint16 style = ToInt16(fields.Next());
  // Styles 1 to 4 only, and one change per lane per race.
  if (lane == 0 || style < 1 || style > 4 || StyleChangeCount[lane] != 0) return;
  race::RunnerRecord& runner = race_.Runners[lane];
  // Refused once the runner's position lies more than 1000 beyond the value of race_.CM(1).
  if (runner.Position > race_.CM(1) + 1000) return;
  StyleChangeCount[lane] += 1;
  runner.RunningStyle = style;
  // Only the sender is told of the change.
  SendToRacer(*MessageBuilder(QStringLiteral("RA15")).Add(style).Framed(), slot);
}

void PracticeServer::Chat(FieldReader& fields, int slot) {
  const int lane = SenderLane(fields.Next(), slot);
  const QString text = fields.Next();
  if (lane == 0 || text.size() > options_.limits.relayedTextChars) return;
  // Empty text skips the phrase check and is relayed as it stands.
  if (!text.isEmpty() &&
      !CheckInputText(text, kRaceChatPhrase, race_.Runners[lane].EntrantLanguage, CheckRules::PracticeServer).isEmpty())
    return;
  const auto relay = MessageBuilder(QStringLiteral("RM1")).Add(lane).Add(text).Framed();
  // Goes to every bound lane, the sender's included; SendToRacer drops closed slots.
  for (int other = 1; other <= race::kRunnerCount; ++other)
    if (const int to = BoundSlot(other)) SendToRacer(relay.value_or(QString()), to);
}

}  // namespace marvane::practice
