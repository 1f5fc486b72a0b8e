#include "Dialect.h"

#include "Errors.h"
#include "Money.h"
#include "Placeholders.h"
#include "PostgresText.h"
#include "SqliteText.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QTimeZone>

#include <cmath>
#include <libpq-fe.h>

namespace rv {

std::unique_ptr<Dialect> Dialect::forBackend(Backend backend)
{
    if (backend == Backend::SQLite)
        return std::make_unique<SqliteDialect>();
    return std::make_unique<PostgresDialect>();
}

namespace {

// A floating-point value that is no number must not reach the database.
QVariant finiteDouble(const QVariant &value)
{
    const double d = value.toDouble();
    if (!std::isfinite(d))
        throw ConversionError(QStringLiteral("'%1' is not a valid floating point value").arg(QString::number(d)));
    return QVariant(d);
}

} // namespace

QVariant Dialect::driverValue(const BoundValue &value) const
{
    if (value.isNull())
        return QVariant();
    // Amounts go exactly: the driver writes a Money as its decimal text
    // ("12.5", through the registered conversion) without quotes, a numeric
    // constant that the server reads as it reads the column's own values.
    if (isMoney(value.value))
        return value.value;
    switch (value.kind) {
    case FieldKind::Text:
    case FieldKind::FixedText:
        return QVariant(value.value.toString());
    case FieldKind::Integer:
    case FieldKind::SmallInt:
        return QVariant(value.value.toLongLong());
    case FieldKind::Currency:
    case FieldKind::Decimal:
    case FieldKind::Float:
        return finiteDouble(value.value);
    case FieldKind::Boolean:
        return QVariant(value.value.toBool());
    case FieldKind::DateTime:
        // Both backends store local time; bound as text so no zone shift applies.
        return QVariant(value.value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    case FieldKind::Blob:
        return QVariant(value.value.toByteArray());
    case FieldKind::Unknown:
        break;
    }
    if (value.value.typeId() == QMetaType::QDateTime)
        return QVariant(value.value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    if (value.value.typeId() == QMetaType::Double)
        return finiteDouble(value.value);
    return value.value;
}

QString replacePlaceholders(const QString &sql, const std::function<QString(int)> &replacement)
{
    QString out;
    forEachPlaceholder(sql, out, [&](int index, qsizetype) { out += replacement(index); });
    return out;
}

// ---------------------------------------------------------------- SQLite

void SqliteDialect::configure(QSqlDatabase &db, const ConnectionSettings &settings) const
{
    db.setDatabaseName(settings.sqliteFile());
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
}

void SqliteDialect::prepareConnection(QSqlDatabase &db) const
{
    installTextComparison(db);
}

void SqliteDialect::adaptTextMatching(QString &sql, QList<BoundValue> &values) const
{
    adaptLikes(sql, values);
}

// Write-ahead log with a full sync at each commit: a commit that returned is
// on the disk, whatever happens to the program or the machine after it (an
// order the attendant saw stored is never lost), a killed program leaves
// nothing half written, and the refresh's own connection reads while the
// window's writes (readers and the writer do not wait for each other).
QStringList SqliteDialect::sessionSetup(const ConnectionSettings &) const
{
    // The file read through memory mapping: a statistic over a year of orders
    // visits two million rows in date order, scattered over the table, and
    // a read call for each page cost more than the rows themselves.
    return {QStringLiteral("PRAGMA foreign_keys = ON"), QStringLiteral("PRAGMA mmap_size = 1073741824"),
            QStringLiteral("PRAGMA journal_mode = WAL"), QStringLiteral("PRAGMA synchronous = FULL")};
}

namespace {

QVariant sqliteAmount(Money amount)
{
    // SQLite keeps a decimal column's value as an integer or a binary
    // fraction. Whole reais go as integers, exact over the whole range; an
    // amount with cents goes as the nearest binary fraction, which reads back
    // to the same cent up to some 70 trillion reais. Beyond that the cents
    // would be lost, and the amount is refused as a decimal column refuses a
    // value it cannot hold.
    if (amount.cents() % 100 == 0)
        return QVariant(qlonglong(amount.truncatedReais()));
    const double d = amount.toDouble();
    if (Money::fromDouble(d) != amount)
        throw DatabaseError(QStringLiteral("Arithmetic overflow error converting numeric to data type numeric."));
    return QVariant(d);
}

} // namespace

QVariant SqliteDialect::driverValue(const BoundValue &value) const
{
    if (!value.isNull() && value.kind == FieldKind::Boolean)
        return QVariant(qlonglong(value.value.toBool() ? 1 : 0));
    if (isMoney(value.value))
        return sqliteAmount(value.value.value<Money>());
    return Dialect::driverValue(value);
}

void SqliteDialect::learnResultKinds(QSqlDatabase &db, const QString &sql)
{
    if (m_kinds.contains(sql))
        return;
    QList<FieldKind> kinds;
    static const QRegularExpression selectStart(QStringLiteral("^\\s*(select|with)\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
    if (selectStart.match(sql).hasMatch()) {
        const QString probe = replacePlaceholders(sql, [](int) { return QStringLiteral("NULL"); });
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("CREATE TEMP VIEW rv_result_probe AS ") + probe)) {
            if (q.exec(QStringLiteral("PRAGMA temp.table_info(rv_result_probe)")))
                while (q.next())
                    kinds << kindFromTypeName(q.value(2).toString());
            q.exec(QStringLiteral("DROP VIEW temp.rv_result_probe"));
        }
    }
    m_kinds.insert(sql, kinds);
}

QList<FieldKind> SqliteDialect::resultKinds(QSqlDatabase &, const QString &sql, const QSqlRecord &record)
{
    const auto it = m_kinds.constFind(sql);
    if (it != m_kinds.constEnd() && it->size() == record.count())
        return *it;
    return QList<FieldKind>(record.count(), FieldKind::Unknown);
}

// ---------------------------------------------------------------- PostgreSQL

namespace {

const QStringList &knownSettingKeys()
{
    static const QStringList keys = {
        QStringLiteral("DriverName"), QStringLiteral("HostName"), QStringLiteral("Database"),
        QStringLiteral("User_Name"), QStringLiteral("Password"), QStringLiteral("Port"),
        QStringLiteral("Schema"), QStringLiteral("Statement_Deadline"),
        // values of the original connection entry that mean nothing here
        QStringLiteral("OS Authentication"), QStringLiteral("MSSQL TransIsolation"),
        QStringLiteral("Prepare SQL"), QStringLiteral("BlobSize"), QStringLiteral("SchemaOverride"),
        QStringLiteral("GetDriverFunc"), QStringLiteral("LibraryName"), QStringLiteral("VendorLib"),
        QStringLiteral("LocaleCode"), QStringLiteral("ErrorResourceFile"), QStringLiteral("Mars_Connection"),
    };
    return keys;
}

QString quotedLiteral(QString s)
{
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

QString quotedIdentifier(QString s)
{
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// Seconds, as libpq takes them (tcp_user_timeout: milliseconds).
const QList<QPair<QString, QString>> &defaultDriverOptions()
{
    static const QList<QPair<QString, QString>> options = {
        {QStringLiteral("connect_timeout"), QStringLiteral("5")},
        {QStringLiteral("keepalives"), QStringLiteral("1")},
        {QStringLiteral("keepalives_idle"), QStringLiteral("5")},
        {QStringLiteral("keepalives_interval"), QStringLiteral("2")},
        {QStringLiteral("keepalives_count"), QStringLiteral("3")},
        {QStringLiteral("tcp_user_timeout"), QStringLiteral("10000")},
    };
    return options;
}

// Settings of the session, not of the driver; a centre may give its own.
const QList<QPair<QString, QString>> &defaultSessionTimeouts()
{
    static const QList<QPair<QString, QString>> timeouts = {
        {QStringLiteral("lock_timeout"), QStringLiteral("10s")},
        {QStringLiteral("idle_in_transaction_session_timeout"), QStringLiteral("30s")},
    };
    return timeouts;
}

// The session's choice between plans made for each run's values and plans
// made once for any value (PostgreSQL 12 on). A centre may fix it in the
// settings; otherwise the connection chooses per statement (Connection.cpp).
const QString PlanCacheMode = QStringLiteral("plan_cache_mode");

bool isKnownKey(const QString &key)
{
    if (key.compare(PlanCacheMode, Qt::CaseInsensitive) == 0)
        return true;
    for (const QString &k : knownSettingKeys())
        if (key.compare(k, Qt::CaseInsensitive) == 0)
            return true;
    for (const auto &t : defaultSessionTimeouts())
        if (key.compare(t.first, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// libpq's quoting of a connection option's value.
QString driverQuoted(QString value)
{
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    value.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

// The value a driver option ends up with: the entry's, else the default.
QString driverOption(const ConnectionSettings &settings, const QString &key)
{
    if (settings.has(key))
        return settings.value(key);
    for (const auto &d : defaultDriverOptions())
        if (d.first == key)
            return d.second;
    return {};
}

} // namespace

QString postgresConnectOptions(const ConnectionSettings &settings)
{
    QStringList options;
    QStringList given;
    for (const auto &pair : settings.pairs()) {
        if (isKnownKey(pair.first))
            continue;
        if (pair.second.contains(QLatin1Char(';')))
            throw Error(QStringLiteral("O valor de %1 em ravelto.ini não pode conter ';'").arg(pair.first));
        // libpq's option names are lower case.
        const QString key = pair.first.toLower();
        given << key;
        options << key + QLatin1Char('=') + driverQuoted(pair.second);
    }
    for (const auto &d : defaultDriverOptions())
        if (!given.contains(d.first))
            options << d.first + QLatin1Char('=') + driverQuoted(d.second);
    return options.join(QLatin1Char(';'));
}

void PostgresDialect::configure(QSqlDatabase &db, const ConnectionSettings &settings) const
{
    db.setHostName(settings.value(QStringLiteral("HostName")));
    db.setDatabaseName(settings.value(QStringLiteral("Database")));
    db.setUserName(settings.value(QStringLiteral("User_Name")));
    db.setPassword(settings.value(QStringLiteral("Password")));
    db.setPort(settings.port());
    db.setConnectOptions(postgresConnectOptions(settings));
}

QList<BoundStatement> PostgresDialect::sessionSettings(const ConnectionSettings &settings) const
{
    QList<BoundStatement> statements;
    for (const auto &t : defaultSessionTimeouts())
        statements << BoundStatement{QStringLiteral("SELECT set_config(?, ?, false)"),
                                     {t.first, settings.value(t.first, t.second)}};
    // The server watches the seat's socket as the seat watches the server's
    // (nothing happens on a local socket). tcp_user_timeout came with 12.
    if (driverOption(settings, QStringLiteral("keepalives")) != QLatin1String("0")) {
        for (const auto &[server, client] :
             {std::pair{"tcp_keepalives_idle", "keepalives_idle"}, std::pair{"tcp_keepalives_interval", "keepalives_interval"},
              std::pair{"tcp_keepalives_count", "keepalives_count"}})
            statements << BoundStatement{QStringLiteral("SELECT set_config(?, ?, false)"),
                                         {QString::fromLatin1(server),
                                          driverOption(settings, QString::fromLatin1(client))}};
    }
    statements << BoundStatement{QStringLiteral("SELECT set_config(?, ?, false) "
                                                "WHERE current_setting('server_version_num')::int >= 120000"),
                                 {QStringLiteral("tcp_user_timeout"),
                                  driverOption(settings, QStringLiteral("tcp_user_timeout"))}};
    if (settings.has(PlanCacheMode))
        statements << BoundStatement{QStringLiteral("SELECT set_config(?, ?, false) "
                                                    "WHERE current_setting('server_version_num')::int >= 120000"),
                                     {PlanCacheMode, settings.value(PlanCacheMode)}};
    return statements;
}

bool PostgresDialect::choosesPlans(const ConnectionSettings &settings) const
{
    return !settings.has(PlanCacheMode);
}

int PostgresDialect::socketOf(QSqlDatabase &db) const
{
    // QPSQL hands its PGconn out under the name of the struct behind it.
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid()
        || (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return -1;
    PGconn *connection = *static_cast<PGconn *const *>(handle.data());
    return connection ? PQsocket(connection) : -1;
}

QStringList PostgresDialect::sessionSetup(const ConnectionSettings &settings) const
{
    QStringList setup{QStringLiteral("SET client_min_messages TO warning")};
    // Registration times are stamped in the attendant's local time.
    const QByteArray zone = QTimeZone::systemTimeZoneId();
    static const QRegularExpression safeZone(QStringLiteral("^[A-Za-z0-9_/+-]+$"));
    const int offset = QDateTime::currentDateTime().offsetFromUtc();
    const QString offsetText = QStringLiteral("%1%2:%3")
                                   .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                                   .arg(qAbs(offset) / 3600, 2, 10, QLatin1Char('0'))
                                   .arg((qAbs(offset) % 3600) / 60, 2, 10, QLatin1Char('0'));
    if (!zone.isEmpty() && safeZone.match(QString::fromLatin1(zone)).hasMatch())
        setup << QStringLiteral("SET TIME ZONE %1").arg(quotedLiteral(QString::fromLatin1(zone)));
    else
        setup << QStringLiteral("SET TIME ZONE INTERVAL %1 HOUR TO MINUTE").arg(quotedLiteral(offsetText));
    const QString schema = settings.value(QStringLiteral("Schema"));
    if (!schema.isEmpty())
        setup << QStringLiteral("SET search_path TO %1, public").arg(quotedIdentifier(schema));
    return setup;
}

QList<FieldKind> PostgresDialect::resultKinds(QSqlDatabase &, const QString &, const QSqlRecord &record)
{
    QList<FieldKind> kinds;
    kinds.reserve(record.count());
    for (int i = 0; i < record.count(); ++i) {
        switch (record.field(i).metaType().id()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UInt:
            kinds << FieldKind::Integer;
            break;
        case QMetaType::Double:
            kinds << FieldKind::Decimal;
            break;
        case QMetaType::QDateTime:
        case QMetaType::QDate:
            kinds << FieldKind::DateTime;
            break;
        case QMetaType::Bool:
            kinds << FieldKind::Boolean;
            break;
        case QMetaType::QByteArray:
            kinds << FieldKind::Blob;
            break;
        case QMetaType::QString:
            kinds << FieldKind::Text;
            break;
        default:
            kinds << FieldKind::Unknown;
        }
    }
    return kinds;
}

void PostgresDialect::adaptTextMatching(QString &sql, QList<BoundValue> &values) const
{
    adaptPostgresLikes(sql, values);
}

void PostgresDialect::adaptTextToNumber(QSqlDatabase &db, const QString &sqlNumbered, QList<BoundValue> &values)
{
    bool needed = false;
    for (const BoundValue &v : values)
        if (v.kind == FieldKind::Text && !v.isNull() && v.value.toString().trimmed().isEmpty())
            needed = true;
    if (!needed)
        return;
    auto it = m_paramTypes.find(sqlNumbered);
    if (it == m_paramTypes.end()) {
        QStringList types;
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("PREPARE rv_parameter_probe AS ") + sqlNumbered)) {
            if (q.exec(QStringLiteral("SELECT unnest(parameter_types)::text FROM pg_prepared_statements "
                                      "WHERE name = 'rv_parameter_probe'")))
                while (q.next())
                    types << q.value(0).toString();
            q.exec(QStringLiteral("DEALLOCATE rv_parameter_probe"));
        }
        it = m_paramTypes.insert(sqlNumbered, types);
    }
    static const QStringList numeric = {QStringLiteral("smallint"), QStringLiteral("integer"),
                                        QStringLiteral("bigint"), QStringLiteral("numeric"),
                                        QStringLiteral("real"), QStringLiteral("double precision"),
                                        QStringLiteral("money")};
    for (int i = 0; i < values.size() && i < it->size(); ++i) {
        BoundValue &v = values[i];
        if (v.kind == FieldKind::Text && !v.isNull() && v.value.toString().trimmed().isEmpty()
            && numeric.contains(it->at(i)))
            v = BoundValue{FieldKind::Integer, QVariant(qlonglong(0))};
    }
}

} // namespace rv
