#pragma once
// What a reply leaves behind, and the rule every reply keeps: a reply cut
// short or with a field that is no number leaves each amount, record, list and
// text it touches either as it was or as the whole reply makes it, never a
// row that is half one and half the other, and never an amount read from the
// leading digits of a field.
//
// A picture holds the member's money and e-tickets with the rest of the member
// record, the owned horses (one row per horse), the race card, runner, result
// and progress tables, the riders' phrases and the betting board, the lobby, practice-course and
// other-lobby lists, what the windows' menus act on (the member behind each
// name, the own runner, a waiting room's kind and its leave, another lobby's
// race's entrants and free place), and the texts of every loaded window: each
// label (with the picture it draws), text box and combo box one value, each
// grid and list widget one list of rows.
// The caller adds the texts of the message boxes shown.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextEdit>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "client/main/betting_board.h"
#include "client/main/frm_main_scr.h"
#include "client/race_entry/frm_other_race.h"
#include "client/race_entry/frm_pre_run.h"
#include "client/race_entry/frm_racing_info.h"
#include "client/race_entry/frm_wait_racing.h"
#include "client/state/client_state.h"
#include "client/state/lobby_members.h"
#include "common/msg_box.h"
#include "platform/form.h"
#include "platform/grid.h"

namespace wholeproperty {

struct Picture {
  std::map<QString, QString> values;     // one text per key
  std::map<QString, QStringList> lists;  // one text per row
  QStringList messages;                  // message boxes shown, in order
  bool operator==(const Picture&) const = default;
};

namespace detail {

inline QString Cell(const QString& text) { return text; }
inline QString Cell(const std::string& text) { return QString::fromStdString(text); }
inline QString Cell(double value) { return QString::number(value, 'g', 17); }
template <typename T>
requires std::is_integral_v<T> QString Cell(T value) { return QString::number(value); }
template <typename T, std::size_t N>
QString Cell(const std::array<T, N>& values) {
  QStringList cells;
  for (const T& value : values) cells << Cell(value);
  return cells.join(',');
}

// One row: its cells in order.
template <typename... T>
QString Row(const T&... cells) {
  return QStringList{Cell(cells)...}.join(QStringLiteral(" | "));
}

inline QString HorseRow(int slot, const marvane::HorseRecord& h) {
  QStringList cells{QString::number(slot)};
  for (const marvane::HorseField& field : marvane::HorseWireFields())
    std::visit([&](auto member) { cells << Cell(h.*member); }, field);
  return cells.join(QStringLiteral(" | "));
}

inline QString EntryRow(const marvane::race::RunnerRecord& e) {
  return Row(e.OwnerNo, e.OwnerHost, e.OwnerName, e.ControllerNo, e.ControllerName, e.JockeyPoint, e.OwnerCupWins,
             e.OwnerG1Wins, e.OwnerG2Wins, e.OwnerG3Wins, e.OwnerWins, e.OwnerGroupName, e.HorseName, e.RunningStyle,
             e.CarriedWeight, e.RaceTipText, e.RecentResults, e.TotalRecord, e.TotalUnplaced, e.SeasonRecord,
             e.SeasonUnplaced, e.EntryState);
}

inline QString StartRow(const marvane::race::RunnerRecord& e) {
  return Row(e.GateNo, e.Position, e.Lane, e.Frame, e.HRIndex, e.HAIndex, e.HCIndex, e.CHIndex, e.SpeedLevels, e.Speed,
             e.StaminaMax, e.Stamina);
}

inline void AddState(Picture& p) {
  using namespace marvane;
  const ClientState& s = State();
  const MemberRecord& m = s.Member;
  p.values["money"] = Cell(m.UserMoney);
  p.values["e-tickets"] = Cell(m.UserCoin);
  p.values["member"] = Row(m.UserNo, m.UserName, m.PaidMember, m.UserGrade, m.UserSilk, m.MaxManagedHorses);
  p.values["member group"] = Row(m.UserGroupNo, m.UserGroupName, m.UserGroupRole, s.Group.GroupFund);
  p.values["member results"] = Row(m.UserG1Wins, m.UserG2Wins, m.UserG3Wins, m.UserJockeyPoint, m.UserFirsts,
                                   m.UserSeconds, m.UserThirds, m.UserFourths, m.UserUnplaced);
  p.values["horse count"] = Cell(s.OwnedHorses.HorseCount);
  QStringList& horses = p.lists["horses"];
  for (int slot = 1; slot <= kHorseSlots; ++slot)
    if (s.OwnedHorses.Horses[slot].ID != 0) horses << HorseRow(slot, s.OwnedHorses.Horses[slot]);

  const race::RaceState& run = HeldRace().Race;
  const RaceCardHeader& h = s.Card.Header;
  p.values["race card"] =
      Row(run.RacecourseNo, h.RaceNo, h.RaceDesc, run.RaceClass, HeldRace().RaceClassMark, h.RacePointFrom,
          h.RacePointTo, run.RaceDistance, run.CourseType, run.RaceLand, h.ApplyFee, h.RaceStartTime, h.RecordTime,
          h.RecordSectionTimes, h.StandardTime, h.RecordHorseName, h.RecordUserName);
  QStringList& runners = p.lists["runners"];
  QStringList& results = p.lists["results"];
  // The runners' steps and the own runner's speed and stamina are two blocks of a progress message.
  QStringList& progress = p.lists["progress"];
  QStringList& ownProgress = p.lists["own progress"];
  QStringList& phrases = p.lists["phrases"];
  const RaceProgressQueues& q = HeldRace().Queues;
  const RaceResultRecord& r = HeldRace().Result;
  for (int i = 1; i <= race::kRunnerCount; ++i) {
    runners << Row(i) + " | " + EntryRow(run.Runners[i]) + " | " + StartRow(run.Runners[i]);
    results << Row(i, run.FinishOrder[static_cast<size_t>(i)], r.ResultRunTimes[static_cast<size_t>(i)],
                   r.ResultMargins[static_cast<size_t>(i)], r.ResultWinOdds[static_cast<size_t>(i)]);
    const auto at = static_cast<size_t>(i);
    progress << Row(i, q.PositionQueues[at], q.LaneQueues[at], q.FrameQueues[at]);
    ownProgress << Row(i, q.SpeedQueues[at], q.StaminaQueues[at]);
    phrases << Row(i, HeldRace().View.Runners[at].ChatText);
  }
  // Whom the race's menus and keys act for: the own runner and the runner followed.
  p.values["own runner"] = Row(HeldRace().OwnGateNo, HeldRace().FollowRunner);
  // Where a waiting room's leave and comments go: its kind, and the leave it sends.
  if (const frmWaitRacing* room = WaitRacing().IfLoaded())
    p.values["waiting room"] = Row(QString(room->Practice ? "practice" : "live"), LeaveRequest(room->Practice));
  // What an entry into another lobby's race goes by: each entrant's horse and owner behind the names
  // shown, the first free place and the member's own entry.
  if (const frmOtherRace* other = OtherRace().IfLoaded()) {
    QStringList& entrants = p.lists["other race entrants"];
    for (int row = 1; row <= kOtherRaceRows; ++row) entrants << Row(row, other->HorseTag[row], other->UserTag[row]);
    p.values["other race places"] =
        Row(other->FreeRow(kOtherRaceRows), other->FreeRow(kOtherRaceStarters), other->OwnRow(kOtherRaceRows));
    // The detail of the race the window shows: the fee its entry is charged.
    const OtherRaceDetail& d = other->Detail;
    p.values["other race"] =
        Row(d.Race.RacecourseNo, d.Race.RaceNo, d.RaceDesc, d.RaceDistance, d.CourseType, d.RaceLand, d.TotalPrize,
            d.FirstPrize, d.SecondPrize, d.ThirdPrize, d.FourthPrize, d.FifthPrize, d.ApplyFee, d.RaceExtraText);
  }
  // The card the race card window shows and acts on: its racecourse chosen, its race, its starters
  // and its reserves.
  const frmRacingInfo* cardWindow = RacingInfo().IfLoaded();
  const ShownCard c = cardWindow ? cardWindow->Card : ShownCard{};
  p.values["card shown"] =
      Row(cardWindow ? cardWindow->SelectedRacecourseNo : 0, c.RacecourseNo, c.Header.RaceNo, c.Header.RaceDesc,
          c.RaceClass, c.RaceClassMark, c.Header.RacePointFrom, c.Header.RacePointTo, c.Header.ApplyFee,
          c.Header.RaceStartTime, c.Header.RecordTime, c.Header.RecordSectionTimes, c.Header.StandardTime,
          c.Header.RecordHorseName, c.Header.RecordUserName);
  QStringList& starters = p.lists["card starters"];
  for (int i = 1; i <= race::kRunnerCount; ++i) starters << Row(i) + " | " + EntryRow(c.Starters[i]);
  QStringList& reserves = p.lists["reserves"];
  for (int i = 1; i <= kReserveCount; ++i) reserves << Row(i) + " | " + EntryRow(c.Reserves[i]);
  // The prize shows what was paid, apart from the class record it comes with.
  p.values["prize"] = Cell(r.ResultPrize);
  p.values["result"] = Row(r.ResultOldClass, r.ResultOldPoint, r.ResultNewClass, r.ResultNewPoint, r.ResultRecordKind);
  p.values["payouts"] = Row(r.ResultTotalWinBet, r.ResultTotalPlaceBet, r.ResultTotalQBet, r.ResultWinPay,
                            r.ResultPlacePay, r.ResultQFirst, r.ResultQSecond, r.ResultQPay);

  const frmMainScr* mainWindow = MainScr().IfLoaded();
  const BetRace b = mainWindow ? mainWindow->board->Race : BetRace{};
  p.values["board"] = Row(b.RaceNo, b.RaceClass, b.RaceClassMark, b.RaceDesc, b.RaceDistance, b.CourseType, b.RaceLand,
                          b.RaceStartTime);
  if (const frmPreRun* practice = PreRun().IfLoaded()) {
    QStringList& courses = p.lists["practice courses"];
    for (const PracticeCourseRow& row : practice->Courses) courses << Row(row);
  }
  p.values["lobby"] = Row(LobbyMembers().LobbyId(), LobbyMembers().LobbyName());
  QStringList& members = p.lists["lobby members"];
  for (const LobbyMember& member : LobbyMembers().Members())
    members << Row(member.Name, member.Address, member.ListNo, member.MemberNo);
}

}  // namespace detail

inline QString PictureOf(const QLabel* label) {
  if (label->pixmap().isNull()) return {};
  const QImage image = label->pixmap().toImage();
  return QStringLiteral(" (picture %1)").arg(qHashBits(image.constBits(), static_cast<size_t>(image.sizeInBytes())));
}

// Every text the window shows, its keys beginning with the prefix: the key of
// a control is its path of class names and places among its siblings of the
// same class, so that controls a window adds later do not move the keys of
// those it had. A window shown modally and closed again is added when it is
// up, with its own prefix.
inline void AddWindow(Picture& p, QWidget* window, const QString& prefix = {}) {
  const QString name = prefix + QString::fromLatin1(window->metaObject()->className());
  p.values[name] = QStringLiteral("loaded");
  const auto walk = [&](auto& self, QObject* parent, const QString& path) -> void {
    std::map<QByteArray, int> seen;
    for (QObject* child : parent->children()) {
      auto* widget = qobject_cast<QWidget*>(child);
      if (!widget || widget->isWindow()) continue;
      const QByteArray kind = widget->metaObject()->className();
      const QString key = path + '/' + QString::fromLatin1(kind) + '#' + QString::number(seen[kind]++);
      const QString shown = widget->isVisibleTo(window) ? QString() : QStringLiteral("(hidden) ");
      // What a click or a menu reads behind the text shown.
      if (const QVariant tag = widget->property("Tag"); tag.isValid()) p.values[key + " tag"] = tag.toString();
      if (auto* grid = qobject_cast<platform::Grid*>(widget)) {
        QStringList& rows = p.lists[key];
        for (int row = 0; row < grid->Rows(); ++row) {
          QStringList cells;
          for (int col = 0; col < grid->Cols(); ++col) cells << grid->TextMatrix(row, col);
          rows << cells.join(QStringLiteral(" | "));
        }
        continue;
      }
      if (auto* list = qobject_cast<QListWidget*>(widget)) {
        QStringList& rows = p.lists[key];
        for (int row = 0; row < list->count(); ++row) {
          const QVariant data = list->item(row)->data(Qt::UserRole);
          rows << list->item(row)->text() + (data.isValid() ? " | " + data.toString() : QString());
        }
        continue;
      }
      if (auto* label = qobject_cast<QLabel*>(widget)) {
        // A picture (a badge, silks, a mark) counts by what it draws.
        p.values[key] = shown + label->text() + PictureOf(label);
      } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        p.values[key] = shown + edit->text();
      } else if (auto* text = qobject_cast<QTextEdit*>(widget)) {
        p.values[key] = shown + text->toPlainText();
        continue;
      } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        p.values[key] = shown + plain->toPlainText();
        continue;
      } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
        p.values[key] = shown + combo->currentText() + " of " + items.join(',');
        continue;
      } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        p.values[key] = shown + button->text() + (button->isChecked() ? " (on)" : "");
      }
      self(self, widget, key);
    }
  };
  walk(walk, window, name);
}

