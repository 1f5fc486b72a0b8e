// The order log, the order queries and the order totals on the database of
// benchmark size (ScaledDatabase.h: 2,000,000 orders over a year), offscreen
// at 1366x768, driven through their controls, on SQLite and, when
// RAVELTO_PG_HOST is set, on PostgreSQL:
//
//   OrderLogOpen      an opening of the log after the first of a session (the
//                     main window keeps the log it built): the kept log made
//                     as new, shown, its latest hundred run again and painted
//                     (goal: under 10 ms)
//   OrderLogFirstOpen the first opening of a session: the log built, shown,
//                     its latest hundred run and painted
//                     (both: CPU of the whole process, the painting's helper
//                     threads included)
//   OrderLogRerun     "Atualiza": the hundred run again and painted (under 10 ms)
//   OrderLogFilter    "&Filtra" on SOLICITANTE, alternating two values, and the
//                     filtered grid painted (under 10 ms)
//   PeriodQueryMonth  "&Consulta" over the last whole month (about 165,000
//                     orders): median_ms from the press to the rows held and the
//                     grid reset, paint_ms the grid's first paint, query_ms the
//                     procedure's rows alone (through a Query, no grid),
//                     rss_MB what the process holds more once the month is shown
//                     (goal: a user waits about a second at most)
//   DayTotals         "&Consulta" of the daily totals of the last whole month (under 200 ms)
//   MonthTotals       "&Consulta" of the monthly totals of the last year (under 200 ms)
#include "BenchDatabase.h"
#include "ScaledDatabase.h"

#include "db/Contract.h"
#include "forms/AppContext.h"
#include "forms/DataModules.h"
#include "forms/DatasetGrid.h"
#include "orders/TfrmConsultaPedidoData.h"
#include "orders/TfrmMovimentoPedido.h"
#include "orders/TfrmTotalPedidoMes.h"
#include "orders/TfrmtotalPedidodiames.h"
#include "data/Query.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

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

