#include "RowFetch.h"
#include "Convert.h"
#include "Money.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlResult>
#include <QtNumeric>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <libpq-fe.h>
#include <sqlite3.h>

namespace rv {

namespace {

// The texts of one column that repeat from row to row (a neighbourhood, a
// city, a user) are made once and shared by the rows that hold them, instead
// of each of thousands of rows holding a copy of its own. A column whose first
// values hardly repeat (names, addresses) is no longer looked up.
class RepeatedTexts {
public:
    QVariant text(const char *bytes, int length)
    {
        if (m_on && m_seen == Trial && m_hits * 2 < Trial) {
            m_on = false;
            m_texts = {};
        }
        if (!m_on)
            return QVariant(QString::fromUtf8(bytes, length));
        const std::string_view key(bytes, size_t(length));
        ++m_seen;
        const auto found = m_texts.find(key);
        if (found != m_texts.end()) {
            ++m_hits;
            return found->second;
        }
        QVariant made(QString::fromUtf8(bytes, length));
        if (m_texts.size() < Most)
            m_texts.emplace(std::string(key), made);
        return made;
    }

private:
    static constexpr qsizetype Trial = 256;
    static constexpr size_t Most = 4096;
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    bool m_on = true;
    qsizetype m_seen = 0;
    qsizetype m_hits = 0;
    std::unordered_map<std::string, QVariant, Hash, std::equal_to<>> m_texts;
};

// Text as the generic path holds it: trailing blanks removed, never a null string.
QVariant heldText(const char *bytes, int length, RepeatedTexts &repeated)
{
    while (length > 0 && bytes[length - 1] == ' ')
        --length;
    if (length == 0)
        return QVariant(QStringLiteral(""));
    return repeated.text(bytes, length);
}

QVariant held(QVariant raw, FieldKind kind)
{
    return isNormalised(raw, kind) ? raw : normaliseValue(raw, kind);
}

void keep(RowSet &out, Row &row, const RowSink *each)
{
    if (each)
        (*each)(row);
    else
        out.rows.append(std::move(row));
}

// ---------------------------------------------------------------- SQLite

// The variant Qt's driver makes of a value (floats as doubles, text as text),
// then normalised; the common kinds without the detour.
QVariant sqliteValue(sqlite3_stmt *st, int i, FieldKind kind, RepeatedTexts &repeated)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER: {
        const qlonglong v = sqlite3_column_int64(st, i);
        return isWholeNumberKind(kind) ? QVariant(v) : held(QVariant(v), kind);
    }
    case SQLITE_FLOAT:
        return held(QVariant(sqlite3_column_double(st, i)), kind);
    case SQLITE_BLOB:
        return held(QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(st, i)),
                                        sqlite3_column_bytes(st, i))),
                    kind);
    default: {
        const char *text = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
        const int length = sqlite3_column_bytes(st, i);
        if (isTextKind(kind))
            return heldText(text, length, repeated);
        return held(QVariant(QString::fromUtf8(text, length)), kind);
    }
    }
}

// Reads the statement the driver ran, where it stands: the driver has stepped
// onto the first row when it ran it (no row: it has reset it, and it must not
// be stepped again).
class SqliteRows final : public RowStream {
public:
    SqliteRows(QSqlQuery &q, sqlite3_stmt *st, QList<FieldKind> kinds)
        : m_query(q)
        , m_statement(st)
        , m_kinds(std::move(kinds))
        , m_rc(sqlite3_data_count(st) > 0 ? SQLITE_ROW : SQLITE_DONE)
        , m_repeated(size_t(m_kinds.size()))
    {
    }
    ~SqliteRows() override { SqliteRows::stop(); }
    SqliteRows(const SqliteRows &) = delete;
    SqliteRows &operator=(const SqliteRows &) = delete;

