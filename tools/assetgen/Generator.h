// Runs the manifest: draws, encodes and writes every file that is not current, on a pool of threads.
#pragma once

#include "tools/assetgen/Manifest.h"

#include <string>
#include <vector>

struct RunOptions {
    std::string gameDir; // holds input/ and data/
    unsigned threads = 1;
    bool force = false; // rewrite even current files
};

struct RunReport {
    int written = 0;
    int current = 0;
    std::vector<std::string> failures;
};

// The plain bytes of a recipe's file (before scrambling), or empty when it cannot be made.
Bytes encodeRecipe(const Recipe& recipe, std::string& problem);
// Whether the file is read through a scrambled stream.
bool isScrambled(const Recipe& recipe);
RunReport generate(const std::vector<Recipe>& recipes, const RunOptions& options);
