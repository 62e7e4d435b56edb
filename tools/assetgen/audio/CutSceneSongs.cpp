#include "tools/assetgen/audio/CutSceneSongs.h"

#include "app/CutSceneLyrics.h"
#include "tools/assetgen/audio/Instruments.h"
#include "tools/assetgen/audio/Singing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace {

constexpr double bar = 4.0;
constexpr double stepBeats = 0.25;
// A line's last syllable is held to a sixteenth before the next line.
constexpr int lineEndStep = 15;
constexpr double secondsPerBeat = cutSceneStepSeconds / stepBeats;
// The line is written an octave above where the singer sings it, where a voice's words stay clear.
constexpr int singerOctaveDown = 12;

// The open "ah" the garden's singer keeps for a syllable that could not be sung cleanly. Its harmonics
// lean on the vowel's first two resonances; a breath of air marks the syllable's start.
constexpr std::array<double, 8> singerHarmonics = {1.0, 0.62, 0.5, 0.22, 0.14, 0.12, 0.05, 0.03};

void singer(Samples& out, double at, double duration, double hz, double velocity) {
    const HoldShape shape{singerHarmonics, 0.035, 0.14, 5.2, 16.0, 0.16, 0.8};
    addHold(out, at, duration, hz, 0.26 * velocity, shape);
    addHold(out, at, duration, hz * 1.004, 0.08 * velocity, shape);
    addNoise(out, at, noiseBurst(static_cast<uint32_t>(hz * 11), 0.06, 0.004, 0.02), FilterKind::BandPass,
             2800.0, 1.5, 0.05 * velocity);
}

// What makes one scene's song its own: key, harmony, band and beat. Every song has the same plan: an
// opening bar, the eight verse lines, a bar of the band alone, the four chorus lines and a closing chord.
struct Style {
    int tonic;                  // MIDI pitch the melody centres on
    bool minor;                 // natural minor scale, else major
    std::string_view opening;   // bar 0
    std::string_view verse;     // four bars, sung twice
    std::string_view interlude; // bar 9
    std::string_view chorus;    // bars 10..13
    std::string_view closing;   // the chords after the last line
    Instrument accompaniment;   // the arpeggio
    std::string_view arpeggio;
    Instrument colour; // answers the singer between lines and in the interlude
    Instrument chorusPad;
    std::string_view pulse; // sixteenths of the low drum
    Drum pulseDrum;
    std::string_view shimmer; // sixteenths of the light one
    Drum shimmerDrum;
    uint32_t seed;
};

constexpr std::array<Style, 7> styles = {{
    // The story opens: a hushed wonder in D major.
    {62, false, "Dmaj7", "D Bm G A", "Asus4:2 A:2", "G D/F# Em A", "D:8", harp, "0:0.5 1 2 3 4 3 2 1",
     celesta, strings, "K.......k.......", softKick, "..h...h...h...h.", shaker, 11},
    // The meadow wakes: a lilting G major with plucked strings and marimba.
    {67, false, "G", "G Em C D", "D7", "C D Bm Em", "G:8", pizzicato, "0:0.5 2 1 2 3 2 1 2", marimba, pad,
     "K...k...K...k...", softKick, "hHhHhHhHhHhHhHhH", shaker, 22},
    // Over the lake into the whispering woods: A minor, low and mysterious.
    {69, true, "Am", "Am F C G", "Esus4:2 E:2", "F G Em Am", "Am:8", harp, "0:1 2 4 2", flute, pad,
     "O.......o...o...", lowTom, "......h.......h.", shaker, 33},
    // The woods awake but frost lies ahead: E minor with glass bells.
    {64, true, "Em", "Em C G D", "Bm:2 B:2", "C D Bm Em", "Em:8", harp, "0:0.5 2 4 2 3 2 4 2", glassChime,
     strings, "K.......K.......", softKick, "..h...h...h...h.", shaker, 44},
    // The ice melts and the sky opens: a soaring F major.
    {65, false, "F", "F Dm Bb C", "Gm7:2 C:2", "Bb C Am Dm", "F:8", harp, "0:0.5 1 2 3 4 3 2 1", celesta,
     strings, "K...k.k.K...k...", softKick, "hHhHhHhHhHhHhHhH", shaker, 55},
    // The sunset garden and its Guardian: D minor, drums and brass.
    {62, true, "Dm", "Dm Bb F C", "Asus4:2 A:2", "Bb C A Dm", "D:8", pizzicato, "0:0.5 2 1 2 3 2 1 2", brass,
     strings, "O...o.o.O...o.o.", lowTom, "..t...t...t...t.", tambourine, 66},
    // The garden saved: a bright C major celebration.
    {67, false, "C", "C Am F G", "G7", "F G Em Am", "F:2 G:2 C:8", harp, "0:0.5 1 2 3 4 3 2 1", celesta,
     strings, "K...k...K...k...", softKick, "hthththththththt", shaker, 77},
}};

constexpr std::array<int, 7> majorScale = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> minorScale = {0, 2, 3, 5, 7, 8, 10};

