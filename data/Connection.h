#pragma once
// The one database connection that every screen and module shares.
//
// Statement texts are given as the screens write them (SQL Server text with
// ":name" markers); the connection reads the markers, binds every value by
// position, translates the text for the backend in use and sends it. Procedure
// calls reach the handlers of the registry. A statement issued while the
// connection is closed opens it first; after the server drops a connection,
// the failing statement reports its error and the next one reconnects. When
// the connection is found dead after a statement that writes, the error says
// whether the work may have been recorded (a COMMIT, or a write outside any
// transaction) or certainly was not (a write inside a transaction).
//
// On PostgreSQL a statement that has not answered within the statement
// deadline (ConnectionSettings::statementDeadlineMs) is cut: its connection's
// socket is shut down, the statement fails saying the server did not answer
// in time (and, after the lost connection, whether the work may have been
// recorded), and the next statement reconnects. The deadline covers every
// call to the server of the statement, rows fetched included.
//
// One press of a button that writes several things runs inside a Transaction
// (Transaction.h): the procedures called inside it join it, and every
// statement and held result opened inside it runs in it.

#include "ConnectionSettings.h"
#include "Dialect.h"
#include "Params.h"
#include "Procedures.h"
#include "RowSet.h"
#include "StatementText.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include <list>
#include <memory>
#include <optional>

class QSqlQuery;

namespace rv {

class Error;
class RowStream;
class StatementDeadline;

class Connection {
public:
    Connection(ConnectionSettings settings, const ProcedureRegistry *procedures);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    struct Result {
        bool hasRows = false; // the (last) statement returned a result set
        RowSet rows;
        int rowsAffected = 0;
        // Every value is already in the form of its column's kind: the rows
        // of a statement whose columns' kinds were all known as it was read.
        bool normalised = false;
    };

    // Open now (throws DatabaseError when the server cannot be reached).
    void open();
    void close();
    bool isOpen() const;

    Backend backend() const { return m_dialect->backend(); }
    const ConnectionSettings &settings() const { return m_settings; }
    const ProcedureRegistry *procedures() const { return m_procedures; }

    // Run a statement text, one statement or several, with its parameters.
    Result run(const QString &text, const ParamList &params);
    // Takes the rows of a statement read in parts (runInParts).
    class PartReceiver {
    public:
        virtual void receiveRow(Row &row) = 0; // the next row (may be moved from)
        virtual void partRead(bool more) = 0;  // the rows of a part have all come
        virtual void partFailed(const QString &text) = 0; // no further rows come

    protected:
        ~PartReceiver() = default;
    };

    // A select read in parts, so that a long list shows its first rows at
    // once (a search as it is typed): the result holds up to firstRows rows,
    // and the rest come to the receiver through readMore(). Until they have
    // all come, any other use of the connection first hands the receiver every
    // row that remains (it reads nothing from a list being read). A text that
    // is not one select, or whose values are not all texts, is read whole.
    Result runInParts(const QString &text, const ParamList &params, int firstRows, PartReceiver *receiver);
    // Rows of a statement read in parts are still to come to the receiver.
    bool rowsPending(const PartReceiver *receiver) const;
    // Hands the receiver of the rows still to come further rows, for about the
    // given time; false when none remain. A failure goes to the receiver.
    bool readMore(int milliseconds);
    // The receiver wants no more rows: the statement is stopped.
    void dropPendingRows(const PartReceiver *receiver) noexcept;

    // Call a procedure of the registry with values by position.
    Result callProcedure(const QString &name, const QList<BoundValue> &args);
    // Run a complete statement without parameters; the number of rows it changed.
    int executeDirect(const QString &text);

    // Server-side SQL of the procedure handlers and of the admin tool.
    RowSet serverQuery(const QString &sql, const QVariantList &args, const QList<FieldKind> &kinds = {});
    // ... its rows handed to each as they are read; the result's columns.
    QList<ResultColumn> serverQueryEach(const QString &sql, const QVariantList &args, const RowSink &each);
    int serverExec(const QString &sql, const QVariantList &args);
    std::optional<RowSet> callProcedureInline(const QString &name, const QList<BoundValue> &args);

    // The statement deadline in milliseconds, 0 for none (long schema work
    // and loads of the admin tool). It starts as the settings give it.
    void setStatementDeadline(int milliseconds) { m_statementDeadlineMs = milliseconds; }
    int statementDeadline() const { return m_statementDeadlineMs; }

    // Statements sent since the connection was created (for tests and benchmarks).
    qint64 statementCount() const { return m_statementCount; }

    // What a procedure keeps on this session between its calls, by its name:
    // the rows it last answered and the version of the data they were read
    // at. Forgotten when the connection closes, so that a new session (after
    // a restart, another server, a restored database) never answers from it.
    struct Remembered {
        QVariant version;
        RowSet rows;
    };
    Remembered &remembered(const QString &key) { return m_remembered[key]; }

