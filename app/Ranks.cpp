/*
 * Turns the current profile's score into a rank and what is shown for it: title, next threshold,
 * formatted score and emblem. Title, thresholds and emblem go through currentRankIndex, which
 * reads the score afresh from the settings, so a changed score shows at the next call.
 * drawRankEmblem gets placed symbols from emblemParts, composes them off screen over a copy of the
 * back buffer and puts the finished picture on the target.
 */
#include "app/Ranks.h"

#include "app/Settings.h"
#include "engine/Blit.h"
#include "engine/Image.h"
#include "engine/Window.h"

#include <memory>
#include <vector>

// Rows must rise by threshold, since rankIndexForScore takes the number of thresholds reached as a
// position. The text repeats the number by hand and has to change with it.
const RankEntry rankTable[RankCount] = {
    {0, "Initiate", "0"},
    {2500, "Disciple", "2,500"},
    {5000, "Student of Magic Arts", "5,000"},
    {7500, "Wizards Apprentice", "7,500"},
    {10000, "Enchanter", "10,000"},
    {12500, "Royal Enchanter", "12,500"},
    {15000, "Master Enchanter", "15,000"},
    {20000, "Arch Enchanter", "20,000"},
    {25000, "Wizard", "25,000"},
    {35000, "Royal Wizard", "35,000"},
    {45000, "Master Wizard", "45,000"},
    {55000, "Arch Wizard", "55,000"},
    {65000, "Mage", "65,000"},
    {75000, "Royal Mage", "75,000"},
    {85000, "Master Mage", "85,000"},
    {95000, "Arch Mage", "95,000"},
    {105000, "Sorcerer", "105,000"},
    {115000, "Royal Sorcerer", "115,000"},
    {125000, "Master Sorcerer", "125,000"},
    {135000, "Arch Sorcerer", "135,000"},
    {145000, "Warlock", "145,000"},
    {160000, "Royal Warlock", "160,000"},
    {180000, "Master Warlock", "180,000"},
    {190000, "Arch Warlock", "190,000"},
    {200000, "Master of Magic", "200,000"},
};

namespace {

constexpr int32_t LastRank = RankCount - 1;
constexpr int32_t EmblemCentreX = 204;
constexpr int32_t EmblemCentreY = 226;
constexpr int32_t RanksPerBand = 4;

int32_t currentScore() {
    const Profile* const profile = settings.current();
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
    // The last rank shows five different symbols side by side. Each is placed at the width reached
    // so far, then its own width and one pixel are added; the final pixel counts in the total too.
    if (rankIndex == LastRank) {
        for (int32_t band = 1; band <= 5; ++band) {
            const std::string path = "data\\ranks\\symb" + std::to_string(band) + ".png";
            parts.push_back({std::make_unique<Image>(path.c_str()), width});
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
        // With gap 10 and a symbol 40 wide, three copies stand at 0, 50 and 100, and the width is
        // 3 * 40 + 2 * 10 = 140.
        parts.back().x = k * (symbol.w + band.gap);
        width = band.count * symbol.w + (band.count - 1) * band.gap;
        height = symbol.h;
    }
    return parts;
}

} // namespace

// Counts the thresholds reached: 6000 reaches 0, 2500 and 5000, so 3 - 1 gives row 2. A negative
// score reaches none and gives -1.
int32_t rankIndexForScore(const int32_t score) {
    int32_t reached = 0;
    for (const RankEntry& rank : rankTable)
        reached += rank.threshold <= score ? 1 : 0;
    return reached - 1;
}

int32_t currentRankIndex() {
    return rankIndexForScore(currentScore());
}

std::string currentRankTitle() {
    const int32_t index = currentRankIndex();
    return index < 0 ? std::string() : rankTable[index].title;
}

int32_t nextRankThreshold() {
    const int32_t index = currentRankIndex();
    // A negative score has index -1, so index + 1 still names row 0.
    return index >= LastRank ? -1 : rankTable[index + 1].threshold;
}

std::string nextRankThresholdText() {
    const int32_t index = currentRankIndex();
    return index >= LastRank ? std::string("---") : rankTable[index + 1].thresholdText;
}

// The sign is set aside as text and the number is never negated, so the smallest int32_t works
// too. In 1234567 a comma goes in where 6 and 3 digits remain; i > first stops one ahead of
// 123456.
std::string formatThousands(const int32_t value) {
    const std::string digits = std::to_string(value);
    const size_t first = value < 0 ? 1 : 0;
    std::string out;
    for (size_t i = first; i < digits.size(); ++i) {
        if (i > first && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return digits.substr(0, first) + out;
}

std::string formatCurrentScore() {
    return formatThousands(currentScore());
}

EmblemBand emblemBand(const int32_t rankIndex) {
    static const char* const pictures[] = {"data\\ranks\\symb0.png", "data\\ranks\\symb1.png",
                                           "data\\ranks\\symb2.png", "data\\ranks\\symb3.png",
                                           "data\\ranks\\symb4.png", "data\\ranks\\symb5.png"};
    static const int32_t gaps[] = {10, 10, 10, 5, 2, 2};
    if (rankIndex < 0 || rankIndex >= LastRank)
        return {nullptr, 0, 0};
    // 24 ranks share six pictures, four ranks each: rank 6 is 6 / 4 = band 1 and shows 6 % 4 + 1 =
    // 3 copies.
    const int32_t band = rankIndex / RanksPerBand;
    return {pictures[band], rankIndex % RanksPerBand + 1, gaps[band]};
}

void drawRankEmblem(Surface& target) {
    const int32_t index = currentRankIndex();
    if (index < 0)
        return;
    int32_t width = 0;
    int32_t height = 0;
    const std::vector<EmblemPart> parts = emblemParts(index, width, height);
    if (parts.empty() || width <= 0 || height <= 0)
        return;
    const int32_t left = EmblemCentreX - width / 2;
    const int32_t top = EmblemCentreY - height / 2;
    const Image emblem(width, height, false);
    if (!emblem.surface)
        return;
    // The copied background has to go in before the symbols, or it would cover them.
    if (Surface* const backBuffer = screenSurface()) {
        const Rect under = makeRect(left, top, width, height);
        blitSurface(*backBuffer, &under, *emblem.surface, nullptr);
    }
    for (const EmblemPart& part : parts) {
        Rect at = makeRect(part.x, 0, 0, 0);
        blitSurface(*part.symbol->surface, nullptr, *emblem.surface, &at);
    }
    Rect at = makeRect(left, top, 0, 0);
    blitSurface(*emblem.surface, nullptr, target, &at);
}
