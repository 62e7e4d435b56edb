// The logo and the main menu on SDL's dummy drivers and a quick test clock, in the game folder (its fonts
// and sounds, and its pictures where they have been converted), driven through App::handleEvent and
// App::update, with the screens they lead to recorded instead of built.
#include "../app/WindowPixels.h"
#include "../ui/DialogTestKit.h"
#include "app/App.h"
#include "app/Cursors.h"
#include "app/Particles.h"
#include "dialogs/GgProfileDialogs.h"
#include "engine/Clock.h"
#include "engine/FadingText.h"
#include "engine/Random.h"
#include "engine/Sound.h"
#include "engine/SoundManager.h"
#include "engine/Window.h"
#include "main/GameFrontEnd.h"
#include "platform/SoundDevice.h"
#include "rules/LevelTable.h"
#include "rules/Settings.h"
#include "screens/GgLogoScreen.h"
#include "screens/GgMenu.h"
#include "screens/Successors.h"
#include "ui/GgFrame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr uint8_t EscapeKey = 27, EnterKey = 13;
// hoverPlays finds the sound bank's entry by this path, so it has to be the one the menu loads its
// hover sound from.
constexpr const char* HoverSoundPath = "data\\sounds\\menu_but.ogg";

// A point outside every button: hovering reports None there, and sparkles are born around the
// pointer.
constexpr Point Nowhere = {500, 300};
constexpr Point StoryButton = {150, 210};
constexpr Point DuelButton = {150, 280};
constexpr Point OptionsButton = {150, 350};
// Well right of x 65, where presses on Exit begin; the tests use 50, 430 for the end that only
// lights up.
constexpr Point ExitButton = {150, 430};
constexpr Point ProfilesButton = {700, 60};
// Also belongs to Profiles, though it lies apart from the button itself, so moving between the two
// is no new entry.
constexpr Point TopStrip = {400, 10};
constexpr Point CreditsButton = {700, 110};

// The game folder's fonts and sounds, and a sound device whose voices stay where they are: a voice once
// started keeps playing, so the plays of an effect can be counted.
struct GameFolderAndStillSound {
    // The old folder is saved before the change, or there would be nothing to go back to. The
    // sound manager is dropped before the output is switched, so that the next one starts out on
    // the pulled output.
    GameFolderAndStillSound() : previous(std::filesystem::current_path()) {
        std::filesystem::current_path(GG_GAME_DIR);
        SoundManager::destroyInstance();
        platform::setSoundOutput(platform::SoundOutput::Pulled);
    }
    // Undoes the constructor: the manager goes while its output is still the pulled one, then
    // output and working folder return to what the rest of the test program expects.
    ~GameFolderAndStillSound() {
        SoundManager::destroyInstance();
        platform::setSoundOutput(platform::SoundOutput::Speakers);
        std::filesystem::current_path(previous);
    }
    // The folder and the sound output belong to the whole process, so a copy's destructor would
    // put them back while the first object still needs them.
    GameFolderAndStillSound(const GameFolderAndStillSound&) = delete;
    GameFolderAndStillSound& operator=(const GameFolderAndStillSound&) = delete;

    const std::filesystem::path previous;
};

// Every read of the clock moves it on by 25 ms: the screens' fades pass in a few steps each.
struct QuickTestClock {
    QuickTestClock() { useTestClock(1000, 25); }
    // The clock is shared by the process, so the real one has to return before another test runs.
    ~QuickTestClock() { useSystemClock(); }
    QuickTestClock(const QuickTestClock&) = delete;
    QuickTestClock& operator=(const QuickTestClock&) = delete;
};

// One request to leave a screen, with the cursor noted at the moment of asking. wandShown is 1 for
// the wand and 0 for the arrow.
struct Handover {
    Successor successor;
    int32_t scene;
    uint8_t wandShown;
};
// Shared by the tests and recordSuccessor, and outliving each fixture, so SetUp empties it.
std::vector<Handover> handovers;
// Makes recordSuccessor answer null after noting the request, as for a screen that cannot be
// built.
bool refuseSuccessors = false;

