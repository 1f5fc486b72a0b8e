#include "BackgroundQuery.h"
#include "Connection.h"
#include "Errors.h"

#include <QMutex>
#include <QTimer>

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>

namespace rv {

namespace {

const char *const UnexpectedFailureText = "Erro inesperado ao consultar o banco de dados";

} // namespace

// Runs the statement on its thread. Its connection is made, used and closed
// there only; another thread may only cut it.
class BackgroundQuery::Worker : public QObject {
public:
    Worker(ConnectionSettings settings, const ProcedureRegistry *procedures, QString text)
        : m_settings(std::move(settings)), m_procedures(procedures), m_text(std::move(text))
    {
    }
    ~Worker() override { forgetSocket(); }

    void run(quint64 run, BackgroundQuery *owner)
    {
        bool ok = false;
        RowSet rows;
        QString text;
        try {
            if (m_cut.exchange(false))
                closeConnection();
            if (!m_connection)
                m_connection = std::make_unique<Connection>(m_settings, m_procedures);
            m_connection->open();
            keepSocket();
            Connection::Result r = m_connection->run(m_text, ParamList(true));
            if (!r.hasRows)
                throw DatabaseError(QStringLiteral("Cursor not returned from Query"), m_text);
            rows = std::move(r.rows);
            ok = true;
        } catch (const Error &e) {
            text = e.text();
        } catch (const std::exception &e) {
            text = QString::fromUtf8(e.what());
        } catch (...) {
            text = QString::fromUtf8(UnexpectedFailureText);
        }
        // A connection the failure closed reopens on another socket.
        if (!m_connection || !m_connection->isOpen())
            forgetSocket();
        QMetaObject::invokeMethod(
            owner, [owner, run, ok, rows = std::move(rows), text] { owner->answered(run, ok, rows, text); },
            Qt::QueuedConnection);
    }

    void closeConnection()
    {
        forgetSocket();
        m_connection.reset();
    }

    // From any thread: the socket shut down, so that a call waiting on it returns.
    void cut()
    {
        m_cut = true;
        QMutexLocker lock(&m_socketLock);
        if (m_socket >= 0)
            ::shutdown(m_socket, SHUT_RDWR);
    }

private:
    // A duplicate of the connection's socket: it stays this socket's even
    // after the driver closes its own descriptor, so a late cut never touches
    // a descriptor number the process has given to something else.
    void keepSocket()
    {
        QMutexLocker lock(&m_socketLock);
        if (m_socket >= 0)
            return;
        const int fd = m_connection->socketDescriptor();
        m_socket = fd >= 0 ? ::dup(fd) : -1;
    }

    void forgetSocket()
    {
        QMutexLocker lock(&m_socketLock);
        if (m_socket >= 0)
            ::close(m_socket);
        m_socket = -1;
    }

    const ConnectionSettings m_settings;
    const ProcedureRegistry *const m_procedures;
    const QString m_text;
    std::unique_ptr<Connection> m_connection;
    QMutex m_socketLock;
    int m_socket = -1;
    std::atomic<bool> m_cut{false};
};

BackgroundQuery::BackgroundQuery(ConnectionSettings settings, const ProcedureRegistry *procedures, QString text,
                                 QObject *parent)
    : QObject(parent)
    , m_worker(new Worker(std::move(settings), procedures, std::move(text)))
    , m_deadline(new QTimer(this))
{
    m_deadline->setSingleShot(true);
    connect(m_deadline, &QTimer::timeout, this, [this] { deadlinePassed(); });
    m_thread.setObjectName(QStringLiteral("BackgroundQuery"));
    m_worker->moveToThread(&m_thread);
    m_thread.start();
}

BackgroundQuery::~BackgroundQuery()
{
    closeConnection();
    m_thread.quit();
    m_thread.wait();
    delete m_worker;
}

bool BackgroundQuery::start()
{
    if (m_running)
        return false;
    m_running = true;
    m_givenUp = false;
    ++m_runs;
    const quint64 run = ++m_run;
    Worker *worker = m_worker;
    QMetaObject::invokeMethod(worker, [worker, run, this] { worker->run(run, this); }, Qt::QueuedConnection);
    m_deadline->start(m_deadlineMs);
    return true;
}

void BackgroundQuery::answered(quint64 run, bool ok, const RowSet &rows, const QString &text)
{
    if (run != m_run)
        return;
    m_running = false;
    m_deadline->stop();
    if (m_givenUp)
        return;
    if (ok)
        Q_EMIT rowsReady(rows);
    else
        Q_EMIT failed(text);
}

void BackgroundQuery::deadlinePassed()
{
    if (!m_running || m_givenUp)
        return;
    m_givenUp = true;
    m_worker->cut();
    Q_EMIT failed(QStringLiteral("O banco de dados não respondeu em %1 segundos.").arg(m_deadlineMs / 1000));
}

void BackgroundQuery::closeConnection()
{
    if (m_running) {
        m_givenUp = true;
        m_deadline->stop();
        m_worker->cut();
    }
    Worker *worker = m_worker;
    // Waits for a run still out; its socket is cut, so only a connection still
    // being made can hold this up, for its connect timeout at most.
    QMetaObject::invokeMethod(worker, [worker] { worker->closeConnection(); }, Qt::BlockingQueuedConnection);
}

} // namespace rv
