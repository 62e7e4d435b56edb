/*
 * Turns a message id into lines of text in the imp's bubble. setBubbleText is the whole path: it
 * picks the message, has bubbleLinesOf copy its lines and fill in numbers, and passes them to
 * setBubbleLines, which centres and draws them into the scene. The messages are a constant table
 * sorted by id, which findTalk searches by halving. The table's order and each message's shape are
 * checked while compiling, and the later code relies on that instead of testing again. The one
 * state touched between calls is orbHintPending, used up by the message it changes.
 */
#include "board/ImpTalk.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

// Every message the imp can say. The wording is the imp's own: cheerful, and the player is his Master.
constexpr TalkText TalkTable[] = {
    {0, 3, false, {"That was fun, Master!", "We got every single", "diamond in the maze!"}},
    {1, 3, false, {"Not bad at all, Master!", "With a little more time", "we'd have got them all!"}},
    {2, 3, false, {"Oh no, the ghosts got us!", "Never mind, Master,", "better luck next time!"}},
    {3, 3, false, {"Don't worry, Master,", "you will do better", "on your next try!"}},
    {4, 3, false, {"A tricky level, Master!", "But I know you won't", "give up so easily!"}},
    {5, 3, false, {"How unfortunate, Master!", "Don't lose hope,", "let's try it again!"}},
    {6,
     4,
     false,
     {"Superb match, Master!", "The spell is complete.", "Let's see what waits", "for us next!"}},
    {7,
     4,
     false,
     {"Awesome work, Master!", "That spell is done.", "You are getting better", "all the time!"}},
    {8, 4, false, {"HURRAY !", "We did it, Master!", "You are getting better", "and better!"}},
    {9, 2, false, {"Look at you, Master:", "a noble person now!"}},
    {10, 2, false, {"Chortle is proud", "of his Master!"}},
    {11, 1, false, {"Way to go master!"}},
    {12, 2, false, {"You are a true scholar", "now, Master!"}},
    {13, 2, false, {"Promoted already?", "Good job, Master!"}},
    {14, 2, false, {"Smarter than the", "Druid Queen herself!"}},
    {15, 2, false, {"Such mighty magic in", "you, Master!"}},
    {16, 3, false, {"Your powers grow and", "grow, Master! Soon", "nothing can stop you!"}},
    {17, 2, false, {"Your magic is growing", "stronger, Master!"}},
    {18, 3, false, {"Very wise, Master!", "It always pays to", "learn more magic."}},
    {19, 2, false, {"What a remarkable", "discovery, Master!"}},
    {20, 2, false, {"A bonus round, Master!", "Let's have some fun!"}},
    {21, 2, false, {"More magic for you!", "Use it wisely, Master."}},
    {22, 3, false, {"The Pixies are on your", "side, Master! Their gift", "will help us on the way."}},
    {23,
     4,
     false,
     {"There are no more moves", "on the board, Master!", "Use your magic and", "cast a spell!"}},
    {24, 2, false, {"Great!", "%d done, %d to go!"}, TalkNumber::Requirements},
    {25,
     4,
     false,
     {"Splendid, Master!", "More than three quarters", "of the components are", "gathered already!"}},
    {26,
     4,
     false,
     {"Wow, Master! You have", "gathered all the magic", "from the board! Not one", "blue tile is left!"}},
    {27, 1, false, {"Good job with that one!"}},
    {28, 1, false, {"Good match!"}},
    {29, 1, false, {"Nicely done, Master!"}},
    {30, 2, false, {"What a fine chain,", "Master!"}},
    {31, 2, false, {"You make it look", "so easy, Master!"}},
    {32, 2, false, {"That one was a", "real beauty, Master!"}},
    {33, 1, false, {"Well played!"}},
    {34, 1, false, {"Keep it up, Master!"}},
    {35, 1, false, {"Lovely chain!"}},
    {36, 1, false, {"That's the way!"}},
    {37, 1, false, {"Very clever, Master!"}},
    {38, 1, false, {"Superb match!"}},
    {39, 1, false, {"Simply magnificent!"}},
    {40, 3, false, {"What a chain, Master!", "I have never seen", "anything like it!"}},
    {41, 2, false, {"Incredible, Master!", "A chain for the legends!"}},
    {42, 2, false, {"Spectacular!", "You are a true wizard!"}},
    {43, 2, false, {"Wow! The whole board", "is shaking, Master!"}},
    {44, 2, false, {"Outstanding, Master!", "Do that again!"}},
    {45, 1, false, {"That tickles!"}},
    {46, 1, false, {"Hey, watch the ears!"}},
    {47, 2, false, {"Stop poking me, Master!", "I'm working here!"}},
    {48, 2, false, {"Did you know that imps", "love garden snails?"}},
    {49, 2, false, {"Ouch! That was", "my nose, Master!"}},
    {50, 1, false, {"Hee hee hee!"}},
    {51, 1, false, {"Poke, poke, poke..."}},
    {52, 1, false, {"I'm not a button!"}},
    {53, 2, false, {"What's an imp's best", "subject? Spell-ing!"}},
    {54, 1, false, {"I'll be back!"}},
    {55, 3, false, {"I once tried to brew", "a potion of patience.", "I got bored waiting."}},
    {56, 1, false, {"Careful, I bite!"}},
    {57, 1, false, {"Easy there, Master!"}},
    {58, 1, false, {"Boing!"}},
    {59, 3, false, {"Why don't ghosts win", "at cards? You can see", "right through them!"}},
    {60, 2, false, {"Shh! I was having", "a lovely nap."}},
    {61, 2, false, {"Poke me again and I'll", "turn you into a toad!"}},
    {62, 2, false, {"My mother always said", "I was the cute one."}},
    {63, 1, false, {"Imps need hugs too!"}},
    {64, 2, false, {"Stop it! I'm", "ticklish all over!"}},
    {65, 1, false, {"Yes, Master?"}},
    {66, 2, false, {"Are you trying to", "wake the ghosts?"}},
    {67, 2, false, {"Hey! I'm an imp,", "not a drum!"}},
    {68, 1, false, {"Hihi! Again!"}},
    {69, 1, false, {"Oof!"}},
    {70, 1, false, {"Mission imp-possible!"}},
    {71,
     4,
     false,
     {"This is the goal scroll.", "You are about", "%d percent", "done on this level!"},
     TalkNumber::PercentDone},
    {72,
     3,
     false,
     {"This is your magic pool.", "Currently you have", "%d magic points."},
     TalkNumber::MagicPoints},
    {73, 4, false, {"The Swap spell trades", "the places of two tiles.", "", "Keyboard shortcut: S"}},
    {74,
     4,
     false,
     {"The Reshuffle spell", "mixes up the tiles all", "over the board.", "Keyboard shortcut: R"}},
    {75, 3, false, {"This is the potion meter.", "Raise its level as high", "as you can, Master!"}},
    {76, 3, false, {"This is your score. I was", "never good at maths, but", "it looks big to me!"}},
    {77, 3, false, {"When my blue eyes shine", "up here, your chain is", "ready to be collapsed!"}},
    {78, 4, true, {"Hello, I am Chortle,", "your helper imp! Shall I", "show you how to play,", "Master?"}},
    {79,
     4,
     true,
     {"Each level has a goal:", "gather the components", "on the scroll to brew", "the level's spell!"}},
    {80,
     4,
     true,
     {"Link three or more like", "components that touch", "side by side into a", "chain, Master!"}},
    {81,
     4,
     true,
     {"Collapse a chain to", "collect its components.", "The longer the chain,", "the more you collect!"}},
    {82,
     4,
     false,
     {"Watch me, Master!", "First I move the", "pointer over the first", "component of a chain."}},
    {83, 4, false, {"Now I press the left", "mouse button and hold", "it down over the first", "component."}},
    {84, 4, false, {"Still holding the button,", "I drag the pointer", "over the other like", "components."}},
    {85, 3, false, {"Then I let go of the", "button, and the chain", "collapses!"}},
    {86,
     4,
     true,
     {"Every component you", "collect goes onto the", "scroll. Fill it up to", "finish the level!"}},
    {87, 3, true, {"Shall I show you once", "more how to make a", "chain, Master?"}},
    {88,
     4,
     true,
     {"See the blue tiles?", "When you collect the", "component on one, its", "tile turns brown."}},
    {89,
     4,
     true,
     {"Each blue tile you clear", "gives you one magic", "point. They gather in", "your magic pool here."}},
    {90, 3, true, {"Your magic points stay", "with you from one level", "to the next, Master!"}},
    {91, 4, true, {"Spells cost magic", "points. Here are your", "two spells: Swap and", "Reshuffle."}},
    {92,
     4,
     true,
     {"The Swap spell lets you", "pick two tiles and trade", "their places. Handy for",
      "finishing a chain!"}},
    {93, 3, true, {"The Reshuffle spell", "mixes the tiles all over", "the board."}},
    {94,
     4,
     true,
     {"This is the potion. It", "rises with every chain", "you make, and sinks as", "time goes by, Master."}},
    {95,
     4,
     true,
     {"Don't let the potion", "run dry, Master, or", "the spell will fail and", "the level is lost!"}},
    {96,
     4,
     true,
     {"The longer the chain,", "the more the potion", "rises. Big chains are", "the best medicine!"}},
    {97,
     4,
     true,
     {"That's all you need to", "know, Master! Now it's", "your turn. Good luck,", "and have fun!"}},
    {98, 3, true, {"In every level, fill the", "scroll before the potion", "runs dry, Master!"}},
    {99,
     4,
     true,
     {"Well done, Master! You", "have gathered all the", "components of one kind",
      "that the scroll asks for!"}},
    {100,
     4,
     true,
     {"Every \"Done!\" on the", "scroll makes the potion", "sink faster, so hurry",
      "with the rest, Master!"}},
    {101,
     4,
     true,
     {"A treasure! Long chains", "leave one behind where", "they end, Master. Take",
      "it for a bigger score!"}},
    {102,
     4,
     true,
     {"Treasures join chains of", "any component. Each one", "in a chain multiplies", "the chain's score!"}},
    {103,
     4,
     true,
     {"A wooden shield! It", "covers a tile, and the", "tile can't be part of a", "chain while it's there."}},
    {104,
     4,
     true,
     {"Collapse a chain right", "next to the shield to", "break it, and the tile", "is free again, Master!"}},
    {105,
     4,
     true,
     {"See that sparkling mark?", "It is the Boost power,", "Master! Chain the", "component it sits on."}},
    {106,
     4,
     true,
     {"A chain with Boost counts", "its components twice on", "the scroll and fills the",
      "potion even faster!"}},
    {107, 4, true, {"Marks like this fade", "after three moves, so", "be quick to use them,", "Master!"}},
    {108, 4, true, {"Brrr! A frozen tile!", "It can't slide, and", "spells can't move it,", "Master."}},
    {109,
     4,
     true,
     {"Put it in a chain to", "thaw it. It stays on", "the board as a plain", "component afterwards."}},
    {110,
     4,
     true,
     {"A magic orb, Master!", "Start a chain on the orb", "and add one component", "right next to it."}},
    {111, 3, true, {"The orb then clears", "every component of that", "kind from the board!"}},
    {112,
     4,
     true,
     {"The Purify power! A", "chain with it hits every", "shield and thaws every", "frozen tile, Master!"}},
    {113,
     4,
     true,
     {"A metal shield! It is", "tougher than wood: the", "first chain beside it", "only turns it wooden."}},
    {114,
     4,
     true,
     {"From now on there are", "six kinds of components", "on the board. Keep your", "eyes open, Master!"}},
    {115,
     4,
     true,
     {"Watch out, a critter!", "After every chain it", "hops and eats whatever", "is in its way, Master!"}},
    {116, 3, true, {"Welcome to the second", "difficulty, Master! The", "levels get tougher now."}},
    {117,
     4,
     true,
     {"Power stars! On these", "levels each chain needs", "exactly one star in it", "to be collected."}},
    {118, 3, true, {"Ice towers, Master! Two", "in one line freeze every", "component between them."}},
    {119,
     4,
     true,
     {"Then both towers turn", "into plain components.", "Frozen tiles spread", "their frost, so beware!"}},
    {120,
     4,
     true,
     {"Welcome to the Maze of", "Wonders, Master! Lead me", "with the pointer and", "I'll walk that way."}},
    {121,
     4,
     true,
     {"Take every diamond, but", "keep me away from the", "ghosts! If they catch", "me, the round is over."}},
    {122,
     4,
     true,
     {"The sand glass shows", "how much time is left.", "Grab the diamonds before", "the sand runs out!"}},
    {123,
     4,
     true,
     {"The Freeze power! A", "chain with it stops the", "potion from sinking", "for a while, Master!"}},
    {124,
     4,
     true,
     {"The longer the chain,", "the longer the potion", "stays frozen. Use it", "when time runs short!"}},
    {125, 4, true, {"Orbs you don't use stay", "with you and travel on", "to the next level,", "Master!"}},
    {200, 1, false, {"Beam me down, Merlin!"}},
    {201,
     4,
     false,
     {"No more moves, Master,", "and no magic left to", "cast a spell. Don't", "lose hope, try again!"}},
    {2666,
     4,
     false,
     {"I can't believe it!", "You have uncovered a", "secret feature, Master!", "How did you find it?"}},
    {6661,
     4,
     false,
     {"Boost Power", "A chain with this mark", "counts its components", "twice and fills the potion."}},
    {6662,
     4,
     false,
     {"Freeze Power", "A chain with this mark", "stops the potion from", "sinking for a while."}},
    {6663,
     4,
     false,
     {"Purify Power", "A chain with this mark", "hits every shield and", "thaws every frozen tile."}},
    {6664,
     4,
     false,
     {"Bonus Treasure", "Fits in a chain of any", "component and multiplies", "the chain's score!"}},
    {6665,
     4,
     false,
     {"Wooden Shield", "Blocks its tile. A chain", "right beside it breaks", "it and frees the tile."}},
    {6666,
     4,
     false,
     {"Metal Shield", "Blocks its tile. Each", "chain beside it hits it:", "first wood, then broken."}},
    {6667, 4, false, {"The Critter", "After each chain it hops", "one tile, eating what", "is in its way."}},
    {6668,
     4,
     false,
     {"Frozen Tile", "Can't slide or be moved", "by spells. A chain thaws", "it, and it stays put."}},
    {6669,
     4,
     false,
     {"The Magic Orb", "Chain it with one", "component beside it to", "clear all of that kind!"}},
    {6670,
     4,
     false,
     {"Power Star", "On star levels every", "chain needs exactly one", "star to be collected."}},
    {6671,
     4,
     false,
     {"Ice Tower", "Pairs with another tower", "in its row or column and", "freezes what's between."}},
};