// The key AddWindow gives a control of a loaded window.
inline QString KeyOf(const QWidget* control) {
  if (control->isWindow()) return QString::fromLatin1(control->metaObject()->className());
  const QWidget* parent = control->parentWidget();
  const QByteArray kind = control->metaObject()->className();
  int place = 0;
  for (const QObject* child : parent->children()) {
    if (child == control) break;
    const auto* widget = qobject_cast<const QWidget*>(child);
    if (widget && !widget->isWindow() && widget->metaObject()->className() == kind) ++place;
  }
  return KeyOf(parent) + '/' + QString::fromLatin1(kind) + '#' + QString::number(place);
}

// The client as it stands: its state and every loaded window but the message and wait boxes.
inline Picture TakePicture() {
  Picture p;
  detail::AddState(p);
  for (QWidget* window : QApplication::topLevelWidgets()) {
    auto* form = dynamic_cast<platform::Form*>(window);
    if (!form || form->IsUnloaded() || qobject_cast<marvane::frmMsgBox*>(window)) continue;
    if (window->metaObject()->className() == QByteArrayLiteral("marvane::frmSendWaitBox")) continue;
    AddWindow(p, window);
  }
  return p;
}

// A message's text with every number in it replaced by "#".
inline QString Shape(const QString& text) {
  static const QRegularExpression number(QStringLiteral("[0-9][0-9,.]*"));
  return QString(text).replace(number, QStringLiteral("#"));
}

