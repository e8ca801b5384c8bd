#include "battle/board.h"

#include "battle/geometry.h"

namespace kordevan {

Board::Board()
{
    for (int image = kFirstBoardSprite; image <= kLastBoardSprite; ++image)
        sprites_[image].visible = !isMarker(*familyOf(image));
    for (const UnitRow& row : kRoster) {
        Sprite& unit = sprites_[row.image];
        unit.left = row.startLeft;
        unit.top = row.startTop;
        TextLabel& label = labels_[row.label];
        label.left = row.startLeft + rulesOf(row.side).labelDx;
        label.top = row.startTop + kLabelDy;
        label.caption.assign(1, '0');
    }
    for (int r = 0; r < kPits; ++r) {
        sprites_[kFirstPit + r].left = pitStartLeft(r);
        sprites_[kFirstPit + r].top = pitStartTop(r);
    }
}

} // namespace kordevan
