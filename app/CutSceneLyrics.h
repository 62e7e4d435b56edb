// The words of the seven sung cut-scenes and when each is sung. The scene colours a word as its first
// syllable is sung, and the content generator writes each song's melody on the same grid, one note per
// syllable, so the two cannot drift apart.
#pragma once

#include <array>
#include <span>

struct CutSceneWord {
    const char* text; // as shown, with its punctuation
    int line;         // 0..11
    int step;         // sixteenth of the line on which its first syllable is sung
    // Does not influence when the word changes colour, since cutSceneWordTime leaves it out. It
    // does limit the spacing: in these tables the next word of a line starts at least this many
    // steps later, so that each syllable can have a step of its own. "lanterns" on step 2 with two
    // syllables is followed by "dim" on step 4.
    int syllables;
};

// The songs keep one tempo, 72 beats a minute, on a grid of sixteenths.
inline constexpr double cutSceneStepSeconds = 60.0 / 72.0 / 4.0;
inline constexpr int cutSceneLines = 12;
// A line takes one bar and starts an eighth before it: lines 0..7 in bars 1..8, then an instrumental bar,
// then lines 8..11 in bars 10..13.
inline constexpr int cutSceneLineSteps = 16;
constexpr int cutSceneLineStart(int line) {
    return cutSceneLineSteps * (line + (line >= 8 ? 2 : 1)) - 2;
}
// The scene time at which the word turns orange, in seconds of the song.
constexpr float cutSceneWordTime(const CutSceneWord& word) {
    return static_cast<float>((cutSceneLineStart(word.line) + word.step) * cutSceneStepSeconds);
}

// Entries run by line and, within a line, by rising step; keep that order when you change a word.
// The array size has to be kept by hand: one entry too many does not compile, but one too few
// leaves a last element with a null text and zeros. Here "When" falls on step 14 at 2.92 s, and
// "again!" on 206 + 11 = 217 at 45.21 s. "go!" stands four steps after "ivy,", so the second
// syllable of "ivy," has room to be held.
inline constexpr std::array<CutSceneWord, 96> cutSceneWords0 = {{
    {"When", 0, 0, 1},     {"the", 0, 1, 1},       {"lanterns", 0, 2, 2}, {"dim", 0, 4, 1},
    {"above", 0, 5, 2},    {"the", 0, 7, 1},       {"quiet", 0, 8, 2},    {"old", 0, 10, 1},
    {"garden", 0, 11, 2},  {"wall,", 0, 13, 1},    {"the", 1, 0, 1},      {"glyphs", 1, 1, 1},
    {"of", 1, 3, 1},       {"magic", 1, 4, 2},     {"fade", 1, 7, 1},     {"and", 1, 9, 1},
    {"fall", 1, 10, 1},    {"asleep.", 1, 12, 2},  {"Moss", 2, 0, 1},     {"and", 2, 2, 1},
    {"silver", 2, 3, 2},   {"moonlight", 2, 6, 2}, {"cover", 2, 9, 2},    {"every", 2, 11, 2},
    {"stone,", 2, 13, 1},  {"and", 3, 0, 1},       {"no", 3, 1, 1},       {"one", 3, 3, 1},
    {"hears", 3, 5, 1},    {"the", 3, 7, 1},       {"old", 3, 8, 1},      {"fountain", 3, 9, 2},
    {"sing", 3, 11, 1},    {"at", 3, 12, 1},       {"night.", 3, 13, 1},  {"But", 4, 0, 1},
    {"a", 4, 2, 1},        {"small", 4, 4, 1},     {"light", 4, 6, 1},    {"wakes", 4, 8, 1},
    {"within", 4, 10, 2},  {"you,", 4, 13, 1},     {"a", 5, 0, 1},        {"spark", 5, 1, 1},
    {"that", 5, 3, 1},     {"follows", 5, 4, 2},   {"every", 5, 7, 2},    {"path", 5, 10, 1},
    {"you", 5, 12, 1},     {"choose.", 5, 13, 1},  {"Take", 6, 0, 1},     {"the", 6, 2, 1},
    {"lantern,", 6, 3, 2}, {"match", 6, 6, 1},     {"the", 6, 8, 1},      {"runes", 6, 9, 1},
    {"in", 6, 10, 1},      {"shining", 6, 11, 2},  {"chains,", 6, 13, 1}, {"wake", 7, 0, 1},
    {"the", 7, 2, 1},      {"garden", 7, 3, 2},    {"from", 7, 6, 1},     {"its", 7, 8, 1},
    {"long", 7, 9, 1},     {"and", 7, 10, 1},      {"wintry", 7, 11, 2},  {"sleep.", 7, 13, 1},
    {"Through", 8, 0, 1},  {"the", 8, 2, 1},       {"gate", 8, 4, 1},     {"of", 8, 6, 1},
    {"ivy,", 8, 8, 2},     {"go!", 8, 12, 1},      {"The", 9, 0, 1},      {"stars", 9, 1, 1},
    {"will", 9, 3, 1},     {"light", 9, 5, 1},     {"the", 9, 7, 1},      {"way", 9, 8, 1},
    {"you", 9, 10, 1},     {"wander,", 9, 11, 2},  {"the", 10, 0, 1},     {"willow", 10, 2, 2},
    {"trees", 10, 5, 1},   {"will", 10, 7, 1},     {"whisper", 10, 9, 2}, {"your", 10, 12, 1},
    {"name,", 10, 13, 1},  {"and", 11, 0, 1},      {"the", 11, 2, 1},     {"garden", 11, 3, 2},
    {"waits", 11, 6, 1},   {"to", 11, 8, 1},       {"bloom", 11, 9, 1},   {"again!", 11, 11, 2},
}};

