#pragma once
// The program's own clock and its timers.
//
// The game sets "the computer's clock" from server times; we never touch the
// machine's clock and keep an offset instead, so every time the program reads
// or shows comes from ProgramClock. Timers run on the same clock: tests switch
// it to manual time and advance it, so a 15-second wait takes no real time.
// The clock is deliberately process-wide, outside ResetClientState: the offset
// is the machine's clock corrected once by the server, and a test that sets
// manual time puts real time back (which clears the offset) in its tear-down.

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace platform {

class ProgramClock {
 public:
  // "Now" of the program: the machine's time plus the offset (or the manual time).
  static QDateTime Now();
  // Sets the program's clock; the machine's clock stays as it is.
  static void SetNow(const QDateTime& when);
  // Milliseconds on a monotonic scale (manual in tests).
  static qint64 ElapsedMs();

  // Test seam: timers stop following real time and fire only from Advance.
  static void UseManualTime(const QDateTime& start = QDateTime(QDate(2026, 1, 1), QTime(12, 0)));
  static void UseRealTime();
  static bool IsManual();
  // Moves manual time forward, firing due timers in order of their deadlines.
  static void Advance(qint64 ms);
};

// A timer with the shape of the form timer: Interval 0 stops it, any other
// value (re)starts it with that period.
class Timer : public QObject {
  Q_OBJECT
 public:
  explicit Timer(QObject* parent = nullptr);
  ~Timer() override;

  void SetInterval(int ms);
  int Interval() const { return interval_; }
  bool IsActive() const { return interval_ > 0; }

  // Used by the manual clock.
  qint64 Deadline() const { return deadline_; }
  void FireManual();

 signals:
  void Tick();

 private:
  int interval_ = 0;
  qint64 deadline_ = 0;
  QTimer* real_ = nullptr;
};

}  // namespace platform
