// The helper imp on a board screen. "poses" (the default): he arrives, then shows every body part and
// pose in turn, talks, opens a tip page, a yes-and-no page and the start bubble, waits, stands ready,
// cheers, sinks and rises again, naming each step on stdout. "talk [FIRST [LAST]]": after his arrival he
// says every message for 2.5 s, printed as it shows. Esc ends.
#include "app/SharedGameImages.h"
#include "board/GgMatch.h"
#include "engine/Surface.h"
#include "imp/GgChortleObj.h"
#include "main/GameRoot.h"
#include "tools/ggdev/DevScreens.h"
#include "tools/ggdev/TalkList.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Plays a timed, endless sequence on the helper imp, using a board screen as the stage.
// makeImpScreen picks the mode by the list it passes: an empty one means the built-in pose steps,
// a filled one the messages to say. updateGame makes the imp appear, waits until onImpArrived has
// been called, and then starts a new step whenever the current one has lasted its time. nextPose
// and nextMessage share the step counter and the clock, and each sets how long its own step lasts.
constexpr uint8_t EscapeKey = 0x1B;
constexpr float SecondsPerMessage = 2.5f;

// One entry of the pose sequence. Either action is null and channel names the animation, or action
// is set and channel is -1; nextPose decides by action alone.
struct PoseStep {
    std::string name;
    float seconds;
    int channel; // -1: the action below
    void (*action)(GgChortleObj& imp);
};

// Run before each pose step, so that a page or behaviour started by the previous step doesn't
// carry over into the next.
void quiet(GgChortleObj& imp) {
    imp.resetToIdle();
    imp.endPageMode();
    imp.behaviour = ImpBehaviour::None;
}

std::vector<PoseStep> poseSteps() {
    std::vector<PoseStep> steps;
    // Relies on the channel constants being consecutive from ChannelHand to ChannelPoseGreatJoy.
    // Those below ChannelPoseScared get 1.5 s, the rest 2 s.
    for (int channel = ChannelHand; channel <= ChannelPoseGreatJoy; ++channel)
        steps.push_back({"channel " + std::to_string(channel), channel < ChannelPoseScared ? 1.5f : 2.0f,
                         channel, nullptr});
    steps.push_back({"hello, waving", 2.0f, -1, [](GgChortleObj& imp) { imp.greet(); }});
    steps.push_back({"talking", 3.0f, -1, [](GgChortleObj& imp) { imp.say(29, 3.0f); }});
    steps.push_back({"tip page", 3.0f, -1, [](GgChortleObj& imp) { imp.showTutorialPage(80, -1.0f); }});
    steps.push_back(
        {"yes and no page", 3.0f, -1, [](GgChortleObj& imp) { imp.showTutorialPage(78, -1.0f); }});
    steps.push_back({"start bubble", 2.5f, -1, [](GgChortleObj& imp) { imp.sayStart(); }});
    steps.push_back({"waiting", 2.5f, -1, [](GgChortleObj& imp) { imp.wait(); }});
    steps.push_back({"ready, lively", 2.5f, -1, [](GgChortleObj& imp) { imp.standReady(true); }});
    steps.push_back({"big cheer", 2.0f, -1, [](GgChortleObj& imp) { imp.reactMediumChain(); }});
    // Rising has to follow sinking, since the sequence starts over after its last step and the imp
    // should be in view again by then.
    steps.push_back({"sinking", 6.0f, -1, [](GgChortleObj& imp) { imp.sinkOutOfView(); }});
    steps.push_back({"rising", 6.0f, -1, [](GgChortleObj& imp) { imp.riseIntoView(); }});
    return steps;
}

// The shared pictures hold the imp's poses; the first board screen loads them.
ScreenHost& withSharedImages(ScreenHost& host) {
    if (!host.sharedGameImages().gameScreen)
        loadSharedGameImages(host.sharedGameImages());
    return host;
}

class ImpScreen : public GgMatch {
  public:
    ImpScreen(ScreenHost& host, std::vector<Showing> showings)
        : GgMatch(withSharedImages(host), false, buildChortle), showings(std::move(showings)) {}

    void updateGame(const float timeStep) override {
        GgChortleObj* const chortle = objectAs<GgChortleObj>(SlotImp);
        // Leaves started unset, so the arrival is tried again at the next update.
        if (!chortle)
            return;
        if (!started) {
            started = true;
            chortle->talkNumbers = SampleNumbers;
            chortle->appear();
            std::printf("arrival\n");
            std::fflush(stdout);
        }
        // The clock stands still until the imp has arrived, so no step is lost during his
        // entrance.
        if (!arrived)
            return;
        elapsed += timeStep;
        // stepSeconds starts at 0, so the first step begins at once after the arrival.
        if (elapsed < stepSeconds)
            return;
        // Time beyond the step's end is dropped, so a step never runs short but can last up to one
        // update longer.
        elapsed = 0.0f;
        if (showings.empty())
            nextPose(*chortle);
        else
            nextMessage(*chortle);
    }

    // The whole screen once, the imp's rectangles after that.
    void drawGameScene() override {
        if (!shown)
            dirtyRects.push(makeRect(0, 0, 800, 600));
        shown = true;
    }

    void onImpArrived() override { arrived = true; }

    bool handleEvent(const Event& event) override {
        if (event.type == KeyDown && event.key.key == EscapeKey)
            return false;
        return GgMatch::handleEvent(event);
    }

  private:
    void nextPose(GgChortleObj& chortle) {
        // The remainder makes the sequence repeat from the start until the screen is left.
        const PoseStep& step = steps[next % steps.size()];
        ++next;
        std::printf("%s\n", step.name.c_str());
        std::fflush(stdout);
        quiet(chortle);
        if (step.action)
            step.action(chortle);
        else
            chortle.setAnimation(step.channel, step.seconds - 0.3f);
        stepSeconds = step.seconds;
    }

    void nextMessage(GgChortleObj& chortle) {
        // Called only when showings isn't empty, so the remainder never divides by zero.
        const Showing& showing = showings[next % showings.size()];
        ++next;
        // Set for each message, true or false, before say is called, so a hint from the previous
        // message doesn't linger.
        chortle.orbHintPending = showing.orbHint;
        chortle.say(showing.id, -1.0f);
        printShowing(showing);
        stepSeconds = SecondsPerMessage;
    }

    // Empty in pose mode; updateGame chooses the mode by this alone.
    std::vector<Showing> showings;
    std::vector<PoseStep> steps = poseSteps();
    bool started = false, arrived = false, shown = false;
    float elapsed = 0.0f, stepSeconds = 0.0f;
    size_t next = 0;
};

} // namespace

std::unique_ptr<AppState> makeImpScreen(GameRoot& root, const std::span<const char* const> args) {
    App& app = root.app();
    // "poses" takes no further arguments, so an extra one is refused with null.
    if (args.empty() || std::strcmp(args[0], "poses") == 0)
        return args.size() > 1 ? nullptr : std::make_unique<ImpScreen>(app, std::vector<Showing>{});
    if (std::strcmp(args[0], "talk") != 0)
        return nullptr;
    // No value means the range after "talk" was not accepted, and no screen is made.
    std::optional<std::vector<Showing>> showings = showingsOf(args.subspan(1));
    if (!showings)
        return nullptr;
    return std::make_unique<ImpScreen>(app, std::move(*showings));
}
