#pragma once
// What the stable tests share: the main-window harness (a logged-in paid
// member, a scripted fake server, every modal box scripted) with the horse,
// information and group servers pointed at the fake, the stable's replies
// installed, and owned horses made to measure.

#include <QListWidget>
#include <QPointer>
#include <QScrollBar>

#include "client/records/records_replies.h"
#include "client/stable/frm_born_horse.h"
#include "client/stable/frm_buy_horse.h"
#include "client/stable/frm_change_horse.h"
#include "client/stable/frm_horse_info.h"
#include "client/stable/frm_improve_horse.h"
#include "client/stable/frm_transfer_horse.h"
#include "client/stable/horse_replies.h"
#include "client/stable/install_stable.h"
#include "client/stable/stable_grid.h"
#include "common/display_names.h"
#include "tests/main/main_harness.h"
#include "tests/support/horse_wire.h"

namespace stabletest {

namespace C = marvane::StableGridColumns;
using testsupport::Body;

// A mature three-year-old middle-distance colt.
inline marvane::HorseRecord Horse(qint32 id, const QString& name, const QString& sex = "M", qint16 status = 2) {
  marvane::HorseRecord h;
  h.ID = id;
  h.Name = name;
  h.Sex = sex;
  h.Status = status;
  h.AgeUnits = 65;
  h.GrowthStatus = QString::fromUtf8("成長期");
  h.Point = 50;
  h.Class = 2;
  h.BodyWeight = 480;
  h.StartSpeed = 40;
  h.Cornering = 55;
  h.BreedingValue = 30;
  h.BasicSpeed = 190;
  h.MaxSpeed = 205;
  h.Stamina = 91;
  h.RunningStyle = 2;
  h.DistanceType = 3;
  h.Land1Aptitude = h.Land2Aptitude = 3;
  h.MinDistance = 1550;
  h.MaxDistance = 1700;
  h.BodyColor = 2;
  h.HeadGear = 3;
  h.Price = 1000;
  h.EarnedPrize = 501;
  h.TotalRecord = h.SeasonRecord = "00000000000000";
  h.Comment = QString::fromUtf8("よく走る");
  return h;
}

// The 23 fields of a new horse as the purchase and birth replies send them.
inline QStringList NewHorse(const QString& id, const QString& body = "3", const QString& headGear = "5") {
  return {id,    "0",   "0",  "40", "F",    "幼年期", "5", "480", "50", "50",     "0",   "546605",
          "205", "190", "95", "3",  "1750", "1550",   "5", "5",   body, headGear, "1000"};
}

class StableHarness : public maintest::MainHarness {
 protected:
  void SetUp() override {
    MainHarness::SetUp();
    marvane::InstallStable();
    marvane::InstallRecords();
    marvane::ServerDirectory& s = marvane::State().Servers;
    s.HorseServerHost = s.InfoServerHost = s.GroupServerHost = "127.0.0.1";
    s.HorseServerPort = s.InfoServerPort = s.GroupServerPort = server.Port();
    marvane::State().Member.UserCoin = 2;
    marvane::State().Member.UserSilk = 12;
    marvane::State().Member.MaxManagedHorses = 10;
    marvane::State().Member.LoginID = "taro";
    marvane::State().ActiveFormName = marvane::FormName::HorseInfo;
  }
  // Puts horses into slots (1-based) and counts them.
  void Own(const std::vector<std::pair<int, marvane::HorseRecord>>& horses) {
    marvane::HorseTable& t = marvane::State().OwnedHorses;
    t.Clear();
    for (const auto& [slot, horse] : horses) t.Horses[slot] = horse;
    t.HorseCount = static_cast<qint16>(horses.size());
  }

  // The stable as the main window's button opens it (shown, not modal, so the test drives it).
  marvane::frmHorseInfo* OpenStable() {
    marvane::frmHorseInfo* stable = marvane::HorseInfo().Get();
    stable->show();
    return stable;
  }

  // Runs action while the dialog of type T is up, then closes it.
  template <typename T>
  void WithDialog(const std::function<void(T*)>& action) {
    otherWindow = [action](QWidget* window) {
      if (auto* dialog = qobject_cast<T*>(window)) {
        // A reply may unload the dialog while the action waits for it.
        const QPointer<T> guard(dialog);
        action(dialog);
        if (guard && !guard->IsUnloaded()) guard->cmdExit->Click();
      }
    };
  }

  const marvane::HorseRecord* Slot(qint32 id) {
    const int slot = marvane::State().OwnedHorses.FindSlot(id);
    return slot ? &marvane::State().OwnedHorses.Horses[slot] : nullptr;
  }

  // The 43 fields of a horse in the order of a horse list.
  static QStringList WireFields(const marvane::HorseRecord& horse) { return testsupport::HorseWireTexts(horse); }

  QStringList Requests(const QString& code) const {
    QStringList found;
    for (const QString& r : server.Requests())
      if (r.startsWith(code + marvane::FieldTerminator)) found << r;
    return found;
  }
};

}  // namespace stabletest
