// The maze's figures as drawn: the imp and the two ghosts, each a frame sheet over the plain state the
// round's play moves (rules/MazeFigures.h). They play the frames the play reports and draw where it put
// them.
#pragma once

#include "engine/Image.h"
#include "engine/Sprite.h"
#include "rules/MazeFigures.h"

#include <array>
#include <memory>
#include <optional>

// A figure's frame sheet and its walking frames by direction.
class FigureFrames {
  public:
    explicit FigureFrames(Sprite sheet) : sprite(std::move(sheet)) {}

    void setUp(float frameTime, const std::array<FrameRange, 4>& walk);
    void setAnimation(int start, int end, int loops, float frameTime);
    // A step begun plays its direction's frames; the sheet then moves on.
    void update(std::optional<int32_t> stepStarted, float timeStep);
    void show(int frame);
    void draw(Surface& target, MazePixel at) const;
    const FrameRange& walk(const int direction) const { return walkFrames[direction]; }

  private:
    int32_t loops = FigureLoops;
    float frameTime = FigureFrameTime;
    std::array<FrameRange, 4> walkFrames{};
    Sprite sprite;
};

class MazeImp {
  public:
    explicit MazeImp(const MazeImpState& state);

    void setUpAnimation(float frameTime);
    void setAnimation(int start, int end, int loops, float frameTime);
    // After the play's step: a step begun plays its direction's walking frames, an arrival shows the
    // direction's standing frame.
    void update(const ImpUpdate& step, float timeStep);
    void draw(Surface& target) const;
    // Old and new places of this frame.
    Rect movedRect() const;

  private:
    const MazeImpState& state;
    FigureFrames frames;
};

class MazeGhost {
  public:
    // The picture is the round's, shared by both ghosts.
    MazeGhost(const MazeGhostState& state, Image& picture);

    // Shows the first direction's first frame, before the ghost moves.
    void start(float frameTime);
    void setAnimation(int start, int end, int loops, float frameTime);
    void update(const GhostUpdate& step, float timeStep);
    void draw(Surface& target) const;
    Rect movedRect() const;

  private:
    const MazeGhostState& state;
    FigureFrames frames;
};

// The rectangle covering both places of a figure's frame.
Rect coveringRect(MazePixel previous, MazePixel now, int width, int height);
