#pragma once
// Connection settings for benchmarks: a SQLite file, or the PostgreSQL server
// that scripts/bench starts (RAVELTO_PG_HOST, RAVELTO_PG_PORT, RAVELTO_PG_USER,
// RAVELTO_PG_DATABASE).

#include "data/ConnectionSettings.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace rv {
class Connection;
}

namespace rv::bench {

bool postgresAvailable();
// One fixture per backend, made on first use and never destroyed (the
// database drivers are gone by the time static objects are).
template <class Fixture>
Fixture &perBackend(Backend backend)
{
    static auto *fixtures = new std::map<Backend, std::unique_ptr<Fixture>>;
    auto &f = (*fixtures)[backend];
    if (!f)
        f = std::make_unique<Fixture>(backend);
    return *f;
}

// Registers a benchmark once per backend that can run, named after it:
// "<name>/SQLite" and, when the PostgreSQL server is configured, "<name>/PostgreSQL".
// configure sets the unit, iterations and so on of each.
using BackendBenchmark = std::function<void(benchmark::State &, Backend)>;
void registerPerBackend(const std::string &name, BackendBenchmark run,
                        const std::function<void(benchmark::internal::Benchmark *)> &configure = {});

// The benchmark PostgreSQL server, in the given schema when one is named.
ConnectionSettings postgresSettings(const QString &schema = {});

// A fresh, empty database (a new SQLite file, or a new PostgreSQL schema).
ConnectionSettings freshDatabase(Backend backend, const QString &label);

// The CPU time (user and system) a process of this machine has used so far,
// in ms, with that of its children it has reaped when asked; nullopt when its
// /proc entry cannot be read (gone, another user's).
std::optional<double> processCpuMs(qint64 pid, bool withReapedChildren = false);

// The same for the server process of a PostgreSQL connection; nullopt on
// SQLite, whose work is the program's own, or for a server elsewhere.
std::optional<double> serverProcessCpuMs(Connection &connection);

} // namespace rv::bench
