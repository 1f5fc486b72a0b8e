// The main window on the database of benchmark size (ScaledDatabase.h),
// offscreen, driven as the attendant drives it, on SQLite and, when
// RAVELTO_PG_HOST is set, on PostgreSQL:
//
//   Keystroke         the eighth digit of a client's telephone typed: the caller
//                     lookup, the client's fields, the five latest orders in the
//                     grid, the panel opened and painted (goal: median under 2 ms on
//                     SQLite); handler_ms and paint_ms split the mean
//   LeaveDestination  leaving the destination with the full lists loaded: the
//                     neighbourhood taken and the route proposed (under 5 ms)
//   LeaveRoute        leaving the route: the route taken with its fares (under 5 ms)
//   LeaveStreet       leaving the pick-up street empty: the caller's own street
//                     found by its id in the full street list (median about
//                     1 ms; the list shown and hidden again makes the slowest
//                     rounds, about 5 ms)
//   Creation          the main window created, its login answered, its lists
//                     and the radio list loaded (under 500 ms)
//   RadioRefresh      the one-second refresh of the rented radios as the window
//                     pays for it: the tick that sends the run and the rows
//                     taken when they come back, on the window's thread
//                     (median_ms, p95_ms; goal: well under a millisecond); the
//                     run itself, off that thread (roundtrip_ms), is what the
//                     window used to wait for. Arg 1: the list rebuilt at every
//                     refresh (it changed), arg 0: unchanged, as most seconds
//   Ring              a caller's number arriving on the seat's line (the local
//                     line source, fed through a socket on 127.0.0.1) until the
//                     caller is identified on screen as a typed number is: the
//                     client's fields, the five latest orders, the panel opened
//                     and painted (goal: median under 20 ms)
#include "BenchDatabase.h"
#include "ScaledDatabase.h"

#include "callerid/CallerIdService.h"

#include "data/BackgroundQuery.h"
#include "forms/AppContext.h"
#include "forms/DataModules.h"
#include "login/Tfrmlog.h"
#include "db/Contract.h"
#include "orders/TfrmPrincipal.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QElapsedTimer>
#include <QTimer>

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

// Answers the login window as soon as it shows.
void answerLogin()
{
    auto *poll = new QTimer(qApp);
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll] {
        auto *frmlog = qobject_cast<Tfrmlog *>(QApplication::activeModalWidget());
        if (!frmlog)
            return;
        poll->stop();
        poll->deleteLater();
        frmlog->findChild<QLineEdit *>(QStringLiteral("edtusuario"))->setText(QStringLiteral("ATENDENTE"));
        frmlog->findChild<QLineEdit *>(QStringLiteral("edtsenha"))->setText(QStringLiteral("1234"));
        frmlog->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    });
    poll->start();
}

std::unique_ptr<TfrmPrincipal> openWindow(Seat &s)
{
    answerLogin();
    auto window = std::make_unique<TfrmPrincipal>(s.context);
    // The refresh would run now and then inside the measured steps.
    window->findChild<QTimer *>(QStringLiteral("timer"))->stop();
    // The size of the desks' screens, whatever the offscreen screen's.
    window->setWindowState(Qt::WindowNoState);
    window->resize(1366, 768);
    window->show();
    if (!QTest::qWaitForWindowActive(window.get()))
        qWarning("the main window did not become active; figures include activation");
    return window;
}

QLineEdit *edit(TfrmPrincipal &w, const char *name)
{
    return w.findChild<QLineEdit *>(QLatin1String(name));
}

void keystroke(benchmark::State &state, Backend backend)
{
    Seat &s = seat(backend);
    const QList<qint64> phones = bench::sampleTelephones(*bench::scaledDatabase(backend).connection);
    std::unique_ptr<TfrmPrincipal> w = openWindow(s);
    QLineEdit *telefone = edit(*w, "edtTelefone");
    bench::Timings t;
    int i = 0;
    int identified = 0;
    QElapsedTimer part;
    double handlerNs = 0;
    double paintNs = 0;
    for (auto _ : state) {
        const QString phone = QString::number(phones[i++ % phones.size()]);
        telefone->setText(phone.left(phone.size() - 1));
        QCoreApplication::processEvents();
        // The handlers of the key, then the window painted.
        t.start();
        part.start();
        QTest::keyClick(telefone, phone.back().toLatin1());
        handlerNs += part.nsecsElapsed();
        part.restart();
        QCoreApplication::processEvents();
        paintNs += part.nsecsElapsed();
        t.stop();
        identified += edit(*w, "edtNome")->text().isEmpty() ? 0 : 1;
    }
    t.report(state);
    state.counters["handler_ms"] = benchmark::Counter(handlerNs / 1e6, benchmark::Counter::kAvgIterations);
    state.counters["paint_ms"] = benchmark::Counter(paintNs / 1e6, benchmark::Counter::kAvgIterations);
    state.counters["identified"] = benchmark::Counter(double(identified), benchmark::Counter::kAvgIterations);
}

