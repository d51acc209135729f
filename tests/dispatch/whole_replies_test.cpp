// Every reply that carries a list, a record or money is read whole or not at
// all. Cut short after any field, or with any count, number or money field
// that is no number ("abc", "", "12abc", "1e3"), a reply leaves each amount,
// record, list and text it touches as it was or as the whole reply makes it
// (or, for a reply about another race, emptied of the race before):
// no row half of one and half of the other, a list whose count is no number
// as it was, money that is no number not taken. The next whole reply then
// does what it always does. The member who asked for the reply is told once
// that it could not be read when it was not read whole, and nothing when it
// was; where it is broken only in what it shows beside what was done (the
// server's time, a board or money after bets placed), the member is told what
// the whole reply tells and nothing more. A broken reply nobody asked for shows
// nothing and leaves the wait of another request running.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/dispatch/receive.h"
#include "client/dispatch/send_wait_box.h"
#include "client/main/frm_main_scr.h"
#include "client/main/frm_member_list.h"
#include "client/members/frm_other_user_info.h"
#include "client/members/frm_user_info.h"
#include "client/race/frm_horse_run.h"
#include "client/race/frm_viewer.h"
#include "client/race_entry/frm_other_race.h"
#include "client/race_entry/frm_racing_info.h"
#include "client/race_entry/frm_wait_racing.h"
#include "client/stable/frm_horse_info.h"
#include "client/state/client_state.h"
#include "common/msg_box.h"
#include "common/numbers.h"
#include "fuzz/whole_property.h"
#include "platform/clock.h"
#include "platform/modal.h"
#include "platform/winsock.h"
#include "tests/dispatch/whole_reply_samples.h"
#include "tests/support/client_teardown.h"

using namespace marvane;
using wholeproperty::Picture;

namespace {

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const samples::Sample& s : samples::All()) names.push_back(s.name);
  return names;
}

const samples::Sample& SampleNamed(const std::string& name) {
  for (const samples::Sample& s : samples::All())
    if (s.name == name) return s;
  throw std::out_of_range(name);
}

// One way a reply can arrive broken: its fields, what it is called in a
// failure, the lists it refuses (those its broken count drives) and the whole
// replies whose pictures it may take: the whole reply; with "0" where an
// empty number field reads as 0; a list with only its rows before the one cut
// short or made junk, or without the row made junk.
struct Mutation {
  QString name;
  samples::Fields fields;
  std::vector<samples::Fields> judges;
  QStringList refused = {};
  bool moneyRefused = false;  // a money field that is no number, or none at all
  QString cutInside = {};     // the start of the next field, cut off without its terminator
  // No status, or "E" without its text or with an empty one: no answer, judged by what its wait
  // running out leaves.
  bool unanswered = false;
  // Maybe read whole all the same, as this whole reply: a list cut at a row's end where its rows
  // run to the reply's end, an empty number field where it reads as 0, or junk where a value that
  // is no number shows empty.
  std::optional<samples::Fields> readsAs = std::nullopt;
  // Broken only in blocks the reply shows beside what it did: the member is told what the whole
  // reply tells.
  bool shownOnly = false;
};

// The controls that show a block of their own beside the rest of their
// window: the member's money and e-tickets (taken or refused on their own),
// the clock the server's time sets, and another lobby's race's entrants (a
// list its count drives), and another owner's horse count (the count his
// profile states, whatever rows of his list the reply held).
void AddBlocks(std::map<QString, QString>& blocks) {
  const auto add = [&](const QWidget* control, const QString& block) {
    if (control) blocks[wholeproperty::KeyOf(control)] = wholeproperty::KeyOf(control->window()) + ' ' + block;
  };
  if (const frmMainScr* w = MainScr().IfLoaded()) {
    add(w->lblAmount, "money");
    add(w->lblTime, "clock");
  }
  if (const frmUserInfo* w = UserInfo().IfLoaded()) {
    add(w->txtAmount, "money");
    add(w->txtCoin, "money");
  }
  if (const frmHorseInfo* w = HorseInfo().IfLoaded()) {
    add(w->txtUserAmount, "money");
    add(w->txtCoin, "money");
  }
  for (const RaceHeaderLabels* header : {RacingInfo().IfLoaded() ? &RacingInfo().IfLoaded()->Header : nullptr,
                                         WaitRacing().IfLoaded() ? &WaitRacing().IfLoaded()->Header : nullptr,
                                         Viewer().IfLoaded() ? &Viewer().IfLoaded()->Header : nullptr})
    if (header) add(header->lblTime, "clock");
  if (const frmOtherUserInfo* w = OtherUserInfo().IfLoaded()) add(w->txtNoofHorse, "horse count");
  // The lobby the member is in is a block beside the list of lobbies: a leave applies whatever the list holds.
  if (const frmMemberList* w = MemberList().IfLoaded()) {
    for (const QWidget* control : std::initializer_list<const QWidget*>{
             w->lblExistRoom, w->lblNoOfUser, w->lstMember, w->cmdOpenRoom, w->cmdSendMsg, w->cmdMemberRefresh})
      add(control, "lobby entered");
    blocks[wholeproperty::KeyOf(w->lblRoomName) + " tag"] = wholeproperty::KeyOf(w) + " lobby entered";
  }
  if (const frmOtherRace* w = OtherRace().IfLoaded())
    for (size_t row = 1; row < w->lblHorse.size(); ++row) {
      add(w->lblHorse[row], "entrants");
      add(w->lblUser[row], "entrants");
    }
}

