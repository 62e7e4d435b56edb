/*
 * Holds the in-game dialogs and the two builders by which a screen gets one; each builder serves
 * its own mode, story or duel, and returns null for the other's kinds. The menu opens the options,
 * the rules and the leave question as its children. A YES goes from the question to the menu, or
 * straight to the current screen when there is no menu, and ends as that screen's leave flag. The
 * rules dialogs turn through constant tables of pictures and texts, painted over a copy of the
 * empty frame taken at construction.
 */
#include "dialogs/GgGameDialogs.h"

#include "app/AppState.h"
#include "app/ScreenHost.h"
#include "board/GgGame.h"
#include "dialogs/GgOptionsDialogs.h"
#include "engine/Blit.h"
#include "ui/DialogArt.h"
#include "ui/GgControls.h"

#include <span>

namespace {

constexpr uint8_t EscapeKey = 27, SpaceKey = 32, PKey = 80;

// Lets the menu's buttons differ just in width, picture, place and id; the remaining constructor
// arguments are the same for all of them.
void addPictureButton(GgFrame& frame, const int tiles, const char* const picture, const char* const mask,
                      const int dx, const int dy, const uint8_t flags, const int id) {
    frame.addNew<GgCButton>(tiles, picture, dx, dy, frame, flags, id, true, mask);
}

// One entry is one line of text: nothing here wraps, so a longer sentence needs more entries.
// paintRulesPage centres on any negative x, not just -1.
struct PageText {
    int16_t x, y; // x -1: centred on the screen
    const char* text;
    FrameFont font = FrameFont::Frame;
};

struct PagePicture {
    const char* path; // null: the small turn dot
    int16_t x, y;
};

} // namespace

// The spans do not own their entries, so they must point at arrays that outlive the dialog, as the
// constants below do. The type stands outside the unnamed namespaces because GgFrameRules,
// declared in the header, takes a pointer to it.
struct RulesPage {
    const char* title;
    std::span<const PagePicture> pictures;
    std::span<const PageText> texts;
};

