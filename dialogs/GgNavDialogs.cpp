/*
 * Builds the pop-up dialogs around the journey map: notices that are finished once constructed,
 * and two dialogs that ask for a choice. A notice's base constructor plays the sound and adds the
 * OK button, then the derived constructor draws its heading, paragraphs and pictures by text row
 * or pixel position. Clicks come back through onControl; notices hand theirs to the handler shared
 * with the credits, while the song and free-play dialogs pass the choice to the listener they were
 * given and then close or fade. The player's rank, name, stage and difficulty are taken while the
 * dialog is being built, so an open dialog does not follow later changes.
 */
#include "dialogs/GgNavDialogs.h"

#include "app/CurrentRank.h"
#include "app/ScreenHost.h"
#include "dialogs/GgGameDialogs.h"
#include "engine/Font.h"
#include "engine/Pointer.h"
#include "rules/Settings.h"
#include "ui/DialogArt.h"
#include "ui/GgControls.h"

#include <cstdio>
#include <initializer_list>

namespace {

constexpr const char* ImpHead = "data\\frame\\cho_head.bmp";
constexpr const char* ImpHeadMask = "data\\frame\\cho_head_a.bmp";
// Where a text row's pixel row and a left-aligned text's dx count from, from the frame's origin; lines
// keep this gap to the controls below them.
constexpr int TextTop = 80, TextLeft = 60, LineGap = 2;
// Shared by the title's text and the scrolls beside it, so both move together. The callers'
// paragraphs leave the space free: their lead-in fills rows 5 to 7 and the text below starts on
// row 15.
constexpr int TitleFirstRow = 9;

void drawHeading(GgFrame& frame, const char* const text) {
    frame.drawTextLine(2, LayoutCentred, text, -35, FrameFont::Gold);
}

// Left-aligned paragraph lines on consecutive rows.
void drawParagraph(GgFrame& frame, const int firstRow, const int dx,
                   const std::initializer_list<const char*> lines) {
    // One string takes one row and the caller does the line breaking: three lines from row 5 fill
    // rows 5, 6 and 7. Whatever is drawn next has to start below the last of them.
    int row = firstRow;
    for (const char* const line : lines)
        frame.drawTextLine(row++, 0, line, dx, FrameFont::Frame);
}

void drawImpHead(GgFrame& frame, const int dx, const int dy, const uint8_t flags) {
    frame.drawImage(Image(ImpHead, ImpHeadMask), dx, dy, flags);
}

// The two scrolls either side of the new title, centred on its three rows as our font sets them, so
// they stay clear of the lines above.
void drawTitleDecorations(GgFrame& frame) {
    const Image scroll("data\\navscreen\\zwis.bmp", "data\\navscreen\\zwis_a.bmp");
    const Font* const font = frame.fontOf(FrameFont::Frame);
    // Without the scroll picture or the font there is nothing to measure by, so the title simply
    // goes undecorated.
    if (!scroll.surface || !font)
        return;
    // With a font 16 pixels high the title's middle lies 80 + 144 + 24 = 248 pixels below the
    // frame's origin. Multiplying by 3 before halving keeps the half row of an odd height: 15
    // gives 22, not 21.
    const int titleMiddle = frame.originY() + TextTop + TitleFirstRow * font->height + 3 * font->height / 2;
    // Where LayoutMiddle alone would put the scroll. drawImage takes an offset from that place,
    // not a position, so the difference is passed on: a 40-pixel scroll wanted around 248 has its
    // top at 228, and if the layout gives 200, dy is 28.
    const int top = frame.placeInBox(LayoutMiddle, {}, scroll.surface->w, scroll.surface->h).y;
    const int dy = titleMiddle - scroll.surface->h / 2 - top;
    frame.drawImage(scroll, 80, dy, LayoutLeft | LayoutMiddle);
    frame.drawImage(scroll, -80, dy, LayoutRightEdge | LayoutMiddle);
}

// Rank title, name and the new honour on rows 9 to 11.
void drawNobleTitle(GgFrame& frame, const char* const honour) {
    // The string from currentRankTitle is a temporary that lasts until this call ends, so its
    // c_str() must not be kept for later use.
    frame.drawTextLine(TitleFirstRow, LayoutCentred, currentRankTitle(frame.host->settings()).c_str(), 0,
                       FrameFont::Grey);
    // With no current profile the name's row stays empty, and the honour keeps its place on the
    // third row.
    if (const Profile* const profile = frame.host->settings().current())
        frame.drawTextLine(TitleFirstRow + 1, LayoutCentred, profile->name, 0, FrameFont::Gold);
    frame.drawTextLine(TitleFirstRow + 2, LayoutCentred, honour, 0, FrameFont::Frame);
}

// Composes the picture from two files, the tile template laid over the tower's first image. If
// either is missing the notice goes without it.
void drawIceTower(GgFrame& frame) {
    Image tileTemplate("data\\tiles\\tile_template.png");
    Image tower("data\\ice_tower\\0.bmp");
    if (!tileTemplate.surface || !tower.surface)
        return;
    // The key has to be set before the blit: it makes the template's pixels of value 0
    // transparent, and without it they would be copied over the tower.
    tileTemplate.surface->setColorKey(0, true);
    blitAt(*tileTemplate.surface, *tower.surface, 0, 0);
    // Magenta is keyed on the combined picture, so it drops out when the tower is drawn onto the
    // frame. The colour is mapped through the tower's own pixel format, as a key is compared with
    // raw pixel values.
    tower.surface->setColorKey(tower.surface->format.mapRgba(0xff, 0, 0xff, 0xff), true);
    frame.drawImage(tower, 0, -30, LayoutCentred | LayoutBottom);
}

} // namespace

