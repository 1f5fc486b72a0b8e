// A select read in parts: the first rows at once, the rest as asked. What
// comes must be exactly what reading it whole gives (every kind, NULLs, the
// order); another statement first hands the receiver every row left; rows no
// longer wanted are dropped without disturbing the next statement; a failure
// on a later row reaches the receiver and the connection goes on. The held
// result built on it keeps its grid's model right as rows come, under a
// filter, when closed halfway and when reading fails.
#include "data/Connection.h"
#include "data/DatasetModel.h"
#include "data/Errors.h"
#include "data/HeldResult.h"
#include "data/Transaction.h"
#include "tests/support/TestDatabase.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QDateTime>
#include <QSignalSpy>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace rv;
using rv::test::TestDatabase;

namespace {

constexpr int RowCount = 1000;

class Receiver final : public Connection::PartReceiver {
public:
    QList<Row> rows;
    int parts = 0;
    bool ended = false;
    QString failure;

    void receiveRow(Row &row) override { rows.append(std::move(row)); }
    void partRead(bool more) override
    {
        ++parts;
        ended = !more;
    }
    void partFailed(const QString &text) override { failure = text; }
};

// Rows the driver would give, compared value by value with their types.
void expectSameRows(const QList<Row> &got, const QList<Row> &expected)
{
    ASSERT_EQ(got.size(), expected.size());
    for (qsizetype r = 0; r < got.size(); ++r) {
        ASSERT_EQ(got[r].size(), expected[r].size()) << "row " << r;
        for (qsizetype c = 0; c < got[r].size(); ++c) {
            ASSERT_EQ(got[r][c].typeId(), expected[r][c].typeId()) << "row " << r << " column " << c;
            ASSERT_EQ(got[r][c], expected[r][c]) << "row " << r << " column " << c;
        }
    }
}

// The visible rows of two held results, value by value with their types.
void expectSameHeldRows(const HeldResult &got, const HeldResult &expected)
{
    ASSERT_EQ(got.recordCount(), expected.recordCount());
    ASSERT_EQ(got.columnCount(), expected.columnCount());
    for (int r = 0; r < expected.recordCount(); ++r)
        for (int c = 0; c < expected.columnCount(); ++c) {
            const QVariant a = got.fieldAt(r, c).value();
            const QVariant b = expected.fieldAt(r, c).value();
            ASSERT_EQ(a.typeId(), b.typeId()) << "row " << r << " column " << c;
            ASSERT_EQ(a, b) << "row " << r << " column " << c;
        }
}

class ReadInPartsTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        RV_REQUIRE_BACKEND(GetParam());
        db = std::make_unique<TestDatabase>(GetParam());
        conn = std::make_unique<Connection>(db->settings(), nullptr);
        conn->serverExec(rv::test::everyKindTable(GetParam(), QStringLiteral(", fator real, dia date")), {});
        Transaction press(*conn);
        for (int i = 1; i <= RowCount; ++i) {
            // Every fifth row holds NULLs; names repeat, so that texts are shared.
            const bool empty = i % 5 == 0;
            const auto value = [empty](const QVariant &v) { return empty ? QVariant() : v; };
            conn->serverExec(QStringLiteral("insert into k values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                             {i, value(QStringLiteral("F%1  ").arg(i % 7)), QStringLiteral("NOME %1").arg(i % 40),
                              value(i % 300 - 150), value(QStringLiteral("%1.25").arg(i)),
                              value(QStringLiteral("%1.5000").arg(i * 3)),
                              value(QDateTime(QDate(2026, 1, 1).addDays(i), QTime(i % 24, i % 60, i % 60))),
                              value(i % 2 == 0), value(QByteArray(i % 4, char(i % 256))), value(i / 8.0),
                              value(QDate(2025, 6, 1).addDays(i).toString(Qt::ISODate))});
        }
        press.commit();
    }

    // Every further part, as the window's idle time would ask for them.
    void readAll(Receiver &receiver)
    {
        for (int guard = 0; conn->rowsPending(&receiver) && guard < 100000; ++guard)
            conn->readMore(1);
    }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Connection> conn;
};

const char *const EveryKind = "select * from k where nome like :pNome order by id";

