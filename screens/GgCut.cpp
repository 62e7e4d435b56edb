/*
 * Plays one sung scene from a single clock that stands at -1, when no picture is due, and is set
 * to 0 by the first update. The constructor paints the fixed parts straight onto the screen
 * surface and queues the pictures with their start times. After that update() moves the clock,
 * draw() lays the lyric, the due pictures and the skip button over that painting and takes the
 * pictures off again once presented, and present() hands on the rectangles to show. A click on the
 * skip button, Escape or the clock nearing the scene's length leads to leave(), after which the
 * object may no longer exist.
 */
#include "screens/GgCut.h"

#include "app/CutScenePictures.h"
#include "engine/Effects.h"
#include "engine/Random.h"
#include "engine/Sound.h"
#include "engine/SoundManager.h"
#include "engine/Window.h"
#include "rules/Profile.h"
#include "screens/CursorSweep.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

constexpr uint8_t EscapeKey = 27;
constexpr int FadeMs = 500;
constexpr int ScreenW = 800;
constexpr float MaxFrameSeconds = 1.0f;
// The scene ends within this much of its length, however long the last step was.
constexpr float EndMargin = 0.1f;
constexpr float StoryPictureFade = 1.0f;
constexpr std::array<float, 3> StoryPictureStarts = {3.0f, 16.0f, 32.0f};
constexpr int BackdropTop = 67, GrainRows = 460;
constexpr int CaptionY = 54;
constexpr Point WarpTo = {528, 549};
constexpr Point SkipPlace = {615, 546};
constexpr int BottomBorderY = 531;

struct SceneInfo {
    const char* song;
    float length;
    int32_t captionX; // -1: the coming stage has no caption
};
constexpr std::array<SceneInfo, 7> Scenes = {{
    {"data\\cutscenes\\intro.ogg", 50.2f, 200},
    {"data\\cutscenes\\cs1.ogg", 50.2f, 212},
    {"data\\cutscenes\\cs2.ogg", 50.2f, -1},
    {"data\\cutscenes\\cs3.ogg", 50.2f, 197},
    {"data\\cutscenes\\cs4.ogg", 50.2f, 238},
    {"data\\cutscenes\\cs5.ogg", 50.2f, 199},
    {"data\\cutscenes\\outro.ogg", 53.7f, 194},
}};

// The edges themselves are left out: x runs from 616 to 791 and y from 547 to 586, so a click
// exactly on SkipPlace misses.
bool inSkipBox(const Point at) {
    return at.x > 615 && at.x < 792 && at.y > 546 && at.y < 587;
}

// Each pixel of the backdrop's rows loses 0, 1 or 2 of its red, green and blue, drawn row by row.
void addGrain(Surface& screen) {
    // On a full-size surface this covers rows 67 to 526; the limits keep a smaller surface from
    // being written past its end.
    const int bottom = std::min(BackdropTop + GrainRows, screen.h);
    const int width = std::min(ScreenW, screen.w);
    for (int y = BackdropTop; y < bottom; ++y) {
        uint8_t* const row = screen.row(y);
        for (int x = 0; x < width; ++x) {
            // One draw serves all three channels, so a pixel gets darker by the same step in each;
            // its fourth byte is left alone.
            const auto v = static_cast<uint8_t>(gameRand() % 3);
            for (int channel = 0; channel < 3; ++channel) {
                uint8_t& value = row[x * 4 + channel];
                // Stops at 0, because 1 less 2 would wrap to 255 in a byte and leave a bright
                // speck.
                value = value > v ? static_cast<uint8_t>(value - v) : 0;
            }
        }
    }
}

void blitPicture(const Image& picture, Surface& screen, const int x, const int y) {
    if (picture.surface)
        blitAt(*picture.surface, screen, x, y);
}

} // namespace

// The stored number is clamped before the comparison: a stored 9 counts as 6, a stored -5 with
// scene 2 gives 2, and hearing scene 1 again with 4 stored keeps 4.
int32_t raisedHighestCutScene(const int32_t highest, const int32_t scene) {
    return std::max(std::clamp(highest, FirstCutScene - 1, LastCutScene), scene);
}

