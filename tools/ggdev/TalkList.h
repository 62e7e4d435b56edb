// The imp's messages as the developer screens run through them: which ones, from the arguments, and
// how each is printed as it shows.
#pragma once

#include "imp/ImpTalk.h"

#include <optional>
#include <span>
#include <vector>

// Numbers as a level in progress might show them.
inline constexpr TalkNumbers SampleNumbers = {2, 3, 40, 57};

struct Showing {
    TalkId id;
    bool orbHint;
};

// [FIRST [LAST]]: every message with text between them, the no-moves message's orb wording first. Null
// when the arguments are not numbers or no message lies between them.
std::optional<std::vector<Showing>> showingsOf(std::span<const char* const> args);

// "talk N" and the message's lines, as the bubble shows them.
void printShowing(const Showing& showing);