    bool read(const RowSink &each, int most, QSqlError &error, bool) override
    {
        const int n = int(m_kinds.size());
        for (int count = 0; m_rc == SQLITE_ROW; ++count) {
            if (most >= 0 && count == most)
                return true;
            Row row;
            row.reserve(n);
            for (int i = 0; i < n; ++i)
                row.append(sqliteValue(m_statement, i, m_kinds[i], m_repeated[size_t(i)]));
            each(row);
            m_rc = sqlite3_step(m_statement);
        }
        if (m_rc != SQLITE_DONE && !m_failed) {
            error = QSqlError(QStringLiteral("Unable to fetch row"),
                              QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_statement))),
                              QSqlError::ConnectionError, QString::number(m_rc));
            m_failed = true;
        }
        stop();
        return false;
    }

    bool stop() noexcept override
    {
        m_rc = SQLITE_DONE;
        m_query.finish();
        return true;
    }

private:
    QSqlQuery &m_query;
    sqlite3_stmt *m_statement;
    QList<FieldKind> m_kinds;
    int m_rc;
    bool m_failed = false;
    std::vector<RepeatedTexts> m_repeated;
};

sqlite3_stmt *sqliteStatementOf(QSqlQuery &q, int columns)
{
    const QVariant handle = q.result()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    sqlite3_stmt *st = *static_cast<sqlite3_stmt *const *>(handle.constData());
    return st && sqlite3_column_count(st) == columns ? st : nullptr;
}

QList<FieldKind> kindsOf(const QList<ResultColumn> &columns)
{
    QList<FieldKind> kinds;
    kinds.reserve(columns.size());
    for (const ResultColumn &c : columns)
        kinds.append(c.kind);
    return kinds;
}

bool fetchSqlite(QSqlQuery &q, RowSet &out, QSqlError &error, const RowSink *each)
{
    sqlite3_stmt *st = sqliteStatementOf(q, int(out.columns.size()));
    if (!st)
        return false;
    SqliteRows rows(q, st, kindsOf(out.columns));
    rows.read(each ? *each : RowSink([&out](Row &row) { out.rows.append(std::move(row)); }), -1, error, true);
    return true;
}

// ---------------------------------------------------------------- PostgreSQL

constexpr Oid BoolOid = 16;
constexpr Oid ByteaOid = 17;
constexpr Oid Int8Oid = 20;
constexpr Oid Int2Oid = 21;
constexpr Oid Int4Oid = 23;
constexpr Oid RegprocOid = 24;
// What QPSQL takes for an oid column is the type "void" (2278); a real oid
// column (26) it reads as text.
constexpr Oid QtOidOid = 2278;
constexpr Oid XidOid = 28;
constexpr Oid CidOid = 29;
constexpr Oid Float4Oid = 700;
constexpr Oid Float8Oid = 701;
constexpr Oid DateOid = 1082;
constexpr Oid TimeOid = 1083;
constexpr Oid TimestampOid = 1114;
constexpr Oid TimestampTzOid = 1184;
constexpr Oid TimeTzOid = 1266;
constexpr Oid NumericOid = 1700;

// Read from a PGresult; what the fast forms do not cover is asked of
// otherwise (the driver's own conversion), then normalised.
template <class Otherwise>
QVariant postgresValue(const PGresult *res, int at, int i, FieldKind kind, RepeatedTexts &repeated,
                       const Otherwise &otherwise)
{
    if (PQgetisnull(res, at, i))
        return {};
    const char *text = PQgetvalue(res, at, i);
    const int length = PQgetlength(res, at, i);
    const Oid type = PQftype(res, i);
    if (isTextKind(kind))
        return heldText(text, length, repeated);
    if (isWholeNumberKind(kind)) {
        bool ok = false;
        const qlonglong v = QByteArrayView(text, length).toLongLong(&ok);
        if (ok)
            return QVariant(v);
    } else if (type == NumericOid && isAmountKind(kind)) {
        if (const std::optional<Money> m = Money::fromDecimalText(QString::fromLatin1(text, length)))
            return QVariant::fromValue(*m);
    } else if (type == TimestampOid && kind == FieldKind::DateTime) {
        const QDateTime dt = convert::parseStoredDateTime(QString::fromLatin1(text, length));
        if (dt.isValid())
            return QVariant(dt);
    } else if (type == BoolOid && kind == FieldKind::Boolean) {
        return QVariant(text[0] == 't');
    }
    return held(otherwise(), kind);
}

