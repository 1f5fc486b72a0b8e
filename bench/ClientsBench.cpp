// The client list and the searches of clients and streets on the database of
// benchmark size (ScaledDatabase.h: 200,000 clients, 2,000,000 orders, 3,000
// streets), offscreen at 1366×768, on SQLite and, when RAVELTO_PG_HOST is set,
// on PostgreSQL:
//
//   ClientListProcedure  proc_consulta_DadosCliente alone: the whole register
//                        with each client's calls, fetched into the held result
//   ClientListOpen       the client list opened until its grid has painted its
//                        first rows (goal: under 1.5 s); peak_mb is the peak
//                        memory of the process with the list open (goal: under
//                        300 MB), list_mb what opening it added
//   ClientListFilter     "&Filtra" on NOME over the 200,000 rows, from the press
//                        to the painted grid (goal: under 100 ms); "Desativa
//                        Filtro" in between is not timed
//   NameSearchKey        a keystroke of the name search from the fifth character
//                        on (each one fetches): goal under 50 ms
//   NameSearchFirstKey   the first character typed into a search that holds no
//                        list yet: every client whose name begins with it
//   AddressSearchKey     the same for the address search, whose text is composed
//                        from the street and the client's number and complement;
//                        its list shows its first rows at once and takes the
//                        rest while the window waits for keys: whole_median_ms
//                        and whole_p95_ms until the last row has come,
//                        longest_step_ms the longest a key pressed meanwhile
//                        would have waited
//   StreetSearchKey      a keystroke of the street search over 3,000 streets
//                        (each one fetches): goal under 10 ms
#include "BenchDatabase.h"
#include "ScreenBench.h"

#include "clients/TFrmconsultaEnderCliente.h"
#include "clients/TfrmCliente.h"
#include "clients/TfrmConsultaLogradouro.h"
#include "clients/TfrmconsultaNomeCliente.h"
#include "forms/DatasetGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

using namespace rv;