namespace {

constexpr PagePicture Page1Pictures[] = {{"data\\helpframe\\1_scroll.bmp", 158, 156}};
// Sentences are broken by hand, with lines of one paragraph 21 pixels apart; the other story pages
// keep the same step.
constexpr PageText Page1Texts[] = {
    {404, 206, "To complete each level"},
    {404, 227, "you will have to gather"},
    {404, 248, "a predetermined number"},
    {404, 269, "of magical components."},
    {157, 370, "The goal scroll in the upper left corner of the"},
    {157, 391, "game screen shows every component you still"},
    {157, 412, "have to collect on the level, and how many of"},
    {157, 433, "each kind remain to be gathered."},
};

constexpr PagePicture Page2Pictures[] = {{"data\\helpframe\\2_board.bmp", 164, 152},
                                         {"data\\helpframe\\2_mouse.bmp", 408, 137}};
constexpr PageText Page2Texts[] = {
    {154, 365, "Components are collected by linking chains of three"},
    {154, 386, "or more items of the same kind on the board."},
    {154, 422, "Longer chains bring you to your goal faster"},
    {154, 443, "and grant you bigger rewards."},
};

constexpr PagePicture Page3Pictures[] = {{"data\\helpframe\\3_meter.bmp", 160, 88}};
// The pages state the game's rules in plain words. No code ties them to the rules themselves, so a
// changed rule needs its text changed by hand.
constexpr PageText Page3Texts[] = {
    {222, 147, "Keep a close watch on the potion"},
    {222, 168, "in the vial at the right side"},
    {222, 189, "of the game screen."},
    {222, 243, "The vial starts every level half full,"},
    {222, 264, "and the potion slowly drops"},
    {222, 285, "while you play."},
    {222, 337, "Every chain you collapse makes the"},
    {222, 358, "potion rise again. If the vial runs"},
    {222, 379, "dry before all the components are"},
    {222, 400, "collected, the level starts over"},
    {222, 421, "from the beginning."},
};

constexpr PagePicture Page4Pictures[] = {{"data\\helpframe\\4_scroll.bmp", 169, 127},
                                         {"data\\helpframe\\4_meter.bmp", 588, 256}};
// Written two entries to a source line, but read in order: first the block beside the scroll at x
// 382, then the paragraphs below it at x 163.
constexpr PageText Page4Texts[] = {
    {382, 172, "Once you have gathered enough"},          {382, 193, "of one component, it turns"},
    {382, 214, "\"Done!\" on the goal scroll"},           {382, 235, "and needs no more chains."},
    {163, 317, "Each time a component is done, the"},     {163, 338, "potion drops faster, but every chain"},
    {163, 359, "also makes it rise faster than"},         {163, 380, "before."},
    {163, 421, "When all the components are \"Done!\","}, {163, 442, "you advance to the next level."},
};

constexpr PagePicture Page5Pictures[] = {{"data\\helpframe\\5_board.bmp", 154, 130},
                                         {"data\\helpframe\\5_ball.bmp", 519, 338}};
constexpr PageText Page5Texts[] = {
    {343, 134, "At the start of a level all"},
    {343, 155, "the tiles under the items are"},
    {343, 176, "blue, filled to the brim with"},
    {343, 197, "magic."},
    {343, 229, "Collapsing a chain frees the"},
    {343, 250, "magic of the tiles under it,"},
    {343, 271, "and the emptied tiles turn"},
    {343, 292, "brown."},
    {156, 337, "Every freed blue tile gives you"},
    {156, 358, "one Magic Point, stored in the"},
    {156, 379, "Magic Pool."},
    {156, 414, "Your Magic Points are kept"},
    {156, 435, "from one level to the next,"},
    {156, 456, "so spend them wisely."},
};

constexpr PagePicture Page6Pictures[] = {{"data\\helpframe\\6_book.bmp", 152, 195},
                                         {"data\\helpframe\\swapspell.bmp", 416, 281}};
constexpr PageText Page6Texts[] = {
    {159, 131, "Spells are cast from the spell book at the bottom"},
    {159, 152, "of the game screen. Each spell costs Magic Points,"},
    {159, 173, "paid from your Magic Pool."},
    {403, 231, "There are two spells at"},
    {403, 252, "your disposal: "},
    {159, 359, "To swap two items, select the swap spell,"},
    {159, 380, "then click the two items one after the"},
    {159, 401, "other."},
    {159, 431, "The second spell reshuffles all the items"},
    {159, 452, "on the board when no good chain is left."},
};

// Laid out crosswise: the board picture stands right of the upper text, the imp left of the lower
// one.
constexpr PagePicture Page7Pictures[] = {{"data\\helpframe\\7_board.bmp", 477, 162},
                                         {"data\\helpframe\\7_chortle.bmp", 160, 237}};
constexpr PageText Page7Texts[] = {
    {161, 141, "Chortle, your helper imp, follows"},
    {161, 162, "you on your journey and gives you"},
    {161, 183, "tips and hints about the game"},
    {161, 204, "as you play."},
    {341, 318, "When you find no chain for a"},
    {341, 339, "while, Chortle briefly lights up"},
    {341, 360, "a match on the board, so you"},
    {341, 381, "can keep the potion from"},
    {341, 402, "running dry."},
};

constexpr PagePicture Page8Pictures[] = {{"data\\helpframe\\8_features_up.bmp", 207, 301},
                                         {"data\\helpframe\\8_features_down.bmp", 284, 397}};
// The grey lines are captions: three at y 347 under the upper picture strip, two at y 437 under
// the lower one. Moving a strip means moving its captions.
constexpr PageText Page8Texts[] = {
    {163, 142, "Gathering components earns you rewards along the way,"},
    {163, 163, "and good play promotes you to ever higher ranks,"},
    {163, 184, "up to the ultimate rank of the garden:"},
    {163, 205, "the Master of Magic."},
    {168, 259, "Some of the rewards that you will find include:"},
    {183, 347, "Purify Power", FrameFont::Grey},
    {349, 347, "Freeze Power", FrameFont::Grey},
    {511, 347, "Boost Power", FrameFont::Grey},
    {235, 437, "Bonus Treasure", FrameFont::Grey},
    {443, 437, "Magic Orb", FrameFont::Grey},
};

// Six pictures in two columns and three rows; their grey captions follow in the same order in the
// texts, at y 243, 320 and 457.
constexpr PagePicture Page9Pictures[] = {
    {"data\\helpframe\\9_1.bmp", 260, 184}, {"data\\helpframe\\9_2.bmp", 494, 184},
    {"data\\helpframe\\9_3.bmp", 267, 276}, {"data\\helpframe\\9_4.bmp", 494, 265},
    {"data\\helpframe\\9_5.bmp", 270, 408}, {"data\\helpframe\\9_6.bmp", 495, 398}};
constexpr PageText Page9Texts[] = {
    {169, 131, "Along your journey you will meet challenges that stand"},
    {169, 152, "between you and the components you need:"},
    {169, 363, "The higher the difficulty level, the more of them"},
    {169, 384, "you will find on every stage."},
    {220, 243, "Wooden Shield", FrameFont::Grey},
    {461, 243, "Metal Shield", FrameFont::Grey},
    {224, 320, "Mean Critter", FrameFont::Grey},
    {464, 320, "Frozen Tile", FrameFont::Grey},
    {237, 457, "Power Star", FrameFont::Grey},
    {475, 457, "Ice Tower", FrameFont::Grey},
};

// More entries than PageCount would not compile, but fewer would: the rest would be empty pages
// with a null title, still reachable by NEXT. Table and PageCount therefore have to change
// together.
constexpr RulesPage RulesPages[GgFrameHelp::PageCount] = {
    {"1. The Goal of the Game", Page1Pictures, Page1Texts},
    {"2. Collapsing Chains", Page2Pictures, Page2Texts},
    {"3. The Potion Meter", Page3Pictures, Page3Texts},
    {"4. \"Done!\" components", Page4Pictures, Page4Texts},
    {"5. Magic Points", Page5Pictures, Page5Texts},
    {"6. Spells and Spell Book", Page6Pictures, Page6Texts},
    {"7. Hints", Page7Pictures, Page7Texts},
    {"8. Rewards", Page8Pictures, Page8Texts},
    {"9. Challenges", Page9Pictures, Page9Texts},
};

// Null paths make these turn dots used as bullets, each at the height of its paragraph's first
// line: 230, 303 and 402.
constexpr PagePicture DuelPage1Pictures[] = {{nullptr, 158, 230}, {nullptr, 158, 303}, {nullptr, 158, 402}};
constexpr PageText DuelPage1Texts[] = {
    {-1, 152, "Before a duel, the Duel Setup screen lets you choose"},
    {-1, 170, "the players, the components and the Magic Points."},
    {177, 230, "The players take turns. Before making a move,"},
    {177, 247, "each player may cast one spell."},
    {177, 303, "The duel ends when one player has gathered all"},
    {177, 321, "of his components, or when no move is left on"},
    {177, 337, "the board and neither player has the Magic"},
    {177, 354, "Points to cast a spell."},
    {177, 402, "The player with the higher score wins the duel."},
    {177, 419, "How the score is counted is shown on the"},
    {177, 435, "next page."},
};

constexpr PagePicture DuelPage2Pictures[] = {{"data\\addframes\\duelhelp.bmp", 361, 194},
                                             {nullptr, 158, 142},
                                             {nullptr, 158, 298},
                                             {nullptr, 158, 359},
                                             {nullptr, 158, 416}};
// The bonuses of 50 and 2 points are part of the text, so a change in the scoring has to be
// written here as well.
constexpr PageText DuelPage2Texts[] = {
    {177, 143, "Selecting a cluster of items shows at once"},
    {177, 159, "the score it will bring you, as the picture"},
    {177, 174, "shows."},
    {177, 296, "For each 'Done' component  you will receive a"},
    {177, 313, "50 point bonus."},
    {177, 359, "For each Magic Point you will receive a 2 point"},
    {177, 376, "bonus."},
    {177, 417, "The winner is decided by the total: the score"},
    {177, 431, "of the chains, plus the Magic Point bonus,"},
    {177, 445, "plus the 'Done' component bonus."},
};

constexpr RulesPage DuelRulesPages[GgFrameDuelHelp::PageCount] = {
    {"1. General Duel Rules", DuelPage1Pictures, DuelPage1Texts},
    {"2. Scoring in the Duel", DuelPage2Pictures, DuelPage2Texts},
};

// The dot is loaded and halved anew for each bullet. makeSmallTurnDot gives no null pointer, so
// just the surface inside needs a test.
void blitSmallTurnDot(GgFrame& frame, const int x, const int y) {
    Surface* const surface = frame.frameSurface();
    const std::unique_ptr<Image> dot = makeSmallTurnDot();
    if (surface && dot->surface)
        blitAt(*dot->surface, *surface, x, y);
}

// Texts come after the pictures and so lie on top where they overlap. Nothing is erased here: the
// caller has to provide an empty frame, or the page before would show through.
void paintRulesPage(GgFrame& frame, const RulesPage& shown) {
    frame.drawTextLine(1, LayoutCentred, shown.title, 0, FrameFont::Gold);
    for (const PagePicture& picture : shown.pictures) {
        if (picture.path)
            blitPictureAt(frame, picture.path, nullptr, picture.x, picture.y);
        else
            blitSmallTurnDot(frame, picture.x, picture.y);
    }
    for (const PageText& line : shown.texts) {
        if (line.x < 0)
            drawTextCentredAt(frame, line.y, line.text, line.font);
        else
            drawTextAt(frame, line.x, line.y, line.text, line.font);
    }
}

// Marks the button dirty as well, since its look changes with its state.
void enable(GgCButton* const button, const bool enabled) {
    if (!button)
        return;
    button->enabled = enabled;
    button->dirty = 1;
}

} // namespace