// A race start takes each runner's record on its own: one that cannot be read
// leaves that runner drawn from what is known of it.
bool RaceStart(const QString& code) { return code == "RA10" || code == "RA11"; }
QStringList Rowwise(const QString& code) { return RaceStart(code) ? QStringList{"runners"} : QStringList{}; }

// The race start with the record of one runner drawn from what is known of
// it: at its gate, at the start line, in its first frame and plainest look.
samples::Fields Drawn(const samples::Fields& whole, int row) {
  samples::Fields f = whole;
  const QStringList known = {QString::number(row + 1), "0", "0", "1", "1", "1", "1", "1"};
  int k = 0;
  for (samples::Field& field : f)
    if (field.fixed && field.list == 0 && field.row == row && k < known.size()) field.text = known[k++];
  return f;
}

// The codes whose reply begins with a status.
bool Answers(const QString& code) {
  static const QStringList prefixes = {"U0", "UG", "H0", "BI", "V0", "TF", "RH", "TR", "MT", "CP", "BE"};
  static const QStringList codes = {"RA1", "RA2", "RA3", "RA4", "RA5", "RA6", "PR1", "RA8", "R01", "R02",
                                    "R03", "R04", "R10", "OR1", "OR2", "OR3", "OR4", "L01", "PR4", "VE1"};
  return codes.contains(code) ||
         std::any_of(prefixes.begin(), prefixes.end(), [&](const QString& p) { return code.startsWith(p); });
}

// Where each field stands in the row of a block whose rows the layout fixes:
// its place in the row and the number of rows of its block (0 outside one).
struct Place {
  int inRow = 0;
  int rows = 0;
};

std::vector<Place> Places(const samples::Fields& whole) {
  std::vector<Place> places(whole.size());
  std::map<std::pair<int, int>, size_t> rowStart;
  std::map<int, int> rows;
  for (size_t i = 0; i < whole.size(); ++i) {
    if (!whole[i].fixed) continue;
    rowStart.try_emplace({whole[i].list, whole[i].row}, i);
    rows[whole[i].list] = std::max(rows[whole[i].list], whole[i].row + 1);
  }
  for (size_t i = 0; i < whole.size(); ++i)
    if (whole[i].fixed)
      places[i] = {static_cast<int>(i - rowStart.at({whole[i].list, whole[i].row})), rows.at(whole[i].list)};
  return places;
}

// True when a count drives the list.
bool Counted(const samples::Fields& whole, int list) {
  return std::any_of(whole.begin(), whole.end(),
                     [list](const samples::Field& f) { return f.kind == samples::Kind::Count && f.list == list; });
}

// True when the reply cut before field `cut` is whole all the same: the cut
// falls at the start of a row of a list that no count drives and whose rows
// run to the reply's end.
bool RowEnd(const samples::Fields& whole, size_t cut) {
  const samples::Field& f = whole[cut];
  if (f.row < 0 || f.fixed || Counted(whole, f.list)) return false;
  if (cut > 0 && whole[cut - 1].list == f.list && whole[cut - 1].row == f.row) return false;
  return std::all_of(whole.begin() + static_cast<std::ptrdiff_t>(cut), whole.end(),
                     [&](const samples::Field& later) { return later.list == f.list; });
}

// True when the fields from `from` on only show what the reply did (or are of no use to the client).
bool OnlyShown(const samples::Fields& whole, size_t from) {
  const auto rest = whole.begin() + static_cast<std::ptrdiff_t>(from);
  return std::any_of(rest, whole.end(), [](const samples::Field& f) { return f.shown; }) &&
         std::all_of(rest, whole.end(), [](const samples::Field& f) { return f.shown || f.unread; });
}

// A number of its kind (an ID, a quantity, an amount, a balance, an index, a gate or place, the
// member's money, e-tickets or a prize paid).
bool OfItsKind(const samples::Field& f) {
  using samples::Kind;
  return f.kind == Kind::Id || f.kind == Kind::Quantity || f.kind == Kind::Amount || f.kind == Kind::Balance ||
         f.kind == Kind::Index || f.kind == Kind::Gate || f.kind == Kind::Money;
}

