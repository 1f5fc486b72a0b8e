/*
 * Implements the ravelto-db command-line tool with three commands: create, demo and check.
 * runAdminTool parses the arguments and loads the settings through adminSettings, then dispatches.
 * It returns 2 for usage errors, 1 for failures or contract problems and 0 for success. The create
 * command first makes the PostgreSQL database and schema when they are missing, or checks the
 * SQLite folder, and then builds the schema. The demo command loads data and then prints row
 * counts. The check command compares the live tables, views and procedures with their declared
 * definitions, and runs the procedures inside one transaction that is rolled back at the end.
 */
#include "AdminTool.h"
#include "Contract.h"
#include "Database.h"
#include "Schema.h"
#include "Views.h"

#include "data/Connection.h"
#include "data/Errors.h"
#include "data/Names.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>

namespace rv::db {

namespace {

QString quotedIdentifier(QString name)
{
    // Each double quote is doubled and the whole name is wrapped in quotes, so my"db becomes
    // "my""db". The name can then be spliced in as an identifier where a bound parameter cannot
    // stand.
    name.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// The settings of the same server, on another database.
ConnectionSettings onDatabase(const ConnectionSettings &settings, const QString &database)
{
    // The Database and Schema keys are dropped, matched through sameName, and then one Database
    // key is appended. The result therefore names exactly the requested database and no schema,
    // and keeps every other setting.
    QList<QPair<QString, QString>> pairs;
    for (const auto &p : settings.pairs())
        if (!sameName(p.first, QStringLiteral("Database")) && !sameName(p.first, QStringLiteral("Schema")))
            pairs.append(p);
    pairs.append({QStringLiteral("Database"), database});
    return ConnectionSettings::fromPairs(pairs, settings.baseFolder());
}

// PostgreSQL: the database and the schema of the settings, created when missing.
void preparePostgres(const ConnectionSettings &settings)
{
    const QString database = settings.value(QStringLiteral("Database"));
    if (database.isEmpty())
        throw Error(QStringLiteral("As configurações não dizem o banco de dados (Database)."));
    try {
        // The connection goes to the server's postgres database to look the target up in
        // pg_database. CREATE DATABASE runs only when no row comes back.
        Connection server(onDatabase(settings, QStringLiteral("postgres")), nullptr);
        if (server.serverQuery(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {database}).isEmpty())
            server.serverExec(QStringLiteral("CREATE DATABASE %1").arg(quotedIdentifier(database)), {});
    } catch (const DatabaseError &) {
        // No right to the server's own database: the database must exist already,
        // which the connection below tells.
    }
    const QString schema = settings.value(QStringLiteral("Schema"));
    // A schema is made only when the settings name one. It is made over a connection to the target
    // database, because schemas live inside a database.
    if (!schema.isEmpty()) {
        Connection c(onDatabase(settings, database), nullptr);
        c.serverExec(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(quotedIdentifier(schema)), {});
    }
}

void requireSchema(Connection &c)
{
    if (!hasSchema(c))
        throw Error(QStringLiteral("O banco de dados não tem as tabelas do sistema: crie-as com \"ravelto-db create\"."));
}

// The comparison is by position. It returns the first difference it finds, in this order: a
// missing column, a different name, an incompatible kind, then an extra column. It returns an
// empty string when the columns match. For example, with wanted [a, b], got [a] gives "falta a
// coluna b" and got [a, b, c] gives "coluna a mais: c".
QString columnsDiffer(const QList<ResultColumn> &got, const QList<ResultColumn> &wanted)
{
    for (int i = 0; i < wanted.size(); ++i) {
        if (i >= got.size())
            return QStringLiteral("falta a coluna %1").arg(wanted[i].name);
        if (!sameName(got[i].name, wanted[i].name))
            return QStringLiteral("coluna %1: %2 em vez de %3").arg(i + 1).arg(got[i].name, wanted[i].name);
        if (!kindsCompatible(wanted[i].kind, got[i].kind))
            return QStringLiteral("coluna %1 do tipo %2 em vez de %3")
                .arg(wanted[i].name, kindName(got[i].kind), kindName(wanted[i].kind));
    }
    if (got.size() > wanted.size())
        return QStringLiteral("coluna a mais: %1").arg(got[wanted.size()].name);
    return {};
}

void usage(QTextStream &err)
{
    err << "Uso:\n"
           "  ravelto-db create --settings ARQUIVO                 cria as tabelas, as visões e os dados iniciais\n"
           "  ravelto-db demo --settings ARQUIVO [--scale benchmark]  carrega os dados de demonstração\n"
           "  ravelto-db check --settings ARQUIVO                  confere as visões e os procedimentos\n"
           "ARQUIVO é um arquivo de configuração da conexão (ravelto.ini, seção [MSSQLConnection]).\n";
}

} // namespace

ConnectionSettings adminSettings(const QString &file)
{
    ConnectionSettings s = ConnectionSettings::load(file);
    // An SQLite setting must name a file. An empty name or ":memory:" is refused, because an
    // in-memory database vanishes when the tool's connection closes.
    if (s.backend() == Backend::SQLite) {
        const QString db = s.value(QStringLiteral("Database"));
        if (db.isEmpty() || db == QLatin1String(":memory:"))
            throw Error(QStringLiteral("As configurações de %1 não dizem o arquivo do banco de dados (Database).").arg(file));
    }
    return s;
}

void createDatabase(const ConnectionSettings &settings)
{
    // PostgreSQL gets its database and schema prepared first. SQLite only needs the file's folder
    // to exist before the connection is opened.
    if (settings.backend() == Backend::PostgreSQL)
        preparePostgres(settings);
    else if (!QFileInfo(settings.sqliteFile()).absoluteDir().exists())
        throw Error(QStringLiteral("A pasta do banco de dados %1 não existe.").arg(settings.sqliteFile()));
    Connection c(settings, nullptr);
    c.setStatementDeadline(0); // schema work may take longer than a seat's statement
    createSchema(c);
}

void loadDemo(const ConnectionSettings &settings, DemoScale scale, const QDate &loadDate)
{
    // The demo data goes only into a database that already exists, and this check happens before
    // any connection is opened.
    settings.requireExistingDatabase();
    Connection c(settings, nullptr);
    c.setStatementDeadline(0); // a load of the benchmark's size has long statements
    loadDemoData(c, scale, loadDate);
}

QList<ContractFinding> checkContract(Connection &connection)
{
    // A database without the system's tables fails here with one error, instead of producing a
    // failing finding for every table, view and procedure.
    requireSchema(connection);
    QList<ContractFinding> out;
    // Every table, with every column: a database made by an older build may
    // lack one that this build reads or keeps.
    const auto checkTable = [&](const QString &name, const QStringList &columns) {
        const QString object = QStringLiteral("tabela %1").arg(name);
        try {
            // "WHERE 1 = 0" returns no rows but still gives the result's columns. For tables, only
            // the presence of each named column is checked, so order, kind and extra columns are
            // not judged.
            const RowSet rows = connection.serverQuery(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(name), {});
            QString missing;
            for (const QString &column : columns) {
                const bool present = std::any_of(rows.columns.begin(), rows.columns.end(),
                                                 [&column](const ResultColumn &got) { return sameName(got.name, column); });
                if (!present) {
                    missing = QStringLiteral("falta a coluna %1").arg(column);
                    break;
                }
            }
            out.append({object, missing.isEmpty() ? QStringLiteral("%1 colunas").arg(columns.size()) : missing,
                        !missing.isEmpty()});
        } catch (const DatabaseError &e) {
            // A table the server refuses becomes a problem finding, and the check goes on with the
            // next object.
            out.append({object, e.text(), true});
        }
    };
    for (const TableDef &t : tables()) {
        QStringList columns;
        for (const ColumnDef &col : t.columns)
            columns << col.name;
        checkTable(t.name, columns);
    }
    // The orders of each day, kept by the database itself (dayCountStatements).
    checkTable(QStringLiteral("pedido_dia"), {QStringLiteral("dia"), QStringLiteral("parte"), QStringLiteral("total")});
    // The orders of each telephone and month, with the client's name (clientMonthCountStatements).
    checkTable(QStringLiteral("pedido_cliente_mes"), {QStringLiteral("mes"), QStringLiteral("telefone"),
                                                      QStringLiteral("total"), QStringLiteral("NOME")});
    // The version of the rented radios' list (radioListVersionStatements).
    if (connection.backend() == Backend::PostgreSQL)
        checkTable(QStringLiteral("radio_locado_versao"), {QStringLiteral("versao")});
    for (const ViewDef &v : views()) {
        const QString object = QStringLiteral("visão %1").arg(v.name);
        QList<ResultColumn> wanted;
        for (const ViewColumnDef &col : v.columns)
            wanted.append({col.name, kindFromTypeName(col.type)});
        try {
            const RowSet rows = connection.serverQuery(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(v.name), {});
            const QString differ = columnsDiffer(rows.columns, wanted);
            out.append({object, differ.isEmpty() ? QStringLiteral("%1 colunas").arg(wanted.size()) : differ,
                        !differ.isEmpty()});
        } catch (const DatabaseError &e) {
            out.append({object, e.text(), true});
        }
    }

    // The procedures change nothing: every call runs inside one transaction,
    // rolled back at the end, each behind a savepoint of its own.
    const ProcedureRegistry &registry = contractProcedures();
    QStringList names = registry.names();
    // The procedure names are sorted without regard to case, so the report lists them in the same
    // order on every run.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    connection.serverExec(QStringLiteral("BEGIN"), {});
    try {
        for (const QString &name : names) {
            const ProcedureDef *def = registry.find(name);
            const QString object = QStringLiteral("procedimento %1").arg(def->name);
            QList<BoundValue> args;
            // Every argument is a NULL of the parameter's declared kind, so each procedure is
            // called with nothing but NULLs.
            for (const ProcedureParam &p : def->params)
                args.append(BoundValue{p.kind, QVariant()});
            // The savepoint confines a failing call to its own work. Rolling back to it keeps the
            // outer transaction usable for the next procedure, since on PostgreSQL an error
            // otherwise aborts the whole transaction.
            connection.serverExec(QStringLiteral("SAVEPOINT rv_check"), {});
            try {
                const std::optional<RowSet> rows = connection.callProcedureInline(def->name, args);
                connection.serverExec(QStringLiteral("RELEASE SAVEPOINT rv_check"), {});
                // A procedure declared with no result passes whatever it returns. A procedure with
                // a declared result that returns no rows is a problem.
                if (def->result.isEmpty()) {
                    out.append({object, QStringLiteral("sem linhas"), false});
                } else if (!rows) {
                    out.append({object, QStringLiteral("não devolveu linhas"), true});
                } else {
                    const QString differ = columnsDiffer(rows->columns, def->result);
                    out.append({object, differ.isEmpty() ? QStringLiteral("%1 colunas").arg(def->result.size()) : differ,
                                !differ.isEmpty()});
                }
            } catch (const DatabaseError &e) {
                connection.serverExec(QStringLiteral("ROLLBACK TO SAVEPOINT rv_check"), {});
                // A refusal of the procedure's own (no statement) is its answer to
                // NULL arguments; a statement the database refused is a fault.
                const bool problem = !e.statement().isEmpty();
                out.append({object,
                            problem ? e.text() : QStringLiteral("recusa argumentos nulos: %1").arg(e.text()), problem});
            }
        }
    } catch (...) {
        connection.serverExec(QStringLiteral("ROLLBACK"), {});
        throw;
    }
    // The final rollback undoes every procedure call, so a check never keeps the changes the calls
    // made.
    connection.serverExec(QStringLiteral("ROLLBACK"), {});
    return out;
}

int runAdminTool(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    // With no arguments, value(0) gives an empty command, and the command test below answers it
    // with the usage text and exit code 2.
    const QString command = arguments.value(0);
    QString settingsFile;
    QString scale;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        // An option missing its value falls through to the unknown-argument branch. The --scale
        // option is accepted only with demo, so "check --scale benchmark" exits with 2.
        if (a == QLatin1String("--settings") && i + 1 < arguments.size()) {
            settingsFile = arguments[++i];
        } else if (a == QLatin1String("--scale") && i + 1 < arguments.size() && command == QLatin1String("demo")) {
            scale = arguments[++i];
        } else {
            err << "Argumento desconhecido: " << a << "\n";
            usage(err);
            return 2;
        }
    }
    const QStringList commands{QStringLiteral("create"), QStringLiteral("demo"), QStringLiteral("check")};
    if (!commands.contains(command) || settingsFile.isEmpty()) {
        usage(err);
        return 2;
    }
    if (!scale.isEmpty() && scale != QLatin1String("benchmark")) {
        err << "Escala desconhecida: " << scale << " (a única é benchmark)\n";
        return 2;
    }
    try {
        const ConnectionSettings settings = adminSettings(settingsFile);
        // target names the SQLite file, or the database and host for PostgreSQL, and is used only
        // in the messages.
        const QString target = settings.backend() == Backend::SQLite
            ? settings.sqliteFile()
            : QStringLiteral("%1 em %2").arg(settings.value(QStringLiteral("Database")),
                                              settings.value(QStringLiteral("HostName")));
        QElapsedTimer timer;
        timer.start();
        if (command == QLatin1String("create")) {
            createDatabase(settings);
            out << "Banco de dados criado: " << target << "\n";
            return 0;
        }
        if (command == QLatin1String("demo")) {
            // Without --scale the ordinary demo size is loaded. The only other accepted value is
            // benchmark.
            const DemoScale s = scale.isEmpty() ? DemoScale::Demo : DemoScale::Benchmark;
            loadDemo(settings, s);
            out << "Dados de demonstração carregados em " << target << " (" << timer.elapsed() / 1000.0 << " s):\n";
            // After the load, a fresh connection counts the rows of the loaded database for the
            // report.
            Connection c(settings, nullptr);
            for (const auto &count : rowCounts(c))
                out << "  " << count.first << ": " << count.second << "\n";
            return 0;
        }
        settings.requireExistingDatabase();
        // Unlike the connections opened for create and demo, the check's connection is given the
        // contract's procedure registry.
        Connection c(settings, &contractProcedures());
        int problems = 0;
        for (const ContractFinding &f : checkContract(c)) {
            // Each finding goes to err if it is a problem and to out otherwise, so a single
            // problem makes the exit code 1.
            problems += f.problem ? 1 : 0;
            (f.problem ? err : out) << (f.problem ? "ERRO  " : "ok    ") << f.object << ": " << f.text << "\n";
        }
        if (problems) {
            err << problems << " problema(s) em " << target << "\n";
            return 1;
        }
        out << "O banco de dados " << target << " responde a todo o contrato.\n";
        return 0;
    } catch (const Error &e) {
        err << "ravelto-db " << command << ": " << e.text() << "\n";
        return 1;
    }
}

} // namespace rv::db
