/*
 * Shares one program per backend across the screen benchmarks and gives them helpers for showing
 * screens, sampling texts to type, and reading memory and server CPU. seat() builds a Seat on
 * first use over the scaled database, and the Seat's modules and context serve every later call.
 * showAndPaint() runs the event loop until the watched widget's first paint. The memory helpers
 * read and reset the kernel's counters under /proc/self, so they only give figures on Linux.
 */
#include "ScreenBench.h"

#include "BenchDatabase.h"

#include "db/Contract.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QWidget>

#include <cstdio>
#include <map>
#include <memory>

namespace rv::bench {

// Error messages go to stderr and nothing is shown, so no dialog can block a run; the answer is
// the first button offered, or Ok when none is.
MessageButton SilentMessages::ask(const MessageRequest &request)
{
    if (request.icon == MessageIcon::Error)
        std::fprintf(stderr, "error: %s\n", qPrintable(request.text));
    return request.buttons.isEmpty() ? MessageButton::Ok : request.buttons.first();
}

// Members are built in declaration order (messages, clock, modules, context), so the context's
// references point at objects that already exist.
Seat::Seat(Backend backend)
    : modules(scaledDatabase(backend).settings, &db::contractProcedures()), context(modules, messages, clock)
{
}

Seat &seat(Backend backend)
{
    // A heap map that is never deleted, so each backend's Seat lives until the process ends.
    static auto *seats = new std::map<Backend, std::unique_ptr<Seat>>;
    auto &s = (*seats)[backend];
    if (!s)
        s = std::make_unique<Seat>(backend);
    return *s;
}

namespace {
// Only records that a paint happened; returning false lets the paint still reach the widget.
class PaintWatch : public QObject {
public:
    bool seen = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            seen = true;
        return false;
    }
};
} // namespace

void showAndPaint(QWidget *screen, QWidget *painted)
{
    PaintWatch watch;
    painted->installEventFilter(&watch);
    screen->setWindowState(Qt::WindowNoState);
    screen->resize(1366, 768);
    screen->show();
    QElapsedTimer limit;
    limit.start();
    // Events are processed in slices of at most 5 ms; after 10 s without a paint the function
    // returns anyway.
    while (!watch.seen && limit.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // Removed before the watch goes out of scope, so the widget is not left holding a dangling
    // filter.
    painted->removeEventFilter(&watch);
}

QStringList samples(Backend backend, const QString &sql, int stride, int minLength)
{
    const RowSet rows = scaledDatabase(backend).connection->serverQuery(sql, {});
    QStringList texts;
    // With stride 7, rows 0, 7, 14 and so on are read; trimmed texts shorter than minLength are
    // dropped.
    for (int i = 0; i < rows.rows.size(); i += stride) {
        const QString t = rows.rows[i][0].toString().trimmed();
        if (t.size() >= minLength)
            texts << t;
    }
    return texts;
}

double memoryMb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray wanted = QByteArray(key) + ':';
    // A line "VmRSS:  123456 kB" gives 123456 / 1024 ≈ 120.6 MB; a missing key or an unreadable
    // file gives 0.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(wanted))
            return line.mid(wanted.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

void resetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    // Writing 5 to clear_refs resets the kernel's peak resident size (VmHWM) to the current one.
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

double serverCpuMs(Backend backend)
{
    if (backend != Backend::PostgreSQL)
        return 0;
    // Static, so the backend's pid is queried only on the first call and reused after that.
    static const qint64 pid =
        seat(backend).modules.connection().serverQuery(QStringLiteral("select pg_backend_pid()"), {}).rows.value(0).value(0).toLongLong();
    return processCpuMs(pid).value_or(0);
}

} // namespace rv::bench
