// The call statistics on both backends: their columns, the calls made at
// start-up with NULL windows, the window bounds, and the counts of a small
// fixture whose totals are known.
#include "OrderFixture.h"

#include "data/Errors.h"
#include "data/HeldResult.h"
#include "data/StatementText.h"

#include <gtest/gtest.h>

using namespace rv;
using namespace rv::test;

namespace {

// Each test owns a ContractDatabase for the backend parameter and an OrderFixture bound to it.
// Both are optionals so they can be built in SetUp after the backend check, and the fixture only
// after the database it holds a reference to.
class StatisticsTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        RV_REQUIRE_BACKEND(GetParam());
        db.emplace(GetParam());
        // The fixture is built on *db, so it must come after the database's emplace.
        fx.emplace(*db);
    }

    // Runs a statistics statement over the window from..to and returns its rows.
    RowSet call(const QString &text, const QDateTime &from, const QDateTime &to)
    {
        // Markers are bound by position, not by name. That lets the statements spell theirs
        // differently (dataI, DATAINICIO, datainicial, DATAINICO) and still receive start then
        // end.
        const QStringList markers = parseStatementText(text).markers;
        // value() rather than [] so a text with fewer than two markers does not index past the
        // list; both bounds go through ydm before binding.
        return db->open(text, {{markers.value(0), ydm(from)}, {markers.value(1), ydm(to)}});
    }

    // Rows as "label=total" texts, in the order returned.
    static QStringList totals(const RowSet &rows, const QString &label, const QString &total)
    {
        QStringList out;
        // Column indexes are looked up once by name; a row with CENTRO and 3 in those columns
        // becomes "CENTRO=3".
        const int l = rows.indexOf(label);
        const int t = rows.indexOf(total);
        for (const Row &r : rows.rows)
            out << r[l].toString() + QLatin1Char('=') + r[t].toString();
        return out;
    }

    std::optional<ContractDatabase> db;
    std::optional<OrderFixture> fx;
};

} // namespace

// The start-up call: a held dataset whose two markers are declared as text is opened with neither
// set. It must still report its two columns and return no rows.
TEST_P(StatisticsTest, StartUpCallWithNullWindowGivesTheColumnsAndNoRows)
{
    HeldResult cds(db->connection(), QStringLiteral("cdsRelBairroTurno"),
                   QStringLiteral("proc_chamadasbairro_periodo :dataI ,:dataF"),
                   {{QStringLiteral("dataI"), FieldKind::Text}, {QStringLiteral("dataF"), FieldKind::Text}});
    // An order exists, so the empty result comes from the unset window and not from an empty
    // table.
    fx->order(OrderRow(32221111, at(2009, 3, 10)));
    ASSERT_NO_THROW(cds.open());
    EXPECT_EQ(cds.recordCount(), 0);
    ASSERT_EQ(cds.columnCount(), 2);
    EXPECT_EQ(cds.column(0).name, QStringLiteral("bairro"));
    EXPECT_EQ(cds.column(1).name, QStringLiteral("Total"));
}

// Both bounds are inclusive. 19:00:00 on the 9th and 06:59:59 on the 10th count for CENTRO (2),
// and midnight counts for ALDEOTA (1). 18:59:59 and 07:00:00 fall outside, one second either side.
TEST_P(StatisticsTest, NightShiftWindowCountsFromSevenInTheEveningToSevenInTheMorning)
{
    const int centro = fx->bairro(QStringLiteral("CENTRO"));
    const int aldeota = fx->bairro(QStringLiteral("ALDEOTA"));
    fx->order(OrderRow(1, at(2009, 3, 9, 18, 59, 59)).inBairro(centro));  // day shift of the 9th
    fx->order(OrderRow(1, at(2009, 3, 9, 19, 0, 0)).inBairro(centro));
    fx->order(OrderRow(1, at(2009, 3, 10, 0, 0, 0)).inBairro(aldeota));
    fx->order(OrderRow(1, at(2009, 3, 10, 6, 59, 59)).inBairro(centro));
    fx->order(OrderRow(1, at(2009, 3, 10, 7, 0, 0)).inBairro(aldeota)); // day shift of the 10th

    // The window spans midnight, so a summary that compared times of day alone would miss the
    // orders after midnight.
    const RowSet night = call(QStringLiteral("proc_chamadasbairro_periodo :dataI ,:dataF"),
                              at(2009, 3, 9, 19, 0, 0), at(2009, 3, 10, 6, 59, 59));
    EXPECT_EQ(totals(night, QStringLiteral("bairro"), QStringLiteral("Total")),
              QStringList({QStringLiteral("CENTRO=2"), QStringLiteral("ALDEOTA=1")}));
}

