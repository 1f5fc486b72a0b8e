// The demo data on both backends: its size, street names as a city has them,
// a route at real fares for every pair of neighbourhoods, the rules of radios,
// rentals, courier accounts and the cash book, orders consistent with their
// clients and routes, the views answering on it, the same rows on both
// backends, and a load that refuses (or fails) leaving the database as it was.
#include "data/Errors.h"
#include "db/AdminTool.h"
#include "db/DemoData.h"
#include "tests/support/ContractDatabase.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace rv;
using rv::test::ContractDatabase;

namespace {

const QDate LoadDate(2024, 3, 15);

// One loaded database per backend, shared by the tests of the suite.
class DemoDataTest : public ::testing::TestWithParam<Backend> {
protected:
    static std::map<Backend, std::unique_ptr<ContractDatabase>> &loaded()
    {
        static std::map<Backend, std::unique_ptr<ContractDatabase>> dbs;
        return dbs;
    }

    static ContractDatabase &demo(Backend backend)
    {
        auto &slot = loaded()[backend];
        if (!slot) {
            slot = std::make_unique<ContractDatabase>(backend);
            db::loadDemoData(slot->connection(), db::DemoScale::Demo, LoadDate);
        }
        return *slot;
    }

    void SetUp() override
    {
        RV_REQUIRE_BACKEND(GetParam());
        db = &demo(GetParam());
    }

    qint64 count(const QString &sql) { return db->scalar(sql).toLongLong(); }

    // Figures that change with any row of the main tables.
    static QStringList digest(ContractDatabase &d)
    {
        const char *const queries[] = {
            "select count(*), sum(telefone % 9973), sum(VALOR), sum(ID_MOTOQUEIRO), sum(length(solicitante)), "
            "sum(id_trajeto), sum(length(coalesce(OBS, ''))) from pedido",
            "select min(datacad), max(datacad) from pedido",
            "select count(*), sum(TELEFONE % 9973), sum(length(NOME)), sum(ID_LOGRADOURO), sum(length(coalesce(COMPLEMENTO, ''))), "
            "sum(ID_CATEGORIA) from cliente",
            "select count(*), sum(length(NOME_LOGRADOURO)), sum(length(coalesce(ANTIGA, ''))), sum(length(LOGRADOURO)), "
            "sum(length(coalesce(REFERENCIA, ''))) from logradouro",
            "select count(*), sum(length(ANTIGA)), sum(length(NOME)) from RUA_ANTIGA",
            "select count(*), sum(id_categoria_Valor), sum(length(trajeto)) from trajeto2009",
            "select count(*), sum(valorDia), sum(ValorNoite), sum(length(TRAJETO)) from trajeto",
            "select count(*), sum(Cd_Radio), sum(Nr_Matricula), sum(Vl_Pagamento), sum(coalesce(Vl_Pagamento_Devolucao, 0)) "
            "from tb_locacao_radio",
            "select min(Dt_Locacao), max(Dt_Locacao) from tb_locacao_radio",
            "select count(*), sum(vl_movimento), sum(nr_matricula * id_tipo_movimento) from tb_motoqueiro_movimento",
            "select count(*), sum(vl_lancamento), sum(id_tipo_lancamento * id_usuario) from tb_movimento_caixa",
            "select count(*), sum(length(Nm_Motoqueiro)), sum(length(Nr_CPF)), sum(Id_Veiculomodelo) from tb_motoqueiro",
        };
        QStringList out;
        for (const char *q : queries) {
            const RowSet rows = d.connection().serverQuery(QString::fromUtf8(q), {});
            QStringList values;
            for (const QVariant &v : rows.rows.value(0)) {
                // Numbers and times alike, whatever type the backend returns them in.
                const QDateTime t =
                    v.typeId() == QMetaType::QDateTime
                        ? v.toDateTime()
                        : QDateTime::fromString(v.toString().replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODate);
                values << (t.isValid() ? t.toString(Qt::ISODate) : QString::number(v.toDouble(), 'f', 2));
            }
            out << values.join(QLatin1Char(' '));
        }
        return out;
    }

    ContractDatabase *db = nullptr;
    friend class DemoCleanup;
};

// The shared databases go when the tests end (the PostgreSQL schemas with them).
class DemoCleanup : public ::testing::Environment {
public:
    void TearDown() override { DemoDataTest::loaded().clear(); }
};
[[maybe_unused]] ::testing::Environment *const Cleanup = ::testing::AddGlobalTestEnvironment(new DemoCleanup);

} // namespace