// The driver's type for a column of a PostgreSQL type (as QPSQL reports it).
QMetaType postgresMetaType(Oid type)
{
    switch (type) {
    case BoolOid:
        return QMetaType(QMetaType::Bool);
    case Int8Oid:
        return QMetaType(QMetaType::LongLong);
    case Int2Oid:
    case Int4Oid:
    case QtOidOid:
    case RegprocOid:
    case XidOid:
    case CidOid:
        return QMetaType(QMetaType::Int);
    case NumericOid:
    case Float4Oid:
    case Float8Oid:
        return QMetaType(QMetaType::Double);
    case DateOid:
        return QMetaType(QMetaType::QDate);
    case TimeOid:
    case TimeTzOid:
        return QMetaType(QMetaType::QTime);
    case TimestampOid:
    case TimestampTzOid:
        return QMetaType(QMetaType::QDateTime);
    case ByteaOid:
        return QMetaType(QMetaType::QByteArray);
    default:
        return QMetaType(QMetaType::QString);
    }
}

// A value as the driver makes it of the server's text, in the type it gives
// the column (numeric as its decimal text, the driver reading it at high
// precision).
QVariant postgresDriverValue(Oid type, const char *text, int length)
{
    const QByteArrayView bytes(text, length);
    switch (postgresMetaType(type).id()) {
    case QMetaType::Bool:
        return QVariant(text[0] == 't');
    case QMetaType::LongLong:
        return QVariant(bytes.toLongLong());
    case QMetaType::Int:
        return QVariant(bytes.toInt());
    case QMetaType::Double: {
        if (type == NumericOid)
            return QVariant(QString::fromLatin1(text, length));
        bool ok = false;
        const double v = bytes.toDouble(&ok);
        if (ok)
            return QVariant(v);
        if (bytes.compare("NaN", Qt::CaseInsensitive) == 0)
            return QVariant(qQNaN());
        if (bytes.compare("Infinity", Qt::CaseInsensitive) == 0)
            return QVariant(qInf());
        if (bytes.compare("-Infinity", Qt::CaseInsensitive) == 0)
            return QVariant(-qInf());
        return QVariant(QMetaType(QMetaType::Double));
    }
    case QMetaType::QDate:
        return QVariant(QDate::fromString(QString::fromLatin1(text, length), Qt::ISODate));
    case QMetaType::QTime:
        return QVariant(QTime::fromString(QString::fromLatin1(text, length), Qt::ISODate));
    case QMetaType::QDateTime: {
        QString iso = QString::fromLatin1(text, length).replace(QLatin1Char(' '), QLatin1Char('T'));
        // Without a zone (the fast form failed: fractions of a second, a year
        // beyond 9999): a local time as written.
        if (type == TimestampOid)
            return QVariant(QDateTime::fromString(iso, Qt::ISODateWithMs));
        // With the offset the server writes ("-03", "+05:30"), shown in local time.
        static const QRegularExpression hoursOnly(QStringLiteral("[+-]\\d\\d$"));
        if (hoursOnly.match(iso).hasMatch())
            iso.append(QStringLiteral(":00"));
        return QVariant(QDateTime::fromString(iso, Qt::ISODateWithMs).toLocalTime());
    }
    case QMetaType::QByteArray: {
        size_t size = 0;
        unsigned char *data = PQunescapeBytea(reinterpret_cast<const unsigned char *>(text), &size);
        QByteArray value(reinterpret_cast<const char *>(data), qsizetype(size));
        PQfreemem(data);
        return QVariant(value);
    }
    default:
        return QVariant(QString::fromUtf8(text, length));
    }
}

