#pragma once

// The units' names as the feedback layer writes them: every Polish letter in
// place. The information panel keeps its own captions as they are.

#include "battle/roster.h"

#include <array>
#include <string_view>

namespace kordevan {

struct UnitName {
    std::string_view caption; // the kind caption of the roster
    std::string_view name;    // how the layer writes it
};

constexpr std::array<UnitName, 8> kUnitNames{{
    {"Cieżka jazda polska", "Ciężka jazda polska"},
    {"Lekka jazda polska", "Lekka jazda polska"},
    {"Lekka jazda litewska", "Lekka jazda litewska"},
    {"Cieżka piechota polska", "Ciężka piechota polska"},
    {"Ciężka piechota polska", "Ciężka piechota polska"},
    {"Piechota mongolska", "Piechota mongolska"},
    {"Ciezka piechota zakonu", "Ciężka piechota zakonu"},
    {"Ciezka jazda zakonu", "Ciężka jazda zakonu"},
}};

constexpr std::string_view unitName(const UnitRow& row)
{
    for (const UnitName& n : kUnitNames)
        if (n.caption == row.caption)
            return n.name;
    return row.caption;
}

constexpr bool everyUnitHasAName()
{
    for (const UnitRow& row : kRoster) {
        bool found = false;
        for (const UnitName& n : kUnitNames)
            found = found || n.caption == row.caption;
        if (!found)
            return false;
    }
    return true;
}
static_assert(everyUnitHasAName());

constexpr std::string_view sideName(Side side) { return side == Side::Union ? "Unia" : "Zakon"; }

} // namespace kordevan
