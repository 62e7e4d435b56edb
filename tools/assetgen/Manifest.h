// The manifest: every file the generator writes, with its role in the game, its size and frame layout,
// and the recipe that makes it. Pictures are drawn as RGBA and encoded by kind.
#pragma once

#include "tools/assetgen/Bitmap.h"
#include "tools/assetgen/Encode.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

enum class Kind {
    SourceJp2,  // "input\" JPEG-2000 source, converted by the game's first-run unpacker
    SourceJpeg, // "input\" JPEG source, converted likewise
    PngRgba,    // "data\" picture with per-pixel alpha
    PngRgb,     // "data\" opaque, additive or code-keyed picture
    PngKeyed,   // "data\" RGB picture whose magenta is named transparent in the file
    FontPng,    // "data\fonts\" glyph picture with its marker row
    Text,       // plain text, not scrambled
    Ogg,        // sound or song
};

struct Recipe {
    std::string path; // as the game spells it, from the game folder: "input\\tiles\\mana.jp2"
    std::string role; // what the file is in the game
    int width = 0;    // whole picture; 0 for text and sound
    int height = 0;
    int frames = 1; // cells of a sprite sheet, packed left to right
    Kind kind = Kind::PngRgba;
    std::string family; // the art family; its version is part of the stamp
    int version = 1;
    std::function<Bitmap()> draw; // pictures
    std::function<Bytes()> bytes; // text and sound

    bool isSource() const { return kind == Kind::SourceJp2 || kind == Kind::SourceJpeg; }
};

// A drawing made once and shared by the files cut from it (a colour picture and its mask).
template <typename T>
class Shared {
  public:
    explicit Shared(std::function<T()> make) : state(std::make_shared<State>(std::move(make))) {}
    const T& get() const {
        std::call_once(state->once, [this] { state->value = state->make(); });
        return state->value;
    }

  private:
    struct State {
        explicit State(std::function<T()> m) : make(std::move(m)) {}
        std::function<T()> make;
        std::once_flag once;
        T value;
    };
    std::shared_ptr<State> state;
};

// Collects the recipes of one art family.
class Family {
  public:
    Family(std::vector<Recipe>& into, std::string name, int version)
        : recipes(into), familyName(std::move(name)), familyVersion(version) {}

    // A source picture, "input\" + entry; the kind follows the entry's extension.
    void source(const std::string& entry, const std::string& role, int w, int h, std::function<Bitmap()> draw,
                int frames = 1);
    // A source picture and its grey mask, both cut from one RGBA drawing; the colour picture carries
    // fillRgb where the drawing has no ink.
    void sourceMasked(const std::string& entry, const std::string& maskEntry, const std::string& role, int w,
                      int h, Shared<Bitmap> drawing, uint32_t fillRgb = 0x101010, int frames = 1);
    void data(const std::string& path, Kind kind, const std::string& role, int w, int h,
              std::function<Bitmap()> draw, int frames = 1);
    void text(const std::string& path, const std::string& role, std::function<Bytes()> bytes);
    void sound(const std::string& path, const std::string& role, std::function<Bytes()> bytes);

  private:
    std::vector<Recipe>& recipes;
    std::string familyName;
    int familyVersion;
};

// Every recipe of the set, pictures and sounds.
std::vector<Recipe> buildManifest();

// Where a recipe's file lands under the game folder, with '/' separators.
std::string diskPath(const Recipe& recipe);
// The converted picture the game's unpacker makes from a source: "data/" + entry with ".bmp".
std::string convertedPath(const Recipe& recipe);
// The unpacker's list entry of a source recipe ("tiles\\mana.jp2"), empty for data files.
std::string sourceEntry(const Recipe& recipe);