bool fetchPostgres(QSqlQuery &q, RowSet &out, const RowSink *each)
{
    const QVariant first = q.result()->handle();
    // QPSQL hands its PGresult out under the name of the struct behind it.
    if (qstrcmp(first.typeName(), "pg_result*") != 0 && qstrcmp(first.typeName(), "PGresult*") != 0)
        return false;
    const int n = int(out.columns.size());
    std::vector<RepeatedTexts> repeated(static_cast<size_t>(n));
    if (!q.isForwardOnly()) {
        // The whole result came in one PGresult (the statements of the
        // connection are not read row by row): its rows are read where they lie.
        const PGresult *res = *static_cast<PGresult *const *>(first.constData());
        if (!res || PQnfields(res) != n)
            return false;
        const int count = PQntuples(res);
        if (!each)
            out.rows.reserve(out.rows.size() + count);
        for (int at = 0; at < count; ++at) {
            Row row;
            row.reserve(n);
            for (int i = 0; i < n; ++i)
                row.append(postgresValue(res, at, i, out.columns[i].kind, repeated[size_t(i)], [&] {
                    if (q.at() != at)
                        q.seek(at);
                    return q.value(i);
                }));
            keep(out, row, each);
        }
        return true;
    }
    while (q.next()) {
        // Forward-only: the driver takes the rows one PGresult each.
        const QVariant handle = q.result()->handle();
        const PGresult *res = *static_cast<PGresult *const *>(handle.constData());
        const int at = PQntuples(res) == 1 ? 0 : q.at();
        Row row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row.append(postgresValue(res, at, i, out.columns[i].kind, repeated[size_t(i)], [&] { return q.value(i); }));
        keep(out, row, each);
    }
    return true;
}

// The driver's error of a failed answer, as QPSQL makes it.
QSqlError postgresError(const PGresult *res, pg_conn *connection)
{
    QString message = QString::fromUtf8(res ? PQresultErrorMessage(res) : PQerrorMessage(connection));
    const char *state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    if (state)
        message += QStringLiteral("(%1)").arg(QString::fromLatin1(state));
    return QSqlError(QStringLiteral("QPSQL: Unable to create query"), message, QSqlError::StatementError,
                     state ? QString::fromLatin1(state) : QString());
}

// Sends a cancel request and waits for the server to take it, at most the
// given time; false when it did not answer (the request may still arrive).
bool cancelWithin(pg_conn *connection, int milliseconds)
{
    PGcancel *cancel = PQgetCancel(connection);
    if (!cancel)
        return true;
    // libpq connects for the request without a time limit of its own.
    auto taken = std::make_shared<std::promise<void>>();
    std::future<void> answered = taken->get_future();
    std::thread([cancel, taken] {
        char text[256];
        PQcancel(cancel, text, int(sizeof text));
        PQfreeCancel(cancel);
        taken->set_value();
    }).detach();
    return answered.wait_for(std::chrono::milliseconds(milliseconds)) == std::future_status::ready;
}

class PostgresRows final : public PostgresRowStream {
public:
    PostgresRows(pg_conn *connection, int cancelMilliseconds)
        : m_connection(connection), m_cancelMilliseconds(cancelMilliseconds)
    {
    }
    ~PostgresRows() override { PostgresRows::stop(); }
    PostgresRows(const PostgresRows &) = delete;
    PostgresRows &operator=(const PostgresRows &) = delete;

    bool start(const QString &sql, const QList<QByteArray> &values, QSqlError &error)
    {
        std::vector<const char *> pointers;
        pointers.reserve(size_t(values.size()));
        for (const QByteArray &v : values)
            pointers.push_back(v.isNull() ? nullptr : v.constData());
        // A statement that is its own transaction may be cancelled when stopped.
        m_mayCancel = PQtransactionStatus(m_connection) == PQTRANS_IDLE;
        if (!PQsendQueryParams(m_connection, sql.toUtf8().constData(), int(values.size()), nullptr,
                               pointers.data(), nullptr, nullptr, 0)) {
            error = postgresError(nullptr, m_connection);
            return false;
        }
        m_busy = true;
        // Refused only once the answer has begun: the rows then come in one result.
        PQsetSingleRowMode(m_connection);
        m_current = PQgetResult(m_connection);
        if (!answered(error))
            return false;
        const int n = PQnfields(m_current);
        for (int i = 0; i < n; ++i)
            m_record.append(QSqlField(QString::fromUtf8(PQfname(m_current, i)),
                                      postgresMetaType(PQftype(m_current, i))));
        m_repeated.resize(size_t(n));
        return true;
    }

    const QSqlRecord &record() const override { return m_record; }
    void setKinds(const QList<FieldKind> &kinds) override { m_kinds = kinds; }

