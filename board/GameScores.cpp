/*
 * Keeps one or two totals in step with their change counters; add goes through set, and masking
 * currentPlayer with 1 bounds their index.
 */
#include "board/GameScores.h"

#include "rules/Profile.h"

void GameScores::start(const int32_t firstScore, const int32_t secondScore) {
    twoScores = secondScore != -1;
    values = {firstScore, twoScores ? secondScore : 0};
    currentPlayer = 0;
    ++changes[0];
    ++changes[1];
}

void GameScores::add(const int32_t points) {
    set(addToTotal(values[currentPlayer & 1], points));
}

void GameScores::set(const int32_t value) {
    values[currentPlayer & 1] = value;
    ++changes[currentPlayer & 1];
}