namespace {

// January 2009 with an order just outside each end; counts known per summary.
void fillJanuary(OrderFixture &fx)
{
    // CENTRO/NORTE is registered twice with different case. The January expectations count the
    // order placed in the second registration under CENTRO=3 and NORTE=3, so the summaries group
    // the two as one.
    const int centro = fx.bairro(QStringLiteral("CENTRO"), QStringLiteral("NORTE"));
    const int centroAgain = fx.bairro(QStringLiteral("Centro"), QStringLiteral("norte")); // registered twice
    const int aldeota = fx.bairro(QStringLiteral("ALDEOTA"), QStringLiteral("SUL"));
    const int meireles = fx.bairro(QStringLiteral("MEIRELES"));
    const int flores = fx.street(QStringLiteral("RUA"), QStringLiteral("DAS FLORES"), centro);
    const int santos = fx.street(QStringLiteral("AV"), QStringLiteral("SANTOS DUMONT"), aldeota);
    fx.client(32221111, QStringLiteral("MARIA"), flores, centro, 1);
    fx.client(32222222, QStringLiteral("JOSE"), santos, aldeota, 3);
    fx.client(32223333, QStringLiteral("ORELHÃO DA PRAÇA"), flores, meireles, 4);
    fx.courier(12, QStringLiteral("ANTONIO"));
    fx.courier(34, QStringLiteral("PEDRO"));

    // Exactly 00:00:00 on the 1st, the window's own start, so it must be counted.
    fx.order(OrderRow(32221111, at(2009, 1, 1, 0, 0, 0)).inBairro(centro).onStreet(flores).byCourier(12));
    fx.order(OrderRow(32221111, at(2009, 1, 5)).inBairro(centro).onStreet(flores).byCourier(12).takenBy(2).worth(12.5));
    fx.order(OrderRow(32221111, at(2009, 1, 9)).inBairro(centroAgain).onStreet(flores).byCourier(34).worth(8));
    fx.order(OrderRow(32222222, at(2009, 1, 12)).inBairro(aldeota).onStreet(santos).byCourier(34).fromCategory(3).takenBy(2));
    fx.order(OrderRow(32223333, at(2009, 1, 20)).inBairro(meireles).byCourier(12).fromCategory(4).worth(5));
    // Exactly 23:59:59 on the 31st, the window's own end.
    fx.order(OrderRow(32223333, at(2009, 1, 31, 23, 59, 59)).inBairro(meireles).fromCategory(4));
    // outside the month
    fx.order(OrderRow(32222222, at(2008, 12, 31, 23, 59, 59)).inBairro(aldeota).fromCategory(4).byCourier(34));
    // Midnight of 1 February, like the order one second before January, is left out of every
    // January total.
    fx.order(OrderRow(32222222, at(2009, 2, 1, 0, 0, 0)).inBairro(aldeota).fromCategory(4).byCourier(34));
}

// One summary statement with the columns it must return, the two columns read into "label=total"
// texts, and those texts in the expected row order.
struct SummaryCase {
    const char *statement;
    QList<ResultColumn> columns;
    const char *label;
    const char *total;
    QStringList expected; // label=total, in the order returned
};

// Expected totals traced from fillJanuary. Courier 12 has the orders of the 1st, 5th and 20th (3),
// and courier 34 those of the 9th and 12th (2). The order of the 31st has no courier (NÃO
// INFORMADO=1). takenBy(2) marks the 5th and 12th (ATENDENTE=2), leaving four for ADMIN. Each
// expected list puts the larger total first.
QList<SummaryCase> januaryCases()
{
    const auto I = FieldKind::Integer;
    const auto T = FieldKind::FixedText;
    // Converts the literals from UTF-8 so accented expectations such as NÃO INFORMADO compare as
    // the right text.
    const auto S = [](std::initializer_list<const char *> l) {
        QStringList out;
        for (const char *s : l)
            out << QString::fromUtf8(s);
        return out;
    };
    return {
        {"PRS_CHAMADAS_BAIRRO :dataInicio ,:datafinal", {{"BAIRRO", T}, {"total", I}}, "BAIRRO", "total",
         S({"CENTRO=3", "MEIRELES=2", "ALDEOTA=1"})},
        {"PROC_CHAMAS_BAIRRO :DATAINICIO,:DATAFIM", {{"BAIRRO", T}, {"total", I}}, "BAIRRO", "total",
         S({"CENTRO=3", "MEIRELES=2", "ALDEOTA=1"})},
        {"proc_chamadasbairro_periodo :dataI ,:dataF", {{"bairro", T}, {"Total", I}}, "bairro", "Total",
         S({"CENTRO=3", "MEIRELES=2", "ALDEOTA=1"})},
        {"exec PRS_REL_MOTOQUEIRO :datainicial ,:dataFinal",
         {{"NR_MATRICULA", I}, {"NM_MOTOQUEIRO", T}, {"total", I}, {"VALOR", FieldKind::Decimal}}, "NM_MOTOQUEIRO",
         "total", S({"ANTONIO=3", "PEDRO=2", "NÃO INFORMADO=1"})},
        {"exec PRS_REL_LOGRADOURO :DataInicial ,:dataFim",
         {{"LOGRADOURO", T}, {"NOME_LOGRADOURO", T}, {"BAIRRO", T}, {"total", I}}, "NOME_LOGRADOURO", "total",
         S({"DAS FLORES=3", "NÃO INFORMADO=2", "SANTOS DUMONT=1"})},
        {"exec PRC_CORRIDA_SETOR :datainicial ,:DataFim", {{"SETOR", T}, {"total", I}}, "SETOR", "total",
         S({"NORTE=3", "NÃO INFORMADO=2", "SUL=1"})},
        {"exec PRS_REL_CATEGORIA_TELEFONE :datainicial ,:datafim ", {{"CATEGORIA_TELEFONE", T}, {"total", I}},
         "CATEGORIA_TELEFONE", "total", S({"RESIDENCIAL=3", "TELEFONE PÚBLICO=2", "CELULAR=1"})},
        {" EXEC PROC_RELTELEFONE_PUBLICO :DATAINICIO ,:DATAFIM ", {{"TELEFONE", I}, {"NOME", T}, {"total", I}},
         "NOME", "total", S({"ORELHÃO DA PRAÇA=2"})},
        {"exec PRS_REL_CLIENTE_PEDIDO :DATAINICO ,:DATAFIM ", {{"TELEFONE", I}, {"NOME", T}, {"total", I}},
         "TELEFONE", "total", S({"32221111=3", "32223333=2", "32222222=1"})},
        {"PROC_CHAMADAS_USUARIO :DATAINICIO ,:DATAFIM ", {{"USUARIO", T}, {"total", I}}, "USUARIO", "total",
         S({"ADMIN=4", "ATENDENTE=2"})},
    };
}

} // namespace

