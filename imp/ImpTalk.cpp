/*
 * Holds the texts the imp can say and turns a message id into lines drawn in his speech bubble. An
 * id is looked up in a constant table ordered by id, its lines are copied into fixed buffers with
 * the current numbers filled in, and these are then centred and drawn on the scene. Compile-time
 * checks keep the table in the shape that the lookup and the formatting rely on. One message has a
 * second wording, chosen by a flag that the caller keeps and that the layout step clears once it
 * is used.
 */
#include "imp/ImpTalk.h"

#include "engine/Stream.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

// A message's line count is the number of lines it is given.
template <typename... Lines>
constexpr TalkText plain(const TalkId id, const Lines... lines) {
    // Line pointers not given are left null, and the number kind left out here comes out as None;
    // isWellFormed checks both for each message.
    return {id, static_cast<uint8_t>(sizeof...(lines)), false, {lines...}};
}

// Same as plain but with the raised flag set, which travels through BubbleLines to bubbleLineTop,
// where the text area ends 23 pixels higher.
template <typename... Lines>
constexpr TalkText raised(const TalkId id, const Lines... lines) {
    return {id, static_cast<uint8_t>(sizeof...(lines)), true, {lines...}};
}

// For a message with one line that is filled in at run time. The number kind decides which values
// fillLine passes, so the placeholders must fit it: two "%d" for Requirements, one for PercentDone
// or MagicPoints.
template <typename... Lines>
constexpr TalkText numbered(const TalkId id, const TalkNumber number, const Lines... lines) {
    // The number kind comes last because it follows the lines in TalkText; the messages built by
    // the other two helpers simply leave it out.
    return {id, static_cast<uint8_t>(sizeof...(lines)), false, {lines...}, number};
}

