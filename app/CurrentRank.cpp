/*
 * Turns the chosen profile's score into a row of the rank table, from which the title, the next
 * threshold and the emblem are taken. Nothing is cached: each call starts again from the settings,
 * so a changed score shows at once. The emblem is put together from symbol pictures in an image of
 * its own and then copied to the target.
 */
#include "app/CurrentRank.h"

#include "engine/Blit.h"
#include "engine/Image.h"
#include "rules/Settings.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int32_t LastRank = RankCount - 1;
constexpr int32_t EmblemCentreX = 204;
constexpr int32_t EmblemCentreY = 226;

int32_t currentScore(const Settings& settings) {
    const Profile* const profile = settings.current();
    // Without a chosen profile the score counts as 0, so the rank functions still have a row to
    // work with.
    return profile ? profile->score : 0;
}

struct EmblemPart {
    std::unique_ptr<Image> symbol;
    int32_t x;
};

// The symbols of the emblem and where each goes; the width and height the emblem takes.
std::vector<EmblemPart> emblemParts(const int32_t rankIndex, int32_t& width, int32_t& height) {
    std::vector<EmblemPart> parts;
    width = 0;
    height = 0;
    // The last rank shows five different symbols side by side, one pixel apart. If each were 20
    // wide, they would start at 0, 21, 42, 63 and 84, and the width would be 105, including one
    // spare column at the right. The height is that of the last symbol.
    if (rankIndex == LastRank) {
        for (int32_t band = 1; band <= 5; ++band) {
            const std::string path = "data\\ranks\\symb" + std::to_string(band) + ".png";
            parts.push_back({std::make_unique<Image>(path.c_str()), width});
            // One missing picture drops the whole emblem. The width and height may already be set
            // by then, so the caller has to test the list as well.
            if (!parts.back().symbol->surface)
                return {};
            width += parts.back().symbol->surface->w + 1;
            height = parts.back().symbol->surface->h;
        }
        return parts;
    }
    const EmblemBand band = emblemBand(rankIndex);
    for (int32_t k = 0; k < band.count; ++k) {
        parts.push_back({std::make_unique<Image>(band.picture), 0});
        if (!parts.back().symbol->surface)
            return {};
        const Surface& symbol = *parts.back().symbol->surface;
        // Three symbols 20 wide with a gap of 2 start at 0, 22 and 44 and take 3 * 20 + 2 * 2 = 64
        // pixels.
        parts.back().x = k * (symbol.w + band.gap);
        width = band.count * symbol.w + (band.count - 1) * band.gap;
        height = symbol.h;
    }
    return parts;
}

} // namespace

int32_t currentRankIndex(const Settings& settings) {
    return rankIndexForScore(currentScore(settings));
}

std::string currentRankTitle(const Settings& settings) {
    const int32_t index = currentRankIndex(settings);
    return index < 0 ? std::string() : rankTable[index].title;
}

int32_t nextRankThreshold(const Settings& settings) {
    const int32_t index = currentRankIndex(settings);
    // The test keeps index + 1 inside the table, as the last rank has no row after it.
    return index >= LastRank ? -1 : rankTable[index + 1].threshold;
}

std::string nextRankThresholdText(const Settings& settings) {
    const int32_t index = currentRankIndex(settings);
    return index >= LastRank ? std::string("---") : rankTable[index + 1].thresholdText;
}

std::string formatCurrentScore(const Settings& settings) {
    return formatThousands(currentScore(settings));
}

const char* rankPortraitPath(const int32_t rankIndex) {
    static constexpr const char* Portraits[] = {"data//ranks//p1.bmp", "data//ranks//p2.bmp",
                                                "data//ranks//p3.bmp", "data//ranks//p4.bmp",
                                                "data//ranks//p5.bmp", "data//ranks//p6.bmp"};
    if (rankIndex < 4)
        return nullptr;
    // Four ranks share a portrait: 4 to 7 give p1, 8 to 11 give p2, and from 24 on the cap keeps
    // the answer at p6.
    return Portraits[std::min<int32_t>((rankIndex - 4) / 4, 5)];
}

void drawRankEmblem(const int32_t index, Surface& target, const int32_t centreX, const int32_t centreY) {
    if (index < 0)
        return;
    int32_t width = 0;
    int32_t height = 0;
    const std::vector<EmblemPart> parts = emblemParts(index, width, height);
    if (parts.empty() || width <= 0 || height <= 0)
        return;
    const int32_t left = centreX - width / 2;
    const int32_t top = centreY - height / 2;
    const Image emblem(width, height, false);
    if (!emblem.surface)
        return;
    // The emblem starts as a copy of what the target shows there, so the parts no symbol covers
    // look unchanged when the whole rectangle is copied back.
    const Rect under = makeRect(left, top, width, height);
    blitSurface(target, &under, *emblem.surface, nullptr);
    for (const EmblemPart& part : parts) {
        Rect at = makeRect(part.x, 0, 0, 0);
        blitSurface(*part.symbol->surface, nullptr, *emblem.surface, &at);
    }
    Rect at = makeRect(left, top, 0, 0);
    blitSurface(*emblem.surface, nullptr, target, &at);
}

void drawRankEmblem(const Settings& settings, Surface& target) {
    drawRankEmblem(currentRankIndex(settings), target, EmblemCentreX, EmblemCentreY);
}
