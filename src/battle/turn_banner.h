#pragma once

#include "screens/screen.h"

namespace kordevan {

// TForm7: the banner that announces whose turn begins.
class TurnBanner : public Screen {
public:
    TurnBanner() : Screen(ScreenId::TForm7) {}
};

} // namespace kordevan
