/*
 * Gathers one recipe per Ogg file from four tables: sounds, songs, cut-scene songs and voices, in
 * that order. Nothing is rendered while the list is built; a recipe's function renders its clip
 * and encodes it when called. Those functions hold references to table entries, so the tables must
 * outlive the recipes.
 */
#include "tools/assetgen/audio/AudioRecipes.h"

#include "tools/assetgen/audio/CutSceneSongs.h"
#include "tools/assetgen/audio/OggWriter.h"
#include "tools/assetgen/audio/Songs.h"
#include "tools/assetgen/audio/Sounds.h"
#include "tools/assetgen/audio/Voices.h"

namespace {

// Effects are short and sharp-edged, songs long and soft: both sound clean at these settings.
constexpr float effectQuality = 0.6f;
constexpr float songQuality = 0.5f;

} // namespace

std::vector<AudioRecipe> audioRecipes() {
    std::vector<AudioRecipe> recipes;
    for (const SoundDefinition& sound : soundDefinitions()) {
        recipes.push_back({"data\\sounds\\" + std::string(sound.name) + ".ogg", std::string(sound.role),
                           [&sound] { return encodeOgg(renderSound(sound), effectQuality); }});
    }
    for (const SongDefinition& song : songDefinitions()) {
        // Songs carry their whole path in the table, whereas sounds and voices give a bare name
        // that is completed here.
        recipes.push_back({std::string(song.path), std::string(song.role),
                           [&song] { return encodeOgg(song.make(), songQuality); }});
    }
    for (const CutSceneSong& song : cutSceneSongs()) {
        recipes.push_back({std::string(song.path), std::string(song.role),
                           [&song] { return encodeOgg(renderCutSceneSong(song.scene), songQuality); }});
    }
    for (const VoiceDefinition& voice : voiceDefinitions()) {
        recipes.push_back(
            {"data\\chortle\\voice\\" + std::string(voice.name) + ".ogg",
             "the imp says \"" + std::string(voice.words.empty() ? "a chirp" : voice.words) + "\"", [&voice] {
                 // An empty clip yields no bytes at all instead of going to the encoder.
                 const Samples clip = renderVoice(voice);
                 return clip.empty() ? std::vector<uint8_t>() : encodeOgg(clip, effectQuality);
             }});
    }
    return recipes;
}