inline constexpr std::array<CutSceneWord, 104> cutSceneWords1 = {{
    {"Now", 0, 0, 1},      {"the", 0, 2, 1},        {"meadow", 0, 3, 2},     {"glows", 0, 6, 1},
    {"again", 0, 8, 2},    {"where", 0, 10, 1},     {"fireflies", 0, 11, 2}, {"dance,", 0, 13, 1},
    {"the", 1, 0, 1},      {"first", 1, 1, 1},      {"bright", 1, 3, 1},     {"runes", 1, 5, 1},
    {"are", 1, 7, 1},      {"shining", 1, 8, 2},    {"in", 1, 11, 1},        {"the", 1, 12, 1},
    {"grass.", 1, 13, 1},  {"Little", 2, 0, 2},     {"daisies", 2, 3, 2},    {"open,", 2, 6, 2},
    {"bees", 2, 9, 1},     {"begin", 2, 10, 2},     {"to", 2, 12, 1},        {"hum,", 2, 13, 1},
    {"and", 3, 0, 1},      {"somewhere", 3, 1, 2},  {"far", 3, 4, 1},        {"away", 3, 6, 2},
    {"a", 3, 9, 1},        {"bell", 3, 10, 1},      {"is", 3, 11, 1},        {"ringing.", 3, 12, 2},
    {"Follow", 4, 0, 2},   {"the", 4, 3, 1},        {"silver", 4, 4, 2},     {"brook", 4, 7, 1},
    {"down", 4, 8, 1},     {"to", 4, 9, 1},         {"the", 4, 10, 1},       {"misty", 4, 11, 2},
    {"lake,", 4, 13, 1},   {"where", 5, 0, 1},      {"the", 5, 2, 1},        {"pale", 5, 3, 1},
    {"water", 5, 5, 2},    {"lilies", 5, 8, 2},     {"keep", 5, 10, 1},      {"a", 5, 11, 1},
    {"secret.", 5, 12, 2}, {"Every", 6, 0, 2},      {"shining", 6, 2, 2},    {"chain", 6, 4, 1},
    {"you", 6, 5, 1},      {"gather", 6, 6, 2},     {"makes", 6, 8, 1},      {"the", 6, 9, 1},
    {"garden", 6, 10, 2},  {"stronger,", 6, 12, 2}, {"every", 7, 0, 2},      {"glyph", 7, 3, 1},
    {"you", 7, 5, 1},      {"find", 7, 6, 1},       {"brings", 7, 8, 1},     {"back", 7, 10, 1},
    {"the", 7, 12, 1},     {"spring.", 7, 13, 1},   {"So", 8, 0, 1},         {"on", 8, 1, 1},
    {"you", 8, 2, 1},      {"go,", 8, 3, 1},        {"where", 8, 5, 1},      {"reeds", 8, 6, 1},
    {"and", 8, 7, 1},      {"ripples", 8, 8, 2},    {"softly", 8, 10, 2},    {"shimmer,", 8, 12, 2},
    {"the", 9, 0, 1},      {"frogs", 9, 1, 1},      {"are", 9, 3, 1},        {"singing", 9, 4, 2},
    {"and", 9, 7, 1},      {"the", 9, 8, 1},        {"moon", 9, 9, 1},       {"is", 9, 10, 1},
    {"dancing", 9, 11, 2}, {"too.", 9, 13, 1},      {"Hold", 10, 0, 1},      {"your", 10, 1, 1},
    {"little", 10, 2, 2},  {"lantern", 10, 4, 2},   {"high", 10, 6, 1},      {"above", 10, 7, 2},
    {"the", 10, 9, 1},     {"quiet", 10, 10, 2},    {"water,", 10, 12, 2},   {"the", 11, 0, 1},
    {"lake", 11, 2, 1},    {"is", 11, 4, 1},        {"waiting,", 11, 5, 2},  {"and", 11, 8, 1},
    {"it", 11, 9, 1},      {"calls", 11, 10, 1},    {"for", 11, 12, 1},      {"you!", 11, 13, 1},
}};

