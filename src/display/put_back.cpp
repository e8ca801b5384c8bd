#include "display/put_back.h"

#include <algorithm>

namespace kordevan {

namespace {

bool contains(const std::vector<ScreenSize>& sizes, ScreenSize size)
{
    return std::find(sizes.begin(), sizes.end(), size) != sizes.end();
}

} // namespace

PutBack putBackIfOurs(const DisplayWatch& watch, ScreenSizer& screen)
{
    if (!watch.active())
        return PutBack::NothingInForce;
    const ScreenSize now = screen.currentSize();
    if (now == *watch.saved)
        return PutBack::NothingInForce;
    // A size the game never set (or one that cannot be told) was chosen by
    // someone else after our change: putting ours back would undo their choice.
    if (!contains(watch.ours, now))
        return PutBack::LeftToPlayer;
    return screen.setSize(*watch.saved) ? PutBack::Done : PutBack::Failed;
}

} // namespace kordevan
