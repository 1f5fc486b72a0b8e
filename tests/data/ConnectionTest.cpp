// The data layer against both backends: markers, translations, parameter
// kinds, procedure calls, batches, errors and reconnection.
#include "data/Connection.h"
#include "data/Errors.h"
#include "data/HeldResult.h"
#include "data/Query.h"
#include "data/StoredProc.h"
#include "data/Transaction.h"
#include "tests/support/ContractDatabase.h"
#include "tests/support/TcpRelay.h"
#include "tests/support/TestDatabase.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <functional>
#include <stdexcept>

using namespace rv;
using rv::test::errorOf;
using rv::test::TcpRelay;
using rv::test::TestDatabase;

namespace {

// Ends the server process of a connection from a second one, and waits until it is gone.
void killBackend(int pid)
{
    // The admin connection has no procedure registry, and it is destroyed on return. The second
    // argument to pg_terminate_backend makes the server wait up to 5000 ms for the process to end
    // before answering, so the victim's next statement meets a connection that is already gone.
    Connection admin(TestDatabase::postgresServerSettings(), nullptr);
    admin.serverQuery(QStringLiteral("select pg_terminate_backend(?, 5000)"), {pid});
}

int backendOf(Connection &c)
{
    // Reads the first cell of the first row. The query always returns exactly one row, so the
    // indexing does not go out of range.
    return c.serverQuery(QStringLiteral("select pg_backend_pid()"), {}).rows[0][0].toInt();
}

// Procedures of a small test contract.
const ProcedureRegistry &testProcedures()
{
    // A function-local static, built once by the lambda on first call and then shared by every
    // Connection the tests create. Each test's database is new, but the procedures are the same.
    static const ProcedureRegistry registry = [] {
        ProcedureRegistry r;
        // Echoes its two arguments back as columns, with a third column giving how many arguments
        // arrived. An argument that was never set comes back as a null QVariant, not as an empty
        // value.
        r.add({QStringLiteral("proc_eco"),
               {{QStringLiteral("@a"), FieldKind::Text}, {QStringLiteral("@b"), FieldKind::Integer}},
               false,
               false,
               [](ServerContext &, const ProcedureArgs &args) -> std::optional<RowSet> {
                   RowSet rs;
                   rs.columns = {{QStringLiteral("a"), FieldKind::Text}, {QStringLiteral("b"), FieldKind::Integer},
                                 {QStringLiteral("count"), FieldKind::Integer}};
                   rs.rows.append({args.text(0) ? QVariant(*args.text(0)) : QVariant(),
                                   args.integer(1) ? QVariant(qlonglong(*args.integer(1))) : QVariant(),
                                   QVariant(qlonglong(args.count()))});
                   return rs;
               },
               {}});
        // Inserts id 900 and then throws. Tests use it to check that a write made inside a
        // procedure is undone when the procedure fails: the count of id 900 must stay 0.
        r.add({QStringLiteral("pri_grava_e_falha"),
               {{QStringLiteral("@nome"), FieldKind::Text}},
               true,
               false,
               [](ServerContext &ctx, const ProcedureArgs &args) -> std::optional<RowSet> {
                   ctx.exec(QStringLiteral("insert into t (id, nome) values (?, ?)"),
                            {QVariant(qlonglong(900)), QVariant(*args.text(0))});
                   throw DatabaseError(QStringLiteral("falhou depois de gravar"));
               },
               {}});
        // The only registered procedure with both flags true. It writes one row named 'PROC' and
        // returns no result set, so opening it as a query must fail even though its row is
        // written.
        r.add({QStringLiteral("pri_grava"),
               {{QStringLiteral("@id"), FieldKind::Integer}},
               true,
               true,
               [](ServerContext &ctx, const ProcedureArgs &args) -> std::optional<RowSet> {
                   ctx.exec(QStringLiteral("insert into t (id, nome) values (?, 'PROC')"),
                            {QVariant(qlonglong(*args.integer(0)))});
                   return std::nullopt;
               },
               {}});
        // Writes, then its connection dies before the procedure's COMMIT.
        r.add({QStringLiteral("pri_grava_e_cai"),
               {{QStringLiteral("@id"), FieldKind::Integer}},
               true,
               false,
               [](ServerContext &ctx, const ProcedureArgs &args) -> std::optional<RowSet> {
                   ctx.exec(QStringLiteral("insert into t (id, nome) values (?, 'PROC')"),
                            {QVariant(qlonglong(*args.integer(0)))});
                   // Kills its own server process through a second connection, after the insert.
                   // The commit that ends the procedure then meets a dead connection, and the
                   // outcome is reported as possibly recorded.
                   killBackend(ctx.scalar(QStringLiteral("select pg_backend_pid()")).toInt());
                   return std::nullopt;
               },
               {}});
        // Its connection dies between two of its writes.
        r.add({QStringLiteral("pri_cai_e_grava"),
               {{QStringLiteral("@id"), FieldKind::Integer}},
               true,
               false,
               [](ServerContext &ctx, const ProcedureArgs &args) -> std::optional<RowSet> {
                   ctx.exec(QStringLiteral("insert into t (id, nome) values (?, 'PROC')"),
                            {QVariant(qlonglong(*args.integer(0)))});
                   // The kill comes between the two inserts, so the second exec fails. The server
                   // never sees a commit, and nothing of the procedure is kept.
                   killBackend(ctx.scalar(QStringLiteral("select pg_backend_pid()")).toInt());
                   ctx.exec(QStringLiteral("insert into t (id, nome) values (?, 'PROC')"),
                            {QVariant(qlonglong(*args.integer(0) + 1))});
                   return std::nullopt;
               },
               {}});
        return r;
    }();
    return registry;
}

// Parameterised by Backend. The same tests run once per backend through the instantiation at the
// end of the file.
class ConnectionTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        RV_REQUIRE_BACKEND(GetParam());
        // Each test builds its own TestDatabase, so table t is created fresh and the baseline of
        // four rows holds at the start of every test.
        db = std::make_unique<TestDatabase>(GetParam());
        conn = std::make_unique<Connection>(db->settings(), &testProcedures());
        const bool pg = GetParam() == Backend::PostgreSQL;
        // Only the types of quando and ativo differ between the backends. The column names are
        // identical, so every statement in the tests works on either backend.
        conn->serverExec(QStringLiteral("create table t (id integer primary key, nome varchar(50), "
                                        "valor decimal(12,2), quando %1, ativo %2, moto integer)")
                             .arg(pg ? QStringLiteral("timestamp") : QStringLiteral("datetime"),
                                  pg ? QStringLiteral("boolean") : QStringLiteral("bit")),
                         {});
        // The ids are inserted out of order so that order-by tests show real sorting. Each nome
        // gets three trailing spaces, and valor is id × 1.5. For id 10 that gives "NOME 10   " and
        // 15.0. Many tests assume exactly these four rows; for example, LIKE 'NOME 1%' matches ids
        // 1, 10 and 11.
        for (int id : {1, 10, 11, 2})
            conn->serverExec(QStringLiteral("insert into t (id, nome, valor) values (?, ?, ?)"),
                             {id, QStringLiteral("NOME %1   ").arg(id), id * 1.5});
    }

    // The where text is concatenated into the SQL unchanged. The default "1=1" counts every row,
    // which is 4 after SetUp.
    int count(const QString &where = QStringLiteral("1=1"))
    {
        return conn->serverQuery(QStringLiteral("select count(*) from t where ") + where, {}).rows[0][0].toInt();
    }

    // db is declared before conn, so conn is destroyed first and never outlives its database,
    // because members are destroyed in reverse order.
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Connection> conn;
};

} // namespace

