// The procedures of radios and couriers on both backends: result columns as
// the screens read them, the calls made at start-up with NULL parameters, the
// rental rules and the courier account.
#include "data/Connection.h"
#include "data/Errors.h"
#include "data/HeldResult.h"
#include "data/StoredProc.h"
#include "db/Contract.h"
#include "tests/support/ContractDatabase.h"
#include "tests/support/CourierFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace rv;
using namespace rv::test;

namespace {

// Each test gets a fresh database for the backend it is run with, holding two couriers and two
// free radios. Courier 1234 is on shift 1 (DIA), category 1, debit limit 50. Courier 2001 is on
// shift 2 (NOITE), category 2, limit 30. The tests below rely on these values.
class RadioProceduresTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        // The backend check runs before the database is made, so nothing is built for a backend
        // the check turns away.
        RV_REQUIRE_BACKEND(GetParam());
        db.emplace(GetParam());
        // The arguments after the name are shift code, category and debit limit. The limit test
        // reads 50 back for 1234, and the shift tests find 1234 under DIA and 2001 under NOITE.
        addCourier(*db, 1234, QStringLiteral("JOSE DA SILVA"), 1, 1, 50);
        addCourier(*db, 2001, QStringLiteral("MARIA SOUZA"), 2, 2, 30);
        // Radio codes 12 and 13 print with three digits in the lists (012, 013), and screens also
        // pass them that way.
        addRadio(*db, 12, QStringLiteral("SN-012"));
        addRadio(*db, 13, QStringLiteral("SN-013"));
    }
    // Kept empty until SetUp has checked the backend, so the fixture can be built with no database
    // behind it.
    std::optional<ContractDatabase> db;
};

// Result column names in the order the call returned them, for an order-sensitive comparison with
// the declared list.
QStringList names(const RowSet &rs)
{
    QStringList n;
    for (const ResultColumn &c : rs.columns)
        n << c.name;
    return n;
}

// The procedure must be one the contract declares. Its declared result names come back in declared
// order, ready to compare with names().
QStringList declaredNames(const QString &procedure)
{
    QStringList n;
    for (const ResultColumn &c : db::contractProcedures().find(procedure)->result)
        n << c.name;
    return n;
}

// Every column a screen reads is there, and the call returns its declared shape.
void expectShape(const RowSet &rs, const QString &procedure, const QStringList &read)
{
    // The comparison is of whole ordered lists, so an extra, missing or reordered column fails the
    // check even when every column a screen reads is present.
    EXPECT_EQ(names(rs), declaredNames(procedure)) << procedure.toStdString();
    for (const QString &c : read)
        EXPECT_GE(rs.indexOf(c), 0) << procedure.toStdString() << " lacks " << c.toStdString();
}

// The courier number goes in as text. Vl_Saldo is read from the first row, so the procedure must
// return one row for a known courier.
double balanceOf(ContractDatabase &db, qint64 matricula)
{
    return value(db.open(QStringLiteral("PRC_SALDO_MOTOQUEIRO :aSaldo"),
                         {{QStringLiteral("aSaldo"), QString::number(matricula)}}),
                 0, QStringLiteral("Vl_Saldo"))
        .toDouble();
}

// A payment as the rental and return screens post it (credit, kind 1).
RowSet pay(ContractDatabase &db, qint64 matricula, qint64 rental, int amount)
{
    // Some bound names differ in case from their markers in the text (aidlocacao against
    // aIdLocacao, atipomovimento against aTipoMovimento). The balance test shows the amounts still
    // reach the account. The returned rows carry the new Vl_Saldo.
    return db.open(QStringLiteral("exec pri_motoqueiro_movimento :aMatricula,:aidlocacao,:atipocredito,:aPagamento,"
                                  ":atipomovimento,:aUsuario"),
                   {{QStringLiteral("aMatricula"), qlonglong(matricula)},
                    {QStringLiteral("aIdLocacao"), qlonglong(rental)},
                    {QStringLiteral("atipocredito"), 1},
                    {QStringLiteral("aPagamento"), amount},
                    {QStringLiteral("aTipoMovimento"), 1},
                    {QStringLiteral("aUsuario"), 1}});
}

} // namespace

TEST_P(RadioProceduresTest, StartUpCallsWithNullParametersReturnTheirColumnsAndNoRows)
{
    // A rental exists, so the empty results below come from the NULL parameters and not from empty
    // tables. It also gives proc_radio_Ausente one row to return.
    insertRental(*db, 12, 1234, QDateTime::currentDateTime());
    const struct {
        const char *text;
        const char *procedure;
        QStringList read;
    } calls[] = {
        {"proc_consulta_devolucao_radio :aMatricula ", "proc_consulta_devolucao_radio",
         {"nm_motoqueiro", "cd_radio", "NR_SERIAL", "Categoria_diaria", "vl_limite_debito", "valor_locacao",
          "id_locacao"}},
        {"PROC_lista_Radio_locado :aMoto", "PROC_lista_Radio_locado", {"Nr_Matricula", "Nm_Motoqueiro"}},
        {"prs_verifica_radio_locado :Motoqueiro", "prs_verifica_radio_locado", {}},
        {"PRS_MOTOQUEIRO_TURNO :Turno", "PRS_MOTOQUEIRO_TURNO", {"NR_MATRICULA", "NM_MOTOQUEIRO", "TURNO"}},
        {"proc_saida_motoqueiro :datainicio ,:Datafim ", "proc_saida_motoqueiro", {}},
    };
    // Each call gets only the NULL parameters its own text names, and each comes back with its
    // declared columns and no rows.
    for (const auto &c : calls) {
        const QString text = QString::fromUtf8(c.text);
        QList<QPair<QString, QVariant>> nulls;
        // A marker counts only when followed by a space or at the very end of the text. So
        // ":aMatricula " binds aMatricula, and ":datainicio ,:Datafim " binds both dates. Matching
        // is case-sensitive, so "Turno" matches ":Turno" but not a lowercase ":turno".
        for (const QString &marker : {QStringLiteral("aMatricula"), QStringLiteral("aMoto"),
                                      QStringLiteral("Motoqueiro"), QStringLiteral("Turno"),
                                      QStringLiteral("datainicio"), QStringLiteral("Datafim")})
            if (text.contains(QLatin1Char(':') + marker + QLatin1Char(' ')) || text.endsWith(QLatin1Char(':') + marker))
                nulls.append({marker, QVariant()});
        // A default QVariant is a null value, so every listed parameter goes in as NULL.
        const RowSet rs = db->open(text, nulls);
        expectShape(rs, QString::fromUtf8(c.procedure), c.read);
        EXPECT_TRUE(rs.rows.isEmpty()) << c.text;
    }
    // Without parameters: the rented radio is away from the desk.
    const RowSet away = db->open(QStringLiteral("proc_radio_Ausente"));
    expectShape(away, QStringLiteral("proc_radio_Ausente"), {"Cd_Radio", "Nr_Matricula"});
    // Only radio 12 is rented, so exactly one radio is away, and it is 12.
    ASSERT_EQ(away.rows.size(), 1);
    EXPECT_EQ(away.rows[0][away.indexOf(QStringLiteral("Cd_Radio"))].toLongLong(), 12);
}

