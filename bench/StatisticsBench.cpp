// The call statistics and the cash report of a period on the database of
// benchmark size (ScaledDatabase.h: 2,000,000 orders over a year, a year of
// rentals and cash entries), through the real screens offscreen, on SQLite
// and, when RAVELTO_PG_HOST is set, on PostgreSQL:
//
//   Summary(<radio>)/Month  one summary of the statistics screen over the last
//                           whole month of the orders: "&Consulta" pressed,
//                           the result held, the grid fitted and painted
//                           (goal: under 200 ms each)
//   Summary(<radio>)/Year   the same over the last 365 days (under 2 s)
//
// On PostgreSQL server_cpu_ms is the CPU time the server process of the seat's
// connection spent per run (read from /proc when the server runs on this
// machine), which the CPU column, the program's own, leaves out.
//
//   CashReport/Year         the cash report of the last 365 days of entries, as
//                           the period screen runs it: the entries fetched and
//                           the report generated for the preview (under 1 s);
//                           query_ms and generate_ms split it, pages its size
#include "BenchDatabase.h"
#include "ScaledDatabase.h"

#include "cash/queries/CashReport.h"
#include "db/Contract.h"
#include "forms/AppContext.h"
#include "forms/DataModules.h"
#include "reports/engine/ReportPreview.h"
#include "statistics/TfrmRelestatisticas.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>

using namespace rv;

namespace {

class SilentMessages final : public MessageService {
public:
    MessageButton ask(const MessageRequest &request) override
    {
        if (request.icon == MessageIcon::Error)
            std::fprintf(stderr, "error: %s\n", qPrintable(request.text));
        return request.buttons.isEmpty() ? MessageButton::Ok : request.buttons.first();
    }
};

// Times how long a report takes to be generated, and keeps nothing.
class TimedPreview final : public ReportPreview {
public:
    void show(const ReportDocument &document, const ReportTitles &) override { pages = document.pageCount(); }
    int pages = 0;
};

// One program per backend: the modules over the scaled database, a context
// whose today is the day of the latest order.
struct Seat {
    explicit Seat(Backend backend)
        : modules(bench::scaledDatabase(backend).settings, &db::contractProcedures()),
          context(modules, messages, clock)
    {
        const QDateTime last = modules.connection()
                                   .serverQuery(QStringLiteral("select max(datacad) from pedido"), {},
                                                {FieldKind::DateTime})
                                   .rows.value(0)
                                   .value(0)
                                   .toDateTime();
        clock.set(last);
        modules.setReportPreview(&preview);
    }
    SilentMessages messages;
    FixedClock clock;
    DataModules modules;
    AppContext context;
    TimedPreview preview;
};

Seat &seat(Backend backend)
{
    // Never destroyed, like the scaled databases: the process ends with them.
    static auto *seats = new std::map<Backend, std::unique_ptr<Seat>>;
    auto &s = (*seats)[backend];
    if (!s)
        s = std::make_unique<Seat>(backend);
    return *s;
}

const char *const Summaries[] = {"rbBairro",   "rbMotoqueiro", "rbRua",        "rbSetor",
                                 "rbTelefone", "rbOrelhao",    "rbCliente",    "rbAtendente",
                                 "rbRecebimentoMoto", "rbRelLocacoes", "rbSaidaMoto"};

void summary(benchmark::State &state, Backend backend, const char *radio, bool wholeYear)
{
    Seat &s = seat(backend);
    const QDate today = s.clock.today();
    const QDate first = wholeYear ? today.addDays(-364) : QDate(today.year(), today.month(), 1).addMonths(-1);
    const QDate last = wholeYear ? today : QDate(today.year(), today.month(), 1).addDays(-1);

    TfrmRelestatisticas screen(s.context);
    screen.setWindowState(Qt::WindowNoState);
    screen.resize(1366, 768);
    screen.show();
    if (!QTest::qWaitForWindowExposed(&screen))
        qWarning("the statistics screen was not shown; figures leave out its painting");
    screen.findChild<QDateEdit *>(QStringLiteral("dtpInicio"))->setDate(first);
    screen.findChild<QDateEdit *>(QStringLiteral("dtpFim"))->setDate(last);
    screen.findChild<QRadioButton *>(QLatin1String(radio))->setChecked(true);
    auto *btnConsulta = screen.findChild<QPushButton *>(QStringLiteral("btnConsulta"));
    QCoreApplication::processEvents();

    bench::Timings t;
    int rows = 0;
    const std::optional<double> serverBefore = bench::serverProcessCpuMs(s.modules.connection());
    for (auto _ : state) {
        t.start();
        btnConsulta->click();
        QCoreApplication::processEvents(); // the grid painted
        t.stop();
        rows = screen.findChild<QAbstractItemView *>(QStringLiteral("grdConsulta1"))->model()->rowCount();
    }
    t.report(state);
    if (const std::optional<double> serverAfter = bench::serverProcessCpuMs(s.modules.connection()); serverBefore && serverAfter)
        state.counters["server_cpu_ms"] =
            benchmark::Counter(*serverAfter - *serverBefore, benchmark::Counter::kAvgIterations);
    state.counters["rows"] = rows;
    state.counters["days"] = first.daysTo(last) + 1;
}

void cashReportOfAYear(benchmark::State &state, Backend backend)
{
    Seat &s = seat(backend);
    const QDate today = s.clock.today();
    HeldResult &caixa = s.modules.RVFINANCEIRO().cdsCaixa;
    // The report's project is found below the current directory.
    QDir::setCurrent(QStringLiteral(RAVELTO_SOURCE_DIR));
    bench::Timings t;
    QElapsedTimer part;
    double totalNs = 0;
    double queryNs = 0;
    for (auto _ : state) {
        part.start();
        t.start();
        runCashReport(s.context, today.addDays(-364), today, QStringLiteral("rptRelatorioCaixa"));
        t.stop();
        totalNs += part.nsecsElapsed();
        // The fetch alone again, to split the figure.
        part.restart();
        caixa.close();
        caixa.open();
        queryNs += part.nsecsElapsed();
    }
    t.report(state);
    state.counters["query_ms"] = benchmark::Counter(queryNs / 1e6, benchmark::Counter::kAvgIterations);
    state.counters["generate_ms"] = benchmark::Counter((totalNs - queryNs) / 1e6, benchmark::Counter::kAvgIterations);
    state.counters["rows"] = caixa.recordCount();
    state.counters["pages"] = s.preview.pages;
}

[[maybe_unused]] const bool Registered = [] {
    for (const char *radio : Summaries) {
        const std::string name = std::string("Summary(") + radio + ")";
        bench::registerPerBackend(
            name + "/Month", [radio](benchmark::State &st, Backend b) { summary(st, b, radio, false); },
            [](benchmark::internal::Benchmark *bm) { bm->Unit(benchmark::kMillisecond)->Iterations(5); });
        bench::registerPerBackend(
            name + "/Year", [radio](benchmark::State &st, Backend b) { summary(st, b, radio, true); },
            [](benchmark::internal::Benchmark *bm) { bm->Unit(benchmark::kMillisecond)->Iterations(3); });
    }
    bench::registerPerBackend("CashReport/Year", cashReportOfAYear,
                              [](benchmark::internal::Benchmark *bm) { bm->Unit(benchmark::kMillisecond)->Iterations(3); });
    return true;
}();

} // namespace