// Every message the imp can say. The wording is the imp's own: cheerful, and the player is his Master.
constexpr TalkText TalkTable[] = {
    plain(0, "That was fun, Master!", "We got every single", "diamond in the maze!"),
    plain(1, "Not bad at all, Master!", "With a little more time", "we'd have got them all!"),
    plain(2, "Oh no, the ghosts got us!", "Never mind, Master,", "better luck next time!"),
    plain(3, "Don't worry, Master,", "you will do better", "on your next try!"),
    plain(4, "A tricky level, Master!", "But I know you won't", "give up so easily!"),
    plain(5, "How unfortunate, Master!", "Don't lose hope,", "let's try it again!"),
    plain(6, "Superb match, Master!", "The spell is complete.", "Let's see what waits", "for us next!"),
    plain(7, "Awesome work, Master!", "That spell is done.", "You are getting better", "all the time!"),
    plain(8, "HURRAY !", "We did it, Master!", "You are getting better", "and better!"),
    plain(9, "Look at you, Master:", "a noble person now!"),
    plain(10, "Chortle is proud", "of his Master!"),
    plain(11, "Way to go master!"),
    plain(12, "You are a true scholar", "now, Master!"),
    plain(13, "Promoted already?", "Good job, Master!"),
    plain(14, "Smarter than the", "Druid Queen herself!"),
    plain(15, "Such mighty magic in", "you, Master!"),
    plain(16, "Your powers grow and", "grow, Master! Soon", "nothing can stop you!"),
    plain(17, "Your magic is growing", "stronger, Master!"),
    plain(18, "Very wise, Master!", "It always pays to", "learn more magic."),
    plain(19, "What a remarkable", "discovery, Master!"),
    plain(20, "A bonus round, Master!", "Let's have some fun!"),
    plain(21, "More magic for you!", "Use it wisely, Master."),
    plain(22, "The Pixies are on your", "side, Master! Their gift", "will help us on the way."),
    plain(23, "There are no more moves", "on the board, Master!", "Use your magic and", "cast a spell!"),
    numbered(24, TalkNumber::Requirements, "Great!", "%d done, %d to go!"),
    plain(25, "Splendid, Master!", "More than three quarters", "of the components are", "gathered already!"),
    plain(26, "Wow, Master! You have", "gathered all the magic", "from the board! Not one",
          "blue tile is left!"),
    plain(27, "Good job with that one!"),
    plain(28, "Good match!"),
    plain(29, "Nicely done, Master!"),
    plain(30, "What a fine chain,", "Master!"),
    plain(31, "You make it look", "so easy, Master!"),
    plain(32, "That one was a", "real beauty, Master!"),
    plain(33, "Well played!"),
    plain(34, "Keep it up, Master!"),
    plain(35, "Lovely chain!"),
    plain(36, "That's the way!"),
    plain(37, "Very clever, Master!"),
    plain(38, "Superb match!"),
    plain(39, "Simply magnificent!"),
    plain(40, "What a chain, Master!", "I have never seen", "anything like it!"),
    plain(41, "Incredible, Master!", "A chain for the legends!"),
    plain(42, "Spectacular!", "You are a true wizard!"),
    plain(43, "Wow! The whole board", "is shaking, Master!"),
    plain(44, "Outstanding, Master!", "Do that again!"),
    plain(45, "That tickles!"),
    plain(46, "Hey, watch the ears!"),
    plain(47, "Stop poking me, Master!", "I'm working here!"),
    plain(48, "Did you know that imps", "love garden snails?"),
    plain(49, "Ouch! That was", "my nose, Master!"),
    plain(50, "Hee hee hee!"),
    plain(51, "Poke, poke, poke..."),
    plain(52, "I'm not a button!"),
    plain(53, "What's an imp's best", "subject? Spell-ing!"),
    plain(54, "I'll be back!"),
    plain(55, "I once tried to brew", "a potion of patience.", "I got bored waiting."),
    plain(56, "Careful, I bite!"),
    plain(57, "Easy there, Master!"),
    plain(58, "Boing!"),
    plain(59, "Why don't ghosts win", "at cards? You can see", "right through them!"),
    plain(60, "Shh! I was having", "a lovely nap."),
    plain(61, "Poke me again and I'll", "turn you into a toad!"),
    plain(62, "My mother always said", "I was the cute one."),
    plain(63, "Imps need hugs too!"),
    plain(64, "Stop it! I'm", "ticklish all over!"),
    plain(65, "Yes, Master?"),
    plain(66, "Are you trying to", "wake the ghosts?"),
    plain(67, "Hey! I'm an imp,", "not a drum!"),
    plain(68, "Hihi! Again!"),
    plain(69, "Oof!"),
    plain(70, "Mission imp-possible!"),
    numbered(71, TalkNumber::PercentDone, "This is the goal scroll.", "You are about", "%d percent",
             "done on this level!"),
    numbered(72, TalkNumber::MagicPoints, "This is your magic pool.", "Currently you have",
             "%d magic points."),
    plain(73, "The Swap spell trades", "the places of two tiles.", "", "Keyboard shortcut: S"),
    plain(74, "The Reshuffle spell", "mixes up the tiles all", "over the board.", "Keyboard shortcut: R"),
    plain(75, "This is the potion meter.", "Raise its level as high", "as you can, Master!"),
    plain(76, "This is your score. I was", "never good at maths, but", "it looks big to me!"),
    plain(77, "When my blue eyes shine", "up here, your chain is", "ready to be collapsed!"),
    raised(78, "Hello, I am Chortle,", "your helper imp! Shall I", "show you how to play,", "Master?"),
    raised(79, "Each level has a goal:", "gather the components", "on the scroll to brew",
           "the level's spell!"),
    raised(80, "Link three or more like", "components that touch", "side by side into a", "chain, Master!"),
    raised(81, "Collapse a chain to", "collect its components.", "The longer the chain,",
           "the more you collect!"),
    plain(82, "Watch me, Master!", "First I move the", "pointer over the first", "component of a chain."),
    plain(83, "Now I press the left", "mouse button and hold", "it down over the first", "component."),
    plain(84, "Still holding the button,", "I drag the pointer", "over the other like", "components."),
    plain(85, "Then I let go of the", "button, and the chain", "collapses!"),
    raised(86, "Every component you", "collect goes onto the", "scroll. Fill it up to", "finish the level!"),
    raised(87, "Shall I show you once", "more how to make a", "chain, Master?"),
    raised(88, "See the blue tiles?", "When you collect the", "component on one, its", "tile turns brown."),
    raised(89, "Each blue tile you clear", "gives you one magic", "point. They gather in",
           "your magic pool here."),
    raised(90, "Your magic points stay", "with you from one level", "to the next, Master!"),
    raised(91, "Spells cost magic", "points. Here are your", "two spells: Swap and", "Reshuffle."),
    raised(92, "The Swap spell lets you", "pick two tiles and trade", "their places. Handy for",
           "finishing a chain!"),
    raised(93, "The Reshuffle spell", "mixes the tiles all over", "the board."),
    raised(94, "This is the potion. It", "rises with every chain", "you make, and sinks as",
           "time goes by, Master."),
    raised(95, "Don't let the potion", "run dry, Master, or", "the spell will fail and",
           "the level is lost!"),
    raised(96, "The longer the chain,", "the more the potion", "rises. Big chains are", "the best medicine!"),
    raised(97, "That's all you need to", "know, Master! Now it's", "your turn. Good luck,", "and have fun!"),
    raised(98, "In every level, fill the", "scroll before the potion", "runs dry, Master!"),
    raised(99, "Well done, Master! You", "have gathered all the", "components of one kind",
           "that the scroll asks for!"),
    raised(100, "Every \"Done!\" on the", "scroll makes the potion", "sink faster, so hurry",
           "with the rest, Master!"),
    raised(101, "A treasure! Long chains", "leave one behind where", "they end, Master. Take",
           "it for a bigger score!"),
    raised(102, "Treasures join chains of", "any component. Each one", "in a chain multiplies",
           "the chain's score!"),
    raised(103, "A wooden shield! It", "covers a tile, and the", "tile can't be part of a",
           "chain while it's there."),
    raised(104, "Collapse a chain right", "next to the shield to", "break it, and the tile",
           "is free again, Master!"),
    raised(105, "See that sparkling mark?", "It is the Boost power,", "Master! Chain the",
           "component it sits on."),
    raised(106, "A chain with Boost counts", "its components twice on", "the scroll and fills the",
           "potion even faster!"),
    raised(107, "Marks like this fade", "after three moves, so", "be quick to use them,", "Master!"),
    raised(108, "Brrr! A frozen tile!", "It can't slide, and", "spells can't move it,", "Master."),
    raised(109, "Put it in a chain to", "thaw it. It stays on", "the board as a plain",
           "component afterwards."),
    raised(110, "A magic orb, Master!", "Start a chain on the orb", "and add one component",
           "right next to it."),
    raised(111, "The orb then clears", "every component of that", "kind from the board!"),
    raised(112, "The Purify power! A", "chain with it hits every", "shield and thaws every",
           "frozen tile, Master!"),
    raised(113, "A metal shield! It is", "tougher than wood: the", "first chain beside it",
           "only turns it wooden."),
    raised(114, "From now on there are", "six kinds of components", "on the board. Keep your",
           "eyes open, Master!"),
    raised(115, "Watch out, a critter!", "After every chain it", "hops and eats whatever",
           "is in its way, Master!"),
    raised(116, "Welcome to the second", "difficulty, Master! The", "levels get tougher now."),
    raised(117, "Power stars! On these", "levels each chain needs", "exactly one star in it",
           "to be collected."),
    raised(118, "Ice towers, Master! Two", "in one line freeze every", "component between them."),
    raised(119, "Then both towers turn", "into plain components.", "Frozen tiles spread",
           "their frost, so beware!"),
    raised(120, "Welcome to the Maze of", "Wonders, Master! Lead me", "with the pointer and",
           "I'll walk that way."),
    raised(121, "Take every diamond, but", "keep me away from the", "ghosts! If they catch",
           "me, the round is over."),
    raised(122, "The sand glass shows", "how much time is left.", "Grab the diamonds before",
           "the sand runs out!"),
    raised(123, "The Freeze power! A", "chain with it stops the", "potion from sinking",
           "for a while, Master!"),
    raised(124, "The longer the chain,", "the longer the potion", "stays frozen. Use it",
           "when time runs short!"),
    raised(125, "Orbs you don't use stay", "with you and travel on", "to the next level,", "Master!"),
    plain(200, "Beam me down, Merlin!"),
    plain(201, "No more moves, Master,", "and no magic left to", "cast a spell. Don't",
          "lose hope, try again!"),
    plain(2666, "I can't believe it!", "You have uncovered a", "secret feature, Master!",
          "How did you find it?"),
    plain(6661, "Boost Power", "A chain with this mark", "counts its components",
          "twice and fills the potion."),
    plain(6662, "Freeze Power", "A chain with this mark", "stops the potion from", "sinking for a while."),
    plain(6663, "Purify Power", "A chain with this mark", "hits every shield and",
          "thaws every frozen tile."),
    plain(6664, "Bonus Treasure", "Fits in a chain of any", "component and multiplies", "the chain's score!"),
    plain(6665, "Wooden Shield", "Blocks its tile. A chain", "right beside it breaks",
          "it and frees the tile."),
    plain(6666, "Metal Shield", "Blocks its tile. Each",
          "chain beside it hits it:", "first wood, then broken."),
    plain(6667, "The Critter", "After each chain it hops", "one tile, eating what", "is in its way."),
    plain(6668, "Frozen Tile", "Can't slide or be moved", "by spells. A chain thaws",
          "it, and it stays put."),
    plain(6669, "The Magic Orb", "Chain it with one", "component beside it to", "clear all of that kind!"),
    plain(6670, "Power Star", "On star levels every", "chain needs exactly one", "star to be collected."),
    plain(6671, "Ice Tower", "Pairs with another tower", "in its row or column and",
          "freezes what's between."),
};

