#include "CourierSearch.h"

#include "forms/DatasetGrid.h"

namespace rv {

DatasetGrid *courierSearchGrid(AppContext &ctx, QWidget *parent)
{
    auto *grid = new DatasetGrid(ctx.messages, parent);
    grid->setObjectName(QStringLiteral("grdConsulta"));
    grid->setFocusPolicy(Qt::NoFocus);
    grid->bind(&ctx.modules.DMBUSCA().cdsConsultaMotoqueiro);
    return grid;
}

void searchCouriers(AppContext &ctx, const QString &matricula)
{
    HeldResult &couriers = ctx.modules.DMBUSCA().cdsConsultaMotoqueiro;
    couriers.close();
    couriers.paramByName(QStringLiteral("matricula")).setAsString(matricula + QLatin1Char('%'));
    couriers.open();
}

} // namespace rv
