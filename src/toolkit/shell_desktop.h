#pragma once

#include "base/ports.h"

namespace kordevan {

// Shell requests through the desktop service (QDesktopServices), never
// through a command line: a "mailto:" link goes to the mail program, anything
// else is a document path, relative to the working folder or absolute, with
// "\" or "/" as separators. The verb is "open" or empty; the result is not
// reported.
class DesktopShell final : public Shell {
public:
    void execute(const std::string& verb, const std::string& target) override;
};

} // namespace kordevan