TEST_P(DemoDataTest, ItHasTheSizeOfADemo)
{
    const db::DemoSize size = db::DemoSize::of(db::DemoScale::Demo);
    EXPECT_EQ(count("select count(*) from bairro"), size.neighbourhoods + 1);
    EXPECT_EQ(count("select count(distinct PONTO) from bairro where ID_BAIRRO > 1"), 30);
    EXPECT_EQ(count("select count(*) from logradouro"), size.neighbourhoods * size.streetsPerNeighbourhood);
    EXPECT_GT(count("select count(*) from logradouro where ANTIGA is not null"), 1000);
    EXPECT_GT(count("select count(*) from RUA_ANTIGA"), 1000);
    EXPECT_EQ(count("select count(*) from cliente"), size.clients);
    EXPECT_EQ(count("select count(*) from pedido"), size.orders);
    EXPECT_EQ(count("select count(*) from tb_motoqueiro"), 80);
    EXPECT_EQ(count("select count(*) from tb_motoqueiro where Dt_Saida is null"), 72);
    EXPECT_EQ(count("select count(distinct Cd_Turno) from tb_motoqueiro"), 5);
    EXPECT_EQ(count("select count(*) from trajeto2009"), size.neighbourhoods * size.routesPerNeighbourhood + 1);
    // The printed route table has rows for the routes from CENTRO, as the route table lists them.
    EXPECT_GT(count("select count(*) from trajeto where trajeto like 'CENTRO/%'"), 0);
    EXPECT_GT(count("select count(*) from categoria_valor where valorNoite > valorDia"), 5);
    EXPECT_GE(count("select count(*) from tb_locacao_radio where Dt_Devolucao is null"), 20);
    EXPECT_EQ(count("select count(*) from tb_funcionario"), 5);
    EXPECT_GT(count("select count(*) from tb_movimento_caixa where id_tipo_lancamento = 4 and id_funcionario is not null"), 0);
    EXPECT_EQ(count("select count(*) from usuario"), 5);
    EXPECT_EQ(count("select count(*) from usuario where usuario = 'GERENTE' and senha = 'GERENTE' and acesso = '3'"), 1);
    const RowSet last = db->connection().serverQuery(QStringLiteral("select min(datacad), max(datacad) from pedido"), {},
                                                     {FieldKind::DateTime, FieldKind::DateTime});
    EXPECT_EQ(last.rows[0][0].toDateTime(), QDateTime(LoadDate.addDays(-size.days), QTime(0, 0)));
    EXPECT_EQ(last.rows[0][1].toDateTime().date(), LoadDate.addDays(-1)) << "the months before the load date";
}

TEST_P(DemoDataTest, StreetNamesAreMostlyDistinctAndRepeatInAtMostThreeNeighbourhoods)
{
    const qint64 streets = count("select count(*) from logradouro");
    EXPECT_GT(count("select count(distinct NOME_LOGRADOURO) from logradouro") * 10, streets * 8) << "mostly distinct";
    const QString spread = QStringLiteral("(select NOME_LOGRADOURO, count(distinct ID_BAIRRO) as n from logradouro "
                                          "group by NOME_LOGRADOURO) x");
    EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where n > 3").arg(spread)), 0);
    EXPECT_GT(count(QStringLiteral("select count(*) from %1 where n = 2").arg(spread)), 20);
    EXPECT_GT(count(QStringLiteral("select count(*) from %1 where n = 3").arg(spread)), 10);
    // Never twice in a neighbourhood; a repeated name is another kind of street (a RUA and a TRAVESSA).
    EXPECT_EQ(count("select count(*) from (select 1 from logradouro group by ID_BAIRRO, NOME_LOGRADOURO "
                    "having count(*) > 1) x"),
              0);
    EXPECT_EQ(count("select count(*) from (select 1 from logradouro group by LOGRADOURO, NOME_LOGRADOURO "
                    "having count(*) > 1) x"),
              0);
    // The old numbering did not repeat itself within a neighbourhood, and the
    // register of old names names the streets of its neighbourhood as they are now.
    EXPECT_EQ(count("select count(*) from (select 1 from logradouro where ANTIGA is not null "
                    "group by ID_BAIRRO, ANTIGA having count(*) > 1) x"),
              0);
    EXPECT_EQ(count("select count(*) from RUA_ANTIGA r where not exists (select 1 from logradouro l where "
                    "l.BAIRRO_INICIO = r.BAIRRO and l.LOGRADOURO || ' ' || l.NOME_LOGRADOURO = r.NOME)"),
              0);
    EXPECT_EQ(count("select count(*) from logradouro l where l.ANTIGA is not null and not exists (select 1 from "
                    "RUA_ANTIGA r where r.ANTIGA = l.ANTIGA and r.BAIRRO = l.BAIRRO_INICIO)"),
              0);
}