TEST_P(RadioProceduresTest, ResultColumnsAreThoseTheScreensRead)
{
    // Data is put in place first so that every call below returns at least one row. The rental
    // carries fee 10, a posted payment of 4, and partners for radio 12 (day 1234, night 2001).
    const qint64 rental = rent(*db, 12, 1234, 10);
    pay(*db, 1234, rental, 4);
    db->exec(QStringLiteral("insert into tb_Radio_Parceiro (radio, ParceiroDia, Parceironoite) values ('12', '1234', '2001')"));
    // The dates are year/day/month texts. The fixed start reads the same in either day-month
    // order. The end is tomorrow, so today's rows fall inside the period.
    const QString from = QStringLiteral("2000/01/01 00:00:00");
    // ydm formats the date in the year/day/month order the period procedures read.
    const QString to = ydm(QDateTime::currentDateTime().addDays(1));
    const struct {
        QString text;
        QList<QPair<QString, QVariant>> params;
        QStringList read;
    } calls[] = {
        {"exec prs_radio_locado", {}, {"Nr_Matricula", "radiomoto"}},
        {"PRC_SEL_RADIO_DISPONIVEL :aRadio", {{"aRadio", "013"}}, {"NR_SERIAL"}},
        {"prs_verifica_radio_locado :Motoqueiro", {{"Motoqueiro", "1234"}}, {}},
        {"exec proc_Total_locacao_motoqueiro :aMoto", {{"aMoto", "1234"}}, {"total"}},
        {"exec proc_Total_locacao_motoqueiro_mes :moto,:DataI ,:dataF",
         {{"moto", "1234"}, {"DataI", from}, {"dataF", to}},
         {"total"}},
        {"PRC_SALDO_MOTOQUEIRO :aSaldo", {{"aSaldo", "1234"}}, {"Vl_Saldo"}},
        {"Proc_atualiza_limite_motoqueiro :aMotoqueiro",
         {{"aMotoqueiro", "1234"}},
         {"Novo_limite", "nr_matricula", "vl_limite_debito", "vl_atualiza_limite_debito"}},
        {"proc_consulta_devolucao_radio :aMatricula ",
         {{"aMatricula", "1234"}},
         {"nm_motoqueiro", "cd_radio", "NR_SERIAL", "Categoria_diaria", "vl_limite_debito", "valor_locacao",
          "id_locacao"}},
        {"proc_ultima_locacao :aMotoqueiro",
         {{"aMotoqueiro", "1234"}},
         {"Id_Locacao", "Cd_Radio", "Nr_Matricula", "Dt_Locacao", "Cd_Usuario", "Id_Categoria", "Vl_Pagamento",
          "Vl_Locacao", "Id_Status_Radio"}},
        {"PROC_lista_Radio_locado :aMoto", {{"aMoto", "1%"}}, {"Nr_Matricula", "Nm_Motoqueiro"}},
        {"proc_radioDia :pDia", {{"pDia", "1234"}}, {"radio", "ParceiroDia", "Parceironoite"}},
        {"proc_radioNoite :pNoite", {{"pNoite", "2001"}}, {"radio", "ParceiroDia", "Parceironoite"}},
        {"exec PRC_MOTOQUEIRO_AUSENTE :turno", {{"turno", 2}}, {"Nr_Matricula", "Nm_Motoqueiro"}},
        {"PRS_MOTOQUEIRO_TURNO :Turno", {{"Turno", "DIA"}}, {"NR_MATRICULA", "NM_MOTOQUEIRO", "TURNO"}},
        {"proc_extrato_diaria :Moto ,:DataInicio,:DataFim ", {{"Moto", 1234}, {"DataInicio", from}, {"DataFim", to}}, {}},
        {"exec PRS_LOCACAO_TURNO :dataInicio ,:datafim ", {{"dataInicio", from}, {"datafim", to}}, {}},
    };
    // Every procedure a screen calls is checked for its declared columns, the columns it reads,
    // and at least one row.
    for (const auto &c : calls) {
        const RowSet rs = db->open(c.text, c.params);
        // The procedure name is the first word, or the second after exec. For example, "exec
        // proc_Total_locacao_motoqueiro_mes :moto,:DataI ,:dataF" splits into exec,
        // proc_Total_locacao_motoqueiro_mes and two parameter pieces, and index 1 is taken.
        const QString procedure = c.text.split(QLatin1Char(' '), Qt::SkipEmptyParts)
                                      .value(c.text.startsWith(QLatin1String("exec")) ? 1 : 0);
        expectShape(rs, procedure, c.read);
        EXPECT_FALSE(rs.rows.isEmpty()) << c.text.toStdString();
    }

    // Columns the screens declare: the open checks names and kinds.
    HeldResult extrato(db->connection(), QStringLiteral("cdsExtratodiaria"),
                       QStringLiteral("proc_extrato_diaria :Moto ,:DataInicio,:DataFim "),
                       {{QStringLiteral("Moto"), FieldKind::Integer},
                        {QStringLiteral("DataInicio"), FieldKind::Text},
                        {QStringLiteral("DataFim"), FieldKind::Text}},
                       {col::integer(QStringLiteral("NR_MATRICULA")), col::integer(QStringLiteral("ID_MOVIMENTACAO")),
                        col::smallint(QStringLiteral("ID_TIPO_LANCAMENTO")),
                        col::dateTime(QStringLiteral("DT_LANCAMENTO")),
                        col::decimal(QStringLiteral("VL_LANCAMENTO"), 12, 2).currency(),
                        col::integer(QStringLiteral("ID_FUNCIONARIO"))});
    // Parameters are set by position in the order declared above: courier, start, end.
    extrato.param(0).setAsInteger(1234);
    extrato.param(1).setAsString(from);
    extrato.param(2).setAsString(to);
    ASSERT_NO_THROW(extrato.open());
    // The statement of 1234 holds the rental fee and the posted payment of 4. The payment recorded
    // on the rental itself adds no row.
    EXPECT_EQ(extrato.recordCount(), 2); // the fee and the payment

    HeldResult recebimentos(db->connection(), QStringLiteral("cdsRelExtratoMotoqueiro"),
                            QStringLiteral("Prc_Extrato_Motoqueiro :dataInicio ,:datafim "),
                            {{QStringLiteral("dataInicio"), FieldKind::Text},
                             {QStringLiteral("datafim"), FieldKind::Text}},
                            {col::integer(QStringLiteral("nr_matricula")), col::integer(QStringLiteral("locaçoes")),
                             col::decimal(QStringLiteral("Recebimentos"), 32, 2).currency(),
                             col::fixed(QStringLiteral("Situacao"), 17)});
    recebimentos.param(0).setAsString(from);
    recebimentos.param(1).setAsString(to);
    ASSERT_NO_THROW(recebimentos.open());
    // Only courier 1234 has movements in the period, so the report has one row.
    ASSERT_EQ(recebimentos.recordCount(), 1);
    EXPECT_EQ(recebimentos.fieldByName(QStringLiteral("locaçoes")).asInteger(), 1);
    EXPECT_DOUBLE_EQ(recebimentos.fieldByName(QStringLiteral("Recebimentos")).asFloat(), 4.0);
    // 1234 owes 6 (fee 10 less payment 4), which is within the limit of 50. That places the
    // courier in debit and not over the limit.
    EXPECT_EQ(recebimentos.fieldByName(QStringLiteral("Situacao")).asString(), QStringLiteral("EM DÉBITO"));

    // The absent couriers come as whole courier rows.
    const RowSet absent = db->open(QStringLiteral("exec PRC_MOTOQUEIRO_AUSENTE :turno"), {{QStringLiteral("turno"), 2}});
    // The absent list carries the courier table's own columns, not just the two the screens read.
    for (const char *c : {"Nr_Matricula", "Nm_Motoqueiro", "Cd_Turno", "Vl_Limite_Debito", "Id_Categoria", "Dt_Saida"})
        EXPECT_GE(absent.indexOf(QString::fromUtf8(c)), 0) << c;
}

