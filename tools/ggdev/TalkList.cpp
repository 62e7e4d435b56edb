/*
 * Turns an optional first and last number into the list of messages to show, and prints one
 * message with its lines to stdout.
 */
#include "tools/ggdev/TalkList.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

std::optional<TalkId> parseTalkId(const char* text) {
    char* end = nullptr;
    // strtol sets errno only on failure, so an older ERANGE would otherwise reject a good number.
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    // Refuses text without digits, trailing characters such as 12x, and values beyond 32 bits,
    // which a wider long can hold.
    if (end == text || *end != '\0' || errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<TalkId>(value);
}

} // namespace

std::optional<std::vector<Showing>> showingsOf(const std::span<const char* const> args) {
    if (args.size() > 2)
        return std::nullopt;
    // A missing bound leaves that side open: the single argument 5 selects 5 and above.
    const std::optional<TalkId> first =
        args.empty() ? std::optional<TalkId>(INT32_MIN) : parseTalkId(args[0]);
    const std::optional<TalkId> last =
        args.size() < 2 ? std::optional<TalkId>(INT32_MAX) : parseTalkId(args[1]);
    if (!first || !last)
        return std::nullopt;
    std::vector<Showing> showings;
    for (const TalkText& text : talkTexts()) {
        if (text.id < *first || text.id > *last)
            continue;
        if (text.id == NoMovesTalk)
            showings.push_back({text.id, true});
        showings.push_back({text.id, false});
    }
    // Also the case when FIRST exceeds LAST. A returned list is never empty, and TalkScreen relies
    // on that when it takes a remainder by its size.
    if (showings.empty())
        return std::nullopt;
    return showings;
}

void printShowing(const Showing& showing) {
    std::printf("talk %d%s\n", showing.id, showing.orbHint ? " (orb hint)" : "");
    const BubbleLines text = bubbleLinesOf(showing.id, SampleNumbers, showing.orbHint);
    for (int i = 0; i < text.count; ++i)
        std::printf("  %s\n", text.lines[static_cast<size_t>(i)].data());
    std::fflush(stdout);
}