// Only raises a flag: the screen is not closed here, and the calling dialog still has to close
// itself. Without a current screen nothing happens.
void setScreenLeave(const ScreenHost& host) {
    if (AppState* const screen = host.currentScreen())
        screen->leave = 1;
}

GgFrameCredits::GgFrameCredits(ScreenHost& host) : GgFrame(host, -1, 5, 4, "Glyph Garden Credits") {
    playSound(UiSound::Fade);
    drawImage(Image("data\\mainmenu\\logo.bmp"), 0, 0, LayoutCentred | LayoutTop);
    addTextButton(*this, 1, "OK", -10, -10, LayoutRightEdge | LayoutBottom, OkId);
    drawTextLine(1, LayoutCentred, "Developed by:", 0, FrameFont::Gold);
    drawTextLine(11, LayoutCentred, "Marta Quennell - design and programming", 0, FrameFont::Frame);
    drawTextLine(12, LayoutCentred, "Idris Vantongeren - pictures and sound", 0, FrameFont::Frame);
    // The version is a literal, not read from elsewhere, so it has to be kept up by hand.
    drawTextLine(327, LayoutPixelRow, "Ver: 1.18", 10, FrameFont::Grey);
}

void GgFrameCredits::onControl(const int notification, const int controlId) {
    answerOk(*this, notification, controlId);
}