// Takes the place of the screen handed over to and counts its updates, which tells a successor
// updated at once from one that waits for the next pass.
class SuccessorScreen : public AppState {
  public:
    explicit SuccessorScreen(ScreenHost& host) : AppState(host) {}
    void draw() override {}
    bool update(float) override {
        ++updates;
        return true;
    }
    bool handleEvent(const Event&) override { return true; }

    int updates = 0;
};

// The request is recorded before the refusal is looked at, so a refused one counts too. The cursor
// is read here because the menu may swap it again once the answer is null.
std::unique_ptr<AppState> recordSuccessor(ScreenHost& host, const SuccessorRequest& request) {
    handovers.push_back({request.kind, request.scene, host.wandActive()});
    if (refuseSuccessors)
        return nullptr;
    return std::make_unique<SuccessorScreen>(host);
}

// A plain dialog in the game's frame that Esc closes, standing for the dialogs the menu opens by hooks.
std::unique_ptr<GgFrame> plainDialog(ScreenHost& host) {
    return std::make_unique<GgFrame>(host, -1, 2, 3, "Plain");
}

// Records every hand-over instead of building it; the menu's own dialogs are plain frames while hooked.
class RecordingFrontEnd : public FrontEnd {
  public:
    std::unique_ptr<AppState> buildSuccessor(ScreenHost& host, const SuccessorRequest& request) override {
        return recordSuccessor(host, request);
    }
    std::unique_ptr<GgFrame> buildNavDialog(ScreenHost&, NavDialog, NavDialogListener&, int32_t,
                                            int32_t) override {
        return nullptr;
    }
    // With dialogsHooked off the menu gets null and has to carry on as if no dialog had been asked
    // for.
    std::unique_ptr<GgFrame> buildMenuDialog(ScreenHost& host, MenuDialog) override {
        return dialogsHooked ? plainDialog(host) : nullptr;
    }

    // Off at first; a test that needs the menu's dialogs turns it on before the click.
    bool dialogsHooked = false;
};

