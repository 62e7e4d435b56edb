#include "board/ComponentImageSet.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void check(const bool holds) {
    if (!holds)
        std::abort();
}

// The text files beside the component pictures are plain, not scrambled: the bytes are the file.
std::vector<std::string> linesOf(const uint8_t* data, const size_t size, const int count) {
    std::vector<uint8_t> bytes(data, data + size);
    // fmemopen needs a buffer even for an empty input.
    bytes.reserve(1);
    std::FILE* const file = fmemopen(bytes.data(), bytes.size(), "rb");
    if (!file)
        return {};
    std::vector<std::string> lines = readTextLines(file, count);
    std::fclose(file);
    check(static_cast<int>(lines.size()) <= count);
    for (const std::string& line : lines)
        check(line.size() <= 100 && line.find('\n') == std::string::npos);
    return lines;
}

// A shift moves a centred component by at most the allowed amount, whatever the lines say.
void readAsOffsets(const uint8_t* data, const size_t size) {
    for (const int8_t start : {int8_t{-128}, int8_t{0}, int8_t{25}, int8_t{127}}) {
        ComponentImageSet set;
        set.x = start;
        set.y = start;
        applyOffsetLines(set, linesOf(data, size, 2));
        for (const int moved : {set.x, set.y})
            check(moved - start >= -MaxOffsetShift && moved - start <= MaxOffsetShift);
    }
}

// A channel is either the default or a value its line spells out in decimal.
void readAsColour(const uint8_t* data, const size_t size) {
    const std::vector<std::string> lines = linesOf(data, size, 3);
    ComponentImageSet set;
    applyColourLines(set, lines);
    const uint8_t channels[3] = {set.red, set.green, set.blue};
    for (size_t i = 0; i < 3; ++i) {
        if (channels[i] == 255)
            continue;
        check(i < lines.size() && parseNumberLine(lines[i], 0, 255) == channels[i]);
        check(parseNumberLine(std::to_string(channels[i]), 0, 255) == channels[i]);
    }
}

} // namespace

// A ".off" or ".col" file from outside, read as each; and read to many lines, as a long file would be.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    readAsOffsets(data, size);
    readAsColour(data, size);
    linesOf(data, size, 1000);
    return 0;
}
