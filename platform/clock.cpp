/*
 * Holds one process-wide clock state, made on first use. ProgramClock reads it and every Timer
 * registers itself in it. In real mode, Now is machine time plus an offset and timers run on
 * QTimer. In manual mode, time moves only through Advance, which fires due timers one at a time.
 */
#include "clock.h"

#include <QElapsedTimer>
#include <algorithm>
#include <vector>

namespace platform {
namespace {

struct ClockState {
  qint64 offsetMs = 0;  // program time minus machine time
  bool manual = false;
  QDateTime manualNow;
  qint64 manualElapsed = 0;
  QElapsedTimer realElapsed;
  std::vector<Timer*> timers;
};

ClockState& State() {
  static ClockState s = [] {
    ClockState c;
    c.realElapsed.start();
    return c;
  }();
  return s;
}

}  // namespace

QDateTime ProgramClock::Now() {
  auto& s = State();
  if (s.manual) return s.manualNow;
  return QDateTime::currentDateTime().addMSecs(s.offsetMs);
}

void ProgramClock::SetNow(const QDateTime& when) {
  auto& s = State();
  if (!when.isValid()) return;
  if (s.manual)
    s.manualNow = when;
  else
    s.offsetMs = QDateTime::currentDateTime().msecsTo(when);
}

qint64 ProgramClock::ElapsedMs() {
  auto& s = State();
  return s.manual ? s.manualElapsed : s.realElapsed.elapsed();
}

void ProgramClock::UseManualTime(const QDateTime& start) {
  auto& s = State();
  s.manual = true;
  s.manualNow = start;
  s.manualElapsed = 0;
}

void ProgramClock::UseRealTime() {
  auto& s = State();
  s.manual = false;
  s.offsetMs = 0;
}

bool ProgramClock::IsManual() { return State().manual; }

// Each pass picks the active timer with the earliest deadline, moves time to that deadline and
// fires it. FireManual pushes the deadline one interval further, so a 1000 ms timer advanced by
// 3500 ms fires at 1000, 2000 and 3000. On equal deadlines, the timer registered first wins.
void ProgramClock::Advance(qint64 ms) {
  auto& s = State();
  const qint64 end = s.manualElapsed + ms;
  for (;;) {
    Timer* next = nullptr;
    for (Timer* t : s.timers)
      if (t->IsActive() && t->Deadline() <= end && (!next || t->Deadline() < next->Deadline())) next = t;
    if (!next) break;
    const qint64 step = next->Deadline() - s.manualElapsed;
    s.manualElapsed = next->Deadline();
    s.manualNow = s.manualNow.addMSecs(step);
    next->FireManual();
  }
  // Any time left after the last due timer is added in one step.
  s.manualNow = s.manualNow.addMSecs(end - s.manualElapsed);
  s.manualElapsed = end;
}

Timer::Timer(QObject* parent) : QObject(parent) { State().timers.push_back(this); }

Timer::~Timer() { std::erase(State().timers, this); }

void Timer::SetInterval(int ms) {
  interval_ = std::max(ms, 0);
  // The deadline is measured on the current scale, so a timer set in manual mode falls due
  // interval ms later in manual time.
  deadline_ = ProgramClock::ElapsedMs() + interval_;
  // In manual mode the QTimer is stopped and only Advance fires the timer. An interval of 0 stops
  // the timer in either mode.
  if (ProgramClock::IsManual() || interval_ == 0) {
    if (real_) real_->stop();
    return;
  }
  if (!real_) {
    real_ = new QTimer(this);
    real_->setTimerType(Qt::PreciseTimer);
    connect(real_, &QTimer::timeout, this, [this] {
      // Real ticks also move the deadline forward, which keeps Deadline correct if the clock is
      // later switched to manual.
      deadline_ = ProgramClock::ElapsedMs() + interval_;
      emit Tick();
    });
  }
  real_->start(interval_);
}

void Timer::FireManual() {
  deadline_ += interval_;
  emit Tick();
}

}  // namespace platform
