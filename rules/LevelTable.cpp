/*
 * Holds the fixed data of the story and free-play levels and answers questions about a level
 * choice from it. Story levels come from levelTable and free-play kinds from freePlayTable; both
 * are turned into the same LevelSlots, so the set-up code treats them alike. Layouts are written
 * row by row and handed out column by column. The feature functions build on one another:
 * dealFeatures is the base, playFeatures adds to it and storedPlayFeatures adjusts the result for
 * stage 4. Nothing here keeps state; the only outside effect is the numbers freePlayCounts draws.
 * isPlayable is the gate to pass before freePlaySlots, which indexes its table unchecked.
 */
#include "rules/LevelTable.h"
#include "rules/MoveEnd.h"
#include "rules/Refill.h"

#include <cstdio>

namespace {

using enum ComponentId;

// Each layout one row to a line, as it is drawn.
// clang-format off
constexpr LayoutRows Stage1Level3 = {
    "oo......oo",
    "o........o",
    "..........",
    "..........",
    "..........",
    "..........",
    "..........",
    "..........",
    "o........o",
    "oo......oo",
};

// A dealt cell may sit inside the shields: row 5, column 5 is a '.' beside three treasures, and it
// gets an ordinary tile in the deal.
constexpr LayoutRows Stage1Level5 = {
    "..........",
    "..........",
    "..........",
    "....oo....",
    "...oTTo...",
    "...oT.o...",
    "....oo....",
    "..........",
    "..........",
    "..........",
};

constexpr LayoutRows Stage1Level6 = {
    "..........",
    "...ooo....",
    "..........",
    ".o.....o..",
    ".o.....o..",
    ".o.....o..",
    ".......o..",
    "...ooooTo.",
    ".......o..",
    "..........",
};

// This drawing reads the same by rows as by columns, so swapping row and column in the code would
// not show here. Stage6Level4 is one where it would.
constexpr LayoutRows Stage1Level7 = {
    "oooooo....",
    "oTToo...o.",
    "oT.o......",
    "oooo...oo.",
    "oo........",
    "o......oo.",
    "..........",
    "...o.o.To.",
    ".o.o.o.oo.",
    "..........",
};

// A layout needs no treasure: this one is a ring of 20 wooden shields around 16 dealt cells, and
// the compile-time check accepts it.
constexpr LayoutRows Stage2Level1 = {
    "..........",
    "..........",
    "..oooooo..",
    "..o....o..",
    "..o....o..",
    "..o....o..",
    "..o....o..",
    "..oooooo..",
    "..........",
    "..........",
};

constexpr LayoutRows Stage2Level2 = {
    "o.o.o.o.o.",
    ".o.o.o...o",
    "o.........",
    ".o.......o",
    "o.......o.",
    ".o.......o",
    "o.......o.",
    ".........o",
    "o...o.o.o.",
    ".o.o.o.o.o",
};

constexpr LayoutRows Stage2Level3 = {
    "..........",
    ".oo.TT.oo.",
    ".oo.oo.oo.",
    "..........",
    ".To....oT.",
    ".To....oT.",
    "..........",
    ".oo.oo.oo.",
    ".oo.TT.oo.",
    "..........",
};

constexpr LayoutRows Stage2Level4 = {
    "oo......oo",
    "oT......To",
    "..........",
    "....oo....",
    "...oooo...",
    "...oooo...",
    "....oo....",
    "..........",
    "oT......To",
    "oo......oo",
};

constexpr LayoutRows Stage2Level5 = {
    "..TooooT..",
    ".ooo..ooo.",
    ".o......o.",
    "....oo....",
    "o..o.To..o",
    "o..oTTo..o",
    "....oo....",
    ".o......o.",
    ".ooo..ooo.",
    "..TooooT..",
};

constexpr LayoutRows Stage2Level6 = {
    "..........",
    ".ooo..ooo.",
    ".oTo..oTo.",
    ".ooo..ooo.",
    "..........",
    "..........",
    ".ooo..ooo.",
    ".oTo..oTo.",
    ".ooo..ooo.",
    "..........",
};

constexpr LayoutRows Stage2Level7 = {
    "oo......oo",
    "o........o",
    "..To..oT..",
    "..oo..oo..",
    "..........",
    "..........",
    "..oo..oo..",
    "..To..oT..",
    "o........o",
    "oo......oo",
};

constexpr LayoutRows Stage3Level2 = {
    "oooo......",
    "ooo.....T.",
    "oo.....T..",
    "o.....T...",
    ".....T....",
    "....T.....",
    "...T.....o",
    "..T.....oo",
    ".T.....ooo",
    "......oooo",
};

// The first layout with metal shields. playFeatures switches them on from stage 3, while the
// compile-time check accepts an 'X' at any stage, so an 'X' drawn into stage 1 or 2 would build
// but lie on a board without that feature.
constexpr LayoutRows Stage3Level3 = {
    "...oooo...",
    ".T......T.",
    "..........",
    "o..TooT..o",
    "o..oXXo..o",
    "o..oXXo..o",
    "o..TooT..o",
    "..........",
    ".T......T.",
    "...oooo...",
};

constexpr LayoutRows Stage3Level4 = {
    "..........",
    "..o....o..",
    ".oXooooXo.",
    "..oT..To..",
    "..o....o..",
    "..o....o..",
    "..oT..To..",
    ".oXooooXo.",
    "..o....o..",
    "..........",
};

constexpr LayoutRows Stage3Level5 = {
    "..........",
    "...oooo...",
    ".oooTTooo.",
    "...oooo...",
    "...TXXT...",
    "...TXXT...",
    "...oooo...",
    ".oooTTooo.",
    "...oooo...",
    "..........",
};

constexpr LayoutRows Stage3Level6 = {
    "Xo......oX",
    "oXo....oXo",
    ".oo...oXo.",
    "....TToo..",
    "...T..T...",
    "...T..T...",
    "..ooTT....",
    ".oXo...oo.",
    "oXo....oXo",
    "Xo......oX",
};

constexpr LayoutRows Stage3Level7 = {
    ".oo.......",
    ".oo..T...T",
    ".......oo.",
    ".......oo.",
    "T.oo......",
    "..oo..T...",
    "..........",
    "...T.....o",
    "oo...oo..o",
    "oo...oo...",
};

// The 'X' cells here are still coded as metal shields, although storedPlayFeatures takes the metal
// feature out of the board's set on stage 4: layoutCode looks at the character alone.
constexpr LayoutRows Stage4Level1 = {
    "Xo......oX",
    "oT......To",
    "....oo....",
    "....TT....",
    "..oTXXTo..",
    "..oTXXTo..",
    "....TT....",
    "....oo....",
    "oT......To",
    "Xo......oX",
};

constexpr LayoutRows Stage4Level2 = {
    "o........o",
    ".o......o.",
    "..o.TT.o..",
    "...o..o...",
    "..T.XX....",
    "..T.XX....",
    "...o..o...",
    "..o....o..",
    ".o......o.",
    "o........o",
};

constexpr LayoutRows Stage4Level3 = {
    "..T....T..",
    ".ooo..ooo.",
    "ToXX..XXoT",
    ".oXT..TXo.",
    "..........",
    "..........",
    ".oXT..TXo.",
    "ToXX..XXoT",
    ".ooo..ooo.",
    "..T....T..",
};

constexpr LayoutRows Stage4Level4 = {
    "T........T",
    "ooooooooo.",
    "T......To.",
    ".oooooo.o.",
    ".oT..To.o.",
    ".o......o.",
    ".o......o.",
    ".oT....To.",
    ".oooooooo.",
    "T........T",
};

constexpr LayoutRows Stage4Level5 = {
    "XXXooooXXX",
    "Xoo....ooX",
    "Xo......oX",
    "o........o",
    "o...TT...o",
    "o...TT...o",
    "o........o",
    "Xo......oX",
    "Xoo....ooX",
    "XXXooooXXX",
};

// Each of the two metal rings closes in three treasures and one dealt cell; with the four single
// treasures outside them that makes ten.
constexpr LayoutRows Stage4Level6 = {
    "XXXXo....T",
    "X.TXo.....",
    "XTTXo.....",
    "XXXXo.....",
    "oooooT....",
    "....Tooooo",
    ".....oXXXX",
    ".....oXTTX",
    ".....oXT.X",
    "T....oXXXX",
};

constexpr LayoutRows Stage4Level7 = {
    "XXo....oXX",
    "XT......TX",
    "o........o",
    "..........",
    "....To....",
    "....oX....",
    "..........",
    "o........o",
    "XT......TX",
    "XXo....oXX",
};

constexpr LayoutRows Stage5Level1 = {
    "o........o",
    "....oo....",
    "..XoT.oX..",
    "..o....o..",
    ".oT.....o.",
    ".o.....To.",
    "..o....o..",
    "..Xo.ToX..",
    "....oo....",
    "o........o",
};

constexpr LayoutRows Stage5Level2 = {
    "To........",
    "o.........",
    "......oo..",
    ".....oXo..",
    "....oXo...",
    "...oXo....",
    "..oXo.....",
    "..oo......",
    ".........o",
    "........oT",
};

constexpr LayoutRows Stage5Level3 = {
    "oooooooooo",
    "oT......To",
    "oT.......o",
    "ooooooo..o",
    ".....To..o",
    ".....To..o",
    "ooooooo..o",
    "oT.......o",
    "oT......To",
    "oooooooooo",
};

constexpr LayoutRows Stage5Level4 = {
    "...oooo...",
    "....oo..T.",
    ".......T..",
    "o..T.....o",
    "oo..T...oo",
    "oo...T..oo",
    "o.....T..o",
    "..T.......",
    ".T..oo....",
    "...oooo...",
};

constexpr LayoutRows Stage5Level5 = {
    "oooo......",
    "oT........",
    "o.ooooo...",
    "o.oT......",
    "..o.T....o",
    "..o..ooooo",
    "..o..oT..o",
    ".....o....",
    ".....o....",
    "....ooo...",
};

constexpr LayoutRows Stage5Level6 = {
    "..........",
    ".oooooooo.",
    ".oTTTTTTo.",
    ".oToooooo.",
    ".oTo......",
    ".oTo......",
    ".oTo...oo.",
    ".o.o..oXXo",
    ".ooo..oXXo",
    ".......oo.",
};

constexpr LayoutRows Stage5Level7 = {
    "..........",
    "..oo......",
    "..oo......",
    "..........",
    ".oToooooo.",
    ".ooooooTo.",
    "..........",
    "......oo..",
    "......oo..",
    "..........",
};

constexpr LayoutRows Stage6Level1 = {
    "T..oXXo..T",
    "....oo....",
    "....oo....",
    "o...TT...o",
    "XooTXXTooX",
    "XooTXXTooX",
    "o...TT...o",
    "....oo....",
    "....oo....",
    "T..oXXo..T",
};

constexpr LayoutRows Stage6Level2 = {
    "T......Too",
    ".XX....XXo",
    ".Xo.....XT",
    "...o......",
    "....oT....",
    "....To....",
    "......o...",
    "TX.....oX.",
    "oXX....XX.",
    "ooT......T",
};

constexpr LayoutRows Stage6Level3 = {
    "..........",
    "..o.......",
    ".oTo.TT...",
    ".oXo....X.",
    ".oToooooX.",
    ".oToooooX.",
    ".oXo....X.",
    ".oTo.TT...",
    "..o.......",
    "..........",
};

// Useful for checking orientation, since rows and columns differ: row 1 reads ".oo.....o." while
// column 1 reads ".oooooooo.".
constexpr LayoutRows Stage6Level4 = {
    "..........",
    ".oo.....o.",
    ".o.....oo.",
    ".o....o.o.",
    ".o...o..o.",
    ".o..o...o.",
    ".o.o....o.",
    ".oo.....o.",
    ".o.....oo.",
    "..........",
};

constexpr LayoutRows Stage6Level5 = {
    "..........",
    ".XX....XX.",
    ".XT....TX.",
    "...o..o...",
    "....XT....",
    "....TX....",
    "...o..o...",
    ".XT....TX.",
    ".XX....XX.",
    "..........",
};

constexpr LayoutRows Stage6Level6 = {
    "....oo....",
    ".TT.oo.TT.",
    ".TT.oo.TT.",
    "....oo....",
    "ooooTToooo",
    "ooooTToooo",
    "....oo....",
    ".TT.oo.TT.",
    ".TT.oo.TT.",
    "....oo....",
};

constexpr LayoutRows Stage6Level7 = {
    "T.........",
    ".XXooooXX.",
    ".XToo..oX.",
    ".oooT.....",
    ".ooToT....",
    ".o..ToT...",
    ".o...ToT..",
    ".Xo...ToX.",
    ".XX....XX.",
    "..........",
};
// clang-format on

constexpr std::array<std::array<StoryLevel, StoryLevelCount>, StageCount> levelTable = {{
    // Stage 1
    {{
        {{{FiolkaBlue, 15}, {Sulfur, 10}, {Feather, 20}, {Jade, 20}, {Eye, 15}}, nullptr},
        {{{FiolkaBlue, 20}, {Sulfur, 25}, {Feather, 20}, {Jade, 20}, {Eye, 15}}, nullptr},
        {{{FiolkaBlue, 20}, {Sulfur, 25}, {Feather, 20}, {Jade, 25}, {Eye, 20}}, &Stage1Level3},
        {{{FiolkaBlue, 20}, {Sulfur, 35}, {Redorb, 20}, {Jade, 25}, {Eye, 20}}, nullptr},
        {{{FiolkaBlue, 40}, {Sulfur, 25}, {Redorb, 20}, {Jade, 20}, {Eye, 25}}, &Stage1Level5},
        {{{FiolkaBlue, 35}, {Sulfur, 30}, {Redorb, 25}, {Jade, 25}, {Eye, 35}}, &Stage1Level6},
        {{{FiolkaBlue, 10}, {Sulfur, 30}, {Redorb, 45}, {Jade, 35}, {Eye, 15}}, &Stage1Level7},
    }},
    // Stage 2
    {{
        {{{Szysznik, 30}, {Shell, 30}, {Amber, 30}, {Beetle, 30}, {Fungus, 30}}, &Stage2Level1},
        {{{Szysznik, 35}, {Shell, 30}, {Amber, 25}, {Beetle, 30}, {Fungus, 40}}, &Stage2Level2},
        {{{Szysznik, 20}, {Shell, 30}, {Amber, 35}, {Beetle, 40}, {Fungus, 45}}, &Stage2Level3},
        {{{Clover, 50}, {Shell, 40}, {Amber, 35}, {Beetle, 30}, {Fungus, 25}}, &Stage2Level4},
        {{{Clover, 40}, {Shell, 30}, {Amber, 45}, {Beetle, 30}, {Fungus, 45}}, &Stage2Level5},
        {{{Clover, 40}, {Shell, 40}, {Amber, 40}, {Beetle, 40}, {Fungus, 40}}, &Stage2Level6},
        {{{Clover, 25}, {Shell, 70}, {Amber, 65}, {Beetle, 25}, {Fungus, 15}}, &Stage2Level7},
    }},
    // Stage 3
    {{
        {{{Starfish, 40}, {Clam, 40}, {Coral, 40}, {Pearl, 40}, {Seaweed, 40}}, nullptr},
        {{{Starfish, 60}, {Clam, 10}, {Coral, 10}, {Pearl, 10}, {Seaweed, 10}}, &Stage3Level2},
        {{{Starfish, 25}, {Clam, 30}, {Coral, 40}, {Pearl, 50}, {Seaweed, 65}}, &Stage3Level3},
        {{{Starfish, 65}, {Clam, 55}, {Coral, 45}, {Pearl, 35}, {Crab, 20}}, &Stage3Level4},
        {{{Starfish, 55}, {Clam, 45}, {Coral, 35}, {Pearl, 45}, {Crab, 50}}, &Stage3Level5},
        {{{Starfish, 55}, {Clam, 55}, {Coral, 40}, {Pearl, 50}, {Crab, 45}}, &Stage3Level6},
        {{{Starfish, 75}, {Clam, 20}, {Coral, 15}, {Pearl, 10}, {Crab, 80}}, &Stage3Level7},
    }},
    // Stage 4
    {{
        {{{Cactus, 30}, {Scorp, 30}, {Amulet, 30}, {Water, 30}, {Ruby, 30}, {Ilak, 30}}, &Stage4Level1},
        {{{Cactus, 35}, {Scorp, 25}, {Amulet, 30}, {Water, 30}, {Ruby, 35}, {Ilak, 35}}, &Stage4Level2},
        {{{Cactus, 15}, {Scorp, 30}, {Amulet, 45}, {Water, 20}, {Ruby, 30}, {Ilak, 55}}, &Stage4Level3},
        {{{Cactus, 33}, {Scorp, 33}, {Yellorb, 33}, {Water, 33}, {Ruby, 33}, {Ilak, 33}}, &Stage4Level4},
        {{{Cactus, 10}, {Scorp, 55}, {Yellorb, 40}, {Water, 55}, {Ruby, 35}, {Ilak, 15}}, &Stage4Level5},
        {{{Cactus, 35}, {Scorp, 55}, {Yellorb, 45}, {Water, 35}, {Ruby, 25}, {Ilak, 15}}, &Stage4Level6},
        {{{Cactus, 10}, {Scorp, 55}, {Yellorb, 10}, {Water, 55}, {Ruby, 10}, {Ilak, 55}}, &Stage4Level7},
    }},
    // Stage 5
    {{
        {{{Moss, 35}, {Spider, 35}, {Egg, 35}, {Mask, 35}, {ExoticBeetle, 35}, {Root, 35}}, &Stage5Level1},
        {{{Moss, 45}, {Spider, 30}, {Egg, 35}, {Mask, 50}, {ExoticBeetle, 35}, {Root, 25}}, &Stage5Level2},
        {{{Moss, 20}, {Spider, 35}, {Egg, 25}, {Mask, 20}, {ExoticBeetle, 30}, {Root, 20}}, &Stage5Level3},
        {{{Leaf, 30}, {Spider, 25}, {Egg, 35}, {Mask, 55}, {ExoticBeetle, 30}, {Root, 40}}, &Stage5Level4},
        {{{Leaf, 40}, {Spider, 20}, {Egg, 40}, {Mask, 45}, {ExoticBeetle, 35}, {Root, 45}}, &Stage5Level5},
        {{{Leaf, 15}, {Spider, 25}, {Egg, 35}, {Mask, 45}, {ExoticBeetle, 50}, {Root, 60}}, &Stage5Level6},
        {{{Leaf, 15}, {Spider, 15}, {Egg, 70}, {Mask, 70}, {ExoticBeetle, 15}, {Root, 15}}, &Stage5Level7},
    }},
    // Stage 6
    {{
        {{{Blood, 40}, {Scull, 40}, {Fallen, 40}, {Magma, 40}, {Poison, 40}, {Scroll, 40}}, &Stage6Level1},
        {{{Blood, 45}, {Scull, 45}, {Fallen, 45}, {Magma, 35}, {Poison, 55}, {Scroll, 30}}, &Stage6Level2},
        {{{Blood, 21}, {Scull, 36}, {Fallen, 53}, {Magma, 57}, {Poison, 41}, {Scroll, 28}}, &Stage6Level3},
        {{{Blood, 50}, {Scull, 30}, {Torment, 50}, {Magma, 45}, {Poison, 30}, {Scroll, 45}}, &Stage6Level4},
        {{{Blood, 45}, {Scull, 55}, {Magma, 65}, {Torment, 35}, {Poison, 30}, {Scroll, 25}}, &Stage6Level5},
        {{{Magma, 33}, {Scull, 53}, {Blood, 33}, {Torment, 53}, {Poison, 33}, {Scroll, 53}}, &Stage6Level6},
        {{{Blood, 25}, {Scull, 20}, {Magma, 15}, {Torment, 30}, {Poison, 35}, {Scroll, 80}}, &Stage6Level7},
    }},
}};

// A short row is caught at its terminator, which is not a known cell, so the loop never reads past
// the end: "oo." fails at column 3. The last test refuses a row that is too long.
constexpr bool isLayoutRow(const char* row) {
    for (int col = 0; col < BoardSize; ++col)
        if (row[col] != '.' && row[col] != 'o' && row[col] != 'X' && row[col] != 'T')
            return false;
    return row[BoardSize] == '\0';
}

// Every layout is ten rows of ten known cells, and stages 1 to 3 deal five kinds, the later ones six.
constexpr bool tableIsWellFormed() {
    // Stages are counted from 1 as everywhere else, hence the minus 1 on the index. The check
    // covers kind counts and drawings only; a wrong component or requirement in the table still
    // compiles.
    for (int stage = 1; stage <= StageCount; ++stage)
        for (const StoryLevel& level : levelTable[stage - 1]) {
            // The same split as freePlayKindCount; a stage that changes its number of kinds needs
            // both places changed, and its rows in both tables.
            if (level.kindCount() != (stage <= 3 ? 5 : 6))
                return false;
            if (level.layout)
                for (const char* row : *level.layout)
                    if (!isLayoutRow(row))
                        return false;
        }
    return true;
}
// Evaluated by the compiler, so a mistyped layout stops the build and the functions below can read
// ten cells a row without checking.
static_assert(tableIsWellFormed());
// The profile counts what was gathered of every catalogue entry.
static_assert(ComponentIdCount == ComponentKindCount);

// Characters other than the three named ones, '.' among them, become dealt cells. For the table
// that can only be '.', because isLayoutRow has refused the rest.
constexpr LayoutCode layoutCode(const char cell) {
    switch (cell) {
    case 'o':
        return LayoutWoodenShield;
    case 'X':
        return LayoutMetalShield;
    case 'T':
        return LayoutTreasure;
    default:
        return LayoutDealt;
    }
}

// The stage's free-play kinds in slot order; the first slot may take the alternative instead.
struct FreePlayKinds {
    // Takes slot 0 when the profile has gathered fewer of it than of the slot's usual kind;
    // freePlaySlots decides.
    ComponentId alternative;
    // Stages 1 to 3 list five kinds, so their sixth entry is merely zero-initialised and is no
    // choice of kind. Loops must stop at freePlayKindCount.
    ComponentId slots[MaxLevelKinds];
};

// Indexed by stage minus 1. Each alternative and its first slot are a pair that the story never
// deals together: one of them serves levels 1 to 3 and the other takes over from level 4, as
// Feather gives way to Redorb on stage 1.
constexpr std::array<FreePlayKinds, StageCount> freePlayTable = {{
    {Feather, {Redorb, FiolkaBlue, Sulfur, Jade, Eye}},
    {Clover, {Szysznik, Shell, Amber, Beetle, Fungus}},
    {Crab, {Seaweed, Starfish, Clam, Pearl, Coral}},
    {Amulet, {Yellorb, Cactus, Scorp, Water, Ruby, Ilak}},
    {Leaf, {Moss, Spider, Egg, Mask, ExoticBeetle, Root}},
    {Torment, {Fallen, Scull, Blood, Magma, Poison, Scroll}},
}};

// Each pass draws two numbers, so an uneven split uses 30 draws before the layout and the deal.
// Another value changes the board that follows from the same random sequence.
constexpr int FreePlayShuffles = 15;

// The features a level switches on by how far into the story it lies; free play has them all.
bool reached(const LevelChoice& choice, const int pastLevel) {
    // The comparison is strict: with pastLevel 2 a feature starts on level 3 of stage 1. Later
    // stages pass on every level, and difficulty plays no part, so stage 1 begins without these
    // features on the harder difficulties too.
    return choice.level > pastLevel || choice.stage > 1 || choice.isFreePlay();
}

// A format with a single %d ignores the second number. Text beyond 63 characters would be cut,
// still terminated, so a longer format needs a larger buffer.
std::string formatted(const char* format, const int first, const int second = 0) {
    char text[64];
    std::snprintf(text, sizeof text, format, first, second);
    return text;
}

// Level 1 never gets here, because goalText builds its line with a number in it. The results are
// string literals and stay valid for the whole run.
const char* rewardLine(const LevelChoice& choice) {
    const bool firstDifficulty = choice.difficulty == 1;
    switch (choice.level) {
    case 2:
        return firstDifficulty ? "upgrade your Reshuffle spell!" : "progress with your quest!";
    // Fits the level table, where one kind of each stage is replaced from level 4 on.
    case 3:
        return "discover a new component!";
    case 4:
        return "get to the exciting Bonus Round!";
    case 5:
        return "receive a powerful Magic Orb!";
    case 6:
        return firstDifficulty ? "upgrade your Swap spell!" : "progress with your quest!";
    // On a story level this is level 7, the last of its stage. Finishing the last stage completes
    // the game only on the last difficulty; on the others the line speaks of the next stage.
    default:
        return choice.stage == StageCount && choice.difficulty == DifficultyCount
                   ? "complete the whole game!"
                   : "progress to the next Stage!";
    }
}

} // namespace

