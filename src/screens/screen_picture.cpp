#include "screens/screen_picture.h"

#include "media/picture_loader.h"
#include "screen_pictures.h"

#include <QFile>

namespace kordevan {

QImage screenPicture(const char* resource)
{
    static const bool registered = [] {
        kordevanInitScreenPictures();
        return true;
    }();
    (void)registered;
    QFile file(QString::fromLatin1(resource));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decodePicture(file.readAll(), resource);
}

} // namespace kordevan
