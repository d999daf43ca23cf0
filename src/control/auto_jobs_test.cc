/*
 * Checks the job count and its start-up line together over a table of core counts, with and
 * without the hall.
 */
#include "control/auto_jobs.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

TEST(AutoJobsTest, OneBattlePerCoreLessTheHallsOwnCore) {
  struct Case {
    int cores;
    bool hall;
    int jobs;
    const char* line;
  };
  // At 15 cores the hall alone makes the difference between 14 and 15 jobs; the one-core row
  // covers the singular wording.
  const Case cases[] = {
      {15, true, 14,
       "-j auto: 14 battles in flight on 15 cores, one left to the hall of "
       "fame"},
      {15, false, 15, "-j auto: 15 battles in flight on 15 cores"},
      {4, true, 3,
       "-j auto: 3 battles in flight on 4 cores, one left to the hall of "
       "fame"},
      // Below four cores the hall measures only part of the time.
      {3, true, 3, "-j auto: 3 battles in flight on 3 cores"},
      {2, true, 2, "-j auto: 2 battles in flight on 2 cores"},
      {1, true, 1, "-j auto: 1 battle in flight on 1 core"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cores) + (c.hall ? " with" : " without"));
    const int jobs = autoJobs(c.cores, c.hall);
    EXPECT_EQ(jobs, c.jobs);
    // Built from the returned count, so a wrong count shows up here too.
    EXPECT_EQ(autoJobsLine(jobs, c.cores), c.line);
  }
}

}  // namespace
}  // namespace quillora
