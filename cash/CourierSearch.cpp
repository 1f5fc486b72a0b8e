/*
 * Both cash screens share the courier dataset held by DMBUSCA: courierSearchGrid shows it and
 * searchCouriers runs it again, so each search refills every grid bound to it.
 */
#include "CourierSearch.h"

#include "forms/DatasetGrid.h"

namespace rv {

DatasetGrid *courierSearchGrid(AppContext &ctx, QWidget *parent)
{
    auto *grid = new DatasetGrid(ctx.messages, parent);
    grid->setObjectName(QStringLiteral("grdConsulta"));
    grid->setFocusPolicy(Qt::NoFocus);
    HeldResult &couriers = ctx.modules.DMBUSCA().cdsConsultaMotoqueiro;
    grid->bind(&couriers);
    // Every column of the view, the name wide enough to be read whole.
    QObject::connect(grid->model(), &QAbstractItemModel::modelReset, grid, [grid, &couriers] {
        // Runs after each reopen resets the model; when there is no NOME column, columnIndex is
        // negative and nothing is resized.
        if (const int name = couriers.columnIndex(QStringLiteral("NOME")); name >= 0)
            grid->setColumnWidth(name, 240);
    });
    return grid;
}

void searchCouriers(AppContext &ctx, const QString &matricula)
{
    HeldResult &couriers = ctx.modules.DMBUSCA().cdsConsultaMotoqueiro;
    couriers.close();
    // The '%' makes the search a prefix match: "12" searches "12%", and empty text searches "%".
    couriers.paramByName(QStringLiteral("matricula")).setAsString(matricula + QLatin1Char('%'));
    couriers.open();
}

} // namespace rv
