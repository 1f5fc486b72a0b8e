#pragma once
// Reading the rows of a statement that ran straight from the driver's own
// handle (sqlite3_stmt for SQLite, PGresult for PostgreSQL): a month of orders
// or the whole client register is read without Qt converting every value to a
// variant first. The values come out exactly as the generic path would leave
// them: normalised for their column's kind (FieldKind.h).

#include "ConnectionSettings.h"
#include "RowSet.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>

struct pg_conn;

namespace rv {

// Appends every row of q (executed, positioned before its first row) to rows,
// whose columns are set, or hands each to each when given. False when the
// driver's handle cannot be read (q is untouched: read it the generic way). A
// failure while reading is left in error.
bool fetchRowsDirectly(Backend backend, QSqlQuery &q, RowSet &rows, QSqlError &error,
                       const RowSink *each = nullptr);

// The rows of a statement still being read, taken a part at a time (a long
// list shown as its first rows arrive).
class RowStream {
public:
    virtual ~RowStream() = default;
    // Hands up to most rows (every one when most < 0) to each; true when rows
    // may remain. Without wait it hands on only the rows that have already
    // come, and returns at the first that has not. A failure while reading is
    // left in error; nothing remains then.
    virtual bool read(const RowSink &each, int most, QSqlError &error, bool wait = true) = 0;
    // Nothing more is wanted: the statement ends without its further rows.
    // False when the connection must not be used again (see PostgresRowStream).
    virtual bool stop() noexcept = 0;
};

// SQLite: the rows of q (executed, before its first row; prepared, so the
// statement stays with q) in the given columns' kinds; nullptr when the
// driver's handle cannot be read. Stopping, or reading the last row, finishes q.
std::unique_ptr<RowStream> sqliteRows(QSqlQuery &q, const QList<ResultColumn> &columns);

// PostgreSQL: a select sent through libpq on the driver's own connection and
// read a row at a time as the server sends them (single-row mode), instead of
// waiting for the driver's whole result. Until the stream has read its last
// row or been stopped, nothing else may use the connection.
//
// Stopping a statement that runs on its own asks the server to stop making
// rows (a cancel request, over a connection of its own), then takes what was
// sent. Inside a transaction it only takes the rest: a cancel would abort the
// transaction. A cancel request not taken within the given time (the path to
// the server is gone) leaves the connection unusable: a request arriving later
// could stop whatever it runs then. stop() then answers false.
class PostgresRowStream : public RowStream {
public:
    // The result's columns, with the types the driver would give them.
    virtual const QSqlRecord &record() const = 0;
    // The kinds the rows' values are to be held in, one per column.
    virtual void setKinds(const QList<FieldKind> &kinds) = 0;
};

// The connection of an open QPSQL database, nullptr when it has none.
pg_conn *postgresConnectionOf(const QSqlDatabase &db);

// Sends sql ($1, $2 ... placeholders) with its values as texts (a null
// QByteArray for NULL; the server infers their types as for quoted literals)
// and waits for the first answer: the stream, or nullptr with the error.
std::unique_ptr<PostgresRowStream> startPostgresRows(pg_conn *connection, const QString &sql,
                                                     const QList<QByteArray> &values, QSqlError &error,
                                                     int cancelMilliseconds);

} // namespace rv