// Drives an App that starts on the logo; startMenu puts a menu in its place. The members at the
// end are built from top to bottom and destroyed in reverse, so whatever the App uses has to be
// declared above it.
class MenuTest : public testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so no test goes on without a
        // screen.
        ASSERT_NE(display.screen, nullptr);
        seedGameRand(1);
        handovers.clear();
        refuseSuccessors = false;
        // The pointer is global and would otherwise still be where the last test left it, perhaps
        // over a button.
        mousePosition = {Nowhere.x, Nowhere.y};
    }
    // Runs before the members are destroyed, so the App still stands and its settings can be
    // emptied.
    void TearDown() override {
        app.settings().profiles.clear();
        app.settings().currentProfile = -1;
    }

    // The current profile becomes index 0, which is the new one only if the list was empty. The
    // reference points into the vector, so adding another profile can leave it dangling.
    Profile& addProfile(const char* name) {
        app.settings().profiles.push_back(makeProfile(name, true, false));
        app.settings().currentProfile = 0;
        return app.settings().profiles.back();
    }
    // As after the logo, with the arrow up before the menu is built.
    GgMenu* startMenu() {
        // swapCursors toggles, so it may run only while the wand is up. Tests that loop over cases
        // come here with whichever cursor the last case left.
        if (app.wandActive())
            app.swapCursors();
        GgMenu* built = nullptr;
        EXPECT_TRUE(app.changeScreen([this, &built](ScreenHost& owner) {
            auto menu = std::make_unique<GgMenu>(owner, frontEnd);
            // The address is taken before ownership moves to the App. It stays valid until the App
            // changes to another screen, so callers must not follow it after a hand-over.
            built = menu.get();
            return menu;
        }));
        return built;
    }
    // Null once another screen has taken over, which is how the tests see that the menu was left.
    GgMenu* menu() const { return dynamic_cast<GgMenu*>(app.currentScreen()); }
    // One frame as the game runs it, update before draw, so the drawing shows the state just
    // reached.
    void pass(const float seconds = 0.05f) {
        app.update(seconds);
        app.draw();
    }
    // Passes until the menu's dialog stands open (its fade in takes a quarter of a second).
    void settleDialog() {
        // The cap of 20 passes, one second at 0.05 s each, keeps a dialog that never opens from
        // hanging the test. menu() is asked again on each round, as a pass may replace the screen.
        for (int i = 0;
             i < 20 && menu() && menu()->modalFrame && shownFrame(*menu())->frameState() != FrameOpen; ++i)
            pass();
    }
    // Passes until the menu's dialog is gone, then the one that follows. A dialog asked to close answers
    // so at the event after.
    void passUntilNoDialog() {
        // Moves the pointer to where it already is: this gives the dialog the event it needs
        // without hovering anything new.
        moveTo({mousePosition.x, mousePosition.y});
        for (int i = 0; i < 60 && menu() && menu()->modalFrame; ++i)
            pass();
        // A fatal failure in a helper returns from the helper only; the test that called it goes
        // on.
        ASSERT_NE(menu(), nullptr);
        ASSERT_EQ(menu()->modalFrame, nullptr);
        pass();
    }
    bool send(const Event& event) { return app.handleEvent(event); }
    // A motion must not end the game, hence the check on every move. The casts hold only for
    // places that are not negative.
    void moveTo(const Point at) {
        Event event;
        event.type = MouseMotion;
        event.motion = {static_cast<uint16_t>(at.x), static_cast<uint16_t>(at.y)};
        EXPECT_TRUE(send(event));
    }
    // Carries no place: the press lands where the last motion put the pointer, which is why
    // clickAt moves first. The state is derived from the type, so the two cannot disagree.
    bool button(const EventType type, const uint8_t which = ButtonLeft) {
        Event event;
        event.type = type;
        event.button = {which, static_cast<uint8_t>(type == MouseButtonDown ? StateDown : StateUp), 0, 0};
        return send(event);
    }
    // Answers false when the press ended the game.
    bool clickAt(const Point at, const uint8_t which = ButtonLeft) {
        moveTo(at);
        // When the press ends the game the release is not sent, because && stops at the first
        // false.
        return button(MouseButtonDown, which) && button(MouseButtonUp, which);
    }
    // Sends the key going down and no release. False means the key ended the game.
    bool key(const uint8_t code) {
        Event event;
        event.type = KeyDown;
        event.key = {code};
        return send(event);
    }
    // How many voices of the hover sound have been started; -1 when it did not load.
    int hoverPlays() {
        const int32_t handle = app.soundBank().acquire(HoverSoundPath);
        const Sound* const sound = app.soundBank().sound(handle);
        // Without a sound or any voice this is -1, which also keeps the loop from running, so a
        // null sound is never followed.
        int playing = sound && sound->voiceCount() > 0 ? 0 : -1;
        // As started voices never fall silent here, the voices playing now equal the plays so far.
        // The count cannot rise above the number of voices the sound has.
        for (int i = 0; playing >= 0 && i < sound->voiceCount(); ++i)
            playing += platform::soundBufferPlaying(sound->voice(i)) ? 1 : 0;
        // Gives back the acquire above, so that counting leaves the sound bank as it was.
        app.soundBank().release(handle);
        return playing;
    }
    // First of the members: the App opens its fonts and sounds by paths relative to the game
    // folder, and everything below is destroyed before the folder and sound output change back.
    GameFolderAndStillSound folderAndSound;
    QuickTestClock clock;
    // Cursors of one colour each, for the tests that look at the window; they outlive the App.
    std::unique_ptr<Image> arrowPicture = std::make_unique<Image>(340, 40, true);
    std::unique_ptr<Image> wandPicture = std::make_unique<Image>(28, 38, true);
    // The App keeps a pointer to it, so it has to be built before the App and outlive it.
    Display display;
    FrameDecorations decorations;
    // The logo and the menus are built with this front end, so it must outlive the App that owns
    // them.
    RecordingFrontEnd frontEnd;
    // The game starts on the logo, as the entry builds it.
    App app{&display,
            {[this](ScreenHost& host) { return std::make_unique<GgLogoScreen>(host, frontEnd); }, {}}};
};

