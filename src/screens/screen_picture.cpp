/*
 * Decodes the pictures built into the program, on demand in the caller's thread or ahead on a
 * worker. One map behind a mutex joins the two: ScreenPicturesAhead enters a future for each
 * resource before its worker starts, and screenPicture() takes out the entry it finds and waits
 * for its result.
 */
#include "screens/screen_picture.h"

#include "base/worker_thread.h"
#include "media/picture_loader.h"
#include "screen_pictures.h"

#include <QFile>

#include <map>
#include <mutex>
#include <utility>

namespace kordevan {
namespace {

QImage decodeScreenPicture(const char* resource)
{
    // A static's initialiser runs once even when the worker and a caller arrive here together.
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

// The pictures a ScreenPicturesAhead decodes, until they are taken.
struct Ahead {
    std::mutex mutex;
    std::map<std::string, std::shared_future<QImage>> pictures; // guarded by mutex
};

Ahead& ahead()
{
    static Ahead instance;
    return instance;
}

} // namespace

QImage screenPicture(const char* resource)
{
    std::shared_future<QImage> decoded;
    {
        Ahead& a = ahead();
        std::lock_guard lock(a.mutex);
        const auto it = a.pictures.find(resource);
        if (it != a.pictures.end()) {
            decoded = std::move(it->second);
            a.pictures.erase(it);
        }
    }
    // Waits outside the lock, so others can take their pictures meanwhile. A decoding error kept
    // by the worker is thrown here.
    return decoded.valid() ? decoded.get() : decodeScreenPicture(resource);
}

ScreenPicturesAhead::ScreenPicturesAhead(std::initializer_list<const char*> resources)
{
    std::vector<std::pair<const char*, std::promise<QImage>>> work;
    {
        Ahead& a = ahead();
        std::lock_guard lock(a.mutex);
        for (const char* resource : resources) {
            work.emplace_back(resource, std::promise<QImage>());
            a.pictures[resource] = work.back().second.get_future().share();
        }
    }
    try {
        thread_ = startWorkerThread([work = std::move(work)]() mutable {
            for (auto& [resource, promise] : work) {
                try {
                    promise.set_value(decodeScreenPicture(resource));
                } catch (...) {
                    promise.set_exception(std::current_exception());
                }
            }
        });
    } catch (...) {
        // The destructor does not run when the constructor throws, so the entries go here: their
        // promises will never be kept.
        Ahead& a = ahead();
        std::lock_guard lock(a.mutex);
        a.pictures.clear();
        throw;
    }
}

ScreenPicturesAhead::~ScreenPicturesAhead()
{
    // Joined first, so the worker has finished before pictures nobody took are dropped.
    thread_.join();
    Ahead& a = ahead();
    std::lock_guard lock(a.mutex);
    a.pictures.clear();
}

} // namespace kordevan
