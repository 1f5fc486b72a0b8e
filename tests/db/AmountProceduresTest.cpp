// Amounts through the procedures on both backends, to the cent: the courier's
// balance against the debit limit, the next limit, the cash book's running
// balance and yearly goals, and arguments that are no amounts.
#include "data/Errors.h"
#include "data/Query.h"
#include "db/Contract.h"
#include "tests/support/ContractDatabase.h"
#include "tests/support/CourierFixture.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

using namespace rv;
using namespace rv::test;

namespace {

// A fresh ContractDatabase is built for each test on each backend. The helpers post account
// movements the way the screens do and read back the balance and the situation. The money helper
// insists that every amount comes back as a Money value.
class AmountProceduresTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        RV_REQUIRE_BACKEND(GetParam());
        // db is an optional so it is built only after the backend requirement has been checked.
        db.emplace(GetParam());
    }

    // A movement on the courier's account as the screens post it, the amount a currency value.
    RowSet post(qint64 matricula, bool credit, Money amount)
    {
        // The amount is bound with setAsCurrency. A credit sends tipocredito 1 and tipomovimento
        // 1, a debit sends 0 and 2; the rental id is 0 and the user is 1. The rows returned carry
        // the new Vl_Saldo, which the first test reads.
        Query q(db->connection());
        q.setText(QStringLiteral("exec pri_motoqueiro_movimento :aMatricula,:aidlocacao,:atipocredito,:aPagamento,"
                                 ":atipomovimento,:aUsuario"));
        q.paramByName(QStringLiteral("aMatricula")).setAsInteger(matricula);
        q.paramByName(QStringLiteral("aidlocacao")).setAsInteger(0);
        q.paramByName(QStringLiteral("atipocredito")).setAsInteger(credit ? 1 : 0);
        q.paramByName(QStringLiteral("aPagamento")).setAsCurrency(amount);
        q.paramByName(QStringLiteral("atipomovimento")).setAsInteger(credit ? 1 : 2);
        q.paramByName(QStringLiteral("aUsuario")).setAsInteger(1);
        q.open();
        return q.rows();
    }

    Money balance(qint64 matricula)
    {
        // The matricula is bound as text, and Vl_Saldo of the first row is the balance.
        const RowSet r = db->open(QStringLiteral("PRC_SALDO_MOTOQUEIRO :aSaldo"),
                                  {{QStringLiteral("aSaldo"), QString::number(matricula)}});
        return money(value(r, 0, QStringLiteral("Vl_Saldo")));
    }

    QString situation(qint64 matricula)
    {
        // The statement window runs from yesterday to tomorrow, so movements posted just now fall
        // inside it. The rows are scanned for this matricula, and an empty string comes back if it
        // is absent.
        const QDateTime now = QDateTime::currentDateTime();
        const RowSet r = db->open(QStringLiteral("Prc_Extrato_Motoqueiro :dataInicio ,:datafim "),
                                  {{QStringLiteral("dataInicio"), ydm(now.addDays(-1))},
                                   {QStringLiteral("datafim"), ydm(now.addDays(1))}});
        for (int i = 0; i < r.rows.size(); ++i)
            if (value(r, i, QStringLiteral("nr_matricula")).toLongLong() == matricula)
                return value(r, i, QStringLiteral("Situacao")).toString();
        return {};
    }

    // A value of a result that must be an amount.
    static Money money(const QVariant &v)
    {
        // EXPECT rather than ASSERT: a value of another type is reported by its type name, and the
        // test goes on with whatever value<Money> yields.
        EXPECT_TRUE(isMoney(v)) << v.typeName();
        return v.value<Money>();
    }

    // cents(30) is 0,30, so expectations are written in exact cents.
    static Money cents(qint64 c) { return Money::fromCents(c); }

    std::optional<ContractDatabase> db;
};

} // namespace

