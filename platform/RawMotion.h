// Raw axis values into whole steps of movement. Internal to the platform.
#pragma once

#include <cstdint>

namespace platform {

// One device's movement: whole steps now, the part below a step carried to its next packet. A value that
// is no number moves nothing; one beyond any mouse's reach is cut to it.
class RawMotionSteps {
  public:
    struct Steps {
        int32_t dx, dy;
    };
    Steps add(double rawX, double rawY);

  private:
    static int32_t whole(double& fraction, double raw);

    double fractionX = 0.0;
    double fractionY = 0.0;
};

} // namespace platform