// The same field of the first row of its list or block, for a field of a later row, where its kind
// names each value once: what a repeat of another row's value repeats.
std::optional<QString> OtherRowsValue(const samples::Fields& whole, size_t i) {
  const samples::Field& f = whole[i];
  if (!f.once || f.row < 0) return std::nullopt;
  const auto rowStart = [&](int row) {
    for (size_t k = 0; k < whole.size(); ++k)
      if (whole[k].list == f.list && whole[k].row == row) return std::optional<size_t>(k);
    return std::optional<size_t>();
  };
  // Rows are read one by one: a repeat is tried in a later row, the first kept.
  if (f.row <= 0) return std::nullopt;
  const int other = 0;
  const std::optional<size_t> mine = rowStart(f.row);
  const std::optional<size_t> theirs = rowStart(other);
  if (!mine || !theirs) return std::nullopt;
  const size_t k = *theirs + (i - *mine);
  if (k >= whole.size() || whole[k].list != f.list || whole[k].row != other || whole[k].text == f.text)
    return std::nullopt;
  return whole[k].text;
}

// What a number of its kind is tried with: what no number is, what each kind forbids ("-1", "0",
// "3.5", "1e3", "", "99999999999"), the first value past its table or list, and another row's value
// where each is named once.
QStringList KindJunks(const samples::Fields& whole, size_t i) {
  const samples::Field& f = whole[i];
  QStringList junks = {"abc", "12abc", "1e3", "", "-1", "0", "3.5", "99999999999"};
  if (f.most < samples::kMost32) junks << QString::number(f.most + 1);
  // Money, e-tickets and a prize are whole with a point followed by zeros.
  if (f.kind == samples::Kind::Money) junks << "12.0";
  if (const std::optional<QString> repeat = OtherRowsValue(whole, i)) junks << *repeat;
  return junks;
}

// What a number of its kind reads the junk as, when it is one of its values.
std::optional<QString> TakenAs(const samples::Fields& whole, size_t i, const QString& junk) {
  const samples::Field& f = whole[i];
  using samples::Kind;
  if (OtherRowsValue(whole, i) == junk) return std::nullopt;
  // An empty quantity, amount or balance reads as 0, as the game reads it, and so does an ID where
  // 0 names none; a figure shown as sent shows empty.
  const bool zero = f.kind == Kind::Quantity || f.kind == Kind::Amount || f.kind == Kind::Balance ||
                    (f.kind == Kind::Id && f.least == 0);
  if (junk.isEmpty() && f.asSent && zero) return junk;
  if (junk.isEmpty()) return !f.emptyNone && zero ? std::optional<QString>("0") : std::nullopt;
  if (f.decimals) {
    const std::optional<double> value = ExactNumber(junk);
    if (!value || *value < static_cast<double>(f.least) || *value > static_cast<double>(f.most)) return std::nullopt;
    return junk;
  }
  const std::optional<qint64> value = WholeField(junk, false);
  if (!value || *value < f.least || *value > f.most) return std::nullopt;
  return junk;
}

