// Rows read back through the drivers' own handles: every column kind, NULLs,
// a prepared statement run again after its rows were read (or it had none), a
// select without parameters (prepared and kept too) run again after writes,
// values the driver converts itself, errors met on a later row, and a read
// inside a press's transaction.
#include "data/Connection.h"
#include "data/Errors.h"
#include "data/Field.h"
#include "data/Money.h"
#include "data/Params.h"
#include "data/Transaction.h"
#include "tests/support/TestDatabase.h"

#include <QDateTime>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace rv;
using rv::test::TestDatabase;

namespace {

class RowFetchTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        RV_REQUIRE_BACKEND(GetParam());
        db = std::make_unique<TestDatabase>(GetParam());
        conn = std::make_unique<Connection>(db->settings(), nullptr);
        conn->serverExec(rv::test::everyKindTable(GetParam()), {});
        conn->serverExec(QStringLiteral("insert into k values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {1, QStringLiteral("AB   "), QStringLiteral("JOÃO  "), 3, QStringLiteral("12.50"),
                          QStringLiteral("0.1000"), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)), true,
                          QByteArray("\x00\x01\xff", 3)});
        conn->serverExec(QStringLiteral("insert into k values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {2, QStringLiteral("   "), QString(QLatin1String("")), -7, QStringLiteral("-0.05"),
                          QStringLiteral("1234567.8900"), QDateTime(QDate(1999, 12, 31), QTime(0, 0)), false,
                          QByteArray("x")});
        conn->serverExec(QStringLiteral("insert into k (id) values (3)"), {});
    }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Connection> conn;
};

const char *const EveryKind =
    "select id, fixo, nome, curto, valor, caixa, quando, ativo, dados, id * 2 as dobro from k where id >= ? order by id";

void expectRows(const RowSet &r)
{
    ASSERT_EQ(r.rows.size(), 3);
    ASSERT_EQ(r.columns.size(), 10);
    const Row &a = r.rows[0];
    EXPECT_EQ(a[0], QVariant(qlonglong(1)));
    EXPECT_EQ(a[1], QVariant(QStringLiteral("AB")));
    EXPECT_EQ(a[2], QVariant(QStringLiteral("JOÃO")));
    EXPECT_EQ(a[3], QVariant(qlonglong(3)));
    EXPECT_EQ(Money::fromVariant(a[4]), Money::fromCents(1250));
    EXPECT_TRUE(isMoney(a[4]));
    EXPECT_EQ(Money::fromVariant(a[5]), Money::fromCents(10));
    EXPECT_TRUE(isMoney(a[5]));
    EXPECT_EQ(a[6], QVariant(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59))));
    EXPECT_EQ(a[7].typeId(), QMetaType::Bool);
    EXPECT_TRUE(a[7].toBool());
    EXPECT_EQ(a[8], QVariant(QByteArray("\x00\x01\xff", 3)));
    EXPECT_EQ(a[9], QVariant(qlonglong(2)));

    const Row &b = r.rows[1];
    EXPECT_EQ(b[1].typeId(), QMetaType::QString); // blanks only: the empty text, not NULL
    EXPECT_EQ(b[1].toString(), QString());
    EXPECT_EQ(b[2].typeId(), QMetaType::QString);
    EXPECT_EQ(b[2].toString(), QString());
    EXPECT_EQ(b[3], QVariant(qlonglong(-7)));
    EXPECT_EQ(Money::fromVariant(b[4]), Money::fromCents(-5));
    EXPECT_EQ(Money::fromVariant(b[5]), Money::fromCents(123456789));
    EXPECT_EQ(b[6], QVariant(QDateTime(QDate(1999, 12, 31), QTime(0, 0))));
    EXPECT_EQ(b[7].typeId(), QMetaType::Bool);
    EXPECT_FALSE(b[7].toBool());

    const Row &n = r.rows[2];
    EXPECT_EQ(n[0], QVariant(qlonglong(3)));
    for (int i = 1; i <= 8; ++i)
        EXPECT_FALSE(n[i].isValid()) << "column " << i << " of a NULL row";
}

} // namespace

