// Rows read back through the drivers' own handles: every column kind, NULLs,
// and a prepared statement run again after its rows were read (or it had none).
#include "data/Connection.h"
#include "data/Money.h"
#include "tests/support/TestDatabase.h"

#include <QDateTime>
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
        const bool pg = GetParam() == Backend::PostgreSQL;
        conn->serverExec(QStringLiteral("create table k (id integer primary key, fixo char(10), nome varchar(20), "
                                        "curto smallint, valor decimal(12,2), caixa decimal(19,4), quando %1, "
                                        "ativo %2, dados %3)")
                             .arg(pg ? QStringLiteral("timestamp(0)") : QStringLiteral("datetime"),
                                  pg ? QStringLiteral("boolean") : QStringLiteral("bit"),
                                  pg ? QStringLiteral("bytea") : QStringLiteral("blob")),
                         {});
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

RV_BOTH_BACKENDS(RowFetchTest);