// The other wording of the no-moves message. It has the id NoMovesTalk, and the table takes no id
// twice, so it stands apart: findTalk never returns it, and only bubbleLinesOf picks it.
constexpr TalkText OrbHintTalk = plain(NoMovesTalk, "There are no more moves", "on the board, Master, but",
                                       "you still have a magic", "orb to use!");

// A '%' anywhere makes the line a format string for fillLine, so a percent sign meant as text
// can't be written in a message; message 71 spells out the word "percent" instead.
constexpr bool hasNumber(const char* line) {
    return std::string_view(line).find('%') != std::string_view::npos;
}

// Lines 1..4 present and within the bubble's width; a "%d" only where the message fills one in.
constexpr bool isWellFormed(const TalkText& text) {
    // Zero lines are refused as well as too many, so each entry that passes has a count that
    // setBubbleLines accepts.
    if (text.lineCount < 1 || text.lineCount > MaxBubbleLines)
        return false;
    // Counts lines that hold a '%', not the placeholders in them: "%d done, %d to go!" counts as
    // one. Whether the number of "%d" fits the number kind is not checked here and has to be kept
    // right by hand.
    int numberLines = 0;
    for (int i = 0; i < MaxBubbleLines; ++i) {
        const char* const line = text.lines[static_cast<size_t>(i)];
        // Works both ways: with a count of 2, entries 0 and 1 must be set and entries 2 and 3 must
        // be null. The loops that run up to lineCount can therefore use each pointer without a
        // null test.
        if ((line != nullptr) != (i < text.lineCount))
            return false;
        // The length is that of the text as written, with "%d" as two characters. A long number
        // can still make the finished line longer, and fillLine then cuts it.
        if (line && std::string_view(line).size() > BubbleLineChars)
            return false;
        if (line && hasNumber(line))
            ++numberLines;
    }
    // A message with a number kind needs exactly one line to fill in, and a message without one
    // must have none. This keeps fillLine from reaching its None case with a message from the
    // table.
    return numberLines == (text.number == TalkNumber::None ? 0 : 1);
}

