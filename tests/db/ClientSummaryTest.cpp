// The calls by client (PRS_REL_CLIENTE_PEDIDO), which reads the counts the
// database keeps per telephone and month with the client's name
// (pedido_cliente_mes), on both backends: the kept counts and names stay
// those of the orders and clients whatever inserts, corrects, deletes or
// truncates them, and the summary of any window (whole months, a start in
// the middle of a day, an end in the middle of a month, shift windows, an
// empty one) is the plain grouping of the window's orders: the same rows, in
// the same order, with the same totals, names and unknown labels.
#include "OrderFixture.h"

#include "data/StatementText.h"

#include <gtest/gtest.h>

#include <QMap>

#include <algorithm>
#include <optional>

using namespace rv;
using namespace rv::test;

namespace {

constexpr qint64 Maria = 32221111;
constexpr qint64 Jose = 32222222;
constexpr qint64 Ana = 32223333;
constexpr qint64 Pedro = 32224444;
constexpr qint64 Nobody = 32229999; // a telephone of no client

const QString Summary = QStringLiteral("exec PRS_REL_CLIENTE_PEDIDO :DATAINICO ,:DATAFIM ");

struct Window {
    const char *name;
    QDateTime from;
    QDateTime to;
};

// Windows over January to March 2009, whose orders the fixture spreads over
// every day, with orders on the seconds each window starts and ends at.
QList<Window> windows()
{
    return {
        {"February", at(2009, 2, 1, 0, 0, 0), at(2009, 2, 28, 23, 59, 59)},
        {"January to March", at(2009, 1, 1, 0, 0, 0), at(2009, 3, 31, 23, 59, 59)},
        {"the year", at(2009, 1, 1, 0, 0, 0), at(2009, 12, 31, 23, 59, 59)},
        {"from the middle of a day", at(2009, 1, 12, 13, 30, 0), at(2009, 2, 28, 23, 59, 59)},
        {"to the middle of a month", at(2009, 2, 1, 0, 0, 0), at(2009, 3, 10, 23, 59, 59)},
        {"to the end of a month's tenth", at(2009, 1, 1, 0, 0, 0), at(2009, 3, 10, 23, 59, 59)},
        {"inside a month", at(2009, 2, 3, 0, 0, 0), at(2009, 2, 25, 23, 59, 59)},
        {"the day shifts of February", at(2009, 2, 1, 7, 0, 0), at(2009, 2, 28, 18, 59, 59)},
        {"the night shifts of February", at(2009, 1, 31, 19, 0, 0), at(2009, 2, 28, 6, 59, 59)},
        {"one night shift", at(2009, 2, 28, 19, 0, 0), at(2009, 3, 1, 6, 59, 59)},
        {"one second", at(2009, 3, 1, 0, 0, 0), at(2009, 3, 1, 0, 0, 0)},
        {"a month without orders", at(2009, 5, 1, 0, 0, 0), at(2009, 5, 31, 23, 59, 59)},
        {"a window backwards", at(2009, 2, 28, 23, 59, 59), at(2009, 2, 1, 0, 0, 0)},
    };
}

class ClientSummaryTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        RV_REQUIRE_BACKEND(GetParam());
        db.emplace(GetParam());
        fx.emplace(*db);
        centro = fx->bairro(QStringLiteral("CENTRO"));
        flores = fx->street(QStringLiteral("RUA"), QStringLiteral("DAS FLORES"), centro);
        fx->client(Maria, QStringLiteral("MARIA"), flores, centro);
        fx->client(Jose, QStringLiteral("JOSE"), flores, centro);
        fx->client(Ana, QStringLiteral("ANA"), flores, centro);
        fx->client(Pedro, QStringLiteral("PEDRO"), flores, centro);
    }

    // Every day of January to March an order or two, more of some clients
    // than of others; orders on the seconds where months and shifts begin
    // and end; orders without a telephone and of a telephone of no client.
    void fillFirstQuarter()
    {
        const qint64 callers[] = {Maria, Jose, Maria, Ana, Nobody, Maria, Jose, Pedro};
        int i = 0;
        for (QDate day(2009, 1, 1); day <= QDate(2009, 3, 31); day = day.addDays(1), ++i) {
            fx->order(OrderRow(callers[i % 8], QDateTime(day, QTime(12, 0))));
            if (day.day() % 3 == 0)
                fx->order(OrderRow(callers[(i + 3) % 8], QDateTime(day, QTime(21, 30))));
        }
        const QTime edges[] = {QTime(0, 0, 0), QTime(6, 59, 59), QTime(7, 0, 0),
                               QTime(18, 59, 59), QTime(19, 0, 0), QTime(23, 59, 59)};
        const QDate days[] = {QDate(2009, 1, 1), QDate(2009, 1, 12), QDate(2009, 1, 31), QDate(2009, 2, 1),
                              QDate(2009, 2, 28), QDate(2009, 3, 1), QDate(2009, 3, 10)};
        for (const QDate &day : days)
            for (const QTime &time : edges)
                fx->order(OrderRow(callers[(i++) % 8], QDateTime(day, time)));
        fx->order(OrderRow(Jose, at(2009, 1, 12, 13, 29, 59)));
        fx->order(OrderRow(Ana, at(2009, 1, 12, 13, 30, 0)));
        // Without a telephone: inside February, on its first second, in March.
        for (const QDateTime &t : {at(2009, 2, 10), at(2009, 2, 1, 0, 0, 0), at(2009, 3, 5)})
            withoutTelephone(fx->order(OrderRow(Maria, t)));
    }

    void withoutTelephone(int order)
    {
        db->exec(QStringLiteral("update pedido set telefone = null where id_pedido = ?"), {order});
    }

    // A value as the screen gets it: its type and text, or NULL.
    static QString described(const QVariant &v)
    {
        return v.isNull() ? QStringLiteral("NULL") : QStringLiteral("%1:%2").arg(QLatin1String(v.typeName()), v.toString());
    }

    QStringList summary(const Window &w)
    {
        const QStringList markers = parseStatementText(Summary).markers;
        const RowSet rows = db->open(Summary, {{markers[0], ydm(w.from)}, {markers[1], ydm(w.to)}});
        QStringList out;
        for (const Row &r : rows.rows)
            out << QStringLiteral("%1 | %2 | %3").arg(described(r[0]), described(r[1]), described(r[2]));
        return out;
    }

    // The plain grouping of the window's orders by telephone with the
    // client's name: largest total first, then by telephone, the orders
    // without a telephone last; a missing name is "NÃO INFORMADO".
    QStringList grouped(const Window &w)
    {
        const RowSet rows = db->connection().serverQuery(
            QStringLiteral("select t.telefone, c.NOME, t.total from (select p.telefone, count(*) as total "
                           "from pedido p where p.datacad between ? and ? group by p.telefone) t "
                           "left join cliente c on c.TELEFONE = t.telefone"),
            {w.from, w.to},
            {FieldKind::Integer, FieldKind::FixedText, FieldKind::Integer});
        QList<Row> sorted = rows.rows;
        std::sort(sorted.begin(), sorted.end(), [](const Row &a, const Row &b) {
            if (a[2].toLongLong() != b[2].toLongLong())
                return a[2].toLongLong() > b[2].toLongLong();
            if (a[0].isNull() || b[0].isNull())
                return !a[0].isNull() && b[0].isNull();
            return a[0].toLongLong() < b[0].toLongLong();
        });
        QStringList out;
        for (const Row &r : sorted) {
            const QVariant name = r[1].isNull() ? QVariant(QStringLiteral("NÃO INFORMADO")) : QVariant(r[1].toString().trimmed());
            out << QStringLiteral("%1 | %2 | %3")
                       .arg(r[0].isNull() ? QStringLiteral("NULL") : described(QVariant(r[0].toLongLong())),
                            described(name), described(QVariant(r[2].toLongLong())));
        }
        return out;
    }

    // The kept counts against the orders and the clients: every telephone's
    // orders of each month, with the name of its client (NULL for none).
    // Rows that came to 0 may stay.
    void expectKeptCountsRight()
    {
        QMap<QString, QString> expected;
        QMap<qint64, QString> names;
        for (const Row &r : db->connection()
                                .serverQuery(QStringLiteral("select TELEFONE, NOME from cliente"), {},
                                             {FieldKind::Integer, FieldKind::FixedText})
                                .rows)
            names.insert(r[0].toLongLong(), r[1].toString().trimmed());
        QMap<QString, qint64> counted;
        for (const Row &r : db->connection()
                                .serverQuery(QStringLiteral("select telefone, datacad from pedido where telefone is not null"),
                                             {}, {FieldKind::Integer, FieldKind::DateTime})
                                .rows) {
            const QDate day = r[1].toDateTime().date();
            counted[QStringLiteral("%1 %2").arg(QDate(day.year(), day.month(), 1).toString(Qt::ISODate)).arg(r[0].toLongLong())]++;
        }
        for (auto it = counted.cbegin(); it != counted.cend(); ++it) {
            const qint64 telefone = it.key().section(QLatin1Char(' '), 1).toLongLong();
            expected.insert(it.key(), QStringLiteral("%1 %2").arg(it.value()).arg(names.value(telefone, QStringLiteral("NULL"))));
        }
        QMap<QString, QString> kept;
        for (const Row &r : db->connection()
                                .serverQuery(QStringLiteral("select mes, telefone, total, NOME from pedido_cliente_mes "
                                                            "where total <> 0"),
                                             {}, {FieldKind::DateTime, FieldKind::Integer, FieldKind::Integer,
                                                  FieldKind::FixedText})
                                .rows) {
            EXPECT_EQ(r[0].toDateTime().time(), QTime(0, 0)) << "a month that does not start at midnight";
            kept.insert(QStringLiteral("%1 %2").arg(r[0].toDateTime().date().toString(Qt::ISODate)).arg(r[1].toLongLong()),
                        QStringLiteral("%1 %2").arg(r[2].toLongLong()).arg(r[3].isNull() ? QStringLiteral("NULL")
                                                                                          : r[3].toString().trimmed()));
        }
        EXPECT_EQ(kept, expected);
    }

    void expectEverySummaryTheGrouping(const char *after, bool keptNamesRight = true)
    {
        SCOPED_TRACE(after);
        if (keptNamesRight)
            expectKeptCountsRight();
        for (const Window &w : windows()) {
            SCOPED_TRACE(w.name);
            EXPECT_EQ(summary(w), grouped(w));
        }
    }

    std::optional<ContractDatabase> db;
    std::optional<OrderFixture> fx;
    int centro = 0, flores = 0;
};

