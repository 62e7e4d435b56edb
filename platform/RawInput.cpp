// Raw mouse input on XInput2: a connection of its own to the game window's display, raw motion and
// button events of every pointing device, each turned into one packet of its source device.
#include "platform/MessageQueue.h"
#include "platform/Platform.h"
#include "platform/RawMotion.h"
#include "platform/Video.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

namespace platform {

namespace {

constexpr int wantedMajor = 2;
constexpr int wantedMinor = 2;
// Packets the queue may still name; older ones are forgotten.
constexpr size_t keptPackets = 4096;
constexpr int16_t wheelNotch = 120;

// Everything tied to the one open connection; a null display means closed, and closeConnection
// puts all fields back to these defaults.
struct XConnection {
    ::Display* display = nullptr;
    // Filled in by XQueryExtension; readConnection tells XInput2 events from other extensions'
    // events by it.
    int opcode = 0;
    // Only counts up while the connection lives. A caller notes it before a request and compares
    // afterwards to learn whether that request failed.
    int errors = 0;
    XErrorHandler previousHandler = nullptr;
    bool registered = false;
    // Keyed by source device id, so the fraction left over from one mouse never moves another.
    std::map<int, RawMotionSteps> motion;
};

// The queued message carries only the handle, as its lParam; rawInputPacket finds the packet by
// it.
struct StoredPacket {
    intptr_t handle;
    RawPacket packet;
};

XConnection x;
// While this is set, the public functions below answer from it and leave the X connection alone.
std::optional<FakeRawInput> fake;
bool fakeOpen = false;
bool fakeRegistered = false;
std::deque<StoredPacket> stored;
// Not reset on closing, so a message left over from before a close can't name a packet stored
// after it.
intptr_t nextHandle = 1;

// --- The stored packets and their messages ---------------------------------------------------------

bool carriesOnlyMotion(const RawPacket& packet) {
    return packet.buttons == 0 && !packet.absolute;
}

// Adds in 64 bits and cuts to the 32-bit range: INT32_MAX plus 5 stays INT32_MAX instead of
// wrapping to a move the other way.
int32_t addSaturated(int32_t a, int32_t b) {
    const int64_t sum = int64_t{a} + b;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

// A motion right behind a motion of the same device joins it, so a fast mouse never floods the queue.
bool mergedIntoLast(const RawPacket& packet) {
    const Message* const last = lastQueuedMessage();
    // The newest queued message must be the one naming the newest stored packet. If anything was
    // queued after it, or it was already taken, joining would move the new motion ahead of that
    // message or lose it.
    if (!last || last->msg != Msg::Input || stored.empty() || stored.back().handle != last->lParam)
        return false;
    RawPacket& previous = stored.back().packet;
    if (previous.device != packet.device || !carriesOnlyMotion(previous) || !carriesOnlyMotion(packet))
        return false;
    previous.dx = addSaturated(previous.dx, packet.dx);
    previous.dy = addSaturated(previous.dy, packet.dy);
    return true;
}

// Packets are dropped while the game window lacks the focus. Each new handle is one above the last
// and is pushed at the back, which keeps the stored handles without gaps; rawInputPacket relies on
// that.
void deliver(const RawPacket& packet) {
    if (!gameWindowFocused() || mergedIntoLast(packet))
        return;
    const intptr_t handle = nextHandle++;
    stored.push_back({handle, packet});
    // The 4097th packet pushes out the oldest. Its message may still be queued; rawInputPacket
    // then answers false for it.
    while (stored.size() > keptPackets)
        stored.pop_front();
    queueMessage({Msg::Input, 0, handle});
}

// --- The X connection ------------------------------------------------------------------------------

// Errors of the raw connection are counted; everyone else's go where they went before.
int recordError(::Display* display, XErrorEvent* event) {
    // Xlib has one error handler for the whole process, so errors of SDL's connection arrive here
    // too. Returning 0 keeps the program running, where Xlib's default handler would end it.
    if (display == x.display) {
        ++x.errors;
        return 0;
    }
    return x.previousHandler ? x.previousHandler(display, event) : 0;
}

// The display SDL's window lives on; empty on any other window system.
std::string windowDisplayName() {
    SDL_Window* const window = gameWindow();
    if (!window || std::string_view(videoDriver()) != "x11")
        return {};
    SDL_SysWMinfo info;
    // SDL reads this version to know which layout of the structure the caller was built with, so
    // it must be set before the call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
        return {};
    const char* const name = XDisplayString(info.info.x11.display);
    return name ? name : "";
}

// XIQueryVersion takes the version wanted and writes back the one the server offers. An answer of
// 2.1 fails the test, 2.2 or 3.0 passes.
bool hasInputTwoPointTwo(::Display* display, int& opcode) {
    int event = 0;
    int error = 0;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error))
        return false;
    int major = wantedMajor;
    int minor = wantedMinor;
    return XIQueryVersion(display, &major, &minor) == Success &&
           (major > wantedMajor || (major == wantedMajor && minor >= wantedMinor));
}

void closeConnection() {
    if (!x.display)
        return;
    if (!displayLost())
        XCloseDisplay(x.display);
    // Put back only what is still ours: SDL may have set a handler of its own since.
    const XErrorHandler now = XSetErrorHandler(x.previousHandler);
    // The current handler can only be learnt by replacing it, so a foreign one is taken out for a
    // moment and set again here.
    if (now != recordError)
        XSetErrorHandler(now);
    // Comes last, because recordError needs the display and the previous handler while the
    // connection is closing.
    x = XConnection{};
}

// Opening twice is harmless: the second call answers true and keeps the connection with its
// registration.
bool openConnection() {
    if (x.display)
        return true;
    const std::string name = windowDisplayName();
    if (name.empty())
        return false;
    x.display = XOpenDisplay(name.c_str());
    if (!x.display)
        return false;
    // Set before the first extension request, so that an error from it is counted; closeConnection
    // undoes this if the version is too old.
    x.previousHandler = XSetErrorHandler(recordError);
    if (!hasInputTwoPointTwo(x.display, x.opcode)) {
        closeConnection();
        return false;
    }
    return true;
}

// The class list mixes several structure types behind one pointer type, so the cast holds only
// after the type check.
bool isRelative(const XIAnyClassInfo* info, int axis) {
    if (info->type != XIValuatorClass)
        return false;
    const auto* valuator = reinterpret_cast<const XIValuatorClassInfo*>(info);
    return valuator->number == axis && valuator->mode == XIModeRelative;
}

// Both axis 0 and axis 1 must be relative; a device that reports absolute positions on either is
// left out.
bool movesRelatively(const XIDeviceInfo& device) {
    bool hasX = false;
    bool hasY = false;
    for (int i = 0; i < device.num_classes; ++i) {
        hasX = hasX || isRelative(device.classes[i], 0);
        hasY = hasY || isRelative(device.classes[i], 1);
    }
    return hasX && hasY;
}

// The list is replaced only once the query has succeeded; on failure the caller keeps what it had.
bool listConnectionMice(std::vector<RawMouseDevice>& out) {
    int count = 0;
    const int errorsBefore = x.errors;
    XIDeviceInfo* const devices = XIQueryDevice(x.display, XIAllDevices, &count);
    if (!devices || x.errors != errorsBefore)
        return false;
    out.clear();
    for (int i = 0; i < count; ++i) {
        const XIDeviceInfo& device = devices[i];
        // Master pointers are skipped because they only combine their slaves, and
        // translateRawEvent takes events from the source device alone.
        if (device.use == XISlavePointer && device.enabled && movesRelatively(device))
            out.push_back({static_cast<RawDevice>(device.deviceid), device.name ? device.name : ""});
    }
    XIFreeDeviceInfo(devices);
    return true;
}

bool registerConnection() {
    // One bit for each event type, numbered up to XI_LASTEVENT.
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawMotion);
    XISetMask(bits, XI_RawButtonPress);
    XISetMask(bits, XI_RawButtonRelease);
    XIEventMask mask{XIAllDevices, static_cast<int>(sizeof bits), bits};
    const int errorsBefore = x.errors;
    XISelectEvents(x.display, DefaultRootWindow(x.display), &mask, 1);
    // The selection is only buffered until now. XSync waits for the server to handle it, so an
    // error has already reached recordError when the counts are compared.
    XSync(x.display, False);
    x.registered = x.errors == errorsBefore;
    return x.registered;
}

