#pragma once

// The board window as plain data: sprites and strength labels. The battle
// screen draws it; the rules read and write it directly.

#include "battle/roster.h"

#include <array>
#include <string>

namespace kordevan {

struct Sprite {
    int left = 0;
    int top = 0;
    bool visible = true;
    std::string picture; // path last loaded into it, empty when none

    // The rules find units, pits and markers by exact position alone.
    bool standsOn(int l, int t) const { return left == l && top == t; }

    friend bool operator==(const Sprite&, const Sprite&) = default;
};

struct TextLabel {
    int left = 0;
    int top = 0;
    std::string caption;
    bool visible = true;

    friend bool operator==(const TextLabel&, const TextLabel&) = default;
};

class Board {
public:
    static constexpr int kMaxImage = 89;
    static constexpr int kMaxLabel = 36;

    // The start layout: units and pits on their start cells and visible,
    // markers hidden, strength labels "0" beside their units.
    Board();

    Sprite& sprite(int image) { return sprites_.at(image); }
    const Sprite& sprite(int image) const { return sprites_.at(image); }
    // Shows or hides every sprite of a family.
    void setVisible(SpriteFamily family, bool visible)
    {
        for (int image : imagesOf(family))
            sprites_.at(image).visible = visible;
    }
    TextLabel& label(int number) { return labels_.at(number); }
    const TextLabel& label(int number) const { return labels_.at(number); }

    friend bool operator==(const Board&, const Board&) = default;

private:
    std::array<Sprite, kMaxImage + 1> sprites_{};
    std::array<TextLabel, kMaxLabel + 1> labels_{};
};

} // namespace kordevan
