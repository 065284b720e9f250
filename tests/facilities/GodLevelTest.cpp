// The god-level badge's bar: the way from the level's start to the next level, kept within
// 0 to 100 %.
#include <gtest/gtest.h>

#include "Garden/GodLevelNode.h"

namespace {

TEST(GodLevelBarTest, TheBarIsTheShareOfTheWayAndStaysWithinItsBounds) {
    struct Case {
        int total, start, next;
        float percent;
    };
    const Case cases[] = {
        {3, 3, 8, 0.f},     // at the level's start
        {5, 3, 8, 40.f},
        {8, 3, 8, 100.f},   // reached, before the level is recomputed
        {4, 4, 4, 100.f},   // equal bounds: full, no division by zero
        {1, 3, 8, 0.f},     // a saved level above what the total gives
        {20, 3, 8, 100.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        EXPECT_FLOAT_EQ(GodLevelNode::barPercent(c.total, c.start, c.next), c.percent);
    }
}

}  // namespace
