// The garden's singer: a word spoken by espeak-ng on one even pitch, cut into its syllables, and each
// syllable tuned to its note and stretched to its length by librubberband with the voice's formants kept.
#pragma once

#include "tools/assetgen/audio/Synth.h"

#include <span>
#include <string_view>
#include <vector>

struct SungNote {
    double at;      // seconds from the start of the buffer; the syllable's vowel starts here
    double seconds; // how long the vowel (and the consonants after it) last
    double hz;
    double velocity;
};

// Sings the word on its notes, one note per syllable, into out. A note whose syllable could not be cut
// or tuned cleanly is left silent; the answer says, note by note, which were sung.
std::vector<bool> singWord(Samples& out, std::string_view word, std::span<const SungNote> notes);