// :pId and :PID count as one parameter, found by "pid" in any case. With the value 1, the query
// matches id = 1 and id = 1 + 9 = 10, giving two rows in that order.
TEST_P(ConnectionTest, ParametersByMarkerNameCaseAndRepetition)
{
    Query q(*conn, QStringLiteral("q"));
    q.setText(QStringLiteral("select id from t where id = :pId or id = :PID + 9 order by id"));
    EXPECT_EQ(q.params().count(), 1);
    q.paramByName(QStringLiteral("pid")).setAsInteger(1);
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.fieldByName(QStringLiteral("ID")).asInteger(), 1);
    q.next();
    EXPECT_EQ(q.fieldByName(QStringLiteral("id")).asInteger(), 10);
}

TEST_P(ConnectionTest, AccentedMarkerNames)
{
    Query q(*conn);
    // The marker holds a non-ASCII letter, and lookup by its upper-case form still finds it. The
    // pattern 'NOME 1%' matches the padded names of ids 1, 10 and 11.
    q.setText(QStringLiteral("select nome from t where nome like :pEndereço"));
    q.paramByName(QStringLiteral("pENDEREÇO")).setAsString(QStringLiteral("NOME 1%"));
    q.open();
    EXPECT_EQ(q.recordCount(), 3);
}

TEST_P(ConnectionTest, AnUnsetParameterIsRefusedBeforeSending)
{
    Query q(*conn);
    q.setText(QStringLiteral("update t set nome = :pNome where id = :pId"));
    q.paramByName(QStringLiteral("pId")).setAsInteger(1);
    // An unchanged statement count afterwards shows that the missing value was caught before
    // anything was sent to the server.
    const qint64 before = conn->statementCount();
    try {
        q.execute();
        FAIL() << "executed with an unset parameter";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.text(), QStringLiteral("No value for parameter 'pNome'"));
    }
    EXPECT_EQ(conn->statementCount(), before);
}

TEST_P(ConnectionTest, DeclaredParametersLeftUnsetGoAsNull)
{
    // Declared parameters that are never set are sent as NULL rather than refused, unlike the
    // undeclared case above. nome = NULL is never true, so only id 2 matches.
    HeldResult cds(*conn, QStringLiteral("cds"), QStringLiteral("select * from t where nome = :pNome or id = :pId"),
                   {{QStringLiteral("pNome"), FieldKind::Text}, {QStringLiteral("pId"), FieldKind::Integer}});
    cds.param(1).setAsInteger(2);
    cds.open();
    EXPECT_EQ(cds.recordCount(), 1); // NULL matches nothing
    Query q(*conn);
    q.setText(QStringLiteral("update t set nome = :pNome where id = 1"));
    // clear() gives an explicit NULL, which is accepted. The update then leaves exactly one row
    // with a null nome.
    q.paramByName(QStringLiteral("pNome")).clear();
    EXPECT_EQ(q.execute(), 1);
    EXPECT_EQ(count(QStringLiteral("nome is null")), 1);
}

TEST_P(ConnectionTest, ValuesReadBackTheSameOnBothBackends)
{
    Query ins(*conn);
    ins.setText(QStringLiteral("insert into t (id, nome, valor, quando, ativo, moto) values (:id, :nome, :valor, "
                               ":quando, :ativo, :moto)"));
    ins.paramByName(QStringLiteral("id")).setAsInteger(50);
    // The three trailing spaces are dropped on reading, as the check on NOME shows.
    ins.paramByName(QStringLiteral("nome")).setAsString(QStringLiteral("JOÃO   "));
    // 1250 cents is stored as 12.50. Read back as text it becomes "12,5": a decimal comma, with
    // the trailing zero dropped.
    ins.paramByName(QStringLiteral("valor")).setAsCurrency(Money::fromCents(1250));
    ins.paramByName(QStringLiteral("quando")).setAsDateTime(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)));
    ins.paramByName(QStringLiteral("ativo")).setAsBoolean(true);
    ins.paramByName(QStringLiteral("moto")).setAsCurrency(Money::fromReais(123)); // the courier goes as 123.0000
    EXPECT_EQ(ins.execute(), 1);

    Query q(*conn);
    q.setText(QStringLiteral("select * from t where id = :id"));
    q.paramByName(QStringLiteral("id")).setAsInteger(50);
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("JOÃO"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("valor")).asString(), QStringLiteral("12,5"));
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("valor")).asFloat(), 12.5);
    EXPECT_EQ(q.fieldByName(QStringLiteral("quando")).asDateTime(), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)));
    // The text form of a date-time is day/month/year followed by 24-hour time.
    EXPECT_EQ(q.fieldByName(QStringLiteral("quando")).asString(), QStringLiteral("29/02/2024 23:59:59"));
    EXPECT_TRUE(q.fieldByName(QStringLiteral("ativo")).asBoolean());
    EXPECT_EQ(q.fieldByName(QStringLiteral("moto")).asInteger(), 123);
    EXPECT_EQ(q.fieldByName(QStringLiteral("moto")).asString(), QStringLiteral("123"));
    // NULL reads as the empty text
    q.close();
    // Row 1 was inserted without quando, so that field is NULL. Its text form is a null QString,
    // and an unknown field name throws instead of returning an empty field.
    q.paramByName(QStringLiteral("id")).setAsInteger(1);
    q.open();
    EXPECT_TRUE(q.fieldByName(QStringLiteral("quando")).isNull());
    EXPECT_EQ(q.fieldByName(QStringLiteral("quando")).asString(), QString());
    EXPECT_THROW(q.fieldByName(QStringLiteral("nao_existe")), DatabaseError);
}