TEST_P(DemoDataTest, EveryPairOfNeighbourhoodsHasARouteAtFaresByDistance)
{
    // "DEPARTURE/DESTINATION", as the order panel proposes it, for every pair
    // (a neighbourhood to itself too), once, in a category with fares.
    EXPECT_EQ(count("select count(*) from bairro a join bairro b on b.ID_BAIRRO > 1 where a.ID_BAIRRO > 1 and not "
                    "exists (select 1 from trajeto2009 t join categoria_valor v on v.id_categoria_valor = "
                    "t.id_categoria_Valor where t.trajeto = a.BAIRRO || '/' || b.BAIRRO and v.valorDia > 0 "
                    "and coalesce(v.valorNoite, v.valorDia) > 0)"),
              0);
    EXPECT_EQ(count("select count(*) - count(distinct trajeto) from trajeto2009"), 0);
    // Near is cheaper than far: a neighbourhood to itself is the cheapest of its
    // routes, any route to another city dearer than any within a neighbourhood.
    const QString fares = QStringLiteral(
        "(select a.ID_BAIRRO as de, b.ID_BAIRRO as para, v.valorDia as dia, ca.cidade as cidade_de, "
        "cb.cidade as cidade_para from bairro a join bairro b on b.ID_BAIRRO > 1 "
        "join (select ID_BAIRRO, min(id_cidade) as cidade from logradouro group by ID_BAIRRO) ca on ca.ID_BAIRRO = a.ID_BAIRRO "
        "join (select ID_BAIRRO, min(id_cidade) as cidade from logradouro group by ID_BAIRRO) cb on cb.ID_BAIRRO = b.ID_BAIRRO "
        "join trajeto2009 t on t.trajeto = a.BAIRRO || '/' || b.BAIRRO "
        "join categoria_valor v on v.id_categoria_valor = t.id_categoria_Valor)");
    EXPECT_EQ(count(QStringLiteral("select count(*) from (select de, min(dia) as menor from %1 f group by de) x "
                                   "join %1 s on s.de = x.de and s.para = x.de where x.menor < s.dia")
                        .arg(fares)),
              0);
    EXPECT_GT(db->scalar(QStringLiteral("select min(dia) from %1 f where cidade_de <> cidade_para").arg(fares)).toDouble(),
              db->scalar(QStringLiteral("select max(dia) from %1 f where de = para").arg(fares)).toDouble());
    EXPECT_GE(count("select count(distinct id_categoria_Valor) from trajeto2009 where id_trajeto > 1"), 6)
        << "fares from the cheapest to the dearest";
}

TEST_P(DemoDataTest, RadiosAndRentalsFollowTheRules)
{
    // A courier holds at most one radio, a radio is in at most one open rental.
    EXPECT_EQ(count("select count(*) from (select Nr_Matricula from tb_locacao_radio where Dt_Devolucao is null "
                    "group by Nr_Matricula having count(*) > 1) x"),
              0);
    EXPECT_EQ(count("select count(*) from (select Cd_Radio from tb_locacao_radio where Dt_Devolucao is null "
                    "group by Cd_Radio having count(*) > 1) x"),
              0);
    // States: rented while open, returned after; the radios follow their rentals.
    EXPECT_EQ(count("select count(*) from tb_locacao_radio where (Dt_Devolucao is null) <> (Id_Status_Radio = 2)"), 0);
    EXPECT_EQ(count("select count(*) from tb_locacao_radio where Dt_Devolucao <= Dt_Locacao"), 0);
    EXPECT_EQ(count("select count(*) from tb_radio r where (r.Id_Status_Radio = 2) <> exists (select 1 from "
                    "tb_locacao_radio l where l.Cd_Radio = r.Cd_Radio and l.Dt_Devolucao is null)"),
              0);
    EXPECT_GT(count("select count(*) from tb_radio where Id_Status_Radio in (1, 5)"), 10) << "free radios to rent";
    // No two rentals of a radio at the same time.
    EXPECT_EQ(count("select count(*) from tb_locacao_radio a join tb_locacao_radio b on b.Cd_Radio = a.Cd_Radio "
                    "and b.Id_Locacao <> a.Id_Locacao and b.Dt_Locacao >= a.Dt_Locacao "
                    "and (a.Dt_Devolucao is null or b.Dt_Locacao < a.Dt_Devolucao)"),
              0);
    // Nobody rents after leaving; every partner is a courier; the fee is the courier's category.
    EXPECT_EQ(count("select count(*) from tb_locacao_radio l join tb_motoqueiro m on m.Nr_Matricula = l.Nr_Matricula "
                    "where m.Dt_Saida is not null and l.Dt_Locacao >= m.Dt_Saida"),
              0);
    EXPECT_GT(count("select count(*) from tb_locacao_radio l join tb_motoqueiro m on m.Nr_Matricula = l.Nr_Matricula "
                    "where m.Dt_Saida is not null"),
              0);
    EXPECT_EQ(count("select count(*) from tb_Radio_Parceiro p where not exists (select 1 from tb_motoqueiro m where "
                    "m.Dt_Saida is null and (m.Nr_Matricula = CAST(p.ParceiroDia AS INTEGER) or "
                    "m.Nr_Matricula = CAST(p.Parceironoite AS INTEGER)))"),
              0);
    EXPECT_EQ(count("select count(*) from tb_locacao_radio l join tb_categoria_motoqueiro c on c.Id_Categoria = "
                    "l.Id_Categoria where l.Vl_Locacao <> c.Vl_Categoria"),
              0);
}

