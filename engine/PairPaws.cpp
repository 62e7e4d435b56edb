/*
 * Puts a window procedure of its own in front of the game's and turns the raw packets of two mice
 * into two cursors and one player's button events. enablePairPaws installs the procedure and looks
 * for the mice; setPairPawsInput then switches the handling on and off. While it is on,
 * pairPawsWindowProc sends packets to onRawInput and keeps system buttons from making events. The
 * earlier procedure, the saved clip and the active player share one state, reset when the input is
 * disabled or a probe fails.
 */
#include "engine/PairPaws.h"

#include "engine/Events.h"
#include "engine/RawMouse.h"
#include "engine/Window.h"

#include <algorithm>

namespace {

using platform::Msg;

constexpr int ScreenRight = 799, ScreenBottom = 599;

struct PairPawsState {
    PairPawsHost* app = nullptr; // null while two-mice input is unavailable
    // Null until the procedure has been replaced; callOldProc then uses the default handling.
    platform::WindowProc oldProc = nullptr;
    bool hadClip = false;
    platform::IntRect savedClip{};
    bool inputOn = false;
    int activePlayer = 0;
};

PairPawsState state;

void saveClip() {
    state.hadClip = platform::pointerClip(state.savedClip);
}

void restoreClip() {
    platform::clipPointer(state.hadClip ? &state.savedClip : nullptr);
}

// Worked out anew each time: the window may have moved or changed to full screen since the last.
void confinePointer() {
    const platform::IntRect clip = pairPawsGameClip();
    platform::clipPointer(&clip);
}

intptr_t callOldProc(const Msg msg, const uintptr_t wParam, const intptr_t lParam) {
    return state.oldProc ? state.oldProc(msg, wParam, lParam)
                         : platform::defaultWindowProc(msg, wParam, lParam);
}

Point moved(Point at, const int32_t dx, const int32_t dy) {
    // Gathered movement stays within 1 << 24, so adding it to a screen position cannot overflow. A
    // cursor at x 790 moved by 25 gives 815 and is held at 799.
    at.x = std::clamp(at.x + dx, 0, ScreenRight);
    at.y = std::clamp(at.y + dy, 0, ScreenBottom);
    return at;
}

void postTransitions(const int player, const uint16_t flags) {
    // One packet can carry several transitions, so each flag is tested on its own, and down goes
    // before up so that a quick click keeps its order.
    if (flags & platform::RawLeftDown) {
        state.app->playPairPawsClick(player);
        postButtonEvent(ButtonLeft, StateDown);
    }
    if (flags & platform::RawLeftUp)
        postButtonEvent(ButtonLeft, StateUp);
    if (flags & platform::RawRightDown)
        postButtonEvent(ButtonRight, StateDown);
    if (flags & platform::RawRightUp)
        postButtonEvent(ButtonRight, StateUp);
}

// Every packet moves its own cursor; only the active player's transitions become button events, and
// only with the packet that carried them. The idle mouse's are dropped, so a turn never starts with a
// click made before it.
void onRawInput(const intptr_t handle) {
    if (!rawMouseReadInput(handle))
        return;
    uint16_t flags[2] = {};
    for (int mouse = 0; mouse < 2; ++mouse) {
        const int32_t dx = rawMouseTakeDx(mouse);
        const int32_t dy = rawMouseTakeDy(mouse);
        state.app->setPairPawsPosition(mouse, moved(state.app->pairPawsPosition(mouse), dx, dy));
        flags[mouse] = rawMouseTakeButtonFlags(mouse);
    }
    const int player = state.activePlayer;
    if (player != 0 && player != 1)
        return;
    mousePosition = state.app->pairPawsPosition(player);
    postTransitions(player, flags[player]);
}

void onActivate(const uintptr_t wParam) {
    const bool minimised = ((wParam >> 16) & 0xFFFF) != 0;
    // The high word tells of a minimised window: wParam 0x00010001 restores the clip whatever its
    // low word says.
    if ((wParam & 0xFFFF) != platform::ActivateInactive && !minimised)
        confinePointer();
    else
        restoreClip();
}

bool isButtonMessage(const Msg msg) {
    switch (msg) {
    case Msg::LButtonDown:
    case Msg::LButtonUp:
    case Msg::RButtonDown:
    case Msg::RButtonUp:
    case Msg::MButtonDown:
    case Msg::MButtonUp:
        return true;
    default:
        return false;
    }
}

// Capture and focus still follow the system buttons, but only raw input makes button events.
intptr_t onSystemButton(const Msg msg, const uintptr_t wParam, const intptr_t lParam) {
    platform::focusWindow();
    // Held off only while the old procedure runs, or one click would count twice: from the system
    // message and from the raw packet.
    setButtonEventsEnabled(false);
    const intptr_t result = callOldProc(msg, wParam, lParam);
    setButtonEventsEnabled(true);
    return result;
}

// Reads oldProc and savedClip, so callers must reset the state after this, not before.
void forgetRawInput() {
    rawMouseFree();
    restoreClip();
    if (state.oldProc)
        platform::setWindowProc(state.oldProc);
}

} // namespace

bool enablePairPaws(PairPawsHost& app) {
    if (!mainWindow())
        return false;
    // Subclassed once: a second probe must not put the procedure in front of itself.
    if (!state.oldProc)
        state.oldProc = platform::setWindowProc(pairPawsWindowProc);
    saveClip();
    confinePointer();
    // The result is tested before the count, since a start that failed to register can leave mice
    // listed.
    if (rawMouseInit() == 1 && rawMouseCount() > 1) {
        state.app = &app;
        restoreClip();
        return true;
    }
    state.app = nullptr;
    forgetRawInput();
    state = PairPawsState{};
    return false;
}

bool disablePairPaws() {
    // A failed probe has already undone its changes and left app null.
    if (state.app)
        forgetRawInput();
    state = PairPawsState{};
    return true;
}

bool isPairPawsAvailable() {
    return state.app != nullptr;
}

void setPairPawsInput(const bool on) {
    if (!state.app)
        return;
    state.inputOn = on;
    state.app->setTrackSystemMouse(!on);
    if (on) {
        confinePointer();
        return;
    }
    restoreClip();
    // Once inputOn is false a raw release no longer reaches postTransitions, so a button held at
    // this moment is let go here.
    releaseAllKeysAndButtons();
}

void setPairPawsActivePlayer(const int player) {
    state.activePlayer = player;
}

intptr_t pairPawsWindowProc(const Msg msg, const uintptr_t wParam, const intptr_t lParam) {
    if (!state.inputOn || !state.app)
        return callOldProc(msg, wParam, lParam);
    if (msg == Msg::Input) {
        onRawInput(lParam);
        return platform::defaultWindowProc(msg, wParam, lParam);
    }
    if (msg == Msg::Activate)
        onActivate(wParam);
    if (isButtonMessage(msg))
        return onSystemButton(msg, wParam, lParam);
    return callOldProc(msg, wParam, lParam);
}

platform::IntRect pairPawsGameClip() {
    return platform::clientRectOnScreen();
}