TEST_P(ConnectionTest, AResultWithACorrelatedSubqueryIsReadToTheEnd)
{
    // Every row runs the subquery again; the first reading of a text learns its
    // column types without disturbing that.
    Query q(*conn);
    // The rows come back ordered 1, 2, 10, 11. For each id, the count of ids at or below it is 1,
    // 2, 3 and 4, so row n must read n.
    q.setText(QStringLiteral("select id, (select count(*) from t b where b.id <= t.id) as n from t order by id"));
    q.open();
    ASSERT_EQ(q.recordCount(), 4);
    // next() runs after each check, so the loop compares the four rows in order.
    for (int n = 1; n <= 4; ++n, q.next())
        EXPECT_EQ(q.fieldByName(QStringLiteral("n")).asInteger(), n);
}

// On PostgreSQL a failed statement leaves the transaction unusable until ROLLBACK TO SAVEPOINT.
// After that step, ids 60 and 61 both commit.
TEST_P(ConnectionTest, AFailureInsideATransactionKeepsTheTransaction)
{
    conn->serverExec(QStringLiteral("BEGIN"), {});
    conn->serverExec(QStringLiteral("insert into t (id, nome) values (60, 'A')"), {});
    conn->serverExec(QStringLiteral("SAVEPOINT s"), {});
    EXPECT_THROW(conn->serverExec(QStringLiteral("insert into t (id, nome) values (60, 'B')"), {}), DatabaseError);
    conn->serverExec(QStringLiteral("ROLLBACK TO SAVEPOINT s"), {});
    conn->serverExec(QStringLiteral("insert into t (id, nome) values (61, 'C')"), {});
    conn->serverExec(QStringLiteral("COMMIT"), {});
    EXPECT_EQ(count(QStringLiteral("id in (60, 61)")), 2);
}

TEST_P(ConnectionTest, TopAndALikeOnAWholeNumberAsAnEquality)
{
    Query q(*conn);
    // The top clause must run on both backends. Ordered descending, the ids are 11, 10, 2, 1, so
    // the first of the two rows is 11.
    q.setText(QStringLiteral("select top 2 * from t order by id desc"));
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.fieldByName(QStringLiteral("id")).asInteger(), 11);

    // PostgreSQL has no integer LIKE: with a whole number bound it is an equality.
    q.setText(QStringLiteral("select * from t where id like :pTelefone"));
    // Bound to a whole number, the like acts as id = 1 and matches one row. Ids 10 and 11 must not
    // match.
    q.paramByName(QStringLiteral("pTelefone")).setAsInteger(1);
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
    // and "not like" an inequality
    q.setText(QStringLiteral("select * from t where id NOT  like :pTelefone order by id"));
    q.paramByName(QStringLiteral("pTelefone")).setAsInteger(1);
    q.open();
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_EQ(q.fieldByName(QStringLiteral("id")).asInteger(), 2);
}

TEST_P(ConnectionTest, AnEmptyTextComparedWithANumberMatchesNothing)
{
    Query q(*conn);
    q.setText(QStringLiteral("select * from t where id = :aMotoqueiro"));
    // An empty text compared with an integer column yields no rows rather than a conversion error.
    // The text "10" then matches id 10.
    q.paramByName(QStringLiteral("aMotoqueiro")).setAsString(QString());
    q.open();
    EXPECT_TRUE(q.isEmpty());
    q.paramByName(QStringLiteral("aMotoqueiro")).setAsString(QStringLiteral("10"));
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
}

TEST_P(ConnectionTest, BatchesRunInOrderWithSharedValues)
{
    Query q(*conn);
    // Three statements separated by newlines share one parameter list. pId, pid and PID are a
    // single value, and pValor feeds two statements. Each statement changes row 2 once, so execute
    // returns 3.
    q.setText(QStringLiteral("update t set nome =:pNome where id =:pId\n"
                             "update t set valor =:pValor where id =:pid\n"
                             "update t set moto =:pValor where id =:PID "));
    q.paramByName(QStringLiteral("pNome")).setAsString(QStringLiteral("NOVO"));
    q.paramByName(QStringLiteral("pValor")).setAsInteger(7);
    q.paramByName(QStringLiteral("pId")).setAsInteger(2);
    EXPECT_EQ(q.execute(), 3);
    EXPECT_EQ(count(QStringLiteral("id = 2 and nome = 'NOVO' and valor = 7 and moto = 7")), 1);
}

TEST_P(ConnectionTest, DirectExecutionReturnsTheRowsChanged)
{
    // "=3where" has no space before the keyword and must still run. The dbo. prefix on the second
    // statement is accepted on both backends. No id is above 100, so it changes 0 rows.
    EXPECT_EQ(conn->executeDirect(QStringLiteral("update t set moto =3where id = 10")), 1);
    EXPECT_EQ(conn->executeDirect(QStringLiteral("update dbo.t set moto = 4 where id > 100")), 0);
}

TEST_P(ConnectionTest, ProceduresWithAndWithoutExec)
{
    // Three spellings of the same call: with exec, without exec and with a comma after a space,
    // and upper case with a dbo. prefix and surrounding spaces. Each must reach proc_eco. b is
    // given as text "42" and must read back as the integer 42.
    for (const char *text : {"exec proc_eco :a, :b", "proc_eco :a ,:b", "  EXEC dbo.PROC_ECO :A,:B "}) {
        Query q(*conn);
        q.setText(QString::fromLatin1(text));
        q.paramByName(QStringLiteral("a")).setAsString(QStringLiteral("x"));
        q.paramByName(QStringLiteral("b")).setAsString(QStringLiteral("42"));
        q.open();
        EXPECT_EQ(q.fieldByName(QStringLiteral("a")).asString(), QStringLiteral("x")) << text;
        EXPECT_EQ(q.fieldByName(QStringLiteral("b")).asInteger(), 42) << text;
    }
    // Declared but never set, both arguments reach the procedure as nulls, so column a comes back
    // NULL.
    HeldResult nulls(*conn, QStringLiteral("cdsNulls"), QStringLiteral("proc_eco :a, :b"),
                     {{QStringLiteral("a"), FieldKind::Text}, {QStringLiteral("b"), FieldKind::Integer}});
    nulls.open();
    EXPECT_TRUE(nulls.fieldByName(QStringLiteral("a")).isNull());

    Query unknown(*conn);
    unknown.setText(QStringLiteral("exec proc_que_nao_existe"));
    try {
        unknown.open();
        FAIL();
    } catch (const DatabaseError &e) {
        // The error for an unknown procedure names the procedure.
        EXPECT_TRUE(e.text().contains(QStringLiteral("proc_que_nao_existe")));
    }
    // a procedure that returns nothing cannot be opened
    Query noRows(*conn);
    noRows.setText(QStringLiteral("exec pri_grava :id"));
    noRows.paramByName(QStringLiteral("id")).setAsInteger(77);
    // Opening fails because pri_grava returns no rows. Its insert still happened, so the count of
    // id 77 is 1.
    EXPECT_THROW(noRows.open(), DatabaseError);
    EXPECT_EQ(count(QStringLiteral("id = 77")), 1);
}

