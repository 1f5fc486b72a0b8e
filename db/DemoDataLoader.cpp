// The order of the load, statements and batches, the SQL that differs by
// backend, the temporary word tables.
#include "DemoDataLoader.h"
#include "DemoDataWords.h"
#include "Schema.h"

#include "data/Connection.h"

#include <QRegularExpression>

namespace rv::db::demo {

QString rnd(const QString &expression, int salt, qint64 modulo)
{
    // The salt offsets the input: salt 21 adds 21 * 7919 + 17 = 166,316. x stays below 2^31 - 1,
    // so x * x stays below 2^62. "%%" stands for SQL's modulo operator and becomes "%" only after
    // every arg() has run, including those inside x.
    const QString x = QStringLiteral("((CAST(%1 AS BIGINT) * 48271 + %2) %% 2147483647)").arg(expression).arg(salt * 7919 + 17);
    return QStringLiteral("(((%1 * %1) %% 2147483647 * 16807 + %2) %% 2147483647 %% %3)")
        .arg(x)
        .arg(salt)
        .arg(modulo)
        .replace(QStringLiteral("%%"), QStringLiteral("%"));
}

// With 180 days, the history starts at midnight 180 days before the load date.
Loader::Loader(Connection &connection, DemoSize size, const QDate &loadDate)
    : m_c(connection)
    , m_backend(connection.backend())
    , m_size(size)
    , m_historyStart(QDateTime(loadDate.addDays(-size.days), QTime(0, 0)))
{
}

void Loader::run()
{
    // The word tables come first, because the set-based inserts join them.
    temporaryWords();
    locateNeighbourhoods();
    nameStreets();
    places();
    streets();
    users();
    clients();
    routes();
    vehicles();
    couriers();
    orders();
    radios();
    rentals();
    courierAccounts();
    employees();
    cashBook();
    dropTemporaryWords();
    // Any batched rows still pending are sent before the identity counters read MAX of each key.
    flush();
    fixIdentities();
}

// -------------------------------------------------------------- statements

void Loader::exec(QString sql, const QHash<QString, QVariant> &values)
{
    // Flushing first sends the batched rows before any statement that may refer to them, which
    // keeps the order of the load.
    flush();
    static const QRegularExpression marker(QStringLiteral("\\{(\\w+)\\}"));
    QVariantList args;
    QString out;
    int last = 0;
    // Each marker becomes "?", bound in order of appearance. A name used twice is bound twice, and
    // a name missing from `values` binds an invalid QVariant.
    for (auto it = marker.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        out += sql.mid(last, m.capturedStart() - last) + QLatin1Char('?');
        args << values.value(m.captured(1));
        last = m.capturedEnd();
    }
    out += sql.mid(last);
    m_c.serverExec(out, args);
}

void Loader::insert(const QString &table, const QStringList &columns, const QVariantList &values)
{
    // A change of table or of columns sends the pending rows first, so each batch has a single
    // column list.
    if (table != m_pendingTable || columns != m_pendingColumns)
        flush();
    m_pendingTable = table;
    m_pendingColumns = columns;
    m_pending << values;
    if (m_pending.size() >= 100)
        flush();
}

void Loader::flush()
{
    if (m_pending.isEmpty())
        return;
    // For 3 columns and 100 pending rows, this sends one INSERT with 100 "(?, ?, ?)" groups and
    // 300 bound values.
    QStringList marks;
    for (int i = 0; i < m_pendingColumns.size(); ++i)
        marks << QStringLiteral("?");
    const QString row = QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    QStringList rows;
    QVariantList args;
    for (const QVariantList &values : std::as_const(m_pending)) {
        rows << row;
        args << values;
    }
    m_pending.clear();
    m_c.serverExec(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                       .arg(m_pendingTable, m_pendingColumns.join(QStringLiteral(", ")), rows.join(QStringLiteral(", "))),
                   args);
}

QString Loader::series() const
{
    // Both forms yield a column i from 1 to the bound {count}. The trailing space lets the caller
    // append the INSERT directly.
    return sqlite() ? QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {count}) ")
                    : QStringLiteral("WITH n(i) AS (SELECT generate_series(CAST(1 AS BIGINT), CAST({count} AS BIGINT))) ");
}

QString Loader::after(const QString &base, const QString &seconds) const
{
    // On SQLite the seconds are concatenated into a modifier such as '+3600 seconds'; on
    // PostgreSQL they multiply a one-second interval.
    return sqlite() ? QStringLiteral("datetime(%1, '+' || (%2) || ' seconds')").arg(base, seconds)
                    : QStringLiteral("(CAST(%1 AS TIMESTAMP) + (%2) * INTERVAL '1 second')").arg(base, seconds);
}

QString Loader::truth(bool v) const
{
    return sqlite() ? QString::number(v ? 1 : 0) : (v ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
}

QString Loader::text(const QString &expression)
{
    return QStringLiteral("CAST(%1 AS TEXT)").arg(expression);
}

QString Loader::stamp(const QDateTime &t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// -------------------------------------------------------------- words the set-based inserts draw from

void Loader::temporaryWords()
{
    // The keys start at 0, matching the range [0, modulo) of rnd() that the inserts join on.
    exec(QStringLiteral("CREATE TEMP TABLE rv_demo_nome (i INTEGER PRIMARY KEY, nome VARCHAR(30))"));
    exec(QStringLiteral("CREATE TEMP TABLE rv_demo_sobrenome (i INTEGER PRIMARY KEY, nome VARCHAR(30))"));
    exec(QStringLiteral("CREATE TEMP TABLE rv_demo_obs (i INTEGER PRIMARY KEY, obs VARCHAR(60))"));
    for (int i = 0; i < count(FirstNames); ++i)
        insert(QStringLiteral("rv_demo_nome"), {QStringLiteral("i"), QStringLiteral("nome")}, {i, u(FirstNames[i])});
    for (int i = 0; i < count(Surnames); ++i)
        insert(QStringLiteral("rv_demo_sobrenome"), {QStringLiteral("i"), QStringLiteral("nome")}, {i, u(Surnames[i])});
    for (int i = 0; i < count(Observations); ++i)
        insert(QStringLiteral("rv_demo_obs"), {QStringLiteral("i"), QStringLiteral("obs")}, {i, u(Observations[i])});
}

void Loader::dropTemporaryWords()
{
    // Going through exec() also sends any rows the last steps left pending.
    for (const char *t : {"rv_demo_nome", "rv_demo_sobrenome", "rv_demo_obs"})
        exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
}

// -------------------------------------------------------------- keys

void Loader::fixIdentities()
{
    // On PostgreSQL, setval with false makes the next value MAX + 1, or 1 for an empty table. The
    // column name is lowercased because pg_get_serial_sequence keeps the case of its second
    // argument.
    if (sqlite())
        return; // AUTOINCREMENT keeps the largest key given
    for (const TableDef &t : tables())
        for (const ColumnDef &c : t.columns)
            if (c.identity)
                m_c.serverQuery(QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), "
                                               "COALESCE((SELECT MAX(%2) FROM %1), 0) + 1, false)")
                                    .arg(t.name, c.name.toLower()),
                                {});
}

} // namespace rv::db::demo
