// The public side of the demo data: sizes, the load in one transaction, the
// checks for a database's own data. The loader itself is in DemoDataLoader.h.
#include "DemoData.h"
#include "Database.h"
#include "DemoDataLoader.h"
#include "Schema.h"

#include "data/Connection.h"
#include "data/Errors.h"

namespace rv::db {

namespace {

// The tables the reference rows leave empty: any row in them is someone's data.
const char *const OwnDataTables[] = {"cidade", "logradouro", "cliente", "pedido", "tb_motoqueiro", "tb_radio",
                                     "tb_locacao_radio", "tb_funcionario", "tb_movimento_caixa",
                                     "tb_motoqueiro_movimento", "trajeto", "RUA_ANTIGA"};

} // namespace

// Only the clients, the orders and the days depend on the scale; the other sizes keep their
// defaults. Benchmark makes 2,000,000 orders over 365 days, about 5,480 a day; Demo makes 36,000
// over 180 days, 200 a day.
DemoSize DemoSize::of(DemoScale scale)
{
    DemoSize s;
    if (scale == DemoScale::Benchmark) {
        s.clients = 200000;
        s.orders = 2000000;
        s.days = 365;
    } else {
        s.clients = 5000;
        s.orders = 36000;
        s.days = 180;
    }
    return s;
}

bool hasOwnData(Connection &connection, QString *where)
{
    // The tables are counted in the order of the list, and the search stops at the first one with
    // rows, so `where` names only that table, for example "12 linhas em cliente".
    for (const char *t : OwnDataTables) {
        const qint64 n = connection.serverQuery(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t)), {})
                             .rows.value(0)
                             .value(0)
                             .toLongLong();
        if (n > 0) {
            if (where)
                *where = QStringLiteral("%1 linhas em %2").arg(n).arg(QLatin1String(t));
            return true;
        }
    }
    return false;
}

void loadDemoData(Connection &connection, DemoScale scale, const QDate &loadDate)
{
    // The schema is checked before the counts, so the counts only run against tables that exist.
    if (!hasSchema(connection))
        throw Error(QStringLiteral("O banco de dados não tem as tabelas do sistema: crie-as primeiro."));
    QString where;
    if (hasOwnData(connection, &where))
        throw Error(QStringLiteral("O banco de dados já tem dados (%1): os dados de demonstração só entram num banco "
                                   "recém-criado.")
                        .arg(where));
    // A negative SQLite cache_size is in KiB: -262144 is 256 MiB. It is set back to -2000 on both
    // the failure path and the success path.
    const bool sqlite = connection.backend() == Backend::SQLite;
    if (sqlite)
        connection.serverExec(QStringLiteral("PRAGMA cache_size = -262144"), {}); // 256 MB while the indexes grow
    // Everything the loader writes, including the identity reset of PostgreSQL, happens inside
    // this one transaction, so a failure leaves no rows behind.
    connection.serverExec(QStringLiteral("BEGIN"), {});
    try {
        demo::Loader(connection, DemoSize::of(scale), loadDate).run();
        connection.serverExec(QStringLiteral("COMMIT"), {});
    } catch (...) {
        // A failing ROLLBACK is swallowed, so the error that is rethrown is the one from the load.
        try {
            connection.serverExec(QStringLiteral("ROLLBACK"), {});
        } catch (...) {
        }
        if (sqlite)
            connection.serverExec(QStringLiteral("PRAGMA cache_size = -2000"), {});
        throw;
    }
    // Statistics for the planner, for the tables of the system only.
    for (const TableDef &t : tables())
        connection.serverExec(QStringLiteral("ANALYZE ") + t.name, {});
    if (sqlite)
        connection.serverExec(QStringLiteral("PRAGMA cache_size = -2000"), {});
}

QList<QPair<QString, qint64>> rowCounts(Connection &connection)
{
    QList<QPair<QString, qint64>> out;
    // This list adds reference tables (bairro, trajeto2009, usuario) to the data tables. An empty
    // result reads as 0, because value() on a missing row or column gives an invalid QVariant.
    for (const char *t : {"bairro", "logradouro", "RUA_ANTIGA", "cliente", "trajeto2009", "tb_motoqueiro", "tb_radio",
                          "pedido", "tb_locacao_radio", "tb_motoqueiro_movimento", "tb_movimento_caixa", "usuario"})
        out.append({QLatin1String(t), connection.serverQuery(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t)), {})
                                          .rows.value(0)
                                          .value(0)
                                          .toLongLong()});
    return out;
}

} // namespace rv::db
