#pragma once

#include "base/ports.h"

namespace kordevan {

// A display back-end that also remembers the size in force before the game
// first changed it, so the size can be put back at the end.
class RestorableDisplay : public DisplaySettings {
public:
    // Puts back the size in force before the game's first change while the
    // screen still shows a size the game set; a size someone else chose
    // meanwhile stays. Does nothing when nothing was changed.
    virtual void restoreOriginal() = 0;
};

} // namespace kordevan
