#pragma once
// What the drills share: an order stored as the order panel stores it, the
// test server's own tools (pg_ctl, pg_dump) run as the user it runs as, and a
// digest of every table to tell whether anything changed.

#include "data/Connection.h"

#include <QString>
#include <QStringList>

namespace rv::test {

// The order panel's insert (orders/OrderStatements.h) of an order whose OBS
// is the given mark, on its own transaction as the panel's press.
void storeOrder(Connection &connection, const QString &mark);

// The digest of the rows of every table of the schema (each table read in
// the order of all its columns).
QByteArray tableDigest(Connection &connection);

// Runs one of the PostgreSQL test server's programs (RAVELTO_PG_BIN), as the
// user the server runs as (RAVELTO_PG_RUNAS) when that is not us. Returns the
// exit status; the output goes into *output when given.
int runServerTool(const QString &program, const QStringList &arguments, QString *output = nullptr,
                  int timeoutMs = 60000);
// The server's tools and folder are known (scripts/test exports them).
bool serverToolsKnown();

} // namespace rv::test