ParamList namesLike(const QString &pattern)
{
    ParamList params(true);
    params.rebuild({QStringLiteral("pNome")});
    params.byName(QStringLiteral("pNome")).setAsString(pattern);
    return params;
}

} // namespace

TEST_P(ReadInPartsTest, EveryKindReadInPartsIsWhatReadingItWholeGives)
{
    const Connection::Result whole = conn->run(QString::fromLatin1(EveryKind), namesLike(QStringLiteral("NOME%")));
    ASSERT_EQ(whole.rows.rows.size(), RowCount);

    Receiver receiver;
    Connection::Result first =
        conn->runInParts(QString::fromLatin1(EveryKind), namesLike(QStringLiteral("NOME%")), 7, &receiver);
    ASSERT_TRUE(first.hasRows);
    EXPECT_EQ(first.rows.rows.size(), 7);
    EXPECT_TRUE(conn->rowsPending(&receiver));
    ASSERT_EQ(first.rows.columns.size(), whole.rows.columns.size());
    for (qsizetype c = 0; c < whole.rows.columns.size(); ++c) {
        EXPECT_EQ(first.rows.columns[c].name, whole.rows.columns[c].name);
        EXPECT_EQ(first.rows.columns[c].kind, whole.rows.columns[c].kind) << "column " << c;
    }
    EXPECT_EQ(first.normalised, whole.normalised);
    readAll(receiver);
    EXPECT_TRUE(receiver.ended);
    EXPECT_TRUE(receiver.failure.isEmpty());
    EXPECT_GT(receiver.parts, 1) << "a millisecond's part cannot hold a thousand rows";
    QList<Row> all = first.rows.rows;
    all.append(receiver.rows);
    expectSameRows(all, whole.rows.rows);

    // A list that fits in its first part leaves nothing pending; an empty one too.
    Receiver small;
    const ParamList few = namesLike(QStringLiteral("NOME 3%"));
    EXPECT_EQ(conn->runInParts(QString::fromLatin1(EveryKind), few, 500, &small).rows.rows.size(),
              conn->run(QString::fromLatin1(EveryKind), few).rows.rows.size());
    EXPECT_FALSE(conn->rowsPending(&small));
    const Connection::Result none =
        conn->runInParts(QString::fromLatin1(EveryKind), namesLike(QStringLiteral("X%")), 5, &small);
    EXPECT_TRUE(none.hasRows);
    EXPECT_TRUE(none.rows.rows.isEmpty());
    EXPECT_EQ(none.rows.columns.size(), whole.rows.columns.size());
    EXPECT_FALSE(conn->rowsPending(&small));
    EXPECT_TRUE(small.rows.isEmpty());
}

TEST_P(ReadInPartsTest, AnotherStatementFirstHandsTheReceiverEveryRowLeft)
{
    const Connection::Result whole = conn->run(QString::fromLatin1(EveryKind), namesLike(QStringLiteral("NOME%")));
    Receiver receiver;
    Connection::Result first =
        conn->runInParts(QString::fromLatin1(EveryKind), namesLike(QStringLiteral("NOME%")), 10, &receiver);
    ASSERT_TRUE(conn->rowsPending(&receiver));

    // A write inside a press: the list is read to its end first, then the
    // press runs and commits as ever.
    {
        Transaction press(*conn);
        EXPECT_TRUE(receiver.ended);
        conn->serverExec(QStringLiteral("update k set nome = ? where id = 1"), {QStringLiteral("OUTRO")});
        press.commit();
    }
    EXPECT_FALSE(conn->rowsPending(&receiver));
    EXPECT_EQ(receiver.parts, 1);
    QList<Row> all = first.rows.rows;
    all.append(receiver.rows);
    expectSameRows(all, whole.rows.rows);
    EXPECT_EQ(conn->serverQuery(QStringLiteral("select nome from k where id = 1"), {}).rows[0][0],
              QVariant(QStringLiteral("OUTRO")));
}

