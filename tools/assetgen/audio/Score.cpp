/*
 * Turns short music text into timed notes and chords, plays them through instruments and drums,
 * and finishes the result as one buffer of samples. Positions stay in beats until playNotes and
 * playDrums multiply them by secondsPerBeat, so the parsing and chord code knows nothing of tempo.
 * A SongMix carries the song from startSong to finishLoop or finishOnce: each part is added to
 * both its dry and its send buffer, and only the send buffer passes through the reverb. All parts
 * must be in before the finish, which moves the dry buffer out of the mix. The mix also holds a
 * running seed, so the order of the play calls affects the result.
 */
#include "tools/assetgen/audio/Score.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>

namespace {

struct ChordQuality {
    std::string_view suffix;
    std::array<int, 4> intervals;
    // Entries of intervals past this count are padding; chordOf drops them, since a trailing 0
    // would sound the root a second time.
    int count;
};

// Longest suffixes first, so "maj7" is not read as "m".
constexpr std::array<ChordQuality, 12> chordQualities = {{
    {"madd9", {0, 3, 7, 14}, 4},
    {"maj7", {0, 4, 7, 11}, 4},
    {"add9", {0, 4, 7, 14}, 4},
    {"sus4", {0, 5, 7, 0}, 3},
    {"sus2", {0, 2, 7, 0}, 3},
    {"dim", {0, 3, 6, 0}, 3},
    {"m7", {0, 3, 7, 10}, 4},
    {"m6", {0, 3, 7, 9}, 4},
    {"7", {0, 4, 7, 10}, 4},
    {"6", {0, 4, 7, 9}, 4},
    {"m", {0, 3, 7, 0}, 3},
    {"", {0, 4, 7, 0}, 3},
}};

// Semitones above C, indexed by letter from a, so a and b hold the highest values although they
// come first.
constexpr std::array<int, 7> letterSemitones = {9, 11, 0, 2, 4, 5, 7}; // a b c d e f g

// humanTiming is in seconds, so the wobble does not grow at slow tempos; humanVelocity is a
// fraction of the note's own velocity.
constexpr double humanTiming = 0.006;
constexpr double humanVelocity = 0.06;

// The tokens are views into text, so the text must outlive them. Only spaces and newlines
// separate; a run of them yields no empty token.
std::vector<std::string_view> tokensOf(std::string_view text) {
    std::vector<std::string_view> tokens;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\n')) {
            ++i;
        }
        const size_t from = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\n') {
            ++i;
        }
        if (i > from) {
            tokens.push_back(text.substr(from, i - from));
        }
    }
    return tokens;
}

