/*
 * Pins the first three numbers drawn from seed 1, then checks that reseeding repeats a draw and
 * that 10000 draws stay within 0..kMax.
 */
#include <gtest/gtest.h>

#include "platform/core/GameRandom.h"

TEST(GameRandom, FollowsTheFixedSequenceFromASeed) {
  GameRandom::Seed(1);
  EXPECT_EQ(GameRandom::Next(), 16838);
  EXPECT_EQ(GameRandom::Next(), 5758);
  EXPECT_EQ(GameRandom::Next(), 10113);
  GameRandom::Seed(14);
  int first = GameRandom::Next();
  GameRandom::Seed(14);
  EXPECT_EQ(GameRandom::Next(), first);
  for (int i = 0; i < 10000; ++i) {
    int r = GameRandom::Next();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, GameRandom::kMax);
  }
}
