/*
 * Turns the App's state into lines of text by comparing it with what the previous call remembered.
 * A changed screen count is told first and forgets the old frame and level moment; then come the
 * level's phase and the modal frame, each told only when it differs.
 */
#include "main/ScreenReport.h"

#include "app/App.h"
#include "modes/GgSingle.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {

// The moments of a story level worth telling, by the phase that begins each.
const char* levelMomentOf(const SinglePhase phase) {
    switch (phase) {
    case SinglePhase::ResultTitle:
        return "results";
    case SinglePhase::LevelComplete:
        return "won";
    case SinglePhase::LostPanel:
        return "lost";
    case SinglePhase::BonusOffer:
        return "bonus offer";
    case SinglePhase::Walkthrough:
        return "walkthrough";
    default:
        return nullptr;
    }
}

} // namespace

std::string screenName(const AppState& screen) {
    const char* const mangled = typeid(screen).name();
    int status = 0;
    // The demangler allocates its result with malloc, so the pointer must release it with free; on
    // failure the mangled name is returned.
    const std::unique_ptr<char, decltype(&std::free)> plain(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && plain ? std::string(plain.get()) : std::string(mangled);
}

void ScreenReport::observe(const App& app) {
    const AppState* const screen = app.currentScreen();
    if (!screen)
        return;
    if (app.screenChanges() != screenChanges) {
        screenChanges = app.screenChanges();
        frame = nullptr;
        levelMoment = nullptr;
        say("screen", screenName(*screen));
    }
    observeLevel(*screen);
    const ModalFrame* const shown = screen->modalFrame.get();
    if (shown == frame)
        return;
    // Closing a dialog stores null without a line, so the same frame seen again later is told
    // again.
    frame = shown;
    if (shown)
        say("dialog", shown->frameTitle());
}

void ScreenReport::observeLevel(const AppState& screen) {
    const auto* const level = dynamic_cast<const GgSingle*>(&screen);
    const char* const moment = level ? levelMomentOf(level->phase) : nullptr;
    // A phase without a moment leaves the last one remembered: won, an untold phase, then won
    // again gives one line, while won then results gives two. The comparison is by pointer, as
    // levelMomentOf returns literals.
    if (!moment || moment == levelMoment)
        return;
    levelMoment = moment;
    say("level", moment);
}

void ScreenReport::say(const char* const kind, const std::string& name) {
    std::fprintf(out, "%s: %s\n", kind, name.c_str());
    // Read line by line while the game runs, and the game may be killed at any moment.
    std::fflush(out);
}