// Checks each entry by itself and then its id against the one before.
constexpr bool isWellFormedTable() {
    for (size_t i = 0; i < std::size(TalkTable); ++i) {
        if (!isWellFormed(TalkTable[i]))
            return false;
        // Ids must rise strictly, as findTalk uses a binary search; the >= refuses duplicates too.
        // Gaps are fine, such as the step from 125 to 200, but a new message has to go in at its
        // place by id, not at the end.
        if (i > 0 && TalkTable[i - 1].id >= TalkTable[i].id)
            return false;
    }
    // The orb wording takes no part in the order check, since it is outside the table, but its
    // lines must meet the same rules.
    return isWellFormed(OrbHintTalk);
}
// A misplaced id, an overlong line or a stray '%' stops the build here, so the functions below
// need no such checks at run time.
static_assert(isWellFormedTable());

using LineBuffer = std::array<char, BubbleLineChars + 1>;

// Cut to the buffer, so no number can run past its line.
void fillLine(LineBuffer& out, const char* line, const TalkNumber number, const TalkNumbers& numbers) {
    // Decided line by line: in message 71 only "%d percent" goes on to the switch, while its other
    // three lines are copied here. Passing them through "%s" means that only lines with a
    // placeholder are ever used as a format.
    if (!hasNumber(line)) {
        std::snprintf(out.data(), out.size(), "%s", line);
        return;
    }
    switch (number) {
    case TalkNumber::Requirements:
        // The order of the arguments is the order in the text: with 3 done and 5 to go, the line
        // reads "3 done, 5 to go!". A rewording must keep the done count first.
        std::snprintf(out.data(), out.size(), line, numbers.requirementsDone, numbers.requirementsToGo);
        break;
    case TalkNumber::PercentDone:
        std::snprintf(out.data(), out.size(), line, numbers.percentDone);
        break;
    case TalkNumber::MagicPoints:
        std::snprintf(out.data(), out.size(), line, numbers.magicPoints);
        break;
    // Writes nothing, leaving the buffer as the caller passed it.
    case TalkNumber::None:
        break;
    }
}

} // namespace