TEST_P(RadioProceduresTest, ARadioIsFreeThenHeldThenFreeAgain)
{
    auto free12 = [&] {
        // The radio code goes in zero-padded as text, as the screens send it.
        return db->open(QStringLiteral("PRC_SEL_RADIO_DISPONIVEL :aRadio"), {{QStringLiteral("aRadio"), "012"}});
    };
    auto held = [&](const char *matricula) {
        return db->open(QStringLiteral("prs_verifica_radio_locado :Motoqueiro"),
                        {{QStringLiteral("Motoqueiro"), QString::fromLatin1(matricula)}});
    };
    // Before any rental, radio 12 is free with its serial and courier 1234 holds nothing.
    ASSERT_EQ(free12().rows.size(), 1);
    EXPECT_EQ(value(free12(), 0, QStringLiteral("NR_SERIAL")).toString(), QStringLiteral("SN-012"));
    EXPECT_TRUE(held("1234").rows.isEmpty());

    const qint64 rental = rent(*db, 12, 1234, 10);
    EXPECT_GT(rental, 0);
    EXPECT_TRUE(free12().rows.isEmpty());
    EXPECT_EQ(held("1234").rows.size(), 1);
    // Status 2 marks a rented radio in tb_radio. The refusals test shows a free one at 1.
    EXPECT_EQ(db->scalar(QStringLiteral("select Id_Status_Radio from tb_radio where Cd_Radio = 12")).toInt(), 2);

    const RowSet list = db->open(QStringLiteral("exec prs_radio_locado"));
    ASSERT_EQ(list.rows.size(), 1);
    EXPECT_EQ(value(list, 0, QStringLiteral("Nr_Matricula")).toLongLong(), 1234);
    // The combined text is the three-digit radio code, the courier number and the name, joined by
    // " - ".
    EXPECT_EQ(value(list, 0, QStringLiteral("radiomoto")).toString(), QStringLiteral("012 - 1234 - JOSE DA SILVA"));
    // The parameter is a pattern with a trailing %. "12%" matches the one rental and "2%" matches
    // none.
    EXPECT_EQ(db->open(QStringLiteral("PROC_lista_Radio_locado :aMoto"), {{QStringLiteral("aMoto"), "12%"}}).rows.size(), 1);
    EXPECT_TRUE(db->open(QStringLiteral("PROC_lista_Radio_locado :aMoto"), {{QStringLiteral("aMoto"), "2%"}}).rows.isEmpty());

    const RowSet lookup = db->open(QStringLiteral("proc_consulta_devolucao_radio :aMatricula "),
                                   {{QStringLiteral("aMatricula"), "1234"}});
    ASSERT_EQ(lookup.rows.size(), 1);
    EXPECT_EQ(value(lookup, 0, QStringLiteral("id_locacao")).toLongLong(), rental);
    EXPECT_EQ(value(lookup, 0, QStringLiteral("nm_motoqueiro")).toString(), QStringLiteral("JOSE DA SILVA"));
    EXPECT_EQ(value(lookup, 0, QStringLiteral("cd_radio")).toLongLong(), 12);
    // Category 1 shows as a full daily rental. The fee and limit come from the rental (10) and the
    // courier (50).
    EXPECT_EQ(value(lookup, 0, QStringLiteral("Categoria_diaria")).toString(), QStringLiteral("DIÁRIA INTEGRAL"));
    EXPECT_DOUBLE_EQ(value(lookup, 0, QStringLiteral("valor_locacao")).toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(value(lookup, 0, QStringLiteral("vl_limite_debito")).toDouble(), 50.0);

    // The return is made with a payment of 0. After it, every rented-radio view drops the rental
    // and the radio is free again.
    giveBack(*db, rental, 0);
    EXPECT_EQ(free12().rows.size(), 1);
    EXPECT_TRUE(held("1234").rows.isEmpty());
    EXPECT_TRUE(db->open(QStringLiteral("exec prs_radio_locado")).rows.isEmpty());
    EXPECT_TRUE(db->open(QStringLiteral("proc_consulta_devolucao_radio :aMatricula "),
                         {{QStringLiteral("aMatricula"), "1234"}}).rows.isEmpty());
    // A returned radio goes to status 5. That still counts as free, since free12 finds it and it
    // is rented again below.
    EXPECT_EQ(db->scalar(QStringLiteral("select Id_Status_Radio from tb_radio where Cd_Radio = 12")).toInt(), 5);
    // The last rental stays visible after its return, with the radio's status 5.
    const RowSet last = db->open(QStringLiteral("proc_ultima_locacao :aMotoqueiro"), {{QStringLiteral("aMotoqueiro"), "1234"}});
    EXPECT_EQ(value(last, 0, QStringLiteral("Id_Locacao")).toLongLong(), rental);
    EXPECT_EQ(value(last, 0, QStringLiteral("Id_Status_Radio")).toInt(), 5);

    // Returned, the radio goes to the next courier; a returned rental cannot be returned again.
    EXPECT_GT(rent(*db, 12, 2001, 6), rental);
    // The second return of the same rental is refused by name. Rental id 0 is refused as not
    // found.
    EXPECT_TRUE(errorOf([&] { giveBack(*db, rental, 0); }).contains(QStringLiteral("já foi devolvido")));
    EXPECT_TRUE(errorOf([&] { giveBack(*db, 0, 0); }).contains(QStringLiteral("Locação 0 não encontrada")));
}

// The rented radios' list every seat reads each second, read again on the
// same seat after each kind of change, made by another connection (committed,
// not yet committed, rolled back) or by the seat itself inside a transaction:
// it is always exactly what the list's query gives, and always one statement.
// On PostgreSQL the seat answers the rows it kept while the database's
// version of them stays the same.
TEST_P(RadioProceduresTest, TheRentedRadiosListReadAgainIsWhatItsQueryGives)
{
    // Only on PostgreSQL does the seat keep rows between reads, so only there does the fresh read
    // need its own transaction. The final check also runs only there.
    const bool pg = GetParam() == Backend::PostgreSQL;
    // A third courier and radio let a third rental exist alongside the first two.
    addCourier(*db, 3000, QStringLiteral("ANA LIMA"), 1, 1, 50);
    addRadio(*db, 14, QStringLiteral("SN-014"));
    // The seat is a separate connection from the one the writes go through, so another
    // connection's uncommitted changes are hidden from it.
    Connection seat(db->settings(), &db::contractProcedures());
    const auto list = [](Connection &c) { return c.run(QStringLiteral("exec prs_radio_locado"), ParamList(true)).rows; };
    // Columns are compared by name and kind in order, and rows as whole values. So a renamed
    // holder or a moved rental that the seat missed would fail here.
    const auto same = [](const RowSet &got, const RowSet &want, const char *what) {
        ASSERT_EQ(got.columns.size(), want.columns.size()) << what;
        for (int i = 0; i < got.columns.size(); ++i) {
            EXPECT_EQ(got.columns[i].name, want.columns[i].name) << what;
            EXPECT_EQ(got.columns[i].kind, want.columns[i].kind) << what;
        }
        EXPECT_EQ(got.rows, want.rows) << what;
    };
    // The query itself: on a new connection, inside a transaction on
    // PostgreSQL (where nothing kept is used).
    const auto fresh = [&] {
        Connection other(db->settings(), &db::contractProcedures());
        if (pg)
            other.beginTransaction();
        RowSet rows = list(other);
        if (pg)
            other.rollbackTransaction();
        return rows;
    };
    // rent() and exec() write through this connection, so a transaction begun on it holds their
    // changes uncommitted until it ends.
    Connection &writer = db->connection();
    // Ids of the first two rentals, kept for the later return and radio change.
    qint64 first = 0, second = 0;
    const struct {
        const char *what;
        std::function<void()> change;
        int held;
    } steps[] = {
        {"nothing rented", [] {}, 0},
        {"a rental", [&] { first = rent(*db, 12, 1234, 10); }, 1},
        {"nothing changed", [] {}, 1},
        {"a write the list does not show (a debit limit)",
         [&] { db->exec(QStringLiteral("update tb_motoqueiro set Vl_Limite_Debito = 80 where Nr_Matricula = 1234")); },
         1},
        {"the holder renamed",
         [&] {
             // The holder's name is part of radiomoto, so the list must show the new name on the
             // very next read.
             db->exec(QStringLiteral("update tb_motoqueiro set Nm_Motoqueiro = ? where Nr_Matricula = 1234"),
                      {QStringLiteral("JOSE DA SILVA SANTOS")});
         },
         1},
        {"a second rental", [&] { second = rent(*db, 13, 2001, 10); }, 2},
        {"a rental not yet committed",
         [&] {
             // The rental stays uncommitted in writer's transaction. Neither the seat nor a fresh
             // connection sees it, so the count stays 2.
             writer.beginTransaction();
             rent(*db, 14, 3000, 10);
         },
         2},
        {"that rental rolled back", [&] { writer.rollbackTransaction(); }, 2},
        {"a rental committed after the seat read",
         [&] {
             // The seat reads 2 while the rental is uncommitted. After the commit, the loop's read
             // must show 3 and not reuse the earlier answer.
             writer.beginTransaction();
             rent(*db, 14, 3000, 10);
             EXPECT_EQ(list(seat).rows.size(), 2);
             writer.commitTransaction();
         },
         3},
        {"a rental moved to another radio",
         [&] {
             // Only the radio of the second rental changes. The count stays 3 but the row's radio
             // code in radiomoto must change.
             addRadio(*db, 15, QStringLiteral("SN-015"));
             db->exec(QStringLiteral("update tb_locacao_radio set Cd_Radio = 15 where Id_Locacao = ?"), {second});
         },
         3},
        {"a return", [&] { giveBack(*db, first); }, 2},
    };
    // After each change, one read costs the seat exactly one statement, and the row count and rows
    // match a fresh read.
    for (const auto &step : steps) {
        step.change();
        const qint64 before = seat.statementCount();
        const RowSet got = list(seat);
        EXPECT_EQ(seat.statementCount() - before, 1) << step.what;
        EXPECT_EQ(got.rows.size(), step.held) << step.what;
        same(got, fresh(), step.what);
    }
    // After the return of the first rental, the second row left is the moved rental on radio 15.
    EXPECT_EQ(value(list(seat), 1, QStringLiteral("radiomoto")).toString(), QStringLiteral("015 - 2001 - MARIA SOUZA"));

    // The seat's own rental inside a transaction is in its list before the
    // commit, and gone after the rollback.
    seat.beginTransaction();
    // Radio 12 is free again after the return, so the seat's own rental of it is accepted. The
    // seat then sees 3 rows inside its transaction.
    seat.callProcedure(QStringLiteral("pri_locacao"),
                       {BoundValue{FieldKind::Integer, 12}, BoundValue{FieldKind::Integer, 1234},
                        BoundValue{FieldKind::Integer, 1}, BoundValue{FieldKind::Integer, 1},
                        BoundValue{FieldKind::Integer, 0}, BoundValue{FieldKind::Integer, 10},
                        BoundValue{FieldKind::Integer, 2}});
    EXPECT_EQ(list(seat).rows.size(), 3);
    seat.rollbackTransaction();
    // After the rollback, the seat's list must again match what another connection reads.
    same(list(seat), fresh(), "the seat's own rental rolled back");

    if (!pg)
        return;
    // The seat answers what it kept while the version stays: a version put
    // back by hand (as a restore of an older copy under a connected seat
    // would) hides a change until the seat connects again. Restores are
    // made with every seat closed.
    const QVariant version = db->scalar(QStringLiteral("select versao from radio_locado_versao"));
    giveBack(*db, second);
    // The version is put back to its value from before the return. The seat then still answers the
    // 2 rows it kept, though the database now has 1.
    db->exec(QStringLiteral("update radio_locado_versao set versao = ?"), {version});
    EXPECT_EQ(list(seat).rows.size(), 2);
    // Closing drops what the seat kept. The next read connects it again and reads what the
    // database holds, 1 row.
    seat.close();
    same(list(seat), fresh(), "after the seat connected again");
    EXPECT_EQ(list(seat).rows.size(), 1);
}

TEST_P(RadioProceduresTest, BalanceFollowsTheRentalThePaymentsAndTheReturn)
{
    EXPECT_DOUBLE_EQ(balanceOf(*db, 1234), 0.0);
    // The fifth argument is the payment recorded on the rental (Vl_Pagamento, 4 below). It does
    // not reach the account, which shows only the fee: 0 - 10 = -10.
    const qint64 rental = rent(*db, 12, 1234, 10, 4); // the fee is charged; the payment is the screen's to post
    EXPECT_DOUBLE_EQ(balanceOf(*db, 1234), -10.0);
    const RowSet posted = pay(*db, 1234, rental, 4);
    // The posting returns the new balance: -10 + 4 = -6.
    EXPECT_DOUBLE_EQ(value(posted, 0, QStringLiteral("Vl_Saldo")).toDouble(), -6.0);
    EXPECT_DOUBLE_EQ(balanceOf(*db, 1234), -6.0);

    giveBack(*db, rental, 9);
    EXPECT_DOUBLE_EQ(balanceOf(*db, 1234), -6.0); // the return records the payment on the rental only
    pay(*db, 1234, rental, 9);
    // Posting the 9 taken at the return gives -6 + 9 = 3. The other courier's account is
    // untouched.
    EXPECT_DOUBLE_EQ(balanceOf(*db, 1234), 3.0);
    EXPECT_DOUBLE_EQ(balanceOf(*db, 2001), 0.0);

    const RowSet statement = db->open(QStringLiteral("proc_extrato_diaria :Moto ,:DataInicio,:DataFim "),
                                      {{QStringLiteral("Moto"), 1234},
                                       {QStringLiteral("DataInicio"), ydm(QDateTime::currentDateTime().addDays(-1))},
                                       {QStringLiteral("DataFim"), ydm(QDateTime::currentDateTime().addDays(1))}});
    // Three rows in posting order: the fee (-10, kind 2), then the payments of 4 and 9 (kind 1
    // from pay).
    ASSERT_EQ(statement.rows.size(), 3);
    EXPECT_DOUBLE_EQ(value(statement, 0, QStringLiteral("VL_LANCAMENTO")).toDouble(), -10.0);
    EXPECT_EQ(value(statement, 0, QStringLiteral("ID_TIPO_LANCAMENTO")).toInt(), 2);
    EXPECT_DOUBLE_EQ(value(statement, 1, QStringLiteral("VL_LANCAMENTO")).toDouble(), 4.0);
    EXPECT_DOUBLE_EQ(value(statement, 2, QStringLiteral("VL_LANCAMENTO")).toDouble(), 9.0);
    // The rental keeps both payments in their own columns: 4 at the rental and 9 at the return.
    EXPECT_DOUBLE_EQ(db->scalar(QStringLiteral("select Vl_Pagamento from tb_locacao_radio")).toDouble(), 4.0);
    EXPECT_DOUBLE_EQ(db->scalar(QStringLiteral("select Vl_Pagamento_Devolucao from tb_locacao_radio")).toDouble(), 9.0);

    // A courier of category 3 pays no fee: nothing is charged.
    addCourier(*db, 3001, QStringLiteral("ISENTO"), 1, 3, 0);
    // The category-3 courier is rented with fee 0, and the balance stays 0.
    rent(*db, 13, 3001, 0);
    EXPECT_DOUBLE_EQ(balanceOf(*db, 3001), 0.0);
}

TEST_P(RadioProceduresTest, ARentalIsRefusedForARadioThatIsNotFreeOrACourierWhoHoldsOne)
{
    // Radio 12 is held by 1234, courier 4001 has left, and radio 14 is in repair. Each refused
    // case below tests one rule.
    rent(*db, 12, 1234, 10);
    addCourier(*db, 4001, QStringLiteral("SAIU"));
    setLeft(*db, 4001, QDateTime::currentDateTime().addDays(-2), QStringLiteral("PEDIU DEMISSAO"));
    addRadio(*db, 14, QStringLiteral("SN-014"), 3); // in repair
    const struct {
        qint64 radio;
        qint64 matricula;
        const char *error;
    } refused[] = {
        {12, 2001, "O rádio 12 não está disponível: está locado ao motoqueiro 1234"},
        {13, 1234, "O motoqueiro 1234 já tem o rádio 12 locado"},
        {12, 1234, "O rádio 12 não está disponível"},
        {14, 2001, "O rádio 14 não está disponível (EM MANUTENÇÃO)"},
        {99, 2001, "Rádio 99 não cadastrado"},
        {13, 9999, "Motoqueiro 9999 não cadastrado"},
        {13, 4001, "O motoqueiro 4001 não trabalha mais na empresa"},
    };
    for (const auto &r : refused) {
        // errorOf returns the error text of the call. Each refusal must name the radio, the
        // courier and the reason.
        const QString error = errorOf([&] { rent(*db, r.radio, r.matricula, 10); });
        EXPECT_TRUE(error.contains(QString::fromUtf8(r.error))) << r.radio << "/" << r.matricula << ": "
                                                                << error.toStdString();
    }
    // No refused rental leaves a rental, a movement or a status change. The one successful
    // rental's fee is the only movement.
    EXPECT_EQ(db->count(QStringLiteral("tb_locacao_radio")), 1);
    EXPECT_EQ(db->count(QStringLiteral("tb_motoqueiro_movimento")), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("select Id_Status_Radio from tb_radio where Cd_Radio = 13")).toInt(), 1);
    // Radio 13 is still free after all the refusals and can be rented.
    EXPECT_EQ(rent(*db, 13, 2001, 6) > 0, true);
}

