// The sung scenes' lyric table against what the scene screen shows, and the songs' melodies against the
// table: twelve lines of the scene's word counts, every word sung while the lyric box is shown, and a
// note for every syllable that starts as its word turns orange.
#include "app/CutSceneLyrics.h"
#include "tools/assetgen/audio/CutSceneSongs.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string_view>

namespace {

// Checks two sources against each other and against fixed figures: the per-scene word table, and
// the melodies built for the same scenes. The lyric tests fix how many words each line holds, then
// when each word is sung. The melody tests walk the notes and the words side by side, using up one
// note per syllable, so the order of words in the table is also the order of the notes. Both
// halves share the same two time windows, chosen by line number.
constexpr std::array<std::array<int, 12>, 7> wordsPerLine = {{
    {10, 8, 7, 10, 7, 8, 9, 9, 6, 8, 7, 7},
    {8, 9, 7, 8, 9, 8, 9, 8, 10, 10, 9, 9},
    {9, 9, 8, 10, 8, 8, 7, 8, 11, 10, 9, 9},
    {8, 10, 7, 10, 9, 7, 8, 7, 7, 10, 9, 10},
    {8, 7, 8, 6, 10, 9, 10, 9, 10, 10, 9, 8},
    {8, 10, 9, 9, 9, 8, 8, 8, 11, 9, 8, 10},
    {8, 8, 9, 9, 10, 10, 9, 10, 9, 8, 9, 9},
}};

// The first eight lines are sung while the box first shows, the last four while it shows again.
struct Window {
    double from;
    double to;
};
constexpr Window verseWindow = {2.9, 29.0};
constexpr Window chorusWindow = {32.3, 46.7};

Window windowOf(int line) {
    return line < 8 ? verseWindow : chorusWindow;
}

// Note positions are in beats at 72 beats per minute, so beat 3.6 falls at 3.6 * 60 / 72 = 3.0 s.
double seconds(const Note& note) {
    return note.beat * 60.0 / 72.0;
}

TEST(CutSceneLyrics, EverySceneHasTwelveLinesOfItsWordCounts) {
    int total = 0;
    for (size_t scene = 0; scene < cutSceneLyrics.size(); ++scene) {
        std::array<int, 12> counted{};
        int previousLine = 0;
        for (const CutSceneWord& word : cutSceneLyrics[scene]) {
            // These two checks stop the test rather than just report, because the line number
            // indexes the array below. Starting previousLine at 0 also rules out negative lines.
            ASSERT_GE(word.line, previousLine) << "scene " << scene << " \"" << word.text << "\"";
            ASSERT_LT(word.line, cutSceneLines) << "scene " << scene;
            previousLine = word.line;
            ++counted[static_cast<size_t>(word.line)];
        }
        EXPECT_EQ(counted, wordsPerLine[scene]) << "scene " << scene;
        total += static_cast<int>(cutSceneLyrics[scene].size());
    }
    // The sum of all rows of wordsPerLine; the first scene alone gives 96. A changed word count
    // has to be changed in both places.
    EXPECT_EQ(total, 727);
}

TEST(CutSceneLyrics, WordsArePrintableAndSafeAsTheirOwnFormat) {
    for (size_t scene = 0; scene < cutSceneLyrics.size(); ++scene)
        for (const CutSceneWord& word : cutSceneLyrics[scene]) {
            const std::string_view text(word.text);
            EXPECT_FALSE(text.empty()) << "scene " << scene;
            EXPECT_GE(word.syllables, 1) << text;
            for (const char c : text) {
                EXPECT_TRUE(c >= 33 && c <= 126) << "scene " << scene << " \"" << text << "\"";
                // A percent sign would start a conversion if the word itself were passed as a
                // printf format. The range above also shuts out the space, so an entry is one
                // unbroken word.
                EXPECT_NE(c, '%') << text;
            }
        }
}

TEST(CutSceneLyrics, WordsAreSungInTheirWindowsInRisingOrder) {
    for (size_t scene = 0; scene < cutSceneLyrics.size(); ++scene) {
        const auto& words = cutSceneLyrics[scene];
        EXPECT_NEAR(cutSceneWordTime(words.front()), 3.0, 0.1) << "scene " << scene;
        for (size_t i = 0; i < words.size(); ++i) {
            const double t = cutSceneWordTime(words[i]);
            const Window window = windowOf(words[i].line);
            EXPECT_GE(t, window.from) << "scene " << scene << " \"" << words[i].text << "\"";
            EXPECT_LE(t, window.to) << "scene " << scene << " \"" << words[i].text << "\"";
            // Times are compared only within a line; at a line's first word the order rests on the
            // rising line numbers and the windows.
            if (i > 0 && words[i - 1].line == words[i].line) {
                EXPECT_GT(t, cutSceneWordTime(words[i - 1])) << "scene " << scene << " \"" << words[i].text;
            }
        }
        // A new line roughly every 3.3 s.
        for (int line = 1; line < 8; ++line)
            EXPECT_NEAR((cutSceneLineStart(line) - cutSceneLineStart(line - 1)) * cutSceneStepSeconds, 3.3,
                        0.1);
    }
}

TEST(CutSceneSongs, MelodySingsEverySyllableAsItsWordTurnsOrange) {
    for (size_t scene = 0; scene < cutSceneLyrics.size(); ++scene) {
        const std::vector<Note> melody = cutSceneMelody(static_cast<int>(scene));
        int syllables = 0;
        for (const CutSceneWord& word : cutSceneLyrics[scene])
            syllables += word.syllables;
        // Equal totals keep melody[note] in range in the loops below, so a mismatch must end the
        // test here.
        ASSERT_EQ(static_cast<int>(melody.size()), syllables) << "scene " << scene;
        size_t note = 0;
        for (const CutSceneWord& word : cutSceneLyrics[scene]) {
            // Only a word's first note is tied to the word's time. Its further syllables are held
            // by the window and by the end of the note before.
            EXPECT_NEAR(seconds(melody[note]), cutSceneWordTime(word), 1e-4) << word.text;
            for (int k = 0; k < word.syllables; ++k, ++note) {
                const Window window = windowOf(word.line);
                EXPECT_GE(seconds(melody[note]), window.from) << word.text;
                // Held notes may ring into the bar after the line, never past the lyric box.
                EXPECT_LE(seconds(melody[note]) + melody[note].beats * 60.0 / 72.0,
                          word.line < 8 ? 29.8 : 49.0)
                    << word.text;
                if (note > 0) {
                    EXPECT_GE(seconds(melody[note]),
                              seconds(melody[note - 1]) + melody[note - 1].beats * 60.0 / 72.0 - 1e-6)
                        << "the singer never sings two syllables at once: " << word.text;
                }
            }
        }
    }
}

// Low C to the C two octaves above, where the singer's words stay clear.
TEST(CutSceneSongs, MelodyStaysInASingersRange) {
    for (int scene = 0; scene < 7; ++scene)
        for (const Note& note : cutSceneMelody(scene)) {
            EXPECT_GE(note.midi, 48) << "scene " << scene;
            EXPECT_LE(note.midi, 72) << "scene " << scene;
        }
}

} // namespace
