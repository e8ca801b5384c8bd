#include "platform_notices.h"

#include <QString>
#include <QtGlobal>

#include <cstring>

namespace kordevan::drive {

namespace {

struct Notice {
    QtMsgType type;
    const char* category;
    const char* text;
};

// Qt's offscreen platform has no window shapes and no window manager: it
// says so each time the see-through screens set their mask and each time a
// fixed-size screen passes on its size hints. Nothing is lost headless.
constexpr Notice kHarmless[] = {
    {QtWarningMsg, "default", "This plugin does not support setting window masks"},
    {QtWarningMsg, "default", "This plugin does not support propagateSizeHints()"},
};

QtMessageHandler passOn = nullptr;

void filter(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    for (const Notice& notice : kHarmless) {
        if (type == notice.type && context.category && std::strcmp(context.category, notice.category) == 0
            && text == QLatin1String(notice.text))
            return;
    }
    passOn(type, context, text);
}

} // namespace

void dropPlatformNotices()
{
    // Qt answers with its own default handler when none was installed.
    passOn = qInstallMessageHandler(filter);
}

} // namespace kordevan::drive
