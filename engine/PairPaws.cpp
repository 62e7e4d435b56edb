/*
 * Answers no unconditionally, without asking the system about its mice.
 */
#include "engine/PairPaws.h"

bool isPairPawsAvailable() {
    return false;
}