inline QStringList Numbers(const QString& text) {
  static const QRegularExpression number(QStringLiteral("[0-9][0-9,.]*"));
  QStringList found;
  for (auto it = number.globalMatch(text); it.hasNext();) found << it.next().captured();
  return found;
}

// The window or block a key of a picture belongs to, judged as one: a
// window's keys begin with its class name (and "shown: " for a window shown
// modally). Each key of the state is a block of its own, but a race's header
// and its fourteen runners cross-refer and are one, and so are the card shown
// with its starters and reserves.
inline QString GroupOf(const QString& key, const std::map<QString, QString>& blocks = {}) {
  static const QString shownPrefix = QStringLiteral("shown: ");
  const QString unshown = key.startsWith(shownPrefix) ? key.mid(shownPrefix.size()) : key;
  if (const auto block = blocks.find(unshown); block != blocks.end())
    return key.left(key.size() - unshown.size()) + block->second;
  const qsizetype slash = key.indexOf(QLatin1Char('/'));
  if (slash >= 0) return key.left(slash);
  if (key == QLatin1String("runners")) return QStringLiteral("race card");
  if (key == QLatin1String("card starters") || key == QLatin1String("reserves")) return QStringLiteral("card shown");
  return key;
}

namespace detail {

inline const QString& None() {
  static const QString none = QStringLiteral("(none)");
  return none;
}

// A window shown modally during the reply was not up before it; if it was
// loaded, what it showed then is what it showed as it was.
inline QString Unshown(const QString& key) {
  static const QString shownPrefix = QStringLiteral("shown: ");
  return key.startsWith(shownPrefix) ? key.mid(shownPrefix.size()) : key;
}

inline QString ValueOf(const Picture& p, const QString& key) {
  const auto it = p.values.find(key);
  return it == p.values.end() ? None() : it->second;
}

inline QString ValueBefore(const Picture& before, const QString& key) {
  const auto it = before.values.find(key);
  return it != before.values.end() ? it->second : ValueOf(before, Unshown(key));
}

inline const QStringList* RowsOf(const Picture& p, const QString& key) {
  const auto it = p.lists.find(key);
  return it == p.lists.end() ? nullptr : &it->second;
}

inline const QStringList* RowsBefore(const Picture& before, const QString& key) {
  const QStringList* rows = RowsOf(before, key);
  return rows ? rows : RowsOf(before, Unshown(key));
}

inline QString Shown(const QStringList* rows) {
  return rows ? QStringLiteral("[") + rows->join(QStringLiteral("; ")) + QStringLiteral("]") : None();
}

inline bool IsRefused(const QString& key, const QStringList& refused) {
  return std::any_of(refused.begin(), refused.end(), [&](const QString& name) { return key.startsWith(name); });
}

// A message the whole reply shows may show an amount as 0 (none was applied), never another number.
inline QStringList MessageBreaches(const Picture& before, const std::vector<Picture>& wholes, const Picture& after) {
  QStringList breaches;
  QStringList shownWhole;
  for (const Picture& whole : wholes) shownWhole += whole.messages;
  for (const QString& message : after.messages) {
    if (before.messages.contains(message) || shownWhole.contains(message)) continue;
    for (const QString& shown : shownWhole) {
      if (Shape(shown) != Shape(message)) continue;
      const QStringList got = Numbers(message), meant = Numbers(shown);
      for (qsizetype i = 0; i < got.size() && i < meant.size(); ++i)
        if (got[i] != meant[i] && got[i] != QLatin1String("0"))
          breaches << QStringLiteral("message \"%1\" shows %2 where the whole reply shows %3 (or 0 when none applied)")
                          .arg(message, got[i], meant[i]);
    }
  }
  return breaches;
}

// Each row of a list a row of before (was) or of one of the whole pictures.
inline QStringList ListRowBreaches(const QString& key, const QStringList& now, const QStringList* was,
                                   const std::vector<Picture>& wholes) {
  QStringList breaches;
  for (const QString& row : now) {
    const bool whole = std::any_of(wholes.begin(), wholes.end(), [&](const Picture& p) {
      const QStringList* rows = RowsOf(p, key);
      return rows && rows->contains(row);
    });
    if (!(was && was->contains(row)) && !whole)
      breaches << QStringLiteral("%1: row \"%2\" is no row of before nor of the whole reply").arg(key, row);
  }
  return breaches;
}

}  // namespace detail

