// A line for each screen and dialog the game comes to show, for a run that watches from outside which
// parts of the game it reached: "screen: GgMenu", "dialog: Options", and on a story level how it went:
// "level: won", "level: lost", "level: results", "level: walkthrough", "level: bonus offer".
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class App;
class AppState;
class ModalFrame;

class ScreenReport {
  public:
    explicit ScreenReport(FILE* out) : out(out) {}

    // After each step of the main loop: tells what has appeared since the last call.
    void observe(const App& app);

  private:
    void say(const char* kind, const std::string& name);
    void observeLevel(const AppState& screen);

    FILE* out;
    uint32_t screenChanges = UINT32_MAX;
    const ModalFrame* frame = nullptr;
    const char* levelMoment = nullptr;
};

// The screen's class name, as the game's code calls it.
std::string screenName(const AppState& screen);