    // The client transaction of one button press; Transaction is the way to
    // use it. It starts as a writing procedure starts its own (on SQLite with
    // the write lock taken at once). A scope opened inside another joins it;
    // only the outermost commits. After a failure inside the transaction every
    // further statement is refused and commitTransaction() rolls back and
    // throws: a press is all of it or none of it.
    void beginTransaction();
    void commitTransaction();
    void rollbackTransaction() noexcept;
    bool inTransaction() const { return m_transactionDepth > 0; }
    // The error of a COMMIT (or of a write of its own) that met a dead
    // connection or its deadline (OutcomeUnknownError): whether the work was
    // recorded is unknown.
    static bool outcomeUnknown(const Error &error);

    // The socket of the open connection (-1 when closed or without one), so
    // that another thread can cut a statement that waits on a dead network.
    int socketDescriptor();

    // The underlying database, for the admin tool's schema work.
    QSqlDatabase database();

private:
    class Watch;
    struct Translated {
        QString sql;         // '?' placeholders
        QString sqlNumbered; // $1, $2 ...
        QList<BoundValue> values;
    };

    void ensureOpen();
    const ParsedText &parsed(const QString &text);
    Translated translate(const ParsedStatement &st, const ParamList &params) const;
    // firstRows and receiver: the statement is read in parts (runInParts).
    Result runSql(const Translated &t, bool adaptText, const RowSink *each = nullptr, int firstRows = -1,
                  PartReceiver *receiver = nullptr);
    Result startPostgresParts(QSqlDatabase &db, const QString &sql, const QList<BoundValue> &values,
                              int firstRows, PartReceiver *receiver);
    // Completes the rows of the columns nobody reported the kind of, and keeps
    // the rest of a statement read in parts.
    void keepPending(Result &r, std::unique_ptr<RowStream> rows, bool more, PartReceiver *receiver);
    // Everything a statement read in parts still has goes to its receiver
    // before the connection is used for anything else.
    void settlePending() noexcept;
    // The next part of the rows still to come (see readMore); waiting, every
    // row takes its time, otherwise the part ends at the first row not yet come.
    bool readPending(int milliseconds, bool wait);
    std::optional<RowSet> runProcedure(const ParsedStatement &st, const ParamList &params);
    std::optional<RowSet> invoke(const ProcedureDef &def, const QList<BoundValue> &args, bool ownTransaction);
    QSqlQuery &prepared(const QString &sql);
    // PostgreSQL's rows come in one result: Qt's forward-only reading takes
    // one result per row, which costs more than the rows themselves.
    bool readsRowByRow() const { return backend() == Backend::SQLite; }
    // What a failed statement may have done, for the message after a lost connection.
    enum class Work { Read, Write, Commit };
    static Work workOf(const QString &sql);
    // True when the failure left the connection dead (it is then closed, and
    // the next statement reconnects).
    bool connectionLost();
    // The error after a lost connection: OutcomeUnknownError when the work may have been recorded.
    [[noreturn]] static void throwLost(const QString &driverText, const QString &statement, Work work,
                                       bool inTransaction);
    void refuseAfterFailure() const;
    // A statement outside the statement cache whose failure only matters as false.
    bool rawExec(const QString &sql) noexcept;
    void dropPrepared();
    // The session's plans for the statement about to run (see Connection.cpp).
    void choosePlans(const QString &sql);
    [[noreturn]] void fail(const QString &text, const QString &statement, Work work);

    ConnectionSettings m_settings;
    const ProcedureRegistry *m_procedures;
    std::unique_ptr<Dialect> m_dialect;
    QString m_name;
    bool m_inProcedure = false;
    qint64 m_statementCount = 0;
    int m_transactionDepth = 0;
    bool m_transactionFailed = false;
    int m_statementDeadlineMs = 0;
    const StatementDeadline *m_watch = nullptr; // the deadline of the statement being run
    // Which plans the session uses now: made for each run's values, or the
    // server's own caching (m_serverPlans, its setting when the session began).
    enum class Plans { Unknown, ForValues, Server };
    bool m_choosesPlans = false;
    Plans m_plans = Plans::Unknown;
    QString m_serverPlans;

    // The statement being read in parts, and who takes its rows.
    struct Pending {
        std::unique_ptr<RowStream> rows;
        PartReceiver *receiver = nullptr;
    };
    std::unique_ptr<Pending> m_pending;

    QHash<QString, ParsedText> m_parsed;
    QHash<QString, Remembered> m_remembered;
    // Prepared statements kept for reuse, most recent first.
    std::list<std::pair<QString, std::unique_ptr<QSqlQuery>>> m_prepared;
    QHash<QString, std::list<std::pair<QString, std::unique_ptr<QSqlQuery>>>::iterator> m_preparedIndex;
};

} // namespace rv
