#include "RowFetch.h"
#include "Convert.h"
#include "Money.h"

#include <QDateTime>
#include <QSqlResult>

#include <string>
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

bool fetchSqlite(QSqlQuery &q, RowSet &out, QSqlError &error, const RowSink *each)
{
    const QVariant handle = q.result()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return false;
    sqlite3_stmt *st = *static_cast<sqlite3_stmt *const *>(handle.constData());
    const int n = int(out.columns.size());
    if (!st || sqlite3_column_count(st) != n)
        return false;
    // The driver has stepped onto the first row when it ran the statement (no
    // row: it has reset it, and it must not be stepped again).
    int rc = sqlite3_data_count(st) > 0 ? SQLITE_ROW : SQLITE_DONE;
    std::vector<RepeatedTexts> repeated(static_cast<size_t>(n));
    while (rc == SQLITE_ROW) {
        Row row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row.append(sqliteValue(st, i, out.columns[i].kind, repeated[size_t(i)]));
        keep(out, row, each);
        rc = sqlite3_step(st);
    }
    if (rc != SQLITE_DONE)
        error = QSqlError(QStringLiteral("Unable to fetch row"),
                          QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(st))), QSqlError::ConnectionError,
                          QString::number(rc));
    return true;
}

// ---------------------------------------------------------------- PostgreSQL

constexpr Oid BoolOid = 16;
constexpr Oid TimestampOid = 1114;
constexpr Oid NumericOid = 1700;

// Read from the PGresult the driver holds; what the fast forms do not cover
// is asked of the driver (Qt's own conversion, on the query placed on that
// row), then normalised.
QVariant postgresValue(QSqlQuery &q, const PGresult *res, int at, int queryRow, int i, FieldKind kind,
                       RepeatedTexts &repeated)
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
    if (q.at() != queryRow)
        q.seek(queryRow);
    return held(q.value(i), kind);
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
                row.append(postgresValue(q, res, at, at, i, out.columns[i].kind, repeated[size_t(i)]));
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
            row.append(postgresValue(q, res, at, q.at(), i, out.columns[i].kind, repeated[size_t(i)]));
        keep(out, row, each);
    }
    return true;
}

} // namespace

bool fetchRowsDirectly(Backend backend, QSqlQuery &q, RowSet &rows, QSqlError &error, const RowSink *each)
{
    if (!q.result())
        return false;
    return backend == Backend::SQLite ? fetchSqlite(q, rows, error, each) : fetchPostgres(q, rows, each);
}

} // namespace rv
