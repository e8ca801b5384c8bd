#include "screen_pictures.h"

#include <QtCore/qglobal.h>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initScreenPictureResources()
{
    Q_INIT_RESOURCE(screen_pictures);
}

void kordevanInitScreenPictures()
{
    initScreenPictureResources();
}
