/*
 * Checks the in-game dialogs in two settings: opened directly over the fixture's host, and opened
 * by a real game screen through its keys or its help call. The second setting replaces the App's
 * screen, after which the fixture's host is gone and the tests work through the returned game
 * pointer. Template helpers put the story's and the duel's versions of a dialog through the same
 * steps, so both must offer the same ids and behaviour. The last test stands apart and checks the
 * averaging that halves a picture.
 */
#include "tests/ui/DialogTestKit.h"

#include "board/GgGame.h"
#include "dialogs/GgGameDialogs.h"
#include "dialogs/GgOptionsDialogs.h"
#include "ui/GgControls.h"

#include <array>

using namespace dialogtest;

namespace {

constexpr uint8_t SpaceKey = 32, PKey = 80;

// A game screen that is a duel, its dialogs the duel's.
class DuelGame : public GgGame {
  public:
    // The flag set here and the isDuel override give the same answer and should be kept in
    // agreement.
    explicit DuelGame(ScreenHost& host) : GgGame(host, GameRoutes{nullptr, buildDuelGameDialog}) {
        duelFlag = 1;
    }
    bool isDuel() const override { return true; }
};

class GameDialogs : public DialogTest {
  protected:
    // Returns null when no child is open, so callers assert on the result before using it.
    const GgFrame* settledChild(const GgFrame& frame) {
        const GgFrame* const child = frame.childFrame();
        if (child)
            settle(*child);
        return child;
    }
    // A plain story level as the App's screen, its dialogs the real ones.
    GgGame* installGame() {
        return install([](ScreenHost& owner) {
            return std::make_unique<GgGame>(owner, GameRoutes{nullptr, buildStoryGameDialog});
        });
    }
    GgGame* installDuel() {
        return install([](ScreenHost& owner) { return std::make_unique<DuelGame>(owner); });
    }
    template <typename Build>
    GgGame* install(Build build) {
        // Filled in by the callback before ownership passes to the App. The pointer is borrowed
        // and holds only until the next screen change, and it stays null if the callback does not
        // run.
        GgGame* game = nullptr;
        EXPECT_TRUE(app.changeScreen([&](ScreenHost& owner) {
            std::unique_ptr<GgGame> built = build(owner);
            game = built.get();
            return built;
        }));
        // The host was the screen that the game has just replaced, so helpers that use host, such
        // as confirmLeaving, cannot follow an install in the same test.
        host = nullptr;
        return game;
    }
    // The story's and the duel's leave confirmations answer alike.
    template <typename Confirm>
    void confirmLeaving() {
        // Nothing in this sequence lowers the flag except these resets, so each part clears it
        // before checking its own answer.
        host->leave = 0;
        Confirm* const confirm = openSettled<Confirm>(nullptr);
        // The ids come from the story's class even when Confirm is the duel's, so the two dialogs
        // have to share them.
        clickId(*confirm, GgFrameExitConfirm::NoId);
        pass();
        EXPECT_EQ(host->leave, 0) << "NO only closes: " << confirm->frameTitle();
        closeOut();

        GgFrameMenu* const menu = openSettled<GgFrameMenu>(false, nullptr);
        // The menu is both the owner of the child and the pointer the child is built with; the
        // other two parts pass null there, as no menu is open.
        menu->openChild(std::make_unique<Confirm>(app, menu));
        settle(*menu->childFrame());
        clickId(*menu->childFrame(), GgFrameExitConfirm::YesId);
        EXPECT_EQ(host->leave, 1) << "through the menu";
        // Destroys the menu, and the child it owns, without running the closing. The menu pointer
        // is dead from here on.
        host->modalFrame.reset();

        host->leave = 0;
        Confirm* const alone = openSettled<Confirm>(nullptr);
        clickId(*alone, GgFrameExitConfirm::YesId);
        EXPECT_EQ(host->leave, 1) << "straight from the game screen";
        closeOut();
    }

