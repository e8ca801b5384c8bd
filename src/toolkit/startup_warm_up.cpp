#include "toolkit/startup_warm_up.h"

#include "base/worker_thread.h"

#include <QDBusConnection>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageReader>

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace kordevan {

StartupWarmUp::StartupWarmUp()
    : thread_(startWorkerThread([this] {
          FcInit();
          const bool qt = waitForQt();
          if (qt)
              connectSessionBusAhead();
          // Qt's list of fonts also reads fontconfig's: done before the game's
          // thread is let on, it never meets that thread inside fontconfig.
          if (qt)
              QFontDatabase::families();
          {
              std::lock_guard lock(mutex_);
              fontsRead_ = true;
          }
          changed_.notify_all();
          // Loading the plugins holds the dynamic loader's lock, which every
          // new thread takes: not before the session bus's threads are made.
          if (sessionBus_.joinable())
              sessionBus_.join();
          if (qt)
              QImageReader::supportedImageFormats();
      }))
{}

StartupWarmUp::~StartupWarmUp() { wait(); }

void StartupWarmUp::connectSessionBusAhead()
{
    // On X11 and Wayland, Qt's accessibility bridge connects to the session
    // bus when the first widget changes, and the game's thread waits for the
    // connection there (several milliseconds when the bus must be looked
    // for). Connected here first, the bridge finds it made. Other platforms
    // have no bridge, and no connection is made for them.
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland")))
        return;
    try {
        sessionBus_ = startWorkerThread([] { QDBusConnection::sessionBus(); });
    } catch (const std::system_error&) {
        // No thread to spare: the bridge connects on its own, as it would.
    }
}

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