TEST_F(MenuTest, LogoCannotBeSkippedAndHandsOverToTheMenuOnceItsTimeIsUp) {
    ASSERT_NE(dynamic_cast<GgLogoScreen*>(app.currentScreen()), nullptr) << "the logo is the first screen";
    EXPECT_TRUE(key(EscapeKey));
    EXPECT_TRUE(clickAt(StoryButton));
    // Two updates make 1.7 s and the logo still stands; the 0.2 s below bring it to 1.9 s, so its
    // time runs out in between.
    app.update(1.0f);
    app.update(0.7f);
    EXPECT_NE(dynamic_cast<GgLogoScreen*>(app.currentScreen()), nullptr);
    EXPECT_TRUE(handovers.empty());
    app.update(0.2f);
    ASSERT_EQ(handovers.size(), 1u);
    EXPECT_EQ(handovers[0].successor, Successor::Menu);
    const auto* const successor = dynamic_cast<SuccessorScreen*>(app.currentScreen());
    ASSERT_NE(successor, nullptr);
    // The logo differs here from the menu, whose successors have had no update when the click
    // returns.
    EXPECT_EQ(successor->updates, 1) << "the menu's first update comes at once";
}

TEST_F(MenuTest, PressesActOnlyInTheirButtonsAndExitOrEscEndTheGame) {
    struct Case {
        const char* what;
        Point at;
        uint8_t button;
        bool gameGoesOn;
        bool leaves;
    };
    // gameGoesOn is what clickAt should answer, leaves whether the menu hands over. Exit has both
    // false: it ends the game without asking for a successor.
    const Case cases[] = {
        {"a press beside every button", Nowhere, ButtonLeft, true, false},
        {"a right press on Story", StoryButton, ButtonRight, true, false},
        {"Story", StoryButton, ButtonLeft, true, true},
        {"the lit left end of Exit", {50, 430}, ButtonLeft, true, false},
        {"Exit", ExitButton, ButtonLeft, false, false},
    };
    // Without a profile the menu would open its new-profile dialog, which would take the presses.
    addProfile("rowan");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        handovers.clear();
        // A fresh menu for each case, since Story replaces the one before.
        ASSERT_NE(startMenu(), nullptr);
        pass();
        EXPECT_EQ(clickAt(c.at, c.button), c.gameGoesOn);
        EXPECT_EQ(handovers.size(), c.leaves ? 1u : 0u);
        // After Exit the menu is still the current screen; the end of the game shows only in the
        // false answer.
        EXPECT_EQ(menu() == nullptr, c.leaves);
    }
    // The last case ended the game, so Esc is tried on a new menu.
    ASSERT_NE(startMenu(), nullptr);
    EXPECT_FALSE(key(EscapeKey)) << "Esc on the menu ends the game";
}