int scalePitch(const Style& style, int degree) {
    const std::array<int, 7>& scale = style.minor ? minorScale : majorScale;
    const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    return style.tonic + 12 * octave + scale[static_cast<size_t>(degree - 7 * octave)];
}

// The chord sounding on the beat, from the whole song's chord list.
const Chord* chordAt(const std::vector<Chord>& chords, double beat) {
    for (const Chord& chord : chords)
        if (beat >= chord.beat - 1e-9 && beat < chord.beat + chord.beats - 1e-9)
            return &chord;
    return chords.empty() ? nullptr : &chords.back();
}

// The nearest pitch to the wanted one that belongs to the chord.
int nearestChordTone(const Chord& chord, int wanted) {
    int best = wanted;
    int distance = 100;
    for (int pitch = wanted - 6; pitch <= wanted + 6; ++pitch) {
        const int pc = ((pitch - chord.root) % 12 + 12) % 12;
        const bool tone =
            pc == 0 || std::find(chord.intervals.begin(), chord.intervals.end(), pc) != chord.intervals.end();
        if (tone && std::abs(pitch - wanted) < distance) {
            distance = std::abs(pitch - wanted);
            best = pitch;
        }
    }
    return best;
}

// The shape of a line within its group of four: it rises, answers, climbs to the peak and comes home.
// Degrees of the scale at the start, the middle and the end of the line.
constexpr std::array<std::array<int, 3>, 4> contours = {{{0, 4, 2}, {2, 5, 1}, {4, 7, 4}, {4, 3, 0}}};

double contourAt(int line, double t) {
    const std::array<int, 3>& c = contours[static_cast<size_t>(line % 4)];
    const double lift = line >= 8 ? 2.0 : 0.0;
    const double a = t < 0.5 ? c[0] : c[1];
    const double b = t < 0.5 ? c[1] : c[2];
    const double u = t < 0.5 ? t * 2 : (t - 0.5) * 2;
    return lift + a + (b - a) * (0.5 - 0.5 * std::cos(u * M_PI));
}

struct Syllable {
    int line;
    int step; // in the line
    int end;  // in the line
};

std::vector<Syllable> syllablesOf(std::span<const CutSceneWord> words) {
    std::vector<Syllable> syllables;
    for (size_t i = 0; i < words.size(); ++i) {
        const CutSceneWord& word = words[i];
        const bool lastOfLine = i + 1 == words.size() || words[i + 1].line != word.line;
        const int end = lastOfLine ? lineEndStep : words[i + 1].step;
        const int span = std::max(1, end - word.step);
        for (int k = 0; k < word.syllables; ++k) {
            const int from = word.step + span * k / word.syllables;
            const int to = word.step + span * (k + 1) / word.syllables;
            syllables.push_back({word.line, from, std::max(to, from + 1)});
        }
    }
    return syllables;
}

std::string wholeSong(const Style& style) {
    std::string text;
    for (const std::string_view part :
         {style.opening, style.verse, style.verse, style.interlude, style.chorus, style.closing}) {
        text.append(part);
        text.push_back(' ');
    }
    return text;
}

// The colour instrument's answer in the gaps: a short figure on the chord after each line.
std::vector<Note> answers(const std::vector<Chord>& chords, const Style& style) {
    std::vector<Note> notes;
    for (int line = 0; line < cutSceneLines; ++line) {
        const double beat = (cutSceneLineStart(line) + lineEndStep) * stepBeats;
        const Chord* chord = chordAt(chords, beat);
        if (!chord)
            continue;
        const int top = nearestChordTone(*chord, scalePitch(style, 7 + (line % 3)));
        notes.push_back({beat - 0.25, 0.25, static_cast<double>(top), 0.5});
        notes.push_back({beat, 0.5, static_cast<double>(nearestChordTone(*chord, top - 3)), 0.45});
    }
    return notes;
}

// The chords that start from the first beat up to (not including) the last.
std::vector<Chord> chordsBetween(const std::vector<Chord>& chords, double from, double to) {
    std::vector<Chord> part;
    for (const Chord& chord : chords)
        if (chord.beat >= from - 1e-9 && chord.beat < to - 1e-9)
            part.push_back(chord);
    return part;
}

} // namespace

