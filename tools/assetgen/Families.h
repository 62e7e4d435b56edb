// The art families, each adding its recipes to the manifest.
#pragma once

#include "tools/assetgen/Manifest.h"

#include <vector>

void addFontRecipes(std::vector<Recipe>& recipes);         // font pictures and digit pictures
void addPointerRecipes(std::vector<Recipe>& recipes);      // window icon, cursors, particles, ice, "+5"
void addGameScreenRecipes(std::vector<Recipe>& recipes);   // the board screen and its widgets
void addTileRecipes(std::vector<Recipe>& recipes);         // tiles, template, highlights, selection
void addComponentRecipes(std::vector<Recipe>& recipes);    // the 39 components and their markers
void addBoardEffectRecipes(std::vector<Recipe>& recipes);  // special tiles and board animations
void addResultRecipes(std::vector<Recipe>& recipes);       // result panels, records, trumpets, ranks
void addCutSceneRecipes(std::vector<Recipe>& recipes);     // sung scenes: borders, notes, backdrops, pictures
void addStageCaptionRecipes(std::vector<Recipe>& recipes); // stage names on the map and in the sung scenes
