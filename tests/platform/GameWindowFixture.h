// A game window on SDL's dummy driver, fed with SDL events made by hand and read back as the game's
// window messages.
#pragma once

#include "platform/Platform.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

class GameWindowTest : public testing::Test {
  protected:
    static constexpr int clientWidth = 64;
    static constexpr int clientHeight = 48;

    void SetUp() override {
        procLog.clear();
        swallowPowerCommands = true;
        trackLeaveOnMotion = false;
        ASSERT_TRUE(platform::createWindow("GgClass", "Glyph Garden", recordingProc));
        platform::placeAndShowWindow(0, 0, clientWidth, clientHeight, false);
        windowId = firstWindowEventId();
        ASSERT_NE(windowId, 0u);
        pump();
        procLog.clear();
    }
    void TearDown() override { platform::destroyWindow(); }

    // Takes every waiting message and hands each to the procedure, as the game's pump does.
    static std::vector<platform::Message> pump() {
        std::vector<platform::Message> taken;
        platform::Message message;
        while (platform::peekMessage(message)) {
            taken.push_back(message);
            platform::dispatchMessage(message);
        }
        return taken;
    }

    void pushWindowEvent(SDL_WindowEventID kind) const {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = windowId;
        event.window.event = kind;
        SDL_PushEvent(&event);
    }
    static void pushMotion(int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        SDL_PushEvent(&event);
    }
    static void pushButton(uint32_t type, uint8_t button, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }
    static void pushKey(uint32_t type, SDL_Keycode key, SDL_Scancode scancode, uint16_t mod = KMOD_NONE,
                        bool repeat = false) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = mod;
        event.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&event);
    }

    SDL_Window* sdlWindow() const { return SDL_GetWindowFromID(windowId); }

    static inline std::vector<platform::Message> procLog;
    static inline bool swallowPowerCommands = true;
    static inline bool trackLeaveOnMotion = false;
    uint32_t windowId = 0;

  private:
    // Answers the power commands itself unless told not to, and asks for the pointer's leave on motion
    // when told to, as the game's procedure does.
    static intptr_t recordingProc(platform::Msg msg, uintptr_t wParam, intptr_t lParam) {
        procLog.push_back({msg, wParam, lParam});
        if (msg == platform::Msg::SysCommand && swallowPowerCommands)
            return 0;
        if (msg == platform::Msg::MouseMove && trackLeaveOnMotion)
            platform::trackMouseLeave();
        return platform::defaultWindowProc(msg, wParam, lParam);
    }

    // Showing the window queues SDL's own notices about it, which name it.
    static uint32_t firstWindowEventId() {
        SDL_PumpEvents();
        SDL_Event event;
        if (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) == 1)
            return event.window.windowID;
        return 0;
    }
};

namespace platform {

inline bool operator==(const Message& a, const Message& b) {
    return a.msg == b.msg && a.wParam == b.wParam && a.lParam == b.lParam;
}

inline void PrintTo(const Message& message, std::ostream* out) {
    *out << "{0x" << std::hex << static_cast<uint32_t>(message.msg) << ", 0x" << message.wParam << ", 0x"
         << message.lParam << std::dec << "}";
}

} // namespace platform
