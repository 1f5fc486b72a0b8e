/*
 * Gives the real desktop its documents folder through QStandardPaths and opens files through
 * QDesktopServices, with one shared instance for contexts to start from.
 */
#include "Desktop.h"

#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>
#include <QUrl>

namespace rv {

QString SystemDesktop::documentsFolder() const
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // An empty writable location means the platform reports no documents folder, so the temporary
    // folder is used instead.
    return documents.isEmpty() ? QDir::tempPath() : documents;
}

bool SystemDesktop::open(const QString &file)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

SystemDesktop &SystemDesktop::instance()
{
    // A function-local static is built on the first call, and every later caller gets that same
    // object.
    static SystemDesktop desktop;
    return desktop;
}

} // namespace rv
