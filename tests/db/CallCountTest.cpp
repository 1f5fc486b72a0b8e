// The number of orders of each client (cliente.CHAMADAS), kept by the database
// whatever writes the orders: single inserts, many orders in one statement,
// deletions, an order moved to another telephone, a client registered after
// orders of its number, a client whose number changes. The client list and
// the caller lookup show the same count as counting the orders does.
#include "OrderFixture.h"

#include "tests/support/ContractDatabase.h"

#include <gtest/gtest.h>

#include <optional>

using namespace rv;
using namespace rv::test;

namespace {

constexpr qint64 Maria = 32221111;
constexpr qint64 Jose = 32222222;
constexpr qint64 Nobody = 32229999;

class CallCountTest : public ::testing::TestWithParam<Backend> {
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
    }

    int kept(qint64 telefone)
    {
        return db->scalar(QStringLiteral("select CHAMADAS from cliente where TELEFONE = ?"), {telefone}).toInt();
    }
    int counted(qint64 telefone)
    {
        return db->scalar(QStringLiteral("select count(*) from pedido where telefone = ?"), {telefone}).toInt();
    }
    // Every client's kept count against its orders counted.
    void expectEveryCountRight()
    {
        const RowSet wrong = db->connection().serverQuery(
            QStringLiteral("select c.TELEFONE from cliente c "
                           "where c.CHAMADAS <> (select count(*) from pedido p where p.telefone = c.TELEFONE)"),
            {});
        EXPECT_TRUE(wrong.rows.isEmpty()) << wrong.rows.size() << " clients with a wrong count";
    }

    std::optional<ContractDatabase> db;
    std::optional<OrderFixture> fx;
    int centro = 0, flores = 0;
};

TEST_P(CallCountTest, OrdersInsertedDeletedAndMovedAreCounted)
{
    EXPECT_EQ(kept(Maria), 0);
    fx->order(OrderRow(Maria, at(2009, 1, 20)));
    fx->orders(5, OrderRow(Maria, at(2009, 1, 21))); // five in one statement
    fx->orders(3, OrderRow(Jose, at(2009, 1, 21)));
    fx->order(OrderRow(Nobody, at(2009, 1, 21)));   // a number nobody has
    EXPECT_EQ(kept(Maria), 6);
    EXPECT_EQ(kept(Jose), 3);

    // An order without a telephone counts for nobody.
    db->exec(QStringLiteral("update pedido set telefone = null where telefone = ?"), {Nobody});
    expectEveryCountRight();

    // Two of Maria's orders moved to José, one to nobody; an update that keeps the number changes nothing.
    db->exec(QStringLiteral("update pedido set telefone = ? where id_pedido in "
                            "(select id_pedido from pedido where telefone = ? order by id_pedido limit 2)"),
             {Jose, Maria});
    db->exec(QStringLiteral("update pedido set telefone = null where id_pedido = "
                            "(select max(id_pedido) from pedido where telefone = ?)"),
             {Maria});
    db->exec(QStringLiteral("update pedido set solicitante = 'OUTRO' where telefone = ?"), {Jose});
    EXPECT_EQ(kept(Maria), 3);
    EXPECT_EQ(kept(Jose), 5);

    db->exec(QStringLiteral("delete from pedido where telefone = ? and id_pedido = "
                            "(select min(id_pedido) from pedido where telefone = ?)"),
             {Jose, Jose});
    db->exec(QStringLiteral("delete from pedido where telefone is null"));
    EXPECT_EQ(kept(Jose), 4);
    EXPECT_EQ(kept(Jose), counted(Jose));
    expectEveryCountRight();
}

TEST_P(CallCountTest, AClientRegisteredAfterOrdersOfItsNumberStartsWithTheirCount)
{
    fx->orders(4, OrderRow(Nobody, at(2009, 1, 20)));
    // Registered as a screen registers it, and with a count of its own that the database corrects.
    db->exec(QStringLiteral("insert into cliente (TELEFONE, NOME, ID_LOGRADOURO, NUMERO, ID_BAIRRO, ID_CIDADE, "
                            "ID_CATEGORIA, CHAMADAS) values (?, 'NOVO', ?, '1', ?, ?, 1, 99)"),
             {Nobody, flores, centro, fx->cidade()});
    EXPECT_EQ(kept(Nobody), 4);

    // A client whose number changes takes the count of the new number.
    fx->orders(2, OrderRow(Jose + 1, at(2009, 1, 20)));
    db->exec(QStringLiteral("update cliente set TELEFONE = ? where TELEFONE = ?"), {Jose + 1, Jose});
    EXPECT_EQ(kept(Jose + 1), 2);
    expectEveryCountRight();
}

TEST_P(CallCountTest, TheClientListAndTheCallerLookupShowTheCount)
{
    fx->orders(7, OrderRow(Maria, at(2009, 1, 20)));
    const RowSet list = db->open(QStringLiteral("proc_consulta_DadosCliente"));
    const RowSet caller = db->open(QStringLiteral("select * from VW_CONSULTA_CLIENTE_TEL where fone= :Pfone"),
                                   {{QStringLiteral("Pfone"), QString::number(Maria)}});
    ASSERT_EQ(list.rows.size(), 2);
    EXPECT_EQ(fieldOf(list, 0, QStringLiteral("NOME")).asString(), QStringLiteral("JOSE"));
    EXPECT_EQ(fieldOf(list, 0, QStringLiteral("CHAMADAS")).asInteger(), 0);
    EXPECT_EQ(fieldOf(list, 1, QStringLiteral("CHAMADAS")).asInteger(), 7);
    EXPECT_EQ(fieldOf(caller, 0, QStringLiteral("CHAMADAS")).asInteger(), 7);
}

RV_BOTH_BACKENDS(CallCountTest);

} // namespace