// --- Raw events into packets -----------------------------------------------------------------------

// The value of one axis of the event, 0 when it carries none.
double rawValue(const XIRawEvent& event, int axis) {
    // The values are packed: one for each set bit of the mask, none for a clear bit. With bits 0
    // and 2 set and values 3.0 and 1.0, axis 2 gives 1.0, and axis 1 gives 0.
    const double* value = event.raw_values;
    const int bits = std::min(event.valuators.mask_len * 8, axis + 1);
    for (int i = 0; i < bits; ++i) {
        if (!XIMaskIsSet(event.valuators.mask, i))
            continue;
        if (i == axis)
            return *value;
        ++value;
    }
    return 0.0;
}

// X numbers the buttons: 1 is left, 3 right, 4 and 5 the wheel. A wheel notch arrives as a press
// and a release, so counting only the press keeps it one notch. Other buttons set nothing, and
// translateRawEvent drops the packet.
void addButton(RawPacket& packet, int button, bool pressed) {
    switch (button) {
    case 1:
        packet.buttons = pressed ? RawLeftDown : RawLeftUp;
        break;
    case 3:
        packet.buttons = pressed ? RawRightDown : RawRightUp;
        break;
    case 4:
    case 5:
        if (pressed) {
            packet.buttons = RawWheel;
            packet.wheel = button == 4 ? wheelNotch : -wheelNotch;
        }
        break;
    default:
        break;
    }
}

