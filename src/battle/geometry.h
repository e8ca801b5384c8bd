#pragma once

// The hex board is integer arithmetic on sprite positions: rows 45 pixels
// apart, cells 60 apart, odd rows shifted by half a cell. Every rule compares
// exact integers.

#include <array>

namespace kordevan {

// A displacement on the board, added to a sprite's (Left, Top).
struct Offset {
    int dLeft;
    int dTop;

    friend constexpr Offset operator+(Offset a, Offset b) { return {a.dLeft + b.dLeft, a.dTop + b.dTop}; }
    friend constexpr bool operator==(Offset, Offset) = default;
};

constexpr int kCellSize = 60;
constexpr int kHalfCell = kCellSize / 2; // the shift of odd rows
constexpr int kRowHeight = 45;
constexpr int kRows = 12;

// The six neighbours of a cell, in the order of the near move markers
// Image35..Image40 that stand for them.
enum class HexDirection { UpperRight, Right, LowerRight, UpperLeft, Left, LowerLeft };

constexpr Offset step(HexDirection direction)
{
    switch (direction) {
    case HexDirection::UpperRight: return {+kHalfCell, -kRowHeight};
    case HexDirection::Right: return {+kCellSize, 0};
    case HexDirection::LowerRight: return {+kHalfCell, +kRowHeight};
    case HexDirection::UpperLeft: return {-kHalfCell, -kRowHeight};
    case HexDirection::Left: return {-kCellSize, 0};
    case HexDirection::LowerLeft: return {-kHalfCell, +kRowHeight};
    }
    return {};
}

// The cells two steps away that a two-hex move reaches, in the order of the
// far move markers Image41..Image46.
enum class TwoHexDirection { Up, UpRight, DownRight, Down, DownLeft, UpLeft };

constexpr Offset step(TwoHexDirection direction)
{
    using enum HexDirection;
    switch (direction) {
    case TwoHexDirection::Up: return step(UpperRight) + step(UpperLeft);
    case TwoHexDirection::UpRight: return step(UpperRight) + step(Right);
    case TwoHexDirection::DownRight: return step(Right) + step(LowerRight);
    case TwoHexDirection::Down: return step(LowerRight) + step(LowerLeft);
    case TwoHexDirection::DownLeft: return step(Left) + step(LowerLeft);
    case TwoHexDirection::UpLeft: return step(Left) + step(UpperLeft);
    }
    return {};
}

constexpr std::array<HexDirection, 6> kHexDirections{
    HexDirection::UpperRight, HexDirection::Right, HexDirection::LowerRight,
    HexDirection::UpperLeft,  HexDirection::Left,  HexDirection::LowerLeft,
};
constexpr std::array<TwoHexDirection, 6> kTwoHexDirections{
    TwoHexDirection::Up,   TwoHexDirection::UpRight,  TwoHexDirection::DownRight,
    TwoHexDirection::Down, TwoHexDirection::DownLeft, TwoHexDirection::UpLeft,
};

// The cells a unit may stand on: rows 0 to 11, Left 0 to 960.
constexpr int kBoardLastLeft = 16 * kCellSize;
constexpr int kBoardLastTop = (kRows - 1) * kRowHeight;

constexpr bool onBoard(int left, int top)
{
    return left >= 0 && left <= kBoardLastLeft && top >= 0 && top <= kBoardLastTop;
}

// A destroyed unit is hidden and parked here.
constexpr Offset kParking{-80, -80};

// How far a row's cells lie right of Left 0.
constexpr int rowShift(int row) { return row % 2 == 1 ? kHalfCell : 0; }

constexpr bool onLattice(int left, int top)
{
    if (top < 0 || top % kRowHeight != 0 || top / kRowHeight >= kRows)
        return false;
    const int shift = rowShift(top / kRowHeight);
    return left - shift >= 0 && (left - shift) % kCellSize == 0;
}

// The wolf pits start in one column of the board, one pit on each row:
// Left 600 on even rows, 630 on odd ones.
constexpr int kPitColumnLeft = 10 * kCellSize;
constexpr int pitStartLeft(int row) { return kPitColumnLeft + rowShift(row); }
constexpr int pitStartTop(int row) { return kRowHeight * row; }

} // namespace kordevan
