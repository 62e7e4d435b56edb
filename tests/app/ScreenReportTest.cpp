/*
 * Takes an App through screens, dialogs and level phases and checks what a ScreenReport writes
 * about them. Each step changes the app, calls observe once and compares only the text added to a
 * temporary file since the step before, so an empty expectation means that the report must stay
 * silent. The steps of a test share one report and build on each other, so their order is part of
 * the test.
 */
#include "main/ScreenReport.h"
#include "TestClockFromTheStart.h"
#include "app/App.h"
#include "engine/Window.h"
#include "modes/GgSingle.h"
#include "rules/Profile.h"
#include "ui/GgFrame.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Nothing in the class supplies a name, so the "ReportedMenu" in the report has to come from the
// type itself. That is why it stands outside the unnamed namespace, which would become part of the
// type's name.
class ReportedMenu : public AppState {
  public:
    using AppState::AppState;
    void draw() override {}
    bool update(float) override { return true; }
    bool handleEvent(const Event&) override { return true; }
};

// Derives from ReportedMenu to show that the report names the actual class of the screen and not a
// base of it.
class ReportedLevel : public ReportedMenu {
  public:
    using ReportedMenu::ReportedMenu;
};

namespace {

class TitledFrame : public GgFrame {
  public:
    explicit TitledFrame(const char* title) : GgFrame(-1, 1, 1, nullptr, nullptr, title, nullptr) {}
};

class ScreenReportTest : public testing::Test {
  protected:
    void TearDown() override {
        if (out)
            std::fclose(out);
    }

    // What the report wrote since the last call.
    std::string written() {
        // The report writes and this method reads through the same stream, so buffered text must
        // be flushed before the position changes. Example: after "screen: ReportedMenu" and its
        // line end, end is 21 and 21 bytes are read; a call with nothing new reads 0.
        std::fflush(out);
        const long end = std::ftell(out);
        std::string text(static_cast<size_t>(end - readUpTo), '\0');
        std::fseek(out, readUpTo, SEEK_SET);
        const size_t got = std::fread(text.data(), 1, text.size(), out);
        text.resize(got);
        readUpTo = end;
        // C requires a repositioning between reading and writing on one stream. It also makes the
        // next report line go after the old ones.
        std::fseek(out, end, SEEK_SET);
        return text;
    }

    template <typename Screen>
    void change() {
        // A failed ASSERT returns from this helper only; the step that called it goes on to its
        // comparison.
        ASSERT_TRUE(app.changeScreen([](ScreenHost& owner) { return std::make_unique<Screen>(owner); }));
    }

    TestClockFromTheStart clock;
    Display display;
    FrameDecorations decorations;
    App app{&display};
    // tmpfile gives null on failure, so each test checks it first and TearDown closes only a real
    // stream. Closing also removes the file.
    FILE* out = std::tmpfile();
    long readUpTo = 0;
};

TEST_F(ScreenReportTest, TellsEachScreenChangeAndEachDialogOnceAsItAppears) {
    ASSERT_NE(out, nullptr);
    ScreenReport report(out);
    struct Step {
        const char* what;
        std::function<void()> act;
        std::string expected;
    };
    // A dialog is told when it appears, not while it stays or when it closes. A second
    // ReportedMenu is told again, so comparing class names alone would not be enough to notice a
    // change.
    const Step steps[] = {
        {"no screen yet", [] {}, ""},
        {"the first screen", [this] { change<ReportedMenu>(); }, "screen: ReportedMenu\n"},
        {"nothing new", [] {}, ""},
        {"a dialog opens",
         [this] { app.currentScreen()->modalFrame = std::make_unique<TitledFrame>("Options"); },
         "dialog: Options\n"},
        {"the same dialog stays", [] {}, ""},
        {"it closes", [this] { app.currentScreen()->modalFrame.reset(); }, ""},
        {"another opens",
         [this] { app.currentScreen()->modalFrame = std::make_unique<TitledFrame>("Credits"); },
         "dialog: Credits\n"},
        {"a screen of the same kind", [this] { change<ReportedMenu>(); }, "screen: ReportedMenu\n"},
        {"a screen of another kind", [this] { change<ReportedLevel>(); }, "screen: ReportedLevel\n"},
        {"a new screen opening with its dialog",
         [this] {
             // Screen and dialog both change before the single observe, and the screen's line must
             // come first.
             change<ReportedMenu>();
             app.currentScreen()->modalFrame = std::make_unique<TitledFrame>("New Profile");
         },
         "screen: ReportedMenu\ndialog: New Profile\n"},
    };
    for (const Step& step : steps) {
        step.act();
        report.observe(app);
        EXPECT_EQ(written(), step.expected) << step.what;
    }
}

TEST_F(ScreenReportTest, TellsHowAStoryLevelWentOnceForEachMomentAsItBegins) {
    ASSERT_NE(out, nullptr);
    app.settings().profiles.assign(1, makeProfile("Player", true, false));
    app.settings().currentProfile = 0;
    // Kept to set the phase by hand; the level is never played, and the app owns it.
    GgSingle* level = nullptr;
    ASSERT_TRUE(app.changeScreen(
        [&](ScreenHost& owner) {
            auto built = std::make_unique<GgSingle>(owner, LevelChoice{});
            level = built.get();
            return built;
        },
        SuccessorOrder::BuildFirst, FirstUpdate::NextPass));
    ScreenReport report(out);
    report.observe(app);
    EXPECT_EQ(written(), "screen: GgSingle\n");
    struct Step {
        SinglePhase phase;
        std::string expected;
    };
    // LevelComplete comes back after the chain count without a second "won", but after another
    // Play the results are told again. Play, LongestChainCount and RetryQuestion have no line of
    // their own.
    const Step steps[] = {
        {SinglePhase::Play, ""},
        {SinglePhase::ResultTitle, "level: results\n"},
        {SinglePhase::LevelComplete, "level: won\n"},
        {SinglePhase::LongestChainCount, ""},
        {SinglePhase::LevelComplete, ""},
        {SinglePhase::BonusOffer, "level: bonus offer\n"},
        {SinglePhase::Play, ""},
        {SinglePhase::ResultTitle, "level: results\n"},
        {SinglePhase::LostPanel, "level: lost\n"},
        {SinglePhase::RetryQuestion, ""},
        {SinglePhase::Walkthrough, "level: walkthrough\n"},
    };
    for (const Step& step : steps) {
        level->phase = step.phase;
        report.observe(app);
        EXPECT_EQ(written(), step.expected) << static_cast<int>(step.phase);
    }
    app.settings().profiles.clear();
    // Index 0 would point past the end of the emptied list; -1 is the value for no current
    // profile.
    app.settings().currentProfile = -1;
}

} // namespace