bool isPlayable(const LevelChoice& choice) {
    if (choice.stage < 1 || choice.stage > StageCount || choice.difficulty < 1 ||
        choice.difficulty > DifficultyCount)
        return false;
    // Free play must bring its set-up, since setUpLevel dereferences it straight after this check.
    if (choice.isFreePlay())
        return choice.freePlay.has_value();
    // A story level that carries a free-play set-up is refused. That keeps functions testing the
    // set-up, such as orbsForLevel, in agreement with those that ask isFreePlay.
    return choice.level <= StoryLevelCount && !choice.freePlay;
}

// Null for a stage or level outside the table. Otherwise the pointer leads into constant data, so
// it stays valid and the caller must not free it.
const StoryLevel* storyLevel(const int stage, const int level) {
    if (stage < 1 || stage > StageCount || level < 1 || level > StoryLevelCount)
        return nullptr;
    return &levelTable[stage - 1][level - 1];
}

// Turns the drawing from rows into one column, indexed by row. Column 4 of Stage1Level5 gives
// three dealt cells, a wooden shield, two treasures, a wooden shield and three dealt cells. The
// column must lie within 0 to BoardSize - 1; it is not checked.
LayoutLine layoutColumn(const LayoutRows& rows, const int column) {
    LayoutLine line{};
    for (int row = 0; row < BoardSize; ++row)
        line[row] = layoutCode(rows[row][column]);
    return line;
}