// Takes the place of the table's NoMovesTalk message and carries the same id. It has to stay
// outside the table, where ids may not repeat; bubbleLinesOf chooses between the two.
constexpr TalkText OrbHintTalk = {
    NoMovesTalk,
    4,
    false,
    {"There are no more moves", "on the board, Master, but", "you still have a magic", "orb to use!"}};

// Any percent sign counts, not just "%d", because a line that has one is later used as a format
// string. A message that wants to show a percentage spells the word out, as 71 does with "%d
// percent".
constexpr bool hasNumber(const char* line) {
    return std::string_view(line).find('%') != std::string_view::npos;
}

// Lines 1..4 present and within the bubble's width; a "%d" only where the message fills one in.
constexpr bool isWellFormed(const TalkText& text) {
    // Checked first, as the loop below compares each line's presence with this count.
    if (text.lineCount < 1 || text.lineCount > MaxBubbleLines)
        return false;
    int numberLines = 0;
    for (int i = 0; i < MaxBubbleLines; ++i) {
        const char* const line = text.lines[static_cast<size_t>(i)];
        // The first lineCount pointers must be set and the rest null. An empty string counts as
        // present: message 73 has one as its third line, which leaves a gap between the text and
        // the shortcut.
        if ((line != nullptr) != (i < text.lineCount))
            return false;
        // Measures the text as written, so "%d" counts as two characters. A longer number can
        // still pass the width, which is why fillLine cuts.
        if (line && std::string_view(line).size() > BubbleLineChars)
            return false;
        // Counts lines, not numbers: "%d done, %d to go!" in message 24 has two numbers but is one
        // line.
        if (line && hasNumber(line))
            ++numberLines;
    }
    // A message with a number kind needs exactly one line to put it in, and a message without one
    // may have no percent sign at all. This keeps fillLine from formatting a line without
    // arguments to match.
    return numberLines == (text.number == TalkNumber::None ? 0 : 1);
}

