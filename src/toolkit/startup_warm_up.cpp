#include "toolkit/startup_warm_up.h"

#include <QImageReader>

#include <fontconfig/fontconfig.h>

namespace kordevan {

StartupWarmUp::StartupWarmUp()
    : thread_([] {
          FcInit();
          QImageReader::supportedImageFormats();
      })
{
}

StartupWarmUp::~StartupWarmUp() { wait(); }

void StartupWarmUp::wait()
{
    if (thread_.joinable())
        thread_.join();
}

} // namespace kordevan