// The sound plays on construction, so a notice is to be built only when it is about to be shown.
// The button carries the credits' OK id because answerOk is what receives it.
GgFrameNotice::GgFrameNotice(ScreenHost& host, const int rows, const int columns, const char* const title)
    : GgFrame(host, -1, rows, columns, title) {
    playSound(UiSound::Fade);
    addTextButton(*this, 1, "OK", -10, -13, LayoutRightEdge | LayoutBottom, GgFrameCredits::OkId);
}

// A change to answerOk reaches every notice and the credits alike.
void GgFrameNotice::onControl(const int notification, const int controlId) {
    GgFrameCredits::answerOk(*this, notification, controlId);
}

// Everything but the heading stands at fixed pixel positions, not on text rows, so a change of
// font or picture size means adjusting the neighbouring coordinates by hand.
GgFrameNav0::GgFrameNav0(ScreenHost& host) : GgFrameNotice(host, 5, 7, "Let the magic begin!") {
    blitPictureAt(*this, ImpHead, ImpHeadMask, 187, 144);
    drawHeading(*this, "Welcome Master !!");
    drawTextAt(*this, 278, 194, "Just a quick tour!");
    drawTextAt(*this, 189, 241, "The Play button takes you straight back into the");
    drawTextAt(*this, 184, 257, "game, at the last level your journey has saved.");
    blitPictureAt(*this, "data\\frame\\nav_play.bmp", "data\\frame\\nav_play_a.bmp", 357, 285);
    drawTextAt(*this, 226, 355, "From here you can also enter your study,");
    drawTextAt(*this, 275, 372, "where your profile is kept.");
    blitPictureAt(*this, "data\\frame\\nav_study.bmp", "data\\frame\\nav_study_a.bmp", 360, 402);
}

GgFrameNav1::GgFrameNav1(ScreenHost& host) : GgFrameNotice(host, 5, 6, "Welcome to your study, Master!.") {
    drawImpHead(*this, -20, -5, LayoutRightEdge | LayoutTop);
    drawHeading(*this, "Welcome to your study, Master !!");
    drawParagraph(*this, 5, 10,
                  {"On the left you find the details of your", "profile: your rank, your score and the",
                   "statistics of your journey so far."});
    drawParagraph(*this, 10, 10,
                  {"The shelves show every component you have", "discovered, and how many of each kind",
                   "you have gathered along the way."});
    drawTextLine(294, LayoutPixelRow, "I hope you find", 40, FrameFont::Frame);
    drawTextLine(309, LayoutPixelRow, "it interesting!", 40, FrameFont::Frame);
}

