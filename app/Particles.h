// The App's three pools of small particles drawn over every screen: sparkles flying a short straight
// path, "+5" labels rising as they fade, and ice chunks falling under gravity. The pools are fixed at
// start-up; a finished particle's record is reused by the next spawn.
#pragma once

#include "engine/Image.h"
#include "engine/Surface.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

struct Sparkle {
    float speed = 0;    // progress per second
    float progress = 0; // lives while below 1
    int32_t startX = 0, startY = 0;
    int32_t dx = 0, dy = 0;
    // Where it was last drawn, and where it was last reported to the present.
    int32_t x = 0, y = 0;
    int32_t previousX = 0, previousY = 0;
    uint8_t poolIndex = 0; // its row in the sparkle store
};

struct PlusFiveLabel {
    int32_t x = 0, y = 0; // the spawn point
    float progress = 0;
    uint8_t poolIndex = 0;
};

struct IceChunk {
    float x = 0, y = 0;
    float life = 0;
    float vx = 0, vy = 0; // pixels per second
    int32_t previousX = 0, previousY = 0;
    const Image* picture = nullptr; // one of the pools' four ice pictures
    std::unique_ptr<Image> saveUnder;
};

// The first count entries are the live records; retiring swaps with the last live one.
template <typename Record, size_t Size>
struct ParticlePool {
    std::array<Record, Size> records;
    std::array<Record*, Size> live{};
    int count = 0;

    ParticlePool() {
        for (size_t i = 0; i < Size; ++i)
            live[i] = &records[i];
    }
    // The next free record, or null when all are live.
    Record* spawn() { return count < static_cast<int>(Size) ? live[count++] : nullptr; }
    void retire(const int index) { std::swap(live[index], live[--count]); }
    // Retires every finished record and hands each other live one to keep; a retired slot is looked at
    // again, since the last live record has moved into it.
    template <typename Finished, typename Keep>
    void sweep(Finished finished, Keep keep) {
        for (int i = 0; i < count;) {
            if (finished(*live[i])) {
                retire(i);
                continue;
            }
            keep(*live[i]);
            ++i;
        }
    }
};

struct ParticlePictures {
    std::unique_ptr<Image> sparkles; // 14 frames of 14 x 14 stacked in one column
    std::unique_ptr<Image> plusFive;
    std::array<std::unique_ptr<Image>, 4> ice;

    // The game's own pictures.
    static ParticlePictures load();
};

// The program-wide generator's next draw, 0..32767.
using RandomDraw = int (*)();

class ParticlePools {
  public:
    static constexpr int SparkleCount = 80, LabelCount = 35, IceCount = 80;
    static constexpr int SparkleSize = 14;
    static constexpr int LabelWidth = 23, LabelHeight = 17;
    // At most one rectangle per live particle.
    static constexpr int MaxRects = SparkleCount + LabelCount + IceCount;

    // Each ice chunk is given one of the four pictures at random, for good.
    ParticlePools(ParticlePictures pictures, RandomDraw random);

    // Each spawn is dropped when its pool is full.
    void spawnSparkle(int x, int y, int dx, int dy, float speed);
    void spawnPlusFive(int x, int y);
    void spawnIceChunk(float x, float y);
    // Advances every live particle by t seconds.
    void move(float t);

    // The three phases of a present: save what the particles will cover, draw them, then copy the saved
    // areas back and retire the finished ones. Every save comes before any drawing.
    void save(Surface& screen);
    void draw(Surface& screen);
    void restoreAndRetire(Surface& screen);
    // Writes the rectangles the particles touched since the last call; answers how many.
    int collectRects(Rect* place);
    // Presents the areas under the live sparkles (the back buffer there is already clean) and empties
    // their pool.
    void clearSparkles();

    const ParticlePool<Sparkle, SparkleCount>& sparkles() const { return sparklePool; }
    const ParticlePool<PlusFiveLabel, LabelCount>& labels() const { return labelPool; }
    const ParticlePool<IceChunk, IceCount>& iceChunks() const { return icePool; }

  private:
    ParticlePictures pictures;
    RandomDraw random;
    std::unique_ptr<Image> sparkleStore; // row 14 k for pool index k
    std::unique_ptr<Image> labelStore;   // row 17 k
    ParticlePool<Sparkle, SparkleCount> sparklePool;
    ParticlePool<PlusFiveLabel, LabelCount> labelPool;
    ParticlePool<IceChunk, IceCount> icePool;
};