constexpr bool isWellFormedTable() {
    for (size_t i = 0; i < std::size(TalkTable); ++i) {
        if (!isWellFormed(TalkTable[i]))
            return false;
        // Ids must rise strictly, which rules out duplicates and gives findTalk the order its
        // search needs. Gaps are fine, as from 125 to 200. A new message goes in at its sorted
        // place, not at the end.
        if (i > 0 && TalkTable[i - 1].id >= TalkTable[i].id)
            return false;
    }
    // The orb hint is no table entry, so the loop has not covered it; it is checked for shape
    // only.
    return isWellFormed(OrbHintTalk);
}
// A misplaced id, an overlong line or a wrong line count stops the build here, so it can't show up
// as a missing or broken message in play.
static_assert(isWellFormedTable());

using LineBuffer = std::array<char, BubbleLineChars + 1>;

// Cut to the buffer, so no number can run past its line.
void fillLine(LineBuffer& out, const char* line, const TalkNumber number, const TalkNumbers& numbers) {
    // Plain lines go through "%s", so their text is never read as a format.
    if (!hasNumber(line)) {
        std::snprintf(out.data(), out.size(), "%s", line);
        return;
    }
    // From here the line itself is the format string, so the arguments of each case must match the
    // "%d"s of the messages with that kind, in number and order. The compile-time check sees only
    // that a percent sign is there, not how many.
    switch (number) {
    case TalkNumber::Requirements:
        // The order is done, then to go: with 3 and 2, message 24 reads "3 done, 2 to go!".
        std::snprintf(out.data(), out.size(), line, numbers.requirementsDone, numbers.requirementsToGo);
        break;
    case TalkNumber::PercentDone:
        std::snprintf(out.data(), out.size(), line, numbers.percentDone);
        break;
    case TalkNumber::MagicPoints:
        std::snprintf(out.data(), out.size(), line, numbers.magicPoints);
        break;
    // Leaves the buffer as it was. Neither the table nor the orb hint gets here, since a percent
    // sign in a message of this kind fails the build.
    case TalkNumber::None:
        break;
    }
}

} // namespace