// The lead-in ends on row 7 and runs on into the title on rows 9 to 11; the five lines from row 15
// end on row 19, above the star at the bottom. A longer paragraph would run into what follows it.
GgFrameNav4::GgFrameNav4(ScreenHost& host) : GgFrameNotice(host, 7, 7, "You have saved the kingdom!") {
    drawImpHead(*this, -80, 5, LayoutRightEdge | LayoutTop);
    drawHeading(*this, "Congratulations Master !!");
    drawParagraph(*this, 5, 12,
                  {"You have gathered every component the kingdom",
                   "needed, and the garden is safe again. For this",
                   "deed you are granted a noble title, and you will be known as:"});
    drawNobleTitle(*this, "The Brave");
    drawParagraph(*this, 15, 12,
                  {"But the journey is not over yet: the second", "difficulty level awaits you, with harder",
                   "challenges and a new power to help you.", "Look out for the Power Star: collapse a",
                   "chain over it to clear a whole line!"});
    drawImage(Image("data\\powstar_anim\\magicstar0000.bmp", "data\\powstar_anim\\magicstar000_a.bmp"), 0,
              -30, LayoutCentred | LayoutBottom);
    drawTitleDecorations(*this);
}

GgFrameNav5::GgFrameNav5(ScreenHost& host)
    : GgFrameNotice(host, 7, 7, "You have saved the kingdom once again!") {
    drawImpHead(*this, -80, 5, LayoutRightEdge | LayoutTop);
    drawHeading(*this, "Congratulations Master !!");
    drawParagraph(*this, 5, 12,
                  {"Once again the kingdom owes you its gardens.",
                   "Your courage has earned you a nobler title,", "and from now on you will be known as:"});
    drawNobleTitle(*this, "The Heroic");
    drawParagraph(*this, 15, 12,
                  {"One last test remains: the third difficulty", "level, the hardest of them all. There you",
                   "will meet the Ice Tower, which freezes the", "tiles around it until a chain breaks it.",
                   "Good luck, Master!"});
    drawIceTower(*this);
    drawTitleDecorations(*this);
}

GgFrameNav6::GgFrameNav6(ScreenHost& host)
    : GgFrameNotice(host, 7, 7, "You have completed all difficulty levels !") {
    drawImpHead(*this, -80, 5, LayoutRightEdge | LayoutTop);
    drawHeading(*this, "Congratulations Master !!");
    drawParagraph(*this, 5, 12,
                  {"You have mastered every difficulty level, and",
                   "no corner of the kingdom is left in need.",
                   "The garden will remember you, and you will be known as:"});
    drawNobleTitle(*this, "The Invincible ");
    drawParagraph(*this, 15, 12,
                  {"You have completed all the levels of Glyph Garden.", "Thank you for playing, Master!",
                   "Every free-play option is now unlocked for", "each stage you have visited."});
    drawTitleDecorations(*this);
}

GgFrameNav8::GgFrameNav8(ScreenHost& host) : GgFrameNotice(host, 5, 7, "First Free-Play mode unlocked!") {
    drawImpHead(*this, -50, 5, LayoutRightEdge | LayoutTop);
    drawHeading(*this, "You have completed the first stage!!");
    drawParagraph(*this, 5, 12,
                  {"A flag raised over the last level of a stage", "marks a stage you have completed, just",
                   "like the one in the picture below."});
    // Placed by the frame's middle, not by rows, so its height must fit the gap between the text
    // ending on row 7 and the text starting on row 13.
    drawImage(Image("data\\navscreen\\freeplay.bmp", "data\\navscreen\\freeplay_a.bmp"), 0, 2,
              LayoutCentred | LayoutMiddle);
    drawParagraph(*this, 13, 12,
                  {"Click the flag to set up a free-play level", "in that stage, with the goal you choose."});
}

