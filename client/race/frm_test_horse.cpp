/*
 * Builds the test-run window on RaceChoiceWindow and turns its choices into an OfflineRace. The
 * constructor fills the class, distance and surface lists with a code in each item's data, and
 * lists the member's horses by ID. It then ties the confirm button to all four lists having a
 * choice. AllChosen and Choices both look the chosen horse up again in the owned-horse table by
 * ID, so a horse gone since it was listed counts as no choice.
 */
#include "client/race/frm_test_horse.h"

#include "client/state/client_state.h"
#include "client/state/horse_table.h"
#include "client/state/member_record.h"
#include "common/numbers.h"
#include "common/selection.h"
#include "common/texts.h"
#include "platform/modal.h"

namespace marvane {

namespace {

void AddEntry(QListWidget* list, const QString& text, int data) {
  auto* item = new QListWidgetItem(text, list);
  // The code is kept under Qt::UserRole, apart from the text shown, so a list sorted by text still
  // yields the right code.
  item->setData(Qt::UserRole, data);
}

QListWidget* MakeList(QWidget* parent, const QRect& place) {
  auto* list = new QListWidget(parent);
  list->setGeometry(place);
  list->setStyleSheet(QStringLiteral("background: white; color: black"));
  return list;
}

}  // namespace

platform::FormHolder<frmTestHorse>& TestHorse() {
  static platform::FormHolder<frmTestHorse> holder;
  return holder;
}

void ShowTestHorse() { platform::ShowModal(TestHorse().Get()); }

frmTestHorse::frmTestHorse() : RaceChoiceWindow(RaceWindowMode::TestHorse, QStringLiteral("トレセン"), {470, 300}) {
  // The wait cursor stays while the lists and the owned horses are filled, and unsetCursor at the
  // end restores it.
  setCursor(Qt::WaitCursor);
  lblRunningMethod = CaptionLabel(this, QRect(10, 10, 60, 22), "脚質");
  cboRunningMethod->setGeometry(70, 10, 120, 22);
  CaptionLabel(this, QRect(10, 40, 60, 22), "馬番");
  cboHorseNo->setGeometry(70, 40, 120, 22);
  CaptionLabel(this, QRect(10, 70, 60, 20), "コース");
  lstLand = MakeList(this, QRect(10, 90, 60, 40));
  CaptionLabel(this, QRect(80, 70, 60, 20), "クラス");
  lstClass = MakeList(this, QRect(80, 90, 80, 150));
  CaptionLabel(this, QRect(170, 70, 60, 20), "距離");
  lstDistance = MakeList(this, QRect(170, 90, 70, 150));
  lstHorse = MakeList(this, QRect(250, 10, 210, 230));
  lstHorse->setSortingEnabled(true);
  cmdConfirm->setGeometry(140, 262, 89, 25);
  cmdExit->setGeometry(240, 262, 89, 25);

  // Codes do not follow display order: GⅠ..GⅢ carry 8..6 and A..C2 carry 1..5.
  const std::pair<const char*, int> classes[] = {{"GⅠ", 8},       {"GⅡ", 7},       {"GⅢ", 6},       {"Aクラス", 1},
                                                 {"B1クラス", 2}, {"B2クラス", 3}, {"C1クラス", 4}, {"C2クラス", 5}};
  for (const auto& [name, code] : classes) AddEntry(lstClass, QString::fromUtf8(name), code);
  lstClass->setCurrentRow(0);
  // Paid members get 1000..2400 m in 200 m steps, which is eight entries; others get 1000..1400,
  // which is three.
  const int lastMetres = State().Member.PaidMember == 1 ? 2400 : 1400;
  for (int metres = 1000; metres <= lastMetres; metres += 200)
    AddEntry(lstDistance, QString::number(metres) + QStringLiteral("M"), metres);
  lstDistance->setCurrentRow(0);
  AddEntry(lstLand, QStringLiteral("芝"), 1);
  lstLand->setCurrentRow(0);
  ListHorses();
  // With no horse to list, the confirm button is hidden.
  if (lstHorse->count() == 0)
    cmdConfirm->hide();
  else
    lstHorse->setCurrentRow(0);
  // A ctrl+click takes a list's selection away: the start waits until each list has its choice again.
  EnableWhileChosen(cmdConfirm, {lstLand, lstClass, lstDistance, lstHorse});
  unsetCursor();
}

namespace {

// The slot of the horse the list's chosen entry shows, 0 when none is chosen or the member no
// longer owns it (sold or transferred since the list was made).
int ChosenSlot(const QListWidget* list) { return State().OwnedHorses.FindSlot(ChosenData(list).value_or(0)); }

}  // namespace

void frmTestHorse::ListHorses() {
  // The key is taken before clear() empties the list. Because the list sorts by text, the same
  // horse may land on another row, so the choice is restored by key.
  const QVariant chosen = ChosenKey(lstHorse);
  lstHorse->clear();
  for (int slot = 1; slot <= kHorseSlots; ++slot) {
    const HorseRecord& horse = State().OwnedHorses.Horses[slot];
    // Slots with an ID of 0 or less hold no horse and are skipped.
    if (horse.ID <= 0) continue;
    const QString name = horse.Name.isEmpty() ? Text("新馬", "New horse") : horse.Name;
    AddEntry(lstHorse, name + QStringLiteral("  (") + QString::number(horse.Point) + QStringLiteral(")"), horse.ID);
  }
  ChooseKey(lstHorse, chosen);
}

bool frmTestHorse::AllChosen() const {
  // The horse must still be in the owned-horse table, not merely selected in the list.
  return ChosenSlot(lstHorse) > 0 && ChosenRow(lstClass) >= 0 && ChosenRow(lstDistance) >= 0 && ChosenRow(lstLand) >= 0;
}

OfflineRace frmTestHorse::Choices() const {
  OfflineRace offline = BaseChoices();
  // Each field is replaced only when its list has a choice; otherwise the value from BaseChoices
  // stands.
  if (const auto raceClass = ChosenData(lstClass)) offline.raceClass = static_cast<qint16>(*raceClass);
  if (const auto metres = ChosenData(lstDistance)) offline.metres = *metres;
  if (const auto land = ChosenData(lstLand)) offline.land = static_cast<qint16>(*land);
  if (const int slot = ChosenSlot(lstHorse)) {
    qint32 ownerNo = 0;
    // A user number that ToInt32 cannot convert leaves the owner number at 0 instead of stopping
    // the race setup.
    try {
      ownerNo = ToInt32(State().Member.UserNo);
    } catch (const RunTimeError&) {
    }
    offline.horse = StableHorse(State().OwnedHorses.Horses[slot], ownerNo, State().Member.UserName);
  }
  return offline;
}

}  // namespace marvane