// Copies the level's kinds in table order. Slots past the level's kind count keep the defaults of
// LevelSlots, so readers have to go by the kinds field.
LevelSlots storySlots(const StoryLevel& level) {
    LevelSlots slots;
    slots.kinds = level.kindCount();
    for (int slot = 0; slot < slots.kinds; ++slot) {
        slots.ids[slot] = static_cast<int8_t>(level.kinds[slot].id);
        slots.counts[slot] = level.kinds[slot].count;
    }
    return slots;
}

// Has to match the entries listed in freePlayTable: returning 6 for stage 3 would deal the
// zero-initialised sixth entry as if it were chosen.
int freePlayKindCount(const int stage) {
    return stage <= 3 ? 5 : 6;
}

// Splits the goal over the first slots and leaves the others 0. The division drops its remainder:
// a goal of 100 over 6 kinds gives 16 each, 96 in all, and the shuffling below keeps that sum.
// kinds must not be 0.
std::array<int32_t, MaxLevelKinds> freePlayCounts(const FreePlaySetup& setup, const int kinds,
                                                  const RandomSource& random) {
    std::array<int32_t, MaxLevelKinds> parts{};
    for (int kind = 0; kind < kinds; ++kind)
        parts[kind] = setup.goal / kinds;
    // An even split returns before any draw, so the random numbers go straight to the later steps.
    if (setup.splitEvenly)
        return parts;
    // Each pass moves a quarter, rounded down, from one part to another: with 40 and 20, 10 move
    // and leave 30 and 30. Drawing the same part twice changes nothing, and a part below 4 gives
    // nothing away, so a part that starts above 0 never reaches 0.
    for (int pass = 0; pass < FreePlayShuffles; ++pass) {
        const int from = random() % kinds;
        const int to = random() % kinds;
        const int32_t quarter = parts[from] / 4;
        parts[from] -= quarter;
        parts[to] += quarter;
    }
    return parts;
}