// Every cut and every junk in every number field. A reply is cut after each
// field, and inside it: a field cut off by the reply's end, without its
// terminator, is missing, so the reply reads as cut after the field before.
// In a block of many rows of one layout (a race card's fourteen entries, the
// betting board's odds) the reply is cut at every row's end and inside its
// first and its last row, and each field of the layout is made each junk once,
// in a row that goes round the block. A reply that answers the member's
// request is also cut before its status, and sent as "E" without its text.
// With a spread above 1 (a reply that builds the race window, too slow to
// build for each), every spread-th of those.
std::vector<Mutation> Mutations(const samples::Fields& whole, int spread, const std::vector<int>& emptiedAt,
                                const QString& code) {
  const bool answers = Answers(code);
  const std::vector<Place> places = Places(whole);
  const auto many = [&](size_t i) { return places[i].rows > 4; };
  std::vector<Mutation> mutations;
  const auto moneyFrom = [&](size_t at) {
    return std::any_of(whole.begin() + static_cast<std::ptrdiff_t>(at), whole.end(),
                       [](const samples::Field& f) { return f.kind == samples::Kind::Money; });
  };
  // A prize refused, or never reached, may show as 0: none of it was paid.
  const auto unpaid = [&](Mutation& m, size_t from, size_t to) {
    samples::Fields f = whole;
    bool zeroed = false;
    for (size_t i = from; i < to; ++i)
      if (f[i].paid) {
        f[i].text = "0";
        zeroed = true;
      }
    if (zeroed) m.judges.push_back(f);
  };
  const auto shorter = [&](const samples::Field& f) {
    std::vector<samples::Fields> judges;
    if (f.row >= 0 && !f.fixed) judges.push_back(samples::FirstRows(whole, f.list, f.row));
    return judges;
  };
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    const samples::Field& f = whole[cut];
    if (many(cut) && f.row != 0 && f.row != places[cut].rows - 1 && places[cut].inRow != 0) continue;
    Mutation m{QString("cut after field %1 of %2").arg(cut).arg(whole.size()),
               samples::Fields(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)), shorter(f)};
    // A list cut off before its first row: a list that runs to the end of the
    // reply shows none of its rows, one whose count is cut off is refused.
    for (size_t i = cut; i < whole.size(); ++i) {
      const samples::Field& later = whole[i];
      if (later.kind == samples::Kind::Count) m.refused += later.drives;
      if (later.row == 0 && !later.fixed && !Counted(whole, later.list) &&
          (i == cut || whole[i - 1].list != later.list))
        m.judges.push_back(samples::FirstRows(whole, later.list, 0));
    }
    m.judges.push_back(whole);
    m.moneyRefused = moneyFrom(cut);
    unpaid(m, cut, whole.size());
    if (RowEnd(whole, cut)) m.readsAs = m.fields;
    // Cut where only fields the client has no use for are missing, the reply reads as the whole one.
    const bool onlyUnread = std::all_of(whole.begin() + static_cast<std::ptrdiff_t>(cut), whole.end(),
                                        [](const samples::Field& later) { return later.unread; });
    if (onlyUnread) m.readsAs = whole;
    m.shownOnly = OnlyShown(whole, cut);
    if (answers && cut == 0) m = {m.name, m.fields, {}, {}, true, {}, true};
    mutations.push_back(m);
    // Inside the field: half of its text, at least one character, none after.
    if (f.text.size() < 2) continue;
    m.name = QString("cut inside field %1 of %2").arg(cut + 1).arg(whole.size());
    m.cutInside = f.text.left(f.text.size() / 2);
    if (!onlyUnread) m.readsAs.reset();
    mutations.push_back(m);
  }
  if (answers) {
    samples::Fields refusal;
    refusal.T("E");
    mutations.push_back({"\"E\" without its text", refusal, {}, {}, true, {}, true});
    refusal.T("");
    mutations.push_back({"\"E\" with an empty text", refusal, {}, {}, true, {}, true});
  }
  // Every number field is made each junk; one that is never below 0 is made negative too, and one
  // read as a whole number of its width wider than any.
  const QStringList junks = {"abc", "", "12abc", "1e3", "-1", "99999999999"};
  for (size_t i = 0; i < whole.size(); ++i) {
    const samples::Field& f = whole[i];
    if (f.kind == samples::Kind::Text) continue;
    const bool ofItsKind = OfItsKind(f);
    QStringList tried = ofItsKind ? KindJunks(whole, i) : junks.mid(0, f.narrow ? 6 : f.noSign ? 5 : 4);
    for (int j = 0; j < tried.size(); ++j) {
      if (many(i) && f.row != (places[i].inRow * 4 + j) % places[i].rows) continue;
      Mutation m{QString("field %1 (\"%2\") made \"%3\"").arg(i + 1).arg(f.text, tried[j]), whole, shorter(f)};
      m.fields[i].text = tried[j];
      // A value of its kind reads as one: the reply is whole with it.
      if (const std::optional<QString> taken = ofItsKind ? TakenAs(whole, i, tried[j]) : std::nullopt) {
        m.judges = {whole};
        m.judges.back()[i].text = *taken;
        m.readsAs = m.judges.back();
        mutations.push_back(m);
        continue;
      }
      if (f.row >= 0 && !f.fixed) m.judges.push_back(samples::WithoutRow(whole, f.list, f.row));
      // A value named again may leave out both rows that name it: which of them it belongs to is not known.
      if (f.row > 0 && !f.fixed && OtherRowsValue(whole, i) == tried[j])
        m.judges.push_back(samples::WithoutRow(m.judges.back(), f.list, 0));
      if (f.fixed && RaceStart(code)) m.judges.push_back(Drawn(whole, f.row));
      // A field that shows empty when it is no number shows the same whatever
      // junk it holds (what empty looks like is held by its window's own tests).
      if (f.blank) {
        m.judges.push_back(whole);
        m.judges.back()[i].text = j == 0 ? junks[2] : junks[0];
        m.readsAs = m.judges.back();
      }
      m.judges.push_back(whole);
      if (f.kind == samples::Kind::Number && m.fields[i].text.isEmpty()) {
        m.judges.back()[i].text = "0";
        m.readsAs = m.judges.back();
      }
      if (f.kind == samples::Kind::Count) m.refused = f.drives;
      m.moneyRefused = f.kind == samples::Kind::Money;
      m.shownOnly = f.shown;
      unpaid(m, i, i + 1);
      mutations.push_back(m);
    }
  }
  // A reply about another race that does not read may empty what the race before held.
  for (Mutation& m : mutations)
    for (const int at : emptiedAt)
      if (!m.unanswered)
        m.judges.push_back(samples::Fields(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(at)));
  std::vector<Mutation> tried;
  for (size_t k = 0; k < mutations.size(); k += static_cast<size_t>(spread)) tried.push_back(mutations[k]);
  return tried;
}