TEST_P(ClientSummaryTest, EveryWindowIsThePlainGroupingOfItsOrders)
{
    fillFirstQuarter();
    expectEverySummaryTheGrouping("the orders inserted");
    // The fixture has something to show in every window that has orders.
    EXPECT_EQ(summary(windows()[0]).size(), 6);
    EXPECT_TRUE(summary(windows()[0]).contains(QStringLiteral("NULL | QString:NÃO INFORMADO | qlonglong:2")));
    EXPECT_EQ(summary(windows()[10]).size(), 1); // one second
}

TEST_P(ClientSummaryTest, OrdersCorrectedDeletedOrManyAtOnceStayCounted)
{
    fillFirstQuarter();
    // Many in one statement, in a month of their own.
    fx->orders(5, OrderRow(Pedro, at(2009, 2, 14, 9, 0, 0)));
    expectEverySummaryTheGrouping("five orders in one statement");

    // A telephone corrected: to another client, to none, from none; a date
    // corrected into another month, and within the month; another column.
    db->exec(QStringLiteral("update pedido set telefone = ? where telefone = ? and datacad >= ? and datacad < ?"),
             {Jose, Maria, at(2009, 2, 1, 0, 0, 0), at(2009, 2, 15, 0, 0, 0)});
    db->exec(QStringLiteral("update pedido set telefone = null where id_pedido = (select min(id_pedido) from pedido "
                            "where telefone = ?)"),
             {Ana});
    db->exec(QStringLiteral("update pedido set telefone = ? where id_pedido = (select max(id_pedido) from pedido "
                            "where telefone is null)"),
             {Pedro});
    db->exec(QStringLiteral("update pedido set datacad = ? where telefone = ? and datacad = ?"),
             {at(2009, 3, 2, 8, 0, 0), Pedro, at(2009, 2, 14, 9, 0, 0)});
    db->exec(QStringLiteral("update pedido set datacad = ? where id_pedido = (select max(id_pedido) from pedido "
                            "where telefone = ?)"),
             {at(2009, 1, 31, 23, 59, 59), Nobody});
    db->exec(QStringLiteral("update pedido set solicitante = 'OUTRO', telefone = telefone where telefone = ?"), {Jose});
    expectEverySummaryTheGrouping("telephones and dates corrected");

    // Both at once, for every order of a client.
    db->exec(QStringLiteral("update pedido set telefone = ?, datacad = ? where telefone = ?"),
             {Nobody + 1, at(2009, 2, 20, 19, 0, 0), Ana});
    expectEverySummaryTheGrouping("telephone and date corrected at once");

    db->exec(QStringLiteral("delete from pedido where telefone = ? and datacad < ?"), {Maria, at(2009, 2, 15)});
    db->exec(QStringLiteral("delete from pedido where telefone is null"));
    expectEverySummaryTheGrouping("orders deleted");

    // Every order gone at once: PostgreSQL's TRUNCATE runs no trigger of the rows.
    db->exec(GetParam() == Backend::PostgreSQL ? QStringLiteral("truncate table pedido")
                                               : QStringLiteral("delete from pedido"));
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from pedido_cliente_mes where total <> 0")).toInt(), 0);
    expectEverySummaryTheGrouping("every order removed");
    fillFirstQuarter();
    expectEverySummaryTheGrouping("orders of the quarter inserted again");
}