// The whole text must be a number: "5-" or an empty text gives nothing rather than a partial
// value.
std::optional<double> numberOf(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// A letter, sharps or flats, then the octave when withOctave: "c", "f#", "bb3".
std::optional<int> pitchOf(std::string_view text, bool withOctave) {
    if (text.empty() || text[0] < 'a' || text[0] > 'g') {
        return std::nullopt;
    }
    // The first character is always the letter, so the second b of "bb3" is a flat: 11 - 1 = 10,
    // and 12 * (3 + 1) + 10 = 58. Without an octave the result can leave 0..11, as "cb" gives -1,
    // and chordOf wraps it.
    int semitone = letterSemitones[static_cast<size_t>(text[0] - 'a')];
    size_t i = 1;
    while (i < text.size() && (text[i] == '#' || (text[i] == 'b' && (!withOctave || i + 1 < text.size())))) {
        semitone += text[i] == '#' ? 1 : -1;
        ++i;
    }
    if (!withOctave) {
        return i == text.size() ? std::optional<int>(semitone) : std::nullopt;
    }
    const std::optional<double> octave = numberOf(text.substr(i));
    if (!octave) {
        return std::nullopt;
    }
    return 12 * (static_cast<int>(*octave) + 1) + semitone;
}

// Shortens token to what precedes the mark and returns what follows it. An absent mark and a mark
// with nothing after it both return an empty view, so callers treat "D:" like "D".
std::string_view cutAt(std::string_view& token, char mark) {
    const size_t at = token.find(mark);
    if (at == std::string_view::npos) {
        return {};
    }
    const std::string_view rest = token.substr(at + 1);
    token = token.substr(0, at);
    return rest;
}

// Splits one token into its pitch list and the sticky length and velocity it sets.
struct ReadToken {
    std::vector<std::string_view> pitches;
    bool ok = true;
};

ReadToken readToken(std::string_view token, double& beats, double& velocity) {
    ReadToken read;
    const std::string_view loud = cutAt(token, '@');
    const std::string_view length = cutAt(token, ':');
    if (!length.empty()) {
        const std::optional<double> n = numberOf(length);
        // A length must be above zero, because patternThroughChords advances by it and would
        // otherwise never reach the chord's end. A rejected length leaves the previous one in
        // force.
        read.ok = n.has_value() && *n > 0;
        beats = read.ok ? *n : beats;
    }
    if (!loud.empty()) {
        const std::optional<double> v = numberOf(loud);
        read.ok = read.ok && v.has_value();
        velocity = v.value_or(velocity);
    }
    while (!token.empty()) {
        const size_t plus = token.find('+');
        read.pitches.push_back(token.substr(0, plus));
        token = plus == std::string_view::npos ? std::string_view() : token.substr(plus + 1);
    }
    return read;
}

// Reads the root with its accidentals, then the quality, then an optional slash bass. The chord
// comes back with beat and beats at 0 for parseChords to fill in.
std::optional<Chord> chordOf(std::string_view name) {
    const std::string_view slash = cutAt(name, '/');
    size_t rootLength = 1;
    while (rootLength < name.size() && (name[rootLength] == '#' || name[rootLength] == 'b')) {
        ++rootLength;
    }
    std::string root(name.substr(0, rootLength));
    if (!root.empty()) {
        root[0] = static_cast<char>(root[0] - 'A' + 'a');
    }
    // An empty name has to leave here, since taking the suffix from position 1 of an empty view
    // would throw.
    const std::optional<int> rootPitch = pitchOf(root, false);
    if (!rootPitch) {
        return std::nullopt;
    }
    const std::string_view suffix = name.substr(rootLength);
    for (const ChordQuality& q : chordQualities) {
        // The entire suffix has to match, so an unknown quality gives no chord instead of falling
        // back to a plain triad.
        if (q.suffix == suffix) {
            Chord c{0, 0, (*rootPitch + 12) % 12, (*rootPitch + 12) % 12,
                    std::vector<int>(q.intervals.begin(), q.intervals.begin() + q.count)};
            if (!slash.empty()) {
                std::string bass(slash);
                bass[0] = static_cast<char>(bass[0] - 'A' + 'a');
                // A slash bass that cannot be read falls back to the root. "D/F#" gives root 2 and
                // bass 6.
                c.bass = (pitchOf(bass, false).value_or(c.root) + 12) % 12;
            }
            return c;
        }
    }
    return std::nullopt;
}

// Degree names of the bass pattern: which chord tone, and the octave offset.
struct BassDegree {
    std::string_view name;
    int tone; // index into the chord's tones; -1: the slash bass
    int octaves;
};
constexpr std::array<BassDegree, 6> bassDegrees = {{
    {"1", -1, 0},
    {"3", 1, 0},
    {"5", 2, 0},
    {"8", -1, 1},
    {"5-", 2, -1},
    {"3-", 1, -1},
}};

// Returns semitones above the chord's root, not a pitch. For "D/F#", "1" gives (6 - 2 + 12) % 12 =
// 4 and "8" gives 16, so both follow the slash bass. "3" is simply the second chord tone, which in
// a sus4 chord is the fourth.
std::optional<int> bassDegree(std::string_view name, const Chord& chord) {
    for (const BassDegree& d : bassDegrees) {
        if (d.name == name) {
            const int tone = d.tone < 0
                                 ? (chord.bass - chord.root + 12) % 12
                                 : chord.intervals[static_cast<size_t>(d.tone) % chord.intervals.size()];
            return tone + 12 * d.octaves;
        }
    }
    return std::nullopt;
}

// Walks a degree pattern through every chord, cycling the pattern within each chord's length.
template <typename PitchOf>
std::vector<Note> patternThroughChords(const std::vector<Chord>& chords, std::string_view pattern,
                                       PitchOf pitchFor) {
    std::vector<std::string_view> tokens = tokensOf(pattern);
    // Bar marks go before the cycling starts, so that they take up no time in the pattern.
    std::erase(tokens, std::string_view("|"));
    std::vector<Note> notes;
    for (const Chord& chord : chords) {
        // Length and velocity start afresh for each chord, as does the pattern, so a chord sounds
        // the same whatever preceded it.
        double beat = 0, beats = 1, velocity = 0.8;
        // The small tolerance stops rounding in the summed lengths from starting a sliver of a
        // note at the chord's end. The empty check also guards the modulo against zero.
        for (size_t i = 0; beat < chord.beats - 1e-9 && !tokens.empty(); i = (i + 1) % tokens.size()) {
            const ReadToken read = readToken(tokens[i], beats, velocity);
            // The last note is cut at the chord's end: "1:3 5:2" over four beats gives lengths 3
            // and 1.
            const double length = std::min(beats, chord.beats - beat);
            for (const std::string_view name : read.pitches) {
                // A rest needs no case of its own: "r" names no degree, so no note is added while
                // the beat still moves on.
                const std::optional<int> pitch = pitchFor(name, chord);
                if (pitch) {
                    notes.push_back(Note{chord.beat + beat, length, static_cast<double>(*pitch), velocity});
                }
            }
            beat += beats;
        }
    }
    return notes;
}

} // namespace

