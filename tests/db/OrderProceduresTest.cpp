// The order, address and route procedures on both backends: their columns,
// the calls made at start-up, date texts and window bounds.
#include "OrderFixture.h"

#include "data/Errors.h"
#include "data/HeldResult.h"
#include "data/StatementText.h"
#include "data/StoredProc.h"

#include <gtest/gtest.h>

using namespace rv;
using namespace rv::test;

namespace {

class ContractTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        // When the backend is not available this check skips the test and returns before db and fx
        // are built; OrderProceduresTest::SetUp relies on that by testing IsSkipped() before it
        // uses fx.
        RV_REQUIRE_BACKEND(GetParam());
        // The database is built before the fixture because the fixture is constructed on it. Both
        // are optional so that they come into being only after the backend check passes, fresh for
        // every test, so no rows carry over.
        db.emplace(GetParam());
        fx.emplace(*db);
    }

    // Reads one column of a result as text, row by row, so that expectations can be written as
    // string lists; a decimal 15.0 reads "15" and an integer 12 reads "12".
    static QStringList column(const RowSet &rows, const QString &name)
    {
        QStringList out;
        // The index is looked up once by name, and only the named column is compared.
        const int c = rows.indexOf(name);
        for (const Row &r : rows.rows)
            out << r.value(c).toString();
        return out;
    }

    // Declared before fx, so fx is destroyed first and never outlives the database it writes into.
    std::optional<ContractDatabase> db;
    std::optional<OrderFixture> fx;
};

// An empty subclass so that RV_BOTH_BACKENDS instantiates the route tests under their own name.
class RouteProceduresTest : public ContractTest {};

// The shape that all three route procedures must return, checked by expectColumns: names and field
// kinds in this order, with the two fares as decimals and the texts fixed-width.
const QList<ResultColumn> routeColumns{
    {QStringLiteral("id_trajeto"), FieldKind::Integer},   {QStringLiteral("TRAJETO"), FieldKind::FixedText},
    {QStringLiteral("VALORDIA"), FieldKind::Decimal},     {QStringLiteral("VALORNOITE"), FieldKind::Decimal},
    {QStringLiteral("DESCRICAO"), FieldKind::FixedText},  {QStringLiteral("id_categoria_valor"), FieldKind::Integer}};

} // namespace

// Three routes are inserted out of order. The procedure must list them after the NÃO INFORMADO row
// that a fresh database already holds: the two CURTA routes in text order, then the LONGA one.
TEST_P(RouteProceduresTest, RouteTableByCategoryOpensAtStartUpWithEveryRoute)
{
    const int cheap = fx->category(5.0, 7.5, QStringLiteral("CURTA"));
    const int dear = fx->category(12.0, 15.0, QStringLiteral("LONGA"));
    fx->route(QStringLiteral("CENTRO/MEIRELES"), dear);
    fx->route(QStringLiteral("ALDEOTA/CENTRO"), cheap);
    fx->route(QStringLiteral("CENTRO/ALDEOTA"), cheap);

    // The held result must open without error under these component and procedure names before the
    // rows are read again directly to check their columns.
    HeldResult cds(db->connection(), QStringLiteral("cdsRelTrajeto"), QStringLiteral("proc_relCategoriaTrajeto"));
    ASSERT_NO_THROW(cds.open());
    RowSet rows = db->open(QStringLiteral("proc_relCategoriaTrajeto"));
    expectColumns(rows, routeColumns);
    EXPECT_EQ(column(rows, QStringLiteral("TRAJETO")),
              QStringList({QStringLiteral("NÃO INFORMADO"), QStringLiteral("ALDEOTA/CENTRO"),
                           QStringLiteral("CENTRO/ALDEOTA"), QStringLiteral("CENTRO/MEIRELES")}));
    // The night fare of the last route, 15.0, comes back as the text "15" through column().
    EXPECT_EQ(column(rows, QStringLiteral("VALORNOITE")).last(), QStringLiteral("15"));
    EXPECT_EQ(column(rows, QStringLiteral("DESCRICAO")).last(), QStringLiteral("LONGA"));
}

// The pattern applies to each end of a route: meir% finds MEIRELES as origin and as destination.
// IRELES/CENTRO, whose origin is only the tail of MEIRELES, must stay out.
TEST_P(RouteProceduresTest, NeighbourhoodReviewListsTheRoutesFromOrToTheNeighbourhood)
{
    const int cheap = fx->category(5.0, 7.5, QStringLiteral("CURTA"));
    for (const char *r : {"MEIRELES/ALDEOTA", "CENTRO/ALDEOTA", "ALDEOTA/MEIRELES", "ALDEOTA/CENTRO", "IRELES/CENTRO"})
        fx->route(QString::fromLatin1(r), cheap);

    // The held result declares its parameter and the fields it expects, with widths, required
    // flags and a RecNo field; opening must succeed with the rows the procedure returns.
    HeldResult cds(db->connection(), QStringLiteral("cdsVTrajeto"), QStringLiteral("exec proc_verificaTrajetobairro :pBairro"),
                   {{QStringLiteral("pBairro"), FieldKind::Text}},
                   {col::integer(QStringLiteral("id_trajeto")).required(), col::fixed(QStringLiteral("TRAJETO"), 200).required(),
                    col::decimal(QStringLiteral("VALORDIA"), 9, 2).required(), col::decimal(QStringLiteral("VALORNOITE"), 9, 2),
                    col::fixed(QStringLiteral("DESCRICAO"), 100), col::integer(QStringLiteral("id_categoria_valor")).required(),
                    col::recNo(QStringLiteral("RecNo"))});
    // A lower-case pattern, while the routes are stored in capitals, so the match must not depend
    // on case.
    cds.param(0).setAsString(QStringLiteral("meir%"));
    ASSERT_NO_THROW(cds.open());
    QStringList routes;
    // Walks the held result from first to eof, collecting route texts; the two MEIRELES routes
    // come back in text order.
    for (cds.first(); !cds.eof(); cds.next())
        routes << cds.fieldByName(QStringLiteral("TRAJETO")).asString();
    EXPECT_EQ(routes, QStringList({QStringLiteral("ALDEOTA/MEIRELES"), QStringLiteral("MEIRELES/ALDEOTA")}));

    const auto pattern = [&](const QVariant &p) {
        return db->open(QStringLiteral("exec proc_verificaTrajetobairro :pBairro"), {{QStringLiteral("pBairro"), p}});
    };
    expectColumns(pattern(QStringLiteral("CENTRO%")), routeColumns);
    // CENTRO% catches CENTRO as origin in CENTRO/ALDEOTA and as destination in ALDEOTA/CENTRO and
    // IRELES/CENTRO, listed in text order.
    EXPECT_EQ(column(pattern(QStringLiteral("CENTRO%")), QStringLiteral("TRAJETO")),
              QStringList({QStringLiteral("ALDEOTA/CENTRO"), QStringLiteral("CENTRO/ALDEOTA"), QStringLiteral("IRELES/CENTRO")}));
    // A NULL pattern matches nothing and gives no rows rather than an error.
    EXPECT_TRUE(pattern(QVariant()).rows.isEmpty());
}