// A slave's event also reaches its master: only the source's own copy counts.
void translateRawEvent(const XIRawEvent& event) {
    if (event.deviceid != event.sourceid)
        return;
    RawPacket packet;
    packet.device = static_cast<RawDevice>(event.sourceid);
    if (event.evtype == XI_RawMotion) {
        // The first event of a device creates its entry with zero fractions. Three motions of 0.4
        // give 0, 0 and 1 steps; the first two send no packet but are not lost.
        const RawMotionSteps::Steps steps =
            x.motion[event.sourceid].add(rawValue(event, 0), rawValue(event, 1));
        packet.dx = steps.dx;
        packet.dy = steps.dy;
        if (packet.dx == 0 && packet.dy == 0)
            return;
    } else {
        addButton(packet, event.detail, event.evtype == XI_RawButtonPress);
        if (packet.buttons == 0)
            return;
    }
    deliver(packet);
}

void readConnection() {
    // XNextEvent would block on an empty queue, so XPending is asked before each event.
    while (XPending(x.display) > 0) {
        XEvent event;
        XNextEvent(x.display, &event);
        XGenericEventCookie& cookie = event.xcookie;
        // XGetEventData stands last because it allocates: it runs only for this extension's
        // events, and each success is matched by the XFreeEventData below.
        if (cookie.type != GenericEvent || cookie.extension != x.opcode || !XGetEventData(x.display, &cookie))
            continue;
        if (cookie.evtype == XI_RawMotion || cookie.evtype == XI_RawButtonPress ||
            cookie.evtype == XI_RawButtonRelease)
            translateRawEvent(*static_cast<const XIRawEvent*>(cookie.data));
        XFreeEventData(x.display, &cookie);
    }
}

} // namespace

// --- Raw mouse input -------------------------------------------------------------------------------

bool openRawInput() {
    if (fake) {
        fakeOpen = fake->opens && gameWindow() != nullptr;
        return fakeOpen;
    }
    return openConnection();
}

// Messages still queued for the cleared packets stay in the queue; rawInputPacket answers false
// for them.
void closeRawInput() {
    fakeOpen = false;
    fakeRegistered = false;
    closeConnection();
    stored.clear();
}

bool listRawMice(std::vector<RawMouseDevice>& out) {
    if (fake) {
        if (!fakeOpen || !fake->lists)
            return false;
        out = fake->mice;
        return true;
    }
    return x.display && listConnectionMice(out);
}

bool registerRawInput() {
    if (fake) {
        fakeRegistered = fakeOpen && fake->registers;
        return fakeRegistered;
    }
    return x.display && registerConnection();
}

bool rawInputPacket(const intptr_t handle, RawPacket& out) {
    // Handles are handed out one after another, so a packet's place follows from its handle.
    if (stored.empty() || handle < stored.front().handle || handle > stored.back().handle)
        return false;
    // With handles 10 to 14 stored, handle 12 is at index 2. The packet stays stored, so asking
    // again gives the same one.
    out = stored[static_cast<size_t>(handle - stored.front().handle)].packet;
    return true;
}

void pumpRawInput() {
    if (x.display && x.registered && !displayLost())
        readConnection();
}

// Whatever was open is closed first, so raw input must be opened and registered again after the
// switch.
void useFakeRawInput(const FakeRawInput& standIn) {
    closeRawInput();
    fake = standIn;
}

void useSystemRawInput() {
    closeRawInput();
    fake.reset();
}

void injectRawPacket(const RawPacket& packet) {
    if (fakeRegistered)
        deliver(packet);
}

} // namespace platform
