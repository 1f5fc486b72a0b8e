/*
 * Reads the connection entry of an INI file into an ordered list of key and value pairs and
 * answers typed questions about them. locate() walks searchPaths() in order and returns the first
 * file that exists, and load() parses one [section] of that file. Every accessor looks keys up
 * through value(), so the first pair with a matching key wins. carried() and load() both build
 * through fromPairs(), which fixes the base folder that sqliteFile() resolves relative names
 * against; load() also records the absolute source file for error messages.
 */
#include "ConnectionSettings.h"
#include "Errors.h"
#include "Names.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

namespace rv {

// Built without a base folder, so fromPairs() takes the current directory at the moment of the
// call.
ConnectionSettings ConnectionSettings::carried()
{
    return fromPairs({
        {QStringLiteral("DriverName"), QStringLiteral("MSSQL")},
        {QStringLiteral("HostName"), QString()},
        {QStringLiteral("Database"), QStringLiteral("DereVire")},
        {QStringLiteral("User_Name"), QStringLiteral("sa")},
        {QStringLiteral("Password"), QString()},
        {QStringLiteral("OS Authentication"), QStringLiteral("False")},
        {QStringLiteral("MSSQL TransIsolation"), QStringLiteral("ReadCommited")},
        {QStringLiteral("Prepare SQL"), QStringLiteral("False")},
        {QStringLiteral("BlobSize"), QStringLiteral("-1")},
        {QStringLiteral("SchemaOverride"), QStringLiteral("sa.dbo")},
    });
}

QStringList ConnectionSettings::searchPaths()
{
    QStringList paths;
    const QString name = QString::fromLatin1(FileName);
    // applicationDirPath() needs a QCoreApplication; without one only the configuration folder is
    // offered, and with neither the list is empty.
    if (QCoreApplication::instance())
        paths << QDir(QCoreApplication::applicationDirPath()).filePath(name);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // An empty location is skipped, because QDir of an empty path would turn the name into a bare
    // path relative to the current directory.
    if (!config.isEmpty())
        paths << QDir(config).filePath(name);
    return paths;
}

QString ConnectionSettings::locate()
{
    const QStringList paths = searchPaths();
    for (const QString &p : paths)
        if (QFileInfo(p).isFile())
            return p;
    // The message lists every path tried, in search order.
    throw Error(QStringLiteral("Arquivo de configuração da conexão não encontrado: %1")
                    .arg(paths.join(QStringLiteral(" ou "))));
}

namespace {

// The value of a key=value line without its trailing comment.
QString withoutComment(const QString &value)
{
    // The loop starts at 1 because a marker needs a blank before it. The caller has already
    // trimmed the value, so a leading ';' (as in "Password=;x") stays, while "x.db  ; note"
    // becomes "x.db".
    for (int i = 1; i < value.size(); ++i)
        if ((value[i] == QLatin1Char(';') || value[i] == QLatin1Char('#')) && value[i - 1].isSpace())
            return value.left(i).trimmed();
    return value;
}

} // namespace

ConnectionSettings ConnectionSettings::load(const QString &file, const QString &entry)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Error(QStringLiteral("Arquivo de configuração da conexão não encontrado: %1").arg(file));
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    QList<QPair<QString, QString>> pairs;
    bool inEntry = false;
    bool found = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // Each header switches collection on or off, so pairs under any other section are
            // ignored. A second header with the entry's name resumes collecting: its pairs are
            // appended after the first block's and lose to them in value().
            inEntry = sameName(line.mid(1, line.size() - 2).trimmed(), entry);
            // found stays true once any matching header is seen, so an empty matching section is
            // no error and yields no pairs.
            found = found || inEntry;
            continue;
        }
        if (!inEntry)
            continue;
        const int eq = line.indexOf(QLatin1Char('='));
        // Lines without '=', and lines that start with '=' and so have no key, are dropped without
        // notice.
        if (eq <= 0)
            continue;
        pairs.append({line.left(eq).trimmed(), withoutComment(line.mid(eq + 1).trimmed())});
    }
    if (!found)
        throw Error(QStringLiteral("O arquivo de configuração %1 não tem a seção [%2]").arg(file, entry));
    // The file's own folder becomes the base folder, so a relative Database is read beside the
    // settings file, not beside the working directory.
    ConnectionSettings s = fromPairs(std::move(pairs), QFileInfo(file).absolutePath());
    s.m_sourceFile = QFileInfo(file).absoluteFilePath();
    return s;
}

