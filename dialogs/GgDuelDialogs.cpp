/*
 * Builds five dialogs that paint their pictures and texts once, in the constructor, and afterwards
 * react through onControl. Two of them carry a result outward. GgFrameManaDuel writes into the
 * caller's GuardianOffer, which therefore has to outlive the dialog. GgFrameDuelEnd credits the
 * current profile while it is being built and sets the current screen's leave flag on the way out.
 * The dialogs with nothing but an OK button share answerOk.
 */
#include "dialogs/GgDuelDialogs.h"

#include "app/ScreenHost.h"
#include "dialogs/GgGameDialogs.h"
#include "engine/Font.h"
#include "rules/DuelRules.h"
#include "rules/Settings.h"
#include "ui/DialogArt.h"
#include "ui/GgControls.h"

#include <memory>

namespace {

constexpr uint8_t EscapeKey = 27;
// The painted texts "50" and "200" and the starting value of stake in the header repeat these
// numbers, so a change here has to be made there too.
constexpr int32_t SmallStake = 50, BigStake = 200;
constexpr const char* ImpHead = "data\\frame\\cho_head.bmp";
constexpr const char* ImpHeadMask = "data\\frame\\cho_head_a.bmp";

// For dialogs whose OK does nothing but close; any other control or notification is ignored.
void answerOk(GgFrame& frame, const int okId, const int notification, const int controlId) {
    if (controlId == okId && notification == ButtonClicked)
        fadeAndClose(frame);
}

// The count between its words, centred on the screen's width.
void drawCountCentred(GgFrame& frame, const Font* const font, const int y, const char* const before,
                      const int32_t count, const char* const after = "") {
    Surface* const surface = frame.frameSurface();
    // The words are arguments and not part of the format, so a percent sign in them would print as
    // it stands. "+ ", 50 and " Magic Points" give "+ 50 Magic Points". Without a font or surface
    // the line is left out.
    if (font && surface)
        font->drawFormattedCentred(*surface, y, "%s%d%s", before, count, after);
}

} // namespace

GgFrameManaDuel::GgFrameManaDuel(ScreenHost& host, GuardianOffer& answer)
    : GgFrame(host, 130, 5, 8, Title), answer(answer) {
    // Here the name means the parameter, which refers to the same object as the member. Both bytes
    // become 0: declined, and the 50-point stake.
    answer = {};
    playSound(UiSound::Fade);
    drawTextCentredAt(*this, 152, "You have failed to complete a level due to lack of");
    drawTextCentredAt(*this, 166, "Magic Points ", FrameFont::Gold);
    drawTextCentredAt(*this, 194, "But you may challenge the Guardian of Magic");
    drawTextCentredAt(*this, 210, "to a duel and win extra Magic Points.");
    drawTextCentredAt(*this, 236, "Choose the number of points: the more points,");
    drawTextCentredAt(*this, 252, "the more skilled the Guardian you will face.");
    drawTextCentredAt(*this, 370, "VS.");
    blitPictureAt(*this, "data\\duel\\ic_hum.bmp", "data\\duel\\ic_hum_a.bmp", 270, 364);
    blitPictureAt(*this, "data\\duel\\ic_comp.bmp", "data\\duel\\ic_comp_a.bmp", 505, 363);
    for (const int dotX : {449, 555})
        blitPictureAt(*this, "data//duel//dot_b.bmp", "data//duel//dot_a.bmp", dotX, 389);
    for (const int dotX : {211, 310})
        blitPictureAt(*this, "data//duel//dot_w.bmp", "data//duel//dot_a.bmp", dotX, 389);
    blitPictureAt(*this, "data//duel//white.bmp", "data//duel//white_a.bmp", 245, 398);
    blitPictureAt(*this, "data//duel//black.bmp", "data//duel//black_a.bmp", 485, 398);
    // Both pointers are kept because chooseStake has to uncheck whichever box was not pressed.
    smallBox = addNew<GgCCheckBox>(239, 194, *this, 0, SmallStakeId, true, true);
    bigBox = addNew<GgCCheckBox>(342, 194, *this, 0, BigStakeId, false, true);
    drawTextAt(*this, 326, 324, "50", FrameFont::Gold);
    drawTextAt(*this, 424, 324, "200", FrameFont::Gold);
    drawTextAt(*this, 215, 297, "Duel for", FrameFont::Grey);
    drawTextAt(*this, 379, 297, "or", FrameFont::Grey);
    drawTextAt(*this, 484, 297, "Magic Points", FrameFont::Grey);
    addTextButton(*this, 3, "NO, THANKS...", 10, -10, LayoutLeft | LayoutBottom, DeclineId);
    addTextButton(*this, 5, "DUEL THE GUARDIAN !", -10, -10, LayoutRightEdge | LayoutBottom, AcceptId);
}