TEST_P(DemoDataTest, CourierAccountsAndTheCashBookAgree)
{
    // Every rental fee is one debit of the courier's account.
    EXPECT_EQ(count("select count(*) from tb_locacao_radio l left join (select id_locacao, count(*) as n, "
                    "sum(vl_movimento) as v, min(nr_matricula) as m from tb_motoqueiro_movimento where NOT fl_credito "
                    "and id_tipo_movimento = 2 group by id_locacao) d on d.id_locacao = l.Id_Locacao "
                    "where l.Vl_Locacao > 0 and (d.n is null or d.n <> 1 or d.v <> l.Vl_Locacao or d.m <> l.Nr_Matricula)"),
              0);
    // Every payment is a credit of the rental, whole amounts from 0 to 99.
    EXPECT_EQ(count("select count(*) from tb_locacao_radio l left join (select id_locacao, sum(vl_movimento) as v "
                    "from tb_motoqueiro_movimento where fl_credito and id_tipo_movimento = 1 group by id_locacao) c "
                    "on c.id_locacao = l.Id_Locacao "
                    "where l.Vl_Pagamento + coalesce(l.Vl_Pagamento_Devolucao, 0) <> coalesce(c.v, 0)"),
              0);
    EXPECT_EQ(count("select count(*) from tb_motoqueiro_movimento where fl_credito and (vl_movimento <> "
                    "round(vl_movimento) or vl_movimento < 0 or vl_movimento > 99)"),
              0);
    // ... and each credit has its cash entry: radio payments kind 1, loose receipts kind 3.
    for (int kind : {1, 3}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(count(QStringLiteral("select count(*) from tb_motoqueiro m where (select coalesce(sum(vl_movimento), 0) "
                                       "from tb_motoqueiro_movimento v where v.nr_matricula = m.Nr_Matricula and "
                                       "v.fl_credito and v.id_tipo_movimento = %1) <> (select "
                                       "coalesce(sum(vl_lancamento), 0) from tb_movimento_caixa c where c.nr_matricula = "
                                       "m.Nr_Matricula and c.id_tipo_lancamento = %1 and c.id_caixa = 15)")
                            .arg(kind)),
                  0);
        EXPECT_GT(count(QStringLiteral("select count(*) from tb_movimento_caixa where id_tipo_lancamento = %1").arg(kind)), 0);
    }
    // Balance = credits - debits: nobody owes beyond the debit limit, some owe now.
    const QString balance = QStringLiteral(
        "(select coalesce(sum(case when v.fl_credito then v.vl_movimento else -v.vl_movimento end), 0) "
        "from tb_motoqueiro_movimento v where v.nr_matricula = m.Nr_Matricula)");
    EXPECT_EQ(count(QStringLiteral("select count(*) from tb_motoqueiro m where %1 < -m.Vl_Limite_Debito").arg(balance)), 0);
    EXPECT_GT(count(QStringLiteral("select count(*) from tb_motoqueiro m where %1 < 0").arg(balance)), 0);
    // Entries come in the order of their times.
    EXPECT_EQ(count("select count(*) from tb_movimento_caixa a join tb_movimento_caixa b on b.id_movimento_caixa = "
                    "a.id_movimento_caixa + 1 where b.dt_lancamento < a.dt_lancamento"),
              0);
}