// Where two pictures differ, for a failure message.
QStringList Differences(const Picture& a, const Picture& b) {
  QStringList out;
  for (const auto& [key, value] : b.values)
    if (a.values.count(key) == 0 || a.values.at(key) != value)
      out << key + ": \"" + (a.values.count(key) ? a.values.at(key) : "(none)") + "\" / \"" + value + "\"";
  for (const auto& [key, value] : a.values)
    if (b.values.count(key) == 0) out << key + ": \"" + value + "\" / (none)";
  for (const auto& [key, rows] : b.lists)
    if (a.lists.count(key) == 0 || a.lists.at(key) != rows)
      out << key + ": [" + (a.lists.count(key) ? a.lists.at(key).join("; ") : "(none)") + "] / [" + rows.join("; ") +
                 "]";
  if (a.messages != b.messages) out << "messages: [" + a.messages.join("; ") + "] / [" + b.messages.join("; ") + "]";
  return out;
}

// The number of fields each reply's layout gives, for the rows its lists hold
// (rows[k]: the rows of the reply's k-th list). A sample of another length
// tests some other reply.
using Layout = std::function<int(const std::vector<int>& rows)>;
const std::map<QString, Layout>& Layouts() {
  const auto fixed = [](int fields) { return [fields](const std::vector<int>&) { return fields; }; };
  // A head of some fields, then rows of one layout.
  const auto rowsOf = [](int head, int row) {
    return [head, row](const std::vector<int>& rows) { return head + row * rows.at(0); };
  };
  constexpr int kEntry = 2 + 22;    // a table position and an entry
  constexpr int kResults = 14 * 5;  // the fourteen result rows with their odds
  constexpr int kBetting = 20;
  static const std::map<QString, Layout> layouts = {
      {"L01", fixed(248)},
      {"L01A", rowsOf(1, 43)},
      {"H03", fixed(1 + 23)},
      {"H04", fixed(2)},
      {"H06", fixed(1 + 25)},
      {"UG4", fixed(28)},
      {"UG6", rowsOf(1, 2)},
      {"UG10", fixed(2)},
      {"UG12", fixed(24)},
      {"BI1", rowsOf(1, 17)},
      {"BI3", rowsOf(1, 19)},
      {"V01", rowsOf(1, 7)},
      {"RH1", rowsOf(1, 47)},
      {"OR1", rowsOf(1, 10)},
      {"OR2", [](const std::vector<int>& rows) { return 17 + 4 * rows.at(0); }},
      {"CP1", fixed(24)},
      {"CP3", fixed(1)},
      {"RA1", [](const std::vector<int>& rows) { return 22 + 14 * kEntry + 1 + kEntry * rows.at(1) + 1; }},
      {"RA2", fixed(kEntry)},
      {"RA10", fixed(14 * 8 + 15)},
      {"RA11", fixed(14 * 8)},
      {"RA12", [](const std::vector<int>& rows) { return 1 + 42 * rows.at(0) + 2; }},
      {"RA13", fixed(42)},
      {"PR3", fixed(14 * 4)},
      {"RA16", fixed(kResults + 1 + kBetting + 5 + 17)},
      {"RA17", fixed(kResults + kBetting + 1)},
      {"RA18", fixed(kResults + 1 + kBetting + 1 + 10)},
      {"RA19", fixed(kResults + 1 + kBetting + 1 + 8)},
  };
  return layouts;
}

// The rows of each list of a reply.
std::vector<int> Rows(const samples::Fields& fields) {
  std::vector<int> rows;
  for (const samples::Field& f : fields) {
    if (f.list < 0) continue;
    if (rows.size() <= static_cast<size_t>(f.list)) rows.resize(static_cast<size_t>(f.list) + 1);
    rows[static_cast<size_t>(f.list)] = std::max(rows[static_cast<size_t>(f.list)], f.row + 1);
  }
  return rows;
}

// Each sample holds as many fields as its reply's layout gives, in both its versions.
TEST(WholeReplySamples, HoldTheFieldsTheirLayoutGives) {
  for (const samples::Sample& s : samples::All()) {
    const auto layout = Layouts().find(s.code);
    if (layout == Layouts().end()) continue;
    for (const int version : {0, 1}) {
      const samples::Fields fields = s.reply(version);
      EXPECT_EQ(static_cast<int>(fields.size()), layout->second(Rows(fields))) << s.name << " version " << version;
    }
  }
}

// Every number field of every sample carries its kind, so that the junk it is tried with is what
// its kind forbids: no field is a number of no kind, and none holds a number as a plain text
// unless the client only shows it as sent.
TEST(WholeReplySamples, GiveEveryNumberItsKind) {
  for (const samples::Sample& s : samples::All())
    for (const int version : {0, 1}) {
      const samples::Fields fields = s.reply(version);
      QStringList unkinded;
      for (size_t i = 0; i < fields.size(); ++i) {
        const samples::Field& f = fields[i];
        const bool plain = f.kind == samples::Kind::Text && !f.asSent && ExactNumber(f.text);
        if (f.kind == samples::Kind::Number || plain) unkinded << QString("%1 (\"%2\")").arg(i + 1).arg(f.text);
      }
      EXPECT_TRUE(unkinded.isEmpty()) << s.name << " version " << version << ": numbers of no kind in fields "
                                      << unkinded.join(", ").toStdString();
    }
}

template <typename T>
T At(const std::map<QString, T>& map, const QString& key, const T& none = {}) {
  const auto it = map.find(key);
  return it == map.end() ? none : it->second;
}