TEST_P(ConnectionTest, DeclaredProcedureCallsByPosition)
{
    // The return-value parameter is declared first, which puts @id at position 1. After execute,
    // position 0 is no longer null.
    StoredProc proc(*conn, QStringLiteral("procGrava"), QStringLiteral("pri_grava"),
                    {{QStringLiteral("@RETURN_VALUE"), FieldKind::Integer}, {QStringLiteral("@id"), FieldKind::Integer}});
    proc.param(1).setAsInteger(88);
    proc.execute();
    EXPECT_EQ(count(QStringLiteral("id = 88")), 1);
    EXPECT_FALSE(proc.param(0).isNull());
}

TEST_P(ConnectionTest, AWritingProcedureIsAtomic)
{
    Query q(*conn);
    q.setText(QStringLiteral("exec pri_grava_e_falha :nome"));
    q.paramByName(QStringLiteral("nome")).setAsString(QStringLiteral("X"));
    // The insert of id 900 made by the procedure is undone along with the failure. The count of 4
    // then shows that the connection still works.
    EXPECT_THROW(q.execute(), DatabaseError);
    EXPECT_EQ(count(QStringLiteral("id = 900")), 0);
    // and the connection goes on
    EXPECT_EQ(count(), 4);
}

TEST_P(ConnectionTest, ErrorsCarryTheDatabaseTextAndTheProgramGoesOn)
{
    Query q(*conn);
    q.setText(QStringLiteral("select * from tabela_que_nao_existe"));
    try {
        q.open();
        FAIL();
    } catch (const DatabaseError &e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("tabela_que_nao_existe"))) << e.text().toStdString();
        // Besides the server's text, the error keeps the statement that caused it.
        EXPECT_FALSE(e.statement().isEmpty());
    }
    q.setText(QStringLiteral("insert into t (id) values (:id)"));
    q.paramByName(QStringLiteral("id")).setAsInteger(1);
    // Id 1 already exists. After the error, the table still holds its four rows.
    EXPECT_THROW(q.execute(), DatabaseError); // duplicate key
    EXPECT_EQ(count(), 4);
}

TEST_P(ConnectionTest, AClosedConnectionOpensSilently)
{
    // close() does not stop later use: the next statement, run inside count(), opens the
    // connection again without being asked.
    conn->close();
    EXPECT_FALSE(conn->isOpen());
    EXPECT_EQ(count(), 4);
    EXPECT_TRUE(conn->isOpen());
}

TEST_P(ConnectionTest, AfterTheServerDropsTheConnectionTheNextStatementReconnects)
{
    if (GetParam() != Backend::PostgreSQL)
        GTEST_SKIP() << "only a server drops connections";
    // Unlike killBackend, this terminate call has no wait argument. The block ends the admin
    // connection before the query runs.
    const int pid = conn->serverQuery(QStringLiteral("select pg_backend_pid()"), {}).rows[0][0].toInt();
    {
        Connection admin(TestDatabase::postgresServerSettings(), nullptr);
        admin.serverQuery(QStringLiteral("select pg_terminate_backend(?)"), {pid});
    }
    Query q(*conn);
    q.setText(QStringLiteral("select count(*) as n from t where id > :p"));
    q.paramByName(QStringLiteral("p")).setAsInteger(0);
    // The first statement after the kill reports its own failure. The second reconnects with the
    // same settings and gets a new server process, so the pid differs.
    EXPECT_THROW(q.open(), DatabaseError); // the failing statement reports its error
    q.open();                              // the next one reconnects with the same settings
    EXPECT_EQ(q.fieldByName(QStringLiteral("n")).asInteger(), 4);
    EXPECT_NE(conn->serverQuery(QStringLiteral("select pg_backend_pid()"), {}).rows[0][0].toInt(), pid);
}

// ------------------------------------------------------------ one press, one transaction

namespace {

// what labels the step in SCOPED_TRACE; run performs the step on the connection.
struct PressStep {
    const char *what;
    std::function<void(Connection &)> run;
};

// Binds integers only, each looked up by name. The count of rows changed is discarded, so callers
// see only whether the statement threw.
void execute(Connection &c, const QString &text, const QList<QPair<QString, qint64>> &values = {})
{
    Query q(c);
    q.setText(text);
    for (const auto &v : values)
        q.paramByName(v.first).setAsInteger(v.second);
    q.execute();
}

} // namespace

TEST_P(ConnectionTest, AFailingStepOfAPressUndoesEveryEarlierStep)
{
    // Four ways for the last step to fail: a procedure, a constraint, a result that cannot be
    // opened, and an exception that does not come from the database.
    const PressStep failures[] = {
        {"a writing procedure that fails after writing",
         [](Connection &c) {
             Query q(c);
             q.setText(QStringLiteral("exec pri_grava_e_falha :nome"));
             q.paramByName(QStringLiteral("nome")).setAsString(QStringLiteral("X"));
             q.execute();
         }},
        {"a statement that breaks a constraint",
         [](Connection &c) { execute(c, QStringLiteral("insert into t (id) values (:id)"), {{QStringLiteral("id"), 1}}); }},
        {"a held result that cannot be read",
         [](Connection &c) {
             HeldResult cds(c, QStringLiteral("cds"), QStringLiteral("select * from tabela_que_nao_existe"));
             cds.open();
         }},
        {"an error that is not the database's", [](Connection &) { throw std::runtime_error("falhou"); }},
    };
    for (const PressStep &failure : failures) {
        SCOPED_TRACE(failure.what);
        try {
            // press is local to the try. When a step throws, its destructor runs during unwinding,
            // before the catch, and must undo every earlier write: ids 500 and 501, the 'MUDOU'
            // update, and the 900 of the failing procedure.
            Transaction press(*conn);
            StoredProc proc(*conn, QStringLiteral("procGrava"), QStringLiteral("pri_grava"),
                            {{QStringLiteral("@RETURN_VALUE"), FieldKind::Integer}, {QStringLiteral("@id"), FieldKind::Integer}});
            proc.param(1).setAsInteger(500);
            proc.execute();
            execute(*conn, QStringLiteral("update t set nome = 'MUDOU' where id = 1"));
            execute(*conn, QStringLiteral("exec pri_grava :id"), {{QStringLiteral("id"), 501}});
            failure.run(*conn);
            // Reached only if the failing step did not throw, which the next line reports as a
            // test failure.
            press.commit();
            ADD_FAILURE() << "the press was committed";
        } catch (const std::exception &) {
        }
        // Checked after each case, so every case starts from the same four rows and with no open
        // transaction.
        EXPECT_FALSE(conn->inTransaction());
        EXPECT_EQ(count(QStringLiteral("id in (500, 501, 900)")), 0);
        EXPECT_EQ(count(QStringLiteral("nome = 'MUDOU'")), 0);
        EXPECT_EQ(count(), 4); // and the connection goes on
    }
}

