#pragma once
// A statement run again and again off the window's thread, on a connection
// and a thread of its own, so that a slow or unreachable server never holds
// the window up (the one-second refresh of the rented radios).
//
//   auto *refresh = new BackgroundQuery(connection.settings(), connection.procedures(),
//                                       QStringLiteral("exec prs_radio_locado"), this);
//   connect(refresh, &BackgroundQuery::rowsReady, this, [this](const RowSet &rows) { ... });
//   connect(refresh, &BackgroundQuery::failed, this, [this](const QString &text) { ... });
//   refresh->start(); // each tick; refused while the previous run is out
//
// Answers arrive on the owner's thread, one per run: the rows, or the failure
// with the database's text (whatever the run threw). A run that has not
// answered within the deadline is reported as failed and its connection is
// cut: its socket is shut down, so that a driver call waiting on a dead
// network path returns, and the next run connects again. A network path that
// swallows what is sent without answering (a relay or a NAT that stopped
// forwarding) leaves nothing for keepalives to notice; only this deadline does.

#include "ConnectionSettings.h"
#include "Procedures.h"
#include "RowSet.h"

#include <QObject>
#include <QString>
#include <QThread>

class QTimer;

namespace rv {

class BackgroundQuery : public QObject {
    Q_OBJECT

public:
    static constexpr int DefaultDeadlineMs = 10000;

    BackgroundQuery(ConnectionSettings settings, const ProcedureRegistry *procedures, QString text,
                    QObject *parent = nullptr);
    ~BackgroundQuery() override;

    void setDeadline(int milliseconds) { m_deadlineMs = milliseconds; }
    int deadline() const { return m_deadlineMs; }

    // Sends a run; false, and nothing sent, while the previous run is out.
    bool start();
    // A run is out: neither its answer nor the end of a run given up on has come back.
    bool running() const { return m_running; }
    // Runs sent so far.
    qint64 runsStarted() const { return m_runs; }
    // Closes the connection (the window closes): a run still out is cut and
    // its answer ignored. The next start() connects again.
    void closeConnection();

Q_SIGNALS:
    void rowsReady(const RowSet &rows);
    void failed(const QString &text);

private:
    class Worker;
    void answered(quint64 run, bool ok, const RowSet &rows, const QString &text);
    void deadlinePassed();

    QThread m_thread;
    Worker *m_worker = nullptr; // lives in m_thread
    QTimer *m_deadline = nullptr;
    int m_deadlineMs = DefaultDeadlineMs;
    quint64 m_run = 0;
    bool m_running = false;
    bool m_givenUp = false; // the run out was reported failed already: its answer is ignored
    qint64 m_runs = 0;
};

} // namespace rv
