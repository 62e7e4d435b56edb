// A tiny sequencer for the songs: melodies written as text, chord progressions that become pads,
// basses and arpeggios, drum patterns, and a mix that ends either as a seamless loop or as a single
// play followed by silence.
//
// Note text: tokens separated by spaces; "c5", "f#4", "bb3" name pitches (octave 4 holds middle C),
// "d4+f#4+a4" sounds them together, "r" rests, ":1.5" sets the length in beats and "@0.6" the velocity
// (both carry on to the following tokens), "|" marks a bar and is skipped.
// Chord text: "D", "Bm", "Gmaj7", "A7", "Esus4", "C/E" and so on, each with an optional ":beats".
#pragma once

#include "tools/assetgen/audio/Instruments.h"

#include <string_view>
#include <vector>

struct Note {
    double beat;
    double beats;
    double midi;
    double velocity;
};

struct Chord {
    double beat;
    double beats;
    int root;
    int bass;
    std::vector<int> intervals;
};

// Tokens that cannot be read are left out.
std::vector<Note> parseNotes(std::string_view text);
std::vector<Chord> parseChords(std::string_view text, double defaultBeats);

// Close voicing of every chord between lowMidi and highMidi, held for the chord's length.
std::vector<Note> chordPad(const std::vector<Chord>& chords, int lowMidi, int highMidi, double velocity);
// Pattern in note text where the pitch names are degrees: "1" root (or the slash bass), "3" third,
// "5" fifth, "8" octave, "r" rest; it repeats through each chord from octave's C upwards.
std::vector<Note> chordBass(const std::vector<Chord>& chords, std::string_view pattern, int octave);
// Chord tones counted upwards from the root in the given octave ("0" root, "1" the next tone...), same
// text as the bass pattern.
std::vector<Note> chordArpeggio(const std::vector<Chord>& chords, std::string_view pattern, int octave);

std::vector<Note> shifted(std::vector<Note> notes, double beats, double semitones);
std::vector<Note> joined(std::initializer_list<std::vector<Note>> parts);

struct SongMix {
    double secondsPerBeat;
    uint32_t seed;
    Samples dry;
    Samples send;
};

SongMix startSong(double beatsPerMinute, uint32_t seed);
// A finished part goes to the dry mix and, scaled by send, to the hall.
void mixPart(SongMix& mix, const Samples& part, double gain, double send);
// Adds the notes through the instrument with a touch of human timing; send feeds the hall.
void playNotes(SongMix& mix, const std::vector<Note>& notes, Instrument instrument, double gain, double send);
// One character per step of stepBeats: a space or "." is silence, a capital letter an accented hit,
// any other letter a normal one. The pattern repeats from fromBeat until toBeat.
void playDrums(SongMix& mix, std::string_view pattern, double stepBeats, double fromBeat, double toBeat,
               Drum drum, double gain, double send);
// The hall added, the tail folded onto the start so the rewind is seamless, the level set.
Samples finishLoop(SongMix& mix, double loopBeats, double hallSize, double hallGain);
// The hall added, cut at soundSeconds with a fade, followed by silenceSeconds of silence.
Samples finishOnce(SongMix& mix, double soundSeconds, double fadeSeconds, double silenceSeconds,
                   double hallSize, double hallGain);