// Every case runs against the same January fixture and the same whole-month window.
TEST_P(StatisticsTest, EverySummaryCountsTheOrdersOfTheWindowByItsGroup)
{
    fillJanuary(*fx);
    for (const SummaryCase &c : januaryCases()) {
        // Names the failing statement, since all cases share one test.
        SCOPED_TRACE(c.statement);
        const RowSet rows = call(QString::fromUtf8(c.statement), at(2009, 1, 1, 0, 0, 0), at(2009, 1, 31, 23, 59, 59));
        expectColumns(rows, c.columns);
        EXPECT_EQ(totals(rows, QString::fromUtf8(c.label), QString::fromUtf8(c.total)), c.expected);
    }
}

// Row 0 is courier 12 (12.5 and 5 plus the 1 January order without worth()), row 1 is courier 34
// (8 plus the 12 January order). The expected 27.5 and 18.0 imply 10 for each order without
// worth().
TEST_P(StatisticsTest, CourierSummaryAddsTheFares)
{
    fillJanuary(*fx);
    const RowSet rows = call(QStringLiteral("exec PRS_REL_MOTOQUEIRO :datainicial ,:dataFinal"),
                             at(2009, 1, 1, 0, 0, 0), at(2009, 1, 31, 23, 59, 59));
    ASSERT_EQ(rows.rows.size(), 3);
    EXPECT_EQ(rows.rows[0][0].toLongLong(), 12);
    EXPECT_DOUBLE_EQ(rows.rows[0][3].toDouble(), 27.5);
    EXPECT_DOUBLE_EQ(rows.rows[1][3].toDouble(), 18.0);
    // The order of the 31st has no courier; its group's matricula comes back NULL and sorts last.
    EXPECT_TRUE(rows.rows[2][0].isNull()); // orders without a courier
}

