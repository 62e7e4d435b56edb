// A temporary game folder holding the whole generated set, removed again with the object. It starts as a
// copy of the set the test run generated once (GG_TEST_GAME_DIR), which the generator then finds current;
// without that set it is generated here on all cores. The folder name carries the process id, so
// parallel test processes never share one.
#pragma once

#include "tools/assetgen/Generator.h"
#include "tools/assetgen/Manifest.h"

#include <filesystem>
#include <string>
#include <vector>

struct GeneratedGame {
    explicit GeneratedGame(const std::string& name);
    ~GeneratedGame();
    GeneratedGame(const GeneratedGame&) = delete;
    GeneratedGame& operator=(const GeneratedGame&) = delete;

    std::vector<Recipe> recipes;
    std::filesystem::path dir;
    RunReport report;
};

// The first of the items (recipes, loaded pictures) that stands at the path, or null.
template <typename Item>
const Item* findByPath(const std::vector<Item>& items, const std::string& path) {
    for (const Item& item : items)
        if (item.path == path)
            return &item;
    return nullptr;
}
