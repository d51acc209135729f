#pragma once
// The rules every reply handler of the dispatcher follows: the common head of
// a reply, and the error rule under which each step runs. A step that fails
// at run time (a number outside its width, a time that is not one) has no
// effect: the wait box and the message box close, the failing message's
// other steps still run, and the messages behind it in the buffer are kept.

#include <QString>
#include <QTime>
#include <exception>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "client/dispatch/asking_window.h"
#include "client/dispatch/received_message.h"
#include "client/state/client_state.h"
#include "client/state/hooks.h"
#include "client/state/horse_table.h"
#include "client/state/member_record.h"
#include "platform/form.h"

namespace marvane {

class FieldReader;

// What a failing step does besides being skipped: inside a reply's handler,
// the reply is not read whole.
void OnStepFailure();

// The reply the dispatcher hands to its handler while it runs (a reply handled
// inside another's modal window is in hand until it ends). Whether it answers
// one of the member's requests decides what its faults show: a reply that was
// asked for ends the wait of its own request and no other, and the member is
// told once when it cannot be read; one nobody waits for shows nothing of its
// faults and ends no wait.
class ReplyInHand {
 public:
  explicit ReplyInHand(ReceivedMessage& message);
  ~ReplyInHand();
  ReplyInHand(const ReplyInHand&) = delete;
  ReplyInHand& operator=(const ReplyInHand&) = delete;

 private:
  ReceivedMessage* previous_;
};

// True while the dispatcher has a reply in hand: its handler runs, or a
// window that its handler opened is up.
bool HandlingReply();
// The connection the reply in hand came on; nullptr without one.
const platform::Winsock* ReplyConnection();

// The reply in hand has been read: when it answers the member's request and
// was not read whole (a field missing or unreadable, a block or list refused,
// a step failed, or its handler's own refusal marked on it with MarkFault),
// the member is told, once, that it could not be read, and the request's wait
// ends; the window stays as the handler left it, usable to try again. The
// dispatcher does this when the handler ends; a handler that opens a modal
// window does it first, so that the member is told before the window.
void ReplyRead();

// The message box closes for a reply to the request whose wait the member watches, as every
// reply closes it first. A reply nobody watches (a late one, after "X", or one the server sends
// of its own accord) closes no box its request did not open: a question the member has up in
// another window stays up and keeps its own answer.
void CloseMessageBoxForWatchedReply();

// Runs one step under the error rule; false when it failed.
template <typename F>
bool Step(F&& step) {
  try {
    step();
    return true;
  } catch (const std::exception&) {
    OnStepFailure();
    return false;
  }
}

// A branch test under the error rule: a test that fails counts as false.
template <typename F>
bool Holds(F&& test) {
  try {
    return test();
  } catch (const std::exception&) {
    OnStepFailure();
    return false;
  }
}

// A block that the reply in hand only shows beside what it did, once the reply says the member's
// request was done (a board beside the bets placed, a money or fee field, a silks design, the
// server's time): a block that cannot be read stays as it was, and the member, who is told what
// was done in its own words, is not told that the reply could not be read. While the block lives,
// whatever goes wrong in reading the reply is the block's.
class ShownOnlyBlock {
 public:
  ShownOnlyBlock();
  ~ShownOnlyBlock();
  ShownOnlyBlock(const ShownOnlyBlock&) = delete;
  ShownOnlyBlock& operator=(const ShownOnlyBlock&) = delete;