// A million rows, of which ten are wanted: the statement stops, and neither its
// rows nor the stopping reach the statements after it.
TEST_P(ReadInPartsTest, DroppedRowsStopTheStatementAndTheNextStatementsRunAsEver)
{
    const QString million = QStringLiteral(
        "with recursive n(x) as (select 1 union all select x + 1 from n where x < 1000000) "
        "select x, :pNome as t from n");
    for (int round = 0; round < 3; ++round) {
        Receiver receiver;
        const Connection::Result first = conn->runInParts(million, namesLike(QStringLiteral("A")), 10, &receiver);
        ASSERT_EQ(first.rows.rows.size(), 10);
        EXPECT_EQ(first.rows.rows[9][0], QVariant(qlonglong(10)));
        ASSERT_TRUE(conn->rowsPending(&receiver));
        conn->dropPendingRows(&receiver);
        EXPECT_FALSE(conn->rowsPending(&receiver));
        EXPECT_FALSE(conn->readMore(10));
        EXPECT_TRUE(receiver.rows.isEmpty());
        EXPECT_TRUE(receiver.failure.isEmpty());
        for (int i = 0; i < 20; ++i)
            ASSERT_EQ(conn->serverQuery(QStringLiteral("select count(*) from k where id <= ?"), {i}).rows[0][0],
                      QVariant(qlonglong(i)))
                << "round " << round << ", statement " << i << " after the drop";
    }
}

TEST_P(ReadInPartsTest, AFailureOnALaterRowReachesTheReceiverAndTheConnectionGoesOn)
{
    // Row 500 overflows; the first part (ten rows) is read before it (the rows
    // in the order they were written: unsorted, each is sent as it is made).
    const QString sql = QStringLiteral(
        "select id, abs(case when id = 500 then -9223372036854775807 - 1 else id end) as v from k "
        "where nome like :pNome");
    Receiver receiver;
    const Connection::Result first = conn->runInParts(sql, namesLike(QStringLiteral("NOME%")), 10, &receiver);
    ASSERT_EQ(first.rows.rows.size(), 10);
    readAll(receiver);
    EXPECT_THAT(receiver.failure.toStdString(),
                ::testing::HasSubstr(GetParam() == Backend::PostgreSQL ? "bigint out of range" : "integer overflow"));
    EXPECT_FALSE(receiver.ended);
    EXPECT_FALSE(conn->rowsPending(&receiver));
    EXPECT_EQ(conn->serverQuery(QStringLiteral("select count(*) from k"), {}).rows[0][0],
              QVariant(qlonglong(RowCount)));

    // Met within the first part, the failure is the statement's, as when read whole.
    Receiver early;
    EXPECT_THROW(conn->runInParts(sql, namesLike(QStringLiteral("NOME%")), 600, &early), DatabaseError);
    EXPECT_FALSE(conn->rowsPending(&early));
    EXPECT_EQ(conn->serverQuery(QStringLiteral("select count(*) from k"), {}).rows[0][0],
              QVariant(qlonglong(RowCount)));
}

TEST_P(ReadInPartsTest, AHeldResultOpenedInPartsEndsWithTheRowsOfOpenAndItsModelFollows)
{
    const QList<ColumnDecl> columns = {col::integer(QStringLiteral("id")), col::fixed(QStringLiteral("nome"), 20),
                                       col::money(QStringLiteral("valor")), col::dateTime(QStringLiteral("quando"))};
    HeldResult whole(*conn, QStringLiteral("whole"), QString::fromLatin1(EveryKind), {}, columns);
    whole.paramByName(QStringLiteral("pNome")).setAsString(QStringLiteral("NOME%"));
    whole.open();

    HeldResult parts(*conn, QStringLiteral("parts"), QString::fromLatin1(EveryKind), {}, columns);
    DatasetModel model(&parts);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy finished(&parts, &HeldResult::readingFinished);
    parts.paramByName(QStringLiteral("pNome")).setAsString(QStringLiteral("NOME%"));
    parts.openInParts(50);
    EXPECT_TRUE(parts.reading());
    EXPECT_EQ(parts.recordCount(), 50);
    EXPECT_EQ(model.rowCount(), 50);
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_FALSE(parts.reading());
    ASSERT_EQ(parts.recordCount(), RowCount);
    EXPECT_EQ(model.rowCount(), RowCount);
    expectSameHeldRows(parts, whole);

    // Under a filter set while the rows come, the later rows pass it too.
    parts.close();
    parts.openInParts(50);
    parts.setFilter(QStringLiteral("Upper(nome) like'NOME 1%'"));
    parts.setFiltered(true);
    ASSERT_TRUE(finished.wait(10000));
    int expected = 0;
    for (int i = 1; i <= RowCount; ++i)
        expected += QStringLiteral("NOME %1").arg(i % 40).startsWith(QStringLiteral("NOME 1")) ? 1 : 0;
    EXPECT_EQ(parts.recordCount(), expected);
    EXPECT_EQ(model.rowCount(), expected);
    parts.setFiltered(false);
}

