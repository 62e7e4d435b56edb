// What the mending of a read file changed: whether anything did, and the first change in words, for the
// line that tells the player why the file as it was is kept aside.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

class RepairNotes {
  public:
    // The words are made only for the first change: a file of noise changes thousands of fields.
    template <typename Describe>
    void note(const Describe& describe) {
        if (!changed_)
            first_ = describe();
        changed_ = true;
    }

    // Brings the field into low..high, noting "name 99 became 6" when it was outside.
    template <typename T>
    void clamp(T& field, const char* const name, const int64_t low, const int64_t high) {
        const int64_t value = field;
        const int64_t clamped = std::clamp(value, low, high);
        if (clamped == value)
            return;
        field = static_cast<T>(clamped);
        note([&] {
            return std::string(name) + " " + std::to_string(value) + " became " + std::to_string(clamped);
        });
    }

    template <typename T, size_t N>
    void clampEach(T (&fields)[N], const char* const name, const int64_t low, const int64_t high) {
        for (T& field : fields)
            clamp(field, name, low, high);
    }

    bool changed() const { return changed_; }
    const std::string& first() const { return first_; }

  private:
    bool changed_ = false;
    std::string first_;
};