// The entries of a list box, for texts to type.
QStringList entries(TfrmPrincipal &w, const char *list)
{
    auto *box = w.findChild<QListWidget *>(QLatin1String(list));
    QStringList texts;
    for (int r = 0; r < box->count(); ++r)
        texts << box->item(r)->text();
    return texts;
}

void identify(TfrmPrincipal &w, Backend backend)
{
    const QList<qint64> phones = bench::sampleTelephones(*bench::scaledDatabase(backend).connection);
    edit(w, "edtTelefone")->setText(QString::number(phones.first()));
    QCoreApplication::processEvents();
}

// Times leaving a lookup field: each round types a text from the list into
// it (not timed), then moves the focus to the next field (timed: the leave).
void timeLeaving(benchmark::State &state, QLineEdit *field, QLineEdit *next, const QStringList &texts, int stride,
                 int prefix = -1)
{
    bench::Timings t;
    int i = 0;
    for (auto _ : state) {
        field->setFocus();
        field->setText(texts[(i++ * stride) % texts.size()].left(prefix));
        QCoreApplication::processEvents();
        t.start();
        next->setFocus();
        QCoreApplication::processEvents();
        t.stop();
    }
    t.report(state);
}

void leaveDestination(benchmark::State &state, Backend backend)
{
    std::unique_ptr<TfrmPrincipal> w = openWindow(seat(backend));
    identify(*w, backend);
    const QStringList bairros = entries(*w, "lstdestino");
    timeLeaving(state, edit(*w, "edtDestino"), edit(*w, "edtTrajeto"), bairros, 37, 4);
    state.counters["neighbourhoods"] = bairros.size();
    state.counters["routes"] = entries(*w, "lsttrajeto").size();
}

void leaveRoute(benchmark::State &state, Backend backend)
{
    std::unique_ptr<TfrmPrincipal> w = openWindow(seat(backend));
    identify(*w, backend);
    const QStringList routes = entries(*w, "lsttrajeto");
    timeLeaving(state, edit(*w, "edtTrajeto"), edit(*w, "edtValorDia"), routes, 97);
    state.counters["routes"] = routes.size();
}

void leaveStreet(benchmark::State &state, Backend backend)
{
    std::unique_ptr<TfrmPrincipal> w = openWindow(seat(backend));
    identify(*w, backend);
    timeLeaving(state, edit(*w, "Edtnome_logradouroPD"), edit(*w, "edtnumeropd"), QStringList{QString()}, 1);
    state.counters["streets"] = entries(*w, "lstlogradouropd").size();
}

void creation(benchmark::State &state, Backend backend)
{
    Seat &s = seat(backend);
    TDMBUSCA &dm = s.modules.DMBUSCA();
    bench::Timings t;
    for (auto _ : state) {
        // Every list is read again, as at the start of the program.
        for (HeldResult *cds : {&dm.cdsListalogradouro, &dm.cdslistabairro, &dm.cdsListatrajeto, &dm.cdsRelRadioLocado})
            cds->close();
        dm.Qrylistabairro.close();
        t.start();
        answerLogin();
        auto w = std::make_unique<TfrmPrincipal>(s.context);
        t.stop();
        w->findChild<QTimer *>(QStringLiteral("timer"))->stop();
        w.reset();
        QCoreApplication::processEvents();
    }
    t.report(state);
    state.counters["streets"] = dm.cdsListalogradouro.recordCount();
}

// Times, on the window's thread, the handling of the refresh's answer: from
// the moment its event is taken up to the end of the window's own slot.
class AnswerClock : public QObject {
public:
    explicit AnswerClock(BackgroundQuery *refresh)
    {
        refresh->installEventFilter(this);
        // Connected after the window's slots: runs when they are done.
        QObject::connect(refresh, &BackgroundQuery::rowsReady, this, [this] { m_ns += m_timer.nsecsElapsed(); });
        QObject::connect(refresh, &BackgroundQuery::failed, this, [this] { m_ns += m_timer.nsecsElapsed(); });
    }
    qint64 take()
    {
        const qint64 ns = m_ns;
        m_ns = 0;
        return ns;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MetaCall)
            m_timer.start();
        return false;
    }

