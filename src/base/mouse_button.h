#pragma once

namespace kordevan {

// The three buttons the game tells apart; a press may come from any of them,
// a click only from Left.
enum class MouseButton { Left, Right, Middle };

} // namespace kordevan