TEST_F(MenuTest, StoryLeadsWhereTheProfileStandsAndItsSuccessorWaitsForTheNextPass) {
    struct Case {
        const char* what;
        int difficulty, highestCutScene;
        Successor successor;
        int32_t scene;
        uint8_t wandShown;
    };
    const Case cases[] = {
        {"a new profile hears the opening song with the arrow", 1, -1, Successor::CutScene, 0, 0},
        {"a profile that heard it goes to the map with the wand", 1, 0, Successor::JourneyMap, 0, 1},
        {"past the first difficulty the closing song comes", 2, 3, Successor::CutScene, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // addProfile makes index 0 current, so without clearing the list the second case would
        // still play as the first case's profile.
        app.settings().profiles.clear();
        Profile& profile = addProfile("rowan");
        profile.difficulty = static_cast<uint8_t>(c.difficulty);
        profile.highestCutScene = c.highestCutScene;
        handovers.clear();
        ASSERT_NE(startMenu(), nullptr);
        // The menu starts with the arrow and brings up the wand in its first pass, so wandBefore
        // below is read only after it.
        pass();
        const uint8_t wandBefore = app.wandActive();
        EXPECT_TRUE(clickAt(StoryButton));
        ASSERT_EQ(handovers.size(), 1u);
        EXPECT_EQ(handovers[0].successor, c.successor);
        // The map's row has a filler scene, so only a song's scene is compared.
        if (c.successor == Successor::CutScene) {
            EXPECT_EQ(handovers[0].scene, c.scene);
        }
        EXPECT_EQ(handovers[0].wandShown, c.wandShown);
        // The cursor seen while the successor was built has to stay afterwards. For the opening
        // song the wand was up before and 0 was recorded, so both sides are false; for the map
        // both are true.
        EXPECT_EQ(app.wandActive() == wandBefore, c.wandShown == wandBefore);
        const auto* const successor = dynamic_cast<SuccessorScreen*>(app.currentScreen());
        ASSERT_NE(successor, nullptr) << "the menu is gone";
        // No update may have reached the new screen while the click is still being handled.
        EXPECT_EQ(successor->updates, 0);
    }
}

TEST_F(MenuTest, SuccessorThatCannotBeBuiltYetLeavesTheMenuStandingAsItWas) {
    addProfile("rowan");
    ASSERT_NE(startMenu(), nullptr);
    pass();
    ASSERT_EQ(app.wandActive(), 1);
    // Set once the menu stands, though startMenu builds its menu directly and would not be
    // refused.
    refuseSuccessors = true;
    EXPECT_TRUE(clickAt(StoryButton));
    ASSERT_EQ(handovers.size(), 1u);
    EXPECT_EQ(handovers[0].wandShown, 0) << "the opening song was asked for with the arrow";
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(app.wandActive(), 1) << "the wand is back over the menu";
    pass();
    // The count going from 1 to 2 shows that the refused request left nothing behind that blocks
    // the next.
    EXPECT_TRUE(clickAt(StoryButton));
    EXPECT_EQ(handovers.size(), 2u) << "Story can be pressed again";
}

TEST_F(MenuTest, DuelLeadsToTheSetUpWithTheArrowOrStaysWithTheWandWhenItCannotBeBuilt) {
    struct Case {
        const char* what;
        bool buildable;
    };
    // Both rows ask in the same way and both see the arrow during the request; they part only in
    // what follows the answer.
    const Case cases[] = {{"the set-up is built", true}, {"the set-up cannot be built", false}};
    addProfile("rowan");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        handovers.clear();
        refuseSuccessors = !c.buildable;
        GgMenu* const built = startMenu();
        ASSERT_NE(built, nullptr);
        pass();
        ASSERT_EQ(app.wandActive(), 1);
        EXPECT_TRUE(clickAt(DuelButton));
        ASSERT_EQ(handovers.size(), 1u);
        EXPECT_EQ(handovers[0].successor, Successor::DuelSetup);
        EXPECT_EQ(handovers[0].wandShown, 0) << "the set-up is built with the arrow up";
        // When the set-up was built the old menu is gone and built is just an address to compare
        // with. It is followed only in the other branch, where the menu still stands.
        EXPECT_EQ(menu() == built, !c.buildable);
        if (c.buildable) {
            const auto* const successor = dynamic_cast<SuccessorScreen*>(app.currentScreen());
            ASSERT_NE(successor, nullptr);
            EXPECT_EQ(successor->updates, 0) << "the set-up's first update waits for the next pass";
        } else {
            EXPECT_EQ(built->modalFrame, nullptr) << "no dialog opens";
            EXPECT_EQ(app.wandActive(), 1) << "the wand is back over the menu";
        }
    }
}