// Eleven fares of one courier must total exactly 3,09. The sum is compared as Money of 309 cents
// and as text with a decimal comma, so a sum carried in binary fractions would fail.
TEST_P(StatisticsTest, CourierSummaryAddsTheFaresToTheCent)
{
    const int centro = fx->bairro(QStringLiteral("CENTRO"));
    fx->courier(12, QStringLiteral("ANTONIO"));
    // ten fares of 0,10 and one of 2,09: in binary fractions 0,9999999999999999 and 2,0899999999999999
    fx->orders(10, OrderRow(32221111, at(2009, 1, 5)).inBairro(centro).byCourier(12).worth(0.1));
    fx->order(OrderRow(32221111, at(2009, 1, 6)).inBairro(centro).byCourier(12).worth(2.09));
    const RowSet rows = call(QStringLiteral("exec PRS_REL_MOTOQUEIRO :datainicial ,:dataFinal"),
                             at(2009, 1, 1, 0, 0, 0), at(2009, 1, 31, 23, 59, 59));
    ASSERT_EQ(rows.rows.size(), 1);
    // Column 2 is the count: ten orders at 0,10 plus one at 2,09.
    EXPECT_EQ(rows.rows[0][2].toLongLong(), 11);
    EXPECT_EQ(rows.rows[0][3], QVariant::fromValue(Money::fromCents(309)));
    EXPECT_EQ(Field::textOf(rows.rows[0][3]), QStringLiteral("3,09"));
}

// For every summary, a NULL window and a reversed one (31st to 1st) both give the declared columns
// and no rows, even over a full month of orders.
TEST_P(StatisticsTest, NullOrReversedWindowsGiveTheColumnsAndNoRows)
{
    fillJanuary(*fx);
    for (const SummaryCase &c : januaryCases()) {
        SCOPED_TRACE(c.statement);
        const QString text = QString::fromUtf8(c.statement);
        const QStringList markers = parseStatementText(text).markers;
        // QVariant() binds SQL NULL to both markers.
        const RowSet nulls = db->open(text, {{markers[0], QVariant()}, {markers[1], QVariant()}});
        expectColumns(nulls, c.columns);
        EXPECT_TRUE(nulls.rows.isEmpty());
        // The reversed window goes through call, so the bounds are real dates, just in the wrong
        // order.
        EXPECT_TRUE(call(text, at(2009, 1, 31, 23, 59, 59), at(2009, 1, 1, 0, 0, 0)).rows.isEmpty());
    }
}

// A bound that is not a real date must raise DatabaseError, and its message must quote the
// rejected text.
TEST_P(StatisticsTest, AWindowTextThatIsNoDateIsRefusedNamingIt)
{
    try {
        db->open(QStringLiteral("PROC_CHAMAS_BAIRRO :DATAINICIO,:DATAFIM"),
                 {{QStringLiteral("DATAINICIO"), QStringLiteral("2009/30/02 00:00:00")},
                  {QStringLiteral("DATAFIM"), QStringLiteral("2009/28/02 23:59:59")}});
        // Reached only if open accepted the text without throwing.
        FAIL() << "30 February was accepted";
    } catch (const DatabaseError &e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("'2009/30/02 00:00:00'"))) << e.text().toStdString();
    }
}

RV_BOTH_BACKENDS(StatisticsTest);