private:
    QElapsedTimer m_timer;
    qint64 m_ns = 0;
};

void radioRefresh(benchmark::State &state, Backend backend)
{
    std::unique_ptr<TfrmPrincipal> w = openWindow(seat(backend));
    auto *refresh = w->findChild<BackgroundQuery *>(QStringLiteral("radioRefresh"));
    auto *list = w->findChild<QListWidget *>(QStringLiteral("lstMotoqueiroRadio"));
    const bool rebuilt = state.range(0) == 1;
    AnswerClock answer(refresh);
    bench::Timings ui;
    QElapsedTimer part;
    QElapsedTimer round;
    double roundNs = 0;
    for (auto _ : state) {
        if (rebuilt) {
            list->clear();
            QCoreApplication::processEvents();
        }
        round.start();
        part.start();
        w->timerTimer(); // the tick: the run sent
        qint64 ns = part.nsecsElapsed();
        while (refresh->running())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        roundNs += round.nsecsElapsed();
        ns += answer.take(); // the rows taken, the list rebuilt when it changed
        part.start();
        QCoreApplication::processEvents(); // and painted
        ns += part.nsecsElapsed();
        ui.add(ns);
        state.SetIterationTime(double(ns) / 1e9);
    }
    ui.report(state);
    state.counters["roundtrip_ms"] = benchmark::Counter(roundNs / 1e6, benchmark::Counter::kAvgIterations);
    state.counters["radios"] = list->count();
}

void ring(benchmark::State &state, Backend backend)
{
    Seat &s = seat(backend);
    const QList<qint64> phones = bench::sampleTelephones(*bench::scaledDatabase(backend).connection);
    std::unique_ptr<TfrmPrincipal> w = openWindow(s);
    CallerIdSettings settings;
    settings.source = CallerIdSettings::Source::Line;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        settings.port = probe.serverPort();
    }
    // Each number rings for a moment only: the next round's caller is another.
    settings.ringGapMs = 50;
    CallerIdService line(settings);
    w->listenTo(line);
    line.start();
    QTcpSocket feeder;
    feeder.connectToHost(QHostAddress::LocalHost, quint16(settings.port));
    if (!feeder.waitForConnected(3000)) {
        state.SkipWithError("the line source does not listen");
        return;
    }
    QLineEdit *telefone = edit(*w, "edtTelefone");
    QLineEdit *nome = edit(*w, "edtNome");
    auto *limpar = w->findChild<QPushButton *>(QStringLiteral("BitBtn4"));
    bench::Timings t;
    QElapsedTimer deadline;
    int i = 0;
    int identified = 0;
    for (auto _ : state) {
        limpar->click(); // idle again, as after the last order
        QCoreApplication::processEvents();
        const QString phone = QString::number(phones[i++ % phones.size()]);
        t.start();
        feeder.write(phone.toLatin1() + '\n');
        feeder.flush();
        deadline.start();
        while (telefone->text() != phone && deadline.elapsed() < 2000)
            QCoreApplication::processEvents();
        QCoreApplication::processEvents(); // and painted
        t.stop();
        identified += nome->text().isEmpty() ? 0 : 1;
    }
    t.report(state);
    state.counters["identified"] = benchmark::Counter(double(identified), benchmark::Counter::kAvgIterations);
}

[[maybe_unused]] const bool Registered = [] {
    QList<Backend> backends{Backend::SQLite};
    if (bench::postgresAvailable())
        backends << Backend::PostgreSQL;
    for (Backend b : backends) {
        const std::string suffix = b == Backend::SQLite ? "/SQLite" : "/PostgreSQL";
        benchmark::RegisterBenchmark(("Keystroke" + suffix).c_str(), keystroke, b)
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(2.0);
        benchmark::RegisterBenchmark(("LeaveDestination" + suffix).c_str(), leaveDestination, b)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("LeaveRoute" + suffix).c_str(), leaveRoute, b)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("LeaveStreet" + suffix).c_str(), leaveStreet, b)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Creation" + suffix).c_str(), creation, b)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
        benchmark::RegisterBenchmark(("RadioRefresh" + suffix).c_str(), radioRefresh, b)
            ->Arg(0)
            ->Arg(1)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(300);
        benchmark::RegisterBenchmark(("Ring" + suffix).c_str(), ring, b)->Unit(benchmark::kMicrosecond)->Iterations(500);
    }
    return true;
}();

} // namespace