// track is declared before sceneNumber and so is initialised first, which is why it clamps the
// argument itself instead of reading a member that has no value yet.
GgCut::GgCut(ScreenHost& host, FrontEnd& frontEnd, const int32_t scene, CutSceneWatcher* const watcher)
    : AppState(host), frontEnd(frontEnd), watcher(watcher),
      track(std::clamp(scene, FirstCutScene, LastCutScene)),
      sceneNumber(std::clamp(scene, FirstCutScene, LastCutScene)) {
    const SceneInfo& info = Scenes[static_cast<size_t>(sceneNumber)];
    warpMouse(static_cast<uint16_t>(WarpTo.x), static_cast<uint16_t>(WarpTo.y));
    topBorder = std::make_unique<Image>("data\\cutscenes\\border_up.bmp");
    bottomBorder = std::make_unique<Image>("data\\cutscenes\\border_dn.bmp");
    sceneLength = info.length;
    previousPointer = mousePosition;
    Surface* const screen = screenSurface();
    if (screen)
        screen->fillRect(nullptr, 0);
    // Raised when the scene starts, not when it ends, so a skipped scene counts as well.
    if (Profile* const profile = host.currentProfile())
        profile->highestCutScene = raisedHighestCutScene(profile->highestCutScene, sceneNumber);
    // Start time 0 is still ahead of the clock's initial -1, so even the notes wait for the first
    // update.
    addBobbingPicture(0.0f, "data\\cutscenes\\note_up.png", 742, 40, 1.5f, {2.0f, 8.0f}, nullptr);
    addBobbingPicture(0.0f, "data\\cutscenes\\notes_down.bmp", 12, 480, 1.5f, {1.5f, 6.0f},
                      "data\\cutscenes\\notes_down_a.bmp");
    for (size_t i = 0; i < StoryPictureStarts.size(); ++i) {
        char path[64];
        // Picture numbers run from 1 to 3: the second picture of scene 4 is c_4_2.bmp, due at 16
        // seconds.
        std::snprintf(path, sizeof path, "data\\cutscenes\\c_%d_%zu.bmp", sceneNumber, i + 1);
        const CutScenePicturePlace at = cutScenePicturePlaces[static_cast<size_t>(sceneNumber)][i];
        addPicture(StoryPictureStarts[i], path, at.x, at.y, StoryPictureFade);
    }
    if (screen) {
        blitPicture(*topBorder, *screen, 0, 0);
        blitPicture(*bottomBorder, *screen, 0, BottomBorderY);
    }
    skipButton = std::make_unique<FadeImage>("data\\cutscenes\\skip_hi.bmp", SkipPlace.x, SkipPlace.y);
    if (screen) {
        // Scene 0 loads st_1.bmp. The caption goes down before the gradient and the grain, so any
        // part of it from row 67 downwards takes both.
        if (info.captionX >= 0) {
            char path[48];
            std::snprintf(path, sizeof path, "data\\navscreen\\st_%d.bmp", sceneNumber + 1);
            blitPicture(Image(path), *screen, info.captionX, CaptionY);
        }
        composeBackdrop(*screen);
        addGrain(*screen);
    }
    // Room for the cursor sweep, the skip button, the lyric box, one box per picture and the
    // overlays. The pictures are counted here, so this has to follow the calls that add them.
    rects.resize(static_cast<size_t>(ScreenHost::MaxOverlayRects) + 3 + pictureCues.size());
    host.fadeTransition(false, FadeMs);
    // The clock starts at the first update, so scene time 0 falls on the start of the song.
    playMusic(info.song, true);
}

GgCut::~GgCut() {
    host.swapCursors();
}

void GgCut::composeBackdrop(Surface& screen) const {
    char path[48];
    std::snprintf(path, sizeof path, "data\\cutscenes\\grad_%d.png", sceneNumber + 1);
    const Image gradient(path);
    if (!gradient.surface || gradient.surface->w == 0)
        return;
    // Added at 800 successive columns over the black fill; a gradient wider than one pixel would
    // overlap itself and come out brighter.
    for (int x = 0; x < ScreenW; ++x)
        blitAdditive(*gradient.surface, screen, x, BackdropTop);
}

void GgCut::addPicture(const float startTime, const char* const path, const int32_t x, const int32_t y,
                       const float fadeTime) {
    pictureCues.push_back(
        {startTime, std::make_unique<TimedPicture>(path, fadeTime, x, y, BobbingMotion{}, nullptr)});
}

void GgCut::addBobbingPicture(const float startTime, const char* const path, const int32_t x, const int32_t y,
                              const float fadeTime, const BobbingMotion bob, const char* const maskPath) {
    pictureCues.push_back({startTime, std::make_unique<TimedPicture>(path, fadeTime, x, y, bob, maskPath)});
}

