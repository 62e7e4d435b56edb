// The shape of the list of shipped source pictures: folders in one run each, the two known repeats, and
// every mask next to the picture it belongs to.
#include "app/SourcePictures.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Cuts at the last backslash, so a nested folder stays whole: "chortle\\bubbles\\x.jp2" gives
// "chortle\\bubbles". An entry without a backslash gives the empty name, which is the first row of
// the folder table below.
std::string folderOf(std::string_view entry) {
    const size_t slash = entry.rfind('\\');
    return slash == std::string_view::npos ? std::string() : std::string(entry.substr(0, slash));
}

// Drops four characters, the length of both ".jp2" and ".jpg", and keeps the folder:
// "comp\\fallen.jpg" becomes "comp\\fallen". A picture and its mask can therefore match even when
// their extensions differ.
std::string stemOf(std::string_view entry) {
    return std::string(entry.substr(0, entry.size() - 4));
}

TEST(SourcePictures, EveryEntryIsARelativeJpeg2000OrJpegPath) {
    for (std::string_view entry : sourcePictures) {
        EXPECT_TRUE(entry.ends_with(".jp2") || entry.ends_with(".jpg")) << entry;
        EXPECT_GT(entry.size(), 4u) << entry;
        EXPECT_EQ(entry.find('/'), std::string_view::npos) << entry;
        EXPECT_NE(entry.front(), '\\') << entry;
        EXPECT_EQ(entry.find("\\\\"), std::string_view::npos) << entry;
    }
}

TEST(SourcePictures, OnlyTheTwoKnownEntriesAreListedTwice) {
    std::map<std::string, int> seen;
    for (std::string_view entry : sourcePictures)
        ++seen[std::string(entry)];
    std::set<std::string> repeated;
    for (const auto& [entry, count] : seen) {
        // The set below records only that an entry repeats, not how often, so a third copy has to
        // be caught here.
        EXPECT_LE(count, 2) << entry;
        if (count > 1)
            repeated.insert(entry);
    }
    EXPECT_EQ(repeated, (std::set<std::string>{"arrows\\dir_3_a.jp2", "comp\\fallen.jpg"}));
}

TEST(SourcePictures, EachFolderHasItsNumberOfEntriesInOneRun) {
    // The order of the rows counts as well as the numbers, because the whole vector is compared
    // with the runs found in the list.
    const std::vector<std::pair<std::string, int>> folders = {
        {"", 9},           {"stat", 11},         {"sbook", 28},
        {"mainmenu", 7},   {"gamescreen", 8},    {"bonus", 6},
        {"frame", 42},     {"arrows", 9},        {"buttons", 29},
        {"comp", 76},      {"flash_anim", 17},   {"pframe", 16},
        {"puff_anim", 48}, {"sparkle_anim", 34}, {"tres_anim", 40},
        {"tiles", 6},      {"powstar_anim", 30}, {"navscreen", 32},
        {"chortle", 20},   {"ranks", 6},         {"cutscenes", 26},
        {"scroll", 18},    {"ice_tower", 10},    {"frozen_tile", 8},
        {"magic_orb", 11}, {"shields", 5},       {"chortle\\bubbles", 2},
        {"mouse", 3},      {"helpframe", 20},    {"addframes", 1},
        {"duel", 20},
    };
    std::vector<std::pair<std::string, int>> runs;
    for (std::string_view entry : sourcePictures) {
        const std::string folder = folderOf(entry);
        // Only the latest run is looked at, so a folder whose entries are split by another folder
        // yields two rows and the comparison fails.
        if (runs.empty() || runs.back().first != folder)
            runs.emplace_back(folder, 0);
        ++runs.back().second;
    }
    EXPECT_EQ(runs, folders);
}

// A mask "x_a" belongs to the picture "x" of its folder, apart from the masks several pictures share
// and the star masks, which drop a digit of their picture's number.
TEST(SourcePictures, EveryMaskHasItsPicture) {
    // These have no picture of their own name, so the search for an owner would fail on them.
    const std::set<std::string> sharedMasks = {"frame\\GUI_dot_a", "duel\\dot_a"};
    std::set<std::string> stems;
    for (std::string_view entry : sourcePictures)
        stems.insert(stemOf(entry));
    for (std::string_view entry : sourcePictures) {
        const std::string stem = stemOf(entry);
        if (!stem.ends_with("_a") || sharedMasks.count(stem))
            continue;
        std::string owner = stem.substr(0, stem.size() - 2);
        // A zero goes in before the last three characters: an owner ending in "123" is looked up
        // as ending in "0123". The folder name in front keeps the string longer than three
        // characters, so the subtraction can't wrap.
        if (folderOf(entry) == "powstar_anim")
            owner = owner.substr(0, owner.size() - 3) + "0" + owner.substr(owner.size() - 3);
        EXPECT_TRUE(stems.count(owner)) << entry;
    }
}

} // namespace
