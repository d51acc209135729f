#pragma once
// The racers' connections: element 0 of RacingWinsock1 listens, the slots 1
// to N carry one racer each and are reused once closed. What a racer sends is
// taken in a bounded share per turn of the event loop and handed on message
// by message with its slot; a connection that sends more than a racer's client
// does, never ends a message, does not read what it is sent or does not enter
// in time is closed.

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

#include "common/framing.h"
#include "platform/clock.h"
#include "platform/winsock.h"
#include "practice_server/course.h"

namespace marvane::practice {

class RacerConnections : public QObject {
  Q_OBJECT
 public:
  struct Hooks {
    std::function<void(const QString& message, int slot)> Message;
    std::function<bool(int slot)> HoldsLane;  // a lane is bound to the slot
    std::function<void(int slot)> Accepted;   // a new connection took the slot over
    std::function<void(const QString& description)> AcceptFailed;
  };
  // The address a connection counts under.
  using AddressOfPeer = std::function<QString(const platform::Winsock&)>;

  RacerConnections(const Course& course, AddressOfPeer peerAddress, Hooks hooks);
  ~RacerConnections() override;

  bool Listen(quint16 port, const QHostAddress& address);
  bool IsListening() const;
  quint16 ListeningPort() const { return RacingWinsock1[0]->LocalPort; }

  // Slots are 1 to SlotCount() - 1.
  int SlotCount() const { return static_cast<int>(RacingWinsock1.size()); }
  int OpenCount() const;
  bool IsOpen(int slot) const;
  const QString& AddressOf(int slot) const;
  // The member number the slot carries: "" until an entry was accepted on it.
  const QString& MemberOf(int slot) const;
  // The member's entry was accepted on the slot: it carries the member from now on.
  void Carry(int slot, const QString& memberNo);

  // Test seam: takes a slot for a racer counting under the address, with no
  // socket behind it (what is sent to it is dropped), as an accepted
  // connection would; 0 when the course takes no connection.
  int OpenTestSlot(const QString& address);
  // Text that arrived on the slot, decoded: buffered and handed on message by message.
  void ReceiveText(int slot, const QString& text);

  // Sends when the slot is open; false when nothing was sent.
  bool Send(const QString& text, int slot);
  void Close(int slot);
  // Closes every slot; element 0 keeps listening.
  void CloseRacerSockets();
  // Lets what was sent leave, until the deadline at most, then closes every connection and the listener.
  void Shutdown(const QDeadlineTimer& deadline);

  std::vector<std::unique_ptr<platform::Winsock>> RacingWinsock1;

 private:
  struct Slot {
    MessageBuffer RacerBuffer;
    QString MemberNo;
    QString Address;
    std::unique_ptr<platform::Timer> EnterTimer;
    quint64 AcceptedOrder = 0;  // which connection this is, counting from the first one accepted
    quint64 Generation = 0;     // changes whenever the slot closes, so late calls for it find it gone
    bool DispatchPosted = false;
    bool WithoutSocket = false;  // a test slot: open until closed, its sends dropped
    qint64 WindowStartMs = 0;    // the second over which the received bytes are counted
    qint64 WindowBytes = 0;
  };

  void ConnectionRequest(qintptr requestId);
  int FreeSlot();
  int AddSlot();
  void TakeOver(int slot, const QString& address);
  bool TooManyFromAddress(int slot) const;
  void MakeRoomForNewcomer();
  bool WithinReceiveRate(int slot, qint64 bytes);
  void DataArrival(int slot);
  void DispatchRacerMessages(int slot);
  void PostDispatch(int slot);

  const Course& course_;
  AddressOfPeer peerAddress_;
  Hooks hooks_;
  QHostAddress listenAddress_;
  quint16 listenPort_ = 0;
  std::vector<Slot> slots_;
  quint64 acceptedCount_ = 0;
};

}  // namespace marvane::practice