ConnectionSettings ConnectionSettings::fromPairs(QList<QPair<QString, QString>> pairs, QString baseFolder)
{
    ConnectionSettings s;
    s.m_pairs = std::move(pairs);
    s.m_baseFolder = baseFolder.isEmpty() ? QDir::currentPath() : std::move(baseFolder);
    return s;
}

QString ConnectionSettings::value(const QString &key, const QString &fallback) const
{
    // This is a linear search in insertion order. An absent key gives fallback, which cannot be
    // told from a present key holding that value; has() makes that distinction.
    for (const auto &p : m_pairs)
        if (sameName(p.first, key))
            return p.second;
    return fallback;
}

bool ConnectionSettings::has(const QString &key) const
{
    for (const auto &p : m_pairs)
        if (sameName(p.first, key))
            return true;
    return false;
}

Backend ConnectionSettings::backend() const
{
    const QString driver = value(QStringLiteral("DriverName"));
    if (sameName(driver, QStringLiteral("SQLite")))
        return Backend::SQLite;
    if (sameName(driver, QStringLiteral("PostgreSQL")))
        return Backend::PostgreSQL;
    throw Error(QStringLiteral("Driver de banco de dados não suportado: \"%1\" (DriverName deve ser "
                               "SQLite ou PostgreSQL)")
                    .arg(driver));
}

QString ConnectionSettings::sqliteFile() const
{
    const QString db = value(QStringLiteral("Database"));
    // Empty and ":memory:" (SQLite's in-memory database) are passed through unresolved, so they
    // keep their meaning.
    if (db.isEmpty() || db == QLatin1String(":memory:"))
        return db;
    // For example, base folder /srv/app and Database=data/r.db give /srv/app/data/r.db. An
    // absolute path is returned unchanged.
    return QFileInfo(db).isAbsolute() ? db : QDir(m_baseFolder).absoluteFilePath(db);
}

void ConnectionSettings::requireExistingDatabase() const
{
    // backend() throws for an unsupported driver before anything is checked; a PostgreSQL setup
    // needs no local file.
    if (backend() != Backend::SQLite)
        return;
    const QString file = sqliteFile();
    // An empty Database also fails here, since an empty path is no file.
    if (file == QLatin1String(":memory:") || QFileInfo(file).isFile())
        return;
    // Settings built in code have no source file, so the message falls back to the plain file
    // name.
    const QString settingsFile = m_sourceFile.isEmpty() ? QString::fromLatin1(FileName) : m_sourceFile;
    throw Error(QStringLiteral("O banco de dados %1 não existe. Crie-o com: ravelto-db create --settings %2")
                    .arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(settingsFile)));
}

int ConnectionSettings::port() const
{
    const QString text = value(QStringLiteral("Port")).trimmed();
    // An absent or blank Port gives -1, which the caller reads as "not given".
    if (text.isEmpty())
        return -1;
    bool ok = false;
    const int port = text.toInt(&ok);
    // toInt() rejects trailing text such as "5432x"; 0 and values above 65535 parse but are no
    // ports.
    if (!ok || port <= 0 || port > 65535)
        throw Error(QStringLiteral("O valor de Port nas configurações da conexão não é um número de porta: \"%1\"")
                        .arg(text));
    return port;
}

int ConnectionSettings::statementDeadlineMs() const
{
    const QString text = value(QStringLiteral("Statement_Deadline")).trimmed();
    // When the key is absent, DefaultStatementDeadlineSeconds (30) gives 30000 ms.
    if (text.isEmpty())
        return DefaultStatementDeadlineSeconds * 1000;
    bool ok = false;
    const int seconds = text.toInt(&ok);
    // 0 is accepted and means no deadline. The one-day bound of 86400 s keeps seconds * 1000 =
    // 86,400,000 inside int.
    if (!ok || seconds < 0 || seconds > 24 * 3600)
        throw Error(QStringLiteral("O valor de Statement_Deadline nas configurações da conexão não é um número "
                                   "de segundos: \"%1\"")
                        .arg(text));
    return seconds * 1000;
}

} // namespace rv