inline constexpr std::array<CutSceneWord, 106> cutSceneWords2 = {{
    {"The", 0, 0, 1},     {"water", 0, 1, 2},    {"lilies", 0, 3, 2},     {"open", 0, 5, 2},
    {"wide", 0, 7, 1},    {"beneath", 0, 8, 2},  {"the", 0, 10, 1},       {"silver", 0, 11, 2},
    {"moon,", 0, 13, 1},  {"and", 1, 0, 1},      {"little", 1, 1, 2},     {"stepping", 1, 3, 2},
    {"stones", 1, 5, 1},  {"arise", 1, 6, 2},    {"to", 1, 8, 1},         {"carry", 1, 9, 2},
    {"you", 1, 11, 1},    {"across.", 1, 12, 2}, {"A", 2, 0, 1},          {"grey", 2, 2, 1},
    {"heron", 2, 4, 2},   {"bows", 2, 7, 1},     {"and", 2, 9, 1},        {"shows", 2, 10, 1},
    {"the", 2, 12, 1},    {"way,", 2, 13, 1},    {"into", 3, 0, 2},       {"the", 3, 3, 1},
    {"woods", 3, 4, 1},   {"where", 3, 6, 1},    {"all", 3, 7, 1},        {"the", 3, 8, 1},
    {"tall", 3, 9, 1},    {"trees", 3, 10, 1},   {"whisper", 3, 11, 2},   {"low.", 3, 13, 1},
    {"The", 4, 0, 1},     {"path", 4, 2, 1},     {"is", 4, 4, 1},         {"dark,", 4, 6, 1},
    {"the", 4, 8, 1},     {"roots", 4, 10, 1},   {"are", 4, 12, 1},       {"deep,", 4, 13, 1},
    {"but", 5, 0, 1},     {"the", 5, 2, 1},      {"toadstools", 5, 3, 2}, {"shine", 5, 6, 1},
    {"like", 5, 8, 1},    {"lamps", 5, 10, 1},   {"of", 5, 12, 1},        {"gold,", 5, 13, 1},
    {"and", 6, 0, 1},     {"the", 6, 2, 1},      {"old", 6, 4, 1},        {"owl", 6, 6, 1},
    {"hoots", 6, 8, 1},   {"a", 6, 10, 1},       {"tune,", 6, 12, 1},     {"a", 7, 0, 1},
    {"riddle", 7, 2, 2},  {"you", 7, 5, 1},      {"will", 7, 6, 1},       {"answer", 7, 8, 2},
    {"with", 7, 11, 1},   {"your", 7, 12, 1},    {"runes.", 7, 13, 1},    {"Deeper,", 8, 0, 2},
    {"deeper", 8, 2, 2},  {"through", 8, 4, 1},  {"the", 8, 5, 1},        {"green,", 8, 6, 1},
    {"where", 8, 7, 1},   {"the", 8, 8, 1},      {"brambles", 8, 9, 2},   {"bend", 8, 11, 1},
    {"and", 8, 12, 1},    {"sway,", 8, 13, 1},   {"the", 9, 0, 1},        {"old", 9, 1, 1},
    {"glyphs", 9, 3, 1},  {"are", 9, 4, 1},      {"hidden", 9, 5, 2},     {"under", 9, 7, 2},
    {"leaves", 9, 9, 1},  {"and", 9, 10, 1},     {"mossy", 9, 11, 2},     {"stones,", 9, 13, 1},
    {"match", 10, 0, 1},  {"them,", 10, 2, 1},   {"gather", 10, 4, 2},    {"them,", 10, 7, 1},
    {"and", 10, 9, 1},    {"the", 10, 10, 1},    {"woods", 10, 11, 1},    {"will", 10, 12, 1},
    {"wake,", 10, 13, 1}, {"and", 11, 0, 1},     {"sing", 11, 1, 1},      {"along", 11, 3, 2},
    {"with", 11, 6, 1},   {"you", 11, 7, 1},     {"the", 11, 8, 1},       {"whole", 11, 9, 1},
    {"night", 11, 11, 1}, {"long!", 11, 13, 1},
}};