TEST_P(ConnectionTest, APressThatCommitsKeepsEverythingAndShowsNothingBefore)
{
    // Another seat reads the database meanwhile.
    Connection other(db->settings(), &testProcedures());
    const auto seen = [&other] {
        return other.serverQuery(QStringLiteral("select count(*) from t where id in (600, 601, 602)"), {}).rows[0][0].toInt();
    };
    {
        Transaction press(*conn);
        EXPECT_TRUE(conn->inTransaction());
        execute(*conn, QStringLiteral("exec pri_grava :id"), {{QStringLiteral("id"), 600}});
        // Positional arguments, each given as a kind and a value, with no SQL text.
        conn->callProcedure(QStringLiteral("pri_grava"), {{FieldKind::Integer, 601}});
        execute(*conn, QStringLiteral("insert into t (id, nome) values (:id, 'SQL')"), {{QStringLiteral("id"), 602}});
        // The procedures joined the press: none of them committed on its own.
        EXPECT_EQ(seen(), 0);
        HeldResult cds(*conn, QStringLiteral("cds"), QStringLiteral("select * from t where id >= 600"));
        // Opened on conn, the same connection as the press, so it sees the press's own uncommitted
        // rows 600, 601 and 602.
        cds.open(); // read inside the press, its own writes included
        EXPECT_EQ(cds.recordCount(), 3);
        press.commit();
    }
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(seen(), 3);
    // The four starting rows plus three committed ones make 7.
    EXPECT_EQ(count(), 7);
}

TEST_P(ConnectionTest, AFailureCaughtInsideAPressStillUndoesIt)
{
    Transaction press(*conn);
    execute(*conn, QStringLiteral("insert into t (id) values (:id)"), {{QStringLiteral("id"), 700}});
    // The failure is caught by the test, but the press still remembers it.
    EXPECT_THROW(execute(*conn, QStringLiteral("insert into t (id) values (:id)"), {{QStringLiteral("id"), 1}}),
                 DatabaseError);
    // Passed over by the screen: the press refuses to go on and to commit.
    const QString refused = errorOf([&] {
        execute(*conn, QStringLiteral("insert into t (id) values (:id)"), {{QStringLiteral("id"), 701}});
    });
    // The refusal carries a fixed text, so a screen that ignored the earlier error is told that
    // nothing of the press was kept.
    EXPECT_TRUE(refused.contains(QStringLiteral("nada dela foi registrado"))) << refused.toStdString();
    EXPECT_THROW(conn->callProcedure(QStringLiteral("pri_grava"), {{FieldKind::Integer, 702}}), DatabaseError);
    // commit refuses too, and ends the transaction instead of leaving it open. Id 700, written
    // before the failure, is gone.
    EXPECT_THROW(press.commit(), DatabaseError);
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(count(QStringLiteral("id >= 700")), 0);
}

TEST_P(ConnectionTest, AnInnerScopeJoinsThePressAroundIt)
{
    {
        Transaction press(*conn);
        execute(*conn, QStringLiteral("insert into t (id) values (:id)"), {{QStringLiteral("id"), 710}});
        {
            // An inner Transaction on a connection that is already in one joins it. Its commit
            // does not end the transaction, as the check after the block shows.
            Transaction inner(*conn);
            execute(*conn, QStringLiteral("insert into t (id) values (:id)"), {{QStringLiteral("id"), 711}});
            inner.commit(); // the outer scope commits
        }
        EXPECT_TRUE(conn->inTransaction());
        press.commit();
    }
    EXPECT_EQ(count(QStringLiteral("id in (710, 711)")), 2);

    // An inner scope left by an error undoes the whole press.
    Transaction press(*conn);
    execute(*conn, QStringLiteral("insert into t (id) values (:id)"), {{QStringLiteral("id"), 720}});
    try {
        // inner is destroyed by the throw without a commit. That dooms the outer press, whose
        // commit then throws, and rows 720 and 721 are both absent.
        Transaction inner(*conn);
        execute(*conn, QStringLiteral("insert into t (id) values (:id)"), {{QStringLiteral("id"), 721}});
        throw std::runtime_error("falhou");
    } catch (const std::runtime_error &) {
    }
    EXPECT_THROW(press.commit(), DatabaseError);
    EXPECT_EQ(count(QStringLiteral("id in (720, 721)")), 0);
}

TEST_P(ConnectionTest, OnSQLiteAPressTakesTheWriteLockFromItsStart)
{
    if (GetParam() != Backend::SQLite)
        GTEST_SKIP() << "PostgreSQL locks rows, not the database";
    // The press has written nothing yet. If it took its lock only on the first write, the BEGIN
    // IMMEDIATE below would succeed.
    Transaction press(*conn);
    // Nothing written yet, and another seat cannot start writing: two seats
    // that both read first and then both want to write would deadlock.
    const QString name = QStringLiteral("other-seat");
    {
        // A plain Qt connection under its own name, so it does not share the press's handle.
        // QSQLITE_BUSY_TIMEOUT=0 makes a locked database fail at once instead of waiting.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        other.setDatabaseName(db->settings().sqliteFile());
        other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        EXPECT_FALSE(q.exec(QStringLiteral("BEGIN IMMEDIATE")));
        EXPECT_TRUE(q.lastError().text().contains(QStringLiteral("locked"))) << q.lastError().text().toStdString();
        // The QSqlDatabase and QSqlQuery objects must be gone before removeDatabase. The inner
        // block ensures that, because Qt warns about connections that are still in use when
        // removed.
        other.close();
    }
    QSqlDatabase::removeDatabase(name);
    press.commit();
}

// ------------------------------------------------ a connection found dead after a write

