#pragma once

namespace kordevan::drive {

// Lets Qt's messages through to standard error, all but the notices of a
// platform that lacks a feature the game has no need of there.
void dropPlatformNotices();

} // namespace kordevan::drive