inline constexpr std::array<CutSceneWord, 102> cutSceneWords3 = {{
    {"The", 0, 0, 1},     {"woods", 0, 1, 1},      {"are", 0, 3, 1},        {"wide", 0, 4, 1},
    {"awake", 0, 6, 2},   {"and", 0, 9, 1},        {"singing", 0, 10, 2},   {"now,", 0, 13, 1},
    {"the", 1, 0, 1},     {"owl", 1, 1, 1},        {"and", 1, 3, 1},        {"fox,", 1, 4, 1},
    {"the", 1, 6, 1},     {"badger", 1, 7, 2},     {"and", 1, 10, 1},       {"moth", 1, 11, 1},
    {"all", 1, 12, 1},    {"dance.", 1, 13, 1},    {"But", 2, 0, 1},        {"beyond", 2, 2, 2},
    {"the", 2, 5, 1},     {"hills", 2, 7, 1},      {"the", 2, 9, 1},        {"frost", 2, 11, 1},
    {"lies,", 2, 13, 1},  {"a", 3, 0, 1},          {"cold", 3, 1, 1},       {"wind", 3, 3, 1},
    {"blows", 3, 5, 1},   {"from", 3, 6, 1},       {"where", 3, 7, 1},      {"the", 3, 8, 1},
    {"icy", 3, 9, 2},     {"towers", 3, 11, 2},    {"stand.", 3, 13, 1},    {"The", 4, 0, 1},
    {"brooks", 4, 1, 1},  {"are", 4, 3, 1},        {"frozen", 4, 4, 2},     {"and", 4, 7, 1},
    {"the", 4, 8, 1},     {"red", 4, 9, 1},        {"roses", 4, 11, 2},     {"sleep,", 4, 13, 1},
    {"their", 5, 0, 1},   {"petals", 5, 2, 2},     {"locked", 5, 5, 1},     {"in", 5, 7, 1},
    {"glass", 5, 9, 1},   {"and", 5, 11, 1},       {"ice.", 5, 13, 1},      {"Bring", 6, 0, 1},
    {"the", 6, 2, 1},     {"warmth", 6, 4, 1},     {"of", 6, 6, 1},         {"summer", 6, 8, 2},
    {"in", 6, 11, 1},     {"your", 6, 12, 1},      {"hands,", 6, 13, 1},    {"let", 7, 0, 1},
    {"the", 7, 2, 1},     {"little", 7, 3, 2},     {"fireflies", 7, 6, 2},  {"follow", 7, 9, 2},
    {"you", 7, 11, 1},    {"along.", 7, 12, 2},    {"Up", 8, 0, 1},         {"the", 8, 2, 1},
    {"frosty", 8, 4, 2},  {"mountain", 8, 7, 2},   {"path", 8, 10, 1},      {"you", 8, 12, 1},
    {"climb,", 8, 13, 1}, {"and", 9, 0, 1},        {"every", 9, 1, 2},      {"rune", 9, 4, 1},
    {"you", 9, 6, 1},     {"match", 9, 7, 1},      {"will", 9, 8, 1},       {"melt", 9, 9, 1},
    {"a", 9, 10, 1},      {"little", 9, 11, 2},    {"ice,", 9, 13, 1},      {"the", 10, 0, 1},
    {"white", 10, 1, 1},  {"snowdrops", 10, 3, 2}, {"ring", 10, 6, 1},      {"their", 10, 8, 1},
    {"tiny", 10, 9, 2},   {"bells", 10, 11, 1},    {"for", 10, 12, 1},      {"you,", 10, 13, 1},
    {"and", 11, 0, 1},    {"spring", 11, 1, 1},    {"will", 11, 3, 1},      {"follow", 11, 5, 2},
    {"in", 11, 7, 1},     {"the", 11, 8, 1},       {"footsteps", 11, 9, 2}, {"that", 11, 11, 1},
    {"you", 11, 12, 1},   {"leave!", 11, 13, 1},
}};

