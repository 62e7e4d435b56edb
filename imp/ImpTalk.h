// What the helper imp says: every numbered message with its lines, and how a message is laid out as the
// one to four centred lines of his speech bubble in the scene picture.
#pragma once

#include "engine/Font.h"
#include "engine/Surface.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

// A message number. 78..125 are also the page codes of the tutorial and tip pages (the page's letter).
using TalkId = int32_t;

inline constexpr TalkId NoTalk = 666;
inline constexpr TalkId NoPage = 126;
inline constexpr TalkId LastPage = 125;
inline constexpr TalkId NoMovesTalk = 23;

inline constexpr int MaxBubbleLines = 4;
inline constexpr int BubbleLineChars = 27;
inline constexpr int BubbleCentreX = 165;

// The live numbers a few messages show; the imp reads them from the scroll and the staff.
struct TalkNumbers {
    int32_t requirementsDone = 0;
    int32_t requirementsToGo = 0;
    int32_t percentDone = 0;
    int32_t magicPoints = 0;
};

// Which numbers the message's "%d" line shows.
enum class TalkNumber : uint8_t {
    None,
    Requirements, // done, then to go
    PercentDone,
    MagicPoints,
};

struct TalkText {
    TalkId id;
    uint8_t lineCount;
    // Leaves room for a button under the text.
    bool raised;
    // Null past the last line; a line may be empty.
    std::array<const char*, MaxBubbleLines> lines;
    TalkNumber number = TalkNumber::None;
};

// Every message with text, in rising order.
std::span<const TalkText> talkTexts();
// The no-moves message's wording for a player who still has a magic orb to use.
const TalkText& orbHintText();
// Null for a number without text.
const TalkText* findTalk(TalkId id);

// One message made ready for the bubble: its numbers put in, each line cut to the bubble's width in
// characters.
struct BubbleLines {
    int count = 0; // 0: nothing to say
    bool raised = false;
    std::array<std::array<char, BubbleLineChars + 1>, MaxBubbleLines> lines{};
};

// orbHint picks the no-moves message's orb wording.
BubbleLines bubbleLinesOf(TalkId id, const TalkNumbers& numbers, bool orbHint);

// The y of a line's top in the scene: lines 20 px apart around the bubble's middle, higher when raised.
int bubbleLineTop(int count, bool raised, int line);

// The message made ready for the bubble as it is shown now: the no-moves message takes its orb wording,
// once, while orbHintPending is set, and clears it.
BubbleLines layOutTalk(TalkId id, const TalkNumbers& numbers, bool& orbHintPending);
void drawBubbleLines(const Font& font, Surface& scene, const BubbleLines& text);
// The font of the imp's bubble; null when its picture is missing.
std::unique_ptr<Font> loadBubbleFont();

// Draws the message's lines into the scene, as layOutTalk lays them out; a number without text draws
// nothing.
void setBubbleText(const Font& font, Surface& scene, TalkId id, const TalkNumbers& numbers,
                   bool& orbHintPending);
// Each line centred on x 165 by its tight width. A count outside 1..4 draws nothing; null lines are
// skipped.
void setBubbleLines(const Font& font, Surface& scene, int count, bool raised,
                    const std::array<const char*, MaxBubbleLines>& lines);