// The attendants type four digits for a courier (the rental and cash screens
// look him up from the fourth): every courier has four, and every row that
// names a courier names one of them.
TEST_P(DemoDataTest, CouriersHaveFourDigitNumbersAndEveryRowNamesOne)
{
    EXPECT_EQ(count("select count(*) from tb_motoqueiro where Nr_Matricula between 1000 and 9999"), 80);
    // table, the courier it names (of the row x), the rows that name one
    const char *const references[][3] = {
        {"tb_locacao_radio", "x.Nr_Matricula", "1 = 1"},
        {"tb_motoqueiro_movimento", "x.nr_matricula", "1 = 1"},
        {"tb_movimento_caixa", "x.nr_matricula", "nr_matricula is not null"},
        {"pedido", "x.ID_MOTOQUEIRO", "ID_MOTOQUEIRO <> 0"},
        {"tb_Radio_Parceiro", "CAST(x.ParceiroDia AS INTEGER)", "1 = 1"},
        {"tb_Radio_Parceiro", "CAST(x.Parceironoite AS INTEGER)", "1 = 1"},
    };
    for (const auto &[table, courier, naming] : references) {
        SCOPED_TRACE(std::string(table) + " " + courier);
        EXPECT_GT(count(QStringLiteral("select count(*) from %1 where %2").arg(QLatin1String(table), QLatin1String(naming))),
                  0);
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1 x where %2 and not exists (select 1 from tb_motoqueiro m "
                                       "where m.Nr_Matricula = %3)")
                            .arg(QLatin1String(table), QLatin1String(naming), QLatin1String(courier))),
                  0);
    }
    // The partners are written as the attendant types them, four digits.
    EXPECT_EQ(count("select count(*) from tb_Radio_Parceiro where length(trim(ParceiroDia)) <> 4 "
                    "or length(trim(Parceironoite)) <> 4"),
              0);
    // The orders' views give the courier as his four characters.
    EXPECT_EQ(count("select count(*) from VW_Consulta_Pedido where ID_MOTOQUEIRO <> '0' and length(ID_MOTOQUEIRO) <> 4"),
              0);
    // The rental screen finds a working courier by the four digits typed.
    const RowSet courier = db->open(
        QStringLiteral("select * from VW_CAD_MOTOQUEIRO where matricula= :pMATRICULA and dt_saida is null "),
        {{QStringLiteral("pMATRICULA"), QStringLiteral("1001")}});
    ASSERT_EQ(courier.rows.size(), 1);
    EXPECT_EQ(fieldOf(courier, 0, QStringLiteral("MATRICULA")).asInteger(), 1001);
}

TEST_P(DemoDataTest, OrdersAreTheirClientsCallsAtTheFaresOfTheirRoutes)
{
    EXPECT_EQ(count("select count(*) from pedido p left join cliente c on c.TELEFONE = p.telefone "
                    "where c.TELEFONE is null or c.ID_BAIRRO <> p.id_bairro or c.ID_LOGRADOURO <> p.id_logradouro"),
              0);
    EXPECT_EQ(count("select count(*) from cliente c join logradouro l on l.ID_LOGRADOURO = c.ID_LOGRADOURO "
                    "where l.ID_BAIRRO <> c.ID_BAIRRO or l.id_cidade <> c.ID_CIDADE"),
              0);
    // The route is "ORIGIN/DESTINATION" and the fare that of its category by the time of day.
    EXPECT_EQ(count("select count(*) from pedido p join trajeto2009 t on t.id_trajeto = p.id_trajeto "
                    "join bairro o on o.ID_BAIRRO = p.id_bairro join bairro d on d.ID_BAIRRO = p.id_destino "
                    "where t.trajeto <> o.BAIRRO || '/' || d.BAIRRO"),
              0);
    EXPECT_EQ(count("select count(*) from pedido p join trajeto2009 t on t.id_trajeto = p.id_trajeto "
                    "join categoria_valor v on v.id_categoria_valor = t.id_categoria_Valor "
                    "where p.VALOR <> v.valorDia and p.VALOR <> coalesce(v.valorNoite, v.valorDia)"),
              0);
    // Calls go all over the city: to busy destinations, within the client's own
    // neighbourhood, near and far; never on the route nor at the fare of "NÃO INFORMADO".
    EXPECT_EQ(count("select count(*) from pedido where id_trajeto = 1 or VALOR <= 0"), 0);
    EXPECT_GT(count("select count(*) from (select distinct id_bairro, id_destino from pedido) x"), 6000);
    EXPECT_GT(count("select count(*) from pedido where id_destino = id_bairro"), 1000);
    EXPECT_GT(count("select count(*) from pedido p join bairro b on b.ID_BAIRRO = p.id_destino "
                    "where b.BAIRRO = 'AEROPORTO'"),
              1000);
    EXPECT_EQ(count("select count(*) from pedido p where p.ID_MOTOQUEIRO <> 0 and not exists (select 1 from "
                    "tb_motoqueiro m where m.Nr_Matricula = p.ID_MOTOQUEIRO)"),
              0);
    // Keys grow with time; some clients call far more than others.
    EXPECT_EQ(count("select count(*) from pedido a join pedido b on b.id_pedido = a.id_pedido + 1 "
                    "where b.datacad < a.datacad"),
              0);
    EXPECT_GT(count("select max(n) from (select count(*) as n from pedido group by telefone) x"), 40);
    EXPECT_EQ(count("select count(*) from cliente c where c.DATACAD >= (select min(datacad) from pedido)"), 0);
}

