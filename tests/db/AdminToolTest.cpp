// The admin tool: creating a database from a settings file (a missing
// PostgreSQL database too), checking that it answers the contract (and naming
// what it lacks), refusing bad targets with a clear message and a non-zero
// status, and the executable itself.
#include "data/Connection.h"
#include "data/Errors.h"
#include "db/AdminTool.h"
#include "db/Database.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUuid>

#include <gtest/gtest.h>

using namespace rv;
using rv::test::TestDatabase;

namespace {

struct ToolRun {
    int status;
    QString out;
    QString err;
};

ToolRun runTool(const QStringList &arguments)
{
    QString out;
    QString err;
    QTextStream o(&out);
    QTextStream e(&err);
    const int status = db::runAdminTool(arguments, o, e);
    o.flush();
    e.flush();
    return {status, out, err};
}

// A settings file of the program for the given settings.
QString writeSettings(const QString &folder, const QList<QPair<QString, QString>> &pairs, const QString &name = {})
{
    // An empty name falls back to ravelto.ini. The target tests pass their own names so that
    // several settings files can sit in one temporary folder.
    const QString file = QDir(folder).filePath(name.isEmpty() ? QStringLiteral("ravelto.ini") : name);
    QFile f(file);
    f.open(QIODevice::WriteOnly | QIODevice::Text);
    QTextStream s(&f);
    // Every file gets the [MSSQLConnection] header so the pairs land in the section the tool
    // reads. The other.ini case writes its file by hand precisely so that this header is missing.
    s << "; written by the test\n[MSSQLConnection]\n";
    for (const auto &p : pairs)
        s << p.first << '=' << p.second << '\n';
    return file;
}

// Each run gets a fresh TestDatabase and a settings file that describes it. The tool, reached
// through --settings, then works on the same database the test inspects directly through
// Connection.
class AdminToolTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        RV_REQUIRE_BACKEND(GetParam());
        // The database is built only after the backend requirement above has been checked.
        database = std::make_unique<TestDatabase>(GetParam());
        // The pairs come from the TestDatabase's own settings, so the file points the tool at
        // exactly that database.
        settingsFile = writeSettings(dir.path(), database->settings().pairs());
    }

    // Declared before database, so the folder holding the settings file is made first and
    // destroyed last.
    QTemporaryDir dir;
    std::unique_ptr<TestDatabase> database;
    QString settingsFile;
};

} // namespace

// A full round trip. create returns 0 on an empty database, and check then reports success on out.
// A second create must refuse with status 1 because the tables already exist.
TEST_P(AdminToolTest, CreateThenCheckAndASecondCreateIsRefused)
{
    const ToolRun created = runTool({QStringLiteral("create"), QStringLiteral("--settings"), settingsFile});
    ASSERT_EQ(created.status, 0) << created.err.toStdString();
    const ToolRun checked = runTool({QStringLiteral("check"), QStringLiteral("--settings"), settingsFile});
    EXPECT_EQ(checked.status, 0) << checked.err.toStdString();
    // The 19 is the column count check reports for this view. If the view's contract changes, this
    // text has to change with it.
    EXPECT_TRUE(checked.out.contains(QStringLiteral("visão VW_CONSULTA_CLIENTE_TEL: 19 colunas"))) << checked.out.toStdString();
    EXPECT_TRUE(checked.out.contains(QStringLiteral("responde a todo o contrato")));

    const ToolRun again = runTool({QStringLiteral("create"), QStringLiteral("--settings"), settingsFile});
    EXPECT_EQ(again.status, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("já tem as tabelas"))) << again.err.toStdString();
}

TEST_P(AdminToolTest, CheckNamesWhatAViewLacksAndChangesNothing)
{
    // The schema is made through the library call rather than the tool, so only check is exercised
    // here.
    db::createDatabase(database->settings());
    Connection c(database->settings(), nullptr);
    // The view is replaced by a two-column one whose second column is SOLICITANTE. That gives
    // check a known mismatch, since the expected message wants TELEFONE in column 2.
    c.serverExec(QStringLiteral("DROP VIEW VW_PEDIDO_NEW"), {});
    c.serverExec(QStringLiteral("CREATE VIEW VW_PEDIDO_NEW AS SELECT id_pedido AS ID_PEDIDO, solicitante AS "
                                "SOLICITANTE FROM pedido"),
                 {});
    // Counted before the check so that the last expectation can show check wrote nothing.
    const qint64 users = c.serverQuery(QStringLiteral("select count(*) from usuario"), {}).rows[0][0].toLongLong();

    const ToolRun checked = runTool({QStringLiteral("check"), QStringLiteral("--settings"), settingsFile});
    EXPECT_EQ(checked.status, 1);
    // The match ignores case, so the view and column names may come back in either case.
    EXPECT_TRUE(checked.err.contains(QStringLiteral("ERRO  visão VW_PEDIDO_NEW: coluna 2: SOLICITANTE em vez de TELEFONE"),
                                   Qt::CaseInsensitive))
        << checked.err.toStdString();
    // One failing view does not stop the report. Views that still answer are listed on out with
    // "ok", while failures go to err.
    EXPECT_TRUE(checked.out.contains(QStringLiteral("ok    visão vw_trajeto: 6 colunas"), Qt::CaseInsensitive)) << checked.out.toStdString();
    EXPECT_EQ(c.serverQuery(QStringLiteral("select count(*) from usuario"), {}).rows[0][0].toLongLong(), users);
}

