// The helper imp's kinds and pictures: his behaviours, poses and body-part channels, his sounds, the
// tips waiting for him, and the look he is drawn from.
#pragma once

#include "board/GgBoardImp.h"
#include "engine/Font.h"
#include "engine/Image.h"
#include "engine/Surface.h"
#include "imp/ImpTalk.h"
#include "rules/BoardModel.h"
#include "rules/Collect.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class GgGame;

// A roll of rand() % 100 in low..high starts the channel.
struct Chance {
    int low, high, channel;
};

enum class ImpBehaviour : uint8_t {
    None = 0,
    Appearing = 1,
    Idle = 4,
    Hidden = 5,
    Rising = 6,
    Sinking = 7,
    Hello = 8,
    Talking = 9,
    Cheer = 10,
    BigCheer = 11,
    Waiting = 13,
    Ready = 14,
};

enum class ImpPresence : uint8_t {
    None = 0,
    Appearing = 1,
    Present = 3,
};

enum class ImpPose : uint8_t {
    None = 0,
    Sinking = 1,
    Rising = 2,
    Composite = 3,
    Scared = 4,
    Joy = 5,
    GreatJoy = 6,
    Hello = 7,
};

// What a body-part channel shows for its duration.
enum ImpChannel : int {
    ChannelHand = 0,
    ChannelThumb = 1,
    ChannelHeadTurned = 2,
    ChannelSwingSecond = 3,
    ChannelSwingFirst = 4,
    ChannelScaredFace = 5,
    ChannelMouth = 6,
    ChannelBlinkRight = 7, // the eye at x 87
    ChannelBlinkLeft = 8,  // the eye at x 47
    ChannelBlinkBoth = 9,
    ChannelEarLeft = 10,
    ChannelEarRight = 11,
    ChannelEarsBoth = 12,
    ChannelEyesSqueezed = 13,
    ChannelPoseScared = 14,
    ChannelPoseJoy = 15,
    ChannelPoseGreatJoy = 16,
    ChannelPoseHello = 17,
    ChannelWavingHand = 18,
    ImpChannelCount = 19,
};

enum class BubbleButton : uint8_t {
    None = 0,
    Continue = 1,
    Resume = 2,
    Start = 3,
    YesNo = 4,
};

// The buttons a page may show, as its steps name them.
enum class PageButton : uint8_t { Yes, No, Continue };

// The imp's sounds: the voices first (silent while the imp is muted), then the plain effects.
enum class ImpSound : uint8_t {
    Look,
    Listen,
    Again,
    Magic,
    One,
    Two,
    Three,
    Four,
    Five,
    CantBelieve,
    GreatWyrms,
    Fx2,
    Hurray,
    Orgasmic,
    Stuck,
    YoureDoing,
    Hihi,
    Snicker,
    Great,
    Hello,
    HiThere,
    Superb,
    OhOh,
    Yupi,
    Fx1,
    Wow,
    Disperse,
    Jodle,
    Rugaguga,
    StartVoice,
    ButtonHover,
    TipArrives,
    StartBubble,
    BubbleOpens,
    BubbleCloses,
    Appear,
    Click, // the interface bank's own click
};
inline constexpr int ImpVoiceCount = 30;
inline constexpr int ImpSoundCount = 36;

// The imp as he is drawn: his pictures and sounds, the state every layer of him is drawn from, and the
// drawing that rebuilds from the layers each rectangle a change named. His behaviour, talk and input
// stand on it (GgChortleObj).
class ImpLook : public GgBoardImp {
  public:
    // He draws every chance from the screen's.
    ImpLook(GgGame& game, RandomSource chance);
    ~ImpLook() override;
    ImpLook(const ImpLook&) = delete;
    ImpLook& operator=(const ImpLook&) = delete;

    void drawScene() override;
    void drawOverlay() override {}

    int32_t soundHandle(ImpSound sound) const;

    ImpBehaviour behaviour = ImpBehaviour::None;
    ImpPresence presence = ImpPresence::None;
    ImpPose pose = ImpPose::None;
    TalkId currentTalk = NoTalk;
    // A message the modes may write directly; shown at the next update.
    TalkId pendingTalk = NoTalk;
    TalkId currentPage = NoPage;
    uint8_t pageMode = 0;
    BubbleButton bubbleButton = BubbleButton::None;
    // Bit 0: hover help on; bits 1..7: the area now hovered (scroll, staff, Swap, Reshuffle, potion,
    // collapse button, score).
    uint8_t hoverFlags = 0;
    // The numbers of the scroll and the staff, kept up to date by the board screen.
    TalkNumbers talkNumbers{};
    // The tip pages waiting to be shown, newest first; each board screen's imp starts without any.
    std::vector<TalkId> pendingTips;
    // Set while the skip-tutorial scroll of the first page is up.
    bool skipScrollShown = false;
    // Set by the story level when the player has no move left but an orb to use: the next showing of the
    // no-moves message takes the orb wording and clears it.
    bool orbHintPending = false;