TEST_P(ClientSummaryTest, TheNamesAreTheClientsWhateverChangesThem)
{
    fillFirstQuarter();
    // A client registered after orders of its number, one renamed, one whose
    // number changes (to a number with orders), one removed.
    fx->client(Nobody, QStringLiteral("NOVO CLIENTE"), flores, centro);
    db->exec(QStringLiteral("update cliente set NOME = 'MARIA DAS DORES' where TELEFONE = ?"), {Maria});
    fx->orders(2, OrderRow(Nobody + 7, at(2009, 2, 2)));
    db->exec(QStringLiteral("update cliente set TELEFONE = ? where TELEFONE = ?"), {Nobody + 7, Pedro});
    db->exec(QStringLiteral("delete from cliente where TELEFONE = ?"), {Ana});
    expectEverySummaryTheGrouping("clients registered, renamed, renumbered and removed");

    // A kept row left without the name of its client (the client registered
    // while another seat recorded the month's first order) is named all the same.
    db->exec(QStringLiteral("update pedido_cliente_mes set NOME = null where telefone = ?"), {Jose});
    expectEverySummaryTheGrouping("a name missing from the kept counts", false);
    db->exec(QStringLiteral("update cliente set NOME = 'JOSE' where TELEFONE = ?"), {Jose});

    db->exec(GetParam() == Backend::PostgreSQL ? QStringLiteral("truncate table cliente")
                                               : QStringLiteral("delete from cliente"));
    expectEverySummaryTheGrouping("every client removed");
}