TEST_P(DemoDataTest, TheViewsAndTheCallerLookupAnswerOnIt)
{
    for (const db::ContractFinding &f : db::checkContract(db->connection()))
        EXPECT_FALSE(f.problem) << f.object.toStdString() << ": " << f.text.toStdString();
    const qint64 telephone = db->scalar("select telefone from pedido group by telefone order by count(*) desc, telefone "
                                        "limit 1")
                                 .toLongLong();
    const RowSet caller = db->open(QStringLiteral("select * from VW_CONSULTA_CLIENTE_TEL where fone= :Pfone"),
                                   {{QStringLiteral("Pfone"), QString::number(telephone)}});
    ASSERT_EQ(caller.rows.size(), 1);
    EXPECT_EQ(fieldOf(caller, 0, QStringLiteral("CHAMADAS")).asInteger(),
              count(QStringLiteral("select count(*) from pedido where telefone = %1").arg(telephone)));
    EXPECT_FALSE(fieldOf(caller, 0, QStringLiteral("PONTO")).isNull());
}

TEST_P(DemoDataTest, ALoadIntoADatabaseWithDataIsRefusedAndAFailedOneLeavesNothing)
{
    const qint64 orders = count("select count(*) from pedido");
    try {
        db::loadDemoData(db->connection(), db::DemoScale::Demo, LoadDate);
        FAIL() << "loaded twice";
    } catch (const DatabaseError &) {
        FAIL() << "refused by the database instead of a clear message";
    } catch (const Error &e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("já tem dados"))) << e.text().toStdString();
    }
    EXPECT_EQ(count("select count(*) from pedido"), orders);

    // A user of the demo's keys already there: the load fails half-way and leaves nothing.
    ContractDatabase fresh(GetParam());
    fresh.exec("insert into usuario (id_usuario, usuario, senha, acesso) values (3, 'OUTRO', 'X', '2')");
    EXPECT_THROW(db::loadDemoData(fresh.connection(), db::DemoScale::Demo, LoadDate), DatabaseError);
    EXPECT_EQ(fresh.scalar("select count(*) from cidade").toInt(), 0);
    EXPECT_EQ(fresh.scalar("select count(*) from logradouro").toInt(), 0);
    EXPECT_EQ(fresh.scalar("select count(*) from usuario").toInt(), 3);
}

RV_BOTH_BACKENDS(DemoDataTest);

// The figures of the loaded data are the same on both backends (and so from one
// load to the next: nothing depends on the clock but the load date).
TEST(DemoDataBothBackendsTest, TheSameRowsOnSQLiteAndPostgreSQL)
{
    RV_REQUIRE_BACKEND(Backend::PostgreSQL);
    struct Access : DemoDataTest {
        static QStringList of(Backend b) { return digest(demo(b)); }
        void TestBody() override {}
    };
    const QStringList sqlite = Access::of(Backend::SQLite);
    const QStringList postgres = Access::of(Backend::PostgreSQL);
    ASSERT_EQ(sqlite.size(), postgres.size());
    for (int i = 0; i < sqlite.size(); ++i)
        EXPECT_EQ(sqlite[i].toStdString(), postgres[i].toStdString());
}