TEST_P(RadioProceduresTest, TheNextLimitIsFiveDailyFeesOfTheCategory)
{
    addCourier(*db, 3001, QStringLiteral("ISENTO"), 1, 3, 80);
    const struct {
        const char *matricula;
        double current;
        double next;
    } cases[] = {{"1234", 50, 50}, {"2001", 30, 30}, {"3001", 80, 0}};
    // 2001's current limit is set below its category's, so the expected current value is 20 and
    // not the 30 listed in cases.
    db->exec(QStringLiteral("update tb_motoqueiro set Vl_Limite_Debito = 20 where Nr_Matricula = 2001"));
    for (const auto &c : cases) {
        const RowSet r = db->open(QStringLiteral("Proc_atualiza_limite_motoqueiro :aMotoqueiro"),
                                  {{QStringLiteral("aMotoqueiro"), QString::fromLatin1(c.matricula)}});
        ASSERT_EQ(r.rows.size(), 1) << c.matricula;
        // The value for 2001 is replaced to match the update above. The others keep their starting
        // limits.
        const double current = QByteArray(c.matricula) == "2001" ? 20 : c.current;
        EXPECT_DOUBLE_EQ(value(r, 0, QStringLiteral("vl_limite_debito")).toDouble(), current) << c.matricula;
        EXPECT_DOUBLE_EQ(value(r, 0, QStringLiteral("Novo_limite")).toDouble(), c.next) << c.matricula;
        // The update amount is the next limit less the current one. For 2001: 30 - 20 = 10. For
        // 3001: 0 - 80 = -80.
        EXPECT_DOUBLE_EQ(value(r, 0, QStringLiteral("vl_atualiza_limite_debito")).toDouble(), c.next - current)
            << c.matricula;
    }
    // An unknown courier gives no row, not an error.
    EXPECT_TRUE(db->open(QStringLiteral("Proc_atualiza_limite_motoqueiro :aMotoqueiro"),
                         {{QStringLiteral("aMotoqueiro"), "9999"}}).rows.isEmpty());
}

