/*
 * Runs event handlers so that a PlatformError ends as a message, in the box registered beforehand
 * or on stderr while none is set; other exceptions pass through.
 */
#include "base/entry_point.h"

#include "base/platform_error.h"
#include "base/ports.h"

#include <cstdio>

namespace kordevan {

namespace {
MessageBoxes* errorBox = nullptr;
}

void setErrorBox(MessageBoxes* box) { errorBox = box; }

void runGuarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const PlatformError& e) {
        if (errorBox)
            errorBox->error(e.what());
        else
            std::fprintf(stderr, "%s\n", e.what());
    }
}

} // namespace kordevan
