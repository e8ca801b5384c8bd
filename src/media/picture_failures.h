#pragma once

// The messages of a picture that cannot be loaded, shared by the loader and
// its decoders: each throws PlatformError naming the picture.

#include <cstdint>
#include <string_view>

namespace kordevan {

[[noreturn]] void failMissing(std::string_view name);
[[noreturn]] void failUnreadable(std::string_view name);
[[noreturn]] void failUnsupported(std::string_view name);
// detail says what is wrong, in a few words.
[[noreturn]] void failDamaged(std::string_view name, std::string_view detail);
[[noreturn]] void failTooLarge(std::string_view name, std::int64_t width, std::int64_t height);

} // namespace kordevan
