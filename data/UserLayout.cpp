/*
 * Keeps the on-screen arrangement in an INI file through QSettings, setting aside a file it cannot
 * read or that holds another version. It also tracks one process-wide current layout, which
 * Current guards install and put back.
 */
#include "UserLayout.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace rv {

namespace {

UserLayout *g_current = nullptr;

const QString VersionKey = QStringLiteral("version");

} // namespace

QString UserLayout::defaultFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QString::fromLatin1(FileName));
}

UserLayout::UserLayout(const QString &file) : m_file(file)
{
    m_settings = std::make_unique<QSettings>(m_file, QSettings::IniFormat);
    const bool unreadable = m_settings->status() != QSettings::NoError;
    // A file with no version key is kept; setValue stamps the version on every write, so any file
    // this class has written carries one.
    const bool other = m_settings->contains(VersionKey) && m_settings->value(VersionKey).toInt() != Version;
    if (unreadable || other) {
        // Set aside, not fatal: the defaults stand and a new layout is written.
        qWarning("the stored layout %s is %s and was set aside", qPrintable(m_file),
                 unreadable ? "unreadable" : "of another version");
        // The old QSettings goes before the file is removed, and a new one then starts empty on
        // the same path.
        m_settings.reset();
        QFile::remove(m_file);
        m_settings = std::make_unique<QSettings>(m_file, QSettings::IniFormat);
    }
}

UserLayout::~UserLayout()
{
    sync();
}

QVariant UserLayout::value(const QString &key) const
{
    return m_settings->value(key);
}

void UserLayout::setValue(const QString &key, const QVariant &value)
{
    m_settings->setValue(VersionKey, Version);
    m_settings->setValue(key, value);
}

void UserLayout::restoreDefaults()
{
    m_settings->clear();
    m_settings->sync();
    Q_EMIT defaultsRestored();
}

void UserLayout::sync()
{
    if (m_settings)
        m_settings->sync();
}

UserLayout *UserLayout::current()
{
    return g_current;
}

UserLayout::Current::Current(UserLayout *layout) : m_previous(g_current)
{
    g_current = layout;
}

UserLayout::Current::~Current()
{
    // Putting back the saved pointer lets guards nest, provided they end in the reverse order of
    // their creation.
    g_current = m_previous;
}

} // namespace rv
