// The game's random sequence is pinned: the same draws in every run, so the
// pits strike with the same forces each time the game is played.

#include "battle/random_sequence.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kordevan;

namespace {

std::vector<int> firstDraws(int count, int below)
{
    RandomSequence sequence;
    std::vector<int> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(sequence.below(below));
    return draws;
}

} // namespace

TEST(RandomSequence, TheGeneratorTakesTheUpperHalfOfStateTimesRange)
{
    EXPECT_EQ(firstDraws(6, 1000000), (std::vector<int>{0, 31379, 861048, 202580, 272921, 671654}));
}

TEST(RandomSequence, ThePitsFirstDrawsAreTheSameInEveryRun)
{
    // The draws below 4 that pick a pit's force.
    EXPECT_EQ(firstDraws(12, 4), (std::vector<int>{0, 0, 3, 0, 1, 2, 1, 0, 1, 1, 0, 1}));
}

TEST(RandomSequence, DrawsStayBelowTheirRange)
{
    RandomSequence sequence;
    for (int n : {1, 2, 4, 7, 1000, 2147483647})
        for (int i = 0; i < 1000; ++i) {
            const int draw = sequence.below(n);
            ASSERT_GE(draw, 0);
            ASSERT_LT(draw, n);
        }
}
