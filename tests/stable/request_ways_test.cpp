// Every request of the stable, answered straight and after the member stopped
// watching its wait: the window left open, closed either way, or the member's
// next action in it. The client ends where the straight answer leaves it.
#include "tests/support/request_ways.h"

#include <QAction>

#include "stable_harness.h"

using namespace marvane;
using namespace stabletest;

namespace {

using testsupport::RequestCase;
using testsupport::Way;

class StableRequestWays : public StableHarness, public ::testing::WithParamInterface<testsupport::CaseWay> {
 protected:
  std::vector<RequestCase> Cases();

  testsupport::WayOutcome RunWay(const RequestCase& c, Way way) {
    testsupport::RequestWayRun run(server, c, way);
    whileWaiting = [&run] { run.WhileWaiting(); };
    return run.Run(shown);
  }
};

std::vector<RequestCase> StableRequestWays::Cases() {
  const auto stable = [] { return HorseInfo().IfLoaded(); };
  return {
      {.name = "H04_sale",
       .code = "H04",
       .answer = Body("H04", {"900.5", "7"}),
       .open =
           [this] {
             Own({{1, Horse(7, "ナナ")}, {2, Horse(8, "ハチ")}});
             Main();
             OpenStable();
           },
       .ask = [stable] { stable()->mnuSellHorse_Click(); },
       .window = stable,
       .close = [stable] { stable()->mnuExit->trigger(); },
       .next =
           [stable] {
             stable()->grdHorse->SetRow(2);
             stable()->mnuSellHorse_Click();
           }},
  };
}

TEST_P(StableRequestWays, EndsAsTheStraightAnswerEnds) {
  testsupport::ExpectLateWayAsStraight(
      GetParam(), [this] { return Cases(); }, [this](const RequestCase& c, Way way) { return RunWay(c, way); },
      [this] {
        TearDown();
        SetUp();
      });
}

INSTANTIATE_TEST_SUITE_P(Requests, StableRequestWays,
                         ::testing::Combine(::testing::Values("H04_sale"), ::testing::ValuesIn(testsupport::kLateWays)),
                         testsupport::CaseWayName);

}  // namespace