TEST_P(AmountProceduresTest, ADebtEqualToTheDebitLimitIsStillWithinIt)
{
    // The 0.3 is the debit limit this test measures the balance against. A debt of exactly 0,30
    // must still count as within it.
    addCourier(*db, 1234, QStringLiteral("JOSE DA SILVA"), 1, 1, 0.3);
    // In binary fractions these debits add up to a little more than the limit.
    post(1234, true, cents(10));
    // The balance runs +0,10, then 0,00, then -0,10, and after the 0,20 debit -0,30.
    post(1234, false, cents(10));
    post(1234, false, cents(10));
    const RowSet last = post(1234, false, cents(20));
    // The balance returned by the posting procedure must agree with the one PRC_SALDO_MOTOQUEIRO
    // reports.
    EXPECT_EQ(money(value(last, 0, QStringLiteral("Vl_Saldo"))), cents(-30));
    EXPECT_EQ(balance(1234), cents(-30));
    EXPECT_EQ(situation(1234), QStringLiteral("EM DÉBITO"));

    // A balance of -0,31 is one cent past the limit, which turns the situation to LIMITE
    // ESTOURADO.
    post(1234, false, cents(1)); // one cent more than the limit
    EXPECT_EQ(balance(1234), cents(-31));
    EXPECT_EQ(situation(1234), QStringLiteral("LIMITE ESTOURADO"));

    // A credit of 0,31 brings the balance back to exactly zero, equal to a default Money.
    post(1234, true, cents(31)); // paid off to the cent
    EXPECT_EQ(balance(1234), Money());
    EXPECT_EQ(situation(1234), QStringLiteral("EM DIA"));
}

TEST_P(AmountProceduresTest, TheNextLimitIsFiveFeesToTheCent)
{
    // Money::parse reads the comma as the decimal separator, so "6,07" is 607 cents.
    db->exec(QStringLiteral("update tb_categoria_motoqueiro set Vl_Categoria = ? where Id_Categoria = 2"),
             {QVariant::fromValue(Money::parse(QStringLiteral("6,07")))});
    addCourier(*db, 2001, QStringLiteral("MARIA SOUZA"), 2, 2, 30.1);
    const RowSet r = db->open(QStringLiteral("exec Proc_atualiza_limite_motoqueiro :aMatricula"),
                              {{QStringLiteral("aMatricula"), 2001}});
    // Five fees of 6,07 make 30,35. The current limit of 30,10 (the 30.1 given to addCourier) is
    // reported too, and the rise is the difference, 0,25.
    EXPECT_EQ(money(value(r, 0, QStringLiteral("Novo_limite"))), cents(3035));
    EXPECT_EQ(money(value(r, 0, QStringLiteral("vl_limite_debito"))), cents(3010));
    EXPECT_EQ(money(value(r, 0, QStringLiteral("vl_atualiza_limite_debito"))), cents(25));
}

TEST_P(AmountProceduresTest, AThirdDecimalRoundsToTheNearestCentAndNaNIsRefused)
{
    addCourier(*db, 1234, QStringLiteral("JOSE DA SILVA"));
    // Amounts sent as text, as a screen may send them: the database's decimal
    // conversion rounds halves away from zero (0.285 is 0.28499999999999998
    // as a binary fraction).
    const auto postText = [&](const QString &amount) {
        return db->open(QStringLiteral("exec pri_motoqueiro_movimento :aMatricula,:aidlocacao,:atipocredito,"
                                       ":aPagamento,:atipomovimento,:aUsuario"),
                        {{QStringLiteral("aMatricula"), 1234},
                         {QStringLiteral("aidlocacao"), 0},
                         {QStringLiteral("atipocredito"), 1},
                         {QStringLiteral("aPagamento"), amount},
                         {QStringLiteral("atipomovimento"), 1},
                         {QStringLiteral("aUsuario"), 1}});
    };
    // Taken as a decimal, 0.285 rounds half away from zero to 0,29.
    postText(QStringLiteral("0.285"));
    EXPECT_EQ(balance(1234), cents(29));
    // 0.0049 rounds to 0,00, so the balance stays 0,29. The movement row is still written, which
    // brings the movement count to 2.
    postText(QStringLiteral("0.0049"));
    EXPECT_EQ(balance(1234), cents(29));
    EXPECT_EQ(db->count(QStringLiteral("tb_motoqueiro_movimento")), 2);

    // Taken before the failing calls, so that the count afterwards shows they wrote no cash entry.
    const qint64 cashEntries = db->count(QStringLiteral("tb_movimento_caixa"));
    for (const QString &bad : {QStringLiteral("nan"), QStringLiteral("inf"), QStringLiteral("-Infinity")}) {
        try {
            // If the call returns instead of throwing, ADD_FAILURE records that the non-number was
            // posted.
            postText(bad);
            ADD_FAILURE() << "posted " << bad.toStdString();
        } catch (const DatabaseError &e) {
            // The message must name the value as sent and the procedure, with the same text on
            // either backend.
            EXPECT_EQ(e.text(), QStringLiteral("Error converting data type varchar to numeric: '%1' (procedure "
                                               "pri_motoqueiro_movimento).")
                                    .arg(bad));
        }
        // The cash entry procedure must refuse the same text as its amount.
        EXPECT_THROW(db->open(QStringLiteral("exec pri_movimento_Caixa :a, :b, :c, :d, :e"),
                              {{QStringLiteral("a"), 15},
                               {QStringLiteral("b"), 3},
                               {QStringLiteral("c"), bad},
                               {QStringLiteral("d"), 1234},
                               {QStringLiteral("e"), 1}}),
                     DatabaseError)
            << bad.toStdString();
    }
    EXPECT_EQ(db->count(QStringLiteral("tb_motoqueiro_movimento")), 2);
    EXPECT_EQ(db->count(QStringLiteral("tb_movimento_caixa")), cashEntries);

    // An amount that rounds to no cent is no cash entry.
    EXPECT_THROW(db->open(QStringLiteral("exec pri_movimento_Caixa :a, :b, :c, :d, :e"),
                          {{QStringLiteral("a"), 15},
                           {QStringLiteral("b"), 3},
                           {QStringLiteral("c"), QStringLiteral("0.004")},
                           {QStringLiteral("d"), 1234},
                           {QStringLiteral("e"), 1}}),
                 DatabaseError);
    EXPECT_EQ(db->count(QStringLiteral("tb_movimento_caixa")), cashEntries);
}

