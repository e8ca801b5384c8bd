#pragma once

// How the board view stacks and draws the board window's elements: a fixed
// order from the bottom to the top. Nothing changes it at run time; hiding
// an element keeps its place. The topmost visible element takes the pointer.

#include "battle/element.h"

#include <array>

namespace kordevan {

// Image1, the board picture: 1000x550, lying at (-8, 0) in the board window.
constexpr int kBoardPictureLeft = -8;
constexpr int kBoardPictureTop = 0;
constexpr int kBoardPictureWidth = 1000;
constexpr int kBoardPictureHeight = 550;

// Image1, the board picture, under everything else.
constexpr ElementRef kBoardPicture = img(1);
// The one sprite that shows a cross-hair pointer: the first Union attack marker.
constexpr ElementRef kCrossHairMarker = img(47);

// One row a line, as the table reads:
// clang-format off
constexpr std::array<ElementRef, 81> kStackingOrder{{
    kBoardPicture,
    // wolf pits
    img(23), img(24), img(25), img(26), img(27), img(28), img(29), img(30), img(31), img(32), img(33), img(34),
    // move markers
    img(35), img(36), img(37), img(38), img(39), img(40), img(41), img(42), img(43), img(44), img(45),
    // Order units
    img(21), img(19), img(20), img(18), img(17), img(16), img(15),
    // Union units
    img(3), img(4), img(8), img(9), img(5), img(10), img(7), img(11), img(6), img(12), img(13), img(14),
    // Union attack markers, with the far move marker Image46 among them
    img(47), img(48), img(46), img(49), img(50), img(51), img(22),
    // Order attack markers
    img(52), img(53), img(54), img(55), img(56), img(57),
    // near pit markers
    img(58), img(59), img(60),
    // strength labels
    lbl(16), lbl(17), lbl(18), lbl(19), lbl(20), lbl(21), lbl(22), lbl(23), lbl(24), lbl(25),
    lbl(27), lbl(28), lbl(29), lbl(30), lbl(32), lbl(33), lbl(34), lbl(35), lbl(36),
    // far pit markers
    img(61), img(62), img(63),
}};
// clang-format on

} // namespace kordevan
