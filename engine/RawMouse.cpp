/*
 * Keeps a list of the mice and gathers the packets of each until a caller takes them. rawMouseInit
 * must succeed first; after that rawMouseReadInput fetches a packet and rawMouseAddInput adds it
 * to the mouse with the same device handle. The take functions return what has gathered and clear
 * it, and rawMouseFree empties the list so that a new start is possible.
 */
#include "engine/RawMouse.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// One packet moves at most this far; a larger step is a broken device's.
constexpr int32_t LargestStep = 4096;
// Movement gathered between two takes stays within this.
constexpr int32_t LargestGathered = 1 << 24;
constexpr const char* RemoteDesktopMouseName = "Virtual core XTEST pointer";

struct RawMice {
    std::vector<RawMouse> mice;
    bool initialised = false;
};

RawMice module;

void errorLine(const char* const line) {
    std::fprintf(stderr, "%s\n", line);
}

// The index is a place in the filtered list, not a device number. The pointer holds only until the
// list is changed.
RawMouse* mouseAt(const int index) {
    if (index < 0 || index >= rawMouseCount())
        return nullptr;
    return &module.mice[static_cast<size_t>(index)];
}

int32_t gathered(const int32_t sum, const int32_t step) {
    // The step is limited first, then the sum: 16777000 with a step of 5000 adds 4096, makes
    // 16781096 and is held at 16777216.
    const int64_t total = int64_t{sum} + std::clamp(step, -LargestStep, LargestStep);
    return static_cast<int32_t>(std::clamp<int64_t>(total, -LargestGathered, LargestGathered));
}

int32_t take(int32_t& value) {
    const int32_t taken = value;
    value = 0;
    return taken;
}

} // namespace

int rawMouseInit() {
    if (!platform::openRawInput())
        return 0;
    // A second start empties the list, so rawMouseCount falls to 0, and further starts fail too
    // until rawMouseFree clears the flag.
    if (module.initialised) {
        module.mice.clear();
        std::fputs("WARNING: rawmouse init called after initialization already completed.\n", stderr);
        return 0;
    }
    std::vector<platform::RawMouseDevice> devices;
    if (!platform::listRawMice(devices)) {
        errorLine("ERROR: Unable to count raw input devices.");
        return 0;
    }
    module.mice.clear();
    for (const platform::RawMouseDevice& device : devices) {
        if (!isRemoteDesktopMouse(device.name.c_str()))
            module.mice.push_back(RawMouse{device.handle});
    }
    // On failure the mice stay listed although the start did not succeed, so a caller must check
    // the result and not the count alone.
    if (!rawMouseRegister()) {
        errorLine("ERROR: Unable to register raw input (2).");
        return 0;
    }
    module.initialised = true;
    return 1;
}

int rawMouseRegister() {
    return platform::registerRawInput() ? 1 : 0;
}

void rawMouseFree() {
    module = RawMice{};
    platform::closeRawInput();
}

int rawMouseReadInput(const intptr_t handle) {
    platform::RawPacket packet;
    if (!platform::rawInputPacket(handle, packet)) {
        errorLine("ERROR: Unable to add to get raw input header.");
        return 0;
    }
    rawMouseAddInput(packet);
    return 1;
}

void rawMouseAddInput(const platform::RawPacket& packet) {
    const auto found = std::ranges::find(module.mice, packet.device, &RawMouse::device);
    if (found == module.mice.end())
        return;
    RawMouse& mouse = *found;
    // A place added as a movement would pin the cursor to an edge.
    if (packet.absolute)
        mouse.absolute = 1;
    // A device that has once reported a place stays shut out of movement, but its buttons and
    // wheel below still count.
    if (!mouse.absolute) {
        mouse.x = gathered(mouse.x, packet.dx);
        mouse.y = gathered(mouse.y, packet.dy);
    }
    // Flags of several packets merge until taken: a press and a release leave both bits set, while
    // two presses leave one.
    mouse.buttonFlags |= packet.buttons;
    // Only the sign counts, so a packet with a wheel value of 240 adds one notch, not two.
    if ((packet.buttons & platform::RawWheel) && packet.wheel != 0)
        mouse.wheel = gathered(mouse.wheel, packet.wheel > 0 ? 1 : -1);
}

uint16_t rawMouseButtonFlags(const int index) {
    const RawMouse* const mouse = mouseAt(index);
    return mouse ? mouse->buttonFlags : 0;
}

uint16_t rawMouseTakeButtonFlags(const int index) {
    RawMouse* const mouse = mouseAt(index);
    if (!mouse)
        return 0;
    const uint16_t flags = mouse->buttonFlags;
    mouse->buttonFlags = 0;
    return flags;
}

int32_t rawMouseTakeDx(const int index) {
    RawMouse* const mouse = mouseAt(index);
    return mouse ? take(mouse->x) : 0;
}

int32_t rawMouseTakeDy(const int index) {
    RawMouse* const mouse = mouseAt(index);
    return mouse ? take(mouse->y) : 0;
}

int rawMouseCount() {
    return static_cast<int>(module.mice.size());
}

bool isRemoteDesktopMouse(const char* const name) {
    return name && std::strcmp(name, RemoteDesktopMouseName) == 0;
}