namespace {

using bench::memoryMb;
using bench::seat;
using bench::showAndPaint;
using bench::samples;

template <class T>
T *child(QWidget *root, const char *name)
{
    return root->findChild<T *>(QLatin1String(name));
}

void clientListProcedure(benchmark::State &state, Backend backend)
{
    HeldResult &list = seat(backend).modules.DMBUSCA().cdsConsultaDadosCliente;
    bench::Timings t;
    for (auto _ : state) {
        list.close();
        t.start();
        list.open();
        t.stop();
    }
    t.report(state);
    state.counters["rows"] = list.recordCount();
    list.close();
}

void clientListOpen(benchmark::State &state, Backend backend)
{
    bench::Seat &s = seat(backend);
    bench::Timings t;
    double peak = 0, added = 0;
    int rows = 0;
    for (auto _ : state) {
        QCoreApplication::processEvents();
        const double before = memoryMb("VmRSS");
        bench::resetPeakMemory();
        t.start();
        auto screen = std::make_unique<TfrmCliente>(s.context);
        showAndPaint(screen.get(), child<DatasetGrid>(screen.get(), "DBGrid1")->viewport());
        t.stop();
        peak = std::max(peak, memoryMb("VmHWM"));
        added = std::max(added, memoryMb("VmHWM") - before);
        rows = child<DatasetGrid>(screen.get(), "DBGrid1")->model()->rowCount();
        screen.reset();
        QCoreApplication::processEvents();
    }
    t.report(state);
    state.counters["rows"] = rows;
    state.counters["peak_mb"] = peak;
    state.counters["list_mb"] = added;
}

void clientListFilter(benchmark::State &state, Backend backend)
{
    bench::Seat &s = seat(backend);
    auto screen = std::make_unique<TfrmCliente>(s.context);
    DatasetGrid *grid = child<DatasetGrid>(screen.get(), "DBGrid1");
    showAndPaint(screen.get(), grid->viewport());
    child<QComboBox>(screen.get(), "cbbMotoqueiro")->setCurrentText(QStringLiteral("NOME"));
    QLineEdit *value = child<QLineEdit>(screen.get(), "edtvalor");
    QPushButton *filtra = child<QPushButton>(screen.get(), "btnFiltra");
    QLabel *off = child<QLabel>(screen.get(), "lbldesativafiltro1");
    const QStringList names = samples(backend, QStringLiteral("select NOME from cliente order by TELEFONE"), 4001);
    bench::Timings t;
    QElapsedTimer part;
    double handlerNs = 0, paintNs = 0;
    int i = 0;
    double passed = 0;
    for (auto _ : state) {
        QTest::mouseClick(off, Qt::LeftButton, {}, off->rect().center());
        value->setText(names[i++ % names.size()].left(4));
        QCoreApplication::processEvents();
        t.start();
        part.start();
        filtra->click();
        handlerNs += part.nsecsElapsed();
        part.restart();
        QCoreApplication::processEvents();
        paintNs += part.nsecsElapsed();
        t.stop();
        passed += s.modules.DMBUSCA().cdsConsultaDadosCliente.recordCount();
    }
    t.report(state);
    state.counters["handler_ms"] = benchmark::Counter(handlerNs / 1e6, benchmark::Counter::kAvgIterations);
    state.counters["paint_ms"] = benchmark::Counter(paintNs / 1e6, benchmark::Counter::kAvgIterations);
    state.counters["rows_passing"] = benchmark::Counter(passed, benchmark::Counter::kAvgIterations);
}

// Keystrokes of a search edit: each round writes all but the last character
// of a sample (not timed), then types the last one (timed, with the painting).
void searchKeystrokes(benchmark::State &state, QWidget *screen, QLineEdit *edit, const QStringList &texts,
                      int length, HeldResult &found, Backend backend)
{
    bench::Timings t;
    bench::Timings whole; // until the last row has come
    double serverMs = 0; // the timed keystrokes' share only: typing the rest may fetch too
    QElapsedTimer part;
    double handlerNs = 0, paintNs = 0, longestStepNs = 0;
    int i = 0;
    double rows = 0;
    for (auto _ : state) {
        const QString text = texts[(i++ * 7) % texts.size()].left(length);
        edit->setText(text.left(text.size() - 1));
        QCoreApplication::processEvents();
        const double serverBefore = bench::serverCpuMs(backend);
        t.start();
        part.start();
        edit->insert(QString(text.back())); // the key's text, as typing inserts it
        handlerNs += part.nsecsElapsed();
        part.restart();
        QCoreApplication::processEvents();
        paintNs += part.nsecsElapsed();
        t.stop();
        // A list read in parts takes its further rows while the window waits
        // for keys: how long until the last has come, and the longest any
        // key pressed meanwhile would have waited.
        while (found.reading()) {
            part.restart();
            QCoreApplication::processEvents();
            longestStepNs = std::max(longestStepNs, double(part.nsecsElapsed()));
        }
        whole.add(t.elapsedNs());
        serverMs += bench::serverCpuMs(backend) - serverBefore;
        rows += found.recordCount();
    }
    t.report(state);
    whole.report(state, "whole_");
    state.counters["longest_step_ms"] = longestStepNs / 1e6;
    state.counters["rows"] = benchmark::Counter(rows, benchmark::Counter::kAvgIterations);
    state.counters["handler_ms"] = benchmark::Counter(handlerNs / 1e6, benchmark::Counter::kAvgIterations);
    state.counters["paint_ms"] = benchmark::Counter(paintNs / 1e6, benchmark::Counter::kAvgIterations);
    if (backend == Backend::PostgreSQL)
        state.counters["server_cpu_ms"] =
            benchmark::Counter(serverMs, benchmark::Counter::kAvgIterations);
    Q_UNUSED(screen);
}

template <class Search>
void search(benchmark::State &state, Backend backend, const QString &sql, HeldResult &(*dataset)(TDMBUSCA &))
{
    bench::Seat &s = seat(backend);
    auto screen = std::make_unique<Search>(s.context);
    showAndPaint(screen.get(), screen.get());
    QLineEdit *edit = child<QLineEdit>(screen.get(), "edtConsulta");
    searchKeystrokes(state, screen.get(), edit, samples(backend, sql, 997), int(state.range(0)),
                     dataset(s.modules.DMBUSCA()), backend);
}

HeldResult &byName(TDMBUSCA &dm) { return dm.cdsConsultaNome; }
HeldResult &byAddress(TDMBUSCA &dm) { return dm.cdsConsultaEndereco; }
HeldResult &streets(TDMBUSCA &dm) { return dm.cdsConsultalogradouro; }

const QString NameSamples = QStringLiteral("select NOME from cliente order by TELEFONE");
const QString AddressSamples = QStringLiteral("select endereco from vw_cliente_2008 order by TELEFONE");
const QString StreetSamples = QStringLiteral("select NOME_LOGRADOURO from logradouro order by ID_LOGRADOURO");

void nameSearchKey(benchmark::State &state, Backend backend)
{
    search<TfrmconsultaNomeCliente>(state, backend, NameSamples, byName);
}

void addressSearchKey(benchmark::State &state, Backend backend)
{
    search<TFrmconsultaEnderCliente>(state, backend, AddressSamples, byAddress);
}

// The first character into a search holding no list: the list of every client
// whose name begins with it.
void nameSearchFirstKey(benchmark::State &state, Backend backend)
{
    bench::Seat &s = seat(backend);
    HeldResult &found = s.modules.DMBUSCA().cdsConsultaNome;
    auto screen = std::make_unique<TfrmconsultaNomeCliente>(s.context);
    showAndPaint(screen.get(), screen.get());
    QLineEdit *edit = child<QLineEdit>(screen.get(), "edtConsulta");
    const QStringList names = samples(backend, NameSamples, 997);
    bench::Timings t;
    QElapsedTimer part;
    double handlerNs = 0, paintNs = 0;
    int i = 0;
    double rows = 0;
    for (auto _ : state) {
        edit->clear();
        found.close();
        QCoreApplication::processEvents();
        t.start();
        part.start();
        edit->insert(names[(i++ * 7) % names.size()].left(1));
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
}

void streetSearchKey(benchmark::State &state, Backend backend)
{
    search<TfrmConsultaLogradouro>(state, backend, StreetSamples, streets);
}

[[maybe_unused]] const bool Registered = [] {
    using bench::registerPerBackend;
    registerPerBackend("ClientListProcedure", clientListProcedure,
               [](auto *b) { b->Unit(benchmark::kMillisecond)->Iterations(5); });
    registerPerBackend("ClientListOpen", clientListOpen, [](auto *b) { b->Unit(benchmark::kMillisecond)->Iterations(5); });
    registerPerBackend("ClientListFilter", clientListFilter,
               [](auto *b) { b->Unit(benchmark::kMillisecond)->Iterations(20); });
    registerPerBackend("NameSearchKey", nameSearchKey,
               [](auto *b) { b->Arg(5)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(100); });
    registerPerBackend("NameSearchFirstKey", nameSearchFirstKey,
               [](auto *b) { b->Unit(benchmark::kMillisecond)->Iterations(20); });
    registerPerBackend("AddressSearchKey", addressSearchKey,
               [](auto *b) { b->Arg(5)->Arg(8)->Arg(12)->Unit(benchmark::kMillisecond)->Iterations(100); });
    registerPerBackend("StreetSearchKey", streetSearchKey,
               [](auto *b) { b->Arg(1)->Arg(3)->Arg(6)->Unit(benchmark::kMillisecond)->Iterations(200); });
    return true;
}();

} // namespace
