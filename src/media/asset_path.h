#pragma once

#include <string>
#include <string_view>

namespace kordevan {

// Turns a path as the game forms it (appDir + stored name, or a stored name
// relative to the working folder) into a path on this file system.
//
// Both "\" and "/" separate components anywhere in the path. Each component
// is taken as written when it exists; otherwise the first directory entry
// that matches it without regard to ASCII letter case is used. Relative paths
// stay relative to the working folder. When a component has no match at all,
// the rest of the path is returned as written, with "/" separators, so the
// caller's open fails with a message that names it.
std::string resolveAssetPath(std::string_view path);

} // namespace kordevan
