// The processors the process may use follow its affinity set, as `taskset` narrows it.
#include <gtest/gtest.h>
#include <sched.h>

#include "platform/core/ProcessorCount.h"

TEST(ProcessorCount, FollowsTheAffinitySet) {
  cpu_set_t previous;
  ASSERT_EQ(sched_getaffinity(0, sizeof previous, &previous), 0);
  EXPECT_EQ(UsableProcessorCount(), CPU_COUNT(&previous));
  int first = 0;
  while (!CPU_ISSET(first, &previous)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  EXPECT_EQ(UsableProcessorCount(), 1);
  ASSERT_EQ(sched_setaffinity(0, sizeof previous, &previous), 0);
}
