/*
 * Shared setup and row readers for the money desk tests. Seeding puts couriers, radios, debts and
 * one rental into a contract database. The readers then pull the courier movements and cash
 * entries back as plain values, in the order they were written. The fixture starts each test
 * logged in as ATENDENTE.
 */
#include "RadioDeskFixture.h"

#include "tests/support/CourierFixture.h"

namespace rv::test {

void seedMoneyDesk(ContractDatabase &db)
{
    addCourier(db, 1234, QStringLiteral("JOAO BATISTA"), 1, 1, 40);
    addCourier(db, 5678, QStringLiteral("MARCOS LEAL"), 2, 1, 35);
    addCourier(db, 4321, QStringLiteral("PEDRO ISENTO"), 1, 3, 30);
    addCourier(db, 8765, QStringLiteral("RAUL COSTA"), 2, 1, 50);
    addRadio(db, 7, QStringLiteral("SN-007"));
    addRadio(db, 8, QStringLiteral("SN-008"));
    addRadio(db, 9, QStringLiteral("SN-009"));
    addRadio(db, 5, QStringLiteral("SN-005"), 3);
    owe(db, 1234, 45);
    owe(db, 4321, 20);
    rent(db, 8, 8765, 10, 10);
}

void owe(ContractDatabase &db, qint64 matricula, qint64 reais)
{
    // The debt goes in through the stored procedure, so movements() reads it back like any other
    // movement.
    call(db, QStringLiteral("pri_motoqueiro_movimento"), {matricula, QVariant(), false, reais, 2, 1});
}

Money money(const QVariant &value)
{
    // A value Money cannot read becomes a default Money instead of stopping the reader, so a null
    // amount compares as that default.
    return Money::fromVariant(value).value_or(Money());
}

QList<Movement> movements(ContractDatabase &db, qint64 matricula)
{
    const RowSet rows = db.connection().serverQuery(
        QStringLiteral("select id_locacao, fl_credito, vl_movimento, id_tipo_movimento, id_usuario "
                       "from tb_motoqueiro_movimento where nr_matricula = ? order by id_movimentacao"),
        {matricula});
    QList<Movement> out;
    for (const Row &r : rows.rows)
        out.append({r[0].toLongLong(), r[1].toBool(), money(r[2]), r[3].toInt(), r[4].toInt()});
    return out;
}

QList<CashEntry> cashEntries(ContractDatabase &db)
{
    const RowSet rows = db.connection().serverQuery(
        QStringLiteral("select id_caixa, id_tipo_lancamento, vl_lancamento, nr_matricula, id_usuario, id_funcionario "
                       "from tb_movimento_caixa order by id_movimento_caixa"),
        {});
    QList<CashEntry> out;
    for (const Row &r : rows.rows)
        out.append({r[0].toInt(), r[1].toInt(), money(r[2]), r[3].toLongLong(), r[4].toInt(), r[5].toInt()});
    return out;
}

qint64 rentalCount(ContractDatabase &db)
{
    return db.count(QStringLiteral("tb_locacao_radio"));
}

void MoneyDeskTest::SetUp()
{
    ScreenTest::SetUp();
    // The base screen setup runs first; the login depends on it being done.
    loginAs(QStringLiteral("ATENDENTE"));
}

} // namespace rv::test
