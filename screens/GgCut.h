// A sung scene between the stages: a song played once with its karaoke line, three story pictures fading
// in over a coloured, grainy backdrop between two letterbox borders, two bobbing notes, the caption of
// the coming stage and a skip button. When the song is over, or on skip or Escape, the journey map
// follows.
#pragma once

#include "engine/Pointer.h"

#include "app/AppState.h"
#include "app/ScreenHost.h"
#include "engine/FadeImage.h"
#include "engine/Image.h"
#include "screens/FrontEnd.h"
#include "screens/LyricTrack.h"
#include "screens/TimedPicture.h"

#include <cstdint>
#include <memory>
#include <vector>

inline constexpr int32_t FirstCutScene = 0, LastCutScene = 6;

constexpr bool isCutScene(const int32_t scene) {
    return scene >= FirstCutScene && scene <= LastCutScene;
}

// The highest scene a profile has heard once it starts this one; a stored value outside -1..6 is
// taken as its nearest end first.
int32_t raisedHighestCutScene(int32_t highest, int32_t scene);

// What a scene tells whoever watches it play: each lyric line as it is shown, and its end.
class CutSceneWatcher {
  public:
    virtual ~CutSceneWatcher() = default;
    virtual void lineShown(int32_t line, float clock) = 0;
    // The scene's last look is on the screen, before it fades out.
    virtual void ended(float clock) = 0;
};

struct PictureCue {
    float startTime;
    std::unique_ptr<TimedPicture> picture;
};

class GgCut : public AppState {
  public:
    // Scenes outside 0..6 play as their nearest one.
    GgCut(ScreenHost& host, FrontEnd& frontEnd, int32_t scene, CutSceneWatcher* watcher = nullptr);
    ~GgCut() override;

    void draw() override;
    bool update(float timeStep) override;
    bool handleEvent(const Event& event) override;
    void present() override;
    void onDisplayReset() override;

    void addPicture(float startTime, const char* path, int32_t x, int32_t y, float fadeTime);
    void addBobbingPicture(float startTime, const char* path, int32_t x, int32_t y, float fadeTime,
                           BobbingMotion bob, const char* maskPath);

    int32_t scene() const { return sceneNumber; }
    float clock() const { return sceneClock; }
    float length() const { return sceneLength; }
    const LyricTrack& lyrics() const { return track; }
    // In the order they were added: the two notes, then the three story pictures.
    const std::vector<PictureCue>& cues() const { return pictureCues; }

  private:
    void composeBackdrop(Surface& screen) const;
    bool started(const PictureCue& cue) const { return cue.startTime <= sceneClock; }
    // Every picture once more, so the last look of the scene fades out whole.
    void drawAllPictures();
    // Fades out into the journey map; the scene is gone unless the map could not be built.
    void leave(bool clicked);

    FrontEnd& frontEnd;
    CutSceneWatcher* watcher;
    LyricTrack track;
    uint8_t firstUpdatePending = 1;
    uint8_t leaving = 0;
    float sceneClock = -1.0f;
    float sceneLength;
    Point previousPointer;
    int32_t sceneNumber;
    int32_t reportedLine = -1;
    std::unique_ptr<Image> topBorder;
    std::unique_ptr<Image> bottomBorder;
    std::unique_ptr<FadeImage> skipButton;
    std::vector<PictureCue> pictureCues;
    std::vector<Rect> rects;
};
