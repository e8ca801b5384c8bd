#pragma once

// The hex board is integer arithmetic on sprite positions: rows 45 pixels
// apart, cells 60 apart, odd rows shifted by 30. Every rule compares exact
// integers.

#include <array>

namespace kordevan {

struct Offset {
    int dLeft;
    int dTop;
};

constexpr int kCellSize = 60;
constexpr int kRowHeight = 45;
constexpr int kRows = 12;

// Board picture: 1000x550, lying at (-8, 0) in the board window.
constexpr int kBoardPictureLeft = -8;
constexpr int kBoardPictureTop = 0;
constexpr int kBoardPictureWidth = 1000;
constexpr int kBoardPictureHeight = 550;

// The six neighbours, in the order of the near move markers Image35..Image40
// that stand for them.
constexpr std::array<Offset, 6> kNeighbours{{
    {+30, -45}, // upper right
    {+60, 0},   // right
    {+30, +45}, // lower right
    {-30, -45}, // upper left
    {-60, 0},   // left
    {-30, +45}, // lower left
}};

// Two-hex moves, in the order of the far move markers Image41..Image46.
constexpr std::array<Offset, 6> kTwoHexOffsets{{
    {0, -90}, {+90, -45}, {+90, +45}, {0, +90}, {-90, +45}, {-90, -45},
}};

// The cells a unit may stand on: rows 0 to 11, Left 0 to 960.
constexpr int kBoardLastLeft = 960;
constexpr int kBoardLastTop = (kRows - 1) * kRowHeight;

constexpr bool onBoard(int left, int top)
{
    return left >= 0 && left <= kBoardLastLeft && top >= 0 && top <= kBoardLastTop;
}

// A destroyed unit is hidden and parked here.
constexpr Offset kParking{-80, -80};

constexpr bool onLattice(int left, int top)
{
    if (top < 0 || top % kRowHeight != 0 || top / kRowHeight >= kRows)
        return false;
    const int shift = (top / kRowHeight) % 2 == 1 ? 30 : 0;
    return left - shift >= 0 && (left - shift) % kCellSize == 0;
}

} // namespace kordevan
