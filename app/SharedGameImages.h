// The pictures every game screen shares: the spell-book pages, the game background, the result
// panels, the record badge, the imp's poses and the sand glass. The App holds them; the first screen
// loads them and the App frees them at the end.
#pragma once

#include "engine/Image.h"

#include <array>
#include <memory>

struct SharedGameImages {
    std::array<std::unique_ptr<Image>, 24> spellBookPages;
    std::unique_ptr<Image> gameScreen;
    std::unique_ptr<Image> statWellDone;
    std::unique_ptr<Image> statNewReward;
    std::unique_ptr<Image> statFailed;
    std::unique_ptr<Image> record;
    // The imp's hand, thumbs-up and turn poses, in that order.
    std::array<std::unique_ptr<Image>, 3> chortlePoses;
    std::unique_ptr<Image> chortleSwing1;
    std::unique_ptr<Image> chortleSwing2;
    std::unique_ptr<Image> chortleScaredFace;
    std::unique_ptr<Image> chortleEar1;
    std::unique_ptr<Image> chortleEar2;
    std::unique_ptr<Image> chortleBlink1;
    std::unique_ptr<Image> chortleBlink2;
    std::unique_ptr<Image> chortleTalk;
    std::unique_ptr<Image> chortleZez;
    std::unique_ptr<Image> chortleScared;
    std::unique_ptr<Image> chortleJoy;
    std::unique_ptr<Image> chortleGJoy;
    std::unique_ptr<Image> chortleHello;
    std::unique_ptr<Image> chortleHelloHand;
    std::unique_ptr<Image> sandGlassFull;
    std::unique_ptr<Image> sandGlass;
};

// Loads every picture, in the order of the table of paths.
void loadSharedGameImages(SharedGameImages& images);
void freeSharedGameImages(SharedGameImages& images);