GgFrameNavSongs::GgFrameNavSongs(ScreenHost& host, NavDialogListener& map)
    : GgFrame(host, -1, 6, 4, "Songs Replay"), map(map) {
    playSound(UiSound::Fade);
    const Profile* const profile = host.settings().current();
    // On the first difficulty only the songs of the stages reached so far can be heard again.
    const int open = profile && profile->difficulty < 2 ? profile->stage : SongCount;
    // Songs with an index below open are enabled: on the first difficulty at stage 2 these are
    // "Replay Song 1" and "Replay Song 2", and the others are shown disabled. Without a profile
    // all are open.
    for (int i = 0; i < SongCount; ++i) {
        // Room for the 12 characters before the number, the longest int (11) and the closing zero.
        char caption[24];
        std::snprintf(caption, sizeof caption, "Replay Song %d", i + 1);
        // The button's id is the song's index from 0, which onControl relies on; CloseId therefore
        // has to lie outside 0 to SongCount - 1. Buttons are 42 pixels apart, so the third is at
        // 50 + 84 = 134.
        GgCButton* const song =
            addTextButton(*this, 3, caption, 0, 50 + 42 * i, LayoutCentred | LayoutTop, i);
        song->enabled = i < open;
    }
    addTextButton(*this, 1, "CLOSE", -10, -5, LayoutRightEdge | LayoutBottom, CloseId);
    drawTextLine(1, LayoutCentred, "Choose song to replay:", 0, FrameFont::Gold);
}

void GgFrameNavSongs::onControl(const int notification, const int controlId) {
    if (notification != ButtonClicked)
        return;
    if (controlId >= 0 && controlId < SongCount) {
        // Ids count from 0 and the listener's songs from 1, so id 0 asks for song 1.
        map.replaySong(controlId + 1);
        requestClose();
    } else if (controlId == CloseId) {
        fadeAndClose(*this);
    }
}

// Stage and difficulty are fixed by the caller and only shown in the heading; the player sets the
// goal, the magic points and the two single options.
GgFrameFreePlay::GgFrameFreePlay(ScreenHost& host, const int stage, const int difficulty,
                                 NavDialogListener& map)
    : GgFrame(host, -1, 5, 7, "Free-Play Setup"), map(map), stage(stage), difficulty(difficulty) {
    playSound(UiSound::Fade);
    addTextButton(*this, 1, "PLAY", -10, -10, LayoutRightEdge | LayoutBottom, PlayId);
    addTextButton(*this, 1, "CANCEL", 10, -10, LayoutLeft | LayoutBottom, CancelId);
    char heading[80];
    std::snprintf(heading, sizeof heading, "Setup for a level on stage %d and difficulty level %d", stage,
                  difficulty);
    drawTextLine(1, LayoutCentred, heading, 0, FrameFont::Gold);
    constexpr int BoxX[4] = {103, 212, 325, 433};
    for (size_t i = 0; i < 4; ++i) {
        // A box's id is its group's first id plus its index, and that index later picks the value.
        // The second box starts ticked (240 here, 50 below), yet goalTotal and magicPoints change
        // only on a press, so their starting values have to agree with these ticks.
        goalBoxes[i] =
            addNew<GgCCheckBox>(BoxX[i], 135, *this, 0, FirstGoalId + static_cast<int>(i), i == 1, true);
        magicBoxes[i] =
            addNew<GgCCheckBox>(BoxX[i], 215, *this, 0, FirstMagicId + static_cast<int>(i), i == 1, true);
    }
    // Comes after the boxes are added, because their positions are measured. The numbers must keep
    // the order of the Goals and Magic tables in onControl, or a box would show one amount and
    // grant another.
    drawGroupTexts(goalBoxes, "Number of desired goal components on level", {"120", "240", "480", "960"});
    drawGroupTexts(magicBoxes, "Select the desired number of Magic Points.", {"0", "50", "100", "200"});
    orbBox = addNew<GgCCheckBox>(50, 265, *this, LayoutLeft, OrbId, false, false);
    splitBox = addNew<GgCCheckBox>(50, 295, *this, LayoutLeft, SplitId, true, false);
    // The two texts are 30 pixels apart like the two boxes, so each pair has to be moved together.
    drawTextLine(235, LayoutPixelRow | LayoutCentred, "Grant Magic Orb", 0, FrameFont::Frame);
    drawTextLine(265, LayoutPixelRow | LayoutCentred, "Split requirements evenly.", 0, FrameFont::Frame);
}