// A view of the table itself, not a copy: it stays valid for the whole run and is in rising id
// order. The orb hint is not in it.
std::span<const TalkText> talkTexts() {
    return TalkTable;
}

const TalkText& orbHintText() {
    return OrbHintTalk;
}

const TalkText* findTalk(const TalkId id) {
    // Finds the first entry whose id is not below the wanted one, which need not be a match: 126
    // lands on message 200.
    const auto found =
        std::lower_bound(std::begin(TalkTable), std::end(TalkTable), id,
                         [](const TalkText& text, const TalkId wanted) { return text.id < wanted; });
    // The end is tested before the id is read, because an id above 6671 finds no entry to look at.
    // A gap such as 126 fails the comparison and gives null, so callers must be ready for it.
    return found != std::end(TalkTable) && found->id == id ? found : nullptr;
}

// Builds the text apart from the drawing: the result holds its own copies of the lines with the
// numbers filled in, and neither the scene nor orbHintPending is touched. orbHint matters only
// together with NoMovesTalk; with another id it is ignored.
BubbleLines bubbleLinesOf(const TalkId id, const TalkNumbers& numbers, const bool orbHint) {
    const TalkText* const text = id == NoMovesTalk && orbHint ? &OrbHintTalk : findTalk(id);
    BubbleLines out;
    // An unknown id is no error: the result goes back as it was constructed, with no line filled.
    if (!text)
        return out;
    out.count = text->lineCount;
    out.raised = text->raised;
    // Lines past lineCount are null in the table and must not reach fillLine, which reads its line
    // without a test.
    for (int i = 0; i < text->lineCount; ++i)
        fillLine(out.lines[static_cast<size_t>(i)], text->lines[static_cast<size_t>(i)], text->number,
                 numbers);
    return out;
}

