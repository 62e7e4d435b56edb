// The pictures every game screen shares: the spell-book pages, the game background, the result
// panels, the record badge, the imp's poses and the sand glass. Loaded once, freed at the end.
#pragma once

#include "engine/Image.h"

#include <array>

struct SharedGameImages {
    std::array<Image*, 24> spellBookPages{};
    Image* gameScreen = nullptr;
    Image* statWellDone = nullptr;
    Image* statNewReward = nullptr;
    Image* statFailed = nullptr;
    Image* record = nullptr;
    // The imp's hand, thumbs-up and turn poses, in that order.
    std::array<Image*, 3> chortlePoses{};
    Image* chortleSwing1 = nullptr;
    Image* chortleSwing2 = nullptr;
    Image* chortleScaredFace = nullptr;
    Image* chortleEar1 = nullptr;
    Image* chortleEar2 = nullptr;
    Image* chortleBlink1 = nullptr;
    Image* chortleBlink2 = nullptr;
    Image* chortleTalk = nullptr;
    Image* chortleZez = nullptr;
    Image* chortleScared = nullptr;
    Image* chortleJoy = nullptr;
    Image* chortleGJoy = nullptr;
    Image* chortleHello = nullptr;
    Image* chortleHelloHand = nullptr;
    Image* sandGlassFull = nullptr;
    Image* sandGlass = nullptr;
};

inline SharedGameImages sharedGameImages;

void loadSharedGameImages();
void freeSharedGameImages();
