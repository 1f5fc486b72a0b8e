/*
 * Fills the database that the courier screen tests run on. It adds cities, neighbourhoods,
 * streets, vehicle models and colours, seven couriers, a radio on loan, orders around January 2009
 * and account movements. The generated ids are kept in the fixture's fields so tests can compare
 * against them. Couriers are first inserted with shared defaults and then updated with address and
 * vehicle ids, so the lookup rows must exist before those updates. courierColumn reads a single
 * column back for assertions.
 */
#include "CourierScreensFixture.h"

#include "data/Money.h"
#include "tests/db/OrderFixture.h"

namespace rv::test {

namespace {

// Takes the highest key as the id of the row just inserted, so each call must follow its own
// insert directly. Table and key are spliced into the SQL text, not bound; on an empty table max
// is NULL and toInt gives 0.
int lastId(ContractDatabase &db, const char *table, const char *key)
{
    return db.scalar(QStringLiteral("select max(%1) from %2").arg(QLatin1String(key), QLatin1String(table))).toInt();
}

// Only matricula, name, shift and phone vary; every other column is a fixed value. The phone comes
// from the matricula, so 1001 gets "(85) 3222-1001", the text the update test expects in
// edtTelefone.
void courier(ContractDatabase &db, qint64 matricula, const QString &name, int shift)
{
    db.exec(QStringLiteral(
                "insert into tb_motoqueiro (Nr_Matricula, Nm_Motoqueiro, Cd_Turno, Nr_CEP, Nr_Telefone, Nr_CPF, "
                "Ds_Identidade, Dt_Nascimento, Nm_Pai, Nm_Mae, Cd_Categoria_CNH, Cd_Usuario, Vl_Limite_Debito, "
                "Nr_CNH, Dt_Validade_CNH, Qt_Colete, Cd_Estado_Civil, Id_Categoria) "
                "values (?, ?, ?, 60000000, ?, '123.456.789-00', '1234567', '1980-05-10 00:00:00', 'PAI', 'MAE', "
                "'A', 1, 50, '0123456789', '2030-01-01 00:00:00', '1', 1, 1)"),
            {matricula, name, shift, QStringLiteral("(85) 3222-%1").arg(matricula)});
}

// The credit flag separates payments from fees. The instant is stored as text, e.g. at(2009, 1,
// 21, 23, 59, 59) becomes "2009-01-21 23:59:59".
void movement(ContractDatabase &db, qint64 matricula, bool credit, Money amount, int kind, const QDateTime &at)
{
    db.exec(QStringLiteral("insert into tb_motoqueiro_movimento (nr_matricula, fl_credito, vl_movimento, "
                           "id_tipo_movimento, id_usuario, dt_lancamento) values (?, ?, ?, ?, 1, ?)"),
            {matricula, credit, QVariant::fromValue(amount), kind, at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
}

} // namespace

void CourierScreensTest::seed(ContractDatabase &db)
{
    OrderFixture fx(db);
    fortaleza = fx.cidade();
    // Each city's id is read right after its own insert, so OLINDA and CARUARU get distinct ids.
    db.exec(QStringLiteral("insert into cidade (cidade, Uf) values ('OLINDA', 'PE')"));
    olinda = lastId(db, "cidade", "id_cidade");
    db.exec(QStringLiteral("insert into cidade (cidade, Uf) values ('CARUARU', 'PE')"));
    caruaru = lastId(db, "cidade", "id_cidade");
    centro = fx.bairro(QStringLiteral("CENTRO"));
    centroNorte = fx.bairro(QStringLiteral("CENTRO NORTE"));
    jardim = fx.bairro(QStringLiteral("JARDIM"));
    boaVista = fx.bairro(QStringLiteral("BOA VISTA"));
    flores = fx.street(QStringLiteral("RUA"), QStringLiteral("DAS FLORES"), centro);
    floresJardim = fx.street(QStringLiteral("TRAVESSA"), QStringLiteral("DAS FLORES"), jardim);
    dumont = fx.street(QStringLiteral("AVENIDA"), QStringLiteral("SANTOS DUMONT"), boaVista);
    palmeiras = fx.street(QStringLiteral("RUA"), QStringLiteral("DAS PALMEIRAS"), centroNorte);
    // The pointer and name arrays pair by index; each pass writes the new id through the pointer,
    // filling cg, factor and biz in order.
    int *const models[] = {&cg, &factor, &biz};
    const char *const modelNames[] = {"HONDA CG 150", "YAMAHA FACTOR", "HONDA BIZ"};
    for (int i = 0; i < 3; ++i) {
        db.exec(QStringLiteral("insert into veiculo_Modelo (modelo) values (?)"), {QString::fromLatin1(modelNames[i])});
        *models[i] = lastId(db, "veiculo_Modelo", "id_modelo");
    }
    int *const colours[] = {&preta, &vermelha, &prata};
    const char *const colourNames[] = {"PRETA", "VERMELHA", "PRATA"};
    for (int i = 0; i < 3; ++i) {
        db.exec(QStringLiteral("insert into veiculo_cor (cor) values (?)"), {QString::fromLatin1(colourNames[i])});
        *colours[i] = lastId(db, "veiculo_cor", "id_cor");
    }

    // Shift codes run 1 to 5. 1007 shares shift 1 with 1001 but is marked as having left further
    // down.
    courier(db, 1001, QStringLiteral("JOSE ALVES"), 1);
    courier(db, 1002, QStringLiteral("JOAO PEREIRA"), 2);
    courier(db, 1003, QStringLiteral("Jorge Lima"), 2);
    courier(db, 1004, QStringLiteral("PEDRO JOSE"), 3);
    courier(db, 1005, QStringLiteral("ANTONIO BEZERRA"), 4);
    courier(db, 1006, QStringLiteral("RAIMUNDO NONATO"), 5);
    courier(db, 1007, QStringLiteral("JOAQUIM SAIU"), 1);
    // Only 1001 and 1002 get an address and a vehicle; 1002 gets no complement, colour or mobile,
    // which the tests read as empty.
    db.exec(QStringLiteral("update tb_motoqueiro set Id_Logradouro = ?, numero = '120', Complemento = 'CASA 2', "
                           "id_bairro = ?, Nr_Celular = '(85) 99999-1001', Veiculoplaca = 'KFC-1001', "
                           "VEICULO_ANO = '2015', Id_Veiculomodelo = ?, Id_veiculocor = ?, id_veiculoCidade = ? "
                           "where Nr_Matricula = 1001"),
            {flores, centro, cg, preta, fortaleza});
    db.exec(QStringLiteral("update tb_motoqueiro set Id_Logradouro = ?, numero = '45', id_bairro = ?, "
                           "Veiculoplaca = 'KGB-1002', VEICULO_ANO = '2018', Id_Veiculomodelo = ?, "
                           "id_veiculoCidade = ? where Nr_Matricula = 1002"),
            {dumont, boaVista, factor, olinda});
    db.exec(QStringLiteral("update tb_motoqueiro set Dt_Saida = '2008-12-15 18:00:00', Ds_Saida = 'PEDIU DESLIGAMENTO' "
                           "where Nr_Matricula = 1007"));
    // Radio 12 is inserted and then lent to 1003.
    db.exec(QStringLiteral("insert into tb_radio (Cd_Radio, Nr_Serial, Id_Status_Radio) values (12, 'SN-012', 2)"));
    db.exec(QStringLiteral("insert into tb_locacao_radio (Cd_Radio, Nr_Matricula, Dt_Locacao, Cd_Usuario, Id_Categoria, "
                           "Vl_Pagamento, Vl_Locacao, Id_Status_Radio) "
                           "values (12, 1003, '2009-01-20 19:00:00', 1, 1, 0, 10, 2)"));

    // The orders sit at the edges of the 01/01–21/01 period: before and after fall one second
    // outside it, while firstOrder and lastOrder fall on its ends. The R$ 12,40 order's id is not
    // kept.
    before = fx.order(OrderRow(32221111, at(2008, 12, 31, 23, 59, 59)).byCourier(1001));
    firstOrder = fx.order(OrderRow(32221111, at(2009, 1, 1, 0, 0, 0)).byCourier(1001));
    fx.order(OrderRow(32221112, at(2009, 1, 10, 12, 0, 0)).byCourier(1001).worth(12.4));
    otherCourier = fx.order(OrderRow(32221113, at(2009, 1, 10, 12, 0, 0)).byCourier(1002));
    lastOrder = fx.order(OrderRow(32221114, at(2009, 1, 21, 23, 59, 59)).byCourier(1001));
    after = fx.order(OrderRow(32221115, at(2009, 1, 22, 0, 0, 0)).byCourier(1001));

    // Within the period 1001's movements are -10 +10 +7,50 -10, a balance of -2,50; the fee at
    // 22/01 00:00 and 1002's fee fall outside.
    movement(db, 1001, false, Money::fromReais(10), 2, at(2009, 1, 5, 8, 0, 0));
    movement(db, 1001, true, Money::fromReais(10), 1, at(2009, 1, 5, 8, 1, 0));
    movement(db, 1001, true, Money::fromCents(750), 3, at(2009, 1, 21, 20, 0, 0));
    movement(db, 1001, false, Money::fromReais(10), 2, at(2009, 1, 21, 23, 59, 59));
    movement(db, 1001, false, Money::fromReais(10), 2, at(2009, 1, 22, 0, 0, 0));
    movement(db, 1002, false, Money::fromReais(6), 2, at(2009, 1, 10, 12, 0, 0));
}

// The column name is spliced into the SQL text, while the matricula is bound.
QVariant CourierScreensTest::courierColumn(qint64 matricula, const QString &column)
{
    return db().scalar(QStringLiteral("select %1 from tb_motoqueiro where Nr_Matricula = ?").arg(column), {matricula});
}

} // namespace rv::test