// Where the picture after a reply that was cut short or made junk breaks the
// rule, against the picture before it and those the whole reply may give (a
// whole reply with "0" for an empty number, a list with only its first rows or
// without the row made junk, a race emptied): each window, and each block of
// the state (GroupOf), shows as a whole what it showed before or what one of
// those replies makes it, never some of one and some of another. A list whose
// name begins with one of refused must stay as it was (the count that drives
// it was no number), the rest of its window judged as above. Blocks names the
// controls that show a block of their own beside the rest of their window
// (key, block); the rows of a list named in rowwise are each a block of their
// own, each a row of before or of one of the whole replies. Empty when the
// rule holds.
inline QStringList Breaches(const Picture& before, const std::vector<Picture>& wholes, const Picture& after,
                            const QStringList& refused = {}, const std::map<QString, QString>& blocks = {},
                            const QStringList& rowwise = {}) {
  using namespace detail;
  QStringList breaches;
  // Each group's keys, of values and of lists, from every picture.
  std::map<QString, std::pair<std::set<QString>, std::set<QString>>> groups;
  const auto collect = [&](const Picture& p) {
    for (const auto& [key, value] : p.values) groups[GroupOf(key, blocks)].first.insert(key);
    for (const auto& [key, rows] : p.lists)
      if (!IsRefused(key, refused) && !rowwise.contains(key)) groups[GroupOf(key, blocks)].second.insert(key);
  };
  collect(before);
  collect(after);
  for (const Picture& whole : wholes) collect(whole);

  for (const auto& [group, keys] : groups) {
    const std::set<QString>& values = keys.first;
    const std::set<QString>& lists = keys.second;
    // The keys where the group differs from before (candidate -1) or from whole reply c.
    const auto differences = [&](int c) {
      QStringList out;
      for (const QString& key : values) {
        const QString would = c < 0 ? ValueBefore(before, key) : ValueOf(wholes[static_cast<size_t>(c)], key);
        const QString now = ValueOf(after, key);
        if (now != would) out << QStringLiteral("%1: \"%2\" where it would show \"%3\"").arg(key, now, would);
      }
      for (const QString& key : lists) {
        const QStringList* would = c < 0 ? RowsBefore(before, key) : RowsOf(wholes[static_cast<size_t>(c)], key);
        const QStringList* now = RowsOf(after, key);
        if ((now ? *now : QStringList()) != (would ? *would : QStringList()) || !now != !would)
          out << QStringLiteral("%1: %2 where it would show %3").arg(key, Shown(now), Shown(would));
      }
      return out;
    };
    QStringList nearest = differences(-1);
    int nearestFrom = -1;
    for (int c = 0; c < static_cast<int>(wholes.size()) && !nearest.isEmpty(); ++c) {
      const QStringList d = differences(c);
      if (d.size() < nearest.size()) {
        nearest = d;
        nearestFrom = c;
      }
    }
    if (nearest.isEmpty()) continue;
    breaches << QStringLiteral(
                    "%1 shows neither what it showed before nor what one whole reply makes it; against %2: %3")
                    .arg(group,
                         nearestFrom < 0 ? QStringLiteral("before") : QStringLiteral("whole reply %1").arg(nearestFrom),
                         nearest.mid(0, 4).join(QStringLiteral("; ")) +
                             (nearest.size() > 4 ? QStringLiteral("; ...") : QString()));
  }
  for (const auto& [key, now] : after.lists) {
    const QStringList* was = RowsBefore(before, key);
    if (IsRefused(key, refused) && now != (was ? *was : QStringList()))
      breaches << QStringLiteral("%1: a refused list changed from %2 to %3").arg(key, Shown(was), Shown(&now));
    if (rowwise.contains(key)) breaches += ListRowBreaches(key, now, was, wholes);
  }
  return breaches + MessageBreaches(before, wholes, after);
}

// As Breaches, for a caller that does not know the reply's layout: each value
// as before or as one of the whole pictures, each row of a list a row of
// before or of one of them.
inline QStringList RowBreaches(const Picture& before, const std::vector<Picture>& wholes, const Picture& after) {
  using namespace detail;
  QStringList breaches;
  std::set<QString> keys;
  for (const auto& [key, value] : before.values) keys.insert(key);
  for (const auto& [key, value] : after.values) keys.insert(key);
  for (const Picture& whole : wholes)
    for (const auto& [key, value] : whole.values) keys.insert(key);
  for (const QString& key : keys) {
    const QString now = ValueOf(after, key);
    const QString was = ValueBefore(before, key);
    QStringList would;
    for (const Picture& whole : wholes) would << ValueOf(whole, key);
    if (now != was && !would.contains(now))
      breaches << QStringLiteral("%1: \"%2\", neither \"%3\" as before nor \"%4\" as the whole reply makes it")
                      .arg(key, now, was, would.join(QStringLiteral("\" or \"")));
  }
  for (const auto& [key, now] : after.lists) breaches += ListRowBreaches(key, now, RowsBefore(before, key), wholes);
  return breaches + MessageBreaches(before, wholes, after);
}

}  // namespace wholeproperty
