#pragma once

#include <stdexcept>
#include <string>

namespace kordevan {

// The one exception type for a platform operation that failed (a picture or
// a tune that cannot be opened). It ends the running handler; whatever the
// handler changed before stays changed. It is caught only by runGuarded().
class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace kordevan