// proc_CorrigeTrajeto lists the routes of one category by its id, as they stand at the moment of
// the call.
TEST_P(RouteProceduresTest, CategoryReviewListsTheRoutesOfTheCategoryAsTheyAreNow)
{
    const int cheap = fx->category(5.0, 7.5, QStringLiteral("CURTA"));
    const int dear = fx->category(12.0, 15.0, QStringLiteral("LONGA"));
    // The id of this route is kept so that it can be moved to the dear category further down.
    const int moved = fx->route(QStringLiteral("CENTRO/ALDEOTA"), cheap);
    fx->route(QStringLiteral("ALDEOTA/CENTRO"), cheap);
    fx->route(QStringLiteral("CENTRO/MEIRELES"), dear);

    const auto category = [&](const QVariant &c) {
        return db->open(QStringLiteral("proc_CorrigeTrajeto :Categoria"), {{QStringLiteral("Categoria"), c}});
    };
    RowSet rows = category(cheap);
    expectColumns(rows, routeColumns);
    EXPECT_EQ(column(rows, QStringLiteral("TRAJETO")),
              QStringList({QStringLiteral("ALDEOTA/CENTRO"), QStringLiteral("CENTRO/ALDEOTA")}));
    // Both CURTA routes carry the category's day fare 5.0, which reads as "5".
    EXPECT_EQ(column(rows, QStringLiteral("VALORDIA")), QStringList({QStringLiteral("5"), QStringLiteral("5")}));

    // Moving one route to LONGA must show at once: CURTA keeps one route and LONGA lists two, both
    // named by their current category.
    db->exec(QStringLiteral("update trajeto2009 set id_categoria_Valor = ? where id_trajeto = ?"), {dear, moved});
    EXPECT_EQ(category(cheap).rows.size(), 1);
    EXPECT_EQ(column(category(dear), QStringLiteral("DESCRICAO")), QStringList({QStringLiteral("LONGA"), QStringLiteral("LONGA")}));
    // A NULL category gives no rows.
    EXPECT_TRUE(category(QVariant()).rows.isEmpty());
    EXPECT_TRUE(category(QString()).rows.isEmpty()); // '' reads as category 0
}

RV_BOTH_BACKENDS(RouteProceduresTest);

// ---------------------------------------------------------------- orders

namespace {

// Adds to each order test a neighbourhood, a street in it, one CURTA route, a client at 32221111
// on that street and couriers 12 and 34, which order() then refers to.
class OrderProceduresTest : public ContractTest {
protected:
    // A client on a street, for orders that resolve their text columns.
    void SetUp() override
    {
        ContractTest::SetUp();
        // A skipped backend leaves fx empty, so the setup below must not run.
        if (IsSkipped())
            return;
        centro = fx->bairro(QStringLiteral("CENTRO"));
        flores = fx->street(QStringLiteral("RUA"), QStringLiteral("DAS FLORES"), centro);
        // Fares of 5.0 by day and 7.0 by night for the route below.
        const int curta = fx->category(5.0, 7.0, QStringLiteral("CURTA"));
        route = fx->route(QStringLiteral("CENTRO/ALDEOTA"), curta);
        fx->client(32221111, QStringLiteral("MARIA"), flores, centro);
        fx->courier(12, QStringLiteral("ANTONIO"));
        fx->courier(34, QStringLiteral("PEDRO"));
    }

    // Builds an order row for the set-up client at the given time, with its neighbourhood, street,
    // route and courier 12. Tests chain further builder calls to change single fields.
    OrderRow order(const QDateTime &when) const
    {
        return OrderRow(32221111, when).inBairro(centro).onStreet(flores).onRoute(route).byCourier(12);
    }

    // Binds the from and to texts to the statement's first two markers, whatever they are named.
    // This lets the same helper drive the period call (dataInicial, Datafinal) and the day call
    // (dataI, dataF).
    RowSet window(const QString &text, const QString &from, const QString &to)
    {
        // parseStatementText finds the markers, and the first two are taken in the order they
        // appear in the text.
        const QStringList markers = parseStatementText(text).markers;
        return db->open(text, {{markers[0], from}, {markers[1], to}});
    }

    int centro = 0;
    int flores = 0;
    int route = 0;
};

// The three order calls in their text form: two with exec, and the courier one without exec and
// with a trailing space, so both forms must be accepted.
const QString periodCall = QStringLiteral("exec proc_PEDIDO_PERIODO :dataInicial, :Datafinal");
const QString dayCall = QStringLiteral("exec proc_consulta_Pedido :dataI, :dataF");
const QString courierCall = QStringLiteral("PRC_PEDIDO_MOTO_PERIODO :MOTO,:DATAINICIO,:DATAFIM ");

// Builds the expected columns of an order procedure: ten columns common to all, then Data only
// where dataBeforeObs is set, then OBS, then the procedure's own tail. The courier call, for
// example, ends with USUARIO, Data, OBS, ID_MOTOQUEIRO, 13 columns in all.
QList<ResultColumn> orderColumns(std::initializer_list<ResultColumn> tail, bool dataBeforeObs)
{
    QList<ResultColumn> c{{QStringLiteral("ID_PEDIDO"), FieldKind::Integer},
                          {QStringLiteral("TELEFONE"), FieldKind::Integer},
                          {QStringLiteral("SOLICITANTE"), FieldKind::FixedText},
                          {QStringLiteral("ENDEREÇO"), FieldKind::FixedText},
                          {QStringLiteral("ANTIGA"), FieldKind::FixedText},
                          {QStringLiteral("BAIRRO"), FieldKind::FixedText},
                          {QStringLiteral("TRAJETO"), FieldKind::Text},
                          {QStringLiteral("VALOR"), FieldKind::Decimal},
                          {QStringLiteral("CATEGORIA_TELEFONE"), FieldKind::FixedText},
                          {QStringLiteral("USUARIO"), FieldKind::FixedText}};
    if (dataBeforeObs)
        c.append({QStringLiteral("Data"), FieldKind::DateTime});
    c.append({QStringLiteral("OBS"), FieldKind::FixedText});
    c.append(tail);
    return c;
}

} // namespace