// A database made before a table or a column was added is named for what it lacks.
TEST_P(AdminToolTest, CheckNamesATableTheDatabaseLacks)
{
    db::createDatabase(database->settings());
    {
        Connection c(database->settings(), nullptr);
        c.serverExec(QStringLiteral("DROP TABLE pedido_dia"), {});
        c.serverExec(QStringLiteral("DROP TABLE pedido_cliente_mes"), {});
    }
    const ToolRun checked = runTool({QStringLiteral("check"), QStringLiteral("--settings"), settingsFile});
    EXPECT_EQ(checked.status, 1);
    EXPECT_TRUE(checked.err.contains(QStringLiteral("ERRO  tabela pedido_dia:"), Qt::CaseInsensitive)) << checked.err.toStdString();
    EXPECT_TRUE(checked.err.contains(QStringLiteral("ERRO  tabela pedido_cliente_mes:"), Qt::CaseInsensitive))
        << checked.err.toStdString();
    // A table that is still present keeps its "ok" line even when others are missing.
    EXPECT_TRUE(checked.out.contains(QStringLiteral("ok    tabela pedido:"), Qt::CaseInsensitive)) << checked.out.toStdString();
}

TEST_P(AdminToolTest, DemoLoadsOnceIntoACreatedDatabase)
{
    ASSERT_EQ(runTool({QStringLiteral("create"), QStringLiteral("--settings"), settingsFile}).status, 0);
    // The demo data is loaded directly with a fixed date. The tool's demo command must then refuse
    // with status 1 because data is already there.
    db::loadDemo(database->settings(), db::DemoScale::Demo, QDate(2024, 3, 15));
    const ToolRun again = runTool({QStringLiteral("demo"), QStringLiteral("--settings"), settingsFile});
    EXPECT_EQ(again.status, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("já tem dados"))) << again.err.toStdString();
}

RV_BOTH_BACKENDS(AdminToolTest);