TEST_F(MenuTest, OwnDialogsShowTheArrowWhileOpenAndTheWandOnceGone) {
    struct Case {
        const char* what;
        Point at;
        bool hooked;
    };
    // The unbuilt rows get null from the front end. The menu has then to bring the wand back at
    // once, as no dialog will close later to do it.
    const Case cases[] = {
        {"profiles", ProfilesButton, true},        {"profiles from the top strip", TopStrip, true},
        {"options", OptionsButton, true},          {"credits", CreditsButton, true},
        {"options unbuilt", OptionsButton, false}, {"credits unbuilt", CreditsButton, false},
    };
    addProfile("rowan");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frontEnd.dialogsHooked = c.hooked;
        GgMenu* const built = startMenu();
        ASSERT_NE(built, nullptr);
        pass();
        ASSERT_EQ(app.wandActive(), 1);
        EXPECT_TRUE(clickAt(c.at));
        EXPECT_TRUE(handovers.empty()) << "no dialog leaves the menu";
        ASSERT_EQ(menu(), built);
        EXPECT_EQ(built->modalFrame != nullptr, c.hooked);
        EXPECT_EQ(app.wandActive(), c.hooked ? 0 : 1);
        // Esc is sent only when a dialog is there to take it; on the bare menu it would end the
        // game.
        if (c.hooked) {
            settleDialog();
            EXPECT_TRUE(key(EscapeKey)) << "Esc goes to the dialog";
        }
        // With no dialog open this comes down to one more pass, so all rows are checked at the
        // same point.
        passUntilNoDialog();
        EXPECT_EQ(app.wandActive(), 1);
        // The menu remembers that it swapped the cursors for a dialog; the mark must be gone, or a
        // later dialog would start from a wrong state.
        EXPECT_FALSE(built->cursorsSwappedForDialog());
    }
}

TEST_F(MenuTest, FirstProfileDialogKeepsTheArrowUntilAProfileExists) {
    GgMenu* const built = startMenu();
    ASSERT_NE(built, nullptr);
    // It stands open as soon as the menu is installed, with no click and no pass, and it does not
    // come from buildMenuDialog, whose hook is off here.
    EXPECT_NE(dynamic_cast<GgFrameNewProfiles*>(built->modalFrame.get()), nullptr);
    EXPECT_EQ(app.wandActive(), 0);
    EXPECT_STREQ(built->shownName(), "");
    settleDialog();
    key(EscapeKey);
    // One second of passes gives the dialog time to go if Esc had been enough.
    for (int i = 0; i < 20; ++i)
        pass();
    EXPECT_NE(built->modalFrame, nullptr) << "the dialog stays without a profile";
    settleDialog();
    // Letters reach the dialog as upper-case key codes and the name ends up in lower case, as the
    // last check shows.
    for (const char c : std::string("MIRA"))
        key(static_cast<uint8_t>(c));
    key(EnterKey);
    moveTo({510, 300});
    passUntilNoDialog();
    EXPECT_EQ(app.wandActive(), 1);
    // The new profile is also made the current one, at index 0.
    ASSERT_EQ(app.settings().currentProfile, 0);
    EXPECT_STREQ(built->shownName(), app.settings().profiles[0].name);
    EXPECT_STREQ(built->shownName(), "mira");
}

TEST_F(MenuTest, DialogTheMenuDidNotOpenLeavesTheCursorsAlone) {
    addProfile("rowan");
    GgMenu* const built = startMenu();
    ASSERT_NE(built, nullptr);
    pass();
    // As a trophy notice opens over any screen.
    built->modalFrame = plainDialog(app);
    settleDialog();
    // The wand stays up though a dialog is open, because the menu swaps cursors only for dialogs
    // it opened itself.
    EXPECT_EQ(app.wandActive(), 1);
    key(EscapeKey);
    passUntilNoDialog();
    EXPECT_EQ(app.wandActive(), 1);
}

