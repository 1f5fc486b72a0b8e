// Fare categories, routes, orders.
#include "DemoDataLoader.h"
#include "DemoDataWords.h"
#include "Schema.h"

namespace rv::db::demo {

// -------------------------------------------------------------- fares and routes

void Loader::routes()
{
    for (int c = 0; c < Categories; ++c) {
        const double day = 5.0 + c * 2.5;
        insert(QStringLiteral("categoria_valor"),
               {QStringLiteral("id_categoria_valor"), QStringLiteral("valorDia"), QStringLiteral("valorNoite"),
                QStringLiteral("Descricao")},
               {c + 2, day, c == Categories - 1 ? QVariant() : QVariant(day + 2.0 + c * 0.5),
                QStringLiteral("CATEGORIA %1 - ATÉ %2 KM").arg(c + 1).arg(3 + c * 3)});
    }
    Random r(303);
    const QDateTime registered(QDate(2009, 1, 2), QTime(8, 0));
    for (int k = 0; k < m_size.neighbourhoods; ++k)
        for (int m = 0; m < m_size.routesPerNeighbourhood; ++m)
            insert(QStringLiteral("trajeto2009"),
                   {QStringLiteral("id_trajeto"), QStringLiteral("trajeto"), QStringLiteral("id_categoria_Valor"),
                    QStringLiteral("DATACAD")},
                   {routeId(k, m), neighbourhoodName(k) + QLatin1Char('/') + neighbourhoodName(destinationOf(k, m)),
                    categoryOf(m), stamp(registered.addSecs(qint64(k) * 3600 + m * 60))});
    // The older table of routes with fares of their own, from before the categories.
    for (int i = 0; i < 300; ++i) {
        const int k = r.below(m_size.neighbourhoods);
        const int m = r.below(m_size.routesPerNeighbourhood);
        const double day = 4.0 + m * 1.0;
        insert(QStringLiteral("trajeto"),
               {QStringLiteral("ID_TRAJETO"), QStringLiteral("TRAJETO"), QStringLiteral("valorDia"),
                QStringLiteral("ValorNoite"), QStringLiteral("PONTO"), QStringLiteral("DATACAD")},
               {i + 1, neighbourhoodName(k) + QLatin1Char('/') + neighbourhoodName(destinationOf(k, m)), day,
                day * 1.3, u("PONTO ") + u(Stands[(k / 4) % count(Stands)]),
                stamp(QDateTime(QDate(2008, 3, 1), QTime(9, 0)).addDays(i))});
    }
}

// -------------------------------------------------------------- orders

void Loader::orders()
{
    const qint64 span = qint64(m_size.days) * 86400;
    const int clients = m_size.clients;
    const int routes = m_size.routesPerNeighbourhood;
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
    const QString route = QStringLiteral("(2 + (c.ID_BAIRRO - 2) * %1 + %2)").arg(routes).arg(rnd(QStringLiteral("o.i"), 23, routes));
    const QString destination = QStringLiteral("(2 + (c.ID_BAIRRO - 2 + 1 + %1) %% %2)")
                                    .arg(rnd(QStringLiteral("o.i"), 23, routes))
                                    .arg(m_size.neighbourhoods)
                                    .replace(QStringLiteral("%%"), QStringLiteral("%"));
    const QString courier =
        QStringLiteral("CASE WHEN %1 = 0 THEN 0 WHEN %2 THEN 101 + %3 ELSE %4 + %3 END")
            .arg(rnd(QStringLiteral("o.i"), 24, 100), dayTime, rnd(QStringLiteral("o.i"), 25, DayCouriers))
            .arg(101 + DayCouriers);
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
                   .arg(requester, destination, dayTime, courier, rnd(QStringLiteral("o.i"), 28, 4), observation,
                        after(QStringLiteral("{start}"), QStringLiteral("o.s")), inner,
                        telephoneOf(QStringLiteral("o.j")))
                   .arg(route, rnd(QStringLiteral("o.i"), 29, count(FirstNames)),
                        rnd(QStringLiteral("o.i"), 30, count(Surnames)), rnd(QStringLiteral("o.i"), 27, 40)),
         {{QStringLiteral("count"), m_size.orders}, {QStringLiteral("start"), stamp(m_historyStart)}});
    for (const IndexDef &index : pedido->indexes)
        exec(indexStatement(*pedido, index));
}

} // namespace rv::db::demo
