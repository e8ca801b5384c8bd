#pragma once

// The roster and the other sprite families: the one place where a sprite, its
// slots, its label, its picture and its figures meet.

#include <array>
#include <optional>
#include <string_view>

namespace kordevan {

enum class Side { Union, Order };

constexpr int kUnionUnits = 12;
constexpr int kOrderUnits = 7;
constexpr int kUnits = kUnionUnits + kOrderUnits;

struct UnitRow {
    int image;                 // sprite ImageN
    Side side;
    std::string_view caption;  // kind caption as shown
    int attack;
    int defence;
    int startLeft;
    int startTop;
    int flagSlot;              // index in the side's mayMove / mayAttack
    int strengthSlot;          // index in strength
    int label;                 // strength label LabelN
    int labelDx;               // label Left = unit Left + labelDx
    std::string_view picture;  // stored picture name, relative to appDir
    bool twoHexMover;
};

constexpr int kLabelDy = 35;

// In the order the game lists them (Union by flag slot, then the Order by flag slot).
constexpr std::array<UnitRow, kUnits> kRoster{{
    {3, Side::Union, "Cieżka jazda polska", 15, 15, 0, 0, 0, 2, 28, 40, "system\\jazda10.bmp", false},
    {4, Side::Union, "Cieżka jazda polska", 15, 15, 30, 45, 1, 3, 20, 40, "system\\jazda10.bmp", false},
    {8, Side::Union, "Lekka jazda polska", 15, 10, 180, 0, 2, 4, 19, 40, "system\\kon.bmp", false},
    {9, Side::Union, "Lekka jazda polska", 15, 10, 210, 45, 3, 5, 18, 40, "system\\kon.bmp", false},
    {5, Side::Union, "Cieżka jazda polska", 15, 15, 120, 180, 4, 6, 21, 40, "system\\jazda10.bmp", false},
    {10, Side::Union, "Lekka jazda polska", 15, 10, 180, 180, 5, 7, 17, 40, "system\\kon.bmp", false},
    {7, Side::Union, "Lekka jazda litewska", 10, 10, 30, 315, 6, 8, 22, 40, "system\\Jazda11.bmp", true},
    {11, Side::Union, "Cieżka piechota polska", 10, 5, 90, 405, 7, 9, 27, 40, "system\\macko10.bmp", false},
    {14, Side::Union, "Piechota mongolska", 10, 5, 240, 270, 8, 0, 16, 40, "system\\tatar1.bmp", true},
    {6, Side::Union, "Lekka jazda litewska", 10, 10, 240, 360, 9, 10, 23, 40, "system\\Jazda11.bmp", true},
    {12, Side::Union, "Ciężka piechota polska", 10, 5, 270, 405, 10, 11, 24, 40, "system\\macko10.bmp", false},
    {13, Side::Union, "Ciężka piechota polska", 10, 5, 240, 450, 11, 12, 25, 40, "system\\macko10.bmp", false},
    {16, Side::Order, "Ciezka piechota zakonu", 15, 15, 750, 45, 0, 13, 30, 5, "system\\Pik2.bmp", false},
    {15, Side::Order, "Ciezka piechota zakonu", 15, 15, 780, 0, 1, 14, 29, 5, "system\\Pik2.bmp", false},
    {17, Side::Order, "Ciezka piechota zakonu", 15, 15, 750, 135, 2, 15, 32, 5, "system\\Pik2.bmp", false},
    {18, Side::Order, "Ciezka piechota zakonu", 15, 15, 720, 180, 3, 16, 33, 5, "system\\Pik2.bmp", false},
    {19, Side::Order, "Ciezka jazda zakonu", 20, 15, 720, 360, 4, 17, 34, 5, "system\\Krzyzak1.bmp", false},
    {20, Side::Order, "Ciezka jazda zakonu", 20, 15, 690, 225, 5, 1, 35, 5, "system\\Krzyzak1.bmp", false},
    {21, Side::Order, "Ciezka jazda zakonu", 20, 15, 690, 405, 6, 18, 36, 5, "system\\Krzyzak1.bmp", false},
}};

// Strength labels in the order the 200 ms refresh walks them.
constexpr std::array<int, kUnits> kLabelRefreshOrder{16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 27, 28, 29, 30, 32, 33, 34, 35, 36};

constexpr const UnitRow* unitByImage(int image)
{
    for (const UnitRow& row : kRoster)
        if (row.image == image)
            return &row;
    return nullptr;
}

constexpr const UnitRow* unitByLabel(int label)
{
    for (const UnitRow& row : kRoster)
        if (row.label == label)
            return &row;
    return nullptr;
}

// Wolf pits: Image(23 + r) on row r, Left 600 on even rows and 630 on odd ones.
constexpr int kFirstPit = 23;
constexpr int kPits = 12;
constexpr int pitStartLeft(int row) { return row % 2 == 0 ? 600 : 630; }
constexpr int pitStartTop(int row) { return 45 * row; }

enum class SpriteFamily { Unit, Pit, NearMoveMarker, FarMoveMarker, UnionAttackMarker, OrderAttackMarker, NearPitMarker, FarPitMarker };

// Board-window sprites are Image3..Image63; Image22 is a Union attack marker.
constexpr int kFirstBoardSprite = 3;
constexpr int kLastBoardSprite = 63;

constexpr std::optional<SpriteFamily> familyOf(int image)
{
    if (image == 22 || (image >= 47 && image <= 51))
        return SpriteFamily::UnionAttackMarker;
    if (image >= 3 && image <= 21)
        return SpriteFamily::Unit;
    if (image >= 23 && image <= 34)
        return SpriteFamily::Pit;
    if (image >= 35 && image <= 40)
        return SpriteFamily::NearMoveMarker;
    if (image >= 41 && image <= 46)
        return SpriteFamily::FarMoveMarker;
    if (image >= 52 && image <= 57)
        return SpriteFamily::OrderAttackMarker;
    if (image >= 58 && image <= 60)
        return SpriteFamily::NearPitMarker;
    if (image >= 61 && image <= 63)
        return SpriteFamily::FarPitMarker;
    return std::nullopt;
}

} // namespace kordevan