TEST_P(ConnectionTest, AConnectionFoundDeadSaysWhetherTheWorkMayHaveBeenRecorded)
{
    if (GetParam() != Backend::PostgreSQL)
        GTEST_SKIP() << "only a server drops connections";
    // The text for an outcome that cannot be known: the work may have reached the server's commit.
    const QString mayHaveBeenRecorded = QStringLiteral("a operação pode ter sido registrada. Confira antes de repeti-la");
    // The text for a transaction that never committed, so the server must have undone it.
    const QString notRecorded = QStringLiteral("nada desta operação foi registrado");
    struct Case {
        const char *what;
        std::function<void(Connection &)> run;
        // An empty says means the error must carry only the driver's text, without either text
        // above.
        QString says; // empty: the driver's own text
    };
    const auto insert = [](Connection &c, qint64 id) {
        execute(c, QStringLiteral("insert into t (id, nome) values (:id, 'X')"), {{QStringLiteral("id"), id}});
    };
    const Case cases[] = {
        {"a press whose COMMIT meets a dead connection",
         [&](Connection &c) {
             Transaction press(c);
             insert(c, 800);
             // The insert succeeded, and the COMMIT is the first thing to meet the dead
             // connection. Whether it committed cannot be told, so the may-have-been-recorded text
             // is expected.
             killBackend(backendOf(c));
             press.commit();
         },
         mayHaveBeenRecorded},
        {"a write of its own (no transaction) sent to a dead connection",
         [&](Connection &c) {
             // Run outside any transaction, 801 commits at once. The second statement uses the
             // same prepared text, so it is sent straight away and its fate is unknown.
             insert(c, 801); // prepared: the next one is sent straight away
             killBackend(backendOf(c));
             insert(c, 802);
         },
         mayHaveBeenRecorded},
        {"a writing procedure whose COMMIT meets a dead connection",
         [&](Connection &c) { execute(c, QStringLiteral("exec pri_grava_e_cai :id"), {{QStringLiteral("id"), 803}}); },
         mayHaveBeenRecorded},
        {"a write inside a press, the connection dead before the commit",
         [&](Connection &c) {
             Transaction press(c);
             insert(c, 804);
             insert(c, 805);
             // The two inserts are still uncommitted when the process dies. The failing third
             // insert therefore means the server undid the whole press.
             killBackend(backendOf(c));
             insert(c, 806);
             press.commit();
         },
         notRecorded},
        {"a writing procedure whose connection dies half-way",
         [&](Connection &c) { execute(c, QStringLiteral("exec pri_cai_e_grava :id"), {{QStringLiteral("id"), 807}}); },
         notRecorded},
        {"a read", [&](Connection &c) {
             // A failed read changed nothing, so the error carries no recorded or not-recorded
             // text.
             killBackend(backendOf(c));
             c.serverQuery(QStringLiteral("select count(*) from t"), {});
         },
         QString()},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        // An empty text would mean the case did not fail.
        const QString text = errorOf([&] { k.run(*conn); });
        ASSERT_FALSE(text.isEmpty());
        if (k.says.isEmpty()) {
            EXPECT_FALSE(text.contains(QStringLiteral("registrad"))) << text.toStdString();
        } else {
            EXPECT_TRUE(text.contains(k.says)) << text.toStdString();
            // The driver's own text must follow in parentheses after the program's explanation.
            EXPECT_TRUE(text.contains(QStringLiteral("(")) && text.contains(QStringLiteral(")")))
                << "the driver's text follows: " << text.toStdString();
        }
        EXPECT_FALSE(conn->inTransaction());
        // The next statement reconnects.
        EXPECT_GE(count(), 4);
    }
    // The server undid every transaction it never saw committed.
    EXPECT_EQ(count(QStringLiteral("id in (800, 803, 804, 805, 806, 807, 808)")), 0);
}

// ---------------------------------------------------------------- driver settings

namespace {

// The settings with these keys replaced or added.
ConnectionSettings withPairs(const ConnectionSettings &settings, const QList<QPair<QString, QString>> &more)
{
    // Keys are compared without regard to case. Every original pair whose key matches any new key
    // is dropped, and the new pairs are appended at the end. For example, "Application_Name"
    // replaces "application_name".
    QList<QPair<QString, QString>> pairs;
    for (const auto &p : settings.pairs()) {
        bool replaced = false;
        for (const auto &m : more)
            replaced = replaced || p.first.compare(m.first, Qt::CaseInsensitive) == 0;
        if (!replaced)
            pairs.append(p);
    }
    pairs.append(more);
    return ConnectionSettings::fromPairs(pairs);
}

} // namespace

TEST_P(ConnectionTest, FurtherKeysReachTheDriverQuoted)
{
    if (GetParam() != Backend::PostgreSQL)
        GTEST_SKIP() << "keys of the PostgreSQL entry";
    // Spaces, single quotes, a backslash and '=' must arrive unchanged in application_name. The
    // second pair, with the key in a different case, shows that the key still reaches the driver.
    for (const auto &[key, value] : {std::pair{"application_name", "Ravelto Seat 3"},
                                     std::pair{"Application_Name", "Seat 'O' \\ 3 = ok"}}) {
        SCOPED_TRACE(value);
        Connection c(withPairs(TestDatabase::postgresServerSettings(),
                               {{QString::fromLatin1(key), QString::fromUtf8(value)}}),
                     nullptr);
        EXPECT_EQ(c.serverQuery(QStringLiteral("select current_setting('application_name')"), {}).rows[0][0].toString(),
                  QString::fromUtf8(value));
    }
    try {
        // A value holding ';' is refused when the Connection is built, and the error names the
        // key.
        Connection c(withPairs(TestDatabase::postgresServerSettings(), {{QStringLiteral("application_name"),
                                                                        QStringLiteral("Seat;3")}}),
                     nullptr);
        FAIL() << "a value the driver cannot take was passed";
    } catch (const Error &e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("application_name"))) << e.text().toStdString();
    }
}

TEST_P(ConnectionTest, TheSessionGivesUpOnLocksAndOnSeatsIdleInATransaction)
{
    if (GetParam() != Backend::PostgreSQL)
        GTEST_SKIP() << "settings of a PostgreSQL session";
    const auto setting = [](Connection &c, const char *name) {
        return c.serverQuery(QStringLiteral("select current_setting(?)"), {QString::fromLatin1(name)}).rows[0][0].toString();
    };
    // These are the values set when the session starts on the default settings.
    EXPECT_EQ(setting(*conn, "lock_timeout"), QStringLiteral("10s"));
    EXPECT_EQ(setting(*conn, "idle_in_transaction_session_timeout"), QStringLiteral("30s"));
    // A centre's own values win.
    Connection own(withPairs(db->settings(), {{QStringLiteral("Lock_Timeout"), QStringLiteral("3s")},
                                              {QStringLiteral("idle_in_transaction_session_timeout"),
                                               QStringLiteral("1min")}}),
                   nullptr);
    EXPECT_EQ(setting(own, "lock_timeout"), QStringLiteral("3s"));
    EXPECT_EQ(setting(own, "idle_in_transaction_session_timeout"), QStringLiteral("1min"));
}

