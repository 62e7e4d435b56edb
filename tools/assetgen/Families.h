// The art families, each adding its recipes to the manifest.
#pragma once

#include "tools/assetgen/Manifest.h"

#include <vector>

void addFontRecipes(std::vector<Recipe>& recipes);        // font pictures and digit pictures
void addPointerRecipes(std::vector<Recipe>& recipes);     // window icon, cursors, particles, ice, "+5"
void addGameScreenRecipes(std::vector<Recipe>& recipes);  // the board screen and its widgets
void addTileRecipes(std::vector<Recipe>& recipes);        // tiles, template, highlights, selection
void addComponentRecipes(std::vector<Recipe>& recipes);   // the 39 components and their markers
void addBoardEffectRecipes(std::vector<Recipe>& recipes); // special tiles and board animations
void addResultRecipes(std::vector<Recipe>& recipes);      // result panels, records, trumpets, ranks
void addImpRecipes(std::vector<Recipe>& recipes);         // the helper imp, his bubble and buttons
void addBonusRecipes(std::vector<Recipe>& recipes);       // the bonus maze: blocks, diamonds, figures, arrows
void addMenuRecipes(std::vector<Recipe>& recipes);        // logo screen, main menu and its lit buttons
void addJourneyRecipes(std::vector<Recipe>& recipes);     // journey map, its bar, flags and the study
void addTutorialRecipes(std::vector<Recipe>& recipes);    // the tutorial's mouse
void addFrameRecipes(std::vector<Recipe>& recipes);       // dialog frame, controls, notices, list box
void addDuelRecipes(std::vector<Recipe>& recipes);        // duel dots, icons, plates and set-up pictures
void addHelpRecipes(std::vector<Recipe>& recipes);        // the rules pages' pictures
void addCutSceneRecipes(std::vector<Recipe>& recipes);    // sung scenes: borders, notes, backdrops, pictures
