// The request property runs every request whose reply moves money, e-tickets,
// horses, bids, votes, a password or group state: a request noted for its
// reply cannot be left out of it.
#include <gtest/gtest.h>

#include "client/state/request_notes.h"
#include "tests/support/request_ways.h"

namespace {

TEST(RequestWaysCover, EveryNotedRequestRunsInTheRequestProperty) {
  for (const QString& code : marvane::NotedRequestCodes())
    EXPECT_TRUE(testsupport::RequestWayFolders().contains(code)) << code.toStdString();
}

}  // namespace