// A search by the beginning of a text lists thousands of rows or a few, a
// span of dates a day or a year: such a statement is planned for each run's
// values, never with one plan made for any value after a few runs, which joins
// thousands of clients as if they were five. An equality keeps the server's
// own caching. The statement itself reports the setting it ran under, in any
// order of statements and after a rollback that undid a change of it.
TEST_P(ConnectionTest, StatementsMatchingByPatternOrRangeArePlannedForTheirValues)
{
    if (GetParam() != Backend::PostgreSQL)
        GTEST_SKIP() << "a setting of a PostgreSQL session";
    // The server's own plan_cache_mode. It must differ from force_custom_plan, or the runs below
    // could not tell the two apart.
    const QString server = conn->serverQuery(QStringLiteral("select current_setting('plan_cache_mode')"), {})
                               .rows[0][0]
                               .toString();
    const QString forValues = QStringLiteral("force_custom_plan");
    ASSERT_NE(server, forValues);
    // The id = 1 filter is in every statement, so each run returns either row 1 or no row. "(no
    // row)" makes a filter that matched nothing show up as a mismatch instead of a false pass.
    const auto ranUnder = [](Connection &c, const char *where, const QVariant &value) {
        const RowSet r = c.serverQuery(
            QStringLiteral("select current_setting('plan_cache_mode') from t where id = 1 and %1").arg(QLatin1String(where)),
            {value});
        return r.rows.isEmpty() ? QStringLiteral("(no row)") : r.rows[0][0].toString();
    };
    const struct {
        const char *where;
        QVariant value;
        bool planForValues;
    } runs[] = {
        {"nome like ?", QStringLiteral("NOME%"), true},
        {"nome like ?", QStringLiteral("NOME 1%"), true},
        {"id = ?", 1, false},
        {"id = ?", 1, false},
        {"id between ? and 5", 0, true},
        {"id <= ?", 3, true},
        {"quando is null and moto is null and id > ?", 0, true},
        {"moto is null and id = ?", 1, false},
        {"nome not like ?", QStringLiteral("X%"), true},
        {"id in (?, 2)", 1, false},
    };
    for (const auto &r : runs)
        EXPECT_EQ(ranUnder(*conn, r.where, r.value), r.planForValues ? forValues : server) << r.where;

    // A change made inside a transaction goes with its rollback.
    for (const char *first : {"nome like ?", "id = ?"}) {
        // Each statement kind runs first inside a transaction that is rolled back. Afterwards both
        // kinds must still report the right mode, whatever the rollback undid.
        conn->beginTransaction();
        // The first character picks a value that fits the marker: text for the like, an integer
        // for the equality.
        ranUnder(*conn, first, first[0] == 'n' ? QVariant(QStringLiteral("N%")) : QVariant(1));
        conn->rollbackTransaction();
        EXPECT_EQ(ranUnder(*conn, "nome like ?", QStringLiteral("N%")), forValues) << "after " << first;
        EXPECT_EQ(ranUnder(*conn, "id = ?", 1), server) << "after " << first;
    }

    // A centre's own setting holds for every statement.
    Connection own(withPairs(db->settings(), {{QStringLiteral("plan_cache_mode"), QStringLiteral("force_generic_plan")}}),
                   nullptr);
    EXPECT_EQ(ranUnder(own, "nome like ?", QStringLiteral("N%")), QStringLiteral("force_generic_plan"));
    EXPECT_EQ(ranUnder(own, "id = ?", 1), QStringLiteral("force_generic_plan"));
}

TEST_P(ConnectionTest, TheSeatWatchesItsNetworkPathWithinSeconds)
{
    if (GetParam() != Backend::PostgreSQL)
        GTEST_SKIP() << "a network connection";
    // The connection goes through the relay over TCP, so the socket carries TCP options. The
    // default socket of the test settings would not.
    TcpRelay relay(TcpRelay::testServerSocket());
    const auto overTcp = [&](const QList<QPair<QString, QString>> &more) {
        auto pairs = more;
        // The host and port are prepended, and withPairs then replaces the keys of the same name
        // in the test settings.
        pairs.prepend({QStringLiteral("Port"), QString::number(relay.port())});
        pairs.prepend({QStringLiteral("HostName"), QStringLiteral("127.0.0.1")});
        return withPairs(db->settings(), pairs);
    };
    const auto option = [](int fd, int level, int name) {
        // Starts at -1 so that a failed getsockopt cannot pass for a real value of 0 or 1.
        int value = -1;
        socklen_t size = sizeof value;
        EXPECT_EQ(::getsockopt(fd, level, name, &value, &size), 0);
        return value;
    };
    struct Case {
        QList<QPair<QString, QString>> more;
        int idle, interval, count, userTimeout;
    };
    // With the defaults, an idle path is probed after 5 s and then every 2 s, and is given up
    // after 3 unanswered probes, about 11 s in all. Unacknowledged data is given up after 10000
    // ms. The second case replaces only the idle time and the user timeout, using a key in a
    // different case.
    for (const Case &k : {Case{{}, 5, 2, 3, 10000},
                          Case{{{QStringLiteral("keepalives_idle"), QStringLiteral("30")},
                                {QStringLiteral("TCP_USER_TIMEOUT"), QStringLiteral("20000")}},
                               30, 2, 3, 20000}}) {
        Connection c(overTcp(k.more), nullptr);
        c.open();
        const int fd = c.socketDescriptor();
        ASSERT_GE(fd, 0);
        EXPECT_EQ(option(fd, SOL_SOCKET, SO_KEEPALIVE), 1);
        EXPECT_EQ(option(fd, IPPROTO_TCP, TCP_KEEPIDLE), k.idle);
        EXPECT_EQ(option(fd, IPPROTO_TCP, TCP_KEEPINTVL), k.interval);
        EXPECT_EQ(option(fd, IPPROTO_TCP, TCP_KEEPCNT), k.count);
        EXPECT_EQ(option(fd, IPPROTO_TCP, TCP_USER_TIMEOUT), k.userTimeout);
        // The relay still carries ordinary traffic after the options are set.
        EXPECT_EQ(c.serverQuery(QStringLiteral("select count(*) from t"), {}).rows[0][0].toInt(), 4);
    }
}

// ------------------------------------------------------- the statement deadline