// Keeps the stake, the caller's guardianBigStake and the pair of boxes in step. Only the other box
// is changed here; it is marked dirty because its look no longer matches its state.
void GgFrameManaDuel::chooseStake(const bool big) {
    stake = big ? BigStake : SmallStake;
    answer.guardianBigStake = big ? 1 : 0;
    GgCCheckBox* const other = big ? smallBox : bigBox;
    other->checked = false;
    other->dirty = 1;
}

// The stake is written at every press of a box, the acceptance only with a closing button and
// before the fade starts. After a decline guardianBigStake can still be 1, so guardianDuelAccepted
// has to be read first.
void GgFrameManaDuel::onControl(const int notification, const int controlId) {
    if (notification == CheckBoxPressed && (controlId == SmallStakeId || controlId == BigStakeId)) {
        chooseStake(controlId == BigStakeId);
    } else if (notification == ButtonClicked && (controlId == DeclineId || controlId == AcceptId)) {
        answer.guardianDuelAccepted = controlId == AcceptId ? 1 : 0;
        fadeAndClose(*this);
    }
}

// The profile is credited during construction, so building this dialog twice for one duel would
// credit the points twice.
GgFrameDuelEnd::GgFrameDuelEnd(ScreenHost& host, const bool won, const int32_t points)
    : GgFrame(host, 130, 3, 6, "Duel Complete !") {
    playSound(UiSound::Fade);
    drawImage(Image(ImpHead, ImpHeadMask), 0, 0, LayoutCentred | LayoutTop);
    if (won) {
        // Negative points count as 0, both here and in the text below. Without a current profile
        // nothing is credited, though the text still names the points.
        if (Profile* const profile = host.settings().current())
            profile->magicPoints = addToTotal(profile->magicPoints, points > 0 ? points : 0);
        drawTextCentredAt(*this, 276, "Congratulations master !!!");
        drawTextCentredAt(*this, 297, "you defeated The Guardian of Magic !!");
        drawCountCentred(*this, fontOf(FrameFont::Gold), 329, "+ ", points > 0 ? points : 0, " Magic Points");
    } else {
        drawTextCentredAt(*this, 276, "How unfortunate master !");
        drawTextCentredAt(*this, 297, "you didn't manage to defeat The Guardian !");
        drawTextCentredAt(*this, 329, "No magic Points", FrameFont::Gold);
    }
    drawTextCentredAt(*this, 364, "were added to your magic pool.");
    addTextButton(*this, 1, "OK", 0, -5, LayoutCentred | LayoutBottom, OkId);
}

bool GgFrameDuelEnd::handleEvent(const Event& event) {
    if (passEventToChild(event))
        return true;
    const Routed routed = routeToControls(event);
    if (routed == Routed::Close)
        return false;
    // Escape does not pass through onControl, so it has to set the leave flag itself. It closes
    // without the fade and is ignored while a fade is already running.
    if (routed == Routed::Free && event.type == KeyDown && event.key.key == EscapeKey && !isFading()) {
        playSound(UiSound::Fade);
        setScreenLeave(*host);
        requestClose();
    }
    return true;
}

void GgFrameDuelEnd::onControl(const int notification, const int controlId) {
    if (controlId != OkId || notification != ButtonClicked)
        return;
    // The same flag as on Escape; without it the duel screen would stay open behind the closed
    // dialog.
    setScreenLeave(*host);
    fadeAndClose(*this);
}

