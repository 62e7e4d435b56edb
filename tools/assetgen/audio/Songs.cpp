/*
 * Builds ten pieces of game music from text: chord names, note lines and drum strings are laid on
 * a beat timeline and rendered through instruments into one SongMix. The six looping pieces are
 * divided into sections whose start beats must agree with the chord lengths before them, and they
 * close with finishLoop. The four single plays run from beat zero and close with finishOnce. Every
 * piece calls startSong first, since the later calls share its mix, and finishes last, when all
 * the parts are in. The table at the bottom ties each builder to a path.
 */
#include "tools/assetgen/audio/Songs.h"

#include "tools/assetgen/audio/Score.h"

#include <array>
#include <span>

namespace {

// Default chord length in beats for the helpers below. A chord written without ":beats" lasts this
// long, so a piece in another metre has to spell out each chord's length.
constexpr double bar = 4.0;

// The text is parsed as if it began at beat zero and then moved, so a line needs no leading rests.
// With beat 16, a note 1.5 beats into the text sounds at 17.5. The final 0.0 leaves the pitch
// alone.
std::vector<Note> notesAt(double beat, std::string_view text) {
    return shifted(parseNotes(text), beat, 0.0);
}

// The fixed window of MIDI 57 to 72, A below middle C up to the C above it, keeps pads in one
// register whatever the chord's root.
std::vector<Note> padAt(double beat, std::string_view chords, double velocity) {
    return shifted(chordPad(parseChords(chords, bar), 57, 72, velocity), beat, 0.0);
}

// Digits here are scale degrees, so "5" means the fifth. arpeggioAt counts chord tones from zero
// instead, where the fifth of a plain triad is "2"; patterns cannot be swapped between the two.
std::vector<Note> bassAt(double beat, std::string_view chords, std::string_view pattern) {
    return shifted(chordBass(parseChords(chords, bar), pattern, 2), beat, 0.0);
}

std::vector<Note> arpeggioAt(double beat, std::string_view chords, std::string_view pattern, int octave) {
    return shifted(chordArpeggio(parseChords(chords, bar), pattern, octave), beat, 0.0);
}

// Story levels: an unhurried evening tune in D major. Harp and pad open it, the flute sings the tune,
// the bells answer it, the flute comes back with the bells above it, and a quiet close leads back round.
namespace dusk {

// The last two chords share a bar: 4 + 4 + 4 + 2 + 2 makes 16 beats, which is where the verse
// starts.
constexpr std::string_view intro = "Dmaj7 Gmaj7 Dmaj7 Asus4:2 A:2";
constexpr std::string_view verse = "D Bm G A D F#m G A";
constexpr std::string_view answer = "G A F#m Bm G Em Asus4 A";
constexpr std::string_view close = "Gmaj7 Asus4 Gmaj7 Asus4:2 A:2";

constexpr std::string_view introBells = "r:2 f#5:0.5 a5 c#6:1 | b5:2 r:2 | r:2 f#5:0.5 a5 e6:1 | d6:2 c#6:2";
// A length carries on until the next one, so "d5:1 a4" is two one-beat notes and the first bar
// adds up as 1.5 + 0.5 + 1 + 1 = 4. Bar marks are skipped, not enforced: a wrong length moves
// every later note in the line.
constexpr std::string_view tune = "f#5:1.5 e5:0.5 d5:1 a4 | b4:1.5 c#5:0.5 d5:1 f#5 | g5:1.5 f#5:0.5 e5:1 "
                                  "d5:0.5 b4 | c#5:1 e5 a5:2 | a5:1.5 f#5:0.5 d5:1 f#5 | e5:1.5 c#5:0.5 a4:1 "
                                  "c#5 | d5:1 b4:0.5 d5 g5:1 f#5:0.5 e5 | e5:3 r:1";
// The first six bars match tune. The last two climb to b5 and drop the closing rest, so the line
// runs straight into the close.
constexpr std::string_view tuneEnd = "f#5:1.5 e5:0.5 d5:1 a4 | b4:1.5 c#5:0.5 d5:1 f#5 | g5:1.5 f#5:0.5 e5:1 "
                                     "d5:0.5 b4 | c#5:1 e5 a5:2 | a5:1.5 f#5:0.5 d5:1 f#5 | e5:1.5 c#5:0.5 "
                                     "a4:1 c#5 | d5:1 b4:0.5 d5 g5:1 a5:0.5 b5 | a5:2 e5:1 c#5:1";
constexpr std::string_view answerBells =
    "b5:1 d6 b5:0.5 a5 g5:1 | a5:1 c#6 e6:1.5 d6:0.5 | c#6:1 a5 f#5 a5 | "
    "b5:2 d6:1 c#6 | b5:1 g5 d6 b5 | g5:1 b5 e6 d6:0.5 b5 | d6:2 e6:1 d6 | "
    "c#6:3 r:1";
// The length and velocity on the first note carry through the line, giving eight quiet notes of
// one bar each under the bells.
constexpr std::string_view answerFlute = "b4:4@0.55 | c#5 | a4 | b4 | d5 | b4 | d5 | c#5";
constexpr std::string_view closeBells = "r:2 a5:0.5 f#5 e5:1 | r:4 | r:2 b5:0.5 a5 f#5:1 | e5:2 r:2";

Samples make() {
    SongMix mix = startSong(84.0, 101);
    // Each start is the previous one plus that section's chords: eight four-beat chords take the
    // verse from 16 to 48, and so on up to 128. At 84 beats per minute the loop lasts about 91.4
    // seconds. Changing the number of bars in a section means moving every start after it, and
    // end.
    constexpr double verseAt = 16, answerAt = 48, returnAt = 80, closeAt = 112, end = 128;
    // Pad, harp and bass read the same chord strings at the same starts, which keeps them in
    // harmony. A chord swapped in one string changes in all three parts.
    playNotes(mix,
              joined({padAt(0, intro, 0.4), padAt(verseAt, verse, 0.5), padAt(answerAt, answer, 0.5),
                      padAt(returnAt, verse, 0.55), padAt(closeAt, close, 0.4)}),
              pad, 0.5, 0.45);
    // Each pattern fills one four-beat bar, as four one-beat or eight half-beat notes. Tones "3"
    // and "4" lie past the three notes of a triad, so the figure carries on upwards from there.
    playNotes(
        mix,
        joined({arpeggioAt(0, intro, "0:1 2 4 2", 3), arpeggioAt(verseAt, verse, "0:0.5 1 2 3 4 3 2 1", 3),
                arpeggioAt(answerAt, answer, "0:0.5 2 3 2 4 2 3 2", 3),
                arpeggioAt(returnAt, verse, "0:0.5 1 2 3 4 3 2 1", 3),
                arpeggioAt(closeAt, close, "0:1 2 4 2", 3)}),
        harp, 0.22, 0.3);
    playNotes(mix,
              joined({bassAt(0, intro, "1:4@0.6"), bassAt(verseAt, verse, "1:1.5 5:0.5 8:1 5:1"),
                      bassAt(answerAt, answer, "1:2 5:1 1:1"), bassAt(returnAt, verse, "1:1.5 5:0.5 8:1 5:1"),
                      bassAt(closeAt, close, "1:4@0.6")}),
              bass, 0.4, 0.05);
    playNotes(mix,
              joined({notesAt(verseAt, tune), notesAt(answerAt, answerFlute), notesAt(returnAt, tuneEnd)}),
              flute, 0.8, 0.35);
    // On the return the celesta plays the flute's own line twelve semitones higher. The shift
    // moves pitch only, so its beat argument stays 0.
    playNotes(mix,
              joined({notesAt(0, introBells), notesAt(answerAt, answerBells),
                      shifted(notesAt(returnAt, tuneEnd), 0, 12), notesAt(closeAt, closeBells)}),
              celesta, 0.45, 0.5);
    // Eight steps of half a beat make one bar. The accented "K" falls on the downbeat and the
    // softer "k" at step 3, which is 1.5 beats in.
    playDrums(mix, "K..k....", 0.5, verseAt, closeAt, softKick, 0.5, 0.05);
    playDrums(mix, "hHhHhHhH", 0.5, verseAt, closeAt, shaker, 0.22, 0.1);
    playDrums(mix, "....R...", 0.5, verseAt, closeAt, rimClick, 0.3, 0.15);
    playDrums(mix, "..t...t.", 0.5, answerAt, returnAt, tambourine, 0.25, 0.15);
    // With a 64-beat step this one-character pattern strikes twice, at beats 0 and 64.
    playDrums(mix, "C", 64.0, 0, end, fingerCymbal, 0.3, 0.4);
    // end has to be the full beat count of the form, because sound ringing past it is folded onto
    // the start. A smaller value would lay the closing bars over the intro.
    return finishLoop(mix, end, 0.6, 0.9);
}

} // namespace dusk

// Level 7 and duels: a brisk contest in A minor over a plucked ostinato and toms.
namespace contest {

constexpr std::string_view intro = "Am F G E";
constexpr std::string_view verse = "Am F G Em Am F E E7";
constexpr std::string_view middle = "Dm Am F E Dm Am F E";
constexpr std::string_view bridge = "F G Em Am F G E E";

constexpr std::string_view tune = "e5:1 a5 c6:0.5 b5 a5:1 | c6:1.5 a5:0.5 f5:1 a5 | b5:1 g5:0.5 a5 b5:1 d6 | "
                                  "e6:2 b5:1 g5 | a5:1 c6 e6 d6:0.5 c6 | f5:0.5 a5 c6:1 a5 f5 | "
                                  "g#5:1 b5 e6 d6 | e6:3 r:1";
constexpr std::string_view middleLine = "d5:2 f5:1 a5 | e5:2 c5:1 a4 | f5:2 a5:1 c6 | b5:2 g#5 | "
                                        "a5:2 f5:1 d5 | c5:2 e5:1 a5 | c6:2 a5:1 f5 | e5:2 g#5:1 b5";
constexpr std::string_view bridgeLine =
    "a5:1.5 g5:0.5 f5:1 c6 | b5:1.5 a5:0.5 g5:1 d6 | e6:1.5 d6:0.5 b5:1 g5 | "
    "a5:3 r:1 | c6:1 a5 f5 a5 | d6:1 b5 g5 b5 | e6:1 b5 g#5 b5 | e6:2 d6:1 b5";

Samples make() {
    SongMix mix = startSong(112.0, 202);
    // Four bars of intro, four sections of eight bars and four bars of outro: 16 + 4 x 32 + 16 =
    // 160 beats, about 85.7 seconds at this tempo.
    constexpr double verseAt = 16, middleAt = 48, bridgeAt = 80, returnAt = 112, outroAt = 144, end = 160;
    const std::string_view ostinato = "0:0.5 2 1 2 3 2 1 2";
    playNotes(mix,
              joined({arpeggioAt(0, intro, ostinato, 3), arpeggioAt(verseAt, verse, ostinato, 3),
                      arpeggioAt(middleAt, middle, ostinato, 3), arpeggioAt(bridgeAt, bridge, ostinato, 3),
                      arpeggioAt(returnAt, verse, ostinato, 3), arpeggioAt(outroAt, intro, ostinato, 3)}),
              pizzicato, 0.32, 0.2);
    // The beats add up as 1 + 0.5 + 0.5 + 1 + 0.5 + 0.5 = 4. The second "1" takes its half beat
    // from the rest before it, so it lands off the beat, at 1.5.
    const std::string_view drive = "1:1 r:0.5 1 5:1 8:0.5 5";
    playNotes(mix,
              joined({bassAt(0, intro, "1:2 5:2"), bassAt(verseAt, verse, drive),
                      bassAt(middleAt, middle, drive), bassAt(bridgeAt, bridge, drive),
                      bassAt(returnAt, verse, drive), bassAt(outroAt, intro, "1:2 5:2")}),
              bass, 0.75, 0.05);
    // Strings wait for the middle section, so the first verse is left to the plucked parts, and
    // the return sounds fuller than that verse on the same chords.
    playNotes(
        mix,
        joined({padAt(middleAt, middle, 0.45), padAt(bridgeAt, bridge, 0.55), padAt(returnAt, verse, 0.4)}),
        strings, 0.5, 0.35);
    playNotes(mix, joined({notesAt(verseAt, tune), notesAt(returnAt, tune)}), marimba, 0.7, 0.25);
    // The flute has its own line in the middle, then joins the marimba's tune an octave lower on
    // the return.
    playNotes(mix, joined({notesAt(middleAt, middleLine), shifted(notesAt(returnAt, tune), 0, -12)}), flute,
              0.7, 0.35);
    playNotes(mix, notesAt(bridgeAt, bridgeLine), brass, 0.45, 0.35);
    // The tom runs the whole length while the rest of the percussion stops at the outro. Intro and
    // outro use the same chords, ostinato and bass pattern, so the jump from beat 160 back to 0
    // joins like with like.
    playDrums(mix, "O...o.o.", 0.5, 0, end, lowTom, 0.45, 0.15);
    playDrums(mix, "K...K...", 0.5, verseAt, outroAt, softKick, 0.45, 0.05);
    playDrums(mix, "hHhHhHhH", 0.5, verseAt, outroAt, shaker, 0.25, 0.1);
    playDrums(mix, "..R...R.", 0.5, verseAt, outroAt, rimClick, 0.25, 0.15);
    playDrums(mix, "..t...t.", 0.5, bridgeAt, returnAt, tambourine, 0.3, 0.15);
    return finishLoop(mix, end, 0.55, 0.8);
}

} // namespace contest

// A song's form: the beat each section starts on and its chords.
struct Section {
    // Counted in beats from the start of the song. It should equal the previous section's start
    // plus the length of its chords; throughForm takes it as given, so a wrong value leaves a gap
    // or an overlap.
    double at;
    std::string_view chords;
};

// One part played through every section of the form.
template <typename Part>
std::vector<Note> throughForm(std::span<const Section> form, Part part) {
    // part is called once per section with its start beat and chords, and must return notes
    // already placed on the song's timeline, as padAt, bassAt and arpeggioAt do. Results are
    // appended in form order; an empty form gives an empty list.
    std::vector<Note> notes;
    for (const Section& section : form) {
        std::vector<Note> more = part(section.at, section.chords);
        notes.insert(notes.end(), more.begin(), more.end());
    }
    return notes;
}

// The main menu: a gentle garden-gate waltz in G major, celesta and flute over harp and strings.
namespace welcome {

// Every chord carries ":3" because the helpers default to four beats. One missing suffix would
// push the rest of the section a beat late against the tune.
constexpr std::string_view verse = "G:3 D/F#:3 Em:3 Bm:3 C:3 G/B:3 Am:3 D:3";
constexpr std::string_view turn = "Em:3 C:3 G:3 D:3 Am:3 Em:3 C:3 D7:3";
// Eight three-beat bars make 24 beats, so the starts step 12, 36, 60, 84, 108. The four-bar intro
// and close add 12 each, for 120 beats or 75 seconds.
constexpr double verseAt = 12, turnAt = 36, returnAt = 60, secondTurnAt = 84, closeAt = 108, end = 120;
constexpr std::array<Section, 6> form = {{{0, "G:3 Em:3 C:3 D:3"},
                                          {verseAt, verse},
                                          {turnAt, turn},
                                          {returnAt, verse},
                                          {secondTurnAt, turn},
                                          {closeAt, "C:3 G:3 Am:3 D:3"}}};

constexpr std::string_view tune =
    "d5:1 g5 b5 | a5:2 f#5:1 | e5:1 g5 b5 | d6:2 b5:1 | e5:1 g5 c6 | b5:2 d5:1 | c5:1 e5 a5 | f#5:3";
constexpr std::string_view tuneEnd =
    "d5:1 g5 b5 | a5:2 f#5:1 | e5:1 g5 b5 | d6:2 b5:1 | e5:1 g5 c6 | b5:2 d5:1 | a5:1 c6 e6 | d6:2 c6:1";
constexpr std::string_view turnLine =
    "b5:2 g5:1 | e5:2 g5:1 | d5:1.5 e5:0.5 g5:1 | a5:3 | c6:2 a5:1 | g5:2 e5:1 | e5:1 g5 c6 | a5:2 f#5:1";
constexpr std::string_view closeLine = "e5:3@0.6 | d5:3 | c5:3 | d5:1.5 f#5:1.5";
constexpr std::string_view introBells = "r:1 b5:1 d6 | r:1 g5:1 b5 | r:1 e5:1 g5 | a5:3";

Samples make() {
    SongMix mix = startSong(96.0, 707);
    playNotes(mix,
              throughForm(form, [](double at, std::string_view chords) { return padAt(at, chords, 0.45); }),
              strings, 0.45, 0.45);
    // Six half-beat notes fill one three-beat bar, so the figure comes round exactly once per
    // chord.
    playNotes(mix,
              throughForm(form,
                          [](double at, std::string_view chords) {
                              return arpeggioAt(at, chords, "0:0.5 1 2 3 2 1", 3);
                          }),
              harp, 0.25, 0.3);
    // The two-beat rest is part of the pattern: without it the one-beat root would repeat on every
    // beat of the bar instead of marking only the first.
    playNotes(
        mix,
        throughForm(form, [](double at, std::string_view chords) { return bassAt(at, chords, "1:1 r:2"); }),
        bass, 0.45, 0.05);
    // The celesta takes the tune first, meets the flute in unison on the return, and then plays
    // the second turn alone an octave up. The flute had that same line in the first turn.
    playNotes(mix,
              joined({notesAt(0, introBells), notesAt(verseAt, tune), notesAt(returnAt, tuneEnd),
                      shifted(notesAt(secondTurnAt, turnLine), 0, 12)}),
              celesta, 0.55, 0.5);
    playNotes(mix,
              joined({notesAt(turnAt, turnLine), notesAt(returnAt, tuneEnd), notesAt(closeAt, closeLine)}),
              flute, 0.6, 0.4);
    // The pattern has six steps, not eight, to match the three-beat bar. Its hits fall on the
    // second and third beats and leave the first to the bass.
    playDrums(mix, "..h.h.", 0.5, verseAt, closeAt, shaker, 0.16, 0.1);
    playDrums(mix, "C", 24.0, 0, end, fingerCymbal, 0.25, 0.45);
    return finishLoop(mix, end, 0.65, 0.9);
}

} // namespace welcome

// The journey map: a walking song in F major, the road under the feet in bass and brushes.
namespace road {

constexpr std::string_view verse = "F C Dm Am Bb F Gm C";
constexpr double verseAt = 16, riseAt = 48, returnAt = 80, closeAt = 112, end = 128;
// Intro and close are four bars and the middle sections eight, giving 16 + 32 + 32 + 32 + 16 = 128
// beats, or 76.8 seconds at 100 beats per minute.
constexpr std::array<Section, 5> form = {{{0, "F C/E Dm Bb"},
                                          {verseAt, verse},
                                          {riseAt, "Bb C Am Dm Gm Bb C C"},
                                          {returnAt, verse},
                                          {closeAt, "Bb C F F"}}};

constexpr std::string_view tune = "c5:1 f5 a5:1.5 g5:0.5 | g5:1 e5 c5:2 | d5:1 f5 a5 d6 | c6:2 a5:2 | "
                                  "bb5:1 a5 g5 f5 | a5:1.5 g5:0.5 f5:2 | g5:1 bb5 d6 bb5 | c6:3 r:1";
constexpr std::string_view riseLine =
    "d6:1.5 c6:0.5 bb5:2 | c6:1.5 bb5:0.5 g5:2 | a5:1 c6 e6 c6 | d6:2 a5:2 | "
    "bb5:1 a5 g5 d5 | f5:2 d5:2 | e5:1 g5 c6 e6 | e6:2 c6:2";
constexpr std::string_view closeLine = "f5:2 a5:2 | g5:2 e5:2 | f5:4 | r:4";

Samples make() {
    SongMix mix = startSong(100.0, 808);
    playNotes(mix,
              throughForm(form, [](double at, std::string_view chords) { return padAt(at, chords, 0.42); }),
              pad, 0.45, 0.4);
    playNotes(mix,
              throughForm(form,
                          [](double at, std::string_view chords) {
                              // The outer sections get a slower bass of two notes a bar. Comparing
                              // doubles with == is exact here because at comes unchanged from the
                              // form, which is built from the same constants.
                              return bassAt(at, chords, at == 0 || at == closeAt ? "1:2 5:2" : "1:1 5 8 5");
                          }),
              bass, 0.6, 0.05);
    playNotes(mix,
              throughForm(form,
                          [](double at, std::string_view chords) {
                              return arpeggioAt(at, chords, "0:0.5 2 1 2 3 2 1 2", 4);
                          }),
              pizzicato, 0.22, 0.2);
    // The melody passes from flute to ocarina to marimba, one section each, and returns to the
    // flute for the close. The celesta shadows the marimba an octave higher at a low gain.
    playNotes(mix, joined({notesAt(verseAt, tune), notesAt(closeAt, closeLine)}), flute, 0.75, 0.35);
    playNotes(mix, notesAt(riseAt, riseLine), ocarina, 0.65, 0.35);
    playNotes(mix, notesAt(returnAt, tune), marimba, 0.6, 0.25);
    playNotes(mix, shifted(notesAt(returnAt, tune), 0, 12), celesta, 0.25, 0.5);
    playDrums(mix, "K...K...", 0.5, verseAt, closeAt, softKick, 0.4, 0.05);
    playDrums(mix, "..S...S.", 0.5, verseAt, closeAt, brushSnare, 0.3, 0.15);
    playDrums(mix, "hhHhhhHh", 0.5, verseAt, closeAt, shaker, 0.2, 0.1);
    // Hits fall at 0, 32, 64 and 96. Apart from the first, these are the midpoints of the
    // eight-bar sections, not their starts.
    playDrums(mix, "C", 32.0, 0, end, fingerCymbal, 0.25, 0.4);
    return finishLoop(mix, end, 0.55, 0.85);
}

} // namespace road

// The bonus maze: a tiptoeing chase in E dorian, marimba and glass over toms, quick and a little sly.
namespace maze {

constexpr std::string_view verse = "Em A Em A C D Em Em";
constexpr std::string_view chase = "C D Bm Em C D B7 B7";
// There is no closing section. The loop ends on the two B7 bars of the second chase, whose pull
// towards E minor is answered by the Em that opens the form.
constexpr double verseAt = 16, chaseAt = 48, returnAt = 80, secondChaseAt = 112, end = 144;
constexpr std::array<Section, 5> form = {
    {{0, "Em A Em A"}, {verseAt, verse}, {chaseAt, chase}, {returnAt, verse}, {secondChaseAt, chase}}};

// A bare "r" takes the carried length too, so the first bar is four half-beat slots, the last one
// silent, and then two one-beat notes.
constexpr std::string_view tune = "e5:0.5 g5 b5 r e6:1 b5 | c#6:0.5 b5 a5 r e5:1 c#5 | "
                                  "g5:0.5 a5 b5 d6 e6:1 d6:0.5 b5 | a5:2 r:2 | g5:0.5 e5 c5 e5 g5:1 c6 | "
                                  "a5:0.5 f#5 d5 f#5 a5:1 d6 | b5:0.5 a5 g5 f#5 e5:1 b4 | e5:3 r:1";
constexpr std::string_view chaseLine =
    "e5:2 g5:2 | f#5:2 a5:2 | b5:3 a5:1 | g5:4 | e5:2 c6:2 | a5:2 f#5:2 | d#5:2 f#5:2 | a5:2 b5:2";

Samples make() {
    SongMix mix = startSong(126.0, 909);
    playNotes(mix,
              throughForm(form,
                          [](double at, std::string_view chords) {
                              return arpeggioAt(at, chords, "0:0.5 1 2 1 3 2 1 2", 3);
                          }),
              marimba, 0.35, 0.2);
    playNotes(mix,
              throughForm(form,
                          [](double at, std::string_view chords) {
                              // The intro has a single one-beat root per bar. The later pattern
                              // places half-beat notes between half-beat rests, and its eight
                              // slots again fill four beats.
                              return bassAt(at, chords, at == 0 ? "1:1 r:3" : "1:0.5 r 1 r 5:0.5 r 8 5");
                          }),
              bass, 0.6, 0.05);
    playNotes(mix, joined({padAt(chaseAt, chase, 0.4), padAt(secondChaseAt, chase, 0.45)}), strings, 0.4,
              0.4);
    playNotes(mix, joined({notesAt(verseAt, tune), notesAt(returnAt, tune)}), glassChime, 0.5, 0.4);
    playNotes(mix, shifted(notesAt(returnAt, tune), 0, -12), pizzicato, 0.4, 0.2);
    playNotes(mix, joined({notesAt(chaseAt, chaseLine), notesAt(secondChaseAt, chaseLine)}), flute, 0.65,
              0.35);
    playDrums(mix, "O..o..o.", 0.5, 0, end, lowTom, 0.4, 0.15);
    playDrums(mix, "..R...R.", 0.5, verseAt, end, rimClick, 0.25, 0.15);
    playDrums(mix, "hHhHhHhH", 0.5, verseAt, end, shaker, 0.18, 0.1);
    // 32 beats is the length of one chase. The second pass therefore stops at 144, exactly on end.
    for (const double from : {chaseAt, secondChaseAt})
        playDrums(mix, "..t...t.", 0.5, from, from + 32, tambourine, 0.25, 0.15);
    return finishLoop(mix, end, 0.5, 0.8);
}

} // namespace maze

// The duel set-up and the tutorial: a poised little piece in A minor for weighing a move, marimba and
// harp turning under a flute, the answer in bells, ending on E so it leans back into its start.
namespace study {

constexpr std::string_view verse = "Am F C G Am F E E";
constexpr std::string_view answer = "Dm Am F G Dm Am E E";
// Two bars of intro and two sections of eight bars: 8 + 32 + 32 = 72 beats, close to 47 seconds at
// this tempo.
constexpr double verseAt = 8, answerAt = 40, end = 72;
constexpr std::array<Section, 3> form = {{{0, "Am Em"}, {verseAt, verse}, {answerAt, answer}}};

constexpr std::string_view tune = "e5:1 a5 c6 b5 | a5:2 f5:1 a5 | g5:1 e5 c5 e5 | d5:2 g5:2 | "
                                  "e5:1 a5 c6 e6 | d6:1.5 c6:0.5 a5:2 | b5:1 g#5 e5 g#5 | b5:3 r:1";
constexpr std::string_view answerLine = "f5:1.5 e5:0.5 d5:2 | e5:1 a5 c6:2 | a5:1 c6 f6 e6 | d6:2 b5:2 | "
                                        "a5:1 f5 d5 f5 | e5:2 c5:2 | b4:1 e5 g#5 b5 | e6:3 r:1";

Samples make() {
    SongMix mix = startSong(92.0, 1010);
    playNotes(mix,
              throughForm(form, [](double at, std::string_view chords) { return padAt(at, chords, 0.4); }),
              strings, 0.4, 0.45);
    playNotes(mix,
              throughForm(form,
                          [](double at, std::string_view chords) {
                              return arpeggioAt(at, chords, "0:0.5 1 2 1 3 2 1 2", 3);
                          }),
              harp, 0.25, 0.3);
    playNotes(
        mix,
        throughForm(form, [](double at, std::string_view chords) { return bassAt(at, chords, "1:1 r 5 r"); }),
        bass, 0.5, 0.05);
    playNotes(mix, notesAt(verseAt, tune), flute, 0.65, 0.4);
    playNotes(mix, notesAt(answerAt, answerLine), marimba, 0.6, 0.25);
    playNotes(mix, shifted(notesAt(answerAt, answerLine), 0, 12), celesta, 0.25, 0.5);
    playDrums(mix, "..R...R.", 0.5, verseAt, end, rimClick, 0.22, 0.15);
    playDrums(mix, "h.h.h.h.", 0.5, verseAt, end, shaker, 0.14, 0.1);
    // Counting starts at verseAt, so the 32-beat step puts one hit on each section start, at 8 and
    // 40.
    playDrums(mix, "C", 32.0, verseAt, end, fingerCymbal, 0.22, 0.4);
    return finishLoop(mix, end, 0.55, 0.85);
}

} // namespace study

// A level or duel won: a bright rising fanfare in C major.
Samples win() {
    // The parts below are separate lines that all start at beat zero, so their leading rests must
    // agree. The fanfare's last chord arrives at beat 6 in each of the parts that play it, about
    // 2.7 seconds in.
    SongMix mix = startSong(132.0, 303);
    playNotes(mix, parseNotes("c5:0.5 e5 g5 c6 | r:2"), harp, 0.6, 0.3);
    playNotes(mix, parseNotes("c5:0.5 e5 g5 c6 | e6:2 | r:2 | g6:4"), celesta, 0.55, 0.45);
    playNotes(mix, parseNotes("r:2 | e5:1 g5 | a5 b5 | c6:4"), brass, 0.55, 0.3);
    playNotes(mix, parseNotes("r:2 | c4+e4+g4:2 | f4+a4+c5:1 g4+b4+d5:1 | e4+g4+c5:4"), brass, 0.3, 0.3);
    playNotes(mix, parseNotes("r:2 | c3:2 | f2:1 g2 | c3:4"), bass, 0.7, 0.05);
    playNotes(mix, parseNotes("r:2 | c2:2 | r:2 | c2:4"), timpani, 0.55, 0.2);
    playNotes(mix, parseNotes("r:6 | c7:0.25 g6 e6 c6 g6 e7 c7 g6"), glassChime, 0.3, 0.5);
    // The window is shorter than the four-beat step, so the pattern gives exactly one hit, at beat
    // 6.
    playDrums(mix, "C", 4.0, 6.0, 7.0, fingerCymbal, 0.35, 0.4);
    // The written notes end at beat 10, about 4.5 seconds in. Cutting at 5.3 leaves the hall some
    // time to ring, and the added silence brings the file to 5.7 seconds.
    return finishOnce(mix, 5.3, 1.2, 0.4, 0.6, 0.9);
}

// A level lost: a wistful falling line, kind rather than harsh.
Samples loose() {
    SongMix mix = startSong(100.0, 404);
    // Six one-beat chords and a final two-beat one make the melody's 8 beats. The lengths are
    // explicit because the default would stretch each chord to a whole bar.
    const std::string_view chords = "Am:1 G:1 F:1 E:1 Dm:1 E:1 Am:2";
    playNotes(mix, parseNotes("e5:1 d5 c5 b4 | a4 g#4 a4:2"), flute, 0.8, 0.4);
    playNotes(mix, arpeggioAt(0, chords, "0:0.5 2", 3), harp, 0.45, 0.3);
    playNotes(mix, padAt(0, chords, 0.45), pad, 0.5, 0.45);
    playNotes(mix, bassAt(0, chords, "1:1"), bass, 0.6, 0.05);
    playNotes(mix, parseNotes("r:6 a5:2@0.4"), celesta, 0.5, 0.5);
    return finishOnce(mix, 5.2, 1.0, 0.4, 0.6, 0.9);
}

// The promotion ceremony: trumpets over timpani, then a harp sweep into the last chord.
Samples promote() {
    SongMix mix = startSong(112.0, 505);
    // The opening triplet is written 0.333 + 0.333 + 0.334 so that it adds up to exactly one beat
    // and the notes after it stay on the grid.
    playNotes(mix,
              parseNotes("a4:0.333 a4 a4:0.334 d5:1.5 f#5:0.5 a5:1 | g5:1 f#5:0.5 e5 f#5:1 d5 | e5:1 f#5:0.5 "
                         "g5 a5:1 b5:0.5 c#6 | d6:3 r:1"),
              brass, 0.6, 0.3);
    playNotes(
        mix,
        parseNotes("r:1 d4:1.5 d4:0.5 f#4:1 | b4:1 a4:0.5 g4 a4:1 f#4 | g4:1 a4:0.5 b4 c#5:1 e5:0.5 e5 | "
                   "f#5:3 r:1"),
        brass, 0.4, 0.3);
    // The outer D chords take the four-beat default and the inner ones two beats each, 4 + 2 + 2 +
    // 2 + 2 + 4 = 16. The bass below must use the same string.
    playNotes(mix, padAt(0, "D G:2 D:2 Em:2 A:2 D", 0.5), strings, 0.45, 0.4);
    playNotes(mix, bassAt(0, "D G:2 D:2 Em:2 A:2 D", "1:1 5 8 5"), bass, 0.6, 0.05);
    playNotes(mix, parseNotes("r:1 d2:3 | g2:2 d2 | e2:2 a1 | d2:0.25 d2 d2 d2 d2:3"), timpani, 0.5, 0.2);
    // Sixteen notes of a sixteenth of a beat fill the beat from 12 to 13, and the celesta enters
    // as the sweep arrives.
    playNotes(mix, parseNotes("r:12 d4:0.0625 e4 f#4 g4 a4 b4 c#5 d5 e5 f#5 g5 a5 b5 c#6 d6 e6"), harp, 0.45,
              0.4);
    playNotes(mix, parseNotes("r:13 d6:3 | f#6:3"), celesta, 0.35, 0.5);
    playDrums(mix, "C", 4.0, 12.0, 13.0, fingerCymbal, 0.45, 0.4);
    return finishOnce(mix, 9.4, 1.2, 0.4, 0.6, 0.9);
}

// The reward panel and the logo: a sparkle of harp and bells that has faded before the logo ends.
Samples reward() {
    SongMix mix = startSong(90.0, 606);
    const std::string_view chords = "G:2 Em:1 C:1 D:2 G:2";
    // Sixteen notes of 0.09375 beats last 1.5 beats, so the sweep hands over to the celesta, whose
    // first note follows a rest of that length.
    playNotes(mix, parseNotes("g3:0.09375 a3 b3 c4 d4 e4 f#4 g4 a4 b4 c5 d5 e5 f#5 g5 a5"), harp, 0.45, 0.4);
    playNotes(mix, parseNotes("r:1.5 d5:0.5 | g5:0.5 b5 e6 c6 | a5 d6 f#6:1 | g6:2"), celesta, 0.6, 0.5);
    playNotes(mix, parseNotes("r:6 g6:2"), glassChime, 0.45, 0.5);
    playNotes(mix, padAt(0, chords, 0.5), pad, 0.5, 0.45);
    playNotes(mix, bassAt(0, chords, "1:1 5"), bass, 0.55, 0.05);
    playDrums(mix, "C", 4.0, 6.0, 7.0, fingerCymbal, 0.3, 0.4);
    return finishOnce(mix, 6.0, 1.2, 0.5, 0.6, 0.9);
}

// The array size is written out: an extra row will not compile until it is raised, while a missing
// row would leave an empty entry with a null make. No field marks looping; that depends on which
// finishing call the builder makes.
constexpr std::array<SongDefinition, 10> songs = {{
    {"data\\music\\game.ogg", "story levels and free play", dusk::make},
    {"data\\music\\duel.ogg", "the Guardian's level and duels", contest::make},
    {"data\\music\\win.ogg", "a level or duel is won", win},
    {"data\\music\\loose.ogg", "a level is lost", loose},
    {"data\\music\\promote.ogg", "the promotion ceremony", promote},
    {"data\\music\\reward.ogg", "the reward panel and the logo", reward},
    {"data\\music\\menu.ogg", "the main menu", welcome::make},
    {"data\\music\\nav.ogg", "the journey map and the study", road::make},
    {"data\\music\\bonus.ogg", "the bonus maze", maze::make},
    {"data\\music\\duel_setup_loop.ogg", "the duel set-up and the tutorial", study::make},
}};

} // namespace

// The span points at a constant array with static lifetime, so callers may keep it.
std::span<const SongDefinition> songDefinitions() {
    return songs;
}
