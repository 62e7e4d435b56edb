// What the screens' tests share: a profile standing at a point of the story, plain pictures written where
// the game reads them, in a game folder of the test's own that is the current folder while it lives, the
// events handed to App::handleEvent, and a screen that stands in for a successor.
#pragma once

#include "app/AppState.h"
#include "engine/Events.h"
#include "engine/ImageLoaders.h"
#include "engine/Stream.h"
#include "engine/Surface.h"
#include "rules/Profile.h"
#include "screens/FrontEnd.h"
#include "ui/GgFrame.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

inline Profile profileAt(const int stage, const int level, const int difficulty) {
    Profile profile = makeProfile("Rowan", true, false);
    profile.stage = static_cast<uint8_t>(stage);
    profile.level = static_cast<uint8_t>(level);
    profile.difficulty = static_cast<uint8_t>(difficulty);
    return profile;
}

// An opaque picture of one colour.
inline void writePicture(const char* path, const int w, const int h, const uint32_t colour) {
    SurfacePtr picture(createSurface(w, h, 32, 0xff0000, 0xff00, 0xff, 0));
    picture->fillRect(nullptr, colour);
    Stream stream;
    openStream(stream, path, false);
    ASSERT_EQ(saveBmp(stream, picture.get()), 0);
    stream.close(stream);
}

class TemporaryGameFolder {
  public:
    TemporaryGameFolder(const char* name, const std::initializer_list<const char*> subfolders)
        : folder(std::filesystem::temp_directory_path() / (name + std::to_string(getpid()))),
          previous(std::filesystem::current_path()) {
        for (const char* subfolder : subfolders)
            std::filesystem::create_directories(folder / "data" / subfolder);
        std::filesystem::current_path(folder);
    }
    ~TemporaryGameFolder() {
        std::filesystem::current_path(previous);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    TemporaryGameFolder(const TemporaryGameFolder&) = delete;
    TemporaryGameFolder& operator=(const TemporaryGameFolder&) = delete;

  private:
    std::filesystem::path folder, previous;
};

// The game folder, with its pictures, fonts and sounds, as the current folder while it lives.
struct InGameFolder {
    InGameFolder() : previous(std::filesystem::current_path()) { std::filesystem::current_path(GG_GAME_DIR); }
    ~InGameFolder() { std::filesystem::current_path(previous); }
    InGameFolder(const InGameFolder&) = delete;
    InGameFolder& operator=(const InGameFolder&) = delete;
    const std::filesystem::path previous;
};

inline Event motionEvent(const int x, const int y) {
    Event event;
    event.type = MouseMotion;
    event.motion = {static_cast<uint16_t>(x), static_cast<uint16_t>(y)};
    return event;
}

inline Event leftButtonEvent(const EventType type) {
    Event event;
    event.type = type;
    event.button = {ButtonLeft, static_cast<uint8_t>(type == MouseButtonDown ? StateDown : StateUp), 0, 0};
    return event;
}

inline Event keyDownEvent(const uint8_t code) {
    Event event;
    event.type = KeyDown;
    event.key = {code};
    return event;
}

class StandInScreen : public AppState {
  public:
    explicit StandInScreen(ScreenHost& host) : AppState(host) {}
    void draw() override {}
    bool update(float) override { return true; }
    bool handleEvent(const Event&) override { return true; }
};

// A front end that records every successor asked for and stands in for it, or, while refusing, answers
// that it cannot be built yet; it has no dialogs.
class RequestRecorder : public FrontEnd {
  public:
    std::unique_ptr<AppState> buildSuccessor(ScreenHost& host, const SuccessorRequest& request) override {
        requests.push_back(request);
        if (refuse)
            return nullptr;
        return std::make_unique<StandInScreen>(host);
    }
    std::unique_ptr<GgFrame> buildNavDialog(ScreenHost&, NavDialog, NavDialogListener&, int32_t,
                                            int32_t) override {
        return nullptr;
    }
    std::unique_ptr<GgFrame> buildMenuDialog(ScreenHost&, MenuDialog) override { return nullptr; }

    std::vector<SuccessorRequest> requests;
    bool refuse = false;
};
