/*
 * Builds the Polish messages for pictures that cannot be loaded and throws them as PlatformError.
 * No function here returns, so a caller that owes a value can end with such a call, as
 * decodePicture() does.
 */
#include "media/picture_failures.h"

#include "base/platform_error.h"
#include "media/picture_loader.h"

#include <string>

namespace kordevan {

[[noreturn]] void failMissing(std::string_view name)
{
    throw PlatformError("Nie znaleziono pliku obrazu " + quoted(name) + ".");
}

[[noreturn]] void failUnreadable(std::string_view name)
{
    throw PlatformError("Nie można odczytać pliku obrazu " + quoted(name) + ".");
}

[[noreturn]] void failUnsupported(std::string_view name)
{
    throw PlatformError("Nieobsługiwany format obrazu " + quoted(name) + ": obsługiwane są tylko pliki .bmp i .jpg.");
}

// The detail goes into the brackets as given; it is copied to a std::string because a string_view
// cannot be joined with +.
[[noreturn]] void failDamaged(std::string_view name, std::string_view detail)
{
    throw PlatformError("Plik obrazu " + quoted(name) + " jest uszkodzony lub niekompletny (" + std::string(detail)
                        + ").");
}

[[noreturn]] void failTooLarge(std::string_view name, std::int64_t width, std::int64_t height)
{
    throw PlatformError("Obraz " + quoted(name) + " jest za duży: " + std::to_string(width) + "×"
                        + std::to_string(height) + " pikseli (najwyżej " + std::to_string(kMaxPictureSide)
                        + " na bok).");
}

} // namespace kordevan