// A view of the table itself, in rising id order and without the orb wording, which orbHintText
// gives. The table is a constant that lasts as long as the program, so the span stays valid.
std::span<const TalkText> talkTexts() {
    return TalkTable;
}

const TalkText& orbHintText() {
    return OrbHintTalk;
}

// Returns a pointer into the constant table, which the caller must not free, or null when no
// message has this id.
const TalkText* findTalk(const TalkId id) {
    // Finds the first entry whose id is not below the wanted one, which may be a different
    // message.
    const auto found =
        std::lower_bound(std::begin(TalkTable), std::end(TalkTable), id,
                         [](const TalkText& text, const TalkId wanted) { return text.id < wanted; });
    // The end test has to come first, since an id above 6671 finds no entry to read. An id in a
    // gap, such as 126, lands on message 200 and fails the comparison, giving null.
    return found != std::end(TalkTable) && found->id == id ? found : nullptr;
}

// Builds the finished lines without changing any state, so it can be called again with the same
// arguments for the same result. The numbers are fixed at this moment: if they change later, the
// lines must be built again to show it.
BubbleLines bubbleLinesOf(const TalkId id, const TalkNumbers& numbers, const bool orbHint) {
    // The hint counts only together with the no-moves id; with any other id the flag is ignored
    // and the table is searched.
    const TalkText* const text = id == NoMovesTalk && orbHint ? &OrbHintTalk : findTalk(id);
    BubbleLines out;
    // An id without a message gives back the BubbleLines just as they were constructed, with no
    // error.
    if (!text)
        return out;
    out.count = text->lineCount;
    out.raised = text->raised;
    for (int i = 0; i < text->lineCount; ++i)
        fillLine(out.lines[static_cast<size_t>(i)], text->lines[static_cast<size_t>(i)], text->number,
                 numbers);
    return out;
}

