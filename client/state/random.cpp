/*
 * Holds one process-wide generator; Randomize reseeds it from the clock's milliseconds cut to 32
 * bits, and Rnd draws from it.
 */
#include "client/state/random.h"

#include <QRandomGenerator>

#include "platform/clock.h"

namespace marvane {
namespace {

QRandomGenerator& Generator() {
  static QRandomGenerator generator;
  return generator;
}

}  // namespace

void Randomize() { Generator().seed(static_cast<quint32>(platform::ProgramClock::Now().toMSecsSinceEpoch())); }

double Rnd() { return Generator().generateDouble(); }

}  // namespace marvane
