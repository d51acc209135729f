#pragma once
// Good replies of every code that carries a list, a record or money, at the
// lengths the servers send them, each field marked with what it is: a text, a
// number, an amount of money or e-tickets, or the count of a list. Each comes
// with the windows and the state its reply writes into, filled with what an
// earlier reply left, and the member's request it answers.

#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

namespace samples {

// Time: a server's time of day, which a reply that is no time cannot set. Every other number is
// of its kind: an ID or member number, a quantity (wins, points, a weight, a time in ticks, a
// port), an amount paid or priced, a balance, an index into a table or list (a class, a running
// style, a flag), or a gate or place. Number is one that has none yet.
enum class Kind { Text, Number, Money, Count, Time, Id, Quantity, Amount, Balance, Index, Gate };

inline constexpr qint64 kMost32 = 2147483647;

struct Field {
  QString text;
  Kind kind = Kind::Text;
  QStringList drives = {};  // a count: the lists it drives, by the start of their names
  int list = -1;            // a count, or a field of a list's row: which list of the reply
  int row = -1;             // a field of a list's row: which row, from 0
  bool fixed = false;       // a field of a row of a block whose rows the layout fixes
  bool paid = false;        // money paid to the member (a prize): shown as 0 when it is refused
  bool blank = false;       // a value that is no number shows empty, the rest of the reply taken
  bool unread = false;      // a field the client has no use for: the reply is whole without it
  bool noSign = false;      // a fee, price, prize, pay-out, class or ID: below 0 it is none
  bool narrow = false;      // one the client reads as a whole number of its width: wider, it is none
  // A field of a block the reply only shows beside what it did (the server's time, a board or
  // money after bets placed): one that cannot be read leaves its block, and the member is told
  // what the whole reply tells, never that it could not be read.
  bool shown = false;
  // A whole number of its kind: the values it takes.
  qint64 least = 0;
  qint64 most = kMost32;
  bool decimals = false;   // an amount or balance the game gives with decimals
  bool once = false;       // named once each among the rows of its list or block
  bool asSent = false;     // a text the client shows as sent, digits or not, and never reads as a number
  bool emptyNone = false;  // an amount that, empty, is none rather than 0
  bool eTickets = false;   // the member's e-tickets: whole, a fraction is none
};

// The fields of a reply after its code, built in wire order. A list begins
// with its count (C) or, when its rows run to the end of the reply, with
// List(); a block of as many rows as the layout gives (fourteen entries, the
// quinella odds) with Fixed(). EndRow closes each of their rows.
class Fields : public std::vector<Field> {
 public:
  using std::vector<Field>::vector;
  Fields& T(const QString& text) { return Add({text, Kind::Text}); }
  Fields& N(const QString& text) { return Add({text, Kind::Number}); }
  Fields& N(double value) { return N(QString::number(value, 'g', 12)); }
  // The member's money: a balance with decimals, no wider than the 32-bit maximum either way; empty,
  // it is none.
  Fields& M(const QString& text) {
    Whole(text, Kind::Money, -kMost32 - 1, kMost32);
    back().decimals = true;
    back().emptyNone = true;
    return *this;
  }
  // The member's e-tickets, read as money is, and whole.
  Fields& ETickets(const QString& text) {
    M(text);
    back().decimals = false;
    back().eTickets = true;
    return *this;
  }
  // A prize paid to the member: a whole amount, 0 or above.
  Fields& Paid(const QString& text) {
    M(text);
    back().decimals = false;
    back().least = 0;
    back().paid = true;
    return NoSign();
  }
  // An ID or member number, named once each in its list unless shared says rows may share it; with
  // none, 0 names a computer runner or an empty slot.
  Fields& Id(const QString& text, bool none = false, bool shared = false) {
    return Whole(text, Kind::Id, none ? 0 : 1, kMost32, !shared);
  }
  Fields& Id(qint64 value, bool none = false, bool shared = false) { return Id(QString::number(value), none, shared); }
  // A quantity: whole, 0 up to its limit.
  Fields& Q(const QString& text, qint64 most = kMost32) { return Whole(text, Kind::Quantity, 0, most); }
  Fields& Q(qint64 value, qint64 most = kMost32) { return Q(QString::number(value), most); }
  // An amount paid or priced: 0 or above, whole unless the game gives it decimals.
  Fields& A(const QString& text, bool decimals = false) {
    Whole(text, Kind::Amount, 0, kMost32);
    back().decimals = decimals;
    return *this;
  }
  Fields& A(double value, bool decimals = false) { return A(QString::number(value, 'g', 12), decimals); }
  // The last field is a figure shown as sent: an empty one reads as 0 and shows empty.
  Fields& AsSent() {
    back().asSent = true;
    return *this;
  }
  // The last field, empty, is no amount rather than 0.
  Fields& NoEmpty() {
    back().emptyNone = true;
    return *this;
  }
  // A balance: signed, with decimals where the game gives them.
  Fields& B(const QString& text, bool decimals = false) {
    Whole(text, Kind::Balance, -kMost32 - 1, kMost32);
    back().decimals = decimals;
    return *this;
  }
  // A race time in milliseconds: signed as a balance is, for a runner that did not finish has minus
  // its place.
  Fields& RaceTime(qint64 value) { return B(QString::number(value)); }
  // An index into a table or list, or a flag: least to most.
  Fields& I(qint64 value, qint64 least, qint64 most) { return Whole(QString::number(value), Kind::Index, least, most); }
  // A distance, above 0.
  Fields& D(qint64 value) { return I(value, 1, kMost32); }
  // A surface: 1 turf, 2 dirt.
  Fields& Surface(qint64 value) { return I(value, 1, 2); }
  // A class of the display-name table.
  Fields& Class(qint64 value) { return I(value, 0, 9); }
  // A gate or a place, 1 to 14, named once each in its block where once says so.
  Fields& G(qint64 value, bool once = false) { return Whole(QString::number(value), Kind::Gate, 1, 14, once); }
  // A port: 1 to 65535.
  Fields& Port(qint64 value) { return Whole(QString::number(value), Kind::Quantity, 1, 65535); }
  // A text the client shows as sent and never reads as a number.
  Fields& S(const QString& text) {
    T(text);
    back().asSent = true;
    return *this;
  }
  Fields& Whole(const QString& text, Kind kind, qint64 least, qint64 most, bool once = false) {
    Add({text, kind});
    back().least = least;
    back().most = most;
    back().once = once;
    return *this;
  }
  // The last field is never below 0; when narrow, also never wider than the whole number the client reads.
  Fields& NoSign(bool narrow = true) {
    back().noSign = true;
    back().narrow = narrow;
    return *this;
  }
  // The last field shows empty, its row or record kept, when it is no number.
  Fields& Blank() {
    back().blank = true;
    return *this;
  }
  // The last field is one the client has no use for.
  Fields& Unread() {
    back().unread = true;
    return *this;
  }
  // The server's time of day, which only sets the clock.
  Fields& ServerTime(const QString& text) {
    Add({text, Kind::Time});
    back().shown = true;
    return *this;
  }
  // The last field only shows what the reply did.
  Fields& Shown() {
    back().shown = true;
    return *this;
  }
  // Every field so far only shows what the reply did: all there is to it is its status.
  Fields& AllShown() {
    for (Field& field : *this) field.shown = true;
    return *this;
  }
  Fields& C(int count, const QStringList& drives) {
    Add({QString::number(count), Kind::Count, drives, lists_});
    return List();
  }
  Fields& List() {
    ++lists_;
    rowStart_ = size();
    rows_ = 0;
    fixed_ = false;
    return *this;
  }
  Fields& Fixed() {
    List();
    fixed_ = true;
    return *this;
  }
  Fields& EndRow() {
    for (size_t i = rowStart_; i < size(); ++i) {
      at(i).list = lists_ - 1;
      at(i).row = rows_;
      at(i).fixed = fixed_;
    }
    ++rows_;
    rowStart_ = size();
    return *this;
  }
  Fields& Add(const Field& field) {
    push_back(field);
    return *this;
  }
  Fields& Add(const Fields& fields) {
    for (Field field : fields) {
      if (field.list >= 0) field.list += lists_;
      push_back(field);
    }
    lists_ += fields.lists_;
    return *this;
  }