// Compares with this dialog's OkId, so any other frame passed in must give its OK button the same
// id.
void GgFrameCredits::answerOk(GgFrame& frame, const int notification, const int controlId) {
    if (controlId == OkId && notification == ButtonClicked)
        fadeAndClose(frame);
}

// isDuel decides which rules the menu opens, while game decides which leave question it asks. The
// pointer is kept, so the game has to outlive the menu.
GgFrameMenu::GgFrameMenu(ScreenHost& host, const bool isDuel, const GgGame* const game)
    : GgFrame(host, -1, 3, 3, "In-Game Menu"), duel(isDuel ? 1 : 0), game(game) {
    playSound(UiSound::Fade);
    addPictureButton(*this, 3, "data//buttons//opt.bmp", "data//buttons//opt_a.bmp", 5, 10,
                     LayoutCentred | LayoutTop, OptionsId);
    addPictureButton(*this, 3, "data//buttons//rul.bmp", "data//buttons//rul_a.bmp", 5, 65,
                     LayoutCentred | LayoutTop, RulesId);
    addPictureButton(*this, 3, "data//buttons//lg.bmp", "data//buttons//lg_a.bmp", 5, 120,
                     LayoutCentred | LayoutTop, LeaveId);
    addPictureButton(*this, 4, "data//buttons//rtg.bmp", "data//buttons//rtg_a.bmp", 5, -10,
                     LayoutCentred | LayoutBottom, ReturnId);
}