TEST_P(ReadInPartsTest, AHeldResultClosedWhileReadingTakesNoMoreRowsAndOpensAgain)
{
    HeldResult parts(*conn, QStringLiteral("parts"), QString::fromLatin1(EveryKind));
    DatasetModel model(&parts);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy finished(&parts, &HeldResult::readingFinished);
    parts.paramByName(QStringLiteral("pNome")).setAsString(QStringLiteral("NOME%"));
    parts.openInParts(20);
    ASSERT_TRUE(parts.reading());
    parts.close();
    EXPECT_FALSE(parts.reading());
    EXPECT_EQ(finished.count(), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(model.rowCount(), 0);

    // Narrowed and opened again: only the new statement's rows.
    parts.paramByName(QStringLiteral("pNome")).setAsString(QStringLiteral("NOME 2%"));
    parts.openInParts(20);
    ASSERT_TRUE(finished.wait(10000));
    const int expected = int(conn->run(QString::fromLatin1(EveryKind), namesLike(QStringLiteral("NOME 2%")))
                                 .rows.rows.size());
    EXPECT_EQ(parts.recordCount(), expected);
    for (int r = 0; r < parts.recordCount(); ++r)
        ASSERT_TRUE(parts.fieldAt(r, 2).asString().startsWith(QStringLiteral("NOME 2"))) << "row " << r;
}

TEST_P(ReadInPartsTest, AHeldResultWhoseLaterRowsFailIsClosedWithTheDatabasesText)
{
    HeldResult parts(*conn, QStringLiteral("parts"),
                     QStringLiteral("select id, abs(case when id = 500 then -9223372036854775807 - 1 else id end) "
                                    "as v from k where nome like :pNome"));
    DatasetModel model(&parts);
    QSignalSpy failed(&parts, &HeldResult::readingFailed);
    parts.paramByName(QStringLiteral("pNome")).setAsString(QStringLiteral("NOME%"));
    parts.openInParts(10);
    EXPECT_EQ(parts.recordCount(), 10);
    ASSERT_TRUE(failed.wait(10000));
    EXPECT_THAT(failed.at(0).at(0).toString().toStdString(),
                ::testing::HasSubstr(GetParam() == Backend::PostgreSQL ? "bigint out of range" : "integer overflow"));
    EXPECT_FALSE(parts.active());
    EXPECT_FALSE(parts.reading());
    EXPECT_EQ(model.rowCount(), 0);
}

// Statements the layer runs otherwise when read whole: one without values
// that begins with WITH, and columns of types the fast forms leave to the
// driver's own reading.
TEST_P(ReadInPartsTest, AWithSelectAndTheDriversOwnTypesReadInPartsAsWhole)
{
    const bool pg = GetParam() == Backend::PostgreSQL;
    const QStringList statements = {
        QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n where x < 3000) "
                       "select x from n"),
        pg ? QStringLiteral("select x, timestamptz '2026-01-02 10:20:30+00' + x * interval '1 hour' as tz, "
                            "timestamptz '2026-01-02 10:20:30.25-03' as tz2, "
                            "timestamp '2026-01-02 10:20:30.5' + x * interval '1 day' as fracao, x::oid as o, "
                            "(x * 7)::real / 4 as r, time '12:34:56' as t, date '2026-02-28' + x as d "
                            "from generate_series(1, 600) x")
           : QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n where x < 600) "
                            "select x, x / 4.0 as r, 'T' || x as t from n")};
    for (const QString &sql : statements) {
        const Connection::Result whole = conn->run(sql, ParamList(true));
        Receiver receiver;
        const Connection::Result first = conn->runInParts(sql, ParamList(true), 10, &receiver);
        ASSERT_EQ(first.rows.rows.size(), 10) << sql.toStdString();
        readAll(receiver);
        EXPECT_TRUE(receiver.failure.isEmpty()) << receiver.failure.toStdString();
        ASSERT_EQ(first.rows.columns.size(), whole.rows.columns.size());
        for (qsizetype c = 0; c < whole.rows.columns.size(); ++c)
            EXPECT_EQ(first.rows.columns[c].kind, whole.rows.columns[c].kind)
                << "column " << whole.rows.columns[c].name.toStdString();
        QList<Row> all = first.rows.rows;
        all.append(receiver.rows);
        expectSameRows(all, whole.rows.rows);
    }
}

