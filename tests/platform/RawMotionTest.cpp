/*
 * Feeds raw mouse movement packet by packet to a RawMotionSteps and checks the whole steps that
 * come out on both axes. One object lives through a case's whole sequence, since the fraction left
 * by one packet counts toward the next.
 */
#include "platform/RawMotion.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

struct StepCase {
    const char* what;
    std::vector<double> raw; // the same value on both axes, negated on y
    std::vector<int32_t> steps;
};

TEST(RawMotion, WholeStepsNowAndTheRestWithTheNextPacket) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // In the second case the sums run 0.4, 0.8 and 1.2, then 0.2 + 0.9 = 1.1, so the last two
    // packets give one step each.
    const StepCase cases[] = {
        {"whole steps", {3.0, -2.0}, {3, -2}},
        {"fractions add up", {0.4, 0.4, 0.4, 0.9}, {0, 0, 1, 1}},
        {"back and forth", {0.6, -0.3, -0.6}, {0, 0, 0}},
        {"no number moves nothing and keeps the rest", {0.5, nan, infinity, -infinity, 0.5}, {0, 0, 0, 0, 1}},
        {"beyond any mouse", {1e300, -1e300}, {32767, -32767}},
    };
    for (const StepCase& c : cases) {
        platform::RawMotionSteps motion;
        std::vector<int32_t> xs;
        std::vector<int32_t> ys;
        for (const double raw : c.raw) {
            const platform::RawMotionSteps::Steps steps = motion.add(raw, -raw);
            xs.push_back(steps.dx);
            ys.push_back(-steps.dy);
        }
        EXPECT_EQ(xs, c.steps) << c.what;
        EXPECT_EQ(ys, c.steps) << c.what;
    }
}

} // namespace