// An open child gets the event first, so Escape inside it does not close the menu too. The closing
// keys count only when the controls left the event free and no fade is running.
bool GgFrameMenu::handleEvent(const Event& event) {
    if (passEventToChild(event))
        return true;
    const Routed routed = routeToControls(event);
    if (routed == Routed::Close)
        return false;
    const bool closingKey = event.type == KeyDown && (event.key.key == EscapeKey ||
                                                      event.key.key == SpaceKey || event.key.key == PKey);
    if (routed == Routed::Free && closingKey && !isFading()) {
        playSound(UiSound::Fade);
        playSound(UiSound::Click);
        requestClose();
    }
    return true;
}

void GgFrameMenu::onControl(const int notification, const int controlId) {
    // Has to come before the test for ButtonClicked, which would drop this notification. It is
    // sent by the leave question after a YES; the menu passes it on as the screen's leave flag and
    // does not close itself here.
    if (controlId == ChildDialogId && notification == LeaveConfirmed) {
        setScreenLeave(*host);
        return;
    }
    if (notification != ButtonClicked)
        return;
    switch (controlId) {
    case OptionsId:
        openChild(std::make_unique<GgFrameOptions>(*host));
        break;
    case RulesId:
        if (duel)
            openChild(std::make_unique<GgFrameDuelHelp>(*host));
        else
            openChild(std::make_unique<GgFrameHelp>(*host));
        break;
    case LeaveId:
        // Asks the game itself and not the menu's duel flag; without a game the story question is
        // used.
        if (game && game->isDuel())
            openChild(std::make_unique<GgFrameExitConfirmDuel>(*host, this));
        else
            openChild(std::make_unique<GgFrameExitConfirm>(*host, this));
        break;
    case ReturnId:
        fadeAndClose(*this);
        break;
    default:
        break;
    }
}

namespace {

constexpr GgFrameExitConfirm::Question StoryQuestion = {
    {"If you exit now, the game will be", "saved and you will be able to", "resume it from this level."},
    {15, 35, 55}};

} // namespace

GgFrameExitConfirm::GgFrameExitConfirm(ScreenHost& host, GgFrame* const parentMenu)
    : GgFrameExitConfirm(host, parentMenu, StoryQuestion) {}

// Draws the question while being built and keeps no reference to it, so a temporary will do.
// parentMenu is kept, may be null and otherwise has to live as long as this dialog.
GgFrameExitConfirm::GgFrameExitConfirm(ScreenHost& host, GgFrame* const parentMenu, const Question& question)
    : GgFrame(host, -1, 3, 5, "Leave Game"), parentMenu(parentMenu) {
    playSound(UiSound::Fade);
    addTextButton(*this, 0, "YES", 35, -5, LayoutLeft | LayoutBottom, YesId);
    addTextButton(*this, 0, "NO", -35, -5, LayoutRightEdge | LayoutBottom, NoId);
    for (int i = 0; i < 3; ++i)
        if (question.lines[i])
            drawTextLine(question.rows[i], LayoutPixelRow | LayoutCentred, question.lines[i], 0,
                         FrameFont::Frame);
    drawTextLine(165, LayoutPixelRow | LayoutCentred, "Do you wish to exit ?", 0, FrameFont::Frame);
    drawImage(Image("data\\frame\\qmark.bmp", "data\\frame\\qmark_a.bmp"), 0, -16,
              LayoutCentred | LayoutMiddle);
}

// Two lines are enough here: the null third one is skipped by the base constructor, and its row 0
// is not used.
GgFrameExitConfirmDuel::GgFrameExitConfirmDuel(ScreenHost& host, GgFrame* const parentMenu)
    : GgFrameExitConfirm(host, parentMenu,
                         {{"Do you wish to", "retreat from the duel?", nullptr}, {25, 45, 0}}) {}