 private:
  ReceivedMessage* reply_;
  ReceivedMessage::Reading since_;
};

// Runs the steps that read and show such a block, under the error rule.
template <typename F>
void ShownOnly(F&& steps) {
  const ShownOnlyBlock block;
  Step(std::forward<F>(steps));
}

// Read the message's next field into a target of its width; a field that is
// missing, no number or outside the width leaves the target as it was and
// counts as the message's fault (FieldReader::Faults).
void ReadField(FieldReader& message, QString& target);
void ReadField(FieldReader& message, qint16& target);
void ReadField(FieldReader& message, qint32& target);
void ReadField(FieldReader& message, quint16& target);
void ReadField(FieldReader& message, double& target);

// What a number field of a reply may hold, by its kind. Every number field is read by its kind:
// one that does not fit leaves its target as it was and is the message's fault, so that its block
// is not whole. A whole number is a WholeField: a fraction, an exponent or a blank is no whole
// number, never rounded into one.
struct NumberKind {
  qint64 least = 0;
  qint64 most = std::numeric_limits<qint32>::max();
  bool emptyIsZero = false;             // an empty field reads as 0 (a pool, a count of wins)
  std::function<bool(qint64)> in = {};  // the table or list the value must be in
  bool digitsOnly = false;              // digits alone, no sign or point (an ID)
};

// An ID or member number: digits alone, 1 and above; with none, 0 too (a computer runner, an
// empty slot), and an empty field is 0.
NumberKind IdKind(bool none = false);
// A count (wins, points, a weight, a time in ticks): 0 up to its limit; empty is 0.
NumberKind CountKind(qint64 limit = std::numeric_limits<qint32>::max());
// A whole amount (a fee, price, prize, pay-out, refund or top bid): 0 and above; empty is 0.
NumberKind AmountKind();
// A signed whole number (a balance, a record kind below 1 for none); empty is 0.
NumberKind SignedKind();
// A gate or a place: 1 to 14.
NumberKind GateKind();
// A class that has a name (IsRaceClass).
NumberKind ClassKind();
// A value of a list the game gives, or a flag's named values.
NumberKind ListKind(std::initializer_list<qint64> values);
// A value of a list the game gives as a range.
NumberKind RangeKind(qint64 least, qint64 most);
// A 16-bit code of which every value has a meaning, the values the game names and "any other".
NumberKind CodeKind();

// The member's paid flag (1 paid, 0 free) and position in a group (0 member, 7 who may recruit,
// 8 deputy leader, 9 leader).
NumberKind PaidMemberKind();
NumberKind GroupRoleKind();
// A silks design of the strip (IsSilksDesign).
NumberKind SilksKind();
// A racecourse, 1 to 20.
NumberKind RacecourseKind();
// A race's surface (1 turf, 2 dirt) and its distance (above 0).
NumberKind SurfaceKind();
NumberKind DistanceKind();

// The field's value when it fits its kind; nullopt otherwise.
std::optional<qint64> KindValue(const QString& field, const NumberKind& kind);
// The same under the error rule: a field that does not fit throws RunTimeError.
qint64 RequiredKindValue(const QString& field, const NumberKind& kind);
// Reads the next field by its kind into a target of its width (a text target takes it as sent).
void ReadNumber(FieldReader& message, qint16& target, const NumberKind& kind);
void ReadNumber(FieldReader& message, qint32& target, const NumberKind& kind);
void ReadNumber(FieldReader& message, QString& target, const NumberKind& kind);
// The same for a field already taken off the message (a reply's status): true when it fitted.
bool TakeNumber(FieldReader& message, const QString& field, qint16& target, const NumberKind& kind);
bool TakeNumber(FieldReader& message, const QString& field, qint32& target, const NumberKind& kind);
// A figure of money with decimals, in its units: an ExactNumber (empty is 0 where emptyIsZero says
// so) no wider than the 32-bit maximum either way, and 0 or above unless it is signed (a balance);
// nullopt otherwise.
std::optional<double> MoneyFigure(const QString& field, bool emptyIsZero, bool isSigned);
// An amount the game gives with decimals (money's units, odds, pay-outs): a MoneyFigure 0 or above;
// empty is 0, or none where emptyIsZero is false.
void ReadDecimalAmount(FieldReader& message, double& target, bool emptyIsZero = true);
// A balance the game gives with decimals (a group's fund): a signed MoneyFigure; empty is 0.
void ReadDecimalBalance(FieldReader& message, double& target);

// The numbers a list names once each (IDs, member numbers, the gates of a finish order): one
// named again is the message's fault.
class OnceEach {
 public:
  void Take(FieldReader& message, qint64 value);
  // A field as sent: one that is no whole number names nothing here (its reader refuses it).
  void Take(FieldReader& message, const QString& field);