inline constexpr std::array<CutSceneWord, 104> cutSceneWords4 = {{
    {"The", 0, 0, 1},      {"ice", 0, 1, 1},      {"is", 0, 3, 1},        {"melting,", 0, 4, 2},
    {"drip", 0, 7, 1},     {"by", 0, 9, 1},       {"silver", 0, 10, 2},   {"drip,", 0, 13, 1},
    {"the", 1, 0, 1},      {"frozen", 1, 1, 2},   {"rivers", 1, 4, 2},    {"laugh", 1, 7, 1},
    {"and", 1, 9, 1},      {"run", 1, 10, 1},     {"again.", 1, 12, 2},   {"And", 2, 0, 1},
    {"far", 2, 1, 1},      {"above", 2, 3, 2},    {"the", 2, 6, 1},       {"clouds,", 2, 7, 1},
    {"the", 2, 9, 1},      {"islands", 2, 10, 2}, {"gleam,", 2, 13, 1},   {"where", 3, 0, 1},
    {"the", 3, 2, 1},      {"windy", 3, 4, 2},    {"glyphs", 3, 8, 1},    {"are", 3, 10, 1},
    {"kept.", 3, 12, 1},   {"Climb", 4, 0, 1},    {"the", 4, 2, 1},       {"vines", 4, 3, 1},
    {"that", 4, 5, 1},     {"twist", 4, 6, 1},    {"and", 4, 8, 1},       {"curl", 4, 9, 1},
    {"into", 4, 10, 2},    {"the", 4, 12, 1},     {"sky,", 4, 13, 1},     {"where", 5, 0, 1},
    {"a", 5, 2, 1},        {"sleeping", 5, 3, 2}, {"wyrm", 5, 6, 1},      {"is", 5, 8, 1},
    {"curled", 5, 9, 1},   {"around", 5, 10, 2},  {"the", 5, 12, 1},      {"moon.", 5, 13, 1},
    {"Tiptoe,", 6, 0, 2},  {"do", 6, 3, 1},       {"not", 6, 4, 1},       {"wake", 6, 5, 1},
    {"him,", 6, 6, 1},     {"gather", 6, 7, 2},   {"up", 6, 9, 1},        {"the", 6, 10, 1},
    {"falling", 6, 11, 2}, {"stars,", 6, 13, 1},  {"and", 7, 0, 1},       {"let", 7, 1, 1},
    {"the", 7, 3, 1},      {"glyphs", 7, 4, 1},   {"of", 7, 6, 1},        {"wind", 7, 7, 1},
    {"and", 7, 9, 1},      {"thunder", 7, 10, 2}, {"shine.", 7, 13, 1},   {"The", 8, 0, 1},
    {"wyrm", 8, 1, 1},     {"opens", 8, 3, 2},    {"one", 8, 6, 1},       {"gold", 8, 8, 1},
    {"eye", 8, 9, 1},      {"and", 8, 10, 1},     {"smiles", 8, 11, 1},   {"at", 8, 12, 1},
    {"you,", 8, 13, 1},    {"he", 9, 0, 1},       {"hums", 9, 1, 1},      {"a", 9, 3, 1},
    {"tune", 9, 4, 1},     {"as", 9, 6, 1},       {"old", 9, 7, 1},       {"as", 9, 9, 1},
    {"deep", 9, 10, 1},    {"blue", 9, 12, 1},    {"seas,", 9, 13, 1},    {"and", 10, 0, 1},
    {"then", 10, 2, 1},    {"he", 10, 4, 1},      {"lifts", 10, 5, 1},    {"you", 10, 7, 1},
    {"gently", 10, 8, 2},  {"on", 10, 11, 1},     {"his", 10, 12, 1},     {"wings,", 10, 13, 1},
    {"away", 11, 0, 2},    {"to", 11, 3, 1},      {"the", 11, 4, 1},      {"garden", 11, 5, 2},
    {"of", 11, 8, 1},      {"the", 11, 9, 1},     {"setting", 11, 10, 2}, {"sun!", 11, 13, 1},
}};

