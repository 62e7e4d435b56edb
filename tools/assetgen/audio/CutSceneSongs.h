// The songs of the sung cut-scenes. Their melodies are written from the scenes' lyric table: one note per
// syllable, the first syllable of each word on the moment the scene colours it.
#pragma once

#include "tools/assetgen/audio/Score.h"

#include <span>
#include <string_view>

struct CutSceneSong {
    std::string_view path; // as the game spells it
    std::string_view role;
    int scene;
};

std::span<const CutSceneSong> cutSceneSongs();
// The sung line of the scene, in beats from the song's start.
std::vector<Note> cutSceneMelody(int scene);
// The singer alone: every syllable sung with its words on its note, or with an open "ah" where it could
// not be sung cleanly; worded says which, note by note.
struct CutSceneLead {
    Samples voice;
    std::vector<bool> worded;
};
CutSceneLead singCutSceneLead(int scene);
Samples renderCutSceneSong(int scene);