TEST_F(MenuTest, ButtonLightsUpAndSoundsOnceOnEachEntry) {
    struct Step {
        Point at;
        MenuArea hovered;
        int plays;
    };
    // plays is the running total. A move within Story adds nothing, coming back to Duel from
    // outside counts again, and going from the top strip to the Profiles button stays at 4 because
    // both are one area.
    const Step steps[] = {
        {Nowhere, MenuArea::None, 0},          {StoryButton, MenuArea::Story, 1},
        {{160, 215}, MenuArea::Story, 1},      {DuelButton, MenuArea::Duel, 2},
        {Nowhere, MenuArea::None, 2},          {DuelButton, MenuArea::Duel, 3},
        {TopStrip, MenuArea::Profiles, 4},     {ProfilesButton, MenuArea::Profiles, 4},
        {CreditsButton, MenuArea::Credits, 5}, {ExitButton, MenuArea::Exit, 6},
        {{50, 430}, MenuArea::Exit, 6},
    };
    addProfile("rowan");
    GgMenu* const built = startMenu();
    ASSERT_NE(built, nullptr);
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "at " << step.at.x << ", " << step.at.y);
        moveTo(step.at);
        // Four passes, 0.2 s, let the highlight of the button just left fade right out before it
        // is checked.
        for (int i = 0; i < 4; ++i)
            pass();
        EXPECT_EQ(built->hovered(), step.hovered);
        EXPECT_EQ(hoverPlays(), step.plays);
        // The value of a button's MenuArea is also its highlight's index, so exactly the hovered
        // button may be lit, and none when the pointer is over nothing.
        for (int i = 0; i < GgMenu::HighlightCount; ++i)
            EXPECT_EQ(built->highlight(i).alpha > 0, static_cast<int>(step.hovered) == i) << "button " << i;
        // One highlight serves all the buttons: it is lit whichever of them is hovered.
        EXPECT_EQ(built->impHeadHighlight().alpha > 0, step.hovered != MenuArea::None);
    }
}

TEST_F(MenuTest, MenuPresentsOnlyWhatChanged) {
    // Opaque green for the arrow and opaque red for the wand, so a single pixel read from the
    // window tells which cursor lies there.
    arrowPicture->surface->fillRect(nullptr, 0xff30ff30);
    wandPicture->surface->fillRect(nullptr, 0xffff3030);
    app.replaceCursors(std::make_unique<Cursors>(std::make_unique<Sprite>(10, *arrowPicture, 34, 40),
                                                 std::make_unique<Sprite>(1, *wandPicture, 28, 38)));
    addProfile("rowan");
    ASSERT_NE(startMenu(), nullptr);
    pass();
    // A mark in the back buffer far from the pointer, the buttons and the strips.
    Rect mark = makeRect(600, 400, 4, 4);
    // The mark is drawn straight into the back buffer without telling the menu. If the whole
    // screen were presented, the window would take on its colour at 601, 401.
    screenSurface()->fillRect(&mark, 0x00123456);
    const uint32_t before = shownInWindow(601, 401);
    moveTo({560, 200});
    pass();
    // Ten pixels right of and below the new pointer place, inside the 28 by 38 wand picture.
    EXPECT_EQ(shownInWindow(570, 210), 0xff3030u) << "the wand shows where the pointer is";
    EXPECT_NE(shownInWindow(Nowhere.x + 10, Nowhere.y + 10), 0xff3030u) << "the wand was left where it was";
    EXPECT_EQ(shownInWindow(601, 401), before) << "what did not change was presented";
}

TEST_F(MenuTest, SparklesByTheScreensEdgeAreBornOnTheScreen) {
    addProfile("rowan");
    ASSERT_NE(startMenu(), nullptr);
    // Around both pointers the plain sparkle box would begin off the screen: at x -3 for the
    // first, at -5, -4 for the second.
    for (const Point pointer : {Point{2, 300}, Point{0, 1}}) {
        SCOPED_TRACE(testing::Message() << "pointer at " << pointer.x << ", " << pointer.y);
        moveTo(pointer);
        // The sparkles born before the move have gone out by then.
        for (int i = 0; i < 20; ++i)
            pass(0.1f);
        int born = 0;
        for (int i = 0; i < 60; ++i) {
            pass(0.1f);
            const auto& pool = app.particlePools()->sparkles();
            // Counts the passes that saw a live sparkle, not the sparkles.
            born += pool.count > 0 ? 1 : 0;
            for (int k = 0; k < pool.count; ++k) {
                ASSERT_GE(pool.live[k]->startX, 0);
                ASSERT_GE(pool.live[k]->startY, 0);
                // The box runs from 5 pixels before the pointer for 30 across and 40 down, so it
                // ends at x + 25 and y + 35. Clipping at the edge must not push it further.
                ASSERT_LT(pool.live[k]->startX, pointer.x + 25);
                ASSERT_LT(pool.live[k]->startY, pointer.y + 35);
            }
        }
        // Without this the loop would also pass if no sparkle had ever been born.
        EXPECT_GT(born, 0);
    }
}