// Five orders around 21 January 2009. The window from 00:00:00 to 23:59:59 takes the three of that
// day and leaves out 23:59:59 of the day before and midnight of the day after.
TEST_P(OrderProceduresTest, PeriodOrdersAreTheOrdersOfTheWholeDaysInTheirShape)
{
    fx->order(order(at(2009, 1, 20, 23, 59, 59)));
    const int first = fx->order(order(at(2009, 1, 21, 0, 0, 0)).onStreet(flores, QStringLiteral("120"),
                                                                          QStringLiteral("APTO 3"))
                                    .worth(12.5).askedBy(QStringLiteral("JOÃO")).remark(QStringLiteral("PORTÃO AZUL")));
    fx->order(order(at(2009, 1, 21, 12, 30, 5)).worth(12.49).takenBy(2));
    fx->order(order(at(2009, 1, 21, 23, 59, 59)).byCourier(7));
    fx->order(order(at(2009, 1, 22, 0, 0, 0)));

    // The held result's declared fields start with a Recno field, then list the procedure's
    // columns with their widths.
    HeldResult cds(db->connection(), QStringLiteral("cdspedidodata"), periodCall,
                   {{QStringLiteral("dataInicial"), FieldKind::Text}, {QStringLiteral("Datafinal"), FieldKind::Text}},
                   {col::recNo(QStringLiteral("Recno")), col::integer(QStringLiteral("ID_PEDIDO")),
                    col::integer(QStringLiteral("TELEFONE")), col::fixed(QStringLiteral("SOLICITANTE"), 50),
                    col::fixed(QStringLiteral("ENDEREÇO"), 123), col::fixed(QStringLiteral("ANTIGA"), 20),
                    col::fixed(QStringLiteral("BAIRRO"), 50), col::text(QStringLiteral("TRAJETO"), 510),
                    col::money(QStringLiteral("VALOR")), col::fixed(QStringLiteral("CATEGORIA_TELEFONE"), 30),
                    col::fixed(QStringLiteral("USUARIO"), 20), col::fixed(QStringLiteral("OBS"), 200),
                    col::fixed(QStringLiteral("hora"), 5), col::dateTime(QStringLiteral("datacad")),
                    col::fixed(QStringLiteral("ID_MOTOQUEIRO"), 4)});
    // Dates are passed as year/day/month texts, so 2009/21/01 is 21 January 2009.
    cds.param(0).setAsString(QStringLiteral("2009/21/01 00:00:00"));
    cds.param(1).setAsString(QStringLiteral("2009/21/01 23:59:59"));
    ASSERT_NO_THROW(cds.open());
    ASSERT_EQ(cds.recordCount(), 3);

    // The same window is read directly, to check the shape and the values in row order.
    const RowSet rows = window(periodCall, QStringLiteral("2009/21/01 00:00:00"), QStringLiteral("2009/21/01 23:59:59"));
    expectColumns(rows, orderColumns({{QStringLiteral("hora"), FieldKind::FixedText},
                                      {QStringLiteral("datacad"), FieldKind::DateTime},
                                      {QStringLiteral("ID_MOTOQUEIRO"), FieldKind::FixedText}},
                                     false));
    // hora drops the seconds, so 12:30:05 shows as "12:30", and rows come in time order.
    EXPECT_EQ(column(rows, QStringLiteral("hora")),
              QStringList({QStringLiteral("00:00"), QStringLiteral("12:30"), QStringLiteral("23:59")}));
    // VALOR reads as whole numbers here: 12.5 comes back as "13" and 12.49 as "12".
    EXPECT_EQ(column(rows, QStringLiteral("VALOR")),
              QStringList({QStringLiteral("13"), QStringLiteral("12"), QStringLiteral("10")}));
    // The courier is given as text and is shown even when, like 7, no courier with that number was
    // registered.
    EXPECT_EQ(column(rows, QStringLiteral("ID_MOTOQUEIRO")),
              QStringList({QStringLiteral("12"), QStringLiteral("12"), QStringLiteral("7")}));
    // The order taken by user 2 shows ATENDENTE; the other two show ADMIN.
    EXPECT_EQ(column(rows, QStringLiteral("USUARIO")),
              QStringList({QStringLiteral("ADMIN"), QStringLiteral("ATENDENTE"), QStringLiteral("ADMIN")}));

    // The first row is the midnight order. Its fields are checked by position, so the column order
    // of the procedure matters as much as the names.
    const Row &r = rows.rows.first();
    EXPECT_EQ(r[0].toInt(), first);
    EXPECT_EQ(r[1].toLongLong(), 32221111);
    EXPECT_EQ(r[2].toString(), QStringLiteral("JOÃO"));
    // The address joins the kind, the name and the number, then " - " and the complement.
    EXPECT_EQ(r[3].toString(), QStringLiteral("RUA DAS FLORES, 120 - APTO 3"));
    EXPECT_EQ(r[4].toString(), QStringLiteral("A12"));
    EXPECT_EQ(r[5].toString(), QStringLiteral("CENTRO"));
    EXPECT_EQ(r[6].toString(), QStringLiteral("CENTRO/ALDEOTA"));
    EXPECT_EQ(r[8].toString(), QStringLiteral("RESIDENCIAL"));
    EXPECT_EQ(r[10].toString(), QStringLiteral("PORTÃO AZUL"));
    // datacad sits at index 12, the second column of the tail, after hora at 11.
    EXPECT_EQ(r[12].toDateTime(), at(2009, 1, 21, 0, 0, 0));
}