 private:
  std::vector<qint64> named_;
};

// A class code, read by its kind (ClassKind).
void ReadClassField(FieldReader& message, qint16& target);
// The same for a field already taken off the message (a reply's status).
void TakeClassField(FieldReader& message, const QString& field, qint16& target);

// The member's silks design from the wire, read by its kind (SilksKind).
void ReadSilksDesign(FieldReader& message, qint16& target);
// The same for a field already taken off the message (a reply's status): one
// that is no design of the strip leaves the design as it was.
void TakeSilksDesign(const QString& field, qint16& target);

// Read the next field, a number of its kind, as a list's cell shows it: as
// sent, or "0" for an empty field, which reads as 0. A field that is missing or
// does not fit its kind leaves the target as it was and counts as the
// message's fault.
void ReadNumberText(FieldReader& message, QString& target, const NumberKind& kind);

// Runs the steps that read one block of a reply under the error rule; true
// when every field they took was there and readable.
template <typename F>
bool ReadsWhole(FieldReader& message, F&& read) {
  const int before = message.Faults();
  return Step(std::forward<F>(read)) && message.Faults() == before;
}

// A block of a reply (a record, a row, a board, a card's race) is read whole
// or not at all: read(copy) fills a copy of the target, which replaces it only
// when the block was whole. True when it did.
template <typename T, typename F>
bool ReadWhole(FieldReader& message, T& target, F&& read) {
  T copy = target;
  if (!ReadsWhole(message, [&] { read(copy); })) return false;
  target = std::move(copy);
  return true;
}

// Whether another row that the reply's count promised follows: false once the
// message has ended, and then a row promised and not held is a fault of the message.
bool RowFollows(FieldReader& message);

// Every reply that carries the member's money or e-tickets reads them so: a
// field that is not a signed MoneyFigure, or e-tickets outside their
// 32-bit width, is nullopt and the member's money and e-tickets stay as they
// were, and the reply in hand is not read whole. E-tickets are whole: a
// fraction is none.
std::optional<double> MoneyField(const QString& field);
std::optional<qint32> ETicketField(const QString& field);
// A fee, price, prize, pay-out or refund, read as MoneyField reads money: one
// below 0 is no amount either, and the reply in hand is not read whole.
std::optional<double> PaymentField(const QString& field);
// A reply that states the member's money and e-tickets: both are taken, or
// neither when either field is no number.
void TakeMoneyAndETickets(const QString& money, const QString& eTickets, MemberRecord& member);
// A price, prize or reward that moves the member's money or e-tickets by its
// value: read into its target as any number field is, under the error rule;
// true only when the field is a PaymentField that fits, the one case in which
// it may move them.
bool ReadPayment(const QString& field, qint16& target);
bool ReadPayment(const QString& field, qint32& target);
// A fee, prize or price inside a block, read as ReadPayment reads it: a field
// that is not a PaymentField that fits is a fault of the message, so that the
// block is not whole. The field as sent.
QString ReadPaymentField(FieldReader& message, qint32& target);

// The number of rows that follow in a reply, as every count that drives a loop
// is read: a whole number (WholeField; an empty field is none, a fraction no
// count). nullopt when it is no whole number or below 0: no count, so the list
// it drives is refused and stays as it was, and the reply in hand is not read
// whole. The handler bounds it by its table or by the rows the message holds.
std::optional<int> RowCount(const QString& field);

// The head of a reply: closes the message box and, for a reply to the
// member's request, that request's wait, and reads the status field. An error
// reply ("E") runs beforeShowing, shows the server's text and gives nullopt;
// otherwise the status is the first data field. A reply that ends before its
// status (its code alone, "E" without its text or with an empty one) answers
// nothing and gives nullopt: none of it applies; when the member asked for it,
// the request's wait ends as when it runs out and the member is told so; when
// nobody did, it shows nothing and leaves every box and wait as it was.
std::optional<QString> ReplyHead(FieldReader& message, const std::function<void()>& beforeShowing = {});

// The head of a reply to one of the member's requests, as ReplyHead reads it;
// an error reply runs afterRefusal once the server's text has been shown.
std::optional<QString> AnswerHead(FieldReader& message, const std::function<void()>& afterRefusal = {});

// The reply in hand is followed, on its connection, by another message of the
// code that answers the same request (the owned horses after a login).
void AwaitOnSameConnection(const QString& code);

// The handler of a reply that is taken off its buffer and changes nothing.
void IgnoredReply(FieldReader& message);

// The note of the member's request that this reply answers (the one sent on
// the connection the reply came on), taken once; nullopt when no such request
// waits for it, or when it went out without what it was about.
template <RequestCode C>
std::optional<NoteOf<C>> TakeRequestNote(ReceivedMessage& reply) {
  return reply.TakeNote<C>();
}

// What a reply to one of the member's requests does once its head is read, given its status
// (the first data field) and, for a request noted with what it was about, that note.
template <RequestCode C>
struct AnswerStepsOf {
  using type = std::function<void(FieldReader& message, const QString& status)>;
};
template <RequestCode C>
requires(HasNote<C>()) struct AnswerStepsOf<C> {
  using type = std::function<void(FieldReader& message, const QString& status, const NoteOf<C>& request)>;
};
template <RequestCode C>
using AnswerSteps = typename AnswerStepsOf<C>::type;

// The head of a reply (AnswerHead), then its steps with the status.
void AnswerAfterHead(FieldReader& message, const std::function<void()>& afterRefusal,
                     const std::function<void(const QString& status)>& steps);

// Installs the handler of such a reply. A reply to a noted request applies once, for the
// request it answers: without one, or when that went out without what it was about, it changes
// nothing and shows nothing. Then comes the head (AnswerHead); an error reply runs afterRefusal
// once the server's text has been shown.
template <RequestCode C>
void InstallAnswerReply(AnswerSteps<C> steps, std::function<void()> afterRefusal = {}) {
  Hooks().Replies[C.Text()] = [steps = std::move(steps),
                               afterRefusal = std::move(afterRefusal)](ReceivedMessage& message) {
    if constexpr (kIsNoted<C>) {
      const std::optional<NoteOf<C>> request = TakeRequestNote<C>(message);
      if (!request) return;
      AnswerAfterHead(message, afterRefusal, [&](const QString& status) {
        if constexpr (HasNote<C>()) {
          steps(message, status, *request);
        } else {
          steps(message, status);
        }
      });
    } else {
      AnswerAfterHead(message, afterRefusal, [&](const QString& status) { steps(message, status); });
    }
  };
}

// Such a reply that only writes into the window that asked, while it is loaded: step(window,
// message, status [, request]). A reply for a closed window writes nowhere, not even into the same
// window opened since, as these change no money, e-tickets or horses; a bid or a vote counts once,
// for the request it answers.
template <RequestCode C, typename W, typename F>
void InstallWindowReply(platform::FormHolder<W>& (*holder)(), F step) {
  if constexpr (HasNote<C>()) {
    InstallAnswerReply<C>([holder, step](FieldReader& message, const QString& status, const NoteOf<C>& request) {
      if (W* window = AskingWindow(holder())) Step([&] { step(*window, message, status, request); });
    });
  } else {
    InstallAnswerReply<C>([holder, step](FieldReader& message, const QString& status) {
      if (W* window = AskingWindow(holder())) Step([&] { step(*window, message, status); });
    });
  }
}

// Reads one field of a horse into its member by its kind: the ID, its entry, class, running
// style, distance type, dirt aptitude and pictures in their tables, the price a whole amount, the
// earned prize an amount with decimals, every other number a count; anything else is the
// message's fault.
void ReadHorseField(FieldReader& message, HorseRecord& horse, const HorseField& field);

// Reads the 43 fields of one horse in wire order, whole or not at all (ReadWhole);
// true when the horse was written.
bool ReadHorseRecord(FieldReader& message, HorseRecord& horse);

// A server's time of day ("13:05:09", "13:05"); throws RunTimeError for anything else.
QTime ParseTimeOfDay(const QString& text);
// Sets the time of day of the program's clock; the date stays.
void SetClockTimeOfDay(const QTime& time);

}  // namespace marvane
