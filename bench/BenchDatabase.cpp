/*
 * Support for benchmarks that run on each database backend. postgresAvailable decides from the
 * environment whether PostgreSQL joins SQLite, and registerPerBackend registers one benchmark per
 * backend. freshDatabase gives each run an empty SQLite file or PostgreSQL schema. processCpuMs
 * and serverProcessCpuMs read CPU time from /proc so that client and server work can be reported
 * apart.
 */
#include "BenchDatabase.h"

#include "data/Connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <unistd.h>

namespace rv::bench {

bool postgresAvailable()
{
    // Only the host variable is checked; an empty value counts as unset.
    return !qEnvironmentVariableIsEmpty("RAVELTO_PG_HOST");
}

void registerPerBackend(const std::string &name, BackendBenchmark run,
                        const std::function<void(benchmark::internal::Benchmark *)> &configure)
{
    // SQLite is always registered first, e.g. "OrderLog/SQLite", then "OrderLog/PostgreSQL" when
    // the server is configured.
    QList<Backend> backends{Backend::SQLite};
    if (postgresAvailable())
        backends << Backend::PostgreSQL;
    for (Backend b : backends) {
        const std::string full = name + (b == Backend::SQLite ? "/SQLite" : "/PostgreSQL");
        benchmark::internal::Benchmark *bm =
            benchmark::RegisterBenchmark(full.c_str(), [run, b](benchmark::State &state) { run(state, b); });
        if (configure)
            configure(bm);
    }
}

ConnectionSettings postgresSettings(const QString &schema)
{
    // Port falls back to 5432; the other variables become empty strings when unset.
    QList<QPair<QString, QString>> pairs = {
        {QStringLiteral("DriverName"), QStringLiteral("PostgreSQL")},
        {QStringLiteral("HostName"), qEnvironmentVariable("RAVELTO_PG_HOST")},
        {QStringLiteral("Port"), qEnvironmentVariable("RAVELTO_PG_PORT", QStringLiteral("5432"))},
        {QStringLiteral("User_Name"), qEnvironmentVariable("RAVELTO_PG_USER")},
        {QStringLiteral("Database"), qEnvironmentVariable("RAVELTO_PG_DATABASE")},
    };
    // Without a schema no Schema pair is passed, so the connection uses the server's default.
    if (!schema.isEmpty())
        pairs.append({QStringLiteral("Schema"), schema});
    return ConnectionSettings::fromPairs(pairs);
}

ConnectionSettings freshDatabase(Backend backend, const QString &label)
{
    // Label and process id keep runs apart, e.g. label "orders" in process 4242 gives
    // bench_orders_4242.
    const QString name = QStringLiteral("bench_%1_%2").arg(label).arg(QCoreApplication::applicationPid());
    if (backend == Backend::SQLite) {
        const QString file = QDir(QDir::tempPath()).filePath(name + QStringLiteral(".db"));
        // Removes a leftover file of the same name so the database starts empty.
        QFile::remove(file);
        return ConnectionSettings::fromPairs(
            {{QStringLiteral("DriverName"), QStringLiteral("SQLite")}, {QStringLiteral("Database"), file}});
    }
    {
        // The admin connection lives only in this block, so it is closed before the settings are
        // returned.
        Connection admin(postgresSettings(), nullptr);
        admin.serverExec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(name), {});
        admin.serverExec(QStringLiteral("CREATE SCHEMA %1").arg(name), {});
    }
    return postgresSettings(name);
}

std::optional<double> processCpuMs(qint64 pid, bool withReapedChildren)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The fields after the command's name, which is in parentheses and may
    // hold blanks: utime, stime, cutime and cstime are the 12th to 15th of
    // them, in clock ticks.
    const QByteArray line = stat.readAll();
    // Skips the ") " after the command name, so fields[0] is the state; utime, stime, cutime and
    // cstime land at indices 11 to 14.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 15)
        return std::nullopt;
    double ticks = fields[11].toDouble() + fields[12].toDouble();
    if (withReapedChildren)
        ticks += fields[13].toDouble() + fields[14].toDouble();
    // Ticks to ms, e.g. 250 ticks at 100 ticks per second give 2500 ms.
    return ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

std::optional<double> serverProcessCpuMs(Connection &connection)
{
    if (connection.backend() != Backend::PostgreSQL)
        return std::nullopt;
    // With no row, the pid reads as 0 and /proc has no entry 0, so the result is nullopt.
    const qint64 pid =
        connection.serverQuery(QStringLiteral("select pg_backend_pid()"), {}).rows.value(0).value(0).toLongLong();
    return processCpuMs(pid);
}

} // namespace rv::bench
