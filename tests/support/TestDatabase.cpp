/*
 * Gives each test its own database. SQLite uses a file in a temporary folder; PostgreSQL uses a
 * fresh schema on the server named by the RAVELTO_PG_* variables, dropped with cascade in the
 * destructor. Administrative statements go through a short-lived Qt SQL connection with a unique
 * name. The file also builds the text of a table with every column kind for either backend.
 */
#include "TestDatabase.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace rv::test {

namespace {

QString env(const char *name)
{
    return qEnvironmentVariable(name);
}

// Runs one administrative statement on the test server, outside any schema.
void adminExec(const QString &sql)
{
    // A unique name keeps concurrent admin calls from sharing or replacing one registered
    // connection.
    const QString name = QStringLiteral("rv-test-admin-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(env("RAVELTO_PG_HOST"));
        // An empty RAVELTO_PG_PORT means 5432.
        db.setPort(env("RAVELTO_PG_PORT").isEmpty() ? 5432 : env("RAVELTO_PG_PORT").toInt());
        db.setUserName(env("RAVELTO_PG_USER"));
        db.setDatabaseName(env("RAVELTO_PG_DATABASE"));
        // Failures are reported without aborting, so the test goes on and later fails on its own.
        if (!db.open())
            ADD_FAILURE() << "cannot reach the PostgreSQL test server: " << db.lastError().text().toStdString();
        else {
            QSqlQuery q(db);
            // Hides notices such as those that IF EXISTS and CASCADE print.
            q.exec(QStringLiteral("SET client_min_messages TO warning"));
            if (!q.exec(sql))
                ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

bool TestDatabase::postgresConfigured()
{
    // Only the host variable decides whether PostgreSQL is available.
    return !env("RAVELTO_PG_HOST").isEmpty();
}

bool TestDatabase::postgresRequired()
{
    return !env("RAVELTO_REQUIRE_PG").isEmpty();
}

ConnectionSettings TestDatabase::postgresServerSettings()
{
    return ConnectionSettings::fromPairs({
        {QStringLiteral("DriverName"), QStringLiteral("PostgreSQL")},
        {QStringLiteral("HostName"), env("RAVELTO_PG_HOST")},
        {QStringLiteral("Port"), env("RAVELTO_PG_PORT").isEmpty() ? QStringLiteral("5432") : env("RAVELTO_PG_PORT")},
        {QStringLiteral("User_Name"), env("RAVELTO_PG_USER")},
        {QStringLiteral("Database"), env("RAVELTO_PG_DATABASE")},
    });
}

TestDatabase::TestDatabase(Backend backend) : m_backend(backend)
{
    if (backend == Backend::SQLite) {
        m_dir = std::make_unique<QTemporaryDir>();
        // The file goes away with the temporary folder when this object is destroyed.
        m_location = QDir(m_dir->path()).filePath(QStringLiteral("test.db"));
        m_settings = ConnectionSettings::fromPairs(
            {{QStringLiteral("DriverName"), QStringLiteral("SQLite")}, {QStringLiteral("Database"), m_location}},
            m_dir->path());
        return;
    }
    // For example, pid 4242 gives a name like "t_4242_3f2a9c01b7e4": the first 12 of the 32 hex
    // digits of a UUID. This keeps names from clashing across processes and tests.
    m_location = QStringLiteral("t_%1_%2")
                     .arg(QCoreApplication::applicationPid())
                     .arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
    // A failed CREATE only adds a failure; the settings are still built for the missing schema.
    adminExec(QStringLiteral("CREATE SCHEMA \"%1\"").arg(m_location));
    auto pairs = postgresServerSettings().pairs();
    pairs.append({QStringLiteral("Schema"), m_location});
    m_settings = ConnectionSettings::fromPairs(pairs);
}

TestDatabase::~TestDatabase()
{
    // Only a PostgreSQL database with a schema name drops anything.
    if (m_backend == Backend::PostgreSQL && !m_location.isEmpty())
        adminExec(QStringLiteral("DROP SCHEMA IF EXISTS \"%1\" CASCADE").arg(m_location));
}

QString everyKindTable(Backend backend, const QString &furtherColumns)
{
    const bool pg = backend == Backend::PostgreSQL;
    // furtherColumns is placed right after the dados type, so a non-empty value must begin with a
    // comma, for example ", extra integer".
    return QStringLiteral("create table k (id integer primary key, fixo char(10), nome varchar(20), "
                          "curto smallint, valor decimal(12,2), caixa decimal(19,4), quando %1, "
                          "ativo %2, dados %3%4)")
        .arg(pg ? QStringLiteral("timestamp(0)") : QStringLiteral("datetime"),
             pg ? QStringLiteral("boolean") : QStringLiteral("bit"), pg ? QStringLiteral("bytea") : QStringLiteral("blob"),
             furtherColumns);
}

} // namespace rv::test