TEST_P(RadioProceduresTest, AccountMovementsAreRefusedForAnUnknownCourierOrAnotherCouriersRental)
{
    const qint64 rental = rent(*db, 12, 1234, 10);
    // An unknown courier is refused before the rental is looked at. A rental of 1234 is refused
    // for courier 2001, with the rental id in the text.
    EXPECT_TRUE(errorOf([&] { pay(*db, 9999, 0, 5); }).contains(QStringLiteral("Motoqueiro 9999 não cadastrado")));
    EXPECT_TRUE(errorOf([&] { pay(*db, 2001, rental, 5); })
                    .contains(QStringLiteral("A locação %1 não é do motoqueiro 2001").arg(rental)));
    // Neither refused payment posts a movement. The one row is the rental's fee.
    EXPECT_EQ(db->count(QStringLiteral("tb_motoqueiro_movimento")), 1);
    // A payment of 0 is posted as the screens send it.
    pay(*db, 1234, rental, 0);
    EXPECT_EQ(db->count(QStringLiteral("tb_motoqueiro_movimento")), 2);
}

TEST_P(RadioProceduresTest, PeriodsReadYearDayMonthTextsTo235959)
{
    // The rentals fall one second apart, on each side of midnight between 29 February and 1 March
    // 2024.
    insertRental(*db, 12, 1234, QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)));
    // The first rental is returned before the same radio and courier are rented again. An open
    // rental of either would be refused.
    giveBack(*db, db->scalar(QStringLiteral("select max(Id_Locacao) from tb_locacao_radio")).toLongLong());
    insertRental(*db, 12, 1234, QDateTime(QDate(2024, 3, 1), QTime(0, 0, 0)));
    auto monthTotal = [&](const char *from, const char *to) {
        return value(db->open(QStringLiteral("exec proc_Total_locacao_motoqueiro_mes :moto,:DataI ,:dataF"),
                              {{QStringLiteral("moto"), "1234"},
                               {QStringLiteral("DataI"), QString::fromLatin1(from)},
                               {QStringLiteral("dataF"), QString::fromLatin1(to)}}),
                     0, QStringLiteral("total"))
            .toLongLong();
    };
    // Texts are year/day/month, so 2024/01/02 is 1 February and 2024/29/02 is 29 February. Only
    // the rental at 23:59:59 that day is inside.
    EXPECT_EQ(monthTotal("2024/01/02 00:00:00", "2024/29/02 23:59:59"), 1);
    EXPECT_EQ(monthTotal("2024/01/03 00:00:00", "2024/31/03 23:59:59"), 1);
    // Both ends are inclusive. From 29 February 00:00:00 to 1 March 00:00:00 takes in both
    // rentals.
    EXPECT_EQ(monthTotal("2024/29/02 00:00:00", "2024/01/03 00:00:00"), 2);
    // An end of 23:59:58 leaves out the rental at 23:59:59, so the end is compared to the second.
    EXPECT_EQ(monthTotal("2024/01/02 00:00:00", "2024/29/02 23:59:58"), 0);
    // An empty courier number counts no rentals.
    EXPECT_EQ(value(db->open(QStringLiteral("exec proc_Total_locacao_motoqueiro_mes :moto,:DataI ,:dataF"),
                             {{QStringLiteral("moto"), ""},
                              {QStringLiteral("DataI"), "2024/01/02 00:00:00"},
                              {QStringLiteral("dataF"), "2024/29/02 23:59:59"}}),
                    0, QStringLiteral("total"))
                  .toLongLong(),
              0);
    // With no period, the total counts both rentals of the courier.
    EXPECT_EQ(value(db->open(QStringLiteral("exec proc_Total_locacao_motoqueiro :aMoto"), {{QStringLiteral("aMoto"), "1234"}}),
                    0, QStringLiteral("total"))
                  .toLongLong(),
              2);
    // 2023 had no 29 February; a month of 13 is no month either.
    EXPECT_TRUE(errorOf([&] { monthTotal("2023/29/02 00:00:00", "2023/31/03 23:59:59"); }).contains(QStringLiteral("2023/29/02")));
    // Month 13 gives some error; its wording is not checked.
    EXPECT_FALSE(errorOf([&] { monthTotal("2024/01/13 00:00:00", "2024/31/03 23:59:59"); }).isEmpty());
}

