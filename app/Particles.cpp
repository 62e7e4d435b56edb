/*
 * Runs the life of the particles from spawn to retirement. Spawning fills a pooled record, move
 * advances it by time, and a progress or life of 1 marks it finished. A present then goes through
 * save, draw and restoreAndRetire, which leaves the back buffer as it was before the particles
 * were drawn. Labels and ice chunks have their pixel position worked out afresh in each phase, so
 * move must not run between save and restoreAndRetire. collectRects separately reports the touched
 * parts of the screen.
 */
#include "app/Particles.h"

#include "app/OverlayArea.h"
#include "engine/Effects.h"
#include "engine/Window.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int SparkleFrames = 14;
// Pixels in one frame, 14 x 14 = 196, which is the step from one frame to the next in the stacked
// picture.
constexpr int SparkleRun = ParticlePools::SparkleSize * ParticlePools::SparkleSize;
// Sparkles stay whole on the 800 by 600 screen.
constexpr int SparkleMaxX = 800 - ParticlePools::SparkleSize - 1,
              SparkleMaxY = 600 - ParticlePools::SparkleSize - 1;
constexpr float LabelRise = 20.0f;
// Past half its life a chunk this low is no longer drawn: it would run off the bottom.
constexpr float IceFadeFloor = 583.0f;

// Cuts toward zero, so 0.9 and -0.9 both give 0. Saving, drawing and restoring must round alike to
// hit the same pixels.
int truncated(const float value) {
    return static_cast<int>(value);
}

// A label spawned at y 100 has its top at 90 when progress is 0.5.
int labelTop(const PlusFiveLabel& label) {
    return truncated(static_cast<float>(label.y) - label.progress * LabelRise);
}

int fadeAlpha(const float value) {
    return std::clamp(truncated(value), 0, 255);
}

// The picture an ice chunk keeps for good, by up to three draws of the generator.
int pickIcePicture(const RandomDraw random) {
    // The chances are uneven: about 49% for picture 3, 22% for 2, 13% for 1 and 16% for 0. The
    // number of draws depends on the result, so changing a threshold shifts every later draw of a
    // seeded run.
    if (random() % 100 > 50)
        return 3;
    if (random() % 100 > 55)
        return 2;
    if (random() % 100 > 55)
        return 1;
    return 0;
}

} // namespace

ParticlePictures ParticlePictures::load() {
    ParticlePictures pictures;
    pictures.sparkles = std::make_unique<Image>("data\\particles.bmp");
    pictures.plusFive = std::make_unique<Image>("data\\gamescreen\\plus5.png");
    pictures.ice[0] = std::make_unique<Image>("data\\ice_chunks\\ic1.png");
    pictures.ice[1] = std::make_unique<Image>("data\\ice_chunks\\ic2.png");
    pictures.ice[2] = std::make_unique<Image>("data\\ice_chunks\\ic3.png");
    pictures.ice[3] = std::make_unique<Image>("data\\ice_chunks\\ic4.png");
    return pictures;
}

ParticlePools::ParticlePools(ParticlePictures loaded, const RandomDraw randomDraw)
    : pictures(std::move(loaded)), random(randomDraw),
      sparkleStore(std::make_unique<Image>(SparkleSize, SparkleSize * SparkleCount, false)),
      labelStore(std::make_unique<Image>(LabelWidth, LabelHeight * LabelCount, false)) {
    // The index belongs to the record and not to its place in the live list, so the swaps made on
    // retiring never change which store row a particle uses.
    for (int i = 0; i < SparkleCount; ++i)
        sparklePool.records[i].poolIndex = static_cast<uint8_t>(i);
    for (int i = 0; i < LabelCount; ++i)
        labelPool.records[i].poolIndex = static_cast<uint8_t>(i);
    // Each chunk owns a store of its picture's size, because the pictures need not be equally
    // large. A picture without a surface gets an empty store.
    for (IceChunk& chunk : icePool.records) {
        const Image* const picture = pictures.ice[pickIcePicture(random)].get();
        chunk.picture = picture;
        const Surface* const surface = picture->surface;
        chunk.saveUnder = std::make_unique<Image>(surface ? surface->w : 0, surface ? surface->h : 0, false);
    }
}