    bool read(const RowSink &each, int most, QSqlError &error, bool wait) override
    {
        const int n = int(m_record.count());
        int count = 0;
        for (;;) {
            if (!m_current) {
                if (!m_busy)
                    return false;
                if (!wait && !arrived())
                    return true;
                m_current = PQgetResult(m_connection);
                if (!m_current) {
                    m_busy = false;
                    return false;
                }
            }
            if (!answered(error))
                return false;
            for (const int rows = PQntuples(m_current); m_row < rows; ++m_row) {
                if (most >= 0 && count == most)
                    return true;
                Row row;
                row.reserve(n);
                for (int i = 0; i < n; ++i) {
                    const FieldKind kind = i < m_kinds.size() ? m_kinds[i] : FieldKind::Unknown;
                    row.append(postgresValue(m_current, m_row, i, kind, m_repeated[size_t(i)], [&] {
                        return postgresDriverValue(PQftype(m_current, i), PQgetvalue(m_current, m_row, i),
                                                   PQgetlength(m_current, m_row, i));
                    }));
                }
                each(row);
                ++count;
            }
            PQclear(m_current);
            m_current = nullptr;
            m_row = 0;
        }
    }

    bool stop() noexcept override
    {
        if (m_current) {
            PQclear(m_current);
            m_current = nullptr;
        }
        if (!m_busy)
            return true;
        // The server is asked to stop making rows (a search's thirty thousand
        // are not worth reading to throw away), then what it sent is taken.
        if (m_mayCancel && !cancelWithin(m_connection, m_cancelMilliseconds)) {
            m_busy = false;
            return false;
        }
        drain();
        return true;
    }

private:
    // False, with the error, when the result at hand is a failure (the rest
    // of the answer is then taken, and nothing remains).
    bool answered(QSqlError &error)
    {
        const ExecStatusType status = m_current ? PQresultStatus(m_current) : PGRES_FATAL_ERROR;
        if (status == PGRES_SINGLE_TUPLE || status == PGRES_TUPLES_OK)
            return true;
        error = postgresError(m_current, m_connection);
        if (m_current)
            PQclear(m_current);
        m_current = nullptr;
        drain();
        return false;
    }

    // The next answer has come whole (reading what the socket holds).
    bool arrived()
    {
        if (!PQisBusy(m_connection))
            return true;
        if (!PQconsumeInput(m_connection))
            return true; // the failure is the next answer
        return !PQisBusy(m_connection);
    }

    void drain() noexcept
    {
        while (PGresult *res = PQgetResult(m_connection))
            PQclear(res);
        m_busy = false;
    }

    pg_conn *m_connection;
    int m_cancelMilliseconds;
    bool m_mayCancel = false;
    PGresult *m_current = nullptr; // the result being read: one row, or the end
    int m_row = 0;                 // the next row of m_current
    bool m_busy = false;           // the answer has not all been taken
    QSqlRecord m_record;
    QList<FieldKind> m_kinds;
    std::vector<RepeatedTexts> m_repeated;
};

} // namespace

bool fetchRowsDirectly(Backend backend, QSqlQuery &q, RowSet &rows, QSqlError &error, const RowSink *each)
{
    if (!q.result())
        return false;
    return backend == Backend::SQLite ? fetchSqlite(q, rows, error, each) : fetchPostgres(q, rows, each);
}

std::unique_ptr<RowStream> sqliteRows(QSqlQuery &q, const QList<ResultColumn> &columns)
{
    sqlite3_stmt *st = q.result() ? sqliteStatementOf(q, int(columns.size())) : nullptr;
    if (!st)
        return nullptr;
    return std::make_unique<SqliteRows>(q, st, kindsOf(columns));
}

pg_conn *postgresConnectionOf(const QSqlDatabase &db)
{
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0)
        return nullptr;
    return *static_cast<pg_conn *const *>(handle.constData());
}

std::unique_ptr<PostgresRowStream> startPostgresRows(pg_conn *connection, const QString &sql,
                                                     const QList<QByteArray> &values, QSqlError &error,
                                                     int cancelMilliseconds)
{
    auto rows = std::make_unique<PostgresRows>(connection, cancelMilliseconds);
    if (!rows->start(sql, values, error))
        return nullptr;
    return rows;
}

} // namespace rv