TEST_P(ConnectionTest, AStatementPastItsDeadlineIsCutAndSaysWhetherTheWorkMayHaveBeenRecorded)
{
    if (GetParam() != Backend::PostgreSQL)
        GTEST_SKIP() << "a server that does not answer";
    TcpRelay relay(TcpRelay::testServerSocket());
    // Statement_Deadline is given in seconds and read back as 2000 ms.
    const ConnectionSettings seat =
        withPairs(db->settings(), {{QStringLiteral("HostName"), QStringLiteral("127.0.0.1")},
                                   {QStringLiteral("Port"), QString::number(relay.port())},
                                   {QStringLiteral("Statement_Deadline"), QStringLiteral("2")}});
    const QString noAnswer = QStringLiteral("O banco de dados não respondeu em 2 segundos.");
    const QString mayHaveBeenRecorded = QStringLiteral("a operação pode ter sido registrada. Confira antes de repeti-la");
    const QString notRecorded = QStringLiteral("nada desta operação foi registrado");
    const auto insert = [](Connection &c, qint64 id) {
        execute(c, QStringLiteral("insert into t (id, nome) values (:id, 'PRAZO')"), {{QStringLiteral("id"), id}});
    };
    struct Case {
        const char *what;
        std::function<void(Connection &)> run;
        // Checked after the fixed no-answer text; an empty value means neither the recorded nor
        // the not-recorded text may appear.
        QString says;        // besides that the server did not answer in time
        bool outcomeUnknown; // OutcomeUnknownError
        int storedAfter;     // rows of ids 850 to 859 once the path is back
    };
    const Case cases[] = {
        {"a read on a stalled path",
         [&](Connection &c) {
             // With the path stalled, the read never gets an answer. Only the deadline ends it,
             // and nothing was written.
             relay.hold();
             c.serverQuery(QStringLiteral("select count(*) from t"), {});
         },
         QString(), false, 0},
        {"a statement slower than the deadline on a live path",
         [&](Connection &c) { c.serverQuery(QStringLiteral("select pg_sleep(6)"), {}); }, QString(), false, 0},
        {"a write inside a press, lost on the way",
         [&](Connection &c) {
             Transaction press(c);
             insert(c, 850);
             // Without parameters a statement goes whole, its text seen on the way.
             relay.stallAt("PRAZO3", TcpRelay::Lost);
             execute(c, QStringLiteral("insert into t (id, nome) values (851, 'PRAZO3')"));
             press.commit();
         },
         notRecorded, false, 0},
        {"a press whose COMMIT is lost on the way",
         [&](Connection &c) {
             Transaction press(c);
             insert(c, 852);
             // The COMMIT never reaches the server, but the client cannot know that, so the
             // outcome is unknown with 0 rows stored.
             relay.stallAt("COMMIT", TcpRelay::Lost);
             press.commit();
         },
         mayHaveBeenRecorded, true, 0},
        {"a press whose COMMIT reached the server, its answer lost",
         [&](Connection &c) {
             Transaction press(c);
             insert(c, 853);
             // The COMMIT reaches the server and only its answer is lost. The outcome is again
             // unknown to the client, and 853 is stored.
             relay.stallAt("COMMIT", TcpRelay::Forwarded);
             press.commit();
         },
         mayHaveBeenRecorded, true, 1},
        {"a write of its own, its answer lost",
         [&](Connection &c) {
             // In autocommit, the forwarded insert commits on the server even though its answer
             // never arrives, so 854 is stored.
             relay.stallAt("PRAZO2", TcpRelay::Forwarded);
             execute(c, QStringLiteral("insert into t (id, nome) values (854, 'PRAZO2')"));
         },
         mayHaveBeenRecorded, true, 1},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        // A new connection for each case, so a connection cut in one case does not carry over into
        // the next.
        Connection c(seat, &testProcedures());
        EXPECT_EQ(c.statementDeadline(), 2000);
        c.open();
        QElapsedTimer waited;
        waited.start();
        QString text;
        bool unknown = false;
        try {
            k.run(c);
        } catch (const DatabaseError &e) {
            text = e.text();
            // Classifies the error from the outside. The flag must agree with the case's
            // outcomeUnknown.
            unknown = Connection::outcomeUnknown(e);
        }
        const qint64 ms = waited.elapsed();
        ASSERT_FALSE(text.isEmpty()) << "no failure after " << ms << " ms";
        // Between 1900 and 6000 ms: the deadline is 2000 ms, and 6000 ms is the length of the
        // slowest statement.
        EXPECT_GE(ms, 1900);
        EXPECT_LT(ms, 6000) << "the deadline was not kept";
        EXPECT_TRUE(text.contains(noAnswer)) << text.toStdString();
        if (!k.says.isEmpty())
            EXPECT_TRUE(text.contains(k.says)) << text.toStdString();
        else
            EXPECT_FALSE(text.contains(QStringLiteral("registrad"))) << text.toStdString();
        EXPECT_EQ(unknown, k.outcomeUnknown);
        EXPECT_FALSE(c.inTransaction());
        // Releases any stall so the next statement can reach the server. A growth in accepted()
        // shows that it did so on a new TCP connection.
        relay.release();
        // The next statement reconnects, and finds what the server kept.
        const int accepted = relay.accepted();
        EXPECT_EQ(c.serverQuery(QStringLiteral("select count(*) from t where id between 850 and 859"), {})
                      .rows[0][0]
                      .toInt(),
                  k.storedAfter);
        EXPECT_GT(relay.accepted(), accepted);
        // Removes ids 850 to 859 so the next case's storedAfter counts only its own rows.
        execute(c, QStringLiteral("delete from t where id between 850 and 859"));
    }
}

TEST_P(ConnectionTest, WithoutADeadlineAStatementTakesTheTimeItNeeds)
{
    if (GetParam() != Backend::PostgreSQL)
        GTEST_SKIP() << "the deadline cuts a server's socket";
    // A deadline of 1 s cuts a sleep of 1.5 s. Setting the deadline to 0 turns it off, and the
    // same sleep then completes.
    Connection c(withPairs(db->settings(), {{QStringLiteral("Statement_Deadline"), QStringLiteral("1")}}), nullptr);
    EXPECT_THROW(c.serverQuery(QStringLiteral("select pg_sleep(1.5)"), {}), DatabaseError);
    c.setStatementDeadline(0);
    EXPECT_NO_THROW(c.serverQuery(QStringLiteral("select pg_sleep(1.5)"), {}));
    // The default: long enough for a year's statistics on a busy server.
    EXPECT_EQ(Connection(db->settings(), nullptr).statementDeadline(), 30000);
}

// Instantiates every ConnectionTest test for both backends.
RV_BOTH_BACKENDS(ConnectionTest);
