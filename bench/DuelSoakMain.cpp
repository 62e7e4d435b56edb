// The duel soak on its own, for the test trees: duel_soak N.
#include "bench/DuelSoak.h"

#include <cstdio>
#include <cstdlib>

int main(const int argc, char** const argv) {
    const int duels = argc == 2 ? std::atoi(argv[1]) : 0;
    if (duels < 1) {
        std::fprintf(stderr, "usage: duel_soak N (N >= 1 duels)\n");
        return 2;
    }
    return runDuelSoak(duels);
}