// Laid out by our font's measures: each number centred just above its box, the heading above them.
void GgFrameFreePlay::drawGroupTexts(const std::array<GgCCheckBox*, 4>& group, const char* const heading,
                                     const std::array<const char*, 4>& numbers) {
    const Font* const font = fontOf(FrameFont::Frame);
    if (!font)
        return;
    // Box positions include the frame's origin while drawTextLine adds origin and TextTop itself,
    // so both are taken off first. With the origin at 40, a box at 215 and a font height of 16
    // this is 215 - 40 - 80 - 16 - 2 = 77. The first box's y serves for the whole group, which
    // shares one row.
    const int numbersRow = group[0]->y - originY() - TextTop - font->height - LineGap;
    drawTextLine(numbersRow - font->height, LayoutPixelRow | LayoutCentred, heading, 0, FrameFont::Frame);
    for (size_t i = 0; i < group.size(); ++i) {
        const GgCCheckBox& box = *group[i];
        // Box middle less half the text's width, then made relative to TextLeft. A box at 143, 20
        // wide, with a text of 24 and the origin at 40 gives 143 + 10 - 12 - 40 - 60 = 41.
        const int dx = box.x + box.w / 2 - font->textWidth(numbers[i]) / 2 - originX() - TextLeft;
        drawTextLine(numbersRow, LayoutPixelRow, numbers[i], dx, FrameFont::Frame);
    }
}

// Keeps at most one box of a group ticked by clearing the others; the pressed box's own tick is
// left as it is. Only boxes that really change are marked dirty for redrawing. Pressing 480 while
// 240 is ticked clears index 1 and touches nothing else.
void GgFrameFreePlay::choose(const std::array<GgCCheckBox*, 4>& group, const int pressedIndex) {
    for (int i = 0; i < 4; ++i) {
        GgCCheckBox* const box = group[static_cast<size_t>(i)];
        if (i != pressedIndex && box->checked) {
            box->checked = false;
            box->dirty = 1;
        }
    }
}

// A press in a group stores its value at once, while the orb and split boxes match no branch here
// and are read only on PLAY.
void GgFrameFreePlay::onControl(const int notification, const int controlId) {
    constexpr int32_t Goals[4] = {120, 240, 480, 960};
    constexpr int32_t Magic[4] = {0, 50, 100, 200};
    if (notification == CheckBoxPressed && controlId >= FirstGoalId && controlId < FirstGoalId + 4) {
        // The third goal box has id FirstGoalId + 2, so index 2 gives 480.
        goalTotal = Goals[controlId - FirstGoalId];
        choose(goalBoxes, controlId - FirstGoalId);
    } else if (notification == CheckBoxPressed && controlId >= FirstMagicId && controlId < FirstMagicId + 4) {
        magicPoints = Magic[controlId - FirstMagicId];
        choose(magicBoxes, controlId - FirstMagicId);
    } else if (notification == ButtonClicked && controlId == PlayId) {
        // The dialog's members and boxes are still read below, so this call must leave the object
        // alive until the handler returns.
        fadeAndClose(*this);
        FreePlayRequest request;
        request.stage = stage;
        request.goalTotal = goalTotal;
        request.startMagic = magicPoints;
        request.difficulty = difficulty;
        request.start = 1;
        // The ticks as shown: each box stands beside its own text.
        request.splitEvenly = splitBox->checked ? 1 : 0;
        request.grantOrb = orbBox->checked ? 1 : 0;
        map.startFreePlay(request);
    } else if (notification == ButtonClicked && controlId == CancelId) {
        // Cancelling tells the listener nothing, and the choices go with the dialog.
        fadeAndClose(*this);
    }
}