// Gives the y position of one line, with line counted from 0. The lines are 20 pixels apart and
// centred as a block, so a line's place depends on how many lines the message has.
int bubbleLineTop(const int count, const bool raised, const int line) {
    const int bottom = raised ? 563 : 586;
    // The text area starts at 465. Raised, half is 49 and the middle 514; otherwise half is 60,
    // rounded down from 60.5, and the middle 525.
    const int half = (bottom - 465) / 2;
    int middle = 465 + half;
    // Small shifts for three and four lines only. The middle becomes 520 or 526 for three lines
    // and 516 or 524 for four, raised or not; one or two lines stay at the plain middle.
    if (count == 3)
        middle += raised ? 6 : 1;
    else if (count == 4)
        middle += raised ? 2 : -1;
    // The first line goes up by half the block's height, 10 pixels for each line after the first.
    // Four raised lines start at 516 - 30 = 486 and follow at 506, 526 and 546; two lines that are
    // not raised stand at 515 and 535.
    return middle - 10 * (count - 1) + 20 * line;
}

// The step that uses up the orb hint. Call it once for each showing and keep the result for
// redraws: a second call for the no-moves message finds the flag cleared and returns the table's
// wording.
BubbleLines layOutTalk(const TalkId id, const TalkNumbers& numbers, bool& orbHintPending) {
    // Read into a local before the flag is cleared, as the choice is still needed below. Another
    // message shown in between leaves the flag set for the no-moves message to come.
    const bool orbHint = id == NoMovesTalk && orbHintPending;
    if (orbHint)
        orbHintPending = false;
    return bubbleLinesOf(id, numbers, orbHint);
}

// Draws lines that are already laid out and changes no flag, so it can repeat the same text as
// often as the scene is rebuilt.
void drawBubbleLines(const Font& font, Surface& scene, const BubbleLines& text) {
    // Holds only pointers into the buffers of text, good for the length of this call. Entries past
    // the count stay null.
    std::array<const char*, MaxBubbleLines> lines{};
    for (int i = 0; i < text.count; ++i)
        lines[static_cast<size_t>(i)] = text.lines[static_cast<size_t>(i)].data();
    setBubbleLines(font, scene, text.count, text.raised, lines);
}

// The caller owns the font. The stream is a local that is gone on return, so the font has to
// manage without it from then on.
std::unique_ptr<Font> loadBubbleFont() {
    Stream stream;
    openStream(stream, "data\\fonts\\bubble_font.png", true);
    return Font::load(stream);
}

// Lays out and draws in one go, so drawing can clear the orb hint: a second call for the same
// no-moves message would show the other wording. To redraw a bubble unchanged, keep the result of
// layOutTalk and pass it to drawBubbleLines.
void setBubbleText(const Font& font, Surface& scene, const TalkId id, const TalkNumbers& numbers,
                   bool& orbHintPending) {
    drawBubbleLines(font, scene, layOutTalk(id, numbers, orbHintPending));
}

void setBubbleLines(const Font& font, Surface& scene, const int count, const bool raised,
                    const std::array<const char*, MaxBubbleLines>& lines) {
    // This function also takes lines that never went through the table's checks, so the count is
    // tested here, before it is used as an index limit. A count out of range draws nothing.
    if (count < 1 || count > MaxBubbleLines)
        return;
    for (int i = 0; i < count; ++i) {
        const char* const line = lines[static_cast<size_t>(i)];
        // A null line is skipped but keeps its place, so the others don't move up. Each line is
        // centred by itself from its own width, measured with the tight spacing it is drawn in;
        // measuring it another way would put it off centre.
        if (line)
            font.drawTextTight(scene, BubbleCentreX - font.textWidthTight(line) / 2,
                               bubbleLineTop(count, raised, i), line);
    }
}
