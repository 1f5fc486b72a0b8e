/*
 * Shared helpers for the drills. storeOrder writes one order through the order panel's insert,
 * with every field fixed except OBS, so tests can find it by its mark. tableDigest hashes every
 * schema table into one hex SHA-1, so a test can compare snapshots taken before and after an
 * operation. runServerTool runs a program from RAVELTO_PG_BIN, through runuser when
 * RAVELTO_PG_RUNAS is set.
 */
#include "DrillSupport.h"

#include "data/Money.h"
#include "data/Query.h"
#include "db/Schema.h"
#include "orders/OrderStatements.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>

namespace rv::test {

void storeOrder(Connection &connection, const QString &mark)
{
    Query q(connection);
    q.setText(QLatin1String(orders::InsertPedido));
    q.paramByName(QStringLiteral("pTelefone")).setAsInteger(32221234);
    q.paramByName(QStringLiteral("pSolicitante")).setAsString(QStringLiteral("MARIA DAS DORES"));
    q.paramByName(QStringLiteral("pIDlogradouro")).setAsInteger(1);
    q.paramByName(QStringLiteral("pNUMERO")).setAsString(QStringLiteral("45"));
    q.paramByName(QStringLiteral("pCOMPLEMENTO")).setAsString(QString());
    q.paramByName(QStringLiteral("pANTIGA")).setAsString(QString());
    q.paramByName(QStringLiteral("pIdbairro")).setAsInteger(1);
    q.paramByName(QStringLiteral("pID_DESTINO")).setAsInteger(2);
    q.paramByName(QStringLiteral("pIDtrajeto")).setAsInteger(0);
    q.paramByName(QStringLiteral("pVALOR")).setAsCurrency(Money::parse(QStringLiteral("12,5")));
    q.paramByName(QStringLiteral("pID_MOTOQUEIRO")).setAsCurrency(Money::parse(QStringLiteral("0")));
    q.paramByName(QStringLiteral("pID_CATEGORIA")).setAsInteger(1);
    q.paramByName(QStringLiteral("PID_USUARIO")).setAsInteger(1);
    // The mark is the only varying value, so drills count orders with queries like "where OBS =
    // 'antes'".
    q.paramByName(QStringLiteral("pOBS")).setAsString(mark);
    q.execute();
}

QByteArray tableDigest(Connection &connection)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const db::TableDef &t : db::tables()) {
        QStringList columns;
        for (const db::ColumnDef &c : t.columns)
            columns << c.name;
        // Ordering by all columns makes the digest independent of the order the server returns
        // rows in.
        const RowSet rows = connection.serverQuery(
            QStringLiteral("select %1 from %2 order by %1").arg(columns.join(QStringLiteral(", ")), t.name), {});
        // The table name goes in even for an empty table, so moving rows between tables changes
        // the digest.
        h.addData(t.name.toUtf8());
        for (const Row &r : rows.rows) {
            for (const QVariant &v : r)
                h.addData((v.isNull() ? QStringLiteral("<null>") : v.toString()).toUtf8() + '\x1f');
            h.addData("\n");
        }
    }
    return h.result().toHex();
}

bool serverToolsKnown()
{
    return !qEnvironmentVariableIsEmpty("RAVELTO_PG_BIN") && !qEnvironmentVariableIsEmpty("RAVELTO_PG_DATA");
}

int runServerTool(const QString &program, const QStringList &arguments, QString *output, int timeoutMs)
{
    const QString path = QDir(qEnvironmentVariable("RAVELTO_PG_BIN")).filePath(program);
    const QString runAs = qEnvironmentVariable("RAVELTO_PG_RUNAS");
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (runAs.isEmpty())
        p.start(path, arguments);
    else
        p.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), runAs, QStringLiteral("--"), path} + arguments);
    if (!p.waitForFinished(timeoutMs)) {
        // The process is killed and awaited before reading, so the output gathered so far still
        // reaches *output.
        p.kill();
        p.waitForFinished();
        if (output)
            *output = QString::fromLocal8Bit(p.readAll()) + QStringLiteral("\n(timed out)");
        return -1;
    }
    if (output)
        *output = QString::fromLocal8Bit(p.readAll());
    // A crash also returns -1, the same value as a timeout.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace rv::test