TEST_P(AmountProceduresTest, CashBalancesAndYearlyGoalsAddCentsExactly)
{
    // Inserts straight into the cash book at a chosen time, in book 15 with user 1, parsing the
    // amount from comma text.
    const auto entry = [&](const QDateTime &at, int kind, const char *amount) {
        db->exec(QStringLiteral("insert into tb_movimento_caixa (id_caixa, id_tipo_lancamento, vl_lancamento, "
                                "dt_lancamento, id_usuario) values (15, ?, ?, ?, 1)"),
                 {kind, QVariant::fromValue(Money::parse(QString::fromLatin1(amount))),
                  at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
    };
    // February: 0,10 + 0,20 of income, the goal of March.
    entry(QDateTime(QDate(2020, 2, 10), QTime(9, 0)), 1, "0,1");
    entry(QDateTime(QDate(2020, 2, 11), QTime(9, 0)), 1, "0,2");
    // March: 0,30 of income, exactly the goal; an expense of 0,05.
    entry(QDateTime(QDate(2020, 3, 2), QTime(9, 0)), 1, "0,3");
    // Kind 2 is an expense. It lowers the running balance but is not income.
    entry(QDateTime(QDate(2020, 3, 2), QTime(10, 0)), 2, "0,05");
    // April: one cent short of March.
    entry(QDateTime(QDate(2020, 4, 2), QTime(9, 0)), 3, "0,29");

    const RowSet year = db->open(QStringLiteral("proc_rel_Caixa_Anual :ano"), {{QStringLiteral("ano"), 2020}});
    ASSERT_EQ(year.rows.size(), 12);
    // Row 1 is February: 0,30 of income against an empty January, so the goal is met.
    EXPECT_EQ(money(value(year, 1, QStringLiteral("receita"))), cents(30));
    EXPECT_EQ(value(year, 1, QStringLiteral("Status")).toString(), QStringLiteral("META ATINGIDA"));
    // March's 0,30 equals February's 0,30, and an equal amount counts as the goal reached.
    EXPECT_EQ(money(value(year, 2, QStringLiteral("receita"))), cents(30));
    EXPECT_EQ(value(year, 2, QStringLiteral("Status")).toString(), QStringLiteral("META ATINGIDA"));
    EXPECT_EQ(value(year, 3, QStringLiteral("Status")).toString(), QStringLiteral("ABAIXO DA META"));

    // The dates are written year/day/month. 2020/01/02 is the first of February and 2020/31/03 is
    // the 31st of March, so April's entry falls outside.
    const RowSet cash = db->open(QStringLiteral("PRS_CONSULTA_CAIXA_RELATORIO :datainicial ,:datafinal "),
                                 {{QStringLiteral("datainicial"), QStringLiteral("2020/01/02 00:00:00")},
                                  {QStringLiteral("datafinal"), QStringLiteral("2020/31/03 23:59:59")}});
    ASSERT_EQ(cash.rows.size(), 4);
    // The running balance over the four rows is 0,10, then 0,30, then 0,60, and 0,55 after the
    // 0,05 expense.
    const qint64 saldo[] = {10, 30, 60, 55};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(money(value(cash, i, QStringLiteral("VL_SALDO"))), cents(saldo[i])) << i;
    EXPECT_EQ(money(value(cash, 3, QStringLiteral("VL_DESPESA"))), cents(5));
    // The expense row carries no income, which reads as a zero Money.
    EXPECT_EQ(money(value(cash, 3, QStringLiteral("VL_RECEITA"))), Money());
}

TEST_P(AmountProceduresTest, SumsOfManyLargeAmountsAreExact)
{
    // Five hundred of the largest amount an entry holds: added up as binary
    // fractions they would come to 4.999.999.999.995,06.
    const QVariant largest = QVariant::fromValue(Money::parse(QStringLiteral("9999999999,99")));
    const Money total = Money::parse(QStringLiteral("4999999999995"));
    // The recursive query yields the numbers 1 to 500. Each insert below therefore writes 500 rows
    // from one pair of bound values.
    const QString fiveHundred =
        QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 500) ");
    db->exec(fiveHundred + QStringLiteral("insert into tb_movimento_caixa (id_caixa, id_tipo_lancamento, vl_lancamento, "
                                          "dt_lancamento, id_usuario) select 15, 1, ?, ?, 1 from n"),
             {largest, QStringLiteral("2020-02-10 09:00:00")});
    // Every row is dated 10 February 2020, so all 500 sum into row 1 of the year.
    const RowSet year = db->open(QStringLiteral("proc_rel_Caixa_Anual :ano"), {{QStringLiteral("ano"), 2020}});
    EXPECT_EQ(money(value(year, 1, QStringLiteral("receita"))), total);

    addCourier(*db, 1234, QStringLiteral("JOSE DA SILVA"));
    // The same 500 amounts as debits (fl_credito false) must leave the courier at exactly minus
    // the total.
    db->exec(fiveHundred + QStringLiteral("insert into tb_motoqueiro_movimento (nr_matricula, fl_credito, vl_movimento, "
                                          "id_tipo_movimento, id_usuario) select 1234, ?, ?, 2, 1 from n"),
             {false, largest});
    EXPECT_EQ(balance(1234), -total);
}

TEST_P(AmountProceduresTest, RentalFeeAndPaymentAreKeptToTheCent)
{
    addCourier(*db, 1234, QStringLiteral("JOSE DA SILVA"));
    addRadio(*db, 12, QStringLiteral("SN-012"));
    Query q(db->connection());
    // The payment is bound as 2,10 and the rental value as 10,03, both as currency. The category
    // is 1 and the status is 2.
    q.setText(QStringLiteral("exec pri_locacao :aRadio,:aMatricula,:aUsuario,:aCategoria,:aPagamento,:aValor,:aStatus "));
    q.paramByName(QStringLiteral("aRadio")).setAsInteger(12);
    q.paramByName(QStringLiteral("aMatricula")).setAsInteger(1234);
    q.paramByName(QStringLiteral("aUsuario")).setAsInteger(1);
    q.paramByName(QStringLiteral("aCategoria")).setAsInteger(1);
    q.paramByName(QStringLiteral("aPagamento")).setAsCurrency(Money::parse(QStringLiteral("2,1")));
    q.paramByName(QStringLiteral("aValor")).setAsCurrency(Money::parse(QStringLiteral("10,03")));
    q.paramByName(QStringLiteral("aStatus")).setAsInteger(2);
    q.open();
    // After the rental the balance is -10,03, the full rental value. The 2,10 payment shows only
    // on the rental row read next.
    EXPECT_EQ(balance(1234), cents(-1003));
    const RowSet rental = db->open(QStringLiteral("exec proc_ultima_locacao :aMatricula"),
                                   {{QStringLiteral("aMatricula"), 1234}});
    EXPECT_EQ(money(value(rental, 0, QStringLiteral("Vl_Pagamento"))), cents(210));
    EXPECT_EQ(money(value(rental, 0, QStringLiteral("Vl_Locacao"))), cents(1003));

    // a negative payment is refused, nothing is rented
    addRadio(*db, 13, QStringLiteral("SN-013"));
    addCourier(*db, 2001, QStringLiteral("MARIA SOUZA"));
    // The query is closed before new values are bound. Only the radio, the courier and the payment
    // change; the user, category, value and status carry over from the first rental.
    q.close();
    q.paramByName(QStringLiteral("aRadio")).setAsInteger(13);
    q.paramByName(QStringLiteral("aMatricula")).setAsInteger(2001);
    q.paramByName(QStringLiteral("aPagamento")).setAsCurrency(cents(-1));
    EXPECT_THROW(q.open(), DatabaseError);
    // The refused call leaves the single rental of the first half as the only one.
    EXPECT_EQ(db->count(QStringLiteral("tb_locacao_radio")), 1);
}

RV_BOTH_BACKENDS(AmountProceduresTest);
