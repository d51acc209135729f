#pragma once
// What the race-window tests share: the dispatcher installed, the test clock,
// sounds recorded, modal windows scripted, the race session and the
// member's records fresh, and every race window closed afterwards.

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>

#include "client/dispatch/dispatch.h"
#include "client/dispatch/receive.h"
#include "client/dispatch/received_message.h"
#include "client/dispatch/send_wait_box.h"
#include "client/login/frm_login_scr.h"
#include "client/main/frm_main_scr.h"
#include "client/main/frm_member_list.h"
#include "client/program/install_client.h"
#include "client/race/frm_horse_run.h"
#include "client/race/frm_one_play.h"
#include "client/race/frm_result_box.h"
#include "client/race/frm_test_horse.h"
#include "client/race/race_view_sync.h"
#include "client/race/replay.h"
#include "client/settings/settings_files.h"
#include "client/shared/end_program.h"
#include "client/shared/race_connections.h"
#include "client/state/client_state.h"
#include "client/state/horse_table.h"
#include "client/state/member_record.h"
#include "client/state/server_directory.h"
#include "common/display_names.h"
#include "common/entry_colors.h"
#include "common/framing.h"
#include "common/texts.h"
#include "common/time_texts.h"
#include "platform/clock.h"
#include "platform/instance_lock.h"
#include "platform/modal.h"
#include "platform/sound.h"
#include "tests/support/client_teardown.h"
#include "tests/support/message_body.h"
#include "tests/support/wait_until.h"

namespace racetest {

inline platform::RecordingSoundOutput& Sounds() {
  return static_cast<platform::RecordingSoundOutput&>(platform::Sound());
}

// How often a sound file was asked for.
inline int Played(const QString& file) {
  int n = 0;
  for (const auto& call : Sounds().calls) n += call.path.endsWith(file);
  return n;
}

// Handles one message as if it had arrived: code and fields without the end marker.
inline void Deliver(const QString& body) {
  marvane::ReceivedMessage message(body, nullptr);
  marvane::RouteMessage(message);
}

using testsupport::Body;

class RaceHarness : public ::testing::Test {
 protected:
  void SetUp() override {
    marvane::ResetClientState();
    platform::ProgramClock::UseManualTime(QDateTime(QDate(2026, 5, 1), QTime(10, 0)));
    marvane::SettingsFolder() = dir_.path();
    platform::InstanceLock::Folder() = dir_.path();  // no other copy of the client counts
    marvane::InstallClient();
    marvane::State().RaceMode = marvane::RaceWindowMode::Prepare;
    Sounds().calls.clear();
    platform::SetModalScript([this](QWidget* window) {
      if (script) script(window);
    });
  }

  void TearDown() override { testsupport::EndClientTest(); }

  // Runs the race window's timer until the window has unloaded itself.
  static int RunUntilUnloaded(int maxTicks = 5000) {
    int ticks = 0;
    while (marvane::HorseRun().IfLoaded() && !marvane::HorseRun().IfLoaded()->IsUnloaded() && ticks < maxTicks) {
      platform::ProgramClock::Advance(100);
      ++ticks;
    }
    return ticks;
  }

  std::function<void(QWidget*)> script;
  QTemporaryDir dir_;
};

// What the waiting room leaves for a ridden race: a 1000 m straight race of
// racecourse 3, the member (500) riding `horse` from `gate`.
inline void EnterRiddenRace(int gate, const std::string& horse) {
  marvane::race::RaceState& race = marvane::HeldRace().Race;
  race.RaceDistance = 10000;
  race.CourseType = "S";
  race.RacecourseNo = 3;
  race.Runners[gate].HorseName = horse;
  race.Runners[gate].OwnerNo = 500;
  race.Runners[gate].OwnerName = "Owner";
  marvane::HeldRace().OwnGateNo = static_cast<qint16>(gate);
  marvane::HeldRace().FollowRunner = static_cast<qint16>(gate);
}

// The fourteen start records of a race start, each runner at its gate's lane,
// then (for a rider) the own runner's speed levels, speed, stamina and style.
inline QStringList StartFields(bool rider, int staminaMax = 5000) {
  QStringList f;
  for (int r = 1; r <= 14; ++r)
    f << QString::number(r) << "0" << QString::number(30 * r + 10) << "1" << QString::number(1 + r % 6) << "1"
      << "1"
      << "1";
  if (rider) {
    for (int k = 1; k <= 11; ++k) f << QString::number(160 + 10 * k);
    f << "170" << QString::number(staminaMax) << QString::number(staminaMax) << "2";
  }
  return f;
}

// One progress step: runner r at position base + r, lane 30r + 10, frame cycling 1..12.
inline QStringList StepFields(int base, int frame, const QStringList& before = {}) {
  QStringList f = before;
  for (int r = 1; r <= 14; ++r)
    f << QString::number(base + r) << QString::number(30 * r + 10) << QString::number(frame);
  return f;
}

// An RA12 of the given steps from `from` on, 150 position units a step.
inline QString ProgressBody(int from, int steps, int stamina = 4000) {
  QStringList f{QString::number(steps)};
  for (int s = 0; s < steps; ++s) f << StepFields((from + s) * 150, 1 + (from + s) % 12);
  f << "200" << QString::number(stamina);
  return Body("RA12", f);
}

}  // namespace racetest