void GgFrameExitConfirm::onControl(const int notification, const int controlId) {
    if (notification != ButtonClicked || (controlId != YesId && controlId != NoId))
        return;
    playSound(UiSound::Fade);
    if (controlId == YesId) {
        // With a menu the answer goes through its onControl, which sets the leave flag; opened
        // directly by a screen, the dialog sets the flag itself.
        if (parentMenu)
            parentMenu->onControl(LeaveConfirmed, ChildDialogId);
        else
            setScreenLeave(*host);
    }
    // Reached after YES and NO alike; NO has no other effect.
    requestClose();
}

// Keeps the pointer to pages without copying them. The current page counts from 1 and the array
// from 0, so page 1 is pages[0].
GgFrameRules::GgFrameRules(ScreenHost& host, const char* const title, const RulesPage* const pages,
                           const int count)
    : GgFrame(host, -1, 7, 7, title), pages(pages), count(count) {
    playSound(UiSound::Fade);
    // Must come before the first page and the buttons are added, or they would be part of the copy
    // and come back at every turn.
    keepBlankPage();
    paintRulesPage(*this, pages[0]);
    close = addTextButton(*this, 1, "CLOSE", -20, -5, LayoutRightEdge | LayoutBottom, CloseId);
    next = addTextButton(*this, 0, "NEXT", 125, -5, LayoutLeft | LayoutBottom, NextId);
    prev = addTextButton(*this, 0, "PREV", 20, -5, LayoutLeft | LayoutBottom, PrevId);
    prev->enabled = false;
}

GgFrameHelp::GgFrameHelp(ScreenHost& host) : GgFrameRules(host, "Rules", RulesPages, PageCount) {}

GgFrameDuelHelp::GgFrameDuelHelp(ScreenHost& host)
    : GgFrameRules(host, "Duel Rules", DuelRulesPages, PageCount) {}

// The limits are tested here as well as in the buttons' enabled state, so turnTo receives just 1
// to count.
void GgFrameRules::onControl(const int notification, const int controlId) {
    if (notification != ButtonClicked)
        return;
    if (controlId == CloseId)
        fadeAndClose(*this);
    else if (controlId == NextId && page < count)
        turnTo(page + 1);
    else if (controlId == PrevId && page > 1)
        turnTo(page - 1);
}

// Expects 1 to count. On the last of nine pages, turnTo(9) disables NEXT, enables PREV and paints
// pages[8]. The order matters: the frame is emptied first, then painted, and copied to the screen
// only when complete.
void GgFrameRules::turnTo(const int newPage) {
    page = static_cast<uint8_t>(newPage);
    enable(prev, page > 1);
    enable(next, page < count);
    pageChanged = 1;
    clearInterior();
    restoreBlankPage();
    paintRulesPage(*this, pages[page - 1]);
    copyFrameToScreen();
}

// Some pictures start a few pixels left of the re-tiled interior; the blank frame as first painted takes
// them away whole.
void GgFrameRules::keepBlankPage() {
    Surface* const surface = frameSurface();
    if (!surface)
        return;
    blankPage = std::make_unique<Image>(w, h, false);
    if (!blankPage->surface)
        return;
    // The frame lies at (x, y) on its surface but starts at (0, 0) in the copy; restoreBlankPage
    // adds the offset again.
    const Rect from = makeRect(x, y, w, h);
    Rect to = makeRect(0, 0, w, h);
    blitSurface(*surface, &from, *blankPage->surface, &to);
}

void GgFrameRules::restoreBlankPage() {
    // If no copy could be made, the page is painted on what clearInterior left.
    Surface* const surface = frameSurface();
    if (surface && blankPage && blankPage->surface)
        blitAt(*blankPage->surface, *surface, x, y);
}