// The month is read from the kept counts, and only the stretch of a month
// the window leaves out is counted from the orders; a short window is
// counted from its orders alone. (A count changed behind the triggers' back
// shows where each total came from.)
TEST_P(ClientSummaryTest, WholeMonthsAreReadFromTheKeptCounts)
{
    fillFirstQuarter();
    db->exec(QStringLiteral("update pedido_cliente_mes set total = total + 100 where telefone = ? and mes = ?"),
             {Pedro, at(2009, 2, 1, 0, 0, 0)});
    const auto pedro = [&](const Window &w) {
        for (const QString &row : summary(w))
            if (row.startsWith(QStringLiteral("qlonglong:%1 ").arg(Pedro)))
                return row.section(QStringLiteral(" | "), 2).section(QLatin1Char(':'), 1).toLongLong();
        return qint64(-1);
    };
    const auto counted = [&](const Window &w) {
        return db->scalar(QStringLiteral("select count(*) from pedido where telefone = ? and datacad between ? and ?"),
                          {Pedro, w.from, w.to})
            .toLongLong();
    };
    const Window month = windows()[0];
    const Window dayShifts = windows()[7];
    const Window inside = {"eight days", at(2009, 2, 10, 0, 0, 0), at(2009, 2, 17, 23, 59, 59)};
    EXPECT_EQ(pedro(month), counted(month) + 100);
    EXPECT_EQ(pedro(dayShifts), counted(dayShifts) + 100);
    EXPECT_EQ(pedro(inside), counted(inside));
}

RV_BOTH_BACKENDS(ClientSummaryTest);

} // namespace