inline constexpr std::array<CutSceneWord, 107> cutSceneWords5 = {{
    {"The", 0, 0, 1},       {"golden", 0, 1, 2},    {"sunset", 0, 4, 2},    {"garden", 0, 7, 2},
    {"burns", 0, 9, 1},     {"with", 0, 10, 1},     {"roses", 0, 11, 2},    {"red,", 0, 13, 1},
    {"and", 1, 0, 1},       {"every", 1, 1, 2},     {"fountain", 1, 3, 2},  {"sparkles", 1, 5, 2},
    {"like", 1, 7, 1},      {"a", 1, 8, 1},         {"sky", 1, 9, 1},       {"of", 1, 10, 1},
    {"tiny", 1, 11, 2},     {"stars.", 1, 13, 1},   {"But", 2, 0, 1},       {"at", 2, 2, 1},
    {"its", 2, 3, 1},       {"heart", 2, 4, 1},     {"the", 2, 6, 1},       {"old", 2, 7, 1},
    {"stone", 2, 9, 1},     {"Guardian", 2, 10, 3}, {"waits,", 2, 13, 1},   {"he", 3, 0, 1},
    {"keeps", 3, 1, 1},     {"the", 3, 3, 1},       {"last", 3, 4, 1},      {"great", 3, 6, 1},
    {"glyph", 3, 8, 1},     {"within", 3, 10, 2},   {"his", 3, 12, 1},      {"hands.", 3, 13, 1},
    {"He", 4, 0, 1},        {"has", 4, 1, 1},       {"waited", 4, 3, 2},    {"many", 4, 6, 2},
    {"years", 4, 9, 1},     {"for", 4, 10, 1},      {"one", 4, 11, 1},      {"so", 4, 12, 1},
    {"bold,", 4, 13, 1},    {"a", 5, 0, 1},         {"seeker", 5, 2, 2},    {"with", 5, 5, 1},
    {"a", 5, 7, 1},         {"lantern", 5, 8, 2},   {"and", 5, 11, 1},      {"a", 5, 12, 1},
    {"song,", 5, 13, 1},    {"to", 6, 0, 1},        {"face", 6, 2, 1},      {"him", 6, 4, 1},
    {"in", 6, 6, 1},        {"a", 6, 8, 1},         {"match", 6, 10, 1},    {"of", 6, 12, 1},
    {"runes,", 6, 13, 1},   {"so", 7, 0, 1},        {"gather", 7, 2, 2},    {"up", 7, 5, 1},
    {"your", 7, 7, 1},      {"courage", 7, 8, 2},   {"and", 7, 11, 1},      {"your", 7, 12, 1},
    {"glyphs.", 7, 13, 1},  {"The", 8, 0, 1},       {"garden", 8, 1, 2},    {"holds", 8, 4, 1},
    {"its", 8, 6, 1},       {"breath,", 8, 7, 1},   {"the", 8, 8, 1},       {"birds", 8, 9, 1},
    {"and", 8, 10, 1},      {"bees", 8, 11, 1},     {"are", 8, 12, 1},      {"still,", 8, 13, 1},
    {"and", 9, 0, 1},       {"the", 9, 1, 1},       {"fireflies", 9, 2, 2}, {"gather", 9, 5, 2},
    {"round", 9, 8, 1},     {"to", 9, 10, 1},       {"light", 9, 11, 1},    {"your", 9, 12, 1},
    {"way.", 9, 13, 1},     {"Now", 10, 0, 1},      {"step", 10, 2, 1},     {"into", 10, 4, 2},
    {"the", 10, 7, 1},      {"circle", 10, 8, 2},   {"of", 10, 11, 1},      {"the", 10, 12, 1},
    {"stones,", 10, 13, 1}, {"the", 11, 0, 1},      {"last", 11, 1, 1},     {"great", 11, 3, 1},
    {"match", 11, 5, 1},    {"begins,", 11, 6, 2},  {"and", 11, 8, 1},      {"all", 11, 9, 1},
    {"the", 11, 10, 1},     {"garden", 11, 11, 2},  {"sings!", 11, 13, 1},
}};