    // The rules' pages and the duel rules' pages turn alike.
    template <typename Rules>
    void turnEveryPage() {
        Rules* const help = openSettled<Rules>();
        EXPECT_EQ(help->pageCount(), Rules::PageCount);
        auto* const prev = static_cast<GgCButton*>(help->findControl(Rules::PrevId));
        auto* const next = static_cast<GgCButton*>(help->findControl(Rules::NextId));
        EXPECT_FALSE(prev->enabled);
        EXPECT_TRUE(next->enabled);
        // The rectangle starts empty, so a width still at 0 means that the dialog added nothing.
        Rect place;
        help->addDirtyRect(&place);
        EXPECT_EQ(place.w, 0) << "nothing to repaint before a page turns";

        // Pages count from 1 and the dialog opens on the first, so the first press of Next must
        // show page 2.
        for (int page = 2; page <= Rules::PageCount; ++page) {
            // The control is called directly instead of clicked, so the pending rectangle is still
            // there for the check. It is handed out once, and a frame that asked for it in between
            // would take it first.
            help->onControl(ButtonClicked, Rules::NextId);
            EXPECT_EQ(help->currentPage(), page);
            Rect changed;
            help->addDirtyRect(&changed);
            EXPECT_EQ(changed.x, help->originX() + 36);
            EXPECT_EQ(changed.w, help->width() - 20);
            EXPECT_EQ(changed.h, help->height() - 27);
            Rect again;
            help->addDirtyRect(&again);
            EXPECT_EQ(again.w, 0) << "once per page turn";
        }
        EXPECT_FALSE(next->enabled);
        EXPECT_TRUE(prev->enabled);
        // A direct call gets past the disabled button, so this proves that the page number itself
        // stops at the last page.
        help->onControl(ButtonClicked, Rules::NextId);
        EXPECT_EQ(help->currentPage(), Rules::PageCount);
        for (int page = Rules::PageCount - 1; page >= 1; --page)
            help->onControl(ButtonClicked, Rules::PrevId);
        EXPECT_EQ(help->currentPage(), 1);
        EXPECT_FALSE(prev->enabled);
        EXPECT_TRUE(next->enabled);
        clickId(*help, Rules::CloseId);
        closeOut();
    }
};

TEST_F(GameDialogs, TheKeysThatOpenTheInGameMenuCloseItToo) {
    for (const uint8_t code : {EscapeKey, SpaceKey, PKey}) {
        GgFrameMenu* const menu = openSettled<GgFrameMenu>(false, nullptr);
        moveTo(1, 1);
        key(code);
        moveTo(2, 2);
        // Read before closeOut, while the menu still exists; the closing state shows that the key
        // was accepted and not just that the frame went away later.
        EXPECT_EQ(menu->frameState(), FrameClosing) << int(code);
        closeOut();
        EXPECT_EQ(host->leave, 0) << int(code);
    }
}

TEST_F(GameDialogs, InGameMenuOpensItsChildrenAndStaysOpenUnderThem) {
    const std::array<std::pair<int, const char*>, 3> children = {{
        {GgFrameMenu::OptionsId, "Options"},
        {GgFrameMenu::RulesId, "Rules"},
        {GgFrameMenu::LeaveId, "Leave Game"},
    }};
    GgFrameMenu* const menu = openSettled<GgFrameMenu>(false, nullptr);
    for (const auto& [id, title] : children) {
        clickId(*menu, id);
        const GgFrame* const child = settledChild(*menu);
        ASSERT_NE(child, nullptr) << title;
        EXPECT_STREQ(child->frameTitle(), title);
        // Esc goes to the child first: it closes, the menu stays.
        key(EscapeKey);
        moveTo(2, 2);
        // Allows at most 20 passes of 0.05 seconds, one second in all, for the child to close. The
        // limit makes a child that never closes fail the next check instead of hanging the test.
        for (int i = 0; i < 20 && menu->childFrame(); ++i)
            pass(0.05f);
        EXPECT_EQ(menu->childFrame(), nullptr) << title;
        EXPECT_EQ(menu->frameState(), FrameOpen) << title;
    }
    clickId(*menu, GgFrameMenu::ReturnId);
    closeOut();
}

TEST_F(GameDialogs, LeaveConfirmedSetsTheScreensLeaveFlagWithOrWithoutTheMenu) {
    confirmLeaving<GgFrameExitConfirm>();
    confirmLeaving<GgFrameExitConfirmDuel>();
}

TEST_F(GameDialogs, RulesPagesTurnBetweenTheFirstAndTheLastAndRepaintTheInsideOnce) {
    turnEveryPage<GgFrameHelp>();
    turnEveryPage<GgFrameDuelHelp>();
}

TEST_F(GameDialogs, CreditsCloseOnOk) {
    GgFrameCredits* const credits = openSettled<GgFrameCredits>();
    clickId(*credits, GgFrameCredits::OkId);
    closeOut();
}

TEST_F(GameDialogs, EachGamesKeysAndRulesOpenItsOwnDialogs) {
    struct Case {
        bool duel;
        uint8_t code; // 0: the rules, as the game's help opens them
        const char* title;
        bool duelsDialog;
    };
    // The leave and menu titles are the same in both games, so the title alone cannot tell whose
    // dialog opened; duelsDialog covers that.
    constexpr Case cases[] = {
        {false, EscapeKey, "Leave Game", false}, {false, SpaceKey, "In-Game Menu", false},
        {false, PKey, "In-Game Menu", false},    {false, 0, "Rules", false},
        {true, EscapeKey, "Leave Game", true},   {true, SpaceKey, "In-Game Menu", true},
        {true, PKey, "In-Game Menu", true},      {true, 0, "Duel Rules", true},
    };
    for (const Case& test : cases) {
        // Each case installs a new screen, so the dialog left open by the case before needs no
        // closing.
        GgGame* const game = test.duel ? installDuel() : installGame();
        ASSERT_NE(game, nullptr);
        if (test.code)
            key(test.code);
        else
            game->openHelp();
        ASSERT_NE(game->modalFrame, nullptr) << test.title;
        const GgFrame* const frame = shownFrame(*game);
        EXPECT_STREQ(frame->frameTitle(), test.title);
        // The menu is one class in both games and its type says nothing, so the case's own flag
        // decides for it. The next test tells the menus apart by the children they open.
        const bool duels = dynamic_cast<const GgFrameExitConfirmDuel*>(frame) ||
                           dynamic_cast<const GgFrameDuelHelp*>(frame) ||
                           (dynamic_cast<const GgFrameMenu*>(frame) && test.duel);
        EXPECT_EQ(duels, test.duelsDialog) << test.title << (test.duel ? " in a duel" : " on a level");
    }
}

TEST_F(GameDialogs, InADuelTheMenusRulesAndLeaveAreTheDuels) {
    for (const bool duel : {false, true}) {
        GgGame* const game = duel ? installDuel() : installGame();
        key(SpaceKey);
        auto* const menu = dynamic_cast<GgFrameMenu*>(game->modalFrame.get());
        ASSERT_NE(menu, nullptr);
        settle(*menu);
        clickId(*menu, GgFrameMenu::RulesId);
        const GgFrame* const rules = settledChild(*menu);
        ASSERT_NE(rules, nullptr);
        EXPECT_EQ(dynamic_cast<const GgFrameDuelHelp*>(rules) != nullptr, duel);
        key(EscapeKey);
        moveTo(3, 3);
        // The rules must be gone before the menu can take the click on Leave, since an open child
        // gets the input first.
        for (int i = 0; i < 20 && menu->childFrame(); ++i)
            pass(0.05f);
        clickId(*menu, GgFrameMenu::LeaveId);
        const GgFrame* const confirm = settledChild(*menu);
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(dynamic_cast<const GgFrameExitConfirmDuel*>(confirm) != nullptr, duel);
        clickId(*confirm, GgFrameExitConfirm::YesId);
        EXPECT_EQ(game->leave, 1) << "the duel's retreat too goes through the menu";
    }
}

TEST_F(GameDialogs, AnOpenDialogIsWhatTheStoryLevelShows) {
    GgGame* const game = installGame();
    key(SpaceKey);
    ASSERT_NE(game->modalFrame, nullptr);
    const GgFrame& menu = *shownFrame(*game);
    settle(menu);
    // Runs one more pass after settling, so the screen is drawn with the open dialog before it is
    // probed.
    pass();
    const Surface* const painted = menu.frameSurface();
    ASSERT_NE(painted, nullptr);
    const int px = menu.originX() + menu.width() / 2, py = menu.originY() + 20;
    // The frame's surface is indexed with the same coordinates as the screen, with no origin
    // subtracted. The mask drops the top byte, so only the colour is compared.
    const uint32_t expected = reinterpret_cast<const uint32_t*>(painted->row(py))[px] & 0xffffff;
    EXPECT_EQ(shown(px, py), expected);
}

TEST_F(GameDialogs, EachGameBuildsOnlyItsOwnDialogs) {
    GgGame* const game = installGame();
    // Null is how a builder turns down a dialog that belongs to the other game.
    for (const GameDialog dialog :
         {GameDialog::ExitConfirmDuel, GameDialog::GameMenuDuel, GameDialog::DuelHelp})
        EXPECT_EQ(buildStoryGameDialog(app, dialog, *game), nullptr);
    for (const GameDialog dialog : {GameDialog::ExitConfirm, GameDialog::GameMenu, GameDialog::Help})
        EXPECT_EQ(buildDuelGameDialog(app, dialog, *game), nullptr);
}

TEST(SmallTurnDot, EachPixelIsTheTruncatedMeanOfItsBlockAndAnOddEdgeIsDropped) {
    // Five by three pixels hold two whole blocks of two by two: 5 / 2 = 2 and 3 / 2 = 1. Column 4
    // and row 2 have no partner and are dropped.
    SurfacePtr source(createSurface(5, 3, 32, 0xff0000, 0xff00, 0xff, 0xff000000));
    ASSERT_NE(source, nullptr);
    const auto put = [&](const int x, const int y, const uint8_t r, const uint8_t g, const uint8_t b,
                         const uint8_t a) {
        reinterpret_cast<uint32_t*>(source->row(y))[x] = source->format.mapRgba(r, g, b, a);
    };
    // Only the first block is overwritten afterwards, so the second must come out as exactly 250;
    // any other value would mean that it read pixels of its neighbour.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            put(x, y, 250, 250, 250, 250);
    put(0, 0, 10, 0, 255, 255);
    put(1, 0, 11, 0, 255, 0);
    put(0, 1, 12, 3, 255, 1);
    put(1, 1, 13, 0, 254, 2);
    const std::unique_ptr<Image> small = halvedPicture(*source);
    ASSERT_NE(small->surface, nullptr);
    EXPECT_EQ(small->surface->w, 2);
    EXPECT_EQ(small->surface->h, 1);
    uint8_t r, g, b, a;
    const auto* const row = reinterpret_cast<const uint32_t*>(small->surface->row(0));
    small->surface->format.getRgba(row[0], r, g, b, a);
    // The sums are 46, 3, 1019 and 258, and a quarter of each is 11.5, 0.75, 254.75 and 64.5, cut
    // to 11, 0, 254 and 64. Rounding would give 12 for red. Colours are not weighted by alpha: the
    // pixel with alpha 0 counts fully, whereas weighting would pull red down to 10.
    EXPECT_EQ((std::array<int, 4>{r, g, b, a}), (std::array<int, 4>{11, 0, 254, 64}));
    small->surface->format.getRgba(row[1], r, g, b, a);
    EXPECT_EQ((std::array<int, 4>{r, g, b, a}), (std::array<int, 4>{250, 250, 250, 250}));
}

} // namespace
