// What the front-end screens are handed by the entry: the screens they lead to, the dialogs the journey
// map and the menu open, and whether the tutorial waits before the first level. The entry's GameRoot owns
// the one the game runs; tests hand in a recorder. It outlives every screen it is handed to.
#pragma once

#include "screens/Successors.h"

#include <cstdint>
#include <memory>

class AppState;
class GgFrame;
class NavDialogListener;
class ScreenHost;

enum class NavDialog : uint8_t {
    FirstVisit,
    StudyVisit,
    Difficulty2,
    Difficulty3,
    GameComplete,
    FreePlayOpened,
    MuteQuestion,
    Songs,
    FreePlay, // with the stage and difficulty to offer
};

enum class MenuDialog : uint8_t {
    Options,
    Credits,
};

class FrontEnd {
  public:
    virtual ~FrontEnd() = default;

    // Null while that screen cannot be built yet: the caller then stays.
    virtual std::unique_ptr<AppState> buildSuccessor(ScreenHost& host, const SuccessorRequest& request) = 0;
    // The dialogs the journey map opens, with the map as their listener; null while one has none.
    virtual std::unique_ptr<GgFrame> buildNavDialog(ScreenHost& host, NavDialog dialog,
                                                    NavDialogListener& listener, int32_t stage,
                                                    int32_t difficulty) = 0;
    // The menu's own dialogs besides the profile dialogs; null while one has none.
    virtual std::unique_ptr<GgFrame> buildMenuDialog(ScreenHost& host, MenuDialog dialog) = 0;

    // The menu sets it when a new profile asks for the tutorial; the tutorial clears it.
    bool tutorialPending() const { return tutorialWaits; }
    void setTutorialPending(bool pending) { tutorialWaits = pending; }

  private:
    bool tutorialWaits = false;
};