void ParticlePools::spawnSparkle(const int x, const int y, const int dx, const int dy, const float speed) {
    Sparkle* const sparkle = sparklePool.spawn();
    if (!sparkle)
        return;
    sparkle->speed = speed;
    // Records are reused, so everything left from the previous flight is reset here, except the
    // fixed poolIndex.
    sparkle->progress = 0;
    sparkle->startX = x;
    sparkle->startY = y;
    // The offset is the whole path, covered as progress goes from 0 to 1, so a speed of 2 makes
    // the flight last half a second.
    sparkle->dx = dx;
    sparkle->dy = dy;
    // Starting the previous position here keeps the first reported rectangle from stretching back
    // to where the record's last particle ended.
    sparkle->x = sparkle->previousX = x;
    sparkle->y = sparkle->previousY = y;
}

void ParticlePools::spawnPlusFive(const int x, const int y) {
    PlusFiveLabel* const label = labelPool.spawn();
    if (!label)
        return;
    label->x = x;
    label->y = y;
    label->progress = 0;
}

void ParticlePools::spawnIceChunk(const float x, const float y) {
    IceChunk* const chunk = icePool.spawn();
    if (!chunk)
        return;
    chunk->x = x;
    chunk->y = y;
    chunk->previousX = truncated(x);
    chunk->previousY = truncated(y);
    chunk->life = 0;
    // Sideways speed runs from -40 to just under 40 and vertical speed from -80 to just under 40,
    // where negative is upward. A full pool returns earlier and uses no draws.
    chunk->vx = static_cast<float>(random() % 1000) / 1000.0f * 80.0f - 40.0f;
    chunk->vy = static_cast<float>(random() % 1000) / 1000.0f * 120.0f - 80.0f;
}

void ParticlePools::move(const float t) {
    for (int i = 0; i < sparklePool.count; ++i)
        sparklePool.live[i]->progress += t * sparklePool.live[i]->speed;
    // A label lasts 1 / 1.5, about 0.67 seconds, and an ice chunk 1 / 1.2, about 0.83 seconds.
    for (int i = 0; i < labelPool.count; ++i)
        labelPool.live[i]->progress += t * 1.5f;
    for (int i = 0; i < icePool.count; ++i) {
        IceChunk& chunk = *icePool.live[i];
        chunk.life += t * 1.2f;
        chunk.x += t * chunk.vx;
        // Gravity changes the speed before the speed moves the chunk: from rest, a step of 0.1 s
        // gives 13 pixels per second and a fall of 1.3 pixels.
        chunk.vy += t * 130.0f;
        chunk.y += t * chunk.vy;
    }
}

void ParticlePools::save(Surface& screen) {
    for (int i = 0; i < sparklePool.count; ++i) {
        Sparkle& sparkle = *sparklePool.live[i];
        // The clamped position is kept in the record, so draw, restoreAndRetire and collectRects
        // all use the spot saved here. A sparkle at 790 is held at 785 and ends before column 799.
        sparkle.x = std::clamp(
            truncated(static_cast<float>(sparkle.startX) + static_cast<float>(sparkle.dx) * sparkle.progress),
            0, SparkleMaxX);
        sparkle.y = std::clamp(
            truncated(static_cast<float>(sparkle.startY) + static_cast<float>(sparkle.dy) * sparkle.progress),
            0, SparkleMaxY);
        // Finished particles are neither saved nor drawn. The same limit of 1 is used in all three
        // phases and has to stay the same in each.
        if (sparkle.progress < 1)
            saveArea(screen, sparkle.x, sparkle.y, SparkleSize, SparkleSize, *sparkleStore->surface,
                     SparkleSize * sparkle.poolIndex);
    }
    for (int i = 0; i < labelPool.count; ++i) {
        const PlusFiveLabel& label = *labelPool.live[i];
        if (label.progress < 1)
            saveArea(screen, label.x, labelTop(label), LabelWidth, LabelHeight, *labelStore->surface,
                     LabelHeight * label.poolIndex);
    }
    for (int i = 0; i < icePool.count; ++i) {
        IceChunk& chunk = *icePool.live[i];
        Surface& store = *chunk.saveUnder->surface;
        if (chunk.life < 1)
            saveArea(screen, truncated(chunk.x), truncated(chunk.y), store.w, store.h, store, 0);
    }
}