// What an earlier reply about another subject left where the whole reply
// writes: each value and row it showed that neither the windows opened without
// it nor the whole reply show.
Picture EarlierSubject(const Picture& without, const Picture& before, const Picture& whole) {
  Picture earlier;
  for (const auto& [key, value] : before.values)
    if (value != At(without.values, key) && value != At(whole.values, key)) earlier.values[key] = value;
  for (const auto& [key, rows] : before.lists)
    for (const QString& row : rows)
      if (!At(without.lists, key).contains(row) && !At(whole.lists, key).contains(row)) earlier.lists[key] << row;
  return earlier;
}

// Where a picture still shows what the earlier subject showed, and none of the
// whole replies it is judged by shows as well.
QStringList Kept(const Picture& earlier, const std::vector<Picture>& judges, const Picture& p) {
  const auto judged = [&](const QString& key, const QString& value, bool row) {
    return std::any_of(judges.begin(), judges.end(), [&](const Picture& judge) {
      return row ? At(judge.lists, key).contains(value) : At(judge.values, key) == value;
    });
  };
  QStringList kept;
  for (const auto& [key, value] : earlier.values)
    if (At(p.values, key) == value && !judged(key, value, false))
      kept << key + ": \"" + value + "\" kept from the earlier subject";
  for (const auto& [key, rows] : earlier.lists)
    for (const QString& row : At(p.lists, key))
      if (rows.contains(row) && !judged(key, row, true))
        kept << key + ": row \"" + row + "\" kept from the earlier subject";
  return kept;
}

// What "as it was" means once a reply has named another subject: where the
// earlier one showed something, what the reply shows when it is cut right
// after naming its own.
Picture Held(const Picture& before, const Picture& earlier, const Picture& emptied) {
  Picture held = before;
  for (const auto& [key, value] : earlier.values) held.values[key] = At(emptied.values, key, QStringLiteral("(none)"));
  for (const auto& [key, rows] : earlier.lists) held.lists[key] = At(emptied.lists, key);
  return held;
}

class WholeReplies : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override { Start(); }
  void TearDown() override { testsupport::EndClientTest(); }

  // The client logged in, with money, e-tickets and horses, and the windows
  // the reply writes into loaded and filled with what came before.
  void Start() {
    samples::StartLoggedIn(settings_.path());
    platform::SetModalScript([this](QWidget* window) {
      if (auto* box = qobject_cast<frmMsgBox*>(window)) {
        shown_ << box->lblMsg->text();
        box->cmdNo->Click();
      } else if (window == SendWaitBoxIfLoaded()) {
        // A wait is no picture of what a reply wrote (a window activated again may start one).
        const QPointer<QWidget> box(window);
        if (whileWaiting_) whileWaiting_();
        if (box) box->hide();
      } else {
        wholeproperty::AddWindow(modal_, window, "shown: ");
        window->hide();
      }
    });
    const samples::Sample& s = Sample();
    if (s.open) s.open();
    if (s.earlier && !withoutEarlier_) samples::DeliverEarlier(s);
    samples::SetMoney();
    samples::ShowState();
    shown_.clear();
    modal_ = {};
    start_ = State();
    startTime_ = platform::ProgramClock::Now();
    before_ = Now();
  }

  // Back at the start: the state and the clock as they were, and the windows
  // too, where showing the state gives them back, or opening them and the
  // earlier reply again; otherwise from the beginning.
  void Restart() {
    const auto back = [this] {
      State() = start_;
      platform::ProgramClock::UseManualTime(startTime_);
      samples::ShowState();
      shown_.clear();
      modal_ = {};
      return Now() == before_;
    };
    if (back()) return;
    if (Sample().open) Sample().open();
    if (Sample().earlier) samples::DeliverEarlier(Sample());
    if (back()) return;
    testsupport::EndClientTest();
    Start();
  }

  const samples::Sample& Sample() const { return SampleNamed(GetParam()); }

  // Where what the member is told of a broken reply differs from what it should be: for a reply
  // the member asked for, the failure text once when it was not read whole, as often as the
  // whole reply it shows the same as when it was (none, unless that one is refused), and what
  // the wait running out tells when it answered nothing; nothing of the kind for a reply nobody
  // asked for. meant: how often it should tell that it could not be read.
  QStringList Told(const Mutation& m, const QStringList& messages, qsizetype meant) {
    const qsizetype failures = messages.count(TransferFaultText());
    QStringList breaches;
    if (messages.contains(QString())) breaches << "an empty box is shown";
    if (!Sample().ask) {
      if (failures > 0 || (m.unanswered && !messages.isEmpty()))
        breaches << "a reply nobody asked for tells [" + messages.join("; ") + "]";
    } else if (m.unanswered) {
      if (messages != Unanswered().messages)
        breaches << "the member is told [" + messages.join("; ") + "], not [" + Unanswered().messages.join("; ") +
                        "] as when the wait runs out";
    } else if (failures != meant) {
      breaches << QString("the member is told it could not be read %1 times, not %2: [%3]")
                      .arg(failures)
                      .arg(meant)
                      .arg(messages.join("; "));
    }
    return breaches;
  }

  void Deliver(const samples::Fields& fields, const QString& cutInside = {}) {
    if (Sample().ask) Sample().ask();
    samples::Deliver(Sample().code, fields, cutInside);
  }

  // The client as the member sees it now, with the message boxes and the windows shown modally since the start.
  Picture Now() {
    AddBlocks(blocks_);
    Picture p = wholeproperty::TakePicture();
    p.messages = shown_;
    p.values.insert(modal_.values.begin(), modal_.values.end());
    p.lists.insert(modal_.lists.begin(), modal_.lists.end());
    return p;
  }

  // What a delivery leaves, from the state it started in.
  Picture After(const samples::Fields& fields, const QString& cutInside = {}) {
    Restart();
    Deliver(fields, cutInside);
    return Now();
  }

  // What the request's wait running out leaves: nothing of the reply, and the member told it failed.
  const Picture& Unanswered() {
    if (!unanswered_) {
      Restart();
      if (Sample().ask) Sample().ask();
      EndWaitUnanswered(0);
      unanswered_ = Now();
    }
    return *unanswered_;
  }

  // What a whole reply leaves, once for each reply.
  Picture Judge(const samples::Fields& fields) {
    QString key;
    for (const samples::Field& f : fields) key += f.text + '\x1f';
    const auto known = judged_.find(key);
    if (known != judged_.end()) return known->second;
    return judged_[key] = After(fields);
  }

  // The windows opened without the earlier reply, and the client ended again.
  Picture WithoutEarlier() {
    withoutEarlier_ = true;
    Start();
    withoutEarlier_ = false;
    const Picture without = before_;
    testsupport::EndClientTest();
    return without;
  }

  QTemporaryDir settings_;
  // What happens while the wait box of a request is up.
  std::function<void()> whileWaiting_;
  bool withoutEarlier_ = false;
  QStringList shown_;
  Picture modal_;
  std::map<QString, Picture> judged_;
  std::optional<Picture> unanswered_;
  std::map<QString, QString> blocks_;
  ClientState start_;
  QDateTime startTime_;
  Picture before_;
};

