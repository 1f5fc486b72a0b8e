/*
 * Tests for reading connection settings from an ini file. The write helper puts text into a
 * temporary folder, and load parses it. The settings are then read back through backend, value,
 * has, sqliteFile, port and statementDeadlineMs, while fromPairs builds settings from key and
 * value pairs with no file at all. Each refusal is an Error whose text must name the offending
 * driver, path, key or value, so a user can find the bad line.
 */
#include "data/ConnectionSettings.h"
#include "data/Errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace rv;

namespace {
// Every call writes to the same file name inside dir, so a second write in one test replaces the
// first content, as the no-entry case below relies on.
QString write(const QTemporaryDir &dir, const QByteArray &content)
{
    const QString path = QDir(dir.path()).filePath(QStringLiteral("ravelto.ini"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}
} // namespace

// The first section names another driver and is ignored, and only the connection section is read.
// Keys match regardless of case ("hostname" finds "HostName"), and blanks around a value are
// trimmed. Comment lines starting with ; or # are skipped. Loading a file leaves carried() as it
// was: it still reports its own DriverName.
TEST(ConnectionSettings, TheEntryReplacesTheCarriedValues)
{
    QTemporaryDir dir;
    const QString path = write(dir, "; seats\n[Outra]\nDriverName=PostgreSQL\n\n[MSSQLConnection]\n"
                                    "DriverName=SQLite\nDatabase=dados/ravelto.db\n# comment\nHostName = servidor2 \n");
    const ConnectionSettings s = ConnectionSettings::load(path);
    EXPECT_EQ(s.backend(), Backend::SQLite);
    EXPECT_EQ(s.value(QStringLiteral("hostname")), QStringLiteral("servidor2"));
    EXPECT_FALSE(s.has(QStringLiteral("User_Name"))); // the carried "sa" plays no part
    // A relative Database path is resolved against the folder holding the ini file, not the
    // working directory.
    EXPECT_EQ(s.sqliteFile(), QDir(dir.path()).absoluteFilePath(QStringLiteral("dados/ravelto.db")));
    EXPECT_EQ(ConnectionSettings::carried().value(QStringLiteral("DriverName")), QStringLiteral("MSSQL"));
}

// The unknown driver is refused by backend(), not by load, and the text quotes the name as
// written.
TEST(ConnectionSettings, UnknownDriverAndMissingFileAreNamed)
{
    QTemporaryDir dir;
    const QString path = write(dir, "[MSSQLConnection]\nDriverName=MSSQL\n");
    try {
        ConnectionSettings::load(path).backend();
        FAIL();
    } catch (const Error &e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("\"MSSQL\"")));
    }
    const QString missing = QDir(dir.path()).filePath(QStringLiteral("nada.ini"));
    try {
        ConnectionSettings::load(missing);
        FAIL();
    } catch (const Error &e) {
        EXPECT_TRUE(e.text().contains(missing));
    }
    // A file that exists but lacks the connection section is refused as well.
    const QString noEntry = write(dir, "[Outra]\nDriverName=SQLite\n");
    EXPECT_THROW(ConnectionSettings::load(noEntry), Error);
}

// A ; or # ends a value only when a blank or tab comes before it. So "a;b#c" stays whole, while
// the Database value loses both its comment and the padding before it.
TEST(ConnectionSettings, ACommentAfterABlankEndsAValue)
{
    QTemporaryDir dir;
    // the README's example, as it stands
    const QString path = write(dir, "[MSSQLConnection]\nDriverName=SQLite\n"
                                    "Database=ravelto.db          ; relative to the folder of ravelto.ini\n"
                                    "Password=a;b#c\nUser_Name=ravelto\t# the seat's user\n");
    const ConnectionSettings s = ConnectionSettings::load(path);
    EXPECT_EQ(s.sqliteFile(), QDir(dir.path()).absoluteFilePath(QStringLiteral("ravelto.db")));
    EXPECT_EQ(s.value(QStringLiteral("Password")), QStringLiteral("a;b#c"));
    EXPECT_EQ(s.value(QStringLiteral("User_Name")), QStringLiteral("ravelto"));
}

// The check must not create the file as a side effect: the error names the absolute path and the
// command that makes the database. Once an empty file exists at that path, the same settings pass.
TEST(ConnectionSettings, AMissingSqliteFileIsRefusedWithoutBeingCreated)
{
    QTemporaryDir dir;
    const QString path = write(dir, "[MSSQLConnection]\nDriverName=SQLite\nDatabase=dados.db\n");
    const QString file = QDir(dir.path()).absoluteFilePath(QStringLiteral("dados.db"));
    try {
        ConnectionSettings::load(path).requireExistingDatabase();
        FAIL();
    } catch (const Error &e) {
        EXPECT_TRUE(e.text().contains(file)) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(QStringLiteral("ravelto-db create"))) << e.text().toStdString();
    }
    EXPECT_FALSE(QFile::exists(file));
    QFile(file).open(QIODevice::WriteOnly);
    EXPECT_NO_THROW(ConnectionSettings::load(path).requireExistingDatabase());
}

// Only plain digits within a port's range are accepted. An empty value gives -1, and a sign,
// letters and 70000 are each refused with both the key and the value in the text.
TEST(ConnectionSettings, APortThatIsNotANumberIsRefusedNamingTheKey)
{
    const auto port = [](const char *value) {
        return ConnectionSettings::fromPairs({{QStringLiteral("DriverName"), QStringLiteral("PostgreSQL")},
                                              {QStringLiteral("Port"), QString::fromLatin1(value)}})
            .port();
    };
    EXPECT_EQ(port("5433"), 5433);
    EXPECT_EQ(port(""), -1);
    for (const char *bad : {"54x2", "abc", "-1", "70000"}) {
        try {
            port(bad);
            FAIL() << bad;
        } catch (const Error &e) {
            EXPECT_TRUE(e.text().contains(QStringLiteral("Port"))) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QString::fromLatin1(bad))) << e.text().toStdString();
        }
    }
}

// The value is whole seconds returned as milliseconds: " 5 " is trimmed and gives 5000. An absent
// or empty key gives 30000, and "0" gives 0. The error spells the key as Statement_Deadline even
// though the pair used lower case.
TEST(ConnectionSettings, TheStatementDeadlineIsWholeSecondsAndRefusedNamingTheKeyOtherwise)
{
    const auto deadline = [](const char *value) {
        QList<QPair<QString, QString>> pairs{{QStringLiteral("DriverName"), QStringLiteral("PostgreSQL")}};
        if (value)
            pairs.append({QStringLiteral("statement_deadline"), QString::fromLatin1(value)});
        return ConnectionSettings::fromPairs(pairs).statementDeadlineMs();
    };
    EXPECT_EQ(deadline(nullptr), 30000);
    EXPECT_EQ(deadline(""), 30000);
    EXPECT_EQ(deadline(" 5 "), 5000);
    EXPECT_EQ(deadline("0"), 0); // no deadline
    for (const char *bad : {"5s", "abc", "-1", "2.5", "100000"}) {
        try {
            deadline(bad);
            FAIL() << bad;
        } catch (const Error &e) {
            EXPECT_TRUE(e.text().contains(QStringLiteral("Statement_Deadline"))) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QString::fromLatin1(bad))) << e.text().toStdString();
        }
    }
}