TEST_P(RadioProceduresTest, ShiftListsAndAbsentCouriers)
{
    // Courier 2002 is on the night shift but left yesterday, so no night list includes it.
    addCourier(*db, 2002, QStringLiteral("NOTURNO SAIU"), 2, 1, 50);
    setLeft(*db, 2002, QDateTime::currentDateTime().addDays(-1));
    addCourier(*db, 2003, QStringLiteral("NOTURNO DOIS"), 2, 1, 50);
    auto shift = [&](const QString &name) {
        QList<qint64> m;
        const RowSet r = db->open(QStringLiteral("PRS_MOTOQUEIRO_TURNO :Turno"), {{QStringLiteral("Turno"), name}});
        for (int i = 0; i < r.rows.size(); ++i)
            m << value(r, i, QStringLiteral("NR_MATRICULA")).toLongLong();
        return m;
    };
    // The shift name is matched ignoring case and trailing spaces, but whole. "NOIT" finds nobody,
    // and the TURNO column comes back without the trailing space.
    EXPECT_EQ(shift(QStringLiteral("NOITE ")), (QList<qint64>{2001, 2003}));
    EXPECT_EQ(shift(QStringLiteral("noite")), (QList<qint64>{2001, 2003}));
    EXPECT_EQ(shift(QStringLiteral("DIA")), (QList<qint64>{1234}));
    EXPECT_TRUE(shift(QStringLiteral("NOIT")).isEmpty());
    EXPECT_EQ(value(db->open(QStringLiteral("PRS_MOTOQUEIRO_TURNO :Turno"), {{QStringLiteral("Turno"), "NOITE "}}), 0,
                    QStringLiteral("TURNO"))
                  .toString(),
              QStringLiteral("NOITE"));

    // 2001 now holds a radio, so of the night couriers only 2003 is absent. Shift 0 covers both
    // shifts, and the unused code 5 gives nobody.
    rent(*db, 12, 2001, 6);
    auto absent = [&](int code) {
        QList<qint64> m;
        const RowSet r = db->open(QStringLiteral("exec PRC_MOTOQUEIRO_AUSENTE :turno"), {{QStringLiteral("turno"), code}});
        for (int i = 0; i < r.rows.size(); ++i)
            m << value(r, i, QStringLiteral("Nr_Matricula")).toLongLong();
        return m;
    };
    EXPECT_EQ(absent(2), (QList<qint64>{2003}));
    EXPECT_EQ(absent(1), (QList<qint64>{1234}));
    EXPECT_EQ(absent(0), (QList<qint64>{1234, 2003}));
    EXPECT_TRUE(absent(5).isEmpty());
}