std::vector<Note> cutSceneMelody(int scene) {
    const Style& style = styles[static_cast<size_t>(scene)];
    const std::vector<Chord> chords = parseChords(wholeSong(style), bar);
    const std::vector<Syllable> syllables = syllablesOf(cutSceneLyrics[static_cast<size_t>(scene)]);
    std::vector<Note> melody;
    for (size_t i = 0; i < syllables.size(); ++i) {
        const Syllable& s = syllables[i];
        const int start = cutSceneLineStart(s.line) + s.step;
        const double beat = start * stepBeats;
        const double t = std::clamp(s.step / 13.0, 0.0, 1.0);
        const bool last = i + 1 == syllables.size() || syllables[i + 1].line != s.line;
        const int degree = static_cast<int>(std::lround(contourAt(s.line, t)));
        // Strong beats and the held ends of lines rest on the chord.
        const Chord* chord = chordAt(chords, beat);
        const bool resting = chord && (start % 4 == 0 || last);
        int pitch = scalePitch(style, degree);
        if (resting)
            pitch = nearestChordTone(*chord, pitch);
        // A third syllable on one note turns to a neighbour, so the tune keeps moving.
        const size_t n = melody.size();
        if (n >= 2 && pitch - singerOctaveDown == melody[n - 1].midi &&
            pitch - singerOctaveDown == melody[n - 2].midi)
            pitch =
                resting ? nearestChordTone(*chord, pitch + 3) : scalePitch(style, degree + (i % 2 ? 1 : -1));
        const double beats = (s.end - s.step) * stepBeats - (last ? 0.0 : 0.03);
        melody.push_back({beat, beats, static_cast<double>(pitch - singerOctaveDown),
                          last ? 0.75 : (start % 4 == 0 ? 0.9 : 0.78)});
    }
    return melody;
}

CutSceneLead singCutSceneLead(int scene) {
    const std::vector<Note> melody = cutSceneMelody(scene);
    CutSceneLead lead;
    size_t next = 0;
    for (const CutSceneWord& word : cutSceneLyrics[static_cast<size_t>(scene)]) {
        std::vector<SungNote> notes;
        for (int k = 0; k < word.syllables && next < melody.size(); ++k, ++next) {
            const Note& n = melody[next];
            notes.push_back(
                {n.beat * secondsPerBeat, n.beats * secondsPerBeat, midiToHz(n.midi), n.velocity});
        }
        const std::vector<bool> sung = singWord(lead.voice, word.text, notes);
        for (size_t k = 0; k < notes.size(); ++k) {
            if (!sung[k]) {
                singer(lead.voice, notes[k].at, notes[k].seconds, notes[k].hz, notes[k].velocity);
            }
            lead.worded.push_back(sung[k]);
        }
    }
    return lead;
}

Samples renderCutSceneSong(int scene) {
    const Style& style = styles[static_cast<size_t>(scene)];
    const std::string song = wholeSong(style);
    const std::vector<Chord> chords = parseChords(song, bar);
    SongMix mix = startSong(72.0, style.seed);
    const double chorusAt = 10 * bar, endAt = 14 * bar;

    mixPart(mix, singCutSceneLead(scene).voice, 0.85, 0.4);
    // The flute doubles the singer softly, in unison.
    playNotes(mix, cutSceneMelody(scene), flute, 0.18, 0.3);
    playNotes(mix, chordPad(chords, 55, 70, 0.42), pad, 0.45, 0.45);
    playNotes(mix, chordPad(chordsBetween(chords, chorusAt, endAt), 60, 76, 0.4), style.chorusPad, 0.4, 0.4);
    playNotes(mix, chordArpeggio(chordsBetween(chords, 0, endAt), style.arpeggio, 3), style.accompaniment,
              0.24, 0.3);
    playNotes(mix, chordBass(chords, "1:2 5:1 8:1", 2), bass, 0.42, 0.05);
    playNotes(mix, answers(chords, style), style.colour, 0.32, 0.5);
    // In the bar of the band alone the colour instrument runs up its chord.
    playNotes(mix, chordArpeggio(chordsBetween(chords, 9 * bar, chorusAt), "0:0.5 1 2 3 4 5 4 2", 4),
              style.colour, 0.3, 0.5);
    playDrums(mix, style.pulse, stepBeats, bar, endAt, style.pulseDrum, 0.4, 0.05);
    playDrums(mix, style.shimmer, stepBeats, bar, endAt, style.shimmerDrum, 0.18, 0.1);
    playDrums(mix, "C", 4 * bar, chorusAt, endAt + 1, fingerCymbal, 0.3, 0.4);
    // The closing chord rings out before the scene ends, then the song is silent to its end.
    const bool outro = scene == 6;
    const double soundSeconds = outro ? 52.4 : 49.3;
    return finishOnce(mix, soundSeconds, outro ? 2.0 : 2.6, outro ? 3.3 : 2.9, 0.65, 0.9);
}

std::span<const CutSceneSong> cutSceneSongs() {
    static constexpr std::array<CutSceneSong, 7> songs = {{
        {"data\\cutscenes\\intro.ogg", "the sung scene that opens the story", 0},
        {"data\\cutscenes\\cs1.ogg", "the sung scene after the first stage", 1},
        {"data\\cutscenes\\cs2.ogg", "the sung scene after the second stage", 2},
        {"data\\cutscenes\\cs3.ogg", "the sung scene after the third stage", 3},
        {"data\\cutscenes\\cs4.ogg", "the sung scene after the fourth stage", 4},
        {"data\\cutscenes\\cs5.ogg", "the sung scene after the fifth stage", 5},
        {"data\\cutscenes\\outro.ogg", "the sung scene that closes the game", 6},
    }};
    return songs;
}