// A finished part goes to the dry mix and, scaled by send, to the hall.
void mixPart(SongMix& mix, const Samples& part, double gain, double send) {
    mixInto(mix.dry, part, 0, gain);
    mixInto(mix.send, part, 0, gain * send);
}

std::vector<Note> parseNotes(std::string_view text) {
    std::vector<Note> notes;
    double beat = 0, beats = 1, velocity = 0.8;
    for (const std::string_view token : tokensOf(text)) {
        if (token == "|") {
            continue;
        }
        const ReadToken read = readToken(token, beats, velocity);
        for (const std::string_view name : read.pitches) {
            const std::optional<int> pitch = pitchOf(name, true);
            if (pitch && read.ok) {
                notes.push_back(Note{beat, beats, static_cast<double>(*pitch), velocity});
            }
        }
        // Time advances even when nothing was readable, so a bad token leaves a gap and later
        // notes keep their places.
        beat += beats;
    }
    return notes;
}

std::vector<Chord> parseChords(std::string_view text, double defaultBeats) {
    std::vector<Chord> chords;
    double beat = 0;
    for (std::string_view token : tokensOf(text)) {
        if (token == "|") {
            continue;
        }
        const std::string_view length = cutAt(token, ':');
        // Unlike note lengths, a chord's length does not carry over: in "Dm:2 G" the G takes
        // defaultBeats.
        const double beats = length.empty() ? defaultBeats : numberOf(length).value_or(defaultBeats);
        std::optional<Chord> chord = chordOf(token);
        if (chord) {
            chord->beat = beat;
            chord->beats = beats;
            chords.push_back(*chord);
        }
        beat += beats;
    }
    return chords;
}

// Moves each tone by octaves on its own, so the order of the tones may change: D major between 55
// and 70 becomes 62, 66 and 57. If the range is narrower than an octave, highMidi wins and a tone
// may end below lowMidi.
std::vector<Note> chordPad(const std::vector<Chord>& chords, int lowMidi, int highMidi, double velocity) {
    std::vector<Note> notes;
    for (const Chord& chord : chords) {
        for (const int interval : chord.intervals) {
            int pitch = chord.root + interval;
            while (pitch < lowMidi) {
                pitch += 12;
            }
            while (pitch > highMidi) {
                pitch -= 12;
            }
            notes.push_back(Note{chord.beat, chord.beats, static_cast<double>(pitch), velocity});
        }
    }
    return notes;
}

std::vector<Note> chordBass(const std::vector<Chord>& chords, std::string_view pattern, int octave) {
    return patternThroughChords(chords, pattern, [octave](std::string_view name, const Chord& chord) {
        const std::optional<int> degree = bassDegree(name, chord);
        return degree ? std::optional<int>(12 * (octave + 1) + chord.root + *degree) : std::nullopt;
    });
}

std::vector<Note> chordArpeggio(const std::vector<Chord>& chords, std::string_view pattern, int octave) {
    return patternThroughChords(chords, pattern, [octave](std::string_view name, const Chord& chord) {
        const std::optional<double> index = numberOf(name);
        if (!index || *index < 0) {
            return std::optional<int>();
        }
        const size_t i = static_cast<size_t>(*index);
        const size_t count = chord.intervals.size();
        // Indexes past the last tone continue an octave up. On a D triad in octave 3, "4" takes
        // tone 1 one octave higher: 48 + 2 + 4 + 12 = 66.
        return std::optional<int>(12 * (octave + 1) + chord.root + chord.intervals[i % count] +
                                  12 * static_cast<int>(i / count));
    });
}

