#pragma once
// A practice server driven in-process on the test clock, with a fake directory
// and fake racers on loopback. Each racer may count under an address of its
// own, so the per-address rules can be tried from one machine.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "practice_server/practice_server.h"
#include "tests/practice_server/fake_racer.h"
#include "tests/support/fake_server.h"

namespace testsupport {

class ServerFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts a course of the distance; the directory is the fake one.
  void StartServer(int metres = 1000);
  marvane::practice::PracticeServer& Server() { return *server_; }

  // A racer counting under the address, once the server has taken its connection (and maybe closed it).
  FakeRacer& Connect(const QString& address = QStringLiteral("127.0.0.1"));
  // Sends an entry and waits for the answer (the race information or a refusal).
  void Enter(FakeRacer& racer, const QStringList& fields);
  FakeRacer& Entered(qint32 memberNo, const QString& address);
  // The lane the server gave the member; 0 when none.
  int LaneOf(qint32 memberNo) const;

  // Presses the start button and runs the countdown to the first frame.
  void StartAndCount();
  // Runs frames until the server has ended.
  void RunToEnd();
  // The codes the directory received, in order.
  QStringList DirectoryCodes() const;

  marvane::practice::ServerOptions options;
  FakeServer directory;
  QStringList notices;
  std::vector<std::unique_ptr<FakeRacer>> racers;

 private:
  std::map<quint16, QString> addresses_;
  std::set<quint16> accepted_;  // racers' ports the server has taken a connection from
  std::unique_ptr<marvane::practice::PracticeServer> server_;
  QTemporaryDir dir_;
};

// Qt's messages written while it lives, instead of on standard error.
class QtMessages {
 public:
  QtMessages();
  ~QtMessages();
  const QStringList& Texts() const { return texts_; }

 private:
  static void Handle(QtMsgType, const QMessageLogContext&, const QString& text);
  static QtMessages* current_;
  QtMessageHandler previous_;
  QStringList texts_;
};

}  // namespace testsupport