TEST_P(RadioProceduresTest, PartnersAreFoundByTheBeginningOfTheirRegistrationNumber)
{
    // Radio 14 has an empty night partner, so it can never match a night search.
    db->exec(QStringLiteral("insert into tb_Radio_Parceiro (radio, ParceiroDia, Parceironoite) values "
                            "('12', '1234', '2001'), ('13', '1299', '2002'), ('14', '3000', '')"));
    auto radios = [&](const char *procedure, const char *param, const char *typed) {
        QStringList r;
        const RowSet rs = db->open(QStringLiteral("%1 :%2").arg(QLatin1String(procedure), QLatin1String(param)),
                                   {{QString::fromLatin1(param), QString::fromLatin1(typed)}});
        for (int i = 0; i < rs.rows.size(); ++i)
            r << value(rs, i, QStringLiteral("radio")).toString();
        return r;
    };
    // Partners match by the start of the number. "12" finds 1234 (radio 12) and 1299 (radio 13),
    // while "1234" finds only radio 12.
    EXPECT_EQ(radios("proc_radioDia", "pDia", "12"), (QStringList{"12", "13"}));
    EXPECT_EQ(radios("proc_radioDia", "pDia", "1234"), (QStringList{"12"}));
    EXPECT_EQ(radios("proc_radioNoite", "pNoite", "2002"), (QStringList{"13"}));
    // 1234 is only a day partner, so the night search for it is empty.
    EXPECT_TRUE(radios("proc_radioNoite", "pNoite", "1234").isEmpty());
}