LevelSlots freePlaySlots(const int stage, const FreePlaySetup& setup, const Profile& profile,
                         const RandomSource& random) {
    // The stage must already be known to lie in range; setUpLevel makes sure of it through
    // isPlayable.
    const FreePlayKinds& table = freePlayTable[stage - 1];
    LevelSlots slots;
    slots.kinds = freePlayKindCount(stage);
    slots.counts = freePlayCounts(setup, slots.kinds, random);
    for (int slot = 0; slot < slots.kinds; ++slot)
        slots.ids[slot] = static_cast<int8_t>(table.slots[slot]);
    const int32_t* gathered = profile.componentsGathered;
    // Leans towards the kind the player has less of: with 12 Feather and 20 Redorb gathered, stage
    // 1 deals Feather. On a tie the table's kind stays. Only the id changes, so the slot keeps the
    // count worked out for it above.
    if (gathered[indexOf(table.alternative)] < gathered[indexOf(table.slots[0])])
        slots.ids[0] = static_cast<int8_t>(table.alternative);
    return slots;
}

// Serves as both the limit stored in the tally and the number of stars setUpLevel asks for at the
// start. The first difficulty therefore places none, in line with playFeatures, which enables
// power stars from difficulty 2.
int powerStarLimit(const int difficulty) {
    return difficulty >= 2 ? 4 : 0;
}

