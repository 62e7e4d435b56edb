/*
 * Cuts each axis value to whole steps and carries the remainder, so slow movement adds up: 0.6
 * twice gives 0, then 1 with 0.2 left.
 */
#include "platform/RawMotion.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr double LargestRawStep = 32767.0;

} // namespace

RawMotionSteps::Steps RawMotionSteps::add(const double rawX, const double rawY) {
    return {whole(fractionX, rawX), whole(fractionY, rawY)};
}

int32_t RawMotionSteps::whole(double& fraction, const double raw) {
    // The carried fraction survives a NaN or infinity, which would otherwise spoil every later
    // sum.
    if (!std::isfinite(raw))
        return 0;
    const double total = fraction + std::clamp(raw, -LargestRawStep, LargestRawStep);
    // Truncation goes toward zero, so the remainder keeps its sign: -1.5 gives -1 and leaves -0.5.
    const double steps = std::trunc(total);
    fraction = total - steps;
    return static_cast<int32_t>(steps);
}

} // namespace platform