// Each order of a period carries the texts of its own neighbourhood, route,
// category and user, its courier and time, whatever the orders around it
// hold, and NULL where it names none or one that does not exist.
TEST_P(OrderProceduresTest, PeriodOrdersCarryTheirOwnNeighbourhoodRouteCategoryUserAndCourier)
{
    // A second neighbourhood, a LONGA category and the ALDEOTA/CENTRO route give the cases another
    // set of valid references.
    const int aldeota = fx->bairro(QStringLiteral("ALDEOTA"));
    const int longa = fx->category(8.0, 10.0, QStringLiteral("LONGA"));
    const int volta = fx->route(QStringLiteral("ALDEOTA/CENTRO"), longa);
    const QVariant none;
    // Each case gives an order's references and time, and the six texts the procedure must return
    // for it. Category 1 reads RESIDENCIAL and 2 COMERCIAL; user 1 reads ADMIN and user 2
    // ATENDENTE.
    struct Case {
        QVariant bairro, route, category, user, courier;
        int hour, minute;
        QStringList texts; // BAIRRO, TRAJETO, CATEGORIA_TELEFONE, USUARIO, ID_MOTOQUEIRO, hora; "-" for NULL
    } cases[] = {
        {centro, route, 1, 1, 12, 0, 0, {"CENTRO", "CENTRO/ALDEOTA", "RESIDENCIAL", "ADMIN", "12", "00:00"}},
        {aldeota, volta, 2, 2, 34, 7, 5, {"ALDEOTA", "ALDEOTA/CENTRO", "COMERCIAL", "ATENDENTE", "34", "07:05"}},
        {centro, volta, 2, 1, 34, 7, 5, {"CENTRO", "ALDEOTA/CENTRO", "COMERCIAL", "ADMIN", "34", "07:05"}},
        {none, none, none, none, none, 12, 30, {"-", "-", "-", "-", "-", "12:30"}},
        {9999, 9999, 99, 99, 0, 18, 59, {"-", "-", "-", "-", "0", "18:59"}},
        {aldeota, volta, 2, 2, 34, 23, 59, {"ALDEOTA", "ALDEOTA/CENTRO", "COMERCIAL", "ATENDENTE", "34", "23:59"}},
    };
    // Orders are written at the cases' times, 30 seconds past the minute, and the texts drop those
    // seconds. The references are then overwritten by a plain update, so NULLs and ids with no
    // row, such as 9999 and 99, reach the procedure as stored.
    for (const Case &c : cases) {
        const int id = fx->order(order(at(2009, 1, 21, c.hour, c.minute, 30)));
        db->exec(QStringLiteral("update pedido set id_bairro = ?, id_trajeto = ?, ID_CATEGORIA = ?, ID_USUARIO = ?, "
                                "ID_MOTOQUEIRO = ? where id_pedido = ?"),
                 {c.bairro, c.route, c.category, c.user, c.courier, id});
    }

    const RowSet rows = window(periodCall, QStringLiteral("2009/21/01 00:00:00"), QStringLiteral("2009/21/01 23:59:59"));
    // Every order of the day must give one row, so an order naming no neighbourhood, or one that
    // does not exist, is not lost. Rows come in time order, and the two 07:05:30 cases come in the
    // order they were written.
    ASSERT_EQ(rows.rows.size(), std::size(cases));
    const QStringList names{QStringLiteral("BAIRRO"), QStringLiteral("TRAJETO"), QStringLiteral("CATEGORIA_TELEFONE"),
                            QStringLiteral("USUARIO"), QStringLiteral("ID_MOTOQUEIRO"), QStringLiteral("hora")};
    for (int i = 0; i < rows.rows.size(); ++i) {
        SCOPED_TRACE(i);
        QStringList texts;
        for (const QString &name : names) {
            // A NULL field is written as "-" to match the cases; courier 0 keeps its text "0".
            const QVariant &v = rows.rows[i][rows.indexOf(name)];
            texts << (v.isNull() ? QStringLiteral("-") : v.toString());
        }
        EXPECT_EQ(texts, cases[i].texts);
    }
}

