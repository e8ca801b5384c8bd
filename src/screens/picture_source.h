#pragma once

#include <QImage>

#include <string>

namespace kordevan {

// Reads a picture file; throws PlatformError when it cannot. The driver's
// back-end also prints each path it is asked for.
class PictureSource {
public:
    virtual ~PictureSource() = default;
    virtual QImage load(const std::string& path) = 0;
};

} // namespace kordevan