// One program per backend: the modules over the scaled database and a context.
struct Seat {
    explicit Seat(Backend backend)
        : modules(bench::scaledDatabase(backend).settings, &db::contractProcedures()),
          context(modules, messages, clock)
    {
        context.user.UsuarioLogadoAcesso = 3;
    }
    SilentMessages messages;
    SystemClock clock;
    DataModules modules;
    AppContext context;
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

// A screen at the size of the desks' screens, shown and painted once.
template <class T>
std::unique_ptr<T> showScreen(Seat &s)
{
    auto screen = std::make_unique<T>(s.context);
    screen->setWindowState(Qt::WindowNoState);
    screen->resize(1366, 768);
    screen->show();
    QCoreApplication::processEvents();
    return screen;
}

// The window's pending paints done, as the event loop does them after a
// change (what changed is painted again: the grid, after a re-run).
void paint(QWidget *)
{
    QCoreApplication::processEvents();
}

// The memory the process holds, in megabytes (Linux; 0 elsewhere).
double residentMB()
{
    QFile status(QStringLiteral("/proc/self/statm"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = status.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096.0 / (1024.0 * 1024.0) : 0;
}

// The first day of the last whole month of the orders.
QDate lastWholeMonth(Connection &c)
{
    const QDateTime last = c.serverQuery(QStringLiteral("select max(datacad) from pedido"), {}, {FieldKind::DateTime})
                               .rows.value(0)
                               .value(0)
                               .toDateTime();
    return QDate(last.date().year(), last.date().month(), 1).addMonths(-1);
}

template <class T>
T *child(QWidget *w, const char *name)
{
    return w->findChild<T *>(QLatin1String(name));
}

// The log at the desks' size, shown, its hundred read and painted, as a
// modal opening shows it.
void showLog(TfrmMovimentoPedido &log)
{
    log.setWindowState(Qt::WindowNoState);
    log.resize(1366, 768);
    log.show();
    paint(&log);
}

void orderLogFirstOpen(benchmark::State &state, Backend backend)
{
    Seat &s = seat(backend);
    bench::Timings t;
    for (auto _ : state) {
        t.start();
        auto log = std::make_unique<TfrmMovimentoPedido>(s.context);
        showLog(*log);
        t.stop();
        log.reset();
        QCoreApplication::processEvents();
    }
    t.report(state);
    state.SetLabel("first opening of a session: built");
    state.counters["rows"] = s.modules.DMBUSCA().cdsMovimentoPedido.recordCount();
}

void orderLogOpen(benchmark::State &state, Backend backend)
{
    Seat &s = seat(backend);
    auto log = std::make_unique<TfrmMovimentoPedido>(s.context);
    showLog(*log);
    log->close();
    QCoreApplication::processEvents();
    bench::Timings t;
    for (auto _ : state) {
        t.start();
        log->prepareReopening();
        showLog(*log);
        t.stop();
        log->close();
        QCoreApplication::processEvents();
    }
    t.report(state);
    state.SetLabel("second and later openings: kept");
    state.counters["rows"] = s.modules.DMBUSCA().cdsMovimentoPedido.recordCount();
}

void orderLogRerun(benchmark::State &state, Backend backend)
{
    Seat &s = seat(backend);
    auto log = showScreen<TfrmMovimentoPedido>(s);
    QAction *atualiza = child<QAction>(log.get(), "ac_Atualiza");
    bench::Timings t;
    for (auto _ : state) {
        t.start();
        atualiza->trigger();
        paint(log.get());
        t.stop();
    }
    t.report(state);
}

void orderLogFilter(benchmark::State &state, Backend backend)
{
    Seat &s = seat(backend);
    auto log = showScreen<TfrmMovimentoPedido>(s);
    child<QAction>(log.get(), "ac_Consulta")->trigger();
    child<QComboBox>(log.get(), "cbbTabela")->setEditText(QStringLiteral("SOLICITANTE"));
    auto *valor = child<QLineEdit>(log.get(), "edtvalor");
    auto *filtra = child<QPushButton>(log.get(), "btnFiltra");
    bench::Timings t;
    int i = 0;
    for (auto _ : state) {
        valor->setText(i++ % 2 ? QStringLiteral("ma") : QStringLiteral("j"));
        t.start();
        filtra->click();
        paint(log.get());
        t.stop();
    }
    t.report(state);
    state.counters["rows"] = s.modules.DMBUSCA().cdsMovimentoPedido.recordCount();
}

void periodQueryMonth(benchmark::State &state, Backend backend)
{
    Seat &s = seat(backend);
    const QDate first = lastWholeMonth(s.modules.connection());
    const QDate last = first.addMonths(1).addDays(-1);
    HeldResult &pedidos = s.modules.DMBUSCA().cdspedidodata;
    pedidos.close();
    QCoreApplication::processEvents();
    const double before = residentMB();

    auto screen = showScreen<TfrmConsultaPedidoData>(s);
    child<QDateEdit>(screen.get(), "dtpInicial")->setDate(first);
    child<QDateEdit>(screen.get(), "dtpFinal")->setDate(last);
    auto *consulta = child<QPushButton>(screen.get(), "btnConsulta");
    bench::Timings t;
    double paintNs = 0;
    double shownMB = 0;
    QElapsedTimer part;
    for (auto _ : state) {
        t.start();
        consulta->click();
        t.stop();
        part.start();
        paint(screen.get());
        paintNs += part.nsecsElapsed();
        if (shownMB == 0)
            shownMB = residentMB() - before;
    }
    t.report(state);
    state.counters["paint_ms"] = benchmark::Counter(paintNs / 1e6, benchmark::Counter::kAvgIterations);
    state.counters["rows"] = pedidos.recordCount();
    state.counters["rss_MB"] = shownMB;

    // The procedure's rows alone, through a Query.
    Query q(s.modules.connection());
    q.setText(pedidos.commandText());
    q.paramByName(QStringLiteral("dataInicial")).setAsString(pedidos.paramByName(QStringLiteral("dataInicial")).value().toString());
    q.paramByName(QStringLiteral("Datafinal")).setAsString(pedidos.paramByName(QStringLiteral("Datafinal")).value().toString());
    QElapsedTimer alone;
    alone.start();
    q.open();
    state.counters["query_ms"] = double(alone.nsecsElapsed()) / 1e6;
    q.close();
    screen.reset();
    pedidos.close();
}

void dayTotals(benchmark::State &state, Backend backend)
{
    Seat &s = seat(backend);
    const QDate month = lastWholeMonth(s.modules.connection());
    auto screen = showScreen<TfrmtotalPedidodiames>(s);
    child<QComboBox>(screen.get(), "cbbmes")->setCurrentIndex(month.month() - 1);
    child<QLineEdit>(screen.get(), "edtAno")->setText(QString::number(month.year()));
    auto *consulta = child<QPushButton>(screen.get(), "btnConsulta");
    bench::Timings t;
    for (auto _ : state) {
        t.start();
        consulta->click();
        paint(screen.get());
        t.stop();
    }
    t.report(state);
    state.counters["days"] = s.modules.DMRELATORIO().cdsRelPedidoMes.recordCount();
}

void monthTotals(benchmark::State &state, Backend backend)
{
    Seat &s = seat(backend);
    const QDate month = lastWholeMonth(s.modules.connection());
    auto screen = showScreen<TfrmTotalPedidoMes>(s);
    child<QComboBox>(screen.get(), "cbbAno")->setEditText(QString::number(month.year()));
    auto *consulta = child<QPushButton>(screen.get(), "btnConsulta");
    bench::Timings t;
    for (auto _ : state) {
        t.start();
        consulta->click();
        paint(screen.get());
        t.stop();
    }
    t.report(state);
    state.counters["months"] = s.modules.DMRELATORIO().cdsPedidoMensal.recordCount();
}

[[maybe_unused]] const bool Registered = [] {
    auto ms = [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond); };
    auto processCpu = [](benchmark::internal::Benchmark *b) {
        b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
    };
    bench::registerPerBackend("OrderLogOpen", orderLogOpen, processCpu);
    bench::registerPerBackend("OrderLogFirstOpen", orderLogFirstOpen, processCpu);
    bench::registerPerBackend("OrderLogRerun", orderLogRerun, ms);
    bench::registerPerBackend("OrderLogFilter", orderLogFilter, ms);
    bench::registerPerBackend("PeriodQueryMonth", periodQueryMonth,
                              [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond)->Iterations(5); });
    bench::registerPerBackend("DayTotals", dayTotals, ms);
    bench::registerPerBackend("MonthTotals", monthTotals, ms);
    return true;
}();

} // namespace
