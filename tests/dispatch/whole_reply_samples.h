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

// Time: a server's time of day, which a reply that is no time cannot set.
enum class Kind { Text, Number, Money, Count, Time };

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
  Fields& M(const QString& text) { return Add({text, Kind::Money}); }
  Fields& Paid(const QString& text) {
    M(text);
    back().paid = true;
    return NoSign();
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
