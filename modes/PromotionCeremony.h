// The promotion ceremony the story level and the bonus round both show once the player has risen a
// rank: the mirror and the trumpets fade in, the new rank is announced, the new face appears in the
// mirror while the trumpets blow, and the next rank's threshold ends it. Each screen numbers the steps
// as its own phases; the ceremony runs on the screen's timer.
#pragma once

#include "engine/Surface.h"

#include <cstdint>

class GgGame;
class ResultArt;

enum class CeremonyStep : uint8_t {
    MirrorIn,     // the mirror and the trumpets fade in
    Heading,      // "Your new Rank is:" fades in
    TitleWait,    // a pause, then the rank's title
    MirrorChange, // the new face, the trumpets blowing
    NextRank,     // the next rank's threshold fades in
    Done,
};

class PromotionCeremony {
  public:
    PromotionCeremony(GgGame& game, ResultArt& art);
    ~PromotionCeremony();
    PromotionCeremony(const PromotionCeremony&) = delete;
    PromotionCeremony& operator=(const PromotionCeremony&) = delete;

    // Once the panels have gone: the promotion's song, no sparkles.
    void start();
    // Once a frame, after the screen's timer has run on.
    void update();
    void pushAreas() const;
    void draw(Surface& screen) const;
    // A click shows the ceremony's last picture at once.
    void finish();

    CeremonyStep step = CeremonyStep::Done;
    int32_t trumpetSegment = 0;
    bool trumpetsBlowing = false;

  private:
    bool over() const;
    void settle();
    void tickMirror();
    void enter(CeremonyStep next);
    Surface* sceneSurface() const;

    GgGame& game;
    ResultArt& art;
    int32_t shortFadeSound = 0;
};
