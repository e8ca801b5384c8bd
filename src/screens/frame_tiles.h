#pragma once

// The pictures that frame the board in the full layout: Image2 beside it and
// Image64..Image89 around it. The battle screen places them and the loading
// screen loads them, each from a table of its own.

#include <cstddef>

namespace kordevan {

constexpr int kLoneFrameTile = 2;
constexpr int kFirstFrameTileOfRun = 64;
constexpr int kLastFrameTile = 89;
constexpr std::size_t kFrameTileCount = 1 + (kLastFrameTile - kFirstFrameTileOfRun + 1);

constexpr bool isFrameTile(int image)
{
    return image == kLoneFrameTile || (image >= kFirstFrameTileOfRun && image <= kLastFrameTile);
}

// Whether a table of rows (each with an `image`) names every frame tile once.
template <typename Rows>
constexpr bool namesEveryFrameTileOnce(const Rows& rows)
{
    if (rows.size() != kFrameTileCount)
        return false;
    for (const auto& row : rows) {
        int times = 0;
        for (const auto& other : rows)
            times += other.image == row.image;
        if (!isFrameTile(row.image) || times != 1)
            return false;
    }
    return true;
}

} // namespace kordevan