TEST_P(RowFetchTest, EveryKindAndNullReadTheSameOnBothBackends)
{
    expectRows(conn->serverQuery(QString::fromLatin1(EveryKind), {0}));
}

TEST_P(RowFetchTest, AStatementRunsAgainAfterItsRowsOrItsEmptyResultWereRead)
{
    const QString sql = QString::fromLatin1(EveryKind);
    expectRows(conn->serverQuery(sql, {0}));
    EXPECT_TRUE(conn->serverQuery(sql, {9}).rows.isEmpty());
    EXPECT_TRUE(conn->serverQuery(sql, {9}).rows.isEmpty());
    expectRows(conn->serverQuery(sql, {1}));
    const RowSet two = conn->serverQuery(sql, {3});
    ASSERT_EQ(two.rows.size(), 1);
    EXPECT_EQ(two.rows[0][0], QVariant(qlonglong(3)));
    expectRows(conn->serverQuery(sql, {0}));
}

// A select without parameters is prepared and kept as the others are: run
// again, it reads the rows as they are now, written meanwhile by another
// connection, each kind as before, and none of its earlier run.
TEST_P(RowFetchTest, ASelectWithoutParametersRunAgainReadsTheRowsOfNow)
{
    const QString sql = QString::fromLatin1(EveryKind).replace(QStringLiteral("id >= ?"), QStringLiteral("id >= 0"));
    expectRows(conn->run(sql, ParamList()).rows);

    Connection other(db->settings(), nullptr);
    other.serverExec(QStringLiteral("update k set nome = ?, valor = ?, quando = null where id = 1"),
                     {QStringLiteral("MARIA "), QStringLiteral("7.25")});
    other.serverExec(QStringLiteral("insert into k (id, fixo) values (4, 'NOVO')"), {});
    const RowSet now = conn->run(sql, ParamList()).rows;
    ASSERT_EQ(now.rows.size(), 4);
    EXPECT_EQ(now.rows[0][2], QVariant(QStringLiteral("MARIA")));
    EXPECT_EQ(Money::fromVariant(now.rows[0][4]), Money::fromCents(725));
    EXPECT_TRUE(isMoney(now.rows[0][4]));
    EXPECT_FALSE(now.rows[0][6].isValid());
    EXPECT_EQ(now.rows[0][1], QVariant(QStringLiteral("AB")));
    EXPECT_EQ(now.rows[3][0], QVariant(qlonglong(4)));
    EXPECT_EQ(now.rows[3][1], QVariant(QStringLiteral("NOVO")));
    EXPECT_FALSE(now.rows[3][2].isValid());

    other.serverExec(QStringLiteral("delete from k where id = 4"), {});
    other.serverExec(QStringLiteral("update k set nome = ?, valor = ?, quando = ? where id = 1"),
                     {QStringLiteral("JOÃO  "), QStringLiteral("12.50"), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59))});
    expectRows(conn->run(sql, ParamList()).rows);
}

TEST_P(RowFetchTest, ValuesTheDriverConvertsAreReadFromTheirOwnRow)
{
    // A floating-point column has no fast form: each value is the driver's,
    // taken on its own row; a NULL between two values stays NULL.
    const RowSet r = conn->serverQuery(
        QStringLiteral("select id, cast(id as real) / 4 as quarto, case when id = 2 then null else id * 10 end "
                       "as dez from k order by id"),
        {});
    ASSERT_EQ(r.rows.size(), 3);
    const double quarters[] = {0.25, 0.5, 0.75};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.rows[i][0], QVariant(qlonglong(i + 1)));
        EXPECT_DOUBLE_EQ(Field(QStringLiteral("quarto"), r.columns[1].kind, r.rows[i][1]).asFloat(), quarters[i])
            << "row " << i;
    }
    EXPECT_EQ(r.rows[0][2], QVariant(qlonglong(10)));
    EXPECT_FALSE(r.rows[1][2].isValid());
    EXPECT_EQ(r.rows[2][2], QVariant(qlonglong(30)));
}

