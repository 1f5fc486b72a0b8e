// The route table on the database of benchmark size (ScaledDatabase.h),
// offscreen at 1366×768, on SQLite and, when RAVELTO_PG_HOST is set, on
// PostgreSQL:
//
//   RouteTableKey   a keystroke of the route table from the fifth character
//                   on (each one runs the route view for the typed text), with
//                   the grid painted: goal under 10 ms. Arg: the length typed.
#include "BenchDatabase.h"
#include "ScreenBench.h"

#include "forms/DatasetGrid.h"
#include "routes/TfrmConsultaTrajeto.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <memory>

using namespace rv;

namespace {

void routeTableKey(benchmark::State &state, Backend backend)
{
    bench::Seat &s = bench::seat(backend);
    auto screen = std::make_unique<TfrmConsultaTrajeto>(s.context);
    bench::showAndPaint(screen.get(), screen.get());
    auto *edit = screen->findChild<QLineEdit *>(QStringLiteral("edtTrajeto"));
    HeldResult &found = s.modules.DMBUSCA().cdsTRAJETO2009;
    const QStringList routes =
        bench::samples(backend, QStringLiteral("select trajeto from trajeto2009 order by id_trajeto"), 7);
    const int length = int(state.range(0));
    bench::Timings t;
    QElapsedTimer part;
    double handlerNs = 0, paintNs = 0;
    int i = 0;
    double rows = 0;
    for (auto _ : state) {
        const QString text = routes[(i++ * 13) % routes.size()].left(length);
        edit->setText(text.left(text.size() - 1));
        QCoreApplication::processEvents();
        t.start();
        part.start();
        edit->insert(QString(text.back())); // the key's text, as typing inserts it
        handlerNs += part.nsecsElapsed();
        part.restart();
        QCoreApplication::processEvents();
        paintNs += part.nsecsElapsed();
        t.stop();
        rows += found.recordCount();
    }
    t.report(state);
    state.counters["rows"] = benchmark::Counter(rows, benchmark::Counter::kAvgIterations);
    state.counters["handler_ms"] = benchmark::Counter(handlerNs / 1e6, benchmark::Counter::kAvgIterations);
    state.counters["paint_ms"] = benchmark::Counter(paintNs / 1e6, benchmark::Counter::kAvgIterations);
    state.counters["routes"] = double(routes.size() * 7);
}

[[maybe_unused]] const bool Registered = [] {
    bench::registerPerBackend("RouteTableKey", routeTableKey, [](auto *b) {
        b->Arg(5)->Arg(6)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(200);
    });
    return true;
}();

} // namespace