int shieldOdds(const int difficulty) {
    return difficulty >= 2 ? 400 : 50;
}

// The features in force while tiles are dealt; shields, frozen tiles, critters and power stars are
// left out and join in playFeatures. On stage 1 the boost marker starts on level 3, the freeze
// marker on level 5 and the purify marker on level 7.
uint32_t dealFeatures(const LevelChoice& choice, const bool orbPlaced) {
    uint32_t features = FeatureTreasures;
    if (orbPlaced)
        features |= FeatureMagicOrbs;
    if (reached(choice, 2))
        features |= FeatureBoostMarker;
    if (reached(choice, 4))
        features |= FeatureFreezeMarker;
    if (reached(choice, 6))
        features |= FeaturePurifyMarker;
    return features;
}

// Only adds to the deal's set until the stage 4 rule, which must stay last because two earlier
// steps can switch frozen tiles on. Stage 1, level 4 on difficulty 1 without an orb gives
// treasures, the boost marker, frozen tiles and wooden shields.
uint32_t playFeatures(const LevelChoice& choice, const bool orbPlaced) {
    uint32_t features = dealFeatures(choice, orbPlaced);
    if (reached(choice, 3))
        features |= FeatureFrozenTiles;
    if (reached(choice, 1))
        features |= FeatureWoodenShields;
    // This and the critter test look at the stage alone, so free play on an early stage goes
    // without them even though reached lets it pass.
    if (choice.stage > 2)
        features |= FeatureMetalShields;
    if (choice.stage > 4)
        features |= FeatureCritter;
    // Brings frozen tiles to the levels that reached still holds back, such as stage 1, level 1.
    if (choice.difficulty == 3)
        features |= FeatureFrozenTiles | FeatureIceTowers;
    if (choice.difficulty >= 2)
        features |= FeaturePowerStars;
    // Stage 4 freezes only on the last difficulty.
    if (choice.stage == 4 && choice.difficulty < 3)
        features &= ~FeatureFrozenTiles;
    return features;
}

