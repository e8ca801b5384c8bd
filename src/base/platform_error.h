#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace kordevan {

// The one exception type for a platform operation that failed (a picture or
// a tune that cannot be opened). It ends the running handler; whatever the
// handler changed before stays changed. It is caught only by runGuarded().
class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(const std::string& message) : std::runtime_error(message) {}
};

// A file's name (or any name) as the messages show it: in Polish quotation marks.
inline std::string quoted(std::string_view name) { return "„" + std::string(name) + "”"; }

} // namespace kordevan
