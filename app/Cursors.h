// The pointers the App draws over every screen: the shown cursor (the animated arrow or the wand), the two
// PairPaws cursors of a two-mice duel, and the number label that can follow a cursor. Each is drawn with
// its top-left corner 3 pixels above the point it marks, over a saved copy of what it covers.
#pragma once

#include "app/App.h"
#include "engine/Font.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/Surface.h"

#include <array>
#include <cstdint>
#include <memory>

// Where the App's pointers stand for one present, and how each cursor is drawn (1 normal, 2 half
// alpha, 3 hidden: the shown cursor first, then PairPaws cursors 1 and 2). Taken once, so what is
// restored after the present is exactly what was saved before it.
struct CursorPlaces {
    Point pointer;
    std::array<CursorDrawMode, 3> modes;
    std::array<Point, 2> pairPaws;
    CounterLabel counter;
};

class Cursors {
  public:
    static constexpr int Width = 34, Height = 40;
    static constexpr int LabelWidth = 50, LabelHeight = 17;
    // The counter label and both PairPaws cursors.
    static constexpr int MaxRects = 3;

    Cursors(std::unique_ptr<Sprite> cursor, std::unique_ptr<Sprite> wand);
    // The arrow with its click animation and the wand, from the game's files.
    static std::unique_ptr<Cursors> load();

    Sprite& shown() { return *cursor; }
    Sprite* pairPaws(int index) { return pairPawsCursors[index].sprite.get(); }
    bool hasPairPaws() const { return pairPawsCursors[0].sprite != nullptr; }
    // Exchanges the shown cursor and the wand.
    void swap();
    // Drawn in place of the shown cursor while set.
    void showInstead(const Sprite* picture) { instead = picture; }
    // Two further copies of the arrow animation, the first grey and bright, the second frosted.
    void createPairPaws();
    void destroyPairPaws();
    void startClickAnimation();
    // Animates the shown cursor and the PairPaws cursors.
    void update(float t);

    void save(Surface& screen, const CursorPlaces& places);
    void draw(Surface& screen, const CursorPlaces& places, const Font* font);
    void restore(Surface& screen, const CursorPlaces& places);
    // The counter label's and the PairPaws cursors' rectangles; moves their previous positions on.
    int collectRects(Rect* place, CounterLabel& counter, const Point* pairPaws,
                     Point* pairPawsPrevious) const;

  private:
    struct PairPawsCursor {
        std::unique_ptr<Image> picture; // outlives the sprite
        std::unique_ptr<Sprite> sprite;
        std::unique_ptr<Image> saveUnder;
    };

    std::unique_ptr<Sprite> cursor;
    std::unique_ptr<Sprite> wand;
    // The arrow, whichever of the two slots holds it.
    Sprite* animation;
    const Sprite* instead = nullptr;
    std::unique_ptr<Image> saveUnder;
    std::unique_ptr<Image> labelSaveUnder;
    std::array<PairPawsCursor, 2> pairPawsCursors;
};