// Replaces the caller's rectangle once after a page turn, then lets go until the next one. A null
// place leaves the turn pending. The buttons are marked dirty because the blank page was copied
// before they existed and does not contain them.
void GgFrameRules::addDirtyRect(Rect* const place) {
    if (!pageChanged || !place)
        return;
    *place = makeRect(x + 36, y + 51, w - 20, h - 27);
    for (GgCButton* const button : {prev, next, close})
        if (button)
            button->dirty = 1;
    pageChanged = 0;
}

// Averages each block of 2 by 2 pixels into one, channel by channel, the fourth included: values
// 255, 255, 0 and 0 give 510 / 4 = 127. An odd last column or row is dropped, so 5 by 5 becomes 2
// by 2 and no read passes the source's edge.
std::unique_ptr<Image> halvedPicture(const Surface& source) {
    const int w = source.w / 2, h = source.h / 2;
    auto small = std::make_unique<Image>(w, h, true);
    Surface* const target = small->surface;
    // Pixels are read as 32-bit values, so a source of another depth is not read at all; the
    // caller gets the new picture with nothing drawn into it.
    if (!target || source.format.bytesPerPixel != 4)
        return small;
    const auto pixelAt = [&source](const int px, const int py) {
        return reinterpret_cast<const uint32_t*>(source.row(py))[px];
    };
    for (int row = 0; row < h; ++row) {
        auto* const out = reinterpret_cast<uint32_t*>(target->row(row));
        for (int column = 0; column < w; ++column) {
            // Four channels of up to 255 add up to 1020, too much for a byte, hence int until
            // after the division.
            int sum[4] = {};
            for (const auto& [dx, dy] :
                 {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}}) {
                uint8_t channel[4];
                source.format.getRgba(pixelAt(column * 2 + dx, row * 2 + dy), channel[0], channel[1],
                                      channel[2], channel[3]);
                for (int c = 0; c < 4; ++c)
                    sum[c] += channel[c];
            }
            out[column] =
                target->format.mapRgba(static_cast<uint8_t>(sum[0] / 4), static_cast<uint8_t>(sum[1] / 4),
                                       static_cast<uint8_t>(sum[2] / 4), static_cast<uint8_t>(sum[3] / 4));
        }
    }
    return small;
}

// Returns a picture object even when the dot cannot be loaded, then with size 0 by 0, so callers
// test its surface and not the pointer.
std::unique_ptr<Image> makeSmallTurnDot() {
    const Image dot("data\\duel\\dot_w.bmp", "data\\duel\\dot_a.bmp");
    if (!dot.surface)
        return std::make_unique<Image>(0, 0, true);
    return halvedPicture(*dot.surface);
}

std::unique_ptr<GgFrame> buildStoryGameDialog(ScreenHost& host, const GameDialog dialog, GgGame& game) {
    switch (dialog) {
    case GameDialog::ExitConfirm:
        // No menu stands behind this question, so a YES sets the screen's leave flag directly.
        return std::make_unique<GgFrameExitConfirm>(host, nullptr);
    case GameDialog::GameMenu:
        return std::make_unique<GgFrameMenu>(host, false, &game);
    case GameDialog::Help:
        return std::make_unique<GgFrameHelp>(host);
    // The duel's kinds are listed instead of caught by a default, so a compiler that checks
    // switches can point out a newly added kind. They end in null, which the caller has to expect.
    case GameDialog::ExitConfirmDuel:
    case GameDialog::GameMenuDuel:
    case GameDialog::DuelHelp:
        break;
    }
    return nullptr;
}

// The duel's counterpart, with the two groups of kinds exchanged; the menu is built with the duel
// flag set and so opens the duel rules.
std::unique_ptr<GgFrame> buildDuelGameDialog(ScreenHost& host, const GameDialog dialog, GgGame& game) {
    switch (dialog) {
    case GameDialog::ExitConfirmDuel:
        return std::make_unique<GgFrameExitConfirmDuel>(host, nullptr);
    case GameDialog::GameMenuDuel:
        return std::make_unique<GgFrameMenu>(host, true, &game);
    case GameDialog::DuelHelp:
        return std::make_unique<GgFrameDuelHelp>(host);
    case GameDialog::ExitConfirm:
    case GameDialog::GameMenu:
    case GameDialog::Help:
        break;
    }
    return nullptr;
}