// Each case pairs an argument list with the expected status and a piece of the err text. Status 1
// means a target the tool cannot use. Status 2 means a wrong command line, which prints the usage
// text.
TEST(AdminToolTargetsTest, BadTargetsAndArgumentsGetAClearMessageAndAStatus)
{
    QTemporaryDir dir;
    // A database path inside folders that do not exist, for the "não existe" case.
    const QString missingFolder = QDir(dir.path()).filePath(QStringLiteral("nao/existe/banco.db"));
    // This file is never created. The final expectation proves that demo and check refused it
    // rather than making an empty database.
    const QString absent = QDir(dir.path()).filePath(QStringLiteral("ausente.db"));
    struct Case {
        QStringList arguments;
        int status;
        const char *message;
    };
    auto settings = [&](const QList<QPair<QString, QString>> &pairs, const char *name) {
        return writeSettings(dir.path(), pairs, QString::fromLatin1(name));
    };
    const QString mssql = settings({{QStringLiteral("DriverName"), QStringLiteral("MSSQL")}}, "mssql.ini");
    const QString noFile = settings({{QStringLiteral("DriverName"), QStringLiteral("SQLite")}}, "nofile.ini");
    const QString deep = settings({{QStringLiteral("DriverName"), QStringLiteral("SQLite")},
                                   {QStringLiteral("Database"), missingFolder}},
                                  "deep.ini");
    const QString notThere = settings({{QStringLiteral("DriverName"), QStringLiteral("SQLite")},
                                       {QStringLiteral("Database"), absent}},
                                      "absent.ini");
    // other.ini names a different section, so its DriverName sits where the tool does not look.
    QFile other(QDir(dir.path()).filePath(QStringLiteral("other.ini")));
    other.open(QIODevice::WriteOnly);
    other.write("[OutraConexao]\nDriverName=SQLite\n");
    other.close();
    const QString s = QStringLiteral("--settings");
    const Case cases[] = {
        {{QStringLiteral("create"), s, QDir(dir.path()).filePath(QStringLiteral("nenhum.ini"))}, 1, "não encontrado"},
        {{QStringLiteral("create"), s, other.fileName()}, 1, "não tem a seção [MSSQLConnection]"},
        {{QStringLiteral("create"), s, mssql}, 1, "não suportado: \"MSSQL\""},
        {{QStringLiteral("create"), s, noFile}, 1, "não dizem o arquivo do banco de dados"},
        {{QStringLiteral("create"), s, deep}, 1, "não existe"},
        {{QStringLiteral("demo"), s, notThere}, 1, "Crie-o com: ravelto-db create --settings"},
        {{QStringLiteral("check"), s, notThere}, 1, "Crie-o com: ravelto-db create --settings"},
        {{QStringLiteral("demo"), s, notThere, QStringLiteral("--scale"), QStringLiteral("enorme")}, 2, "Escala desconhecida"},
        {{QStringLiteral("drop"), s, notThere}, 2, "Uso:"},
        {{QStringLiteral("create")}, 2, "Uso:"},
        {{QStringLiteral("create"), s, notThere, QStringLiteral("--force")}, 2, "Argumento desconhecido: --force"},
        {{}, 2, "Uso:"},
    };
    for (const Case &c : cases) {
        // Labels any failure with the arguments of the case that produced it.
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const ToolRun run = runTool(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(absent)) << "demo and check made up an empty database";
}

TEST(AdminToolTargetsTest, CreateMakesAMissingPostgreSQLDatabase)
{
    RV_REQUIRE_BACKEND(Backend::PostgreSQL);
    // A random twelve-character suffix gives a database name no other run shares. The database is
    // created and dropped within this test.
    const QString name = QStringLiteral("rv_admin_%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
    auto pairs = TestDatabase::postgresServerSettings().pairs();
    // Only the Database pair changes; every other server setting stays as the server settings give
    // it.
    for (auto &p : pairs)
        if (p.first == QLatin1String("Database"))
            p.second = name;
    // Nothing has created this database, so createDatabase itself must make it before building the
    // schema.
    db::createDatabase(ConnectionSettings::fromPairs(pairs));
    {
        Connection c(ConnectionSettings::fromPairs(pairs), nullptr);
        EXPECT_TRUE(db::hasSchema(c));
    }
    // The drop runs over a connection from the server settings, after the scoped connection to the
    // new database has been destroyed.
    Connection server(TestDatabase::postgresServerSettings(), nullptr);
    server.serverExec(QStringLiteral("DROP DATABASE %1").arg(name), {});
}

TEST(AdminToolTargetsTest, TheExecutableCreatesLoadsAndChecks)
{
    QTemporaryDir dir;
    // A bare relative name. The existence check further down shows the tool resolves it against
    // the settings file's folder, not the working directory.
    const QString file = writeSettings(dir.path(), {{QStringLiteral("DriverName"), QStringLiteral("SQLite")},
                                                    {QStringLiteral("Database"), QStringLiteral("ravelto.db")}});
    auto run = [&](const QStringList &arguments) {
        QProcess p;
        p.start(QStringLiteral(RAVELTO_DB_TOOL), arguments);
        // Waits up to 120000 ms, two minutes, for each run of the executable to end.
        EXPECT_TRUE(p.waitForFinished(120000));
        return ToolRun{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                       QString::fromUtf8(p.readAllStandardError())};
    };
    // No arguments at all gives status 2 and the usage text. That text includes the demo form with
    // its optional --scale.
    const ToolRun usage = run({});
    EXPECT_EQ(usage.status, 2);
    EXPECT_TRUE(usage.err.contains(QStringLiteral("ravelto-db demo --settings ARQUIVO [--scale benchmark]")));
    // The order matters: demo and check both need the database that create makes first, and each
    // must return 0.
    for (const char *command : {"create", "demo", "check"}) {
        const ToolRun r = run({QString::fromLatin1(command), QStringLiteral("--settings"), file});
        EXPECT_EQ(r.status, 0) << command << ": " << r.err.toStdString();
    }
    // The database lies beside the settings file, as the program finds it.
    EXPECT_TRUE(QFileInfo::exists(QDir(dir.path()).filePath(QStringLiteral("ravelto.db"))));
    // Running demo a second time on the loaded database is refused with status 1.
    const ToolRun again = run({QStringLiteral("demo"), QStringLiteral("--settings"), file});
    EXPECT_EQ(again.status, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("já tem dados")));
}