void ParticlePools::draw(Surface& screen) {
    // Ice is drawn first, then labels, then sparkles, so sparkles end up on top.
    for (int i = 0; i < icePool.count; ++i) {
        const IceChunk& chunk = *icePool.live[i];
        Surface& picture = *chunk.picture->surface;
        const int x = truncated(chunk.x), y = truncated(chunk.y);
        // A chunk is solid for the first half of its life and then fades: at life 0.75 the alpha
        // is 255 - 128 = 127.
        if (chunk.life < 0.5f)
            blitAt(picture, screen, x, y);
        else if (chunk.life < 1 && chunk.y < IceFadeFloor)
            blitAlphaFaded(picture, screen, x, y, fadeAlpha(255.0f - (chunk.life - 0.5f) * 512.0f));
    }
    for (int i = 0; i < labelPool.count; ++i) {
        const PlusFiveLabel& label = *labelPool.live[i];
        if (label.progress < 1)
            blitAlphaFaded(*pictures.plusFive->surface, screen, label.x, labelTop(label),
                           fadeAlpha(255.0f - label.progress * 255.0f));
    }
    for (int i = 0; i < sparklePool.count; ++i) {
        const Sparkle& sparkle = *sparklePool.live[i];
        if (sparkle.progress >= 1)
            continue;
        // Progress 0.5 picks frame 7, which starts 1372 pixels into the picture.
        const int frame = std::clamp(truncated(sparkle.progress * SparkleFrames), 0, SparkleFrames - 1);
        blitAdditiveRun(*pictures.sparkles->surface, screen, sparkle.x, sparkle.y, SparkleRun * frame);
    }
}

void ParticlePools::restoreAndRetire(Surface& screen) {
    // A finished sparkle is retired without a restore, since its store row was not refreshed by
    // this present's save and would put old pixels on the screen. Overlapping particles can be
    // restored in any order because every store was filled before anything was drawn.
    sparklePool.sweep([](const Sparkle& sparkle) { return sparkle.progress >= 1; },
                      [&](const Sparkle& sparkle) {
                          restoreArea(*sparkleStore->surface, SparkleSize * sparkle.poolIndex, SparkleSize,
                                      SparkleSize, screen, sparkle.x, sparkle.y);
                      });
    labelPool.sweep([](const PlusFiveLabel& label) { return label.progress >= 1; },
                    [&](const PlusFiveLabel& label) {
                        restoreArea(*labelStore->surface, LabelHeight * label.poolIndex, LabelWidth,
                                    LabelHeight, screen, label.x, labelTop(label));
                    });
    icePool.sweep([](const IceChunk& chunk) { return chunk.life >= 1; },
                  [&](const IceChunk& chunk) {
                      Surface& store = *chunk.saveUnder->surface;
                      restoreArea(store, 0, store.w, store.h, screen, truncated(chunk.x), truncated(chunk.y));
                  });
}

// The caller's array needs room for MaxRects entries, 80 + 35 + 80 = 195. A box entirely off the
// screen is not counted, and the next one takes its slot.
int ParticlePools::collectRects(Rect* const place) {
    int written = 0;
    for (int i = 0; i < icePool.count; ++i) {
        IceChunk& chunk = *icePool.live[i];
        const int x = truncated(chunk.x), y = truncated(chunk.y);
        const Surface& store = *chunk.saveUnder->surface;
        if (unionOfBoxes(chunk.previousX, chunk.previousY, x, y, store.w, store.h, place[written]))
            ++written;
        // Updated even when nothing was written, so the next union starts from the chunk's latest
        // position.
        chunk.previousX = x;
        chunk.previousY = y;
    }
    for (int i = 0; i < sparklePool.count; ++i) {
        Sparkle& sparkle = *sparklePool.live[i];
        if (unionOfBoxes(sparkle.previousX, sparkle.previousY, sparkle.x, sparkle.y, SparkleSize, SparkleSize,
                         place[written]))
            ++written;
        sparkle.previousX = sparkle.x;
        sparkle.previousY = sparkle.y;
    }
    for (int i = 0; i < labelPool.count; ++i) {
        const PlusFiveLabel& label = *labelPool.live[i];
        // A label needs no previous position, because its rectangle spans the whole rise so far.
        // Spawned at y 100 with progress 0.5, it covers 27 rows from 90 down to 117, the bottom of
        // the spawn box.
        const int height = truncated(label.progress * LabelRise + LabelHeight);
        if (screenRect(label.x, labelTop(label), LabelWidth, height, place[written]))
            ++written;
    }
    return written;
}

void ParticlePools::clearSparkles() {
    if (const Surface* const screen = screenSurface()) {
        for (int i = 0; i < sparklePool.count; ++i)
            presentRect(sparklePool.live[i]->x, sparklePool.live[i]->y, SparkleSize, SparkleSize, *screen);
    }
    // Resetting the count is enough, as the live list still holds a pointer to every record. It
    // happens even when there is no screen to present.
    sparklePool.count = 0;
}
