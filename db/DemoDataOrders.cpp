// Fare categories, routes, orders.
#include "DemoDataLoader.h"
#include "DemoDataWords.h"
#include "Schema.h"
#include "data/Money.h"

#include <algorithm>
#include <cstring>

namespace rv::db::demo {

namespace {

// Where many calls go, whatever the caller's neighbourhood.
const char *const BusyDestinations[] = {"CENTRO", "AEROPORTO", "ESTAÇÃO", "INDUSTRIAL"};

int plainNeighbourhood(const char *name)
{
    for (int k = 0; k < count(PlainNeighbourhoods); ++k)
        if (std::strcmp(PlainNeighbourhoods[k], name) == 0)
            return k;
    return 0;
}

} // namespace

// -------------------------------------------------------------- fares and routes

void Loader::routes()
{
    for (int c = 0; c < Categories; ++c) {
        const Money day = Money::fromCents(500 + c * 250);
        const Money night = day + Money::fromCents(200 + c * 50);
        insert(QStringLiteral("categoria_valor"),
               {QStringLiteral("id_categoria_valor"), QStringLiteral("valorDia"), QStringLiteral("valorNoite"),
                QStringLiteral("Descricao")},
               {c + 2, QVariant::fromValue(day), c == Categories - 1 ? QVariant() : QVariant::fromValue(night),
                QStringLiteral("CATEGORIA %1 - ATÉ %2 KM").arg(c + 1).arg(3 + c * 3)});
    }
    // A route from every neighbourhood to every neighbourhood, itself included,
    // named as the order panel proposes it, "DEPARTURE/DESTINATION", with the
    // key 2 + departure * neighbourhoods + destination (1 is "NÃO INFORMADO"),
    // in the category of its distance by road: up to 3 km the first, up to 6 km
    // the second, ..., farther than 24 km the dearest; a neighbourhood to
    // itself is the cheapest. By road is 1.3 times as the crow flies, so the
    // category c (0-based) needs 1.3 d >= 3000 c, that is 169 d^2 >= 900,000,000 c^2:
    // whole numbers on both backends.
    exec(QStringLiteral("CREATE TEMP TABLE rv_demo_bairro (k INTEGER PRIMARY KEY, nome VARCHAR(50), x BIGINT, y BIGINT)"));
    for (int k = 0; k < m_size.neighbourhoods; ++k)
        insert(QStringLiteral("rv_demo_bairro"),
               {QStringLiteral("k"), QStringLiteral("nome"), QStringLiteral("x"), QStringLiteral("y")},
               {k, neighbourhoodName(k), m_positions[k].x(), m_positions[k].y()});
    const QString squared = QStringLiteral("(169 * ((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y)))");
    QString category = QStringLiteral("CASE");
    for (qint64 c = Categories - 1; c > 0; --c)
        category += QStringLiteral(" WHEN %1 >= %2 THEN %3").arg(squared).arg(900000000 * c * c).arg(c + 2);
    category += QStringLiteral(" ELSE 2 END");
    exec(QStringLiteral("INSERT INTO trajeto2009 (id_trajeto, trajeto, id_categoria_Valor, DATACAD) "
                        "SELECT 2 + a.k * %1 + b.k, a.nome || '/' || b.nome, %2, %3 "
                        "FROM rv_demo_bairro a CROSS JOIN rv_demo_bairro b ORDER BY 1")
             .arg(QString::number(m_size.neighbourhoods), category,
                  after(QStringLiteral("{registered}"), QStringLiteral("a.k * 3600 + b.k * 25"))),
         {{QStringLiteral("registered"), stamp(QDateTime(QDate(2009, 1, 2), QTime(8, 0)))}});
    exec(QStringLiteral("DROP TABLE rv_demo_bairro"));
    // The older table of routes with fares of their own, from before the
    // categories: a base fare and a real a kilometre, three tenths more at night.
    // It holds the routes from the first neighbourhoods (CENTRO's among them),
    // so that the printed route table has rows for what an attendant types first.
    const int older = std::min(300, m_size.neighbourhoods * m_size.neighbourhoods);
    for (int i = 0; i < older; ++i) {
        const int from = i / m_size.neighbourhoods;
        const int to = i % m_size.neighbourhoods;
        const int day = 4 + roadMetres(from, to) / 1000;
        insert(QStringLiteral("trajeto"),
               {QStringLiteral("ID_TRAJETO"), QStringLiteral("TRAJETO"), QStringLiteral("valorDia"),
                QStringLiteral("ValorNoite"), QStringLiteral("PONTO"), QStringLiteral("DATACAD")},
               {i + 1, neighbourhoodName(from) + QLatin1Char('/') + neighbourhoodName(to), QVariant::fromValue(Money::fromReais(day)),
                QVariant::fromValue(Money::fromCents(day * 130)),
                u("PONTO ") + u(Stands[(from / 4) % count(Stands)]),
                stamp(QDateTime(QDate(2008, 3, 1), QTime(9, 0)).addDays(i))});
    }
}

// -------------------------------------------------------------- orders

void Loader::orders()
{
    const qint64 span = qint64(m_size.days) * 86400;
    const int clients = m_size.clients;
    const int neighbourhoods = m_size.neighbourhoods;
    // The orders come one after another over the days of the history; some
    // clients call far more than others (the product of two uniform draws).
    const QString inner =
        QStringLiteral("SELECT n.i AS i, ((n.i - 1) * %1) / %2 AS s, 1 + (%3 * %4) / %5 AS j FROM n")
            .arg(span)
            .arg(m_size.orders)
            .arg(rnd(QStringLiteral("n.i"), 21, clients), rnd(QStringLiteral("n.i"), 22, clients))
            .arg(clients);
    const QString hour = QStringLiteral("((o.s %% 86400) / 3600)").replace(QStringLiteral("%%"), QStringLiteral("%"));
    const QString dayTime = QStringLiteral("(%1 BETWEEN 7 AND 18)").arg(hour);
    // Where the order goes (a neighbourhood's index), in twentieths: a busy
    // destination 4, the client's own neighbourhood 2, a neighbourhood of the
    // same sector of the city 7, anywhere 7.
    const QString from = QStringLiteral("(c.ID_BAIRRO - 2)");
    const int sectors = count(Sectors);
    const int ownCity = neighbourhoods - neighbourhoods / 6;
    QString destination = QStringLiteral("CASE %1").arg(rnd(QStringLiteral("o.i"), 23, 20));
    for (int b = 0; b < count(BusyDestinations); ++b)
        destination += QStringLiteral(" WHEN %1 THEN %2").arg(b).arg(plainNeighbourhood(BusyDestinations[b]));
    destination += QStringLiteral(" WHEN %1 THEN %3 WHEN %2 THEN %3 ELSE CASE %4 WHEN 0 THEN %3 % %5 + %5 * %6 ELSE %7 END END")
                       .arg(count(BusyDestinations))
                       .arg(count(BusyDestinations) + 1)
                       .arg(from, rnd(QStringLiteral("o.i"), 40, 2))
                       .arg(sectors)
                       .arg(rnd(QStringLiteral("o.i"), 41, ownCity / sectors), rnd(QStringLiteral("o.i"), 42, neighbourhoods));
    // The route of the client's neighbourhood to the destination, and its fare.
    const QString route = QStringLiteral("(2 + %1 * %2 + (%3))").arg(from).arg(neighbourhoods).arg(destination);
    const QString destinationOfRoute = QStringLiteral("(2 + (t.id_trajeto - 2) % %1)").arg(neighbourhoods);
    const QString courier =
        QStringLiteral("CASE WHEN %1 = 0 THEN 0 WHEN %2 THEN %5 + %3 ELSE %4 + %3 END")
            .arg(rnd(QStringLiteral("o.i"), 24, 100), dayTime, rnd(QStringLiteral("o.i"), 25, DayCouriers))
            .arg(FirstMatricula + DayCouriers)
            .arg(FirstMatricula);
    const QString requester =
        QStringLiteral("CASE WHEN %1 < 7 THEN c.NOME ELSE nm.nome || ' ' || %2 END")
            .arg(rnd(QStringLiteral("o.i"), 26, 10), QStringLiteral("s1.nome"));
    const QString observation =
        QStringLiteral("CASE WHEN %1 < %2 THEN ob.obs END").arg(rnd(QStringLiteral("o.i"), 27, 40)).arg(count(Observations));
    // The indexes of the orders are built once, after the rows are in.
    const TableDef *pedido = table(QStringLiteral("pedido"));
    for (const IndexDef &index : pedido->indexes)
        exec(QStringLiteral("DROP INDEX %1").arg(index.name));
    exec(series()
             + QStringLiteral("INSERT INTO pedido (id_pedido, telefone, solicitante, id_logradouro, numero, complemento, "
                              "antiga, id_bairro, id_destino, id_trajeto, VALOR, ID_MOTOQUEIRO, ID_CATEGORIA, "
                              "ID_USUARIO, OBS, datacad) "
                              "SELECT o.i, c.TELEFONE, %1, c.ID_LOGRADOURO, c.NUMERO, c.COMPLEMENTO, c.ANTIGA, "
                              "c.ID_BAIRRO, %2, t.id_trajeto, "
                              "CASE WHEN %3 THEN cv.valorDia ELSE COALESCE(cv.valorNoite, cv.valorDia) END, "
                              "%4, c.ID_CATEGORIA, 2 + %5, %6, %7 "
                              "FROM (%8) o "
                              "JOIN cliente c ON c.TELEFONE = %9 "
                              "JOIN trajeto2009 t ON t.id_trajeto = %10 "
                              "JOIN categoria_valor cv ON cv.id_categoria_valor = t.id_categoria_Valor "
                              "JOIN rv_demo_nome nm ON nm.i = %11 "
                              "JOIN rv_demo_sobrenome s1 ON s1.i = %12 "
                              "LEFT JOIN rv_demo_obs ob ON ob.i = %13")
                   .arg(requester, destinationOfRoute, dayTime, courier, rnd(QStringLiteral("o.i"), 28, 4), observation,
                        after(QStringLiteral("{start}"), QStringLiteral("o.s")), inner,
                        telephoneOf(QStringLiteral("o.j")))
                   .arg(route, rnd(QStringLiteral("o.i"), 29, count(FirstNames)),
                        rnd(QStringLiteral("o.i"), 30, count(Surnames)), rnd(QStringLiteral("o.i"), 27, 40)),
         {{QStringLiteral("count"), m_size.orders}, {QStringLiteral("start"), stamp(m_historyStart)}});
    for (const IndexDef &index : pedido->indexes)
        exec(indexStatement(*pedido, index));
}

} // namespace rv::db::demo
