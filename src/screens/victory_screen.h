#pragma once

#include "screens/screen.h"

namespace kordevan {

// TForm9: the victory screen.
class VictoryScreen : public Screen {
public:
    VictoryScreen() : Screen(ScreenId::TForm9) {}
};

} // namespace kordevan