// Dropped inside a press, the reading is read to its end instead of being
// cancelled: a cancel would abort the press's transaction, whose COMMIT would
// then undo its writes without a word.
TEST_P(ReadInPartsTest, RowsDroppedInsideAPressLeaveThePressItsWrites)
{
    const QString many = QStringLiteral(
        "with recursive n(x) as (select 1 union all select x + 1 from n where x < 100000) "
        "select x, :pNome as t from n");
    {
        Transaction press(*conn);
        conn->serverExec(QStringLiteral("insert into k (id, nome) values (?, ?)"), {RowCount + 1, QStringLiteral("X")});
        Receiver receiver;
        conn->runInParts(many, namesLike(QStringLiteral("A")), 10, &receiver);
        conn->dropPendingRows(&receiver);
        press.commit();
    }
    EXPECT_EQ(conn->serverQuery(QStringLiteral("select count(*) from k"), {}).rows[0][0],
              QVariant(qlonglong(RowCount + 1)));
}

// A part hands on the rows that have come and does not wait for the server to
// make more: the window's keys are not held up by a slow statement.
TEST_P(ReadInPartsTest, APartTakesWhatHasComeWithoutWaitingForTheServer)
{
    if (GetParam() != Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite makes its rows in the reading itself";
    // Rows of 9 kB, sent as each is made, one every 5 ms after the twentieth.
    const QString slow = QStringLiteral(
        "select x, repeat('x', 9000) as pad, pg_sleep(case when x > 20 then 0.005 else 0 end)::text as s "
        "from generate_series(1, 400) x");
    Receiver receiver;
    conn->runInParts(slow, ParamList(true), 10, &receiver);
    ASSERT_TRUE(conn->rowsPending(&receiver));
    EXPECT_TRUE(conn->readMore(4));
    EXPECT_LT(receiver.rows.size(), 100) << "the part waited for rows the server had not made";
    conn->dropPendingRows(&receiver);
    EXPECT_EQ(conn->serverQuery(QStringLiteral("select count(*) from k"), {}).rows[0][0],
              QVariant(qlonglong(RowCount)));
}

// Two declared columns reading one result column are held in rows of their
// own shape: such a list is read whole, and ends as open() leaves it.
TEST_P(ReadInPartsTest, AHeldResultDeclaringAColumnTwiceEndsAsOpenLeavesIt)
{
    const QList<ColumnDecl> columns = {col::integer(QStringLiteral("id")), col::text(QStringLiteral("nome"), 20),
                                       col::fixed(QStringLiteral("NOME"), 20), col::money(QStringLiteral("valor"))};
    HeldResult whole(*conn, QStringLiteral("whole"), QString::fromLatin1(EveryKind), {}, columns);
    whole.paramByName(QStringLiteral("pNome")).setAsString(QStringLiteral("NOME%"));
    whole.open();
    HeldResult parts(*conn, QStringLiteral("parts"), QString::fromLatin1(EveryKind), {}, columns);
    parts.paramByName(QStringLiteral("pNome")).setAsString(QStringLiteral("NOME%"));
    parts.openInParts(10);
    QCoreApplication::processEvents();
    EXPECT_FALSE(parts.reading());
    expectSameHeldRows(parts, whole);
}

RV_BOTH_BACKENDS(ReadInPartsTest);
