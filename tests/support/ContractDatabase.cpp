/*
 * Gives each test a database with its schema already created, over one connection that carries the
 * contract procedures. It adds shortcuts for tests: statements run on the server, the first value
 * of a query, a table's row count, and a Query opened with named parameters whose types come from
 * their QVariant.
 */
#include "ContractDatabase.h"

#include "db/Contract.h"
#include "db/Database.h"

namespace rv::test {

ContractDatabase::ContractDatabase(Backend backend) : m_database(backend)
{
    m_connection = std::make_unique<Connection>(m_database.settings(), &db::contractProcedures());
    db::createSchema(*m_connection);
}

ContractDatabase::~ContractDatabase() = default;

void ContractDatabase::exec(const QString &sql, const QVariantList &args)
{
    m_connection->serverExec(sql, args);
}

QVariant ContractDatabase::scalar(const QString &sql, const QVariantList &args)
{
    const RowSet rs = m_connection->serverQuery(sql, args);
    // Only the first column of the first row is read. A query with no rows gives an invalid
    // QVariant instead of failing.
    return rs.rows.isEmpty() ? QVariant() : rs.rows.first().value(0);
}

qint64 ContractDatabase::count(const QString &table)
{
    // The table name is pasted into the text, not bound.
    return scalar(QStringLiteral("select count(*) from %1").arg(table)).toLongLong();
}

RowSet ContractDatabase::open(const QString &text, const QList<QPair<QString, QVariant>> &params)
{
    Query q(*m_connection);
    q.setText(text);
    for (const auto &p : params) {
        Param &param = q.paramByName(p.first);
        // Checked before the switch, so an amount is bound as currency and does not fall to the
        // string case.
        if (isMoney(p.second)) {
            param.setAsCurrency(p.second.value<Money>());
            continue;
        }
        switch (p.second.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
            param.setAsInteger(p.second.toLongLong());
            break;
        case QMetaType::Double:
            param.setAsFloat(p.second.toDouble());
            break;
        default:
            // Any other valid type, bool or date included, is bound as its text. An invalid
            // QVariant clears the parameter.
            if (p.second.isValid())
                param.setAsString(p.second.toString());
            else
                param.clear();
        }
    }
    q.open();
    return q.rows();
}

} // namespace rv::test
