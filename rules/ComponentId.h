// The component catalogue: every component a level, the study, the duel or the profile's counters can
// name, with the pictures it is drawn from and the caption the study gives it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

enum class ComponentId : int8_t {
    Eye = 0,
    Feather = 1,
    Sulfur = 2,
    Jade = 3,
    FiolkaBlue = 4,
    Redorb = 5,
    Szysznik = 6,
    Shell = 7,
    Amber = 8,
    Beetle = 9,
    Fungus = 10,
    Clover = 11,
    Starfish = 12,
    Clam = 13,
    Coral = 14,
    Pearl = 15,
    Seaweed = 16,
    Crab = 17,
    Cactus = 18,
    Scorp = 19,
    Amulet = 20,
    Water = 21,
    Ilak = 22,
    Ruby = 23,
    Yellorb = 24,
    Moss = 25,
    Spider = 26,
    Egg = 27,
    Mask = 28,
    ExoticBeetle = 29,
    Root = 30,
    Leaf = 31,
    Blood = 32,
    Scull = 33,
    Fallen = 34,
    Magma = 35,
    Poison = 36,
    Scroll = 37,
    Torment = 38,
};
constexpr int ComponentIdCount = 39;

// A kind slot of a board that holds no component.
constexpr int8_t NoComponentId = -1;

struct ComponentEntry {
    const char* stem;     // the picture's file name without folder and extension
    const char* itemName; // the study's caption
    ComponentId alphaOf;  // whose alpha picture it is drawn with; a few borrow another's
};

inline constexpr std::array<ComponentEntry, ComponentIdCount> componentCatalogue = {{
    {"eye", "Magical Eye", ComponentId::Eye},
    {"feather", "Phoenix Feather", ComponentId::Feather},
    {"sulfur", "Sulfur Powder", ComponentId::Sulfur},
    {"jade", "Green Jade Stone", ComponentId::Jade},
    {"fiolka_blue", "Blue Vial", ComponentId::FiolkaBlue},
    {"redorb", "Red Jagged Orb", ComponentId::Redorb},
    {"szysznik", "Elera Root", ComponentId::Szysznik},
    {"shell", "Snail Shell", ComponentId::Shell},
    {"amber", "Amber", ComponentId::Amber},
    {"beetle", "Beetle", ComponentId::Beetle},
    {"fungus", "Magic Mushroom", ComponentId::Fungus},
    {"clover", "Four Leaf Clover", ComponentId::Clover},
    {"starfish", "Starfish", ComponentId::Starfish},
    {"clam", "Clam", ComponentId::Clam},
    {"coral", "Red Coral", ComponentId::Coral},
    {"pearl", "Pearl", ComponentId::Pearl},
    {"seaweed", "Sea Weed", ComponentId::Seaweed},
    {"crab", "Crab", ComponentId::Crab},
    {"cactus", "Cactus", ComponentId::Cactus},
    {"scorp", "Scorpion", ComponentId::Scorp},
    {"amulet", "Sun Amulet", ComponentId::Amulet},
    {"water", "Water Drop", ComponentId::Blood},
    {"ilak", "Ilak's Scull", ComponentId::Ilak},
    {"ruby", "Ruby Bracelet", ComponentId::Ruby},
    {"yellorb", "Yellow Orb", ComponentId::Redorb},
    {"moss", "Moss", ComponentId::Moss},
    {"spider", "Spider", ComponentId::Spider},
    {"egg", "Egg", ComponentId::Egg},
    {"mask", "Golden Mask", ComponentId::Mask},
    {"exotic_beetle", "Exotic Beetle", ComponentId::Beetle},
    {"root", "Root", ComponentId::Root},
    {"leaf", "Exotic Leaf", ComponentId::Leaf},
    {"blood", "Drop of Blood", ComponentId::Blood},
    {"scull", "Cursed Skull", ComponentId::Scull},
    {"fallen", "Fallen Angel Feather", ComponentId::Fallen},
    {"magma", "Magma Rock", ComponentId::Magma},
    {"poison", "Vial of Poison", ComponentId::Poison},
    {"scroll", "Lost Scroll", ComponentId::Scroll},
    {"torment", "Orb of Torment", ComponentId::Torment},
}};

// The index into the profile's counters and the catalogue.
constexpr int indexOf(const ComponentId id) {
    return static_cast<int>(id);
}

constexpr const ComponentEntry& componentEntry(const ComponentId id) {
    return componentCatalogue[static_cast<size_t>(id)];
}

// The picture stem with its folder, "data\comp\eye" for the eye; the colour picture adds ".bmp".
std::string componentPictureStem(ComponentId id);
// The stem of the alpha picture ("_a.bmp" added), or empty when the component has its own.
std::string componentBorrowedAlphaStem(ComponentId id);
