/*
 * Fills and empties the set of pictures that the game screens share. Tables of member pointers and
 * paths drive both loading and freeing, so a picture made from one path needs just a field and a
 * table row. The numbered spell-book pages, the record with its two paths and the pose array do
 * not fit a row, and each has its own step in both functions.
 */
#include "app/SharedGameImages.h"

#include <cstdio>

namespace {

// A pointer to member rather than to an image, so the tables are compile-time constants and serve
// whichever SharedGameImages is passed in.
struct NamedImage {
    std::unique_ptr<Image> SharedGameImages::*slot;
    const char* path;
};

// In the order they load; each path is spelled exactly as the game's data is looked up.
constexpr NamedImage namedImages[] = {
    {&SharedGameImages::gameScreen, "data//gamescreen.bmp"},
    {&SharedGameImages::statWellDone, "data//stat//stat_well_done.bmp"},
    {&SharedGameImages::statNewReward, "data//stat//stat_new_reward.bmp"},
    {&SharedGameImages::statFailed, "data//stat//stat_failed.bmp"},
};

// Indexed in step with chortlePoses, so it needs at least as many paths as that array has slots,
// in the same order.
constexpr const char* chortlePosePaths[] = {"data\\chortle\\hand.bmp", "data\\chortle\\tup.bmp",
                                            "data\\chortle\\turn.bmp"};

constexpr NamedImage chortleImages[] = {
    {&SharedGameImages::chortleSwing1, "data\\chortle\\swing1.bmp"},
    {&SharedGameImages::chortleSwing2, "data\\chortle\\swing2.bmp"},
    {&SharedGameImages::chortleScaredFace, "data\\chortle\\scared_face.bmp"},
    {&SharedGameImages::chortleEar1, "data\\chortle\\ear1.bmp"},
    {&SharedGameImages::chortleEar2, "data\\chortle\\ear2.bmp"},
    {&SharedGameImages::chortleBlink1, "data\\chortle\\blink1.bmp"},
    {&SharedGameImages::chortleBlink2, "data\\chortle\\blink2.bmp"},
    {&SharedGameImages::chortleTalk, "data\\chortle\\talk.bmp"},
    {&SharedGameImages::chortleZez, "data\\chortle\\zez.bmp"},
    {&SharedGameImages::chortleScared, "data\\chortle\\scared.bmp"},
    {&SharedGameImages::chortleJoy, "data\\chortle\\joy.bmp"},
    {&SharedGameImages::chortleGJoy, "data\\chortle\\g_joy.bmp"},
    {&SharedGameImages::chortleHello, "data\\chortle\\hello.bmp"},
    {&SharedGameImages::chortleHelloHand, "data\\chortle\\hello_hand.bmp"},
    {&SharedGameImages::sandGlassFull, "data\\bonus\\sandglass_full.bmp"},
    {&SharedGameImages::sandGlass, "data\\bonus\\sandglass.bmp"},
};

void loadNamed(SharedGameImages& images, const NamedImage& named) {
    images.*named.slot = std::make_unique<Image>(named.path);
}

} // namespace

void loadSharedGameImages(SharedGameImages& images) {
    for (size_t i = 0; i < images.spellBookPages.size(); ++i) {
        // The longest path, "data//sbook//23.bmp", takes 19 characters and the terminator, well
        // within 32.
        char path[32];
        std::snprintf(path, sizeof path, "data//sbook//%zu.bmp", i);
        images.spellBookPages[i] = std::make_unique<Image>(path);
    }
    for (const NamedImage& named : namedImages)
        loadNamed(images, named);
    images.record = std::make_unique<Image>("data//stat//record.bmp", "data//stat//record_a.bmp");
    for (size_t i = 0; i < images.chortlePoses.size(); ++i)
        images.chortlePoses[i] = std::make_unique<Image>(chortlePosePaths[i]);
    for (const NamedImage& named : chortleImages)
        loadNamed(images, named);
}

// Resetting an empty pointer does nothing, so this may run before loading or twice, and the set
// can be loaded again afterwards.
void freeSharedGameImages(SharedGameImages& images) {
    for (std::unique_ptr<Image>& page : images.spellBookPages)
        page.reset();
    for (const NamedImage& named : namedImages)
        (images.*named.slot).reset();
    images.record.reset();
    for (std::unique_ptr<Image>& pose : images.chortlePoses)
        pose.reset();
    for (const NamedImage& named : chortleImages)
        (images.*named.slot).reset();
}
