/*
 * Checks three small services of the platform layer: joining the command line, the clock with its
 * sleep, and debug output.
 */
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct CommandLineCase {
    std::vector<const char*> argv;
    const char* tail;
};

// An empty argv and a lone program name both give an empty tail, so a count of zero must not read
// argv[0].
TEST(CommandLine, TheWordsAfterTheProgramAreJoinedBySingleSpaces) {
    const CommandLineCase cases[] = {
        {{}, ""},
        {{"glyphgarden"}, ""},
        {{"glyphgarden", "install"}, "install"},
        {{"glyphgarden", "clear", "now"}, "clear now"},
    };
    for (const CommandLineCase& line : cases)
        EXPECT_EQ(platform::commandTail(static_cast<int>(line.argv.size()), line.argv.data()), line.tail);
}

// The unsigned difference stays right even if the tick counter wraps between the two readings.
TEST(Clock, ASleepLastsAtLeastItsTimeOnTheClock) {
    const uint32_t before = platform::ticksMs();
    platform::sleepRealMs(20);
    EXPECT_GE(platform::ticksMs() - before, 20u);
}

// One text lacks a final newline and the other has one; both must come out with exactly one.
TEST(DebugOutput, IsOneLineOnStandardError) {
    for (const char* line : {"data\\sound\\click.ogg not found", "unpacked\n"}) {
        testing::internal::CaptureStderr();
        platform::debugOutput(line);
        const std::string written = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1) << written;
        EXPECT_EQ(written.back(), '\n');
    }
}

} // namespace