bool GgCut::update(const float timeStep) {
    if (leaving)
        return true;
    // The pictures go by the clock of the previous frame, so one that falls due in this update
    // takes its first step in the next.
    for (const PictureCue& cue : pictureCues) {
        if (started(cue))
            cue.picture->update(timeStep);
    }
    if (firstUpdatePending) {
        firstUpdatePending = 0;
        sceneClock = 0.0f;
        return true;
    }
    // A step longer than a second does not move the clock: after one of 1.5 seconds the scene time
    // is what it was.
    if (timeStep > MaxFrameSeconds)
        return true;
    track.advance(sceneClock);
    if (watcher && track.shownLine() >= 0 && track.shownLine() != reportedLine)
        watcher->lineShown(track.shownLine(), sceneClock);
    // Remembered even when it is -1, so a line that returns after a pause is reported again, while
    // one that stays up is reported once.
    reportedLine = track.shownLine();
    sceneClock += timeStep;
    if (sceneClock >= sceneLength - EndMargin) {
        leave(false);
        return true;
    }
    skipButton->update(timeStep, inSkipBox(mousePosition));
    return true;
}

void GgCut::drawAllPictures() {
    Surface* const screen = screenSurface();
    if (!screen)
        return;
    for (auto cue = pictureCues.rbegin(); cue != pictureCues.rend(); ++cue)
        cue->picture->draw(*screen);
}

void GgCut::leave(const bool clicked) {
    // Never cleared again: if the journey map cannot be built, update() and handleEvent() do
    // nothing from here on, so a second click cannot start another fade.
    leaving = 1;
    drawAllPictures();
    if (watcher)
        watcher->ended(sceneClock);
    if (clicked)
        host.soundBank().play(host.soundBank().click);
    stopMusic();
    // changeScreen() may destroy this object, so what is needed during and after it is held in
    // locals, and the lambda captures the front end instead of this.
    ScreenHost& owner = host;
    FrontEnd& leadsTo = frontEnd;
    owner.fadeTransition(true, FadeMs);
    if (owner.changeScreen([&leadsTo](ScreenHost& next) {
            return leadsTo.buildSuccessor(next, {Successor::JourneyMap, {}, 0});
        }))
        return; // this scene is gone
    // Nowhere to go: the scene stays on its last picture, silent.
    owner.fadeTransition(false, FadeMs);
}

bool GgCut::handleEvent(const Event& event) {
    if (leaving)
        return true;
    if (event.type == MouseButtonDown && inSkipBox(pointerAt(event)))
        leave(true);
    else if (event.type == KeyDown && event.key.key == EscapeKey)
        leave(false);
    return true;
}

void GgCut::draw() {
    Surface* const screen = screenSurface();
    if (!screen)
        return;
    track.drawLine(*screen);
    // The last added first, so the notes go over the story pictures.
    for (auto cue = pictureCues.rbegin(); cue != pictureCues.rend(); ++cue) {
        if (started(*cue))
            cue->picture->draw(*screen);
    }
    if (sceneClock <= sceneLength)
        skipButton->draw(*screen);
    host.drawOverlaysAndPresent();
    // Goes through the list in the opposite direction to the drawing, so the picture drawn last
    // comes off first and overlapping ones do not put back parts of each other.
    for (const PictureCue& cue : pictureCues) {
        if (started(cue))
            cue.picture->restoreBackground(*screen);
    }
}

void GgCut::present() {
    // The sweep is written to the first slot; when the returned count is 0, the next rectangle
    // simply takes that slot.
    auto count = static_cast<size_t>(takeCursorSweep(previousPointer, mousePosition, rects[0]));
    if (sceneClock <= sceneLength)
        skipButton->dirtyRect(rects[count++]);
    for (const PictureCue& cue : pictureCues) {
        if (started(cue) && cue.picture->redraw && !cue.picture->bobs() && cue.picture->box().w > 0)
            rects[count++] = cue.picture->box();
    }
    if (track.changed) {
        rects[count++] = LyricBox;
        track.changed = 0;
    }
    count += static_cast<size_t>(host.collectOverlayRects(rects.data() + count));
    presentRects(static_cast<int>(count), rects.data());
}

void GgCut::onDisplayReset() {
    for (const PictureCue& cue : pictureCues)
        cue.picture->redraw = 1;
    draw();
}
