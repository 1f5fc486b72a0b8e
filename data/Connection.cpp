#include "Connection.h"
#include "Errors.h"
#include "RowFetch.h"
#include "StatementDeadline.h"

#include <algorithm>
#include <limits>

#include <QAtomicInt>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace rv {

namespace {

QAtomicInt connectionCounter;

const char *const OutcomeUnknownText =
    "A conexão com o banco de dados caiu durante a gravação: a operação pode ter sido registrada. "
    "Confira antes de repeti-la.";
const char *const NotRecordedText =
    "A conexão com o banco de dados caiu antes da confirmação: nada desta operação foi registrado.";
const char *const RefusedAfterFailureText =
    "A operação já falhou e será desfeita: nada dela foi registrado.";
const char *const DiskFullText =
    "O disco do banco de dados está cheio: nada desta operação foi registrado. Libere espaço no disco e "
    "repita a operação.";
const char *const NoAnswerText = "O banco de dados não respondeu em %1 segundos.";
constexpr int PreparedCacheSize = 96;
// How long a cancel request may take to be taken by the server when no
// statement deadline is set.
constexpr int CancelWaitMs = 10000;
constexpr int ParsedCacheSize = 512;

// A statement's first word, in lower case ("select", "insert", "commit"...).
QString firstWordOf(const QString &sql)
{
    static const QRegularExpression firstWord(QStringLiteral("^[\\s(]*([A-Za-z]+)"));
    return firstWord.match(sql).captured(1).toLower();
}

QString errorText(const QSqlError &e)
{
    QString t = e.databaseText().trimmed();
    if (t.isEmpty())
        t = e.driverText().trimmed();
    if (t.isEmpty())
        t = e.text().trimmed();
    // libpq prefixes messages with the severity
    static const QRegularExpression severity(QStringLiteral("^(ERROR|FATAL|PANIC):\\s+"));
    t.remove(severity);
    // A full disk (SQLITE_FULL; PostgreSQL's disk_full): the statement, and
    // the transaction it was part of, left nothing behind.
    const QString code = e.nativeErrorCode();
    if (code == QLatin1String("13") || code == QLatin1String("53100"))
        t = QString::fromUtf8(DiskFullText) + QStringLiteral("\n(") + t + QLatin1Char(')');
    return t;
}

QString noAnswerText(int milliseconds)
{
    return QString::fromUtf8(NoAnswerText).arg((milliseconds + 999) / 1000);
}

} // namespace

// The deadline of one statement's calls to the server. Nested uses (the probe
// of a failed statement) share the outermost one. A deadline that passed left
// the socket shut down: the connection is closed, the next statement reconnects.
class Connection::Watch {
public:
    explicit Watch(Connection &connection)
        : m_connection(connection)
        , m_outer(!connection.m_watch)
        , m_deadline(m_outer && connection.m_statementDeadlineMs > 0 && connection.m_dialect->canLoseConnection()
                         ? connection.socketDescriptor()
                         : -1,
                     connection.m_statementDeadlineMs)
    {
        if (m_outer)
            m_connection.m_watch = &m_deadline;
    }
    ~Watch()
    {
        if (!m_outer)
            return;
        m_connection.m_watch = nullptr;
        if (m_deadline.passed() && m_connection.isOpen())
            m_connection.close();
    }
    Watch(const Watch &) = delete;
    Watch &operator=(const Watch &) = delete;

private:
    Connection &m_connection;
    const bool m_outer;
    StatementDeadline m_deadline;
};

