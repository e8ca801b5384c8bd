#pragma once

namespace kordevan {

// Where players write to: shown and linked on the title and about screens.
inline constexpr const char* kContactAddress = "kordevan@example.org";

} // namespace kordevan
