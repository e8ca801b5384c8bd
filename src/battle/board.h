#pragma once

// The board window as plain data: sprites and strength labels. The rules
// change it through the board's own methods, which count every change, so
// whoever shows it repaints when the count moves on and never otherwise.

#include "battle/roster.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kordevan {

struct Sprite {
    int left = 0;
    int top = 0;
    bool visible = true;

    // The rules find units, pits and markers by exact position alone.
    bool standsOn(int l, int t) const { return left == l && top == t; }
};

struct TextLabel {
    int left = 0;
    int top = 0;
    std::string caption;
    bool visible = true;
};

class Board {
public:
    static constexpr int kMaxImage = 89;
    static constexpr int kMaxLabel = 36;

    // The start layout: units and pits on their start cells and visible,
    // markers hidden, strength labels "0" beside their units.
    Board();

    const Sprite& sprite(int image) const { return sprites_.at(image); }
    const TextLabel& label(int number) const { return labels_.at(number); }

    void place(int image, int left, int top);
    void setVisible(int image, bool visible);
    // Shows or hides every sprite of a family.
    void setVisible(SpriteFamily family, bool visible);
    void placeLabel(int number, int left, int top);
    void setCaption(int number, std::string_view caption);
    void setLabelVisible(int number, bool visible);

    // Moves on with every change to a sprite or a label; a call that changes
    // nothing leaves it as it is.
    std::uint64_t revision() const { return revision_; }

private:
    template <class T>
    void change(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        ++revision_;
    }

    std::array<Sprite, kMaxImage + 1> sprites_{};
    std::array<TextLabel, kMaxLabel + 1> labels_{};
    std::uint64_t revision_ = 0;
};

} // namespace kordevan