std::vector<Note> shifted(std::vector<Note> notes, double beats, double semitones) {
    for (Note& n : notes) {
        n.beat += beats;
        n.midi += semitones;
    }
    return notes;
}

// Parts keep their own beats and are not sorted, so a part meant to follow another has to go
// through shifted first.
std::vector<Note> joined(std::initializer_list<std::vector<Note>> parts) {
    std::vector<Note> all;
    for (const std::vector<Note>& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

SongMix startSong(double beatsPerMinute, uint32_t seed) {
    return SongMix{60.0 / beatsPerMinute, seed, {}, {}};
}

void playNotes(SongMix& mix, const std::vector<Note>& notes, Instrument instrument, double gain,
               double send) {
    // Each part takes the next seed, so parts waver differently while the same sequence of calls
    // repeats exactly. Inserting or moving a call changes the wobble of those after it.
    Noise human = seededNoise(mix.seed++);
    Samples part;
    for (const Note& n : notes) {
        // Wobble could place a note on beat 0 before the start of the buffer, hence the floor at
        // zero.
        const double at = std::max(0.0, n.beat * mix.secondsPerBeat + humanTiming * human.next());
        const double velocity = std::clamp(n.velocity * (1.0 + humanVelocity * human.next()), 0.05, 1.0);
        instrument(part, at, n.beats * mix.secondsPerBeat, midiToHz(n.midi), velocity);
    }
    mixPart(mix, part, gain, send);
}

void playDrums(SongMix& mix, std::string_view pattern, double stepBeats, double fromBeat, double toBeat,
               Drum drum, double gain, double send) {
    Noise human = seededNoise(mix.seed++);
    Samples part;
    // Counting up from here gives each hit in the part its own noise seed.
    uint32_t hit = mix.seed * 977u;
    size_t step = 0;
    for (double beat = fromBeat; stepBeats > 0 && beat < toBeat - 1e-9 && !pattern.empty();
         beat += stepBeats, ++step) {
        const char c = pattern[step % pattern.size()];
        // Only these two characters are silent; a "|" would play as a normal hit here, unlike in
        // note text.
        if (c == ' ' || c == '.') {
            continue;
        }
        const double accent = c >= 'A' && c <= 'Z' ? 1.0 : 0.62;
        const double at = std::max(0.0, beat * mix.secondsPerBeat + humanTiming * 0.7 * human.next());
        drum(part, at, std::clamp(accent * (1.0 + humanVelocity * human.next()), 0.05, 1.0), ++hit);
    }
    mixPart(mix, part, gain, send);
}

namespace {

constexpr double hallDamping = 0.35;
constexpr double hallTail = 4.0;
constexpr double songLoudness = 0.1;
constexpr double songPeak = 0.89;

void addHall(SongMix& mix, double hallSize, double hallGain) {
    const Samples wet = reverb(mix.send, hallSize, hallDamping, hallTail);
    mixInto(mix.dry, wet, 0, hallGain);
}

} // namespace

Samples finishLoop(SongMix& mix, double loopBeats, double hallSize, double hallGain) {
    // The hall comes before the fold so that its tail wraps round to the start too. The level is
    // set last, because folding adds samples together.
    addHall(mix, hallSize, hallGain);
    Samples song = std::move(mix.dry);
    foldLoop(song, secondsToSamples(loopBeats * mix.secondsPerBeat));
    normaliseSong(song, songLoudness, songPeak);
    return song;
}

Samples finishOnce(SongMix& mix, double soundSeconds, double fadeSeconds, double silenceSeconds,
                   double hallSize, double hallGain) {
    addHall(mix, hallSize, hallGain);
    Samples song = std::move(mix.dry);
    // Fixes the length before the fade, so the fade ends at soundSeconds whether the mix was
    // longer or shorter.
    song.resize(secondsToSamples(soundSeconds), 0.0f);
    fadeEdges(song, 0.002, fadeSeconds);
    normaliseSong(song, songLoudness, songPeak);
    // The silence is added after levelling, so the level depends on the sounding part alone. With
    // 49.3 and 2.9 seconds the result lasts 52.2.
    song.resize(song.size() + secondsToSamples(silenceSeconds), 0.0f);
    return song;
}
