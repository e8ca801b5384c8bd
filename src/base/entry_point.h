#pragma once

#include <functional>

namespace kordevan {

class MessageBoxes;

// Every place where an event enters the game (board view, menu actions,
// timers, dialog handlers) runs its handler through runGuarded(): a
// PlatformError ends the handler and is shown in the error box, and never
// unwinds through Qt's own frames.
void setErrorBox(MessageBoxes* box);
void runGuarded(const std::function<void()>& handler);

} // namespace kordevan
