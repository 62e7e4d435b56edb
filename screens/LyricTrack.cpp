/*
 * Groups a scene's timed words into lines and plays them against the scene clock. The constructor
 * builds the lines once; after that advance moves through them with two indexes, current for the
 * line being sung and shown for the line on screen. They part when a line is finished and meet
 * again when the next word is sung or the box shows or hides. Each such meeting sets changed,
 * without which drawLine leaves the screen alone.
 */
#include "screens/LyricTrack.h"

#include "app/CutSceneLyrics.h"
#include "engine/Stream.h"

namespace {

struct ShownWindow {
    float from, to;
};
constexpr std::array<ShownWindow, 2> ShownWindows = {{{2.4f, 29.8f}, {32.1f, 49.0f}}};
constexpr int ScreenCentre = 400;

std::unique_ptr<Font> loadLyricFont() {
    Stream stream;
    openStream(stream, "data\\fonts\\kara_font.png", true);
    return Font::load(stream);
}

std::vector<LyricLine> linesOfScene(const int scene) {
    // Counting first lets each line be created at its exact size; a second pass fills it in table
    // order. The table's line numbers must be 0 to 11, as they index these arrays unchecked.
    std::array<int32_t, LyricTrack::LineCount> counts{};
    if (scene < 0 || scene >= static_cast<int>(cutSceneLyrics.size()))
        return std::vector<LyricLine>(LyricTrack::LineCount, LyricLine(0));
    const std::span<const CutSceneWord> words = cutSceneLyrics[static_cast<size_t>(scene)];
    for (const CutSceneWord& word : words)
        ++counts[static_cast<size_t>(word.line)];
    std::vector<LyricLine> lines;
    for (const int32_t count : counts)
        lines.emplace_back(count);
    std::array<size_t, LyricTrack::LineCount> filled{};
    for (const CutSceneWord& word : words) {
        const auto index = static_cast<size_t>(word.line);
        lines[index].words[filled[index]++] = {word.text, cutSceneWordTime(word)};
    }
    return lines;
}

std::string joined(const LyricLine& line, const int32_t count) {
    std::string text;
    for (int32_t i = 0; i < count; ++i) {
        if (i > 0)
            text += ' ';
        text += line.words[static_cast<size_t>(i)].text;
    }
    return text;
}

} // namespace

bool lyricBoxShown(const float t) {
    for (const ShownWindow& window : ShownWindows) {
        if (t >= window.from && t < window.to)
            return true;
    }
    return false;
}

LyricTrack::LyricTrack(const int scene) : lines(linesOfScene(scene)), lyricFont(loadLyricFont()) {
    if (lyricFont)
        sungFont = lyricFont->recoloured(255, 102, 51);
}

void LyricTrack::advance(const float t) {
    const uint8_t hide = lyricBoxShown(t) ? 0 : 1;
    if (hide != hidden) {
        hidden = hide;
        shown = current;
        changed = 1;
    }
    LyricLine& line = lines[static_cast<size_t>(current)];
    // One word per call: with words due at 3.0 and 3.2 and t at 3.5, this call sings the first and
    // the next call the second.
    if (line.sungCount < line.wordCount && t >= line.words[static_cast<size_t>(line.sungCount)].startTime) {
        ++line.sungCount;
        shown = current;
        changed = 1;
    }
    // The finished line stays until the first word of the next is sung.
    if (line.sungCount == line.wordCount && current < LineCount - 1)
        ++current;
}

std::string LyricTrack::fullText() const {
    const LyricLine& line = lines[static_cast<size_t>(shown)];
    return joined(line, line.wordCount);
}

std::string LyricTrack::sungText() const {
    const LyricLine& line = lines[static_cast<size_t>(shown)];
    return joined(line, line.sungCount);
}

void LyricTrack::drawLine(Surface& screen) const {
    if (!changed)
        return;
    Rect box = LyricBox;
    screen.fillRect(&box, 0);
    if (hidden || !lyricFont)
        return;
    const std::string full = fullText();
    // Centred by the full line, so x stays put while words are sung and the sung prefix is drawn
    // over the same words.
    const int x = ScreenCentre - lyricFont->textWidth(full.c_str()) / 2;
    lyricFont->drawText(screen, x, TextY, full.c_str());
    if (sungFont)
        sungFont->drawText(screen, x, TextY, sungText().c_str());
}