TEST_F(MenuTest, WelcomeLineFollowsTheCurrentProfileWithinItsTwentyBytes) {
    addProfile("rowan");
    // Adding may move the vector's contents, so the first profile's reference is not kept and this
    // one is taken last.
    Profile& second = app.settings().profiles.emplace_back(makeProfile("juniper", true, false));
    GgMenu* const built = startMenu();
    ASSERT_NE(built, nullptr);
    EXPECT_STREQ(built->shownName(), "rowan");
    // As the profiles dialog switches the current profile.
    app.settings().currentProfile = 1;
    pass();
    EXPECT_STREQ(built->shownName(), "juniper");
    // A name with no terminator in its 20 bytes, followed by other fields.
    std::memset(second.name, 'w', ProfileNameBytes);
    // Were the name read beyond its 20 bytes, this x could appear after the letters.
    second.longestCluster = 'x';
    pass();
    // Needs exactly twenty w's, so the shown name must end by itself even though the stored one
    // has no terminator.
    EXPECT_EQ(std::string(built->shownName()), std::string(ProfileNameBytes, 'w'));
}

TEST_F(MenuTest, EveryMenuSetsTheTutorialDue) {
    addProfile("rowan");
    // Cleared first, so that only building the menu can have set it again; no pass is needed for
    // that.
    frontEnd.setTutorialPending(false);
    ASSERT_NE(startMenu(), nullptr);
    EXPECT_TRUE(frontEnd.tutorialPending());
}

TEST_F(MenuTest, StoryLevelStandsWhereTheCurrentProfileStands) {
    Profile& profile = addProfile("rowan");
    profile.stage = 3;
    profile.level = 5;
    profile.difficulty = 2;
    // Worked out from the settings alone. The profile is a reference into them, so the changes
    // below are seen without storing it back.
    const std::optional<LevelChoice> choice = currentStoryChoice(app.settings());
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->stage, 3);
    EXPECT_EQ(choice->level, 5);
    EXPECT_EQ(choice->difficulty, 2);
    // A story level carries no free-play terms; having them is what marks a free-play game.
    EXPECT_FALSE(choice->freePlay.has_value());
    // Stage 6, level 8 is the finished state, so there is no next level to offer.
    profile.stage = 6;
    profile.level = 8;
    EXPECT_FALSE(currentStoryChoice(app.settings()).has_value())
        << "a completed game has no story level left";
    // With no current profile the answer is empty, even though the list still holds one.
    app.settings().currentProfile = -1;
    EXPECT_FALSE(currentStoryChoice(app.settings()).has_value());
}

TEST_F(MenuTest, EveryScreenComesBackToTheMenu) {
    addProfile("rowan");
    GameFrontEnd game;
    // Uses the game's own front end, not the recording one. The screen is only built and dropped
    // again, never installed in the App.
    EXPECT_NE(dynamic_cast<GgMenu*>(game.buildSuccessor(app, {Successor::Menu, {}, 0}).get()), nullptr);
}

// The App moves the fading texts on; the menu only draws them.
TEST_F(MenuTest, AFadingTextLastsItsWholeLifetimeOverTheMenu) {
    addProfile("Mira");
    startMenu();
    const std::unique_ptr<Font> font = dialogtest::measuringFont();
    // A bare pointer to the font owned by this test, hence the clean-up at the end.
    FadingText::setFont(font.get());
    FadingText::show("Saved.", 100, 100, 1.0f);
    Rect areas[2];
    pass(0.3f);
    pass(0.3f);
    // 0.6 s of the text's 1 s have passed. If the menu moved the text on as well as the App, 1.2 s
    // would have been counted and it would be gone already.
    EXPECT_EQ(FadingText::dirtyRects(areas, 2), 1);
    pass(0.3f);
    pass(0.3f);
    // Now 1.2 s have passed in all, more than its lifetime.
    EXPECT_EQ(FadingText::dirtyRects(areas, 2), 0);
    // The text goes first and the App's font comes back next, both before the test's own font is
    // destroyed on leaving.
    FadingText::clearAll();
    FadingText::setFont(app.uiFont());
}

} // namespace
