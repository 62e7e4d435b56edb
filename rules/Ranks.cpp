/*
 * Turns a total score into a rank, and a rank into the pieces of its emblem. The lookup counts
 * table rows, and emblemBand splits the resulting index into bands of four ranks. Nothing here
 * keeps state, so calls may come in any order.
 */
#include "rules/Ranks.h"

// Keep the thresholds rising, since the lookup uses a count of rows as an index. If RankCount
// exceeded the rows listed, the extra ones would be zero-filled and count as reached at score 0.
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
constexpr int32_t RanksPerBand = 4;

} // namespace

int32_t rankIndexForScore(const int32_t score) {
    int32_t reached = 0;
    // 8000 reaches 0, 2500, 5000 and 7500: four rows, so index 3.
    for (const RankEntry& rank : rankTable)
        reached += rank.threshold <= score ? 1 : 0;
    return reached - 1;
}

std::string formatThousands(const int32_t value) {
    const std::string digits = std::to_string(value);
    const size_t first = value < 0 ? 1 : 0;
    std::string out;
    for (size_t i = first; i < digits.size(); ++i) {
        // The sign is skipped: -123 gets no comma after it, -12345 becomes "-12,345".
        if (i > first && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return digits.substr(0, first) + out;
}

EmblemBand emblemBand(const int32_t rankIndex) {
    static const char* const pictures[] = {"data\\ranks\\symb0.png", "data\\ranks\\symb1.png",
                                           "data\\ranks\\symb2.png", "data\\ranks\\symb3.png",
                                           "data\\ranks\\symb4.png", "data\\ranks\\symb5.png"};
    static const int32_t gaps[] = {10, 10, 10, 5, 2, 2};
    // The last rank, 24, would give band 6, past both arrays.
    if (rankIndex < 0 || rankIndex >= LastRank)
        return {nullptr, 0, 0};
    const int32_t band = rankIndex / RanksPerBand;
    // Rank 13 is band 3: two symbols, 5 pixels apart.
    return {pictures[band], rankIndex % RanksPerBand + 1, gaps[band]};
}