TEST_P(RowFetchTest, AnErrorMetOnALaterRowIsTheStatementsErrorAndTheConnectionGoesOn)
{
    // The second row overflows: the first row's value must not come back as a result.
    const QString sql = QStringLiteral(
        "select id, abs(case when id = 2 then -9223372036854775807 - 1 else id end) as v from k order by id");
    try {
        conn->serverQuery(sql, {});
        FAIL() << "the overflow was not reported";
    } catch (const DatabaseError &e) {
        EXPECT_THAT(e.text().toStdString(),
                    ::testing::HasSubstr(GetParam() == Backend::PostgreSQL ? "bigint out of range" : "integer overflow"));
        EXPECT_EQ(e.statement(), sql);
    }
    expectRows(conn->serverQuery(QString::fromLatin1(EveryKind), {0}));
}

TEST_P(RowFetchTest, ARowSetReadInsideATransactionLeavesItToItsWritesAndCommit)
{
    {
        Transaction press(*conn);
        expectRows(conn->serverQuery(QString::fromLatin1(EveryKind), {0}));
        conn->serverExec(QStringLiteral("insert into k (id, nome) values (?, ?)"), {4, QStringLiteral("NOVO")});
        EXPECT_EQ(conn->serverQuery(QString::fromLatin1(EveryKind), {4}).rows.size(), 1);
        press.commit();
    }
    EXPECT_FALSE(conn->inTransaction());
    const RowSet r = conn->serverQuery(QString::fromLatin1(EveryKind), {4});
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0][2], QVariant(QStringLiteral("NOVO")));
}

RV_BOTH_BACKENDS(RowFetchTest);

// Texts that repeat over the rows are held once and shared; each row must
// still hold exactly its own text. A column that repeats, one whose texts are
// all different (it stops being looked up after its first rows), and one that
// repeats at first and then does not: case, accents, trailing blanks, empty
// texts and NULLs kept apart.
TEST_P(RowFetchTest, TextsThatRepeatOverManyRowsAreEachRowsOwn)
{
    const QStringList repeating = {QStringLiteral("Centro"),   QStringLiteral("CENTRO"), QStringLiteral("Centro "),
                                   QStringLiteral("Cent"),     QStringLiteral("São José"), QStringLiteral("Sao Jose"),
                                   QString(QLatin1String("")), QStringLiteral("   "),    QString()};
    const auto repeated = [&](int i) { return repeating[i % repeating.size()]; };
    const auto unique = [](int i) { return QStringLiteral("CLIENTE %1").arg(i); };
    const auto mixed = [&](int i) { return i < 300 ? repeated(i) : QStringLiteral("RUA %1 ").arg(i); };
    const auto held = [](const QString &text) {
        if (text.isNull())
            return QVariant();
        QString t = text;
        while (t.endsWith(QLatin1Char(' ')))
            t.chop(1);
        return QVariant(t.isEmpty() ? QString(QLatin1String("")) : t);
    };
    const auto bound = [](const QString &text) { return text.isNull() ? QVariant() : QVariant(text); };
    conn->serverExec(QStringLiteral("create table r (id integer primary key, bairro varchar(20), nome char(20), "
                                    "rua varchar(20))"),
                     {});
    const int count = 700;
    {
        Transaction press(*conn);
        for (int i = 0; i < count; ++i)
            conn->serverExec(QStringLiteral("insert into r values (?, ?, ?, ?)"),
                             {i, bound(repeated(i)), bound(unique(i)), bound(mixed(i))});
        press.commit();
    }
    for (int round = 0; round < 2; ++round) {
        const RowSet r = conn->serverQuery(QStringLiteral("select id, bairro, nome, rua from r order by id"), {});
        ASSERT_EQ(r.rows.size(), count);
        for (int i = 0; i < count; ++i) {
            const Row &row = r.rows[i];
            ASSERT_EQ(row[0], QVariant(qlonglong(i)));
            ASSERT_EQ(row[1], held(repeated(i))) << "row " << i;
            ASSERT_EQ(row[1].isValid(), !repeated(i).isNull()) << "row " << i;
            ASSERT_EQ(row[2], held(unique(i))) << "row " << i;
            ASSERT_EQ(row[3], held(mixed(i))) << "row " << i;
            ASSERT_EQ(row[3].isValid(), !mixed(i).isNull()) << "row " << i;
        }
    }
}
