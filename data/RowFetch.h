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

namespace rv {

// Appends every row of q (executed, positioned before its first row) to rows,
// whose columns are set, or hands each to each when given. False when the
// driver's handle cannot be read (q is untouched: read it the generic way). A
// failure while reading is left in error.
bool fetchRowsDirectly(Backend backend, QSqlQuery &q, RowSet &rows, QSqlError &error,
                       const RowSink *each = nullptr);

} // namespace rv
