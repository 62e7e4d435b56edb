/*
 * Draws the maze's moving figures from state that other code moves. Each figure keeps a reference
 * to its state, so that state must outlive it, and reads direction and position from it afresh.
 * Setting up stores the walking ranges; after that, each update passes the reported step to the
 * frame sheet, and drawing uses the current position.
 */
#include "modes/MazeSprites.h"

#include <algorithm>

namespace {

constexpr int ImpWidth = 40, ImpHeight = 50;
constexpr int GhostWidth = 28, GhostHeight = 30;

} // namespace

// The far edges take the larger corner plus the frame size: a 40 by 50 frame going from (10, 20)
// to (13, 20) gives left 10, right 53, so 43 by 50.
Rect coveringRect(const MazePixel previous, const MazePixel now, const int width, const int height) {
    const int left = std::min(previous.x, now.x), top = std::min(previous.y, now.y);
    const int right = std::max(previous.x, now.x) + width, bottom = std::max(previous.y, now.y) + height;
    return makeRect(left, top, right - left, bottom - top);
}

void FigureFrames::setUp(const float time, const std::array<FrameRange, 4>& walk) {
    loops = FigureLoops;
    frameTime = time;
    walkFrames = walk;
}

void FigureFrames::setAnimation(const int start, const int end, const int passes, const float time) {
    sprite.playRange(start, static_cast<float>(passes), time, end);
}

void FigureFrames::update(const std::optional<int32_t> stepStarted, const float timeStep) {
    // The value indexes the four walking ranges, so it must be 0 to 3. The range is set first so
    // that this time step already counts towards it.
    if (stepStarted)
        setAnimation(walkFrames[*stepStarted].first, walkFrames[*stepStarted].end, loops, frameTime);
    sprite.update(timeStep);
}

void FigureFrames::show(const int frame) {
    sprite.stopped = 1;
    sprite.current = frame;
}

void FigureFrames::draw(Surface& target, const MazePixel at) const {
    sprite.draw(target, at.x, at.y);
}

MazeImp::MazeImp(const MazeImpState& state)
    : state(state), frames(Sprite(ImpFrameCount, "data\\bonus\\chortle_bonus.bmp", ImpWidth, ImpHeight,
                                  "data\\bonus\\chortle_bonus_a.bmp")) {}

void MazeImp::setUpAnimation(const float frameTime) {
    frames.setUp(frameTime, ImpWalkFrames);
}

void MazeImp::setAnimation(const int start, const int end, const int loops, const float frameTime) {
    frames.setAnimation(start, end, loops, frameTime);
}

void MazeImp::update(const ImpUpdate& step, const float timeStep) {
    // Standing comes before walking, so when one update reports both an arrival and a new step,
    // the walk is applied last.
    if (step.arrived)
        frames.show(ImpStandFrames[state.direction]);
    frames.update(step.stepStarted, timeStep);
}

void MazeImp::draw(Surface& target) const {
    frames.draw(target, state.position);
}

Rect MazeImp::movedRect() const {
    return coveringRect(state.previous, state.position, ImpWidth, ImpHeight);
}

MazeGhost::MazeGhost(const MazeGhostState& state, Image& picture)
    : state(state), frames(Sprite(GhostFrameCount, picture, GhostWidth, GhostHeight)) {}

void MazeGhost::start(const float frameTime) {
    frames.setUp(frameTime, GhostWalkFrames);
    // Needs the ranges stored by the line above; before that they hold only their defaults.
    frames.show(frames.walk(state.direction).first);
}

void MazeGhost::setAnimation(const int start, const int end, const int loops, const float frameTime) {
    frames.setAnimation(start, end, loops, frameTime);
}

void MazeGhost::update(const GhostUpdate& step, const float timeStep) {
    frames.update(step.stepStarted, timeStep);
}

void MazeGhost::draw(Surface& target) const {
    frames.draw(target, state.position);
}

Rect MazeGhost::movedRect() const {
    return coveringRect(state.previous, state.position, GhostWidth, GhostHeight);
}
