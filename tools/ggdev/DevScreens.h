// Screens that the developer launcher can start on, before the menus lead there.
#pragma once

#include "app/AppState.h"
#include "board/GgGame.h"
#include "tools/ggdev/DialogScreen.h"

#include <memory>
#include <span>
#include <string_view>

class App;
class GameRoot;
struct BoardModel;
struct Profile;

// The board on standard output, a line a row, so a session can be driven from outside.
void printBoardRows(const BoardModel& board);

// Null when the arguments do not fit the screen.
using DevScreenFactory = std::unique_ptr<AppState> (*)(GameRoot& root, std::span<const char* const> args);

// Runs before the application is built, so the screen can choose what the application starts from;
// false when the arguments do not fit.
using DevScreenPrepare = bool (*)(std::span<const char* const> args);

struct DevScreen {
    std::string_view name;
    std::string_view arguments;
    DevScreenFactory make;
    DevScreenPrepare prepare = nullptr;
};

// Shows the blitters at work: opaque copies, colour keys, surface alpha and per-pixel alpha.
std::unique_ptr<AppState> makeBlitScreen(GameRoot& root, std::span<const char* const> args);
// The cursors, particles and counter label over a scene, and every pixel effect on a picture in turn.
std::unique_ptr<AppState> makeOverlaysScreen(GameRoot& root, std::span<const char* const> args);

// A board to play, from its intro on, with the requirement scroll, the potion meter and the widgets; its
// components the five of the Guardian's duel or up to six named by their stems ("eye", "amber", ...).
std::unique_ptr<AppState> makeBoardScreen(GameRoot& root, std::span<const char* const> args);

// The overlays screen while every sound effect plays in turn, named, and then a song loops; or while the
// one song named plays.
std::unique_ptr<AppState> makeSoundScreen(GameRoot& root, std::span<const char* const> args);

// Every message of the imp in his speech bubble, one after another, printed as it shows; FIRST alone
// runs from that message to the last.
std::unique_ptr<AppState> makeTalkScreen(GameRoot& root, std::span<const char* const> args);
// A board screen with every widget in its slot, each animated in a loop: the story's, the duel's or the
// bonus round's sand glass.
std::unique_ptr<AppState> makeWidgetsScreen(GameRoot& root, std::span<const char* const> args);

// The helper imp on a board screen: every pose and part in turn, or every message he says.
std::unique_ptr<AppState> makeImpScreen(GameRoot& root, std::span<const char* const> args);
// A story level as a new profile standing there meets it, played to its end; the profile lives in a
// temporary save folder, made before the application starts.
bool prepareStoryScreen(std::span<const char* const> args);
std::unique_ptr<AppState> makeStoryScreen(GameRoot& root, std::span<const char* const> args);
// The bonus maze round of a fresh profile over the game screen's background, its phases and outcome
// printed; LAYOUT 1 to 7, --hints for a profile that has not seen the first round's hints.
bool prepareBonusScreen(std::span<const char* const> args);
std::unique_ptr<AppState> makeBonusScreen(GameRoot& root, std::span<const char* const> args);
// The round as ggdev shows it, printing its phases and outcome; null for a layout outside 1 to 7.
std::unique_ptr<AppState> makeBonusRound(ScreenHost& host, int layout, int32_t levelStartScore,
                                         GameRoutes routes);
// The journey map of a fresh profile at stage, level (8: the game completed) and difficulty; with
// `advance` the icon walks on from the level just won.
std::unique_ptr<AppState> makeMapScreen(GameRoot& root, std::span<const char* const> args);
// The journey map opened on its study, of a new profile or, with `rich`, of one on the second difficulty
// with medals and every trophy.
std::unique_ptr<AppState> makeStudyScreen(GameRoot& root, std::span<const char* const> args);

// The two PairPaws cursors with two-mice input on, printing "twomice: available" or "unavailable" and
// then "twomice: player P down|up B at X,Y" for each click; a left release hands the turn on.
std::unique_ptr<AppState> makeTwoMiceScreen(GameRoot& root, std::span<const char* const> args);

// A duel of the players given (human, adept or master), printing "duel: White W Black B: VERDICT" when
// its verdict shows; the profile, in a temporary save folder, has seen every notice and tip.
std::unique_ptr<AppState> makeDuelScreen(GameRoot& root, std::span<const char* const> args);

// Sung scene 0..6 for a fresh profile, each lyric line printed as it shows, then the journey map.
std::unique_ptr<AppState> makeCutScreen(GameRoot& root, std::span<const char* const> args);

// The profile alone in a new temporary save folder, current and saved; prints "save folder: PATH". False
// when no folder could be made.
bool useFreshProfile(App& app, const Profile& profile);
// The tutorial of a fresh profile at the first story level, in a temporary save folder; OK and Esc start
// that level.
std::unique_ptr<AppState> makeTutorialScreen(GameRoot& root, std::span<const char* const> args);

// The duel set-up of a fresh profile in a temporary save folder; `all`: on the second difficulty, with
// every component kind to choose from.
std::unique_ptr<AppState> makeDuelSetupScreen(GameRoot& root, std::span<const char* const> args);

inline constexpr DevScreen devScreens[] = {
    {"blit", "", makeBlitScreen},
    {"overlays", "", makeOverlaysScreen},
    {"sound", "[SONG [once]]", makeSoundScreen},
    {"talk", "[FIRST [LAST]]", makeTalkScreen},
    {"board", "[COMPONENT...]", makeBoardScreen},
    {"widgets", "[duel|sand]", makeWidgetsScreen},
    {"dialog", "NAME [ARGUMENTS] (ggdev dialog lists them)", makeDialogScreen},
    {"dialogs", "[PROFILES]", makeDialogTourScreen},
    {"imp", "[poses | talk [FIRST [LAST]]]", makeImpScreen},
    {"story", "STAGE LEVEL DIFFICULTY [--tips]", makeStoryScreen, prepareStoryScreen},
    {"bonus", "LAYOUT [--hints]", makeBonusScreen, prepareBonusScreen},
    {"map", "STAGE LEVEL DIFFICULTY [advance]", makeMapScreen},
    {"twomice", "", makeTwoMiceScreen},
    {"study", "[rich]", makeStudyScreen},
    {"cut", "SCENE (0..6)", makeCutScreen},
    {"tutorial", "", makeTutorialScreen},
    {"duel-setup", "[all]", makeDuelSetupScreen},
    {"duel", "[WHITE BLACK] [--speed 0..4] [--count N] [--guardian 50|200]", makeDuelScreen},
};
