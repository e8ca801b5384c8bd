/*
 * Lays out the starting board and carries out later changes to its sprites and labels. The
 * constructor writes the fields directly, so a fresh board stands at revision 0; afterwards each
 * setter moves the revision only when a value really differs.
 */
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
    // Pit r lies on row r: pit 1 starts at Left 630, Top 45.
    for (int r = 0; r < kPits; ++r) {
        sprites_[kFirstPit + r].left = pitStartLeft(r);
        sprites_[kFirstPit + r].top = pitStartTop(r);
    }
}

// A move that alters both coordinates counts twice, so compare revisions for difference only. An
// image number outside the array throws.
void Board::place(int image, int left, int top)
{
    Sprite& sprite = sprites_.at(image);
    change(sprite.left, left);
    change(sprite.top, top);
}

void Board::setVisible(int image, bool visible) { change(sprites_.at(image).visible, visible); }

void Board::setVisible(SpriteFamily family, bool visible)
{
    for (int image : imagesOf(family))
        setVisible(image, visible);
}

void Board::placeLabel(int number, int left, int top)
{
    TextLabel& label = labels_.at(number);
    change(label.left, left);
    change(label.top, top);
}

// Compared as a view first, so an unchanged caption builds no string.
void Board::setCaption(int number, std::string_view caption)
{
    std::string& shown = labels_.at(number).caption;
    if (shown == caption)
        return;
    shown.assign(caption);
    ++revision_;
}

void Board::setLabelVisible(int number, bool visible) { change(labels_.at(number).visible, visible); }

} // namespace kordevan