// The set the board keeps during play. It differs from playFeatures on stage 4 only, where metal
// shields are off and wooden ones on; setUpLevel passes the unchanged set to setLevelFeatures
// first, then stores this one.
uint32_t storedPlayFeatures(const LevelChoice& choice, const bool orbPlaced) {
    const uint32_t features = playFeatures(choice, orbPlaced);
    return choice.stage == 4 ? (features & ~FeatureMetalShields) | FeatureWoodenShields : features;
}

// Free play has no goal text, so callers must handle the empty result.
std::optional<GoalText> goalText(const LevelChoice& choice) {
    if (choice.isFreePlay())
        return std::nullopt;
    GoalText text;
    text.heading = formatted("Stage %d, Level %d", choice.stage, choice.level);
    text.lead = "Complete this level to";
    // Lead and reward read as one sentence. The points grow with the stage: 20 for the first level
    // of stage 1, 30 on stage 2 and 70 on stage 6.
    text.reward =
        choice.level == 1 ? formatted("gain %d magic points!", (choice.stage + 1) * 10) : rewardLine(choice);
    return text;
}

// The story carries its score from level to level through the profile, while a free-play game
// counts from 0.
int32_t levelStartingScore(const LevelChoice& choice, const Profile& profile) {
    return choice.isFreePlay() ? 0 : profile.score;
}

// Free play starts with the points chosen in its set-up and leaves the profile's out of account.
// The test is on the set-up itself because that is what gets dereferenced.
int32_t levelStartingMagicPoints(const LevelChoice& choice, const Profile& profile) {
    return choice.freePlay ? choice.freePlay->magicPoints : profile.magicPoints;
}