// Gives the y of one line, counted from 0, so that the block of lines is centred in the bubble.
// Lines are 20 apart, so each line more moves the first one up by 10. Four lines in a bubble that
// is not raised stand at 494, 514, 534 and 554.
int bubbleLineTop(const int count, const bool raised, const int line) {
    // A raised bubble's text area ends 23 rows higher, while both start at 465. The middle is thus
    // 465 + 49 = 514 when raised and 465 + 60 = 525 when not, the half being rounded down.
    const int bottom = raised ? 563 : 586;
    const int half = (bottom - 465) / 2;
    // Blocks of three and four lines are shifted a little from the middle: to 520 and 516 when
    // raised, to 526 and 524 when not. One or two lines use the middle unchanged.
    int middle = 465 + half;
    if (count == 3)
        middle += raised ? 6 : 1;
    else if (count == 4)
        middle += raised ? 2 : -1;
    // Three raised lines start at 520 - 20 = 500, and the last stands at 540.
    return middle - 10 * (count - 1) + 20 * line;
}

void setBubbleText(const Font& font, Surface& scene, const TalkId id, const TalkNumbers& numbers) {
    // The hint is used up only by a NoMovesTalk message; other messages in between leave it
    // pending. The next NoMovesTalk after that shows the table's text again, unless the flag has
    // been set anew.
    const bool orbHint = id == NoMovesTalk && orbHintPending;
    if (orbHint)
        orbHintPending = 0;
    // Kept in a local because the pointers gathered below point into its buffers; it must live
    // until setBubbleLines has drawn them.
    const BubbleLines text = bubbleLinesOf(id, numbers, orbHint);
    // Starts as all nulls, so entries past the count stay null.
    std::array<const char*, MaxBubbleLines> lines{};
    for (int i = 0; i < text.count; ++i)
        lines[static_cast<size_t>(i)] = text.lines[static_cast<size_t>(i)].data();
    setBubbleLines(font, scene, text.count, text.raised, lines);
}

// Also takes lines that are not from the table, so it makes its own checks of the count and of
// null lines. It does not check their length, and it draws over what the scene holds without
// clearing the bubble first.
void setBubbleLines(const Font& font, Surface& scene, const int count, const bool raised,
                    const std::array<const char*, MaxBubbleLines>& lines) {
    // The count also bounds the index into lines, so one outside 1 to MaxBubbleLines draws nothing
    // at all.
    if (count < 1 || count > MaxBubbleLines)
        return;
    for (int i = 0; i < count; ++i) {
        const char* const line = lines[static_cast<size_t>(i)];
        // A null line is skipped but keeps its row, because positions come from count and i and
        // not from the lines drawn so far. With three lines and the middle one null, the other two
        // stay 40 apart.
        if (line)
            font.drawTextTight(scene, BubbleCentreX - font.textWidthTight(line) / 2,
                               bubbleLineTop(count, raised, i), line);
    }
}