GgFameDuelIntro::GgFameDuelIntro(ScreenHost& host) : GgFrame(host, -1, 4, 7, "Welcome to the Duel mode !") {
    playSound(UiSound::Fade);
    addTextButton(*this, 1, "OK", -10, -13, LayoutRightEdge | LayoutBottom, OkId);
    blitPictureAt(*this, ImpHead, ImpHeadMask, 187, 182);
    drawTextAt(*this, 278, 216, "Welcome to the Duel Mode !!", FrameFont::Gold);
    drawTextAt(*this, 278, 232, "Just a quick tour!");
    drawTextCentredAt(*this, 279, "The duel is a mode for experienced players:");
    drawTextCentredAt(*this, 295, "play the story for a while before you try it.");
    drawTextCentredAt(*this, 329, "The rules of the duel differ from the story's,");
    drawTextCentredAt(*this, 345, "so read the duel rules before you play.");
    drawTextAt(*this, 200, 409, "I wish you good luck Master !");
}

void GgFameDuelIntro::onControl(const int notification, const int controlId) {
    answerOk(*this, OkId, notification, controlId);
}

// Text only: nothing here looks for a second mouse.
GgFramePairPaws::GgFramePairPaws(ScreenHost& host) : GgFrame(host, -1, 4, 8, "PairPaws info") {
    playSound(UiSound::Fade);
    drawTextCentredAt(*this, 199, "PairPaws lets two human players duel with");
    drawTextCentredAt(*this, 213, "two mice at once, each with a cursor of his own.");
    drawTextCentredAt(*this, 249, "It needs Glyph Garden to run on an X11 desktop.");
    drawTextCentredAt(*this, 284, "Plug the second mouse into a free USB port");
    drawTextCentredAt(*this, 300, "before you start the game: a mouse plugged in");
    drawTextCentredAt(*this, 316, "later is found at the next start.");
    drawTextCentredAt(*this, 354, "Without a second mouse the two players", FrameFont::Grey);
    drawTextCentredAt(*this, 370, "share one and take turns with it.", FrameFont::Grey);
    addTextButton(*this, 1, "OK", 0, 0, LayoutCentred | LayoutBottom, OkId);
}

void GgFramePairPaws::onControl(const int notification, const int controlId) {
    answerOk(*this, OkId, notification, controlId);
}

GgFrameDuelStats::GgFrameDuelStats(ScreenHost& host) : GgFrame(host, -1, 5, 4, "Duel statistics") {
    playSound(UiSound::Fade);
    addTextButton(*this, 1, "OK", 0, -13, LayoutCentred | LayoutBottom, OkId);
    drawStats();
}

void GgFrameDuelStats::drawStats() {
    // Copied into a zeroed array, so the drawing below needs no further test for a missing
    // profile.
    int32_t stats[DuelStatCount] = {};
    if (const Profile* const profile = host->settings().current())
        for (int i = 0; i < DuelStatCount; ++i)
            stats[i] = profile->duelStats[i];
    const Font* const frameFont = fontOf(FrameFont::Frame);
    // The recoloured fonts live until this function returns, after the last line is drawn. Without
    // the frame font both are null, and drawCountCentred leaves out their lines.
    const std::unique_ptr<Font> green = frameFont ? frameFont->recoloured(0, 255, 0) : nullptr;
    const std::unique_ptr<Font> red = frameFont ? frameFont->recoloured(255, 0, 0) : nullptr;
    // One entry for each computer opponent: three heights, and the indices into stats, which must
    // stay below DuelStatCount.
    const struct {
        int headingY, winsY, lossesY;
        DuelStat wins, losses;
        const char* heading;
    } computers[] = {{157, 183, 204, AdeptWins, AdeptLosses, "Duels with Adept Ai"},
                     {251, 275, 296, MasterWins, MasterLosses, "Duels with Master Ai"}};
    for (const auto& computer : computers) {
        drawTextCentredAt(*this, computer.headingY, computer.heading, FrameFont::Gold);
        drawCountCentred(*this, green.get(), computer.winsY, "Wins : ", stats[computer.wins]);
        drawCountCentred(*this, red.get(), computer.lossesY, "Losses : ", stats[computer.losses]);
    }
    drawTextCentredAt(*this, 339, "Duels Human vs. Human", FrameFont::Gold);
    drawCountCentred(*this, frameFont, 364, "White Wins : ", stats[HumanWhiteWins]);
    drawCountCentred(*this, fontOf(FrameFont::Grey), 387, "Black Wins : ", stats[HumanBlackWins]);
}

void GgFrameDuelStats::onControl(const int notification, const int controlId) {
    answerOk(*this, OkId, notification, controlId);
}
