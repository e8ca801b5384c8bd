#pragma once

namespace kordevan {

// Gives the application a style whose metrics (indicators, scroll bars,
// frames, margins) follow the factor in force, over the style it has now.
void installScaledStyle();

} // namespace kordevan