TEST_P(OrderProceduresTest, DayShiftAndNightWindowsOfTheOrderQuery)
{
    // 1 March 2008: its night starts on 29 February at 19:00:00.
    for (const QDateTime &t : {at(2008, 2, 29, 18, 59, 59), at(2008, 2, 29, 19, 0, 0), at(2008, 3, 1, 6, 59, 59),
                               at(2008, 3, 1, 7, 0, 0), at(2008, 3, 1, 18, 59, 59), at(2008, 3, 1, 19, 0, 0),
                               at(2008, 3, 2, 0, 0, 0)})
        fx->order(order(t));
    // Three windows on 1 March 2008, with both bounds included. The whole day takes its four
    // orders and the day shift from 07:00:00 to 18:59:59 takes two. The night from 19:00:00 on 29
    // February to 06:59:59 takes one order on each side of midnight. 18:59:59 on 29 February and
    // midnight on 2 March fall outside all three.
    struct Case {
        const char *choice, *from, *to;
        QStringList times;
    } cases[] = {
        {"Data", "2008/01/03 00:00:00", "2008/01/03 23:59:59", {"06:59:59", "07:00:00", "18:59:59", "19:00:00"}},
        {"Dia", "2008/01/03 07:00:00", "2008/01/03 18:59:59", {"07:00:00", "18:59:59"}},
        {"Noite", "2008/29/02 19:00:00", "2008/01/03 06:59:59", {"19:00:00", "06:59:59"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.choice);
        const RowSet rows = window(dayCall, QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        expectColumns(rows, orderColumns({{QStringLiteral("ID_MOTOQUEIRO"), FieldKind::FixedText},
                                          {QStringLiteral("DAtacad"), FieldKind::DateTime}},
                                         false));
        QStringList times;
        for (const Row &r : rows.rows)
            times << r.last().toDateTime().toString(QStringLiteral("HH:mm:ss"));
        EXPECT_EQ(times, c.times);
    }
}

// Orders of January 2009 and around it. Courier 12 has midnight of 1 January and 23:59:59 of the
// 31st, courier 34 has one order and courier 0 has one; 1 February is outside the window.
TEST_P(OrderProceduresTest, CourierOrdersAreThoseOfTheCourierInTheWindow)
{
    fx->order(order(at(2009, 1, 1, 0, 0, 0)));
    fx->order(order(at(2009, 1, 15)).byCourier(34));
    fx->order(order(at(2009, 1, 31, 23, 59, 59)));
    fx->order(order(at(2009, 2, 1, 0, 0, 0)));
    fx->order(order(at(2009, 1, 10)).onStreet(flores).byCourier(0)); // no courier

    // The courier number is passed as an integer, while ID_MOTOQUEIRO comes back as text.
    const auto call = [&](const QVariant &moto) {
        return db->open(courierCall, {{QStringLiteral("MOTO"), moto},
                                      {QStringLiteral("DATAINICIO"), QStringLiteral("2009/01/01 00:00:00")},
                                      {QStringLiteral("DATAFIM"), QStringLiteral("2009/31/01 23:59:59")}});
    };
    const RowSet rows = call(12);
    expectColumns(rows, orderColumns({{QStringLiteral("ID_MOTOQUEIRO"), FieldKind::FixedText}}, true));
    // Only this procedure has the Data column, placed before OBS.
    EXPECT_EQ(column(rows, QStringLiteral("Data")).size(), 2);
    EXPECT_EQ(column(rows, QStringLiteral("ID_MOTOQUEIRO")), QStringList({QStringLiteral("12"), QStringLiteral("12")}));
    EXPECT_EQ(call(34).rows.size(), 1);
    // A courier with no orders gives an empty result, not an error.
    EXPECT_EQ(call(99).rows.size(), 0);
}

// Every marker of each call is bound to NULL. Each procedure must still return its column list,
// with no rows, even though the table holds an order.
TEST_P(OrderProceduresTest, NullArgumentsGiveTheColumnsAndNoRows)
{
    fx->order(order(at(2009, 1, 1)));
    for (const QString &text : {periodCall, dayCall, courierCall, QStringLiteral("proc_Conta_pedido :mes,:ano"),
                                QStringLiteral("exec proc_Conta_pedido_mes :ano")}) {
        SCOPED_TRACE(text.toStdString());
        QList<QPair<QString, QVariant>> params;
        // The markers are read from the text, so each call gets exactly as many NULLs as it has
        // parameters.
        for (const QString &m : parseStatementText(text).markers)
            params.append({m, QVariant()});
        const RowSet rows = db->open(text, params);
        EXPECT_FALSE(rows.columns.isEmpty());
        EXPECT_TRUE(rows.rows.isEmpty());
    }
}

TEST_P(OrderProceduresTest, DateTextsAreReadYearDayMonthAndANonDateIsRefusedNamingIt)
{
    // 2008 is a leap year, so 2008/29/02 is a valid year/day/month text and finds the order of
    // that day.
    fx->order(order(at(2008, 2, 29, 10, 0, 0)));
    EXPECT_EQ(window(periodCall, QStringLiteral("2008/29/02 00:00:00"), QStringLiteral("2008/29/02 23:59:59")).rows.size(), 1);
    // The refused texts are 29 February of a year that is not a leap year, a month 13 when read as
    // year/day/month, a word and a null text. Each must raise a DatabaseError whose message quotes
    // the text between single quotes; any other exception is not caught and fails the test.
    for (const QString &bad : {QStringLiteral("2009/29/02 00:00:00"), QStringLiteral("2009/02/13 00:00:00"),
                               QStringLiteral("amanhã"), QString()}) {
        SCOPED_TRACE(bad.toStdString());
        try {
            window(periodCall, bad, QStringLiteral("2009/01/03 23:59:59"));
            FAIL() << "accepted";
        } catch (const DatabaseError &e) {
            EXPECT_TRUE(e.text().contains(QLatin1Char('\'') + bad + QLatin1Char('\''))) << e.text().toStdString();
        }
    }
}

TEST_P(OrderProceduresTest, DailyTotalsListEveryDayOfTheMonthWithItsStatus)
{
    // The first four days of February 2008 sit on each side of the status bounds: 149 gives BAIXO,
    // 150 and 250 give NORMAL, and 251 gives ALTO.
    fx->orders(149, order(at(2008, 2, 1, 8)));
    fx->orders(150, order(at(2008, 2, 2, 8)));
    fx->orders(250, order(at(2008, 2, 3, 8)));
    fx->orders(251, order(at(2008, 2, 4, 8)));
    fx->order(order(at(2008, 2, 29, 23, 59, 59)));
    fx->order(order(at(2008, 3, 1, 0, 0, 0)));
    // 31 January and 1 March stay out of the month; 29 February at 23:59:59 stays in.
    fx->order(order(at(2008, 1, 31, 23, 59, 59)));

    HeldResult cds(db->connection(), QStringLiteral("cdsRelPedidoMes"), QStringLiteral("proc_Conta_pedido :mes,:ano"),
                   {{QStringLiteral("mes"), FieldKind::Integer}, {QStringLiteral("ano"), FieldKind::Integer}},
                   {col::integer(QStringLiteral("dia")), col::integer(QStringLiteral("total")),
                    col::fixed(QStringLiteral("status"), 8), col::recNo(QStringLiteral("RecNo"))});
    cds.param(0).setAsInteger(2);
    cds.param(1).setAsInteger(2008);
    ASSERT_NO_THROW(cds.open());
    // February 2008 has 29 days, so the result has 29 rows, one for every day with or without
    // orders.
    ASSERT_EQ(cds.recordCount(), 29);

    QStringList days;
    for (cds.first(); !cds.eof(); cds.next()) {
        const QString status = cds.fieldByName(QStringLiteral("status")).asString();
        EXPECT_LE(status.size(), 8);
        const qint64 total = cds.fieldByName(QStringLiteral("total")).asInteger();
        // Days without orders are left out of the list, except day 5, which is kept as an example.
        // Record 5 being day 5 shows that records count from 1 in day order.
        if (total != 0 || cds.recNo() == 5)
            days << QStringLiteral("%1:%2:%3").arg(cds.fieldByName(QStringLiteral("dia")).asString()).arg(total).arg(status);
    }
    EXPECT_EQ(days, QStringList({QStringLiteral("1:149:BAIXO"), QStringLiteral("2:150:NORMAL"),
                                 QStringLiteral("3:250:NORMAL"), QStringLiteral("4:251:ALTO"),
                                 QStringLiteral("5:0:BAIXO"), QStringLiteral("29:1:BAIXO")}));

    // Months outside 1 to 12 give no rows rather than an error.
    for (int month : {0, 13}) {
        const RowSet none = db->open(QStringLiteral("proc_Conta_pedido :mes,:ano"),
                                     {{QStringLiteral("mes"), month}, {QStringLiteral("ano"), 2008}});
        EXPECT_TRUE(none.rows.isEmpty()) << month;
    }
}

// The goal is 6000 orders a month: 6000 and 6001 reach it, 5999 falls short by 1, and an empty
// month falls short by 6000. The last second of 2007 and the first of 2009 stay out of 2008.
TEST_P(OrderProceduresTest, MonthlyTotalsListEveryMonthWithItsNameAndGoal)
{
    fx->orders(6000, order(at(2008, 1, 15)));
    fx->orders(5999, order(at(2008, 2, 29, 23, 59, 59)));
    fx->orders(6001, order(at(2008, 12, 31, 23, 59, 59)));
    fx->order(order(at(2007, 12, 31, 23, 59, 59)));
    fx->order(order(at(2009, 1, 1, 0, 0, 0)));

    HeldResult cds(db->connection(), QStringLiteral("cdsPedidoMensal"), QStringLiteral("exec proc_Conta_pedido_mes :ano"),
                   {{QStringLiteral("ano"), FieldKind::Integer}},
                   {col::integer(QStringLiteral("mes")), col::integer(QStringLiteral("total")),
                    col::fixed(QStringLiteral("extenso"), 9), col::fixed(QStringLiteral("Meta"), 25)});
    cds.param(0).setAsInteger(2008);
    ASSERT_NO_THROW(cds.open());
    // One row per month, twelve in all, including months with no orders.
    ASSERT_EQ(cds.recordCount(), 12);
    QStringList months;
    for (cds.first(); !cds.eof(); cds.next()) {
        const QString name = cds.fieldByName(QStringLiteral("extenso")).asString();
        const QString goal = cds.fieldByName(QStringLiteral("Meta")).asString();
        // FEVEREIRO, at 9 letters, must fit the 9-character field; the longest goal text here,
        // FALTAM 6000 PARA A META, has 23 characters.
        EXPECT_LE(name.size(), 9);
        EXPECT_LE(goal.size(), 25);
        months << QStringLiteral("%1 %2 %3 %4")
                      .arg(cds.fieldByName(QStringLiteral("mes")).asString(), name,
                           cds.fieldByName(QStringLiteral("total")).asString(), goal);
    }
    EXPECT_EQ(months[0], QStringLiteral("1 JANEIRO 6000 META ATINGIDA"));
    EXPECT_EQ(months[1], QStringLiteral("2 FEVEREIRO 5999 FALTAM 1 PARA A META"));
    EXPECT_EQ(months[2], QStringLiteral("3 MARÇO 0 FALTAM 6000 PARA A META"));
    EXPECT_EQ(months[8], QStringLiteral("9 SETEMBRO 0 FALTAM 6000 PARA A META"));
    EXPECT_EQ(months[11], QStringLiteral("12 DEZEMBRO 6001 META ATINGIDA"));
}

// The totals add the orders the database counts per day: whatever writes the
// orders (one, many in one statement, another seat), deletes them or
// moves them to another day, month or year, each day and month shows what
// counting the orders of its times shows.
TEST_P(OrderProceduresTest, TotalsFollowEveryOrderWrittenDeletedOrMoved)
{
    // Starting state: 1 February 2008 holds 1 + 40 orders, 29 February holds 7, 1 March holds 3
    // and 31 December 2007 holds 5.
    fx->order(order(at(2008, 2, 1, 0, 0, 0)));
    fx->orders(40, order(at(2008, 2, 1, 23, 59, 59)));
    fx->orders(7, order(at(2008, 2, 29, 12)));
    fx->orders(3, order(at(2008, 3, 1, 0, 0, 0)));
    fx->orders(5, order(at(2007, 12, 31, 23, 59, 59)));
    {
        // Another seat.
        Connection other(db->settings(), nullptr);
        // A second connection copies, in one insert, every order before 2 February 2008. That is
        // the 41 of 1 February and the 5 of 2007, so 1 February now holds 82 and 31 December holds
        // 10. The connection closes at the end of the block.
        other.serverExec(QStringLiteral("insert into pedido (telefone, solicitante, VALOR, datacad) "
                                        "select telefone, solicitante, VALOR, datacad from pedido where datacad < ?"),
                         {at(2008, 2, 2)});
    }
    // Two more orders on 1 February bring it to 84.
    fx->orders(2, order(at(2008, 2, 1, 9)));
    // Deleted, moved within the month, to another month and year, and an update
    // that keeps the time.
    db->exec(QStringLiteral("delete from pedido where id_pedido in "
                            "(select id_pedido from pedido where datacad = ? order by id_pedido limit 4)"),
             {at(2008, 2, 29, 12)});
    // Ten of the orders at 23:59:59 on 1 February move to 14 February. With four of the noon
    // orders of the 29th deleted just above, that day keeps 3.
    db->exec(QStringLiteral("update pedido set datacad = ? where id_pedido in "
                            "(select id_pedido from pedido where datacad = ? order by id_pedido limit 10)"),
             {at(2008, 2, 14, 8), at(2008, 2, 1, 23, 59, 59)});
    // One of the three 1 March orders moves to 30 April, so March shows 2 and April shows 1.
    db->exec(QStringLiteral("update pedido set datacad = ? where id_pedido = (select min(id_pedido) from pedido "
                            "where datacad = ?)"),
             {at(2008, 4, 30, 23), at(2008, 3, 1, 0, 0, 0)});
    // All ten orders of 31 December 2007 move to 2 January 2008, leaving December 2007 empty.
    db->exec(QStringLiteral("update pedido set datacad = ? where datacad = ?"), {at(2008, 1, 2), at(2007, 12, 31, 23, 59, 59)});
    // An update that changes no time must leave every total as it was.
    db->exec(QStringLiteral("update pedido set OBS = 'CONFERIDO'"));

    // Counts the orders in [from, until): the end is excluded, so a day runs from midnight to
    // midnight.
    const auto counted = [&](const QDateTime &from, const QDateTime &until) {
        return db->scalar(QStringLiteral("select count(*) from pedido where datacad >= ? and datacad < ?"), {from, until})
            .toLongLong();
    };
    // Every month of both years is checked against a direct count, and so is every day of each
    // month, so the totals must follow each write above.
    for (int year : {2007, 2008}) {
        const RowSet months = db->open(QStringLiteral("exec proc_Conta_pedido_mes :ano"), {{QStringLiteral("ano"), year}});
        ASSERT_EQ(months.rows.size(), 12);
        for (int month = 1; month <= 12; ++month) {
            SCOPED_TRACE(QStringLiteral("%1/%2").arg(month).arg(year).toStdString());
            const QDateTime first(QDate(year, month, 1), QTime(0, 0));
            EXPECT_EQ(months.rows[month - 1][1].toLongLong(), counted(first, first.addMonths(1)));
            const RowSet days = db->open(QStringLiteral("proc_Conta_pedido :mes,:ano"),
                                         {{QStringLiteral("mes"), month}, {QStringLiteral("ano"), year}});
            // The daily procedure returns one row per calendar day, 28 to 31 rows depending on the
            // month.
            ASSERT_EQ(days.rows.size(), first.date().daysInMonth());
            for (int day = 1; day <= first.date().daysInMonth(); ++day)
                EXPECT_EQ(days.rows[day - 1][1].toLongLong(), counted(first.addDays(day - 1), first.addDays(day)))
                    << "day " << day;
        }
    }
    const RowSet february = db->open(QStringLiteral("proc_Conta_pedido :mes,:ano"),
                                     {{QStringLiteral("mes"), 2}, {QStringLiteral("ano"), 2008}});
    // 1 February: 41 + 41 copied + 2 − 10 moved = 74.
    EXPECT_EQ(february.rows[0][1].toLongLong(), 41 + 41 + 2 - 10);
    // Row 13 is 14 February, which holds the 10 moved there.
    EXPECT_EQ(february.rows[13][1].toLongLong(), 10);
    // Row 28 is 29 February: 7 − 4 deleted = 3.
    EXPECT_EQ(february.rows[28][1].toLongLong(), 3);
}

RV_BOTH_BACKENDS(OrderProceduresTest);

// ---------------------------------------------------------------- clients, streets, neighbourhoods

namespace {
class AddressProceduresTest : public ContractTest {};
} // namespace

// Two clients on one street, with two orders for MARIA. ANA has none and must still be listed,
// with 0 calls, and the names come in alphabetical order.
TEST_P(AddressProceduresTest, ClientListHasOneRowPerClientWithItsCalls)
{
    const int centro = fx->bairro(QStringLiteral("CENTRO"), {}, QStringLiteral("PONTO DA PRAÇA"));
    const int flores = fx->street(QStringLiteral("RUA"), QStringLiteral("DAS FLORES"), centro);
    fx->client(32221111, QStringLiteral("MARIA"), flores, centro, 1, QStringLiteral("120"), QStringLiteral("APTO 3"));
    fx->client(32222222, QStringLiteral("ANA"), flores, centro, 3, QStringLiteral("7"));
    fx->order(OrderRow(32221111, at(2009, 1, 1)));
    fx->order(OrderRow(32221111, at(2009, 1, 2)));

    const RowSet rows = db->open(QStringLiteral("proc_consulta_DadosCliente"));
    const auto I = FieldKind::Integer;
    const auto T = FieldKind::FixedText;
    // The whole shape by name and kind, 17 columns; some of them are checked below by position.
    expectColumns(rows, {{QStringLiteral("DataCad"), FieldKind::DateTime}, {QStringLiteral("TELEFONE"), I},
                         {QStringLiteral("NOME"), T}, {QStringLiteral("LOGRADOURO"), T}, {QStringLiteral("Endereco"), T},
                         {QStringLiteral("COMPLEMENTO"), T}, {QStringLiteral("ANTIGA"), T}, {QStringLiteral("BAIRRO"), T},
                         {QStringLiteral("CIDADE"), T}, {QStringLiteral("CEP"), T},
                         {QStringLiteral("CATEGORIA_TELEFONE"), T}, {QStringLiteral("USUARIO"), T},
                         {QStringLiteral("REFERENCIA"), T}, {QStringLiteral("TELEFONE_1"), I},
                         {QStringLiteral("CHAMADAS"), I}, {QStringLiteral("PONTO"), T}, {QStringLiteral("UF"), T}});
    ASSERT_EQ(rows.rows.size(), 2);
    EXPECT_EQ(column(rows, QStringLiteral("NOME")), QStringList({QStringLiteral("ANA"), QStringLiteral("MARIA")}));
    EXPECT_EQ(column(rows, QStringLiteral("CHAMADAS")), QStringList({QStringLiteral("0"), QStringLiteral("2")}));
    const Row &maria = rows.rows[1];
    EXPECT_FALSE(maria[0].toDateTime().isNull());
    EXPECT_EQ(maria[1].toLongLong(), 32221111);
    EXPECT_EQ(maria[3].toString(), QStringLiteral("RUA"));
    // Endereco holds the name and the number without the kind of street, which comes separately in
    // LOGRADOURO.
    EXPECT_EQ(maria[4].toString(), QStringLiteral("DAS FLORES, 120"));
    EXPECT_EQ(maria[5].toString(), QStringLiteral("APTO 3"));
    EXPECT_EQ(maria[7].toString(), QStringLiteral("CENTRO"));
    EXPECT_EQ(maria[8].toString(), QStringLiteral("FORTALEZA"));
    EXPECT_EQ(maria[10].toString(), QStringLiteral("RESIDENCIAL"));
    EXPECT_EQ(maria[11].toString(), QStringLiteral("ADMIN"));
    EXPECT_EQ(maria[12].toString(), QStringLiteral("PERTO DA PRAÇA"));
    // TELEFONE_1 repeats the client's telephone.
    EXPECT_EQ(maria[13].toLongLong(), 32221111);
    // PONTO is the neighbourhood's, as given to fx->bairro above.
    EXPECT_EQ(maria[15].toString(), QStringLiteral("PONTO DA PRAÇA"));
    EXPECT_EQ(maria[16].toString(), QStringLiteral("CE"));
}

// The names differ in case and in length. Names that are equal without regard to case are then
// ordered by telephone, so ana at 32220001 comes before ANA at 32220002.
TEST_P(AddressProceduresTest, ClientListIsInNameOrderWithoutRegardToCaseThenByTelephone)
{
    const int centro = fx->bairro(QStringLiteral("CENTRO"));
    const int flores = fx->street(QStringLiteral("RUA"), QStringLiteral("DAS FLORES"), centro);
    // (telephone, name): a case-sensitive order would put every capital first.
    const QList<std::pair<qint64, QString>> clients = {
        {32220005, QStringLiteral("bruno")}, {32220002, QStringLiteral("ANA")}, {32220004, QStringLiteral("Carla")},
        {32220001, QStringLiteral("ana")},   {32220003, QStringLiteral("ana maria")}};
    for (const auto &[telefone, nome] : clients)
        fx->client(telefone, nome, flores, centro);

    const RowSet rows = db->open(QStringLiteral("proc_consulta_DadosCliente"));
    EXPECT_EQ(column(rows, QStringLiteral("NOME")),
              QStringList({QStringLiteral("ana"), QStringLiteral("ANA"), QStringLiteral("ana maria"),
                           QStringLiteral("bruno"), QStringLiteral("Carla")}));
    EXPECT_EQ(column(rows, QStringLiteral("TELEFONE")),
              QStringList({QStringLiteral("32220001"), QStringLiteral("32220002"), QStringLiteral("32220003"),
                           QStringLiteral("32220005"), QStringLiteral("32220004")}));
}

// SQLite reads the register without mapping the file; the connection maps it
// again afterwards, as its session set it, and reads the same rows.
TEST_P(AddressProceduresTest, TheClientListLeavesTheConnectionReadingAsBefore)
{
    const int centro = fx->bairro(QStringLiteral("CENTRO"));
    const int flores = fx->street(QStringLiteral("RUA"), QStringLiteral("DAS FLORES"), centro);
    fx->client(32220001, QStringLiteral("ANA"), flores, centro);
    fx->client(32220002, QStringLiteral("BRUNO"), flores, centro);
    const auto mapped = [&] {
        return db->connection().serverQuery(QStringLiteral("PRAGMA mmap_size"), {}).rows.value(0).value(0).toLongLong();
    };
    // On PostgreSQL there is no mapping to read, so both sides of each check are 0 and only the
    // rows are compared.
    const bool sqlite = GetParam() == Backend::SQLite;
    const qint64 before = sqlite ? mapped() : 0;
    // On SQLite the session already maps the file before the call.
    EXPECT_TRUE(!sqlite || before > 0);
    const RowSet first = db->open(QStringLiteral("proc_consulta_DadosCliente"));
    // After the client list, the mapping is what it was before.
    EXPECT_EQ(sqlite ? mapped() : 0, before);
    const RowSet again = db->open(QStringLiteral("proc_consulta_DadosCliente"));
    ASSERT_EQ(first.rows.size(), 2);
    // A second call reads the same rows as the first.
    EXPECT_EQ(again.rows, first.rows);
    EXPECT_EQ(column(again, QStringLiteral("NOME")), QStringList({QStringLiteral("ANA"), QStringLiteral("BRUNO")}));
}

TEST_P(AddressProceduresTest, StreetSearchMatchesTheStreetNameAndOrdersByIt)
{
    const int centro = fx->bairro(QStringLiteral("CENTRO"));
    const int aldeota = fx->bairro(QStringLiteral("ALDEOTA"));
    // Three streets: DAS FLORES in two neighbourhoods and two kinds, and DOM LUIS, given the
    // further text DAS FLORES VELHA.
    fx->street(QStringLiteral("TV"), QStringLiteral("DAS FLORES"), aldeota);
    fx->street(QStringLiteral("AV"), QStringLiteral("DOM LUIS"), aldeota, QStringLiteral("DAS FLORES VELHA"));
    fx->street(QStringLiteral("RUA"), QStringLiteral("DAS FLORES"), centro);

    const auto search = [&](const QVariant &p) {
        return db->open(QStringLiteral("PROC_CONSULTA_LOGRADOURO :ENDERECO"), {{QStringLiteral("ENDERECO"), p}});
    };
    const RowSet rows = search(QStringLiteral("das f%"));
    const auto I = FieldKind::Integer;
    const auto T = FieldKind::FixedText;
    expectColumns(rows, {{QStringLiteral("ID_LOGRADOURO"), I}, {QStringLiteral("LOGRADOURO"), T},
                         {QStringLiteral("NOME_LOGRADOURO"), T}, {QStringLiteral("ENDERECO"), T},
                         {QStringLiteral("ID_BAIRRO"), I}, {QStringLiteral("BAIRRO_INICIO"), T},
                         {QStringLiteral("BAIRRO_FIM"), T}, {QStringLiteral("REFERENCIA"), T},
                         {QStringLiteral("CIDADE"), T}, {QStringLiteral("UF"), T}, {QStringLiteral("CEP"), T},
                         {QStringLiteral("ANTIGA"), T}, {QStringLiteral("id_cidade"), I}});
    // ENDERECO joins the kind, the name, " - " and the neighbourhood. The two DAS FLORES streets
    // come RUA before TV, by kind after name, and DOM LUIS stays out, so only the street name is
    // searched.
    EXPECT_EQ(column(rows, QStringLiteral("ENDERECO")),
              QStringList({QStringLiteral("RUA DAS FLORES - CENTRO"), QStringLiteral("TV DAS FLORES - ALDEOTA")}));
    EXPECT_EQ(column(rows, QStringLiteral("ID_BAIRRO")),
              QStringList({QString::number(centro), QString::number(aldeota)}));
    // % matches all three streets.
    EXPECT_EQ(search(QStringLiteral("%")).rows.size(), 3);
    EXPECT_EQ(column(search(QStringLiteral("D%")), QStringLiteral("NOME_LOGRADOURO")),
              QStringList({QStringLiteral("DAS FLORES"), QStringLiteral("DAS FLORES"), QStringLiteral("DOM LUIS")}));
    // A NULL pattern gives no rows.
    EXPECT_TRUE(search(QVariant()).rows.isEmpty());

    // The order does not regard case, in the name and then in the kind of street.
    fx->street(QStringLiteral("RUA"), QStringLiteral("dalva"), centro);
    fx->street(QStringLiteral("av"), QStringLiteral("Dalva"), centro);
    fx->street(QStringLiteral("RUA"), QStringLiteral("DA PAZ"), centro);
    // da% takes the three new streets and both DAS FLORES, but not DOM LUIS. Without regard to
    // case, "da paz" sorts before "dalva" because a space sorts before a letter, and the two dalva
    // rows come av before RUA.
    const RowSet mixed = search(QStringLiteral("da%"));
    EXPECT_EQ(column(mixed, QStringLiteral("NOME_LOGRADOURO")),
              QStringList({QStringLiteral("DA PAZ"), QStringLiteral("Dalva"), QStringLiteral("dalva"),
                           QStringLiteral("DAS FLORES"), QStringLiteral("DAS FLORES")}));
    EXPECT_EQ(column(mixed, QStringLiteral("LOGRADOURO")),
              QStringList({QStringLiteral("RUA"), QStringLiteral("av"), QStringLiteral("RUA"), QStringLiteral("RUA"),
                           QStringLiteral("TV")}));
}

TEST_P(AddressProceduresTest, NeighbourhoodRegistrationStoresEachCallAndRefusesAnEmptyName)
{
    // The neighbourhood registration is called as a stored procedure with a return value and two
    // parameters, and each execute inserts one neighbourhood.
    StoredProc procBairroIns(db->connection(), QStringLiteral("procBairroIns"), QStringLiteral("proc_cad_bairro"),
                             {{QStringLiteral("@RETURN_VALUE"), FieldKind::Integer},
                              {QStringLiteral("@bairro"), FieldKind::Text},
                              {QStringLiteral("@ponto"), FieldKind::Text}});
    const auto registered = [&](const QString &name) {
        return db->scalar(QStringLiteral("select count(*) from bairro where BAIRRO = ?"), {name}).toInt();
    };
    // The longest name accepted has 50 characters, each a non-ASCII letter; 51 plain letters are
    // refused below, so the limit counts characters.
    const QString longName(50, QChar(0x00C1)); // 50 × Á
    // The same name given twice is stored twice, so nothing keeps names unique.
    for (const QString &name : {QStringLiteral("JARDIM AMÉRICA"), QStringLiteral("JARDIM AMÉRICA"), longName}) {
        procBairroIns.paramByName(QStringLiteral("@bairro")).setAsString(name);
        procBairroIns.paramByName(QStringLiteral("@ponto")).setAsString(QStringLiteral("PONTO 1234"));
        ASSERT_NO_THROW(procBairroIns.execute());
    }
    EXPECT_EQ(registered(QStringLiteral("JARDIM AMÉRICA")), 2);
    EXPECT_EQ(registered(longName), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("select PONTO from bairro where BAIRRO = ?"), {longName}).toString(),
              QStringLiteral("PONTO 1234"));
    // datacad is stored as today's date and read back as dd/MM/yyyy text.
    EXPECT_EQ(db->scalar(QStringLiteral("select datacad from bairro where BAIRRO = ?"), {longName}).toString(),
              QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));

    const int before = db->scalar(QStringLiteral("select count(*) from bairro")).toInt();
    // Empty, blank and 51-character names are refused with DatabaseError. @ponto keeps its valid
    // value, so only the name is at fault.
    for (const QString &bad : {QString(), QStringLiteral("   "), QString(51, QLatin1Char('A'))}) {
        procBairroIns.paramByName(QStringLiteral("@bairro")).setAsString(bad);
        EXPECT_THROW(procBairroIns.execute(), DatabaseError) << bad.toStdString();
    }
    // A cleared, NULL name is refused too.
    procBairroIns.paramByName(QStringLiteral("@bairro")).clear();
    EXPECT_THROW(procBairroIns.execute(), DatabaseError);
    // No refused call leaves a row behind.
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from bairro")).toInt(), before);
}

RV_BOTH_BACKENDS(AddressProceduresTest);
