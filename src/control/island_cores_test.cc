/*
 * Checks how cores are shared out and how CPU lists are written, on fixed lists that need no
 * launcher.
 */
#include "control/island_cores.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillora {
namespace {

TEST(HostShareTest, GivesEachIslandItsRunOfTheHostsCores) {
  // CPU 7 is left out to show that shares count positions in the list, not CPU numbers: island 1
  // of 2 gets 5, 6, 8, 9. Nine cores also leave one over for both 2 and 4 islands.
  const std::vector<int> host = {0, 1, 2, 3, 4, 5, 6, 8, 9};
  struct Case {
    int rank;
    int size;
    std::vector<int> share;
  };
  const Case cases[] = {
      {0, 1, host},
      {0, 2, {0, 1, 2, 3, 4}},
      {1, 2, {5, 6, 8, 9}},
      {0, 4, {0, 1, 2}},
      {1, 4, {3, 4}},
      {3, 4, {8, 9}},
      // More islands than cores: one core each, round robin.
      {0, 12, {0}},
      {10, 12, {1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hostShare(host, c.rank, c.size), c.share)
        << c.rank << " of " << c.size;
  }
  EXPECT_TRUE(hostShare({}, 0, 2).empty());
}

TEST(CpuListTextTest, WritesRunsAsRanges) {
  EXPECT_EQ(cpuListText({0, 1, 2, 3, 4, 5, 6}), "0-6");
  EXPECT_EQ(cpuListText({0, 2, 4, 5}), "0,2,4-5");
  EXPECT_EQ(cpuListText({7}), "7");
  EXPECT_EQ(cpuListText({}), "");
}

}  // namespace
}  // namespace quillora
