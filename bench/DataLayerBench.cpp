// The data layer's own costs: fetching 100,000 rows into a held result (time
// and peak memory), filtering them in memory, and one query round trip.
#include "BenchDatabase.h"

#include "data/Connection.h"
#include "data/HeldResult.h"
#include "data/Query.h"

#include <QFile>
#include <benchmark/benchmark.h>

#include <memory>

using namespace rv;

namespace {

// Row count used both to fill the table and to wrap the id walk of the round trip.
constexpr int Rows = 100000;

// Peak resident memory of the process in kB (Linux; 0 elsewhere).
long peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The label "VmHWM:" is six bytes, so mid(6) skips it; the first token after trimming is the
    // number before "kB", e.g. "VmHWM:  12345 kB" gives 12345.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

// Parsed the same way as peakResidentKb, but reads the current resident set, so differences before
// and after can be taken.
long currentResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

// Builds the pessoa table on a fresh database; PostgreSQL gets a timestamp column and
// generate_series, other backends get datetime and a recursive CTE.
struct Fixture {
    explicit Fixture(Backend backend)
    {
        connection = std::make_unique<Connection>(bench::freshDatabase(backend, QStringLiteral("data")), nullptr);
        const bool pg = backend == Backend::PostgreSQL;
        connection->serverExec(QStringLiteral("create table pessoa (id integer primary key, nome varchar(50), "
                                              "endereco varchar(120), valor decimal(12,2), quando %1)")
                                   .arg(pg ? QStringLiteral("timestamp") : QStringLiteral("datetime")),
                               {});
        // Both texts give row i the same values, e.g. i = 1234 gives 'CLIENTE 1234', 'RUA DAS
        // FLORES, 237' and 23.4.
        const QString fill = pg
            ? QStringLiteral("insert into pessoa select i, 'CLIENTE ' || i, 'RUA DAS FLORES, ' || (i % 997), "
                             "(i % 1000) / 10.0, timestamp '2026-01-01 00:00:00' + (i || ' seconds')::interval "
                             "from generate_series(1, %1) i")
            : QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                             "insert into pessoa select i, 'CLIENTE ' || i, 'RUA DAS FLORES, ' || (i % 997), "
                             "(i % 1000) / 10.0, datetime('2026-01-01 00:00:00', '+' || i || ' seconds') from n");
        // The %1 left in either text is filled with Rows only here.
        connection->serverExec(fill.arg(Rows), {});
    }
    std::unique_ptr<Connection> connection;
};

void HeldResultFetch100k(benchmark::State &state, Backend backend)
{
    Connection &c = *bench::perBackend<Fixture>(backend).connection;
    // The baseline comes after the fixture exists, so held counts only growth from the fetched
    // results.
    const long before = currentResidentKb();
    long held = 0;
    for (auto _ : state) {
        HeldResult cds(c, QStringLiteral("cds"), QStringLiteral("select * from pessoa order by id"));
        cds.open();
        benchmark::DoNotOptimize(cds.recordCount());
        // Sampled while cds is still alive, so its rows are included; max keeps the largest of the
        // five iterations.
        held = std::max(held, currentResidentKb() - before);
    }
    state.counters["rows"] = Rows;
    state.counters["held_MB"] = double(held) / 1024.0;
    // VmHWM is the process's high-water mark, so it also covers everything run earlier in the
    // process.
    state.counters["peak_RSS_MB"] = double(peakResidentKb()) / 1024.0;
}

void HeldResultFilter100k(benchmark::State &state, Backend backend)
{
    // Opened once outside the loop, so only filtering is timed, not fetching.
    HeldResult cds(*bench::perBackend<Fixture>(backend).connection, QStringLiteral("cds"), QStringLiteral("select * from pessoa order by id"));
    cds.open();
    int passed = 0;
    for (auto _ : state) {
        // Switching filtering off before setting the text makes each iteration filter anew.
        cds.setFiltered(false);
        // Names are 'CLIENTE i', so the prefix 'CLIENTE 99' fits i = 99, 990–999, 9900–9999 and
        // 99000–99999, which is 1111 rows.
        cds.setFilter(QStringLiteral("Upper(NOME) like'CLIENTE 99%'"));
        cds.setFiltered(true);
        passed = cds.recordCount();
    }
    state.counters["rows_passing"] = passed;
}

void QueryRoundTrip(benchmark::State &state, Backend backend)
{
    Query q(*bench::perBackend<Fixture>(backend).connection);
    q.setText(QStringLiteral("select * from pessoa where id = :pId"));
    int id = 1;
    for (auto _ : state) {
        q.paramByName(QStringLiteral("pId")).setAsInteger(id);
        q.open();
        benchmark::DoNotOptimize(q.fieldByName(QStringLiteral("nome")).asString());
        // Steps by 7 and wraps: 1, 8, 15, …; from 99997 the next id is 100004, then 11.
        id = id % Rows + 7;
    }
}

[[maybe_unused]] const bool Registered = [] {
    // Each full fetch takes long, and its memory is sampled once per iteration, so the iteration
    // count is fixed at five.
    bench::registerPerBackend("HeldResultFetch100k", HeldResultFetch100k,
                              [](auto *b) { b->Unit(benchmark::kMillisecond)->Iterations(5); });
    bench::registerPerBackend("HeldResultFilter100k", HeldResultFilter100k,
                              [](auto *b) { b->Unit(benchmark::kMillisecond); });
    bench::registerPerBackend("QueryRoundTrip", QueryRoundTrip, [](auto *b) { b->Unit(benchmark::kMicrosecond); });
    return true;
}();

} // namespace
