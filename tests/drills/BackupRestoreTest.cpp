// The documented backup and restore of each backend (docs/operations.md),
// run as a centre runs them: back up, store an order, restore; the order is
// gone and everything before it is there, table by table.
//
//   SQLite      sqlite3 ravelto.db ".backup 'copia.db'"
//               sqlite3 ravelto.db ".restore 'copia.db'"
//   PostgreSQL  pg_dump -Fc -h <server> -U <user> [-n <schema>] -f copia.dump <database>
//               pg_restore --clean --if-exists --single-transaction -h <server> -U <user> -d <database> copia.dump
#include "DrillSupport.h"

#include "db/Contract.h"
#include "tests/support/ContractDatabase.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rv;
using namespace rv::test;

namespace {

// Runs a command of the documentation; its output on failure.
void runCommand(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    ASSERT_TRUE(p.waitForFinished(120000)) << program.toStdString() << " did not finish";
    ASSERT_EQ(p.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAll().toStdString();
}

QString serverProgram(const QString &name)
{
    const QString bin = qEnvironmentVariable("RAVELTO_PG_BIN");
    return bin.isEmpty() ? QStandardPaths::findExecutable(name) : QDir(bin).filePath(name);
}

} // namespace

class BackupRestoreTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        RV_REQUIRE_BACKEND(GetParam());
        db.emplace(GetParam());
    }

    void backUp(const QString &copy)
    {
        const ConnectionSettings &s = db->settings();
        if (GetParam() == Backend::SQLite) {
            runCommand(QStringLiteral("sqlite3"), {s.sqliteFile(), QStringLiteral(".backup '%1'").arg(copy)});
            return;
        }
        runCommand(serverProgram(QStringLiteral("pg_dump")),
                   {QStringLiteral("-Fc"), QStringLiteral("-h"), s.value(QStringLiteral("HostName")), QStringLiteral("-p"),
                    s.value(QStringLiteral("Port")), QStringLiteral("-U"), s.value(QStringLiteral("User_Name")),
                    QStringLiteral("-n"), s.value(QStringLiteral("Schema")), QStringLiteral("-f"), copy,
                    s.value(QStringLiteral("Database"))});
    }
    void restore(const QString &copy)
    {
        const ConnectionSettings &s = db->settings();
        if (GetParam() == Backend::SQLite) {
            runCommand(QStringLiteral("sqlite3"), {s.sqliteFile(), QStringLiteral(".restore '%1'").arg(copy)});
            return;
        }
        runCommand(serverProgram(QStringLiteral("pg_restore")),
                   {QStringLiteral("--clean"), QStringLiteral("--if-exists"), QStringLiteral("--single-transaction"),
                    QStringLiteral("-h"), s.value(QStringLiteral("HostName")), QStringLiteral("-p"),
                    s.value(QStringLiteral("Port")), QStringLiteral("-U"), s.value(QStringLiteral("User_Name")),
                    QStringLiteral("-d"), s.value(QStringLiteral("Database")), copy});
    }

    std::optional<ContractDatabase> db;
};

TEST_P(BackupRestoreTest, ARestoreBringsBackTheDatabaseAsItWasAtTheBackup)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath(GetParam() == Backend::SQLite ? QStringLiteral("copia.db")
                                                                     : QStringLiteral("copia.dump"));
    storeOrder(db->connection(), QStringLiteral("antes da copia"));
    const QByteArray atBackup = tableDigest(db->connection());
    // The seat stays open across the backup, as at a working desk.
    ASSERT_NO_FATAL_FAILURE(backUp(copy));

    storeOrder(db->connection(), QStringLiteral("depois da copia"));
    ASSERT_NE(tableDigest(db->connection()), atBackup);
    // Restored with every seat closed.
    db->connection().close();
    ASSERT_NO_FATAL_FAILURE(restore(copy));

    Connection seat(db->settings(), &db::contractProcedures());
    EXPECT_EQ(tableDigest(seat), atBackup);
    EXPECT_EQ(seat.serverQuery(QStringLiteral("select count(*) from pedido where OBS = 'depois da copia'"), {})
                  .rows.value(0).value(0).toInt(), 0);
    EXPECT_EQ(seat.serverQuery(QStringLiteral("select count(*) from pedido where OBS = 'antes da copia'"), {})
                  .rows.value(0).value(0).toInt(), 1);
    // And the restored database takes new orders.
    storeOrder(seat, QStringLiteral("depois da restauracao"));
}

RV_BOTH_BACKENDS(BackupRestoreTest);
