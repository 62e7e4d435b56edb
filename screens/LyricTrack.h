// The karaoke line at the bottom of a sung scene: twelve lines of words, each turning orange as it is
// sung, in a box that shows from 2.4 to 29.8 s and from 32.1 to 49.0 s of the scene.
#pragma once

#include "engine/Font.h"
#include "engine/Surface.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct LyricWord {
    const char* text = ""; // with its punctuation, never a per-cent sign
    float startTime = 0.0f;
};

struct LyricLine {
    explicit LyricLine(int32_t count) : words(static_cast<size_t>(count)), wordCount(count) {}

    std::vector<LyricWord> words;
    int32_t wordCount = 0;
    // The words already sung: always a prefix of the line.
    int32_t sungCount = 0;
};

// Whether the lyric box shows at this scene time. A window is a range, so no step can skip it.
bool lyricBoxShown(float t);

// The box the line is drawn in, cleared and presented whole.
inline constexpr Rect LyricBox = {19, 491, 761, 34};

class LyricTrack {
  public:
    static constexpr int LineCount = 12;
    static constexpr int TextY = 493;

    // The scene's words and times from the table the songs were composed on; scenes outside 0..6 have
    // none.
    explicit LyricTrack(int scene);

    // t: the scene clock before this update's step. Shows or hides the box, sings at most one word.
    void advance(float t);
    // Draws the box when it changed.
    void drawLine(Surface& screen) const;

    const LyricLine& line(int index) const { return lines[static_cast<size_t>(index)]; }
    bool boxHidden() const { return hidden != 0; }
    // The box must be presented; the present clears it.
    uint8_t changed = 0;
    // The line the box shows, -1 while it is blank.
    int32_t shownLine() const { return hidden ? -1 : shown; }
    // The full line and its sung words, joined by single spaces.
    std::string fullText() const;
    std::string sungText() const;

  private:
    std::vector<LyricLine> lines;
    int32_t current = 0;
    int32_t shown = 0;
    uint8_t hidden = 1;
    std::unique_ptr<Font> lyricFont;
    std::unique_ptr<Font> sungFont;
};