TEST_P(RadioProceduresTest, ReportsOfRentalsByShiftReceiptsAndDepartures)
{
    const QDateTime now = QDateTime::currentDateTime();
    // Rental a has fee 10 and a rental payment of 5, then a posted 5. Rental b has fee 6 and a
    // posted 40. Courier 5001 rents with fee 10 against a limit of 5 and pays nothing.
    const qint64 a = rent(*db, 12, 1234, 10, 5);
    pay(*db, 1234, a, 5);
    const qint64 b = rent(*db, 13, 2001, 6);
    pay(*db, 2001, b, 40);
    addCourier(*db, 5001, QStringLiteral("DEVEDOR"), 1, 1, 5);
    addRadio(*db, 15, QStringLiteral("SN-015"));
    rent(*db, 15, 5001, 10);
    const QString from = ydm(now.addDays(-1));
    const QString to = ydm(now.addDays(1));

    const RowSet byShift = db->open(QStringLiteral("exec PRS_LOCACAO_TURNO :dataInicio ,:datafim "),
                                    {{QStringLiteral("dataInicio"), from}, {QStringLiteral("datafim"), to}});
    // Five rows in all; only the first three are checked. The day shift has rentals a and 5001's:
    // 2 rentals, fees 10 + 10 = 20, payments 5. The night shift has rental b.
    ASSERT_EQ(byShift.rows.size(), 5);
    EXPECT_EQ(value(byShift, 0, QStringLiteral("TURNO")).toString(), QStringLiteral("DIA"));
    EXPECT_EQ(value(byShift, 0, QStringLiteral("LOCACOES")).toLongLong(), 2);
    EXPECT_DOUBLE_EQ(value(byShift, 0, QStringLiteral("VL_LOCACAO")).toDouble(), 20.0);
    EXPECT_DOUBLE_EQ(value(byShift, 0, QStringLiteral("VL_PAGAMENTO")).toDouble(), 5.0);
    EXPECT_EQ(value(byShift, 1, QStringLiteral("LOCACOES")).toLongLong(), 1);
    EXPECT_EQ(value(byShift, 2, QStringLiteral("LOCACOES")).toLongLong(), 0);

    const RowSet receipts = db->open(QStringLiteral("Prc_Extrato_Motoqueiro :dataInicio ,:datafim "),
                                     {{QStringLiteral("dataInicio"), from}, {QStringLiteral("datafim"), to}});
    ASSERT_EQ(receipts.rows.size(), 3);
    const QStringList situations{value(receipts, 0, QStringLiteral("Situacao")).toString(),
                                 value(receipts, 1, QStringLiteral("Situacao")).toString(),
                                 value(receipts, 2, QStringLiteral("Situacao")).toString()};
    // Balances are 1234: -10 + 5 = -5 within 50; 2001: -6 + 40 = 34; 5001: -10 past its limit of
    // 5. The three rows show them in that order.
    EXPECT_EQ(situations, (QStringList{"EM DÉBITO", "EM DIA", "LIMITE ESTOURADO"}));
    EXPECT_DOUBLE_EQ(value(receipts, 1, QStringLiteral("Recebimentos")).toDouble(), 40.0);

    // Only 5001's departure falls in the period. The row carries its reason and its balance of -10
    // at leaving.
    setLeft(*db, 5001, now.addSecs(-30), QStringLiteral("MUDOU DE CIDADE"));
    const RowSet left = db->open(QStringLiteral("proc_saida_motoqueiro :datainicio ,:Datafim "),
                                 {{QStringLiteral("datainicio"), from}, {QStringLiteral("Datafim"), to}});
    ASSERT_EQ(left.rows.size(), 1);
    EXPECT_EQ(value(left, 0, QStringLiteral("Nr_Matricula")).toLongLong(), 5001);
    EXPECT_EQ(value(left, 0, QStringLiteral("Ds_Saida")).toString(), QStringLiteral("MUDOU DE CIDADE"));
    EXPECT_DOUBLE_EQ(value(left, 0, QStringLiteral("Vl_Saldo")).toDouble(), -10.0);
}

// Every test above runs once for each backend.
RV_BOTH_BACKENDS(RadioProceduresTest);
