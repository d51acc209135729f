#include "practice_server/racer_connections.h"

namespace marvane::practice {

RacerConnections::RacerConnections(const Course& course, AddressOfPeer peerAddress, Hooks hooks)
    : course_(course), peerAddress_(std::move(peerAddress)), hooks_(std::move(hooks)) {
  if (!peerAddress_) peerAddress_ = [](const platform::Winsock& socket) { return socket.RemoteHostIP(); };
  RacingWinsock1.push_back(std::make_unique<platform::Winsock>(this));
  slots_.emplace_back();
  connect(RacingWinsock1[0].get(), &platform::Winsock::ConnectionRequest, this, &RacerConnections::ConnectionRequest);
}

RacerConnections::~RacerConnections() = default;

bool RacerConnections::Listen(quint16 port, const QHostAddress& address) {
  listenPort_ = port;
  listenAddress_ = address;
  platform::Winsock& listener = *RacingWinsock1[0];
  listener.LocalPort = port;
  return listener.Listen(address);
}

bool RacerConnections::IsListening() const { return RacingWinsock1[0]->State() == platform::Winsock::sckListening; }

int RacerConnections::OpenCount() const {
  int count = 0;
  for (int k = 1; k < SlotCount(); ++k) count += IsOpen(k);
  return count;
}

bool RacerConnections::IsOpen(int slot) const {
  return slot >= 1 && slot < SlotCount() &&
         (slots_[slot].WithoutSocket || RacingWinsock1[slot]->State() == platform::Winsock::sckConnected);
}

const QString& RacerConnections::AddressOf(int slot) const {
  static const QString none;
  return slot >= 1 && slot < SlotCount() ? slots_[slot].Address : none;
}

const QString& RacerConnections::MemberOf(int slot) const {
  static const QString none;
  return slot >= 1 && slot < SlotCount() ? slots_[slot].MemberNo : none;
}

void RacerConnections::Carry(int slot, const QString& memberNo) {
  slots_[slot].MemberNo = memberNo;
  slots_[slot].EnterTimer->SetInterval(0);
}

int RacerConnections::AddSlot() {
  const int slot = SlotCount();
  RacingWinsock1.push_back(std::make_unique<platform::Winsock>(this));
  slots_.emplace_back();
  platform::Winsock* socket = RacingWinsock1.back().get();
  connect(socket, &platform::Winsock::DataArrival, this, [this, slot] { DataArrival(slot); });
  connect(socket, &platform::Winsock::Closed, this, [this, slot] { Close(slot); });
  connect(socket, &platform::Winsock::Error, this, [this, slot] { Close(slot); });
  slots_.back().EnterTimer = std::make_unique<platform::Timer>();
  connect(slots_.back().EnterTimer.get(), &platform::Timer::Tick, this, [this, slot] {
    slots_[slot].EnterTimer->SetInterval(0);
    if (!hooks_.HoldsLane(slot)) Close(slot);
  });
  return slot;
}

// The first slot without a connection, a new one when all are taken.
int RacerConnections::FreeSlot() {
  int slot = 1;
  while (slot < SlotCount() && IsOpen(slot)) ++slot;
  return slot == SlotCount() ? AddSlot() : slot;
}

void RacerConnections::ConnectionRequest(qintptr requestId) {
  if (course_.Ended) return;
  const int slot = FreeSlot();
  platform::Winsock& socket = *RacingWinsock1[slot];
  socket.Close();
  socket.LocalPort = 0;
  if (!socket.Accept(requestId)) {
    hooks_.AcceptFailed(QStringLiteral("the connection could not be accepted"));
    RacingWinsock1[0]->Close();
    Listen(listenPort_, listenAddress_);
    return;
  }
  TakeOver(slot, peerAddress_(socket));
}

int RacerConnections::OpenTestSlot(const QString& address) {
  if (course_.Ended) return 0;
  const int slot = FreeSlot();
  RacingWinsock1[slot]->Close();
  slots_[slot].WithoutSocket = true;
  TakeOver(slot, address);
  return IsOpen(slot) ? slot : 0;
}

// A new connection on the slot: nothing of the last one stays.
void RacerConnections::TakeOver(int slot, const QString& address) {
  Slot& data = slots_[slot];
  data.RacerBuffer.Clear();
  data.MemberNo.clear();
  data.Address = address;
  data.AcceptedOrder = ++acceptedCount_;
  data.WindowStartMs = platform::ProgramClock::ElapsedMs();
  data.WindowBytes = 0;
  hooks_.Accepted(slot);
  if (TooManyFromAddress(slot)) return Close(slot);
  MakeRoomForNewcomer();
  slots_[slot].EnterTimer->SetInterval(course_.Limits.EnterWithinMs);
}

bool RacerConnections::TooManyFromAddress(int slot) const {
  int sameAddress = 0;
  for (int k = 1; k < SlotCount(); ++k) sameAddress += IsOpen(k) && slots_[k].Address == slots_[slot].Address;
  return sameAddress > course_.Limits.ConnectionsPerAddress;
}

// Connections that hold no lane are bounded; when they are too many the one
// waiting longest goes, so nobody can keep newcomers out by holding them all.
void RacerConnections::MakeRoomForNewcomer() {
  int withoutLane = 0;
  int oldest = 0;
  for (int k = 1; k < SlotCount(); ++k) {
    if (!IsOpen(k) || hooks_.HoldsLane(k)) continue;
    ++withoutLane;
    if (oldest == 0 || slots_[k].AcceptedOrder < slots_[oldest].AcceptedOrder) oldest = k;
  }
  if (withoutLane > course_.Limits.ConnectionsWithoutLane) Close(oldest);
}

void RacerConnections::Close(int slot) {
  RacingWinsock1[slot]->Close();
  Slot& data = slots_[slot];
  data.RacerBuffer.Clear();
  data.EnterTimer->SetInterval(0);
  data.DispatchPosted = false;
  data.WithoutSocket = false;
  ++data.Generation;
}

void RacerConnections::CloseRacerSockets() {
  for (int k = 1; k < SlotCount(); ++k) Close(k);
}

void RacerConnections::Shutdown(const QDeadlineTimer& deadline) {
  for (int k = 1; k < SlotCount(); ++k) {
    RacingWinsock1[k]->WaitForSent(static_cast<int>(deadline.remainingTime()));
    RacingWinsock1[k]->Close();
  }
  RacingWinsock1[0]->Close();
}

// Counts what the connection sent in the current second; false once that is more than a racer's client sends.
bool RacerConnections::WithinReceiveRate(int slot, qint64 bytes) {
  Slot& data = slots_[slot];
  const qint64 now = platform::ProgramClock::ElapsedMs();
  if (now - data.WindowStartMs >= 1000) {
    data.WindowStartMs = now;
    data.WindowBytes = 0;
  }
  data.WindowBytes += bytes;
  return data.WindowBytes <= course_.Limits.ReceivedBytesPerSecond;
}

void RacerConnections::DataArrival(int slot) {
  if (course_.Ended) return;
  platform::Winsock& socket = *RacingWinsock1[slot];
  // A flood is cut off before any of it is decoded; an entrant's lane runs on as for a lost connection.
  if (!WithinReceiveRate(slot, socket.BytesReceived())) return Close(slot);
  QString text;
  socket.GetData(text);
  ReceiveText(slot, text);
}

void RacerConnections::ReceiveText(int slot, const QString& text) {
  if (course_.Ended || slot < 1 || slot >= SlotCount()) return;
  slots_[slot].RacerBuffer.Append(text);
  if (!slots_[slot].DispatchPosted) DispatchRacerMessages(slot);
  // A peer that keeps sending without ever ending a message is cut off.
  if (slots_[slot].RacerBuffer.Size() > course_.Limits.UnterminatedChars) Close(slot);
}

// Hands on a bounded number of the slot's messages; the rest wait for a later
// turn of the event loop, so the race frames and the other racers are not held up.
void RacerConnections::DispatchRacerMessages(int slot) {
  for (int handled = 0; !course_.Ended && IsOpen(slot); ++handled) {
    if (handled == course_.Limits.MessagesPerTurn) {
      if (slots_[slot].RacerBuffer.HasMessage()) PostDispatch(slot);
      return;
    }
    const std::optional<QString> message = slots_[slot].RacerBuffer.TakeMessage();
    if (!message) return;
    if (!message->contains(FieldTerminator) || message->size() > course_.Limits.UnterminatedChars) continue;
    hooks_.Message(*message, slot);
  }
}

void RacerConnections::PostDispatch(int slot) {
  slots_[slot].DispatchPosted = true;
  const quint64 generation = slots_[slot].Generation;
  QMetaObject::invokeMethod(
      this,
      [this, slot, generation] {
        if (slots_[slot].Generation != generation) return;
        slots_[slot].DispatchPosted = false;
        DispatchRacerMessages(slot);
      },
      Qt::QueuedConnection);
}

bool RacerConnections::Send(const QString& text, int slot) {
  if (text.isEmpty() || !IsOpen(slot)) return false;
  if (slots_[slot].WithoutSocket) return true;
  // A racer that does not read what it is sent is dropped before its backlog grows without end.
  if (RacingWinsock1[slot]->BytesToWrite() > course_.Limits.UnsentBytes) {
    Close(slot);
    return false;
  }
  return RacingWinsock1[slot]->SendData(text);
}

}  // namespace marvane::practice
