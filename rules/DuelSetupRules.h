// The duel set-up's choices as plain rules: which component kinds a profile may choose, the ladders the
// magic points and counts step on, the free-kind search, random kinds, mending a stored set-up and the
// duel a set-up asks for.
#pragma once

#include "rules/DuelRules.h"
#include "rules/Profile.h"

#include <cstdint>
#include <functional>
#include <string_view>

// The sixth row; it is on exactly when its white count is not 0.
constexpr int SixthDuelRow = DuelRowCount - 1;
constexpr int32_t DuelMinCount = 5;
constexpr int32_t SixthRowCount = 20; // both counts of a sixth row just turned on

// The highest component kind the profile may choose (kinds 0 to it): on the first difficulty the kinds
// met so far, the stage's newest from its fourth level on; every kind on the harder ones. A stage or
// difficulty outside its range counts as the nearest one.
int32_t highestUnlockedKind(int difficulty, int stage, int level);

// One step on the magic-point ladder 0, 25, 50, 75, 100, 150, ..., 600; the same value at an end.
int32_t magicStepUp(int32_t points);
int32_t magicStepDown(int32_t points);
// One step on the count ladder 5, 10, ..., 50, 75, ..., 300; the same value at an end.
int32_t countStepUp(int32_t count);
int32_t countStepDown(int32_t count);

bool sixthRowOn(const DuelSetup& setup);
// 5, or 6 with the sixth row on.
int activeDuelRows(const DuelSetup& setup);
// Whether a kind-arrow can find a kind no active row holds.
bool freeKindExists(bool sixthOn, int32_t highestKind);
// The first kind after `kind` (wrapping past the highest to 0) that no active row holds; `kind` itself
// when there is none. A kind outside 0..highest searches from 0.
int32_t nextFreeKind(const DuelSetup& setup, int32_t kind, int32_t highestKind);
// The same downwards, wrapping below 0 to the highest; a kind outside 0..highest searches from the
// highest.
int32_t previousFreeKind(const DuelSetup& setup, int32_t kind, int32_t highestKind);
// Each active row's kind moves on draw() % 60 free kinds, one draw a row in row order; the active kinds
// stay distinct, and with no free kind nothing changes.
void randomiseKinds(DuelSetup& setup, int32_t highestKind, const std::function<int32_t()>& draw);
// Turns the sixth row on (the first free kind after kind 0, both counts 20) or off (counts and kind 0).
// False, changing nothing, when turning it on finds no kind left.
bool toggleSixthRow(DuelSetup& setup, int32_t highestKind);

// A stored set-up made safe to show: players and levels 0 or 1, speed 0..4, magic points and counts on
// their ladders, the sixth row off or both its counts on the ladder, and the active kinds within
// 0..highest and distinct (an offender takes the next free kind).
DuelSetup sanitisedDuelSetup(const DuelSetup& stored, int32_t highestKind);

// The component's pictures as the duel loads them; they live as long as the program.
std::string_view duelComponentPicture(int32_t kind);
std::string_view duelComponentMask(int32_t kind);

// The duel the set-up asks for: two mice only for two humans; a sixth row that is off passes its kind
// with counts 0 and 0.
DuelConfig duelConfigOf(const DuelSetup& setup, bool pairPawsOn);