inline constexpr std::array<CutSceneWord, 108> cutSceneWords6 = {{
    {"The", 0, 0, 1},       {"Guardian", 0, 1, 3},  {"smiles", 0, 5, 1},    {"and", 0, 7, 1},
    {"bows", 0, 8, 1},      {"his", 0, 10, 1},      {"stony", 0, 11, 2},    {"head,", 0, 13, 1},
    {"the", 1, 0, 1},       {"last", 1, 2, 1},      {"glyph", 1, 4, 1},     {"is", 1, 6, 1},
    {"glowing", 1, 8, 2},   {"in", 1, 11, 1},       {"your", 1, 12, 1},     {"hand.", 1, 13, 1},
    {"And", 2, 0, 1},       {"all", 2, 1, 1},       {"at", 2, 3, 1},        {"once", 2, 4, 1},
    {"the", 2, 6, 1},       {"whole", 2, 7, 1},     {"garden", 2, 9, 2},    {"wakes", 2, 11, 1},
    {"again,", 2, 12, 2},   {"the", 3, 0, 1},       {"fountains", 3, 1, 2}, {"sing,", 3, 4, 1},
    {"the", 3, 6, 1},       {"lanterns", 3, 7, 2},  {"blaze", 3, 9, 1},     {"with", 3, 10, 1},
    {"golden", 3, 11, 2},   {"light!", 3, 13, 1},   {"The", 4, 0, 1},       {"heron,", 4, 1, 2},
    {"owl", 4, 4, 1},       {"and", 4, 6, 1},       {"fox", 4, 7, 1},       {"and", 4, 8, 1},
    {"wyrm", 4, 9, 1},      {"are", 4, 10, 1},      {"dancing", 4, 11, 2},  {"too,", 4, 13, 1},
    {"the", 5, 0, 1},       {"lilies", 5, 1, 2},    {"and", 5, 3, 1},       {"the", 5, 4, 1},
    {"roses", 5, 5, 2},     {"bloom", 5, 7, 1},     {"in", 5, 8, 1},        {"every", 5, 9, 2},
    {"colour", 5, 11, 2},   {"bright.", 5, 13, 1},  {"You", 6, 0, 1},       {"followed", 6, 1, 2},
    {"every", 6, 4, 2},     {"path", 6, 7, 1},      {"and", 6, 8, 1},       {"matched", 6, 9, 1},
    {"each", 6, 10, 1},     {"shining", 6, 11, 2},  {"rune,", 6, 13, 1},    {"now", 7, 0, 1},
    {"the", 7, 2, 1},       {"garden", 7, 3, 2},    {"sings", 7, 6, 1},     {"a", 7, 8, 1},
    {"song", 7, 9, 1},      {"of", 7, 10, 1},       {"thanks", 7, 11, 1},   {"to", 7, 12, 1},
    {"you!", 7, 13, 1},     {"So", 8, 0, 1},        {"rest", 8, 1, 1},      {"a", 8, 3, 1},
    {"little", 8, 4, 2},    {"while", 8, 7, 1},     {"beneath", 8, 8, 2},   {"the", 8, 10, 1},
    {"willow", 8, 11, 2},   {"tree,", 8, 13, 1},    {"and", 9, 0, 1},       {"the", 9, 1, 1},
    {"stars", 9, 2, 1},     {"are", 9, 4, 1},       {"dancing", 9, 5, 2},   {"over", 9, 8, 2},
    {"every", 9, 11, 2},    {"leaf,", 9, 13, 1},    {"and", 10, 0, 1},      {"when", 10, 1, 1},
    {"the", 10, 3, 1},      {"lanterns", 10, 4, 2}, {"dim", 10, 7, 1},      {"above", 10, 8, 2},
    {"the", 10, 10, 1},     {"garden", 10, 11, 2},  {"wall,", 10, 13, 1},   {"just", 11, 0, 1},
    {"remember", 11, 2, 3}, {"it", 11, 6, 1},       {"was", 11, 7, 1},      {"you", 11, 9, 1},
    {"who", 11, 10, 1},     {"woke", 11, 11, 1},    {"the", 11, 12, 1},     {"spring!", 11, 13, 1},
}};

// Scene 0 opens the story, scenes 1 to 5 follow stages 1 to 5, scene 6 closes the game.
inline constexpr std::array<std::span<const CutSceneWord>, 7> cutSceneLyrics = {
    cutSceneWords0, cutSceneWords1, cutSceneWords2, cutSceneWords3,
    cutSceneWords4, cutSceneWords5, cutSceneWords6,
};