    int queuedTipCount() const { return static_cast<int>(pendingTips.size()); }

    bool isPageShowing() const override { return pageMode != 0; }
    bool isBubbleWanted() const { return bubbleWanted; }
    bool isBubbleDrawn() const { return bubbleDrawn; }
    float bubbleTimeout() const { return timeout; }
    int slideStep() const { return slide; }
    bool isButtonHighlighted() const { return singleLit; }
    bool isYesHighlighted() const { return yesLit; }
    bool isNoHighlighted() const { return noLit; }

  protected:
    // Every sound of the imp goes out here; voices have asked the mute setting already.
    virtual void playSound(ImpSound sound);

    enum class FollowUp : uint8_t { None, Comment, Praise };
    struct PartSlot {
        int channel = -1;
        float duration = 0.0f, elapsed = 0.0f;
    };
    struct Art;

    // Drawing: every change names the rectangles it touched; the draw rebuilds each from the layers.
    void mark(const Rect& rect);
    void markChannel(int channel);
    void markPose(ImpPose which);
    void markWholeImp();
    void markBubble();
    void layOutBubble();
    void drawBubbleChanges();
    void drawSlideStep();
    void removeGlow();
    void takeInBackdrop(const Surface& scene);
    void addGlow(Surface& scene);
    void compose(const Rect& area);
    void drawBackground(Surface& scene);
    void drawImp(Surface& scene);
    void drawImpRows(Surface& scene, int fromY, int toY, Surface& picture);
    void drawComposite(Surface& scene);
    void drawBubble(Surface& scene);
    void drawButtons(Surface& scene);
    void showSkipScroll(bool show);
    bool buttonShown() const;
    void onBubbleUpdate();
    void buildSinkingPicture();

    GgGame& game;
    RandomSource chance;
    std::unique_ptr<Art> art;
    std::array<int32_t, ImpSoundCount> sounds{};

    // Talk.
    TalkId bubbleTalk = NoTalk;
    BubbleLines bubbleLines{};
    bool bubbleWanted = false, bubbleDrawn = false, bubbleRedraw = false, startBubble = false;
    float timeout = 0.0f, bubbleTimer = 0.0f;
    bool yesLit = false, noLit = false, singleLit = false;
    float blinkTimer = 0.0f;
    bool tipAllowed = true;
    // The skip-tutorial scroll as asked for, and as drawn.
    bool skipWanted = false, skipShown = false;

    // Behaviour.
    bool entered = false;
    bool busy = false, reactionPending = false, doubleThumb = false, lively = false;
    bool wasWaiting = false, redrawAfterWaiting = false;
    FollowUp followUp = FollowUp::None;
    float mouthTimer = 0.0f, earTimer = 0.0f, eyeTimer = 0.0f, thumbTimer = 0.0f, headTimer = 0.0f;
    float handTimer = 0.0f, helloTimer = 0.0f, livelyTimer = 0.0f, doubleThumbTimer = 0.0f;
    int swingPhase = 0;
    float swingTimer = 0.0f;
    bool swingAgain = false, swingArmed = true;

    // Pictures in motion.
    std::array<PartSlot, 8> parts{};
    float poseDuration = 0.0f, poseElapsed = 0.0f;
    bool wavingHand = false;
    float wavingDuration = 0.0f, wavingElapsed = 0.0f;
    int slide = 0, drawnSlide = 0;
    float slideTimer = 0.0f;
    bool sparklesSpawned = false;

    // Hover help.
    bool mayShow = true, tileHovered = false;
    std::array<float, 8> hoverTimers{};
    ItemInfo hoveredInfo = ItemInfo::None;

    std::vector<Rect> changed;
};

// Paints the top-right triangle of the picture in the magenta key, rows - 1 pixels wide in its first row
// and one fewer in each row below, and switches the key on; it stays inside the picture.
void keyOutCorner(int rows, Surface& picture);
