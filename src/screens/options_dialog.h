#pragma once

#include "screens/screen.h"

namespace kordevan {

// TForm5: the options dialog.
class OptionsDialog : public Screen {
public:
    OptionsDialog() : Screen(ScreenId::TForm5) {}
};

} // namespace kordevan
