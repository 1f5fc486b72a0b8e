#pragma once
// Everything that differs between the two backends, in one place: how the
// connection is configured, how a value is bound, how result columns get
// their kinds, how a writing procedure starts its transaction.

#include "ConnectionSettings.h"
#include "FieldKind.h"
#include "Params.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QStringList>

#include <functional>
#include <memory>

namespace rv {

struct BoundStatement {
    QString sql; // '?' placeholders
    QVariantList args;
};

class Dialect {
public:
    virtual ~Dialect() = default;
    static std::unique_ptr<Dialect> forBackend(Backend backend);

    virtual Backend backend() const = 0;
    virtual QString qtDriver() const = 0;
    // Database name, host, options of the QSqlDatabase before it opens.
    virtual void configure(QSqlDatabase &db, const ConnectionSettings &settings) const = 0;
    // Called once the connection is open, before the session statements.
    virtual void prepareConnection(QSqlDatabase &db) const {}
    // Statements run once after every (re)connection.
    virtual QStringList sessionSetup(const ConnectionSettings &settings) const = 0;
    // ... then these, whose values (some from the settings file) are bound.
    virtual QList<BoundStatement> sessionSettings(const ConnectionSettings &settings) const { return {}; }
    // The socket of an open connection, -1 when it has none.
    virtual int socketOf(QSqlDatabase &db) const { return -1; }
    // Whether the server can drop a connection that the client holds open.
    virtual bool canLoseConnection() const = 0;
    virtual QString beginWriteTransaction() const = 0;

    // The driver value that a parameter value is bound as.
    virtual QVariant driverValue(const BoundValue &value) const;

    // Called before a statement runs, for backends that must ask the database
    // about its result columns: asking then cannot disturb the statement's reading.
    virtual void learnResultKinds(QSqlDatabase &db, const QString &sql) {}
    // Kinds of the result columns of a statement that ran. SQL with '?' placeholders.
    virtual QList<FieldKind> resultKinds(QSqlDatabase &db, const QString &sql, const QSqlRecord &record) = 0;

    // Text parameters that the original server would have converted to a number
    // ('' to 0) and this backend would refuse: adjust the bound values. sqlNumbered
    // is the statement with $1, $2 ... placeholders.
    virtual void adaptTextToNumber(QSqlDatabase &db, const QString &sqlNumbered, QList<BoundValue> &values)
    {
    }

    // Text matches that the backend would compare otherwise than the other
    // one: rewrite the statement ('?' placeholders) and its values.
    virtual void adaptTextMatching(QString &sql, QList<BoundValue> &values) const {}

    // Forget what was learnt about statements (after a reconnection).
    virtual void forgetStatements() {}
    // The connection chooses, statement by statement, between plans made for
    // the values of each run and the server's own plan caching (the
    // session's plan_cache_mode); false when the server has no such choice or
    // the settings fix the mode for the session.
    virtual bool choosesPlans(const ConnectionSettings &) const { return false; }
};

class SqliteDialect final : public Dialect {
public:
    Backend backend() const override { return Backend::SQLite; }
    QString qtDriver() const override { return QStringLiteral("QSQLITE"); }
    void configure(QSqlDatabase &db, const ConnectionSettings &settings) const override;
    // Text compares without regard to case for every letter (SqliteText.h).
    void prepareConnection(QSqlDatabase &db) const override;
    QStringList sessionSetup(const ConnectionSettings &settings) const override;
    bool canLoseConnection() const override { return false; }
    QString beginWriteTransaction() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    QVariant driverValue(const BoundValue &value) const override;
    void learnResultKinds(QSqlDatabase &db, const QString &sql) override;
    QList<FieldKind> resultKinds(QSqlDatabase &db, const QString &sql, const QSqlRecord &record) override;
    void adaptTextMatching(QString &sql, QList<BoundValue> &values) const override;
    void forgetStatements() override { m_kinds.clear(); }

private:
    // Declared types of result columns, learnt once per statement text through a
    // temporary view (SQLite reports the declared types of a view's columns).
    // The view is created before the statement runs: a schema change while a
    // statement is reading aborts it when it opens a further cursor (a
    // correlated subquery on the next row).
    QHash<QString, QList<FieldKind>> m_kinds;
};

// A seat must notice a dead network path in seconds, not in the kernel's
// quarter of an hour, and a server must not keep the locks of a seat that
// vanished: the connection gets TCP keepalives and a TCP user timeout of about
// ten seconds (the libpq options keepalives, keepalives_idle,
// keepalives_interval, keepalives_count, tcp_user_timeout, and the server's
// own tcp_* settings for the session to match), and the session a lock timeout
// and an idle-in-transaction timeout. A centre's own values in the settings
// file win (the libpq keys, lock_timeout, idle_in_transaction_session_timeout).
class PostgresDialect final : public Dialect {
public:
    Backend backend() const override { return Backend::PostgreSQL; }
    QString qtDriver() const override { return QStringLiteral("QPSQL"); }
    // Throws Error for a driver option that cannot be passed (a ';' in its value).
    void configure(QSqlDatabase &db, const ConnectionSettings &settings) const override;
    QStringList sessionSetup(const ConnectionSettings &settings) const override;
    QList<BoundStatement> sessionSettings(const ConnectionSettings &settings) const override;
    int socketOf(QSqlDatabase &db) const override;
    bool canLoseConnection() const override { return true; }
    QString beginWriteTransaction() const override { return QStringLiteral("BEGIN"); }
    QList<FieldKind> resultKinds(QSqlDatabase &db, const QString &sql, const QSqlRecord &record) override;
    void adaptTextToNumber(QSqlDatabase &db, const QString &sqlNumbered, QList<BoundValue> &values) override;
    // LIKE by the beginning of a text served by an index (PostgresText.h).
    void adaptTextMatching(QString &sql, QList<BoundValue> &values) const override;
    void forgetStatements() override { m_paramTypes.clear(); }
    bool choosesPlans(const ConnectionSettings &settings) const override;

private:
    QHash<QString, QStringList> m_paramTypes; // parameter types the server infers, per statement
};

// The connection options QPSQL is given for the further keys of a PostgreSQL
// entry, with the program's defaults for those the entry does not set: libpq's
// key='value' with \\ and \' escaped, separated by ';' (QPSQL turns every ';'
// into a blank, so a value holding one is refused with Error).
QString postgresConnectOptions(const ConnectionSettings &settings);

// Replace the '?' placeholders outside quotes of a server-side statement.
QString replacePlaceholders(const QString &sql, const std::function<QString(int)> &replacement);

} // namespace rv