TEST_P(WholeReplies, ABrokenReplyLeavesWhatItTouchesAsItWasOrWhole) {
  const samples::Sample& s = Sample();
  const samples::Fields whole = s.reply(1);
  const Picture before = before_;
  const Picture wholePicture = Judge(whole);
  ASSERT_NE(Differences(before, wholePicture), QStringList()) << "the whole reply changes nothing";
  testsupport::EndClientTest();
  // An earlier reply about another subject: once the reply names its own, what
  // the earlier one showed may neither stay nor be "as it was".
  const bool another = s.subjectAt >= 0;
  const Picture earlier = another ? EarlierSubject(WithoutEarlier(), before, wholePicture) : Picture();
  ASSERT_TRUE(!another || !earlier.values.empty() || !earlier.lists.empty())
      << "the earlier subject shows nothing that the whole reply does not";
  Start();
  ASSERT_EQ(Differences(before, before_), QStringList()) << "the start is not the same each time";
  // A reply whose request names its subject is about it once it answers at all.
  const auto named = [&](const samples::Fields& fields, bool unanswered) {
    if (s.NamedBeforeItsFields()) return another && !unanswered;
    const auto at = static_cast<size_t>(s.subjectAt);
    return another && fields.size() > at &&
           std::equal(fields.begin(), fields.begin() + s.subjectAt + 1, whole.begin(),
                      [](const samples::Field& a, const samples::Field& b) { return a.text == b.text; });
  };
  const Picture emptied = another ? Judge(samples::Fields(whole.begin(), whole.begin() + s.subjectAt + 1)) : Picture();
  const Picture held = another ? Held(before, earlier, emptied) : before;

  QStringList failed;
  for (const Mutation& m : Mutations(whole, s.spread, s.emptiedAt, s.code)) {
    std::vector<Picture> judges;
    for (const samples::Fields& judge : m.judges) judges.push_back(Judge(judge));
    if (m.unanswered && s.ask) judges.push_back(Unanswered());
    const std::optional<Picture> readsAs = m.readsAs ? std::optional(Judge(*m.readsAs)) : std::nullopt;
    const Picture broken = After(m.fields, m.cutInside);
    // Applied as a whole reply is when it shows what that one shows; then it tells what that one tells.
    // A reply cut short is whole only where it reads as one (a list cut at a row's end).
    const bool cut = m.fields.size() != whole.size() || !m.cutInside.isEmpty();
    qsizetype meant = 1;
    for (const Picture* as : {cut ? nullptr : &wholePicture, readsAs ? &*readsAs : nullptr})
      if (as && as->values == broken.values && as->lists == broken.lists) {
        meant = as->messages.count(TransferFaultText());
        break;
      }
    // What was done is told in its own words, once, whatever became of what it only shows.
    if (m.shownOnly) meant = wholePicture.messages.count(TransferFaultText());
    QStringList breaches;
    if (m.shownOnly && !m.unanswered && broken.messages != wholePicture.messages)
      breaches << "the member is told [" + broken.messages.join("; ") + "], not what the whole reply tells [" +
                      wholePicture.messages.join("; ") + "]";
    if (named(m.fields, m.unanswered)) {
      breaches += Kept(earlier, judges, broken);
      judges.push_back(emptied);
    }
    breaches += wholeproperty::Breaches(named(m.fields, m.unanswered) ? held : before, judges, broken, m.refused,
                                        blocks_, Rowwise(s.code));
    breaches += Told(m, broken.messages, meant);
    if (m.moneyRefused && (broken.values.at("money") != before.values.at("money") ||
                           broken.values.at("e-tickets") != before.values.at("e-tickets")))
      breaches << "money " + broken.values.at("money") + " and e-tickets " + broken.values.at("e-tickets") +
                      " taken from a field that is no number";
    // The next whole reply works as ever (a reply that adds is judged only after one that added nothing).
    shown_.clear();
    modal_ = {};
    // A start while its race runs changes nothing of it: the next start is the next race's, once the
    // race the broken one started has been left.
    if (s.code == "RA10" || s.code == "RA11") HorseRun().Unload();
    Deliver(whole);
    const Picture next = Now();
    if ((!s.adds || broken == before) && next != wholePicture)
      breaches << "the next whole reply then differs: " + Differences(wholePicture, next).join("; ");
    if (breaches.isEmpty()) continue;
    if (failed.size() < 5) ADD_FAILURE() << m.name.toStdString() << ":\n  " << breaches.join("\n  ").toStdString();
    failed << m.name;
  }
  EXPECT_TRUE(failed.isEmpty()) << failed.size()
                                << " broken replies break the rule: " << failed.join(", ").toStdString();
}

