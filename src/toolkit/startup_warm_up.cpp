#include "toolkit/startup_warm_up.h"

#include "base/worker_thread.h"

#include <QFontDatabase>
#include <QImageReader>

#include <fontconfig/fontconfig.h>

namespace kordevan {

StartupWarmUp::StartupWarmUp()
    : thread_(startWorkerThread([this] {
          FcInit();
          const bool qt = waitForQt();
          // Qt's list of fonts also reads fontconfig's: done before the game's
          // thread is let on, it never meets that thread inside fontconfig.
          if (qt)
              QFontDatabase::families();
          {
              std::lock_guard lock(mutex_);
              fontsRead_ = true;
          }
          changed_.notify_all();
          if (qt)
              QImageReader::supportedImageFormats();
      }))
{}

StartupWarmUp::~StartupWarmUp() { wait(); }

void StartupWarmUp::qtStarted()
{
    {
        std::lock_guard lock(mutex_);
        qtStarted_ = true;
    }
    changed_.notify_all();
}

void StartupWarmUp::fontsReady()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return fontsRead_; });
}

bool StartupWarmUp::waitForQt()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return qtStarted_ || waiting_; });
    return qtStarted_;
}

void StartupWarmUp::wait()
{
    {
        std::lock_guard lock(mutex_);
        waiting_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

} // namespace kordevan
