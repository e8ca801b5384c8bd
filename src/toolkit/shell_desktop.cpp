/*
 * Sorts a target into a mailto link or a local file and hands it to the desktop; another verb or
 * an empty target ends the call silently.
 */
#include "toolkit/shell_desktop.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QUrl>

namespace kordevan {

void DesktopShell::execute(const std::string& verb, const std::string& target)
{
    if (!verb.empty() && verb != "open")
        return;
    if (target.empty())
        return;

    const QString text = QString::fromStdString(target);
    if (text.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) {
        const QUrl link(text, QUrl::StrictMode);
        if (link.isValid() && link.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0)
            QDesktopServices::openUrl(link);
        // A malformed mailto link stops here too, so it is never tried as a file name.
        return;
    }

    // The game names its documents with either separator.
    QString path = text;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // From /opt/game, "docs\help.txt" becomes /opt/game/docs/help.txt.
    const QString absolute = QDir::cleanPath(QFileInfo(QDir::current(), path).absoluteFilePath());
    QDesktopServices::openUrl(QUrl::fromLocalFile(absolute));
}

} // namespace kordevan