Connection::Connection(ConnectionSettings settings, const ProcedureRegistry *procedures)
    : m_settings(std::move(settings))
    , m_procedures(procedures)
    , m_dialect(Dialect::forBackend(m_settings.backend()))
    , m_name(QStringLiteral("ravelto-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
    , m_statementDeadlineMs(m_settings.statementDeadlineMs())
{
    QSqlDatabase db = QSqlDatabase::addDatabase(m_dialect->qtDriver(), m_name);
    if (!db.isValid())
        throw DatabaseError(QStringLiteral("O driver %1 do Qt não está instalado").arg(m_dialect->qtDriver()));
    try {
        m_dialect->configure(db, m_settings);
    } catch (...) {
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw;
    }
}

Connection::~Connection()
{
    close();
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase Connection::database()
{
    ensureOpen();
    return QSqlDatabase::database(m_name, false);
}

bool Connection::isOpen() const
{
    return QSqlDatabase::database(m_name, false).isOpen();
}

void Connection::open()
{
    ensureOpen();
}

void Connection::close()
{
    settlePending();
    // A transaction cannot outlive its connection: what it did is gone.
    if (m_transactionDepth > 0)
        m_transactionFailed = true;
    dropPrepared();
    m_remembered.clear();
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (db.isOpen())
        db.close();
}

void Connection::dropPrepared()
{
    m_preparedIndex.clear();
    m_prepared.clear();
    m_dialect->forgetStatements();
}

void Connection::ensureOpen()
{
    settlePending();
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (db.isOpen())
        return;
    if (!db.open()) {
        const QString text = errorText(db.lastError());
        db.close();
        throw DatabaseError(text.isEmpty() ? QStringLiteral("Não foi possível abrir a conexão") : text);
    }
    try {
        m_dialect->prepareConnection(db);
    } catch (...) {
        db.close();
        throw;
    }
    // The connection itself has libpq's connect_timeout; what it sends next, the deadline.
    const StatementDeadline deadline(m_statementDeadlineMs > 0 ? m_dialect->socketOf(db) : -1, m_statementDeadlineMs);
    const auto failureText = [&deadline](const QSqlQuery &q) {
        return deadline.passed() ? noAnswerText(deadline.milliseconds()) : errorText(q.lastError());
    };
    for (const QString &sql : m_dialect->sessionSetup(m_settings)) {
        QSqlQuery q(db);
        if (!q.exec(sql)) {
            const QString text = failureText(q);
            db.close();
            throw DatabaseError(text, sql);
        }
    }
    for (const BoundStatement &st : m_dialect->sessionSettings(m_settings)) {
        QSqlQuery q(db);
        bool ok = q.prepare(st.sql);
        for (int i = 0; ok && i < st.args.size(); ++i)
            q.bindValue(i, st.args[i]);
        if (!ok || !q.exec()) {
            const QString text = failureText(q);
            q = QSqlQuery();
            db.close();
            throw DatabaseError(text, st.sql);
        }
    }
    m_choosesPlans = false;
    m_plans = Plans::Unknown;
    if (m_dialect->choosesPlans(m_settings)) {
        // The server's own setting, to come back to (none before PostgreSQL 12).
        const QString sql = QStringLiteral("SELECT current_setting('plan_cache_mode', true)");
        QSqlQuery q(db);
        if (!q.exec(sql)) {
            const QString text = failureText(q);
            q = QSqlQuery();
            db.close();
            throw DatabaseError(text, sql);
        }
        if (q.next() && !q.value(0).isNull()) {
            m_serverPlans = q.value(0).toString();
            m_choosesPlans = true;
            m_plans = Plans::Server;
        }
    }
}

// A statement that compares a bound value by LIKE or as a bound of a range is
// planned for the values of each run: a search by the beginning of a name
// lists six clients or six thousand, a span of dates a day's orders or a
// year's, and a plan made once for any value (which the server's caching
// settles on after a few runs) takes the six thousand for six and joins them
// badly. Every other statement keeps the server's caching: an equality on a
// key is planned once and run many times (the caller's lookup at each
// keystroke). The session's setting is changed only when the kind of
// statement changes; a rollback may undo a change, so after one (and after a
// failure) the next statement sets it again.
void Connection::choosePlans(const QString &sql)
{
    static const QRegularExpression forValues(QStringLiteral("(\\blike|\\bbetween|[<>]=?)\\s*\\?"),
                                              QRegularExpression::CaseInsensitiveOption);
    const Plans wanted = forValues.match(sql).hasMatch() ? Plans::ForValues : Plans::Server;
    if (wanted == m_plans)
        return;
    const QString setting = QStringLiteral("SELECT set_config('plan_cache_mode', ?, false)");
    QSqlQuery &q = prepared(setting);
    q.bindValue(0, wanted == Plans::ForValues ? QStringLiteral("force_custom_plan") : m_serverPlans);
    if (!q.exec()) {
        const QString text = errorText(q.lastError());
        q.finish();
        fail(text, setting, Work::Read);
    }
    q.finish();
    m_plans = wanted;
}

[[noreturn]] void Connection::fail(const QString &driverText, const QString &statement, Work work)
{
    if (m_transactionDepth > 0)
        m_transactionFailed = true;
    m_plans = Plans::Unknown;
    // A statement cut at its deadline fails with the driver's text of a closed connection.
    const QString text = m_watch && m_watch->passed() ? noAnswerText(m_watch->milliseconds()) : driverText;
    if (!m_inProcedure && connectionLost())
        throwLost(text, statement, work, m_transactionDepth > 0);
    throw DatabaseError(text, statement);
}

bool Connection::connectionLost()
{
    if (!m_dialect->canLoseConnection())
        return false;
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    // The driver may have seen it die already (a server that ended the session).
    if (db.isOpen()) {
        const Watch watch(*this);
        QSqlQuery probe(db);
        if (probe.exec(QStringLiteral("SELECT 1")))
            return false;
        // Inside a transaction that the failure aborted the server still answers,
        // only refusing everything until the transaction is rolled back.
        if (probe.lastError().nativeErrorCode() == QLatin1String("25P02"))
            return false;
    }
    // The server dropped us: the next statement reconnects with the same settings.
    close();
    return true;
}

Connection::Work Connection::workOf(const QString &sql)
{
    const QString word = firstWordOf(sql);
    if (word == QLatin1String("commit") || word == QLatin1String("end"))
        return Work::Commit;
    static const QStringList writing = {QStringLiteral("insert"), QStringLiteral("update"), QStringLiteral("delete"),
                                        QStringLiteral("merge"),  QStringLiteral("truncate"), QStringLiteral("create"),
                                        QStringLiteral("alter"),  QStringLiteral("drop"),    QStringLiteral("replace")};
    if (writing.contains(word))
        return Work::Write;
    static const QRegularExpression changes(QStringLiteral("\\b(insert|update|delete)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (word == QLatin1String("with") && changes.match(sql).hasMatch())
        return Work::Write;
    return Work::Read;
}

// Once the connection is gone nobody can tell from here whether a COMMIT, or a
// write that was its own transaction, reached the server before it went: the
// attendant must look before repeating it. A write inside a transaction that
// was never committed certainly left nothing.
void Connection::throwLost(const QString &driverText, const QString &statement, Work work, bool inTransaction)
{
    const QString detail = driverText.section(QLatin1Char('\n'), 0, 0).trimmed();
    const auto withDetail = [&detail](const QString &text) {
        return detail.isEmpty() ? text : text + QStringLiteral("\n(") + detail + QLatin1Char(')');
    };
    if (work == Work::Commit || (work == Work::Write && !inTransaction))
        throw OutcomeUnknownError(withDetail(QString::fromUtf8(OutcomeUnknownText)), statement);
    if (work == Work::Write)
        throw DatabaseError(withDetail(QString::fromUtf8(NotRecordedText)), statement);
    throw DatabaseError(driverText, statement);
}

bool Connection::outcomeUnknown(const Error &error)
{
    return dynamic_cast<const OutcomeUnknownError *>(&error) != nullptr;
}

void Connection::refuseAfterFailure() const
{
    if (m_transactionDepth > 0 && m_transactionFailed)
        throw DatabaseError(QString::fromUtf8(RefusedAfterFailureText));
}

bool Connection::rawExec(const QString &sql) noexcept
{
    settlePending();
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (!db.isOpen())
        return false;
    const Watch watch(*this);
    if (firstWordOf(sql) == QLatin1String("rollback"))
        m_plans = Plans::Unknown;
    QSqlQuery q(db);
    return q.exec(sql);
}

void Connection::beginTransaction()
{
    if (m_transactionDepth > 0) {
        refuseAfterFailure();
        ++m_transactionDepth;
        return;
    }
    serverExec(m_dialect->beginWriteTransaction(), {});
    m_transactionDepth = 1;
    m_transactionFailed = false;
}

void Connection::commitTransaction()
{
    if (m_transactionDepth == 0)
        throw DatabaseError(QStringLiteral("Nenhuma transação aberta para confirmar"));
    if (m_transactionDepth > 1) {
        // An inner scope: the outermost commits, and a failure is refused there too.
        --m_transactionDepth;
        refuseAfterFailure();
        return;
    }
    if (m_transactionFailed) {
        rollbackTransaction();
        throw DatabaseError(QString::fromUtf8(RefusedAfterFailureText));
    }
    try {
        serverExec(QStringLiteral("COMMIT"), {});
    } catch (...) {
        // A COMMIT that failed may leave the transaction open (SQLite, busy).
        m_transactionDepth = 0;
        m_transactionFailed = false;
        if (!rawExec(QStringLiteral("ROLLBACK")))
            connectionLost();
        throw;
    }
    m_transactionDepth = 0;
}

void Connection::rollbackTransaction() noexcept
{
    if (m_transactionDepth == 0)
        return;
    if (--m_transactionDepth > 0) {
        m_transactionFailed = true;
        return;
    }
    m_transactionFailed = false;
    if (!rawExec(QStringLiteral("ROLLBACK")))
        connectionLost();
}

int Connection::socketDescriptor()
{
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    return db.isOpen() ? m_dialect->socketOf(db) : -1;
}

const ParsedText &Connection::parsed(const QString &text)
{
    auto it = m_parsed.constFind(text);
    if (it != m_parsed.constEnd())
        return *it;
    if (m_parsed.size() >= ParsedCacheSize)
        m_parsed.clear();
    return *m_parsed.insert(text, parseStatementText(text));
}

QSqlQuery &Connection::prepared(const QString &sql)
{
    auto found = m_preparedIndex.find(sql);
    if (found != m_preparedIndex.end()) {
        m_prepared.splice(m_prepared.begin(), m_prepared, found.value());
        return *m_prepared.front().second;
    }
    auto q = std::make_unique<QSqlQuery>(QSqlDatabase::database(m_name, false));
    q->setForwardOnly(readsRowByRow());
    // PostgreSQL's numeric comes as its decimal text, read exactly as Money.
    q->setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q->prepare(sql)) {
        const QString text = errorText(q->lastError());
        q.reset();
        fail(text, sql, Work::Read); // not run: nothing done
    }
    m_prepared.emplace_front(sql, std::move(q));
    m_preparedIndex.insert(sql, m_prepared.begin());
    if (int(m_prepared.size()) > PreparedCacheSize) {
        m_preparedIndex.remove(m_prepared.back().first);
        m_prepared.pop_back();
    }
    return *m_prepared.front().second;
}

Connection::Translated Connection::translate(const ParsedStatement &st, const ParamList &params) const
{
    static const QRegularExpression likeAtEnd(QStringLiteral("(\\bnot\\s+)?\\blike\\s*$"),
                                              QRegularExpression::CaseInsensitiveOption);
    Translated t;
    for (const SqlPiece &piece : st.pieces) {
        switch (piece.type) {
        case SqlPiece::Type::Code:
            t.sql += piece.text;
            t.sqlNumbered += piece.text;
            break;
        case SqlPiece::Type::Quoted:
            if (piece.text.startsWith(QLatin1Char('['))) {
                const QString ident = QLatin1Char('"') + piece.text.mid(1, piece.text.size() - 2) + QLatin1Char('"');
                t.sql += ident;
                t.sqlNumbered += ident;
            } else if (!piece.text.startsWith(QLatin1String("--")) && !piece.text.startsWith(QLatin1String("/*"))) {
                t.sql += piece.text;
                t.sqlNumbered += piece.text;
            }
            break;
        case SqlPiece::Type::Marker: {
            const BoundValue v = params.valueFor(piece.text);
            // "col like :p" with a whole number: an equality, which an index
            // serves ("not like": an inequality).
            if (isWholeNumberKind(v.kind) && !v.isNull()) {
                const auto m = likeAtEnd.match(t.sql);
                if (m.hasMatch()) {
                    const QString op = m.capturedLength(1) ? QStringLiteral("<> ") : QStringLiteral("= ");
                    t.sql.replace(m.capturedStart(), m.capturedLength(), op);
                    const auto m2 = likeAtEnd.match(t.sqlNumbered);
                    t.sqlNumbered.replace(m2.capturedStart(), m2.capturedLength(), op);
                }
            }
            t.values.append(v);
            t.sql += QLatin1Char('?');
            t.sqlNumbered += QLatin1Char('$') + QString::number(t.values.size());
            break;
        }
        }
    }
    if (st.top >= 0) {
        static const QRegularExpression tail(QStringLiteral("[\\s;]*$"));
        t.sql.remove(tail);
        t.sqlNumbered.remove(tail);
        t.sql += QStringLiteral(" LIMIT %1").arg(st.top);
        t.sqlNumbered += QStringLiteral(" LIMIT %1").arg(st.top);
    }
    return t;
}

namespace {

// Columns whose kind nobody reported take it from their first value.
void kindsFromFirstValues(RowSet &rows)
{
    for (qsizetype i = 0; i < rows.columns.size(); ++i) {
        if (rows.columns[i].kind != FieldKind::Unknown)
            continue;
        for (const Row &row : std::as_const(rows.rows))
            if (!row[i].isNull()) {
                rows.columns[i].kind = kindFromValue(row[i]);
                break;
            }
    }
}

bool noUnknownKinds(const QList<ResultColumn> &columns)
{
    return std::none_of(columns.cbegin(), columns.cend(),
                        [](const ResultColumn &c) { return c.kind == FieldKind::Unknown; });
}

} // namespace

Connection::Result Connection::runSql(const Translated &t, bool adaptText, const RowSink *each, int firstRows,
                                      PartReceiver *receiver)
{
    // Settled first: a failure there may fail the press this statement belongs to.
    settlePending();
    refuseAfterFailure();
    ensureOpen();
    const Watch watch(*this);
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    QList<BoundValue> values = t.values;
    if (adaptText)
        m_dialect->adaptTextToNumber(db, t.sqlNumbered, values);
    QString sql = t.sql;
    m_dialect->adaptTextMatching(sql, values);
    // Statements without values have one plan whatever the setting. The
    // statement as written says how it compares its values: the rewrites of
    // text matching wrap them in functions.
    if (m_choosesPlans && !values.isEmpty())
        choosePlans(t.sql);
    else if (values.isEmpty() && firstWordOf(sql) == QLatin1String("rollback"))
        m_plans = Plans::Unknown;
    if (receiver && backend() == Backend::PostgreSQL)
        return startPostgresParts(db, sql, values, firstRows, receiver);
    // Statements without parameters go as they are (transaction control and
    // schema statements cannot be prepared on every backend), except a
    // select; the others are prepared once and reused, so that a statement
    // run again (the order log's hundred, at every opening) is neither parsed
    // nor planned again (on PostgreSQL planning the log's view cost more
    // than running it).
    std::optional<QSqlQuery> direct;
    if (values.isEmpty() && !receiver && firstWordOf(sql) != QLatin1String("select")) {
        direct.emplace(db);
        direct->setForwardOnly(readsRowByRow());
        direct->setNumericalPrecisionPolicy(QSql::HighPrecision);
    }
    QSqlQuery &q = direct ? *direct : prepared(sql);
    m_dialect->learnResultKinds(db, sql);
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, m_dialect->driverValue(values[i]));
    ++m_statementCount;
    if (direct ? !q.exec(sql) : !q.exec()) {
        const QString text = errorText(q.lastError());
        q.finish();
        fail(text, sql, workOf(sql));
    }
    Result r;
    if (q.isSelect()) {
        r.hasRows = true;
        const QSqlRecord rec = q.record();
        const QList<FieldKind> kinds = m_dialect->resultKinds(db, sql, rec);
        const int n = rec.count();
        r.rows.columns.reserve(n);
        for (int i = 0; i < n; ++i)
            r.rows.columns.append({rec.fieldName(i), i < kinds.size() ? kinds[i] : FieldKind::Unknown});
        r.normalised = noUnknownKinds(r.rows.columns);
        if (receiver) {
            // SQLite: the first rows now, the statement kept where it stands.
            if (std::unique_ptr<RowStream> rows = sqliteRows(q, r.rows.columns)) {
                QSqlError fetchError;
                const bool more = rows->read([&r](Row &row) { r.rows.rows.append(std::move(row)); }, firstRows,
                                             fetchError);
                if (fetchError.isValid())
                    fail(errorText(fetchError), sql, Work::Read);
                kindsFromFirstValues(r.rows);
                if (more)
                    m_pending.reset(new Pending{std::move(rows), receiver});
                return r;
            }
        }
        QSqlError fetchError;
        if (!fetchRowsDirectly(m_dialect->backend(), q, r.rows, fetchError, each)) {
            while (q.next()) {
                Row row;
                row.reserve(n);
                for (int i = 0; i < n; ++i) {
                    QVariant v = q.value(i);
                    const FieldKind kind = r.rows.columns[i].kind;
                    row.append(isNormalised(v, kind) ? std::move(v) : normaliseValue(v, kind));
                }
                if (each)
                    (*each)(row);
                else
                    r.rows.rows.append(std::move(row));
            }
        }
        if (!fetchError.isValid())
            fetchError = q.lastError();
        if (fetchError.isValid()) {
            const QString text = errorText(fetchError);
            q.finish();
            fail(text, sql, workOf(sql));
        }
        kindsFromFirstValues(r.rows);
    } else {
        r.rowsAffected = q.numRowsAffected();
    }
    q.finish();
    return r;
}

// PostgreSQL: the statement goes through libpq on the driver's connection, a
// row at a time, instead of the driver's EXECUTE of a prepared statement
// (whose whole answer the server would gather before sending its first row).
Connection::Result Connection::startPostgresParts(QSqlDatabase &db, const QString &sql,
                                                  const QList<BoundValue> &values, int firstRows,
                                                  PartReceiver *receiver)
{
    pg_conn *connection = postgresConnectionOf(db);
    if (!connection)
        throw DatabaseError(QStringLiteral("Não foi possível abrir a conexão"), sql);
    QList<QByteArray> texts;
    for (const BoundValue &v : values)
        texts.append(v.isNull() ? QByteArray() : m_dialect->driverValue(v).toString().toUtf8());
    const QString numbered = replacePlaceholders(sql, [](int i) { return QStringLiteral("$%1").arg(i + 1); });
    ++m_statementCount;
    QSqlError error;
    std::unique_ptr<PostgresRowStream> rows = startPostgresRows(
        connection, numbered, texts, error, m_statementDeadlineMs > 0 ? m_statementDeadlineMs : CancelWaitMs);
    if (!rows)
        fail(errorText(error), sql, Work::Read);
    Result r;
    r.hasRows = true;
    const QSqlRecord &rec = rows->record();
    const QList<FieldKind> kinds = m_dialect->resultKinds(db, sql, rec);
    for (int i = 0; i < rec.count(); ++i)
        r.rows.columns.append({rec.fieldName(i), i < kinds.size() ? kinds[i] : FieldKind::Unknown});
    r.normalised = noUnknownKinds(r.rows.columns);
    rows->setKinds(kinds);
    const bool more = rows->read([&r](Row &row) { r.rows.rows.append(std::move(row)); }, firstRows, error);
    if (error.isValid()) {
        rows.reset();
        fail(errorText(error), sql, Work::Read);
    }
    kindsFromFirstValues(r.rows);
    if (more)
        m_pending.reset(new Pending{std::move(rows), receiver});
    return r;
}

Connection::Result Connection::runInParts(const QString &text, const ParamList &params, int firstRows,
                                          PartReceiver *receiver)
{
    dropPendingRows(receiver);
    const ParsedText pt = parsed(text);
    if (pt.statements.size() != 1 || pt.statements.front().kind != ParsedStatement::Kind::Sql)
        return run(text, params);
    const Translated t = translate(pt.statements.front(), params);
    // Values other than texts go as the driver writes them, in the statement
    // the server prepares, where the types it infers for them may differ.
    const bool texts = std::all_of(t.values.cbegin(), t.values.cend(),
                                   [](const BoundValue &v) { return v.isNull() || isTextKind(v.kind); });
    const QString word = firstWordOf(t.sql);
    const bool select = word == QLatin1String("select") || (word == QLatin1String("with") && workOf(t.sql) == Work::Read);
    if (!select || (backend() == Backend::PostgreSQL && !texts))
        return run(text, params);
    return runSql(t, true, nullptr, firstRows, receiver);
}

bool Connection::rowsPending(const PartReceiver *receiver) const
{
    return m_pending && m_pending->receiver == receiver;
}

bool Connection::readMore(int milliseconds)
{
    return readPending(milliseconds, false);
}

bool Connection::readPending(int milliseconds, bool wait)
{
    if (!m_pending)
        return false;
    PartReceiver *receiver = m_pending->receiver;
    QString failure;
    bool more = false;
    {
        const Watch watch(*this);
        QElapsedTimer clock;
        clock.start();
        QSqlError error;
        // A part ends when its time is up or, unless waiting, when the next
        // row has not come yet.
        int read = 0;
        const RowSink counted = [receiver, &read](Row &row) {
            ++read;
            receiver->receiveRow(row);
        };
        for (;;) {
            const int before = read;
            more = m_pending->rows->read(counted, 256, error, wait);
            if (!more || clock.elapsed() >= milliseconds || (!wait && read - before < 256))
                break;
        }
        if (error.isValid())
            failure = m_watch && m_watch->passed() ? noAnswerText(m_watch->milliseconds()) : errorText(error);
        if (!more)
            m_pending.reset();
    }
    if (!failure.isEmpty()) {
        if (m_transactionDepth > 0)
            m_transactionFailed = true;
        m_plans = Plans::Unknown;
        connectionLost();
        receiver->partFailed(failure);
        return false;
    }
    receiver->partRead(more);
    return more;
}

void Connection::dropPendingRows(const PartReceiver *receiver) noexcept
{
    if (!m_pending || m_pending->receiver != receiver)
        return;
    bool usable = false;
    try {
        const Watch watch(*this);
        usable = m_pending->rows->stop();
        m_pending.reset();
    } catch (...) {
        m_pending.reset();
    }
    // A cancel request the server has not taken may still arrive, and stop
    // whatever this session runs then: the session ends here.
    if (!usable)
        close();
}

void Connection::settlePending() noexcept
{
    try {
        while (m_pending && readPending(std::numeric_limits<int>::max(), true)) {
        }
    } catch (...) {
        m_pending.reset();
    }
}

Connection::Result Connection::run(const QString &text, const ParamList &params)
{
    const ParsedText pt = parsed(text); // a copy: a procedure handler may parse further texts
    // Every value is checked before anything is sent.
    for (const ParsedStatement &st : pt.statements) {
        if (st.kind == ParsedStatement::Kind::Sql) {
            for (const SqlPiece &p : st.pieces)
                if (p.type == SqlPiece::Type::Marker)
                    params.valueFor(p.text);
        } else {
            for (const ProcedureArgument &a : st.arguments)
                if (a.isMarker)
                    params.valueFor(a.marker);
        }
    }
    Result result;
    int affected = 0;
    for (const ParsedStatement &st : pt.statements) {
        if (st.kind == ParsedStatement::Kind::Sql) {
            Result r = runSql(translate(st, params), true);
            affected += r.rowsAffected;
            if (r.hasRows || !result.hasRows)
                result = std::move(r);
        } else {
            std::optional<RowSet> rows = runProcedure(st, params);
            if (rows) {
                result.hasRows = true;
                result.rows = std::move(*rows);
                result.normalised = false;
            } else if (!result.hasRows) {
                result = Result();
            }
        }
    }
    result.rowsAffected = affected;
    return result;
}

std::optional<RowSet> Connection::runProcedure(const ParsedStatement &st, const ParamList &params)
{
    QList<BoundValue> args;
    for (const ProcedureArgument &a : st.arguments) {
        if (a.isMarker)
            args.append(params.valueFor(a.marker));
        else
            args.append(BoundValue{kindFromValue(a.literal), a.literal});
    }
    const ProcedureDef *def = m_procedures ? m_procedures->find(st.procedure) : nullptr;
    if (!def)
        throw DatabaseError(QStringLiteral("Could not find stored procedure '%1'.").arg(st.procedure), st.original);
    return invoke(*def, args, true);
}

Connection::Result Connection::callProcedure(const QString &name, const QList<BoundValue> &args)
{
    const ProcedureDef *def = m_procedures ? m_procedures->find(name) : nullptr;
    if (!def)
        throw DatabaseError(QStringLiteral("Could not find stored procedure '%1'.").arg(name));
    Result r;
    std::optional<RowSet> rows = invoke(*def, args, true);
    if (rows) {
        r.hasRows = true;
        r.rows = std::move(*rows);
    }
    return r;
}

std::optional<RowSet> Connection::callProcedureInline(const QString &name, const QList<BoundValue> &args)
{
    const ProcedureDef *def = m_procedures ? m_procedures->find(name) : nullptr;
    if (!def)
        throw DatabaseError(QStringLiteral("Could not find stored procedure '%1'.").arg(name));
    return invoke(*def, args, false);
}

std::optional<RowSet> Connection::invoke(const ProcedureDef &def, const QList<BoundValue> &args, bool ownTransaction)
{
    if (args.size() > def.params.size())
        throw DatabaseError(
            QStringLiteral("Procedure or function %1 has too many arguments specified.").arg(def.name));
    const bool outer = !m_inProcedure;
    if (outer) {
        settlePending();
        refuseAfterFailure();
    }
    ensureOpen();
    ServerContext ctx(*this);
    const ProcedureArgs pargs(def.name, args);
    // Inside the transaction of a press the procedure joins it.
    const bool transaction = ownTransaction && def.writes && outer && m_transactionDepth == 0;
    if (transaction)
        serverExec(m_dialect->beginWriteTransaction(), {});
    // Undoes what the failed call did; true when the connection was found dead.
    const auto afterFailure = [&]() {
        if (!outer)
            return false;
        m_inProcedure = false;
        if (m_transactionDepth > 0)
            m_transactionFailed = true;
        if (transaction)
            rawExec(QStringLiteral("ROLLBACK"));
        return connectionLost();
    };
    std::optional<RowSet> rows;
    m_inProcedure = true;
    try {
        rows = def.handler(ctx, pargs);
    } catch (const DatabaseError &e) {
        if (afterFailure())
            throwLost(e.text(), e.statement(), def.writes ? Work::Write : Work::Read,
                      transaction || m_transactionDepth > 0);
        throw;
    } catch (...) {
        afterFailure();
        throw;
    }
    if (outer)
        m_inProcedure = false;
    if (transaction) {
        try {
            serverExec(QStringLiteral("COMMIT"), {});
        } catch (...) {
            if (!rawExec(QStringLiteral("ROLLBACK")))
                connectionLost();
            throw;
        }
    }
    return rows;
}

int Connection::executeDirect(const QString &text)
{
    return run(text, ParamList(true)).rowsAffected;
}

RowSet Connection::serverQuery(const QString &sql, const QVariantList &args, const QList<FieldKind> &kinds)
{
    Translated t;
    t.sql = sql;
    for (const QVariant &a : args)
        t.values.append(BoundValue{kindFromValue(a), a});
    Result r = runSql(t, false);
    if (!r.hasRows)
        throw DatabaseError(QStringLiteral("Cursor not returned from Query"), sql);
    QList<int> given;
    for (int i = 0; i < kinds.size() && i < r.rows.columns.size(); ++i) {
        if (kinds[i] == FieldKind::Unknown)
            continue;
        r.rows.columns[i].kind = kinds[i];
        given.append(i);
    }
    // Row by row: each row is visited once, while it is in the cache.
    if (!given.isEmpty())
        for (Row &row : r.rows.rows)
            for (int i : std::as_const(given))
                if (!isNormalised(row[i], kinds[i]))
                    row[i] = normaliseValue(row[i], kinds[i]);
    return std::move(r.rows);
}

QList<ResultColumn> Connection::serverQueryEach(const QString &sql, const QVariantList &args, const RowSink &each)
{
    Translated t;
    t.sql = sql;
    for (const QVariant &a : args)
        t.values.append(BoundValue{kindFromValue(a), a});
    Result r = runSql(t, false, &each);
    if (!r.hasRows)
        throw DatabaseError(QStringLiteral("Cursor not returned from Query"), sql);
    return r.rows.columns;
}

int Connection::serverExec(const QString &sql, const QVariantList &args)
{
    Translated t;
    t.sql = sql;
    for (const QVariant &a : args)
        t.values.append(BoundValue{kindFromValue(a), a});
    return runSql(t, false).rowsAffected;
}

} // namespace rv