 private:
  int lists_ = 0;
  size_t rowStart_ = 0;
  int rows_ = 0;
  bool fixed_ = false;
};

// The reply with only the first rows of one of its lists, its count saying so.
Fields FirstRows(const Fields& whole, int list, int rows);
// The reply without one row of one of its lists, its count saying so.
Fields WithoutRow(const Fields& whole, int list, int row);

struct Sample {
  std::string name;  // the code, with what sets this sample apart when a code has more than one
  QString code;
  // Loads and fills the windows and the state the reply writes into.
  std::function<void()> open;
  // Notes the member's request that the reply answers, as its window notes it: the request of
  // its code sent on its connection (none for what the server sends of its own accord).
  std::function<void()> ask;
  // The reply's fields: version 0 is the earlier one the windows show, 1 the one delivered.
  std::function<Fields(int version)> reply;
  bool earlier = true;  // version 0 is delivered before
  bool adds = false;    // a second whole reply adds again
  int spread = 1;       // 1: every cut and junk; n: a spread of them (the reply builds the race window)
  // A reply about another race than the one held that does not read empties what it held, as the
  // reply cut after one of these many fields does, block by block; none: it leaves it as it was.
  std::vector<int> emptiedAt = {};
  // Where version 0 is about another race, owner, group or lobby: the last of the fields, from the
  // first, that name the reply's own. Once they are read, nothing the earlier subject showed may stay
  // where the reply writes (-1: both versions are about the same one, or the reply names none).
  // Where the request or the code names it (askEarlier, earlierCode), every answer is about it, and
  // these fields are the status a reply shows when it is cut right after it.
  int subjectAt = -1;
  // Notes the request version 0 answers, where it asked about another owner than
  // the request noted by ask (none: version 0 answers what ask notes).
  std::function<void()> askEarlier = {};
  // The code of version 0, where a reply of another code filled the windows (none: this code).
  QString earlierCode = {};

  bool NamedBeforeItsFields() const { return askEarlier || !earlierCode.isEmpty(); }
};

const std::vector<Sample>& All();
// Those of race cards, entries, betting and the race itself, part of All().
std::vector<Sample> RaceSamples();

// Hands the reply to the dispatcher as it arrives from the server; cutInside,
// the start of one more field that the reply's end cut off before its terminator.
void Deliver(const QString& code, const Fields& fields, const QString& cutInside = {});
// Hands version 0 of the sample's reply to the dispatcher, its request noted first.
void DeliverEarlier(const Sample& s);

// The member logged in: member 12345 with money, e-tickets, two horses and a group.
void LoggedIn();
// A fresh client, every reply installed, on the test clock with its settings in
// the folder, and the member logged in.
void StartLoggedIn(const QString& settingsFolder);
// Money 1000 and 3 e-tickets.
void SetMoney();
// The windows that show the member's money, e-tickets and horses show them as the state holds them.
void ShowState();

}  // namespace samples
