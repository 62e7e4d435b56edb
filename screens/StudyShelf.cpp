/*
 * Turns a profile into what the study shows, without drawing anything: fixed tables hold the
 * texts, places and hover boxes, and plain functions pick from them. Descriptions and ShelfPlaces
 * run by ComponentId, and RowStarts cuts the same ids into six rows, so these tables have to
 * change together. shelfSlot turns an id into a row and column, which medalPlace and
 * componentShown build on. shelfComponentAt goes the other way, from a point to an id, and passes
 * over components not yet shown.
 */
#include "screens/StudyShelf.h"

#include "app/CurrentRank.h"
#include "rules/Settings.h"

#include <algorithm>
#include <cstdio>

namespace {

struct DescriptionLines {
    const char* line1;
    const char* line2;
};

// Two lines of at most 30 characters for each component, by ComponentId.
constexpr std::array<DescriptionLines, ComponentIdCount> Descriptions = {{
    {"This is a very common item", "of which you will find many."},
    {"A feather shed in the flames", "of a bird that never dies."},
    {"A yellow powder that smells", "of the fires under the earth."},
    {"A calm green stone that keeps", "a spell steady in the hand."},
    {"A vial of blue water drawn", "from a spring in the hills."},
    {"Its sharp edges hold a spark", "of wild and restless magic."},
    {"A twisted root that grows", "only under the oldest oaks."},
    {"An empty shell, still damp", "with the dew of the forest."},
    {"Golden resin that has kept", "a tiny insect for ages."},
    {"A hard-backed beetle, prized", "for the shine of its wings."},
    {"Never eat it raw! Brewed, it", "opens the mind to visions."},
    {"A rare clover that brings", "luck to whoever carries it."},
    {"It fell from the night sky", "into the sea, or so they say."},
    {"Shut tight on its secret, it", "opens only for the patient."},
    {"Coral from the warm shallows,", "red as a dragon's scales."},
    {"A perfect pearl that glows", "softly under the moonlight."},
    {"Salty weed from the sea bed,", "good for potions of breath."},
    {"Mind the claws! Its shell is", "ground for shielding charms."},
    {"The juice from the cactus", "stem enhances all spells."},
    {"Its sting holds a poison", "that a wise hand makes a cure."},
    {"An amulet that drinks in", "the heat of the desert sun."},
    {"In the desert every drop", "is worth more than gold."},
    {"All that is left of Ilak,", "a greedy desert sorcerer."},
    {"A bracelet of deep red rubies", "once worn by a desert queen."},
    {"A warm orb that shines like", "the sun over the dunes."},
    {"Soft green moss that grows", "where no sunlight reaches."},
    {"It weaves webs strong enough", "to bind a spell in place."},
    {"Nobody knows what will hatch", "from it. Best not to wait."},
    {"A mask of beaten gold from", "a temple lost in the jungle."},
    {"A jungle beetle whose shell", "shows every rainbow colour."},
    {"A root of the great jungle", "trees, thick with old sap."},
    {"A broad leaf that heals any", "wound it is laid upon."},
    {"A drop of blood, still warm.", "Whose it is, nobody asks."},
    {"Whoever owned this skull", "still whispers from within."},
    {"A black feather dropped", "by an angel as it fell."},
    {"A rock from the burning", "heart of the mountain."},
    {"A single drop of this would", "fell a giant. Handle it well."},
    {"A scroll of forgotten spells,", "lost for a thousand years."},
    {"It is too horrific to tell", "what this is..."},
}};

// The first component of each row, and one past the last row's.
constexpr std::array<int32_t, ShelfRowCount + 1> RowStarts = {0, 6, 12, 18, 25, 32, 39};

// Indexed by ComponentId, stage 1 at the bottom of the shelf. The places vary by a few pixels
// within a row, so they cannot be worked out from row and column as the medals' places are.
constexpr std::array<Point, ComponentIdCount> ShelfPlaces = {{
    {438, 364}, {491, 362}, {540, 363}, {594, 362}, {645, 360}, {696, 362},             // stage 1
    {441, 322}, {490, 325}, {542, 320}, {593, 321}, {643, 320}, {696, 322},             // stage 2
    {438, 281}, {491, 283}, {542, 282}, {592, 284}, {643, 281}, {693, 282},             // stage 3
    {439, 240}, {492, 240}, {542, 242}, {596, 242}, {640, 246}, {696, 244}, {746, 241}, // stage 4
    {437, 201}, {489, 204}, {544, 204}, {594, 203}, {644, 200}, {696, 202}, {745, 202}, // stage 5
    {444, 161}, {494, 163}, {543, 161}, {594, 161}, {648, 161}, {695, 162}, {746, 162}, // stage 6
}};

// Seven columns for the longest rows; the first three rows use only six of them.
constexpr std::array<int32_t, 7> MedalColumnsX = {455, 506, 557, 608, 660, 710, 761};
constexpr std::array<int32_t, ShelfRowCount> MedalRowsY = {365, 325, 285, 245, 205, 165};

constexpr int32_t SilverGathered = 350, GoldGathered = 1000;

// Hover boxes, bounds exclusive: a column every 51 pixels (neighbours overlap), a row per stage.
constexpr int32_t HoverLeft = 423, HoverWidth = 55, HoverColumnStep = 51;
struct RowSpan {
    int32_t top, bottom;
};
// Neighbouring rows overlap as well: y 350 lies in the first two spans, and the search order in
// shelfComponentAt settles which of them answers.
constexpr std::array<RowSpan, ShelfRowCount> HoverRows = {
    {{342, 388}, {300, 356}, {263, 309}, {226, 272}, {189, 235}, {152, 198}}};

// Takes rows 0 to 5. The closing entry of RowStarts gives the last row its end: 39 - 32 = 7.
int32_t rowLength(const int32_t row) {
    return RowStarts[static_cast<size_t>(row) + 1] - RowStarts[static_cast<size_t>(row)];
}

// Sixteen bytes hold the longest int32_t, eleven characters with its sign, and the terminator.
std::string counted(const int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

} // namespace

// The name and the two lines are kept as pointers, the lines to string literals; the two file
// names are strings the table owns.
ItemTable initItemTable() {
    ItemTable table;
    for (int32_t k = 0; k < ComponentIdCount; ++k) {
        const auto id = static_cast<ComponentId>(k);
        ItemDescription& item = table[static_cast<size_t>(k)];
        item.name = componentEntry(id).itemName;
        item.line1 = Descriptions[static_cast<size_t>(k)].line1;
        item.line2 = Descriptions[static_cast<size_t>(k)].line2;
        item.picture = componentPictureStem(id) + ".bmp";
        // A component with a borrowed stem uses that stem's mask while its picture keeps its own
        // name; an empty stem means the mask is its own.
        const std::string borrowed = componentBorrowedAlphaStem(id);
        item.mask = (borrowed.empty() ? componentPictureStem(id) : borrowed) + "_a.bmp";
    }
    return table;
}

ShelfSlot shelfSlot(const int32_t component) {
    // The clamp keeps the walk inside RowStarts: an id of at most 38 is below the closing 39, so
    // the loop ends by row 5. Component 24 passes 6, 12 and 18, stops in row 3 because 24 < 25,
    // and gets column 24 - 18 = 6.
    const int32_t k = std::clamp(component, 0, ComponentIdCount - 1);
    int32_t row = 0;
    while (k >= RowStarts[static_cast<size_t>(row) + 1])
        ++row;
    return {row, k - RowStarts[static_cast<size_t>(row)]};
}

Point shelfPlace(const int32_t component) {
    return ShelfPlaces[static_cast<size_t>(std::clamp(component, 0, ComponentIdCount - 1))];
}

Point medalPlace(const int32_t component) {
    const ShelfSlot slot = shelfSlot(component);
    return {MedalColumnsX[static_cast<size_t>(slot.column)], MedalRowsY[static_cast<size_t>(slot.row)]};
}

bool componentShown(const Profile& profile, const int32_t component) {
    if (component < 0 || component >= ComponentIdCount)
        return false;
    // Past the first difficulty the whole shelf shows, whatever the stage and level.
    if (profile.difficulty > 1)
        return true;
    const ShelfSlot slot = shelfSlot(component);
    const int32_t stage = slot.row + 1;
    // The last component of a row waits for level 4 of its stage, while the others come with the
    // stage itself. Component 24 closes row 3, so it needs stage 4 at level 4 or any later stage;
    // component 23 is there from stage 4, level 1.
    if (slot.column == rowLength(slot.row) - 1)
        return profile.stage > stage || (profile.stage == stage && profile.level > 3);
    return stage == 1 || profile.stage >= stage;
}

// Both limits are inclusive: 349 earns nothing, 350 and 999 silver, 1000 gold.
Medal medalFor(const int32_t gathered) {
    if (gathered < SilverGathered)
        return Medal::None;
    return gathered < GoldGathered ? Medal::Silver : Medal::Gold;
}

int32_t shelfComponentAt(const Profile& profile, const Point point) {
    for (int32_t row = 0; row < ShelfRowCount; ++row) {
        const RowSpan span = HoverRows[static_cast<size_t>(row)];
        if (point.y <= span.top || point.y >= span.bottom)
            continue;
        for (int32_t column = 0; column < rowLength(row); ++column) {
            // Column 0 takes x 424 to 477 and column 1 takes 475 to 528, so 475 to 477 belong to
            // both and the left one is tried first.
            const int32_t left = HoverLeft + HoverColumnStep * column;
            const int32_t component = RowStarts[static_cast<size_t>(row)] + column;
            // Asking componentShown inside the search lets a hidden component give way to a shown
            // one whose box overlaps its own.
            if (point.x > left && point.x < left + HoverWidth && componentShown(profile, component))
                return component;
        }
    }
    return NoStudyItem;
}

// Seven levels in each of six stages make 42 per difficulty, and the current level is not yet won.
// Difficulty 2, stage 3, level 4 gives 42 + 14 + 3 = 59; stage 6 at level 8 on the first
// difficulty gives 35 + 7 = 42, all of it.
int32_t completedLevels(const Profile& profile) {
    return (profile.difficulty - 1) * 42 + (profile.stage - 1) * 7 + profile.level - 1;
}

const char* difficultyTitle(const Profile& profile) {
    if (profile.difficulty == 2)
        return "The Brave";
    // Level 8 is one past a stage's seven levels, where a completed profile stands.
    if (profile.difficulty == 3)
        return profile.level == 8 ? "The Invincible" : "The Heroic";
    return nullptr;
}

std::array<StudyFigure, StudyFigureCount> studyFigures(const Settings& settings) {
    const Profile* const profile = settings.current();
    // Without a current profile the counters read 0 and field is never called, so the lambdas
    // below need no null check. The score and rank texts do not pass through here; they are given
    // the settings.
    const auto of = [profile](const auto field) { return profile ? counted(field(*profile)) : counted(0); };
    return {{
        {"Score:", formatCurrentScore(settings), 325},
        {"Next Rank at:", nextRankThresholdText(settings), 347},
        {"Magic Points:", of([](const Profile& p) { return p.magicPoints; }), 369},
        {"Longest Cluster:", of([](const Profile& p) { return int32_t{p.longestCluster}; }), 391},
        {"Spells Cast:", of([](const Profile& p) { return p.spellsCast; }), 413},
        {"Completed Levels:", of([](const Profile& p) { return completedLevels(p); }), 435},
    }};
}