// The same broken replies, come when nobody asked for them (unasked, answered
// already, or of the server's own accord) while the member waits for another
// request: nothing is shown, and that wait goes on until it runs out, which
// the member is then told as ever.
TEST_P(WholeReplies, ABrokenReplyNobodyAskedForShowsNothingAndLeavesAnotherWaitRunning) {
  const samples::Sample& s = Sample();
  // The owned horses after a login come only on the login's connection while that login waits for
  // them: the main and lobby windows they open start waits of their own.
  if (s.code == "L01A") GTEST_SKIP() << "no other request waits while a login does";
  // A race start, however little of it reads, starts the race: the other wait is left as by its
  // "X", its request still waiting for its reply, and its running out is no longer told.
  const bool starts = s.code == "RA10" || s.code == "RA11";
  platform::Winsock other;
  bool pending = false;
  const auto waitOnOther = [&](const std::function<void()>& meanwhile) {
    bool running = false;
    whileWaiting_ = [&] {
      if (meanwhile) meanwhile();
      running = WaitUnderWay() && SendWaitBoxIfLoaded();
      pending = ReplyPendingOn(other);
      platform::ProgramClock::Advance(300 + kWaitTimeoutMs);
    };
    WaitForReply(other, {}, 300);
    whileWaiting_ = {};
    return running;
  };
  Restart();
  ASSERT_TRUE(waitOnOther({}));
  // What the wait running out tells.
  const QString timedOut = Text("送信エラー　　再試行してください！", "Receive data unsuccessful, try again !");
  ASSERT_TRUE(shown_.contains(timedOut)) << "the wait alone does not run out";
  QStringList failed;
  for (const Mutation& m : Mutations(s.reply(1), s.spread, s.emptiedAt, s.code)) {
    Restart();
    QStringList shownBefore;
    const bool running = waitOnOther([&] {
      samples::Deliver(s.code, m.fields, m.cutInside);
      shownBefore = shown_;
    });
    QStringList breaches;
    if (!shownBefore.isEmpty()) breaches << "shows [" + shownBefore.join("; ") + "]";
    const QStringList toldAfter = shown_.mid(shownBefore.size());
    if (starts) {
      if (running) breaches << "leaves the box of another wait over the race";
      if (!pending) breaches << "forgets the request of another wait";
      if (!toldAfter.isEmpty()) breaches << "the other wait then tells [" + toldAfter.join("; ") + "] over the race";
    } else {
      if (!running) breaches << "ends the wait of another request";
      if (!toldAfter.contains(timedOut))
        breaches << "the other wait then tells [" + toldAfter.join("; ") + "], not \"" + timedOut + "\"";
    }
    if (breaches.isEmpty()) continue;
    if (failed.size() < 5) ADD_FAILURE() << m.name.toStdString() << ":\n  " << breaches.join("\n  ").toStdString();
    failed << m.name;
  }
  EXPECT_TRUE(failed.isEmpty()) << failed.size() << " broken replies nobody asked for break the rule: "
                                << failed.join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Replies, WholeReplies, ::testing::ValuesIn(Names()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
