#pragma once
// The stand-in game world (tools/fake_login) in a process of its own, its
// services on 127.0.0.1; it ends with the object. Its first line of output is
// the login port.

#include <QProcess>
#include <QStringList>

#include "tests/support/wait_until.h"

namespace testsupport {

class StandInWorld {
 public:
  StandInWorld(const QString& python, const QString& script, const QStringList& arguments = {}) {
    process_.start(python, QStringList{script} + arguments);
    QByteArray output;
    const bool started = WaitUntil(
        [&] {
          output += process_.readAllStandardOutput();
          return output.contains('\n') || process_.state() == QProcess::NotRunning;
        },
        120000);
    if (started) port_ = static_cast<quint16>(output.left(output.indexOf('\n')).trimmed().toUInt());
  }
  ~StandInWorld() {
    process_.kill();
    process_.waitForFinished();
  }
  StandInWorld(const StandInWorld&) = delete;
  StandInWorld& operator=(const StandInWorld&) = delete;

  // The login port; 0 when the world did not start.
  quint16 Port() const { return port_; }

 private:
  QProcess process_;
  quint16 port_ = 0;
};

}  // namespace testsupport
