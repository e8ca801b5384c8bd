#pragma once

#include "base/ports.h"

namespace kordevan {

// The screen sizes the screens are laid out for, in design pixels: every
// screen's full layout, and the battle screen's small one. They are also the
// two sizes the resolution dialog offers.
inline constexpr ScreenSize kFullLayoutScreen{1024, 768};
inline constexpr ScreenSize kSmallLayoutScreen{800, 600};

} // namespace kordevan
